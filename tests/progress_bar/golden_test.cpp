// Each style, without text, compared pixel by pixel with pictures that were
// made once and checked by eye. Each picture stacks the bar at several
// percentages, 3 grey pixels apart.
//
// To remake them after a deliberate change of the drawing (and look at every
// one before committing): ZEMBO_UPDATE_GOLDEN=1 ./tests_progress_bar --gtest_filter='Styles/Golden.*'
#include "bar_fixture.h"
#include "common/test_names.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace zembo {
namespace {

namespace gdi = plat::gdi;

// Indexed by the style number given to SetScrolling, so the order must follow the style values 0
// to 9; the entry also begins each picture's file name.
const char* const kStyleNames[] = {"xpblocks", "xpsmooth", "searching", "flat",    "etched",
                                   "shaded",   "dark",     "hatch",     "pattern", "glass"};
// Every sheet stacks these percentages in this order, so changing the list changes every picture
// and all of them must be remade.
const std::vector<int> kPercents = {0, 1, 37, 50, 98, 100};
constexpr int kGap = 3;

std::filesystem::path GoldenFolder() { return std::filesystem::path(__FILE__).parent_path() / "golden"; }

struct GoldenCase {
    std::string file;
    int style;
    int width, height;
    int orientation;
    int brushStyle;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.file; }

// A 5 x 4 tile in two colours laid out by (x + y) % 3, so any shift in where the tiling starts
// changes the picture.
std::shared_ptr<gdi::StdPicture> PatternTile() {
    QImage tile(5, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) tile.setPixelColor(x, y, (x + y) % 3 == 0 ? QColor(49, 106, 197) : QColor(230, 235, 245));
    }
    return std::make_shared<gdi::StdPicture>(tile);
}

// The bar at each percentage, stacked downward (horizontal bars) or side by
// side (vertical ones).
QImage RenderSheet(const GoldenCase& c) {
    auto bar = MakeBar(c.width, c.height, c.style, c.orientation);
    bar->SetBrushStyle(c.brushStyle);
    if (c.style == ProgressBarXP::Pattern) bar->SetImage(PatternTile());
    const bool across = c.orientation != 0;
    const int n = static_cast<int>(kPercents.size());
    // The last gap is left out: a horizontal 290 x 13 sheet of six bars is 290 wide and 6 x 16 - 3
    // = 93 high, and a vertical 26 x 120 sheet is 6 x 29 - 3 = 171 wide.
    QImage sheet(across ? n * (c.width + kGap) - kGap : c.width, across ? c.height : n * (c.height + kGap) - kGap,
                 QImage::Format_RGB32);
    // The grey fill is what shows in the 3-pixel gaps between cells.
    sheet.fill(QColor(128, 128, 128));
    QPainter painter(&sheet);
    for (int i = 0; i < n; ++i) {
        bar->SetValue(kPercents[static_cast<std::size_t>(i)]);
        // One bar is repainted at each percentage, and its buffer is copied before the next value
        // is set.
        const QImage picture = gdi::CopyToImage(bar->GetHdc(), c.width, c.height);
        painter.drawImage(across ? i * (c.width + kGap) : 0, across ? 0 : i * (c.height + kGap), picture);
    }
    return sheet;
}

std::vector<GoldenCase> AllCases() {
    std::vector<GoldenCase> cases;
    // Every style gets two horizontal sizes; only the first three styles also get a vertical case,
    // and each hatch brush style gets one Hatch case of its own.
    for (int style = 0; style <= 9; ++style) {
        const std::string name = kStyleNames[style];
        cases.push_back({name + "_290x13.png", style, 290, 13, 0, 0});
        cases.push_back({name + "_200x26.png", style, 200, 26, 0, 0});
    }
    for (int style = 0; style <= 2; ++style) {
        cases.push_back({std::string(kStyleNames[style]) + "_vertical_26x120.png", style, 26, 120, 1, 0});
    }
    for (int hatch = gdi::HS_HORIZONTAL; hatch <= gdi::HS_DIAGCROSS; ++hatch) {
        cases.push_back({"hatch" + std::to_string(hatch) + "_200x26.png", ProgressBarXP::Hatch, 200, 26, 0, hatch});
    }
    return cases;
}

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, MatchesPixelForPixel) {
    const GoldenCase& c = GetParam();
    const QImage actual = RenderSheet(c);
    const std::filesystem::path path = GoldenFolder() / c.file;
    // In update mode the picture is written and the case is skipped, so nothing is compared
    // against the file that was just written.
    if (qEnvironmentVariableIsSet("ZEMBO_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(GoldenFolder());
        ASSERT_TRUE(actual.save(QString::fromStdString(path.string())));
        GTEST_SKIP() << "written " << path;
    }
    // The loaded picture is converted to the sheet's format so that pixel() values from both
    // images compare alike.
    const QImage expected = QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "missing " << path;
    ASSERT_EQ(actual.size(), expected.size());
    // The pitch of one bar plus its gap along the stacking direction; it turns a sheet coordinate
    // back into a percentage index and a position inside that bar.
    const int cell = c.orientation != 0 ? c.width + kGap : c.height + kGap;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                // Example: a horizontal 200 x 26 case has a cell of 29, so a difference at y = 70
                // lies in bar 70 / 29 = 2 (37 percent), at row 70 % 29 = 12.
                const int index = (c.orientation != 0 ? x : y) / cell;
                const int inCell = (c.orientation != 0 ? x : y) % cell;
                // The rendered sheet is saved in the temporary folder for inspection; FAIL()
                // returns from the test, so only the first differing pixel is reported.
                const std::string saved = (std::filesystem::temp_directory_path() / ("actual_" + c.file)).string();
                actual.save(QString::fromStdString(saved));
                FAIL() << c.file << ": first difference at " << (c.orientation != 0 ? inCell : x) << ","
                       << (c.orientation != 0 ? y : inCell) << " of the bar at "
                       << kPercents[static_cast<std::size_t>(index)] << " percent: expected #" << std::hex
                       << expected.pixel(x, y) << ", got #" << actual.pixel(x, y) << " (picture in " << saved << ")";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, Golden, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             const std::string& file = info.param.file;
                             // Test names are built from the file name without its extension.
                             return testing::TestNameFrom(file.substr(0, file.rfind('.')));
                         });

}  // namespace
}  // namespace zembo
