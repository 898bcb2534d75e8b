/*
 * Counts nested moves with a scoped depth counter and queues idle requests by key; they run in
 * arrival order once the outermost move returns.
 */
#include "game/move_gate.h"

#include <algorithm>

namespace zembo {
namespace {

class Depth {
public:
    explicit Depth(int& depth) : depth_(depth) { ++depth_; }
    ~Depth() { --depth_; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;

private:
    int& depth_;
};

}  // namespace

void MoveGate::run(const std::function<void()>& body) {
    {
        // Depth lowers the count on leaving the block, even when body throws.
        Depth depth(depth_);
        body();
    }
    // Only the outermost run drains the queue; a nested run that returns leaves it alone.
    if (depth_ == 0) runWaiting();
}

void MoveGate::whenIdle(int key, std::function<void()> action) {
    if (!busy()) {
        action();
        return;
    }
    const bool waiting = std::any_of(waiting_.begin(), waiting_.end(), [key](const auto& w) { return w.first == key; });
    if (!waiting) waiting_.emplace_back(key, std::move(action));
}

void MoveGate::runWaiting() {
    // A request may start a move, during which new requests can arrive.
    while (!waiting_.empty() && !busy()) {
        auto action = std::move(waiting_.front().second);
        waiting_.erase(waiting_.begin());
        action();
    }
}

}  // namespace zembo
