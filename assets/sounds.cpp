#include "assets/sounds.h"

#include "assets/drawing_kit.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace zembo::art {
namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kRate = kSoundRate;

// A band-pass biquad whose centre may move from sample to sample.
class BandPass {
public:
    double Step(double in, double centreHz, double q) {
        const double w = 2 * kPi * centreHz / kRate;
        const double alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        const double b0 = alpha / a0, b2 = -alpha / a0;
        const double a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
        const double out = b0 * in + b2 * x2_ - a1 * y1_ - a2 * y2_;
        x2_ = x1_;
        x1_ = in;
        y2_ = y1_;
        y1_ = out;
        return out;
    }

private:
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Parameters of one card sound: a tap (a very short click and a low thump)
// and a swish of band-passed noise whose centre slides from one pitch to
// another.
struct CardRecipe {
    std::uint32_t seed;
    double seconds;
    double swishFromHz, swishToHz, swishQ;
    double swishAttack, swishDecay;  // seconds
    double swishLevel;
    double tapAt, tapLevel, thumpHz;  // the tap (seconds, level, pitch of the thump)
};

CardRecipe RecipeFor(int number) {
    switch (number) {
    case 1: return {0x1c4a7u, 0.13, 2600, 1900, 0.9, 0.003, 0.028, 0.8, 0.004, 1.0, 170};
    case 3: return {0x2b5d3u, 0.15, 2000, 1500, 0.8, 0.004, 0.036, 0.8, 0.006, 0.9, 140};
    case 4: return {0x3e6f1u, 0.23, 900, 3200, 0.7, 0.110, 0.050, 1.0, 0.190, 0.45, 160};
    default: return {0x4f702u, 0.17, 3400, 1600, 0.9, 0.014, 0.048, 1.0, 0.002, 0.35, 220};
    }
}

// Scales to the given peak (a fraction of full scale) with fades at both
// ends, so nothing clips and nothing clicks.
Sound Finish(std::vector<double> wave, double peak, double fadeOutSeconds = 0.003) {
    const std::size_t fadeIn = static_cast<std::size_t>(kRate * 0.003);
    const std::size_t fadeOut = static_cast<std::size_t>(kRate * fadeOutSeconds);
    for (std::size_t i = 0; i < fadeIn && i < wave.size(); ++i) wave[i] *= double(i) / fadeIn;
    for (std::size_t i = 0; i < fadeOut && i < wave.size(); ++i) wave[wave.size() - 1 - i] *= double(i) / fadeOut;
    double top = 0;
    for (double v : wave) top = std::max(top, std::abs(v));
    const double scale = top > 0 ? peak * 32767.0 / top : 0.0;
    Sound s;
    s.samples.reserve(wave.size());
    for (double v : wave) s.samples.push_back(static_cast<std::int16_t>(std::lround(v * scale)));
    return s;
}

}  // namespace

Sound CardSound(int number) {
    const CardRecipe r = RecipeFor(number);
    Rng rng(r.seed);
    BandPass swish, tapFilter;
    const int n = static_cast<int>(r.seconds * kRate);
    std::vector<double> wave(n);
    for (int i = 0; i < n; ++i) {
        const double t = i / kRate;
        const double progress = t / r.seconds;
        // Swish: rises over its attack, then dies away.
        const double env = t < r.swishAttack ? t / r.swishAttack : std::exp(-(t - r.swishAttack) / r.swishDecay);
        const double centre = r.swishFromHz * std::pow(r.swishToHz / r.swishFromHz, progress);
        double v = r.swishLevel * env * swish.Step(rng.Symmetric(), centre, r.swishQ);
        // Tap: a crisp click of high noise and a small low thump.
        const double dt = t - r.tapAt;
        if (dt >= 0) {
            const double click = std::exp(-dt / 0.0025);
            v += r.tapLevel * click * tapFilter.Step(rng.Symmetric(), 4200, 0.7) * 1.6;
            v += r.tapLevel * 0.35 * std::exp(-dt / 0.012) * std::sin(2 * kPi * r.thumpHz * dt);
        }
        wave[i] = v;
    }
    return Finish(std::move(wave), 0.72);
}

Sound CheerSound() {
    const double seconds = 1.2;
    const int n = static_cast<int>(seconds * kRate);
    std::vector<double> wave(n, 0.0);
    // A bell-like note: a few partials with a quick attack and a long decay.
    auto bell = [&](double startSec, double hz, double level, double decay) {
        const int start = static_cast<int>(startSec * kRate);
        for (int i = start; i < n; ++i) {
            const double t = (i - start) / kRate;
            const double env = std::min(1.0, t / 0.004) * std::exp(-t / decay);
            const double v = std::sin(2 * kPi * hz * t) + 0.35 * std::sin(2 * kPi * 2 * hz * t) * std::exp(-t / 0.12) +
                             0.12 * std::sin(2 * kPi * 3.01 * hz * t) * std::exp(-t / 0.06);
            wave[i] += level * env * v;
        }
    };
    // C major, rising: C5 E5 G5, then the octave with the whole chord.
    const double c5 = 523.25, e5 = 659.26, g5 = 783.99, c6 = 1046.5;
    bell(0.00, c5, 0.55, 0.18);
    bell(0.09, e5, 0.55, 0.18);
    bell(0.18, g5, 0.55, 0.20);
    bell(0.30, c6, 0.60, 0.38);
    bell(0.30, g5, 0.30, 0.36);
    bell(0.30, e5, 0.28, 0.34);
    bell(0.30, c5, 0.30, 0.34);
    // A little sparkle of high notes over the chord.
    Rng rng(0x5a1e7u);
    const double sparkle[] = {2093.0, 2637.0, 3136.0, 2349.3, 2637.0, 3520.0};
    for (int k = 0; k < 6; ++k) bell(0.36 + 0.06 * k + 0.01 * rng.Uniform(), sparkle[k], 0.10, 0.07);
    return Finish(std::move(wave), 0.82, 0.08);
}

QByteArray WaveFile(const Sound& sound) {
    const quint32 dataBytes = static_cast<quint32>(sound.samples.size() * 2);
    QByteArray out;
    out.reserve(44 + static_cast<int>(dataBytes));
    auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto u16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    out.append("RIFF", 4);
    u32(36 + dataBytes);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSoundRate);
    u32(kSoundRate * 2);
    u16(2);
    u16(16);
    out.append("data", 4);
    u32(dataBytes);
    for (std::int16_t s : sound.samples) u16(static_cast<quint16>(s));
    return out;
}

}  // namespace zembo::art
