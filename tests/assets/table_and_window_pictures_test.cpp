// The other pictures the build wrote: their sizes, the felt under the card
// boxes, the menu highlights and the pointers' hot spots.
#include "assets/names.h"
#include "common/test_names.h"
#include "platform/app_paths.h"

#include <QFileInfo>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

namespace {

using namespace zembo;

QImage LoadPicture(const QString& name) {
    return QImage(plat::ProgramFolder() + "/" + assets::kPicturesFolder + "/" + name);
}

struct SizeCase {
    QString name;
    int width;
    int height;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name.toStdString(); }

class PictureSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PictureSize, MatchesTheWindowThatShowsIt) {
    const QImage img = LoadPicture(GetParam().name);
    ASSERT_FALSE(img.isNull()) << "missing " << GetParam().name.toStdString();
    EXPECT_EQ(img.size(), QSize(GetParam().width, GetParam().height));
}

INSTANTIATE_TEST_SUITE_P(
    EveryPicture, PictureSize,
    ::testing::Values(SizeCase{assets::kTable, 800, 600}, SizeCase{assets::MenuHighlight(1), 126, 28},
                      SizeCase{assets::MenuHighlight(2), 121, 29}, SizeCase{assets::MenuHighlight(3), 121, 29},
                      SizeCase{assets::MenuHighlight(4), 122, 29}, SizeCase{assets::MenuHighlight(5), 118, 29},
                      SizeCase{assets::MenuHighlight(6), 118, 29}, SizeCase{assets::kSplash, 418, 81},
                      SizeCase{assets::kSortButton, 59, 23}, SizeCase{assets::kDrawButton, 68, 25},
                      SizeCase{assets::kCursorHand, 32, 32}, SizeCase{assets::kCursorOpenHand, 32, 32},
                      SizeCase{assets::kCursorClosedHand, 32, 32}, SizeCase{assets::kHandResult, 307, 151},
                      SizeCase{assets::kHallOfFame, 383, 295}, SizeCase{assets::kOptions, 256, 139},
                      SizeCase{assets::kBackChooser, 338, 261}, SizeCase{assets::kBackFrame, 77, 102},
                      SizeCase{assets::kAboutPicture, 74, 145}),
    [](const ::testing::TestParamInfo<SizeCase>& info) {
        return zembo::testing::TestNameFrom(QFileInfo(info.param.name).completeBaseName());
    });

// An empty card box shows the table green; the felt under every box that can
// stand empty must be that very colour or the box would show as a patch.
TEST(TablePicture, FeltIsExactlyTableGreenUnderTheCardBoxes) {
    const QImage mesa = LoadPicture(assets::kTable).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(mesa.size(), QSize(800, 600));
    const QRect boxes[] = {
        {95, 442, 16 * 34 + 71, 96},  // the player's 35 slots
        {94, 140, 16 * 34 + 71, 96},  // the computer's 35 slots
        {418, 294, 5 * 39 + 71, 96},  // the stock pile
        {108, 287, 71, 96},           // led card
        {140, 298, 71, 96},           // answer
        {264, 288, 71, 96},           // previous trick, led card
        {304, 299, 71, 96},           // previous trick, answer
    };
    for (const QRect& box : boxes) {
        int off = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if ((mesa.pixel(x, y) & 0xffffff) != 0x158240) ++off;
        EXPECT_EQ(off, 0) << "box at " << box.x() << "," << box.y();
    }
}

// A zone shows its highlight from its top-left corner; the highlight must be
// a visible change of what the table shows there.
TEST(TablePicture, EachMenuHighlightChangesItsZone) {
    const QImage mesa = LoadPicture(assets::kTable).convertToFormat(QImage::Format_RGB32);
    const QPoint zoneCorners[6] = {{21, 81}, {154, 80}, {282, 80}, {409, 80}, {537, 80}, {661, 80}};
    for (int zone = 1; zone <= 6; ++zone) {
        const QImage lit = LoadPicture(assets::MenuHighlight(zone)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(lit.isNull());
        const QImage under = mesa.copy(QRect(zoneCorners[zone - 1], lit.size()));
        int changed = 0;
        for (int y = 0; y < lit.height(); ++y)
            for (int x = 0; x < lit.width(); ++x)
                if (lit.pixel(x, y) != under.pixel(x, y)) ++changed;
        EXPECT_GT(changed, lit.width() * lit.height() / 2) << "zone " << zone;
    }
}

struct CursorCase {
    QString name;
    QPoint hotSpot;
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name.toStdString(); }

class CursorPicture : public ::testing::TestWithParam<CursorCase> {};

// The hot spot lies on the drawn hand, and the picture is see-through around it.
TEST_P(CursorPicture, HotSpotIsOnTheHandAndTheCornersAreTransparent) {
    const QImage cursor = LoadPicture(GetParam().name).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(cursor.size(), QSize(32, 32));
    const QPoint hs = GetParam().hotSpot;
    ASSERT_TRUE(cursor.rect().contains(hs));
    EXPECT_GT(qAlpha(cursor.pixel(hs)), 128);
    for (QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        EXPECT_EQ(qAlpha(cursor.pixel(corner)), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryCursor, CursorPicture,
                         ::testing::Values(CursorCase{assets::kCursorHand, assets::kCursorHandHotSpot},
                                           CursorCase{assets::kCursorOpenHand, assets::kCursorOpenHandHotSpot},
                                           CursorCase{assets::kCursorClosedHand, assets::kCursorClosedHandHotSpot}),
                         [](const ::testing::TestParamInfo<CursorCase>& info) {
                             return zembo::testing::TestNameFrom(QFileInfo(info.param.name).completeBaseName());
                         });

}  // namespace
