#include "common/wait_total.h"
#include "platform/session_end.h"
#include "platform/timing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <ostream>
#include <string>

namespace {

struct SleepCase {
    int ms;
    double expectedSeconds;
};

void PrintTo(const SleepCase& c, std::ostream* os) { *os << c.ms << " ms"; }

class SleepRounding : public ::testing::TestWithParam<SleepCase> {};

// A sleep lasts whole ticks of the original timer, so a 1 ms animation step
// is still seen on screen.
TEST_P(SleepRounding, RoundsUpToWholeTimerTicks) {
    zembo::testing::WaitTotal total;
    plat::Sleep(GetParam().ms);
    EXPECT_NEAR(total.seconds(), GetParam().expectedSeconds, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Ticks, SleepRounding,
                         ::testing::Values(SleepCase{0, 0.0}, SleepCase{1, 0.015625}, SleepCase{15, 0.015625},
                                           SleepCase{16, 0.03125}, SleepCase{200, 0.203125},
                                           SleepCase{1000, 1.0}),
                         [](const ::testing::TestParamInfo<SleepCase>& info) {
                             return "Sleep" + std::to_string(info.param.ms) + "Ms";
                         });

TEST(Timing, InstantModeDoesNotBlockButCountsTheWait) {
    plat::SetInstant(true);
    zembo::testing::WaitTotal total;
    const double before = plat::Clock();
    // Ten minutes of each: a wait that blocked would outlast the test's time-out.
    plat::Sleep(600000);
    plat::WaitSeconds(600);
    plat::Animate(3, 1, [](int) {});
    EXPECT_LT(plat::Clock() - before, 600);
    EXPECT_NEAR(total.seconds(), 1200 + 3 * 0.015625, 1e-9);
}

TEST(Timing, RealWaitLastsAtLeastItsTime) {
    plat::SetInstant(false);
    const double before = plat::Clock();
    plat::WaitSeconds(0.05);
    plat::Sleep(1);
    const double elapsed = plat::Clock() - before;
    plat::SetInstant(true);
    EXPECT_GE(elapsed, 0.05 + 0.015);
}

TEST(Timing, ClockNeverGoesBack) {
    double last = plat::Clock();
    for (int i = 0; i < 1000; ++i) {
        const double now = plat::Clock();
        ASSERT_GE(now, last);
        last = now;
    }
}

// A wait on another program tries until it succeeds, in real time even in
// test mode; it gives up at its bound.
TEST(WaitForOtherProgram, TriesUntilTheOtherProgramLetsGoOrGivesUp) {
    plat::SetInstant(true);
    int tries = 0;
    EXPECT_TRUE(plat::WaitForOtherProgram([&] { return ++tries == 3; }));
    EXPECT_EQ(tries, 3);
    tries = 0;
    EXPECT_FALSE(plat::WaitForOtherProgram([&] { return ++tries < 0; }));
    EXPECT_GT(tries, 1) << "it waited and tried again";
}

// Once the session has been ending for longer than the bound, a wait tries
// once and gives up: the session's end is not held up by a second wait.
TEST(WaitForOtherProgram, NeverOutlastsTheSessionsEndByMoreThanItsBound) {
    const plat::SessionEndWatch watch([](int) {});
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_TRUE(plat::SessionEndTime());
    const auto since = *plat::SessionEndTime();
    while (std::chrono::steady_clock::now() - since <= std::chrono::duration<double>(plat::kOtherProgramWaitSeconds)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    int tries = 0;
    EXPECT_FALSE(plat::WaitForOtherProgram([&] { return ++tries < 0; }));
    EXPECT_EQ(tries, 1);
}

}  // namespace
