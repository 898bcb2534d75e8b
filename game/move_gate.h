#pragma once
// Whether the table is busy. Every sequence that changes the hands, the stock,
// the trick or the counts runs as a move through here (the deal, a trick, a
// draw or a take, the end of a hand, sorting, a redraw of the card backs), so
// every control asks the same question. Window events are handled between
// the steps of a move; a control that would change the table does nothing
// then, or, for the menu and the card-back keys, waits here until the last
// move has ended.

#include <functional>
#include <utility>
#include <vector>

namespace zembo {

class MoveGate {
public:
    bool busy() const { return depth_ > 0; }

    // Runs body as a move (moves may start inside moves). When the outermost
    // move ends, the requests that waited meanwhile run, in order.
    void run(const std::function<void()>& body);

    // Runs action at once when the table is idle. While a move runs it waits
    // for the end of the moves; a request waiting under the same key already
    // stands for this one, so a burst of clicks does the thing once.
    void whenIdle(int key, std::function<void()> action);

private:
    void runWaiting();

    int depth_ = 0;
    std::vector<std::pair<int, std::function<void()>>> waiting_;
};

}  // namespace zembo
