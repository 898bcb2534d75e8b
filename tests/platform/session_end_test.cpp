// The signals a session ends a program with reach it from its event loop,
// not from inside the signal handler.
#include "platform/session_end.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace {

// Runs the event loop until the watch has reported count signals, or a
// generous while has passed.
void ProcessUntil(const std::vector<int>& seen, std::size_t count) {
    QElapsedTimer waited;
    waited.start();
    while (seen.size() < count && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// Each signal starts with its default action and gets it back afterwards.
class SessionEnd : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { previous_ = std::signal(GetParam(), SIG_DFL); }
    void TearDown() override { std::signal(GetParam(), previous_); }

private:
    void (*previous_)(int) = SIG_DFL;
};

TEST_P(SessionEnd, SignalIsReportedFromTheEventLoop) {
    std::vector<int> seen;
    {
        const plat::SessionEndWatch watch([&](int signal) { seen.push_back(signal); });
        ASSERT_EQ(std::raise(GetParam()), 0);
        EXPECT_TRUE(seen.empty()) << "reported inside the handler";
        ProcessUntil(seen, 1);
        EXPECT_EQ(seen, std::vector<int>{GetParam()});

        ASSERT_EQ(std::raise(GetParam()), 0);  // a second one is reported too
        ProcessUntil(seen, 2);
        EXPECT_EQ(seen.size(), 2u);
    }
    // Once the watch is gone the signal acts as before: here, ignored.
    std::signal(GetParam(), SIG_IGN);
    ASSERT_EQ(std::raise(GetParam()), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.size(), 2u);
}

// A program started with the signal ignored (nohup, a background job)
// keeps ignoring it.
TEST_P(SessionEnd, SignalIgnoredAtTheStartStaysIgnored) {
    std::signal(GetParam(), SIG_IGN);
    std::vector<int> seen;
    const plat::SessionEndWatch watch([&](int signal) { seen.push_back(signal); });
    ASSERT_EQ(std::raise(GetParam()), 0);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(seen.empty());
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEnd, ::testing::Values(SIGTERM, SIGHUP, SIGINT), [](const auto& info) {
    switch (info.param) {
        case SIGTERM: return std::string("SIGTERM");
        case SIGHUP: return std::string("SIGHUP");
        default: return std::string("SIGINT");
    }
});

}  // namespace
