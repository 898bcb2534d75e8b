/*
 * Converts between a progress value and its percentage, and rounds doubles to 32-bit integers with
 * ties going to even. Each integer step runs in 64 bits and is checked back into 32 bits through
 * Checked32. Rounding either throws ProgressValueError or clamps, depending on the caller. Only
 * the final division and the reverse mapping use floating point.
 */
#include "controls/progress_bar/value_scale.h"

#include <cmath>
#include <limits>

namespace zembo {

namespace {

constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
constexpr double kHighest = std::numeric_limits<std::int32_t>::max();

// Halfway cases are decided here, not by the floating-point rounding mode.
double NearestEven(double x) {
    const double down = std::floor(x);
    const double rest = x - down;
    if (rest > 0.5) return down + 1;
    if (rest < 0.5) return down;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1;
}

// Differences and products of two int32 values always fit in int64, so the check sees the exact
// result.
std::int32_t Checked32(std::int64_t v) {
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
        throw ProgressValueError(ValueFault::Overflow);
    }
    return static_cast<std::int32_t>(v);
}

}  // namespace

std::int32_t RoundHalfEven(double x) {
    if (std::isnan(x)) throw ProgressValueError(ValueFault::Overflow);
    const double n = NearestEven(x);
    // The result of NearestEven is an integer, so comparing it to the exact double limits decides
    // whether it fits. An infinite input makes rest NaN; NearestEven then returns infinity, and
    // infinity throws here.
    if (n < kLowest || n > kHighest) throw ProgressValueError(ValueFault::Overflow);
    return static_cast<std::int32_t>(n);
}

std::int32_t RoundHalfEvenClamped(double x) {
    if (std::isnan(x)) return 0;
    const double n = NearestEven(x);
    // Values at or past a limit return that limit, so -1e300 gives INT32_MIN.
    if (n <= kLowest) return std::numeric_limits<std::int32_t>::min();
    if (n >= kHighest) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(n);
}

ProgressValueError::ProgressValueError(ValueFault fault)
    : std::runtime_error(fault == ValueFault::Overflow ? "Overflow" : "Division by zero"), fault_(fault) {}

// Example: value 30, min 10, max 50 gives offset 20, scaled 2000, range 40, 50 percent. Value 1 in
// 0..8 gives 12.5, which rounds to 12. Nothing clamps the result, so value 150 in 0..100 gives
// 150.
std::int32_t PercentFromValue(std::int32_t value, std::int32_t min, std::int32_t max) {
    const std::int32_t offset = Checked32(std::int64_t{value} - min);
    const std::int32_t scaled = Checked32(std::int64_t{offset} * 100);
    const std::int32_t range = Checked32(std::int64_t{max} - min);
    if (range == 0) throw ProgressValueError(ValueFault::DivisionByZero);
    return RoundHalfEven(static_cast<double>(scaled) / static_cast<double>(range));
}

// Example: 50 percent in 10..50 gives 10 + 0.5 x 40 = 30. 12 percent in 0..8 gives 0.96, which
// rounds to 1.
std::int32_t ValueFromPercent(std::int32_t percent, std::int32_t min, std::int32_t max) {
    const std::int32_t range = Checked32(std::int64_t{max} - min);
    return RoundHalfEven(min + percent / 100.0 * range);
}

}  // namespace zembo
