// The drawing routines themselves: the corner rule applied to any picture,
// and a generator that gives the same files on every run.
#include "assets/card_backs.h"
#include "assets/card_faces.h"
#include "assets/drawing_kit.h"
#include "assets/names.h"
#include "assets/sounds.h"
#include "assets/table_picture.h"
#include "platform/app_paths.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace zembo;

const QRgb kGreen = qRgb(21, 130, 64);

int CountGreen(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == kGreen) ++n;
    return n;
}

// A picture that is table green all over keeps the colour only in the corners;
// every other pixel moves by the smallest step, so nothing visibly changes.
TEST(FinishCardPicture, MovesStrayTableGreenByOneUnitAndKeepsTheCorners) {
    QImage allGreen(71, 96, QImage::Format_RGB32);
    allGreen.fill(kGreen);
    const QImage card = art::FinishCardPicture(allGreen);
    EXPECT_EQ(CountGreen(card), 12);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 71; ++x) {
            const QRgb p = card.pixel(x, y);
            if (art::IsCardCorner(x, y)) {
                EXPECT_EQ(p, kGreen);
            } else {
                const int distance = std::abs(qRed(p) - 21) + std::abs(qGreen(p) - 130) + std::abs(qBlue(p) - 64);
                EXPECT_EQ(distance, 1) << x << "," << y;
            }
        }
    }
}

TEST(FinishCardPicture, PaintsTheCornersOfAPictureWithoutGreenAndLeavesTheRest) {
    QImage white(71, 96, QImage::Format_ARGB32);
    white.fill(qRgba(255, 255, 255, 255));
    const QImage card = art::FinishCardPicture(white);
    EXPECT_FALSE(card.hasAlphaChannel());
    EXPECT_EQ(CountGreen(card), 12);
    EXPECT_EQ(card.pixel(35, 48), qRgb(255, 255, 255));
    EXPECT_EQ(card.pixel(2, 0), qRgb(255, 255, 255));
    EXPECT_EQ(card.pixel(1, 1), qRgb(255, 255, 255));
}

QImage Saved(const QString& name) {
    return QImage(plat::PicturePath(name)).convertToFormat(QImage::Format_RGB32);
}

// The build's files came from another run of the same routines: drawing them
// again here must give the very same pixels and samples.
TEST(Generator, DrawsTheSamePicturesAndSoundsOnEveryRun) {
    EXPECT_EQ(art::CardFace(3, 11).convertToFormat(QImage::Format_RGB32), Saved(assets::CardFace(3, 11)));
    EXPECT_EQ(art::CardFace(4, 13).convertToFormat(QImage::Format_RGB32), Saved(assets::CardFace(4, 13)));
    EXPECT_EQ(art::CardBack(5).convertToFormat(QImage::Format_RGB32), Saved(assets::CardBack(5)));
    EXPECT_EQ(art::TablePicture().convertToFormat(QImage::Format_RGB32), Saved(assets::kTable));

    QFile valeu(plat::ProgramFolder() + "/" + assets::kSoundsFolder + "/" + assets::kSoundValeu);
    ASSERT_TRUE(valeu.open(QIODevice::ReadOnly));
    EXPECT_EQ(art::WaveFile(art::CheerSound()), valeu.readAll());
}

}  // namespace
