#pragma once
// The ways a desktop session, or the terminal the program was started from,
// ends a program: SIGTERM (logout, shutdown), SIGHUP (the terminal went
// away) and SIGINT (Ctrl+C). While a SessionEndWatch lives, each of them
// calls onEnd with the signal's number on the user-interface thread, from its
// event loop (the handler itself only writes a byte to a pipe), so that the
// program can end as its own close does. A signal the program was started
// with ignored (nohup, a background job) stays ignored.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace plat {

class SessionEndWatch {
public:
    explicit SessionEndWatch(std::function<void(int signal)> onEnd);
    ~SessionEndWatch();  // the signals act as they did before
    SessionEndWatch(const SessionEndWatch&) = delete;
    SessionEndWatch& operator=(const SessionEndWatch&) = delete;

    struct State;

private:
    std::unique_ptr<State> state_;
};

// When the session began to end: the first of those signals that reached a
// watch still living; nullopt before. Waits that must not outlast the
// session measure their bound from it. Any thread may ask.
std::optional<std::chrono::steady_clock::time_point> SessionEndTime();

}  // namespace plat
