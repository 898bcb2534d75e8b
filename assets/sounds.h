#pragma once
// The game's sound effects, synthesised: four short card sounds and the
// cheerful jingle of a new record. Deterministic: the same samples every run.

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace zembo::art {

inline constexpr int kSoundRate = 22050;

struct Sound {
    std::vector<std::int16_t> samples;  // mono, kSoundRate samples a second
};

// The card sounds by the number in their file name: 1 a card played by the
// player, 3 a card played by the computer, 4 the finished trick sliding
// away, 5 a card drawn from the stock.
Sound CardSound(int number);

// "Valeu": a short rising jingle, about one second.
Sound CheerSound();

// The sound as a PCM wave file: 16-bit, mono, kSoundRate.
QByteArray WaveFile(const Sound& sound);

}  // namespace zembo::art
