#pragma once
// Every wait and every animation step count of the table, by name.
// Sleeps are in milliseconds (rounded up to whole timer ticks by plat::Sleep),
// pauses in seconds.

namespace zembo::durations {

// Start-up.
inline constexpr int kSplashMs = 1000;

// The deal: boxes vanish one after another, then the stock is laid out card by card.
inline constexpr int kDealHideStepMs = 1;
inline constexpr int kStockLayStepMs = 5;

}  // namespace zembo::durations
