#include "platform/timing.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDateTime>
#include <QTime>

#include <chrono>
#include <cmath>
#include <thread>

namespace plat {
namespace {

bool g_instant = false;
double g_requested = 0.0;

const std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();

}  // namespace

void Sleep(int ms) {
    if (ms < 0) ms = 0;
    const double ticks = std::ceil(static_cast<double>(ms) / kTimerTickMs);
    const double realMs = (ms == 0 ? 0.0 : std::max(1.0, ticks) * kTimerTickMs);
    g_requested += realMs / 1000.0;
    if (g_instant || realMs <= 0.0) return;
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(realMs * 1000.0)));
}

void DoEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

double Clock() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now() - g_start).count();
}

double SecondsSinceMidnight() {
    const QTime now = QTime::currentTime();
    return now.msecsSinceStartOfDay() / 1000.0;
}

void WaitSeconds(double t) {
    if (t <= 0.0) return;
    g_requested += t;
    if (g_instant) return;
    const double deadline = Clock() + t;
    while (true) {
        const double left = deadline - Clock();
        if (left <= 0.0) break;
        std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
}

EventWait::EventWait(int tickMs) {
    // The tick only wakes the dispatcher; it has nothing to do itself.
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        timerId_ = dispatcher->registerTimer(tickMs, Qt::CoarseTimer, QCoreApplication::instance());
    }
}

EventWait::~EventWait() {
    if (timerId_ == 0) return;
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->unregisterTimer(timerId_);
}

void EventWait::Step() {
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    } else {
        DoEvents();
    }
}

void SetInstant(bool on) { g_instant = on; }
bool Instant() { return g_instant; }
double RequestedWaitSeconds() { return g_requested; }
void ResetRequestedWait() { g_requested = 0.0; }

}  // namespace plat
