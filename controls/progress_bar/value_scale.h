#pragma once
// Rounding and the conversion between a progress value and the percentage
// the bar shows. Min..Max maps onto 0..100 percent.

#include <cstdint>
#include <stdexcept>

namespace zembo {

// The nearest integer, a value exactly halfway going to the even neighbour.
// Throws ProgressValueError (Overflow) outside the signed 32-bit range.
std::int32_t RoundHalfEven(double x);
// The same, kept inside the signed 32-bit range: for pixel positions, where a
// far-off value only means "off the control".
std::int32_t RoundHalfEvenClamped(double x);

// The drawing code's short name for it: a pixel position or a colour channel.
inline std::int32_t N(double x) { return RoundHalfEvenClamped(x); }

enum class ValueFault { Overflow, DivisionByZero };

// What a Value write or read raises instead of storing a wrong number.
class ProgressValueError : public std::runtime_error {
public:
    explicit ProgressValueError(ValueFault fault);
    ValueFault fault() const { return fault_; }

private:
    ValueFault fault_;
};

// N((value - min) x 100 / (max - min)); the differences and the product are
// 32-bit integers. Throws DivisionByZero when max = min, Overflow when a step
// leaves the 32-bit range.
std::int32_t PercentFromValue(std::int32_t value, std::int32_t min, std::int32_t max);

// N(min + percent / 100 x (max - min)); throws Overflow as above.
std::int32_t ValueFromPercent(std::int32_t percent, std::int32_t min, std::int32_t max);

}  // namespace zembo
