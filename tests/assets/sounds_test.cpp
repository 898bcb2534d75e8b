// The wave files the build wrote into "Sons": a header any player accepts,
// a length that suits the moment they mark, audible content and no clipping.
#include "assets/names.h"
#include "common/test_names.h"
#include "platform/app_paths.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace zembo;

// Header fields as read from the fmt chunk, and the data chunk as signed 16-bit samples.
struct Wave {
    quint16 format = 0, channels = 0, bits = 0, blockAlign = 0;
    quint32 rate = 0, byteRate = 0;
    std::vector<std::int16_t> samples;
};

// Little-endian reads at a byte offset; every call stays inside the buffer because ReadWave first
// requires 44 bytes and the sample loop stops before a lone last byte.
quint32 U32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 U16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

// Reads a canonical RIFF wave file; fails the test on any malformed header.
Wave ReadWave(const QString& name) {
    QFile f(plat::ProgramFolder() + "/" + assets::kSoundsFolder + "/" + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    const QByteArray b = f.readAll();
    Wave w;
    // A missing or unreadable file gives an empty buffer and lands here; the default Wave it
    // returns has zero fields and no samples, so the test's checks fail.
    if (b.size() < 44) {
        ADD_FAILURE() << name.toStdString() << " is too short";
        return w;
    }
    EXPECT_EQ(b.mid(0, 4), "RIFF");
    // The RIFF size counts everything after its own eight bytes: a 44-byte header plus 4000 data
    // bytes gives 4036.
    EXPECT_EQ(U32(b, 4), quint32(b.size() - 8));
    EXPECT_EQ(b.mid(8, 4), "WAVE");
    EXPECT_EQ(b.mid(12, 4), "fmt ");
    EXPECT_EQ(U32(b, 16), 16u);
    w.format = U16(b, 20);
    w.channels = U16(b, 22);
    w.rate = U32(b, 24);
    w.byteRate = U32(b, 28);
    w.blockAlign = U16(b, 32);
    w.bits = U16(b, 34);
    EXPECT_EQ(b.mid(36, 4), "data");
    const quint32 dataBytes = U32(b, 40);
    EXPECT_EQ(dataBytes, quint32(b.size() - 44));
    // Samples are taken two bytes at a time from offset 44, and an odd last byte is dropped.
    for (int at = 44; at + 1 < b.size(); at += 2) w.samples.push_back(static_cast<std::int16_t>(U16(b, at)));
    return w;
}

// A sound file and the inclusive range its duration must fall in.
struct SoundCase {
    QString name;
    double minSeconds;
    double maxSeconds;
};

// Lets GoogleTest show a case by its file name.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name.toStdString(); }

class SoundFile : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundFile, IsSixteenBitMonoPcmOfTheRightLengthAudibleAndUnclipped) {
    const Wave w = ReadWave(GetParam().name);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, 22050u);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.blockAlign, 2);
    EXPECT_EQ(w.byteRate, 44100u);
    ASSERT_FALSE(w.samples.empty());

    // At 22050 samples a second, 3308 samples last 0.150 s, inside the 0.08 to 0.25 s allowed for
    // a card sound.
    const double seconds = double(w.samples.size()) / 22050.0;
    EXPECT_GE(seconds, GetParam().minSeconds);
    EXPECT_LE(seconds, GetParam().maxSeconds);

    int peak = 0;
    double energy = 0;
    for (std::int16_t s : w.samples) {
        peak = std::max(peak, std::abs(int(s)));
        energy += double(s) * s;
    }
    const double rms = std::sqrt(energy / w.samples.size());
    // The RMS threshold of 1000 is about 3% of full scale.
    EXPECT_GT(rms, 1000.0) << "too quiet";
    EXPECT_GT(peak, 8000);
    // Any sample at full scale, 32767 or −32768, counts as clipped.
    EXPECT_LT(peak, 32767) << "clipped";
    // Starts and ends near silence: no click when it starts or is cut.
    EXPECT_LT(std::abs(int(w.samples.front())), 200);
    EXPECT_LT(std::abs(int(w.samples.back())), 200);
}

INSTANTIATE_TEST_SUITE_P(EverySound, SoundFile,
                         ::testing::Values(SoundCase{assets::kSoundCart1, 0.08, 0.25},
                                           SoundCase{assets::kSoundCart3, 0.08, 0.25},
                                           SoundCase{assets::kSoundCart4, 0.08, 0.25},
                                           SoundCase{assets::kSoundCart5, 0.08, 0.25},
                                           SoundCase{assets::kSoundValeu, 0.7, 1.5}),
                         [](const ::testing::TestParamInfo<SoundCase>& info) {
                             return zembo::testing::TestNameFrom(QFileInfo(info.param.name).completeBaseName());
                         });

// Checks all six pairs of the four sounds sample for sample; a file is read again for every pair
// it is in.
TEST(SoundFiles, TheFourCardSoundsDiffer) {
    const QString names[4] = {assets::kSoundCart1, assets::kSoundCart3, assets::kSoundCart4, assets::kSoundCart5};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            EXPECT_NE(ReadWave(names[i]).samples, ReadWave(names[j]).samples)
                << names[i].toStdString() << " == " << names[j].toStdString();
}

}  // namespace
