// The card pictures the build wrote beside the tests: size, the table-green
// corners that give the card boxes their rounded shape, and that every card
// can be told from every other.
#include "assets/names.h"
#include "common/test_names.h"
#include "platform/app_paths.h"

#include <QFileInfo>
#include <QImage>
#include <QPoint>
#include <QSet>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Readable names in failure messages.
void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }

namespace {

using namespace zembo;

const QRgb kGreen = qRgb(21, 130, 64);

QImage LoadPicture(const QString& name) {
    return QImage(plat::ProgramFolder() + "/" + assets::kPicturesFolder + "/" + name)
        .convertToFormat(QImage::Format_RGB32);
}

std::vector<QString> FaceNames() {
    std::vector<QString> names;
    for (int naipe = 1; naipe <= 4; ++naipe)
        for (int valor = 2; valor <= 13; ++valor) names.push_back(assets::CardFace(naipe, valor));
    return names;
}

std::vector<QString> BackNames() {
    std::vector<QString> names;
    for (int design = 1; design <= 8; ++design) names.push_back(assets::CardBack(design));
    return names;
}

std::vector<QString> AllCardNames() {
    std::vector<QString> names = FaceNames();
    for (const QString& b : BackNames()) names.push_back(b);
    return names;
}

// The twelve pixels the card boxes cut away, written out by hand.
QSet<QPair<int, int>> ExpectedCorners() {
    return {{0, 0},  {1, 0},  {69, 0},  {70, 0},  {0, 1},   {70, 1},
            {0, 94}, {70, 94}, {0, 95}, {1, 95}, {69, 95}, {70, 95}};
}

class CardPicture : public ::testing::TestWithParam<QString> {};

TEST_P(CardPicture, Is71By96WithTableGreenInExactlyTheTwelveCorners) {
    const QImage card = LoadPicture(GetParam());
    ASSERT_FALSE(card.isNull()) << "missing " << GetParam().toStdString();
    ASSERT_EQ(card.size(), QSize(71, 96));
    QSet<QPair<int, int>> green;
    for (int y = 0; y < card.height(); ++y)
        for (int x = 0; x < card.width(); ++x)
            if ((card.pixel(x, y) & 0xffffff) == (kGreen & 0xffffff)) green.insert({x, y});
    EXPECT_EQ(green, ExpectedCorners());
}

INSTANTIATE_TEST_SUITE_P(EveryCard, CardPicture, ::testing::ValuesIn(AllCardNames()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return zembo::testing::TestNameFrom(QFileInfo(info.param).completeBaseName());
                         });

// Any two pictures of the list differ; `others` must differ from all of them too.
void ExpectAllDistinct(const std::vector<QString>& names, const std::vector<QString>& others = {}) {
    std::vector<QImage> images;
    for (const QString& n : names) images.push_back(LoadPicture(n));
    for (std::size_t i = 0; i < images.size(); ++i) {
        ASSERT_FALSE(images[i].isNull()) << names[i].toStdString();
        for (std::size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i], images[j]) << names[i].toStdString() << " == " << names[j].toStdString();
        for (const QString& o : others)
            EXPECT_NE(images[i], LoadPicture(o)) << names[i].toStdString() << " == " << o.toStdString();
    }
}

TEST(CardPictures, EveryFaceDiffersFromEveryOtherFace) { ExpectAllDistinct(FaceNames()); }

TEST(CardPictures, TheEightBacksDifferFromEachOtherAndFromEveryFace) { ExpectAllDistinct(BackNames(), FaceNames()); }

}  // namespace
