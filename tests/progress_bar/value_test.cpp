// Value and the percentage: conversions, rounding, errors, access by name.
#include "bar_fixture.h"
#include "controls/progress_bar/value_scale.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace zembo {
namespace {

constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

// Only exact halves go to the even neighbour; 0.49999 and 0.50001 show that anything off the half
// rounds to the nearer integer, and negatives mirror positives.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double x;
        std::int32_t expected;
    };
    for (const Case c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{12.5, 12}, Case{-0.5, 0}, Case{-1.5, -2},
                         Case{-2.5, -2}, Case{0.49999, 0}, Case{0.50001, 1}, Case{33.333, 33}, Case{-4.08, -4}}) {
        EXPECT_EQ(RoundHalfEven(c.x), c.expected) << c.x;
    }
}

TEST(RoundHalfEven, OutsideThirtyTwoBitsIsAnOverflow) {
    // 2147483647.4 rounds down to the largest int32; -2147483648.5 is a tie whose even neighbour
    // -2147483648 still fits.
    EXPECT_EQ(RoundHalfEven(2147483647.4), kMax32);
    EXPECT_EQ(RoundHalfEven(-2147483648.5), kMin32);  // halfway, to the even -2147483648
    // 2147483647.5 is a tie whose even neighbour 2147483648 is one past the int32 range, so it
    // throws like the values far outside; reaching ADD_FAILURE means nothing was thrown.
    for (const double x : {2147483647.5, -2147483649.0, 1e300}) {
        try {
            RoundHalfEven(x);
            ADD_FAILURE() << x;
        } catch (const ProgressValueError& e) {
            EXPECT_EQ(e.fault(), ValueFault::Overflow);
        }
    }
    // The clamped variant saturates at the int32 limits instead of throwing.
    EXPECT_EQ(RoundHalfEvenClamped(1e300), kMax32);
    EXPECT_EQ(RoundHalfEvenClamped(-1e300), kMin32);
}

// percent is what PercentFromValue must return, readBack what ValueFromPercent returns for that
// percent.
struct ConversionCase {
    const char* name;
    std::int32_t value, min, max, percent, readBack;
};

// Lets gtest print a failing parameter by its name.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class ValueConversion : public ::testing::TestWithParam<ConversionCase> {};

// Every case fits percent = N((value - min) x 100 / (max - min)) and back value = min + N(percent
// x (max - min) / 100), with N rounding ties to even.
TEST_P(ValueConversion, WriteAndReadBack) {
    const ConversionCase c = GetParam();
    EXPECT_EQ(PercentFromValue(c.value, c.min, c.max), c.percent);
    EXPECT_EQ(ValueFromPercent(c.percent, c.min, c.max), c.readBack);
}

