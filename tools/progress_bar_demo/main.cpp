// Shows every style of ProgressBarXP, horizontal and vertical, with and
// without its text, sweeping 0..100 percent.
//   progress_bar_demo                      the animated window
//   progress_bar_demo --screenshot F [P]   the window at P percent (default 64) into F
#include "controls/progress_bar/progress_bar_xp.h"
#include "platform/gdi/std_picture.h"

#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

using zembo::ProgressBarXP;

const char* const kStyleNames[] = {"XPBlocks", "XPSmooth", "Searching", "Flat",    "Etched",
                                   "Shaded",   "Dark",     "Hatch",     "Pattern", "Glass"};

// A small tile of blue diagonal stripes for the style Pattern.
std::shared_ptr<plat::gdi::StdPicture> StripePicture() {
    QImage tile(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            tile.setPixelColor(x, y, ((x + y) & 7) < 3 ? QColor(49, 106, 197) : QColor(170, 193, 231));
        }
    }
    return std::make_shared<plat::gdi::StdPicture>(tile);
}

ProgressBarXP* AddBar(QWidget* parent, std::vector<ProgressBarXP*>& bars, int style, int orientation, bool text,
                      int width, int height) {
    auto* bar = new ProgressBarXP(parent);
    bar->setFixedSize(width, height);
    bar->SetColor(0xC56A31);  // the update window's colour
    bar->SetBrushStyle(3);
    if (style == ProgressBarXP::Pattern) bar->SetImage(StripePicture());
    bar->SetOrientation(orientation);
    bar->SetScrolling(style);
    bar->SetShowText(text);
    bars.push_back(bar);
    return bar;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int shot = args.indexOf(QStringLiteral("--screenshot"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("ProgressBarXP styles"));
    auto* grid = new QGridLayout(&window);
    std::vector<ProgressBarXP*> bars;

    grid->addWidget(new QLabel(QStringLiteral("290 x 13")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("200 x 26")), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("with text")), 0, 3);
    for (int style = 0; style <= 9; ++style) {
        grid->addWidget(new QLabel(QString::fromLatin1(kStyleNames[style])), style + 1, 0);
        grid->addWidget(AddBar(&window, bars, style, 0, false, 290, 13), style + 1, 1);
        grid->addWidget(AddBar(&window, bars, style, 0, false, 200, 26), style + 1, 2);
        grid->addWidget(AddBar(&window, bars, style, 0, true, 200, 26), style + 1, 3);
    }
    // Vertical: without text, then with it (only XPBlocks, XPSmooth and
    // Searching turn; the others stay horizontal in a tall control).
    auto* vertical = new QWidget(&window);
    auto* row = new QGridLayout(vertical);
    for (int style = 0; style <= 9; ++style) {
        row->addWidget(new QLabel(QString::number(style)), 0, style * 2, 1, 2, Qt::AlignHCenter);
        row->addWidget(AddBar(vertical, bars, style, 1, false, 26, 160), 1, style * 2);
        row->addWidget(AddBar(vertical, bars, style, 1, true, 26, 160), 1, style * 2 + 1);
    }
    grid->addWidget(vertical, 11, 0, 1, 4);

    // Set by name, as the downloader sets it.
    const auto setAll = [&bars](int percent) {
        for (ProgressBarXP* bar : bars) bar->setProperty("Value", percent);
    };

    if (shot >= 0 && shot + 1 < args.size()) {
        const int percent = shot + 2 < args.size() ? args[shot + 2].toInt() : 64;
        window.show();
        setAll(percent);
        app.processEvents();
        return window.grab().toImage().save(args[shot + 1]) ? 0 : 1;
    }

    int percent = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        percent = (percent + 1) % 101;
        setAll(percent);
    });
    timer.start(40);
    window.show();
    return app.exec();
}
