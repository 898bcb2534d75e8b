#pragma once
// Adds up how long the waits asked for would have lasted (sleeps in whole
// timer ticks), while it lives; the tests run with every wait turned off.

#include "platform/timing.h"

namespace zembo::testing {

class WaitTotal {
public:
    WaitTotal() {
        plat::SetWaitRecorder([this](const plat::WaitRecord& w) { seconds_ += w.seconds; });
    }
    ~WaitTotal() { plat::SetWaitRecorder({}); }
    WaitTotal(const WaitTotal&) = delete;
    WaitTotal& operator=(const WaitTotal&) = delete;

    double seconds() const { return seconds_; }

private:
    double seconds_ = 0;
};

}  // namespace zembo::testing
