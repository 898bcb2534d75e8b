/*
 * Rounds waits up to whole timer ticks, sleeps, pumps Qt events and waits on other programs;
 * SetInstant skips the real sleeping while the recorder still sees each wait, and the event hook
 * runs before each event pass.
 */
#include "platform/timing.h"

#include "platform/session_end.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace plat {
namespace {

bool g_instant = false;
std::function<void(const WaitRecord&)> g_recorder;
std::function<void()> g_eventHook;

void Record(WaitRecord::Kind kind, double amount, int steps) {
    if (g_recorder) g_recorder(WaitRecord{kind, amount, steps});
}

// Sleeps without reporting itself (an animation reports its steps once).
void SleepTicks(int ms) {
    const double realMs = TickedMs(ms);
    if (g_instant || realMs <= 0.0) return;
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(realMs * 1000.0)));
}

const std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();

}  // namespace

// Rounds up to whole ticks, at least one: with a 10 ms tick, 25 gives 30 and 3 gives 10; zero or
// less gives 0.
double TickedMs(int ms) {
    if (ms <= 0) return 0.0;
    const double ticks = std::ceil(static_cast<double>(ms) / kTimerTickMs);
    return std::max(1.0, ticks) * kTimerTickMs;
}

void Sleep(int ms) {
    Record(WaitRecord::Kind::Sleep, ms, 0);
    SleepTicks(ms);
}

void DoEvents() {
    if (g_eventHook) g_eventHook();
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Records once for the whole run, then processes events before and after each step's sleep so the
// drawn step shows and input is handled.
void Animate(int steps, int stepMs, const std::function<void(int)>& step) {
    Record(WaitRecord::Kind::Animation, stepMs, steps);
    for (int k = 0; k < steps; ++k) {
        step(k);
        DoEvents();
        SleepTicks(stepMs);
        DoEvents();
    }
}

double Clock() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now() - g_start).count();
}

double SecondsSinceMidnight() {
    const QTime now = QTime::currentTime();
    return now.msecsSinceStartOfDay() / 1000.0;
}

// Loops because sleep_for may return early; each pass sleeps only what is left before the
// steady-clock deadline.
void WaitSeconds(double t) {
    if (t <= 0.0) return;
    Record(WaitRecord::Kind::Pause, t, 0);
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

// WaitForMoreEvents blocks until an event comes, the timer's tick bounding that; without a
// dispatcher only one non-blocking pass runs.
void EventWait::Step() {
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    } else {
        DoEvents();
    }
}

void SetInstant(bool on) { g_instant = on; }
void SetWaitRecorder(std::function<void(const WaitRecord&)> recorder) { g_recorder = std::move(recorder); }
void SetEventHook(std::function<void()> hook) { g_eventHook = std::move(hook); }

bool WaitForOtherProgram(const std::function<bool()>& attempt) {
    using SteadyClock = std::chrono::steady_clock;
    const auto bound = std::chrono::duration_cast<SteadyClock::duration>(
        std::chrono::duration<double>(kOtherProgramWaitSeconds));
    const auto start = SteadyClock::now();
    constexpr auto kRetry = std::chrono::milliseconds(5);
    for (;;) {
        if (attempt()) return true;
        auto deadline = start + bound;
        // Recomputed each pass; a session end only shortens a wait that began after it: with a 5 s
        // bound and the session ended 2 s before the start, the deadline is 3 s after the start.
        if (const auto ended = SessionEndTime()) deadline = std::min(deadline, *ended + bound);
        const auto now = SteadyClock::now();
        if (now >= deadline) return false;
        // Never sleeps past the deadline, so one last attempt runs at the deadline before the wait
        // gives up.
        std::this_thread::sleep_for(std::min<SteadyClock::duration>(kRetry, deadline - now));
    }
}

}  // namespace plat
