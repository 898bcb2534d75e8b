#pragma once
// Every wait of the program goes through here, so that tests can play whole
// hands in milliseconds while the game keeps its real pacing.

#include <functional>

namespace plat {

// One tick of the original system timer. A 1 ms sleep lasted a whole tick
// there, which is what made each animation step visible.
inline constexpr double kTimerTickMs = 15.625;

// Blocks the thread for ms milliseconds, rounded up to whole timer ticks,
// without processing any window event.
void Sleep(int ms);

// Handles every window event that is waiting, then returns.
void DoEvents();

// An animation of `steps` equal steps: each runs step(k) (k from 0), handles
// the waiting events, sleeps stepMs and handles the events again.
void Animate(int steps, int stepMs, const std::function<void(int)>& step);

// Seconds since the program started; never jumps back, runs on across midnight.
double Clock();

// Seconds since local midnight (used to seed the shuffle).
double SecondsSinceMidnight();

// Waits t seconds without processing events (the game's busy wait; we sleep
// to the deadline instead of burning the processor).
void WaitSeconds(double t);

// A wait that keeps the windows alive without burning the processor: each
// Step handles the events that are waiting, or sleeps until one arrives or
// the next tick comes (so the caller can look at its clock between steps).
class EventWait {
public:
    explicit EventWait(int tickMs = 100);
    ~EventWait();
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;

    void Step();

private:
    int timerId_ = 0;
};

// How long the program waits for another program to let go of what it holds
// (the lock of the stored settings): a copy of the game stopped in a
// debugger must not freeze this one, nor keep a session from ending it.
inline constexpr double kOtherProgramWaitSeconds = 3.0;

// Tries attempt() until it returns true, every few milliseconds, for
// kOtherProgramWaitSeconds at most and never past that bound counted from
// the moment the session began to end (session_end.h). The wait is on
// another program, not the game's pacing: it runs in real time in test mode
// too. True when attempt() returned true.
bool WaitForOtherProgram(const std::function<bool()>& attempt);

// How long a sleep of ms lasts: whole timer ticks, nothing for 0 or less.
double TickedMs(int ms);

// Test mode: Sleep and WaitSeconds return at once; the recorder below still
// sees every wait as it was asked for.
void SetInstant(bool on);

// For tests: each wait as it is asked for, in order. An animation is one
// record (its own sleeps are not reported one by one).
struct WaitRecord {
    enum class Kind { Sleep, Pause, Animation };
    Kind kind = Kind::Sleep;
    double amount = 0;  // Sleep: ms; Pause: seconds; Animation: ms per step
    int steps = 0;      // Animation only
    friend bool operator==(const WaitRecord&, const WaitRecord&) = default;
};
void SetWaitRecorder(std::function<void(const WaitRecord&)> recorder);

// For tests: runs at the start of every DoEvents, so that input can arrive in
// the middle of a move as the user's would.
void SetEventHook(std::function<void()> hook);

}  // namespace plat
