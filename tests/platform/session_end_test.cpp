// The signals a session ends a program with reach it from its event loop,
// not from inside the signal handler.
#include "platform/session_end.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace {

// Runs the event loop until the watch has reported count signals; the bound
// only stops a watch that never reports from hanging the test.
void ProcessUntil(const std::vector<int>& seen, std::size_t count) {
    constexpr qint64 kHangMs = 120000;
    QElapsedTimer waited;
    waited.start();
    while (seen.size() < count && waited.elapsed() < kHangMs) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// What the signal does now.
void (*ActionOf(int signal))(int) {
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

// Another of the watched signals, to mark a point in the order of reports.
int AnotherSignal(int signal) { return signal == SIGTERM ? SIGHUP : SIGTERM; }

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
    EXPECT_EQ(ActionOf(GetParam()), SIG_DFL) << "once the watch is gone the signal acts as before";
}

// A program started with the signal ignored (nohup, a background job)
// keeps ignoring it.
TEST_P(SessionEnd, SignalIgnoredAtTheStartStaysIgnored) {
    std::signal(GetParam(), SIG_IGN);
    const int marker = AnotherSignal(GetParam());
    void (*const markerBefore)(int) = std::signal(marker, SIG_DFL);
    std::vector<int> seen;
    {
        const plat::SessionEndWatch watch([&](int signal) { seen.push_back(signal); });
        EXPECT_EQ(ActionOf(GetParam()), SIG_IGN);
        ASSERT_EQ(std::raise(GetParam()), 0);
        // Reports come in the order the signals came: once the later one is
        // reported, a report of the ignored one would have come before it.
        ASSERT_EQ(std::raise(marker), 0);
        ProcessUntil(seen, 1);
    }
    std::signal(marker, markerBefore);
    EXPECT_EQ(seen, std::vector<int>{marker});
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEnd, ::testing::Values(SIGTERM, SIGHUP, SIGINT), [](const auto& info) {
    switch (info.param) {
        case SIGTERM: return std::string("SIGTERM");
        case SIGHUP: return std::string("SIGHUP");
        default: return std::string("SIGINT");
    }
});

}  // namespace
