/*
 * Turns SIGTERM, SIGHUP and SIGINT into calls of onEnd from the event loop: the handler records
 * the first signal's time and writes the signal number as one byte into a socket pair, and a
 * QSocketNotifier on the other end reads the bytes and calls onEnd for each.
 */
#include "platform/session_end.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plat {
namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

// The write end of the pipe, for the handler; -1 while no watch lives.
volatile sig_atomic_t g_writeEnd = -1;

// The steady clock's nanoseconds at the first signal; -1 before.
std::atomic<long long> g_endedAtNs{-1};
static_assert(std::atomic<long long>::is_always_lock_free, "read and written from a signal handler");

// Does only clock_gettime and write, and puts errno back for the interrupted code;
// compare_exchange keeps the first signal's time, since a later signal finds a value other than -1
// and stores nothing.
extern "C" void OnSignal(int signal) {
    const int saved = errno;
    timespec now {};
    if (::clock_gettime(CLOCK_MONOTONIC, &now) == 0) {  // the steady clock's own source
        long long unset = -1;
        g_endedAtNs.compare_exchange_strong(unset, now.tv_sec * 1000000000LL + now.tv_nsec);
    }
    const unsigned char byte = static_cast<unsigned char>(signal);
    if (g_writeEnd >= 0) (void)::write(g_writeEnd, &byte, 1);  // a full pipe drops it: one is enough
    errno = saved;
}

}  // namespace

struct SessionEndWatch::State {
    std::function<void(int)> onEnd;
    int fds[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier;
    std::array<struct sigaction, kSignals.size()> previous{};
    std::array<bool, kSignals.size()> installed{};
};

SessionEndWatch::SessionEndWatch(std::function<void(int signal)> onEnd) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.onEnd = std::move(onEnd);
    // Without the socket pair no notifier or handler is installed, so the signals keep their
    // previous actions.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s.fds) != 0) return;
    ::fcntl(s.fds[0], F_SETFL, O_NONBLOCK);
    ::fcntl(s.fds[1], F_SETFL, O_NONBLOCK);
    s.notifier = std::make_unique<QSocketNotifier>(s.fds[1], QSocketNotifier::Read);
    QObject::connect(s.notifier.get(), &QSocketNotifier::activated, s.notifier.get(), [this] {
        unsigned char byte = 0;
        // The read end is non-blocking, so the loop drains every queued byte, one onEnd call per
        // signal delivered, and stops when read fails with EAGAIN.
        while (::read(state_->fds[1], &byte, 1) == 1) {
            if (state_->onEnd) state_->onEnd(byte);
        }
    });
    g_writeEnd = s.fds[0];

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction current {};
        // A signal currently ignored, or whose action cannot be read, is left alone; installed
        // stays false, so the destructor leaves it too.
        if (::sigaction(kSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        s.installed[i] = ::sigaction(kSignals[i], &action, &s.previous[i]) == 0;
    }
}

// Previous actions come back first, then the write end is cleared, and only then are the sockets
// closed, so no handler of ours writes to a closed descriptor.
SessionEndWatch::~SessionEndWatch() {
    State& s = *state_;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (s.installed[i]) ::sigaction(kSignals[i], &s.previous[i], nullptr);
    }
    g_writeEnd = -1;
    g_endedAtNs = -1;
    s.notifier.reset();
    for (int fd : s.fds) {
        if (fd >= 0) ::close(fd);
    }
}

std::optional<std::chrono::steady_clock::time_point> SessionEndTime() {
    const long long ns = g_endedAtNs.load();
    if (ns < 0) return std::nullopt;
    return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ns));
}

}  // namespace plat
