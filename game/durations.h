#pragma once
// Every wait and every animation step count of the program, by name.
// Sleeps are in milliseconds (rounded up to whole timer ticks by plat::Sleep),
// pauses in seconds.

namespace zembo::durations {

// Start-up.
inline constexpr int kSplashMs = 1000;

// The deal: boxes vanish one after another, then the stock is laid out card by card.
inline constexpr int kDealHideStepMs = 1;
inline constexpr int kStockLayStepMs = 5;

// Every step of every card animation.
inline constexpr int kAnimationStepMs = 1;

// The player's card.
inline constexpr int kPlayerLeadSteps = 25;
inline constexpr int kPlayerAnswerSteps = 24;
inline constexpr int kTrickAwayAfterPlayerLedSteps = 10;
inline constexpr int kTrickAwayAfterComputerLedSteps = 14;
inline constexpr int kAfterPlayerLeadMs = 300;
inline constexpr double kBeforeTrickAwayPause = 0.6;
inline constexpr int kAfterTrickLandedMs = 50;
inline constexpr double kBeforeComputerLeadsPause = 0.5;

// The computer's card.
inline constexpr int kComputerCardSteps = 25;
inline constexpr int kComputerShowsCardMs = 400;
inline constexpr int kComputerDrawWaitMs = 200;
inline constexpr int kComputerTakeWaitMs = 400;
inline constexpr int kComputerTakeSteps = 14;
inline constexpr int kComputerTakeLandedMs = 300;

// Drawing from the stock and taking the led card.
inline constexpr int kDrawSteps = 10;
inline constexpr int kComputerAfterDrawMs = 25;
inline constexpr double kBeforeAutomaticTakePause = 0.3;
inline constexpr double kAfterTakePause = 0.5;

// The end of a hand: the cards turn face-up in two steps.
inline constexpr int kRevealMs = 200;

// The update: how long a download may go without progress, in seconds.
inline constexpr int kUpdateQueryTimeoutSeconds = 8;       // the about window's check (the downloader's default)
inline constexpr int kInstallerTimeoutSeconds = 30;        // the installer's download

}  // namespace zembo::durations
