#pragma once
// Marks a move of the table as running for as long as it lives. The table's
// controls that would change the hands, the stock or the counts do nothing
// while a move runs.

namespace zembo {

class MoveCounter {
public:
    explicit MoveCounter(int& counter) : counter_(counter) { ++counter_; }
    ~MoveCounter() { --counter_; }
    MoveCounter(const MoveCounter&) = delete;
    MoveCounter& operator=(const MoveCounter&) = delete;

private:
    int& counter_;
};

}  // namespace zembo
