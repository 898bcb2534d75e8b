#pragma once
// Adds up how long the waits asked for would have lasted, while it lives; the
// tests run with every wait turned off. A sleep lasts whole timer ticks, as
// the timing module rounds it; an animation sleeps once per step.

#include "platform/timing.h"

#include <algorithm>

namespace zembo::testing {

inline double SecondsOf(const plat::WaitRecord& w) {
    switch (w.kind) {
        case plat::WaitRecord::Kind::Sleep: return plat::TickedMs(static_cast<int>(w.amount)) / 1000.0;
        case plat::WaitRecord::Kind::Pause: return w.amount;
        case plat::WaitRecord::Kind::Animation:
            return std::max(w.steps, 0) * plat::TickedMs(static_cast<int>(w.amount)) / 1000.0;
    }
    return 0.0;
}

class WaitTotal {
public:
    WaitTotal() {
        plat::SetWaitRecorder([this](const plat::WaitRecord& w) { seconds_ += SecondsOf(w); });
    }
    ~WaitTotal() { plat::SetWaitRecorder({}); }
    WaitTotal(const WaitTotal&) = delete;
    WaitTotal& operator=(const WaitTotal&) = delete;

    double seconds() const { return seconds_; }

private:
    double seconds_ = 0;
};

}  // namespace zembo::testing
