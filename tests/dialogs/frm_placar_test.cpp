#include "game/dialogs/frm_placar.h"

#include "platform/fonts.h"

#include "dialog_test_util.h"

#include <QFontInfo>
#include <gtest/gtest.h>

using namespace zembo;

namespace {

const QColor kLightGrey(0xE0, 0xE0, 0xE0);

TEST(FrmPlacar, IsABorderlessWindowOfItsSize) {
    FrmPlacar placar;
    EXPECT_EQ(placar.size(), QSize(306, 150));
    EXPECT_TRUE(placar.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(placar.windowFlags() & Qt::WindowType_Mask, Qt::Tool);  // no task-bar button
}

struct LabelCase {
    const char* name;
    QLabel* FrmPlacar::*label;
    QPoint place;
    QString text;  // the design's text; empty for the ones the table fills
};

class PlacarLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(PlacarLabels, GreyVerdanaBoldAtItsPlace) {
    FrmPlacar placar;
    QLabel* label = placar.*(GetParam().label);
    EXPECT_EQ(label->pos(), GetParam().place);
    EXPECT_EQ(label->text(), GetParam().text);
    EXPECT_EQ(TextColor(label), kLightGrey);
    EXPECT_EQ(label->font().family(), plat::MapFontFamily("Verdana"));
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 9.75);
    EXPECT_TRUE(label->font().bold());
}

INSTANTIATE_TEST_SUITE_P(Design, PlacarLabels,
                         ::testing::Values(LabelCase{"Label1", &FrmPlacar::Label1, {16, 35}, ""},
                                           LabelCase{"Label7", &FrmPlacar::Label7, {17, 54}, ""},
                                           LabelCase{"Label3", &FrmPlacar::Label3, {17, 75}, "Jogador:"},
                                           LabelCase{"Label4", &FrmPlacar::Label4, {17, 95}, "Computador:"},
                                           LabelCase{"Label5", &FrmPlacar::Label5, {145, 72}, ""},
                                           LabelCase{"Label6", &FrmPlacar::Label6, {145, 95}, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrmPlacar, FilledLabelsTakeTheSizeOfTheirText) {
    FrmPlacar placar;
    placar.Label1->setText(QStringLiteral("Vencedor desta mão: Computador"));
    placar.Label7->setText(QStringLiteral("Você perdeu com  1 carta."));
    placar.Label5->setText(QStringLiteral("4"));
    placar.show();
    const QFontMetrics metrics(placar.Label1->font());
    EXPECT_GE(placar.Label1->width(), metrics.horizontalAdvance(placar.Label1->text()));
    EXPECT_LE(placar.Label5->width(), metrics.horizontalAdvance(QStringLiteral("44")));
    EXPECT_LE(placar.Label1->geometry().right(), placar.width()) << "the longest winner line fits the window";
    EXPECT_EQ(placar.Label1->pos(), QPoint(16, 35)) << "sizing keeps the place";
}

TEST(FrmPlacar, OkLabelIsCentredBoldSansAndClosesTheWindow) {
    FrmPlacar placar;
    EXPECT_EQ(placar.Label2->geometry(), QRect(237, 121, 58, 12));
    EXPECT_EQ(placar.Label2->text(), "OK");
    EXPECT_EQ(placar.Label2->alignment(), Qt::AlignCenter);
    EXPECT_EQ(placar.Label2->font().family(), plat::MapFontFamily("MS Sans Serif"));
    EXPECT_TRUE(placar.Label2->font().bold());

    const int result = dialogs_test::ExecDriven(placar, [&] { dialogs_test::LeftClick(placar.Label2, {20, 6}); });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_FALSE(placar.isVisible());
}

TEST(FrmPlacar, RightClickOnOkDoesNotClose) {
    FrmPlacar placar;
    const int result = dialogs_test::ExecDriven(placar, [&] {
        dialogs_test::SendMouse(placar.Label2, QEvent::MouseButtonPress, {20, 6}, Qt::RightButton, Qt::RightButton);
        dialogs_test::SendMouse(placar.Label2, QEvent::MouseButtonRelease, {20, 6}, Qt::RightButton, Qt::NoButton);
        QTimer::singleShot(0, &placar, [&] { placar.done(7); });
    });
    EXPECT_EQ(result, 7);
}

TEST(FrmPlacar, OpensCentredOnItsOwnerEveryTime) {
    QWidget table(nullptr, Qt::FramelessWindowHint);
    table.setGeometry(40, 30, 800, 600);
    table.show();
    const QPoint centred(40 + (800 - 306) / 2, 30 + (600 - 150) / 2);
    {
        FrmPlacar placar(&table);
        EXPECT_EQ(placar.pos(), centred);
        placar.show();
        placar.move(5, 5);  // dragged away, then closed
    }
    FrmPlacar again(&table);
    again.show();
    EXPECT_EQ(again.pos(), centred);
}

}  // namespace