// NegativeMin gives (-50 + 100) x 100 / 200 = 25; NegativeMax gives 7 x 100 / -10 = -70 and back
// -70 x -10 / 100 = 7; values outside min..max give percentages outside 0..100, unclamped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueConversion,
    ::testing::Values(ConversionCase{"IdentityAtMax100", 50, 0, 100, 50, 50},
                      ConversionCase{"OneThirdToNearest", 1, 0, 3, 33, 1},            // N(33.33), N(0.99)
                      ConversionCase{"HalfwayDownToEven12", 1, 0, 8, 12, 1},          // N(12.5) = 12, N(0.96)
                      ConversionCase{"HalfwayUpToEven38", 3, 0, 8, 38, 3},            // N(37.5) = 38
                      ConversionCase{"NegativeValueStays", -10, 0, 100, -10, -10},
                      ConversionCase{"AboveMaxGoesAbove100", 150, 0, 100, 150, 150},
                      ConversionCase{"MinToMaxOntoZeroTo100", 45, 20, 70, 50, 45},
                      ConversionCase{"MinIsZeroPercent", 20, 20, 70, 0, 20},
                      ConversionCase{"NegativeMin", -50, -100, 100, 25, -50},
                      ConversionCase{"NegativeMax", 7, 0, -10, -70, 7}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

// max equal to min leaves nothing to divide by, whether both are 0 or both are 5.
TEST(ValueConversion, MaxEqualToMinIsADivisionByZero) {
    for (const auto& [min, max] : {std::pair{0, 0}, std::pair{5, 5}}) {
        try {
            PercentFromValue(3, min, max);
            ADD_FAILURE() << min << ".." << max;
        } catch (const ProgressValueError& e) {
            EXPECT_EQ(e.fault(), ValueFault::DivisionByZero);
        }
    }
}

// The 32-bit intermediates are checked before any division: 21474837 x 100 = 2147483700 passes the
// int32 maximum 2147483647, and with max = min = 0 the overflow is reported instead of the
// division by zero.
TEST(ValueConversion, ThirtyTwoBitStepsThatOverflowRaiseOverflow) {
    struct Case {
        std::int32_t value, min, max;
    };
    for (const Case c : {Case{21474837, 0, 100},   // value x 100 leaves 32 bits
                         Case{30000000, 0, 0},     // overflow comes before the division
                         Case{kMax32, -1, 100},    // value - Min leaves 32 bits
                         Case{0, -1, kMax32}}) {      // Max - Min leaves 32 bits
        try {
            PercentFromValue(c.value, c.min, c.max);
            ADD_FAILURE() << c.value << " " << c.min << ".." << c.max;
        } catch (const ProgressValueError& e) {
            EXPECT_EQ(e.fault(), ValueFault::Overflow);
        }
    }
    // One less, 21474836 x 100 = 2147483600, still fits, and over 0..100 the percentage equals the
    // value.
    EXPECT_EQ(PercentFromValue(21474836, 0, 100), 21474836);
}

// The control: every write repaints, errors leave the bar as it was.
class ValueOnBar : public ::testing::Test {
protected:
    // A fresh 290 x 13 bar for each test, so no state set by one test reaches another.
    void SetUp() override { bar = MakeBar(290, 13); }
    std::unique_ptr<ProgressBarXP> bar;
};

// The conversion alone gives 150; the repaint lowers the stored percentage to 100, and the value
// read back follows it.
TEST_F(ValueOnBar, AboveMaxIsLoweredToOneHundredPercentByTheRepaint) {
    bar->SetValue(150);
    EXPECT_EQ(Access::PercentValue(*bar), 100);
    EXPECT_EQ(bar->GetValue(), 100);
}

// The bar keeps the percentage, not the value: 50 % of 0..200 reads back as 100.
TEST_F(ValueOnBar, ChangingMaxKeepsThePercentageAndChangesTheValueRead) {
    bar->SetValue(50);
    bar->SetMax(200);
    EXPECT_EQ(Access::PercentValue(*bar), 50);
    EXPECT_EQ(bar->GetValue(), 100);
}

TEST_F(ValueOnBar, ErrorLeavesThePercentageAndDoesNotRepaint) {
    bar->SetValue(40);
    // Setting max equal to min does not throw by itself; the division by zero appears on the next
    // write.
    bar->SetMax(0);
    // A mark in the back buffer would be painted over by any repaint.
    plat::gdi::SetPixelV(bar->GetHdc(), 5, 5, plat::gdi::RGB(1, 2, 3));
    // The throw comes before either the stored percentage or the back buffer changes.
    EXPECT_THROW(bar->SetValue(10), ProgressValueError);
    EXPECT_EQ(Access::PercentValue(*bar), 40);
    EXPECT_EQ(Pixel(*bar, 5, 5), plat::gdi::RGB(1, 2, 3));
    bar->SetMax(100);
    // With 0..100 back, 30000000 x 100 overflows and likewise leaves 40.
    EXPECT_THROW(bar->SetValue(30000000), ProgressValueError);
    EXPECT_EQ(Access::PercentValue(*bar), 40);
}

// Writing the value already held still repaints, wiping the mark at (5, 5).
TEST_F(ValueOnBar, EveryWriteRepaintsEvenWithTheSameValue) {
    bar->SetValue(40);
    plat::gdi::SetPixelV(bar->GetHdc(), 5, 5, plat::gdi::RGB(1, 2, 3));
    bar->SetValue(40);
    EXPECT_NE(Pixel(*bar, 5, 5), plat::gdi::RGB(1, 2, 3));
}

TEST_F(ValueOnBar, SettableAndReadableByName) {
    // Going through the base QObject pointer shows the value is reachable by the property name
    // alone.
    QObject* generic = bar.get();
    EXPECT_TRUE(generic->setProperty("Value", 37));
    EXPECT_EQ(Access::PercentValue(*bar), 37);
    EXPECT_EQ(generic->property("Value").toInt(), 37);
}

// Writes by name swallow the error and keep 60; a read by name gives 0 where GetValue throws, here
// because kMax32 - kMin32 does not fit in 32 bits.
TEST_F(ValueOnBar, ErrorsByNameAreDroppedAndKeepThePercentage) {
    bar->setProperty("Value", 60);
    bar->SetMax(0);
    bar->setProperty("Value", 10);  // must not throw through the meta-call
    EXPECT_EQ(Access::PercentValue(*bar), 60);
    bar->SetMax(kMax32);
    bar->SetMin(kMin32);
    EXPECT_EQ(bar->property("Value").toInt(), 0) << "a read that overflows gives 0 by name";
    EXPECT_THROW(bar->GetValue(), ProgressValueError);
}

// 1250 in 1000..2000 gives (1250 - 1000) x 100 / 1000 = 25, and back 1000 + 25 x 1000 / 100 =
// 1250.
TEST_F(ValueOnBar, NonZeroMinMapsOntoPercent) {
    bar->SetMin(1000);
    bar->SetMax(2000);
    bar->SetValue(1250);
    EXPECT_EQ(Access::PercentValue(*bar), 25);
    EXPECT_EQ(bar->GetValue(), 1250);
}

}  // namespace
}  // namespace zembo
