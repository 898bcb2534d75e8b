/*
 * Checks the records window Mostrarecords. Label(n) returns names for 1 to 10, scores for 11 to 20
 * on the same rows, the OK label for 21, and nullptr outside that range. The tests cover the
 * two-column layout, names shown as plain text and cut at the label's edge, yellow for the newest
 * rank taken from module1().recposicao, opening centred on the primary screen wherever the owner
 * stands, and closing through OK. recposicao is reset to 0 after every test.
 */
#include "game/dialogs/mostrarecords.h"
#include "game/support/module1.h"

#include "platform/fonts.h"

#include "dialog_test_util.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

using namespace zembo;

namespace {

const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);

class MostrarecordsTest : public ::testing::Test {
protected:
    void TearDown() override { module1().recposicao = 0; }
};

TEST_F(MostrarecordsTest, RankLabelsStandInTwoColumns) {
    Mostrarecords records;
    EXPECT_EQ(records.size(), QSize(383, 295));
    // tops[0] is unused. Rank 1 is at 36 and 21 high; ranks 2 to 10 start at 60, are 22 apart, and
    // are 19 high.
    const int tops[] = {0, 36, 60, 82, 104, 126, 148, 170, 192, 214, 236};
    for (int rank = 1; rank <= 10; ++rank) {
        SCOPED_TRACE(rank);
        const int height = rank == 1 ? 21 : 19;
        QLabel* name = records.Label(rank);
        // The score for a rank is the label 10 numbers further on, on the same row.
        QLabel* score = records.Label(rank + 10);
        EXPECT_EQ(name->geometry(), QRect(13, tops[rank], 276, height));
        EXPECT_EQ(score->geometry(), QRect(312, tops[rank], 51, height));
        EXPECT_EQ(name->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        EXPECT_EQ(score->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        for (QLabel* label : {name, score}) {
            EXPECT_EQ(label->font().family(), plat::MapFontFamily("Verdana"));
            EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 9.75);
            EXPECT_TRUE(label->font().bold());
        }
    }
    EXPECT_EQ(records.Label(21), records.Label21);
    EXPECT_EQ(records.Label21->geometry(), QRect(315, 265, 54, 16));
    EXPECT_EQ(records.Label21->text(), "OK");
    // Numbers outside 1 to 21 give nullptr rather than a label.
    EXPECT_EQ(records.Label(0), nullptr);
    EXPECT_EQ(records.Label(22), nullptr);
}

TEST_F(MostrarecordsTest, LongNameIsCutAtTheLabelsEdge) {
    Mostrarecords records;
    // 80 W's are far wider than the label, yet after show() its width stays at 276, so the text is
    // cut instead of widening the label.
    records.Label(1)->setText(QString(80, QChar('W')));
    records.show();
    EXPECT_EQ(records.Label(1)->width(), 276);
}

TEST_F(MostrarecordsTest, NamesAreShownAsTyped) {
    Mostrarecords records;
    const QString name = QStringLiteral("<b>Zé & Cia</b>");
    records.Label(3)->setText(name);
    const QFontMetrics metrics(records.Label(3)->font());
    // The preferred width matches the whole string, tags included, within 2 pixels; if the markup
    // were interpreted, the tags would vanish and the width would shrink.
    EXPECT_NEAR(records.Label(3)->sizeHint().width(), metrics.horizontalAdvance(name), 2) << "markup is not interpreted";
}

// The labels that turn yellow for each recposicao; every other one stays white.
class Highlight : public MostrarecordsTest, public ::testing::WithParamInterface<int> {};

TEST_P(Highlight, OnlyTheNewestRankIsYellow) {
    const int recposicao = GetParam();
    module1().recposicao = recposicao;
    std::set<int> yellow;
    // recposicao values of 0, 11 and -1 leave the set empty, so all twenty labels must stay white.
    if (recposicao >= 1 && recposicao <= 10) yellow = {recposicao, recposicao + 10};
    // Opened twice, as after the record and later from the menu: both times the same.
    for (int showing = 0; showing < 2; ++showing) {
        Mostrarecords records;
        for (int n = 1; n <= 20; ++n) {
            // The colour is checked after setText, so setting the text must not reset the colour.
            records.Label(n)->setText(QStringLiteral("x"));
            EXPECT_EQ(dialogs_test::TextColor(records.Label(n)), yellow.count(n) ? kYellow : kWhite)
                << "label " << n << " showing " << showing;
        }
    }
}

// For example, 0 gives "NoRecord", -1 gives "RankMinus1_OutOfRange" and 11 gives
// "Rank11_OutOfRange".
INSTANTIATE_TEST_SUITE_P(Ranks, Highlight, ::testing::Values(0, 1, 5, 10, 11, -1),
                         [](const ::testing::TestParamInfo<int>& info) -> std::string {
                             const int rank = info.param;
                             if (rank == 0) return "NoRecord";
                             if (rank < 0) return "RankMinus" + std::to_string(-rank) + "_OutOfRange";
                             return "Rank" + std::to_string(rank) + (rank > 10 ? "_OutOfRange" : "");
                         });

TEST_F(MostrarecordsTest, OpensCentredOnTheScreenWhereverTheTableStands) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // 383 and 295 are odd, so on an even-sized screen the centre falls on a half pixel; nearbyint
    // rounds it under the default rounding mode, which takes ties to even.
    const QPoint centred(static_cast<int>(std::nearbyint(screen.x() + screen.width() / 2.0 - 383 / 2.0)),
                         static_cast<int>(std::nearbyint(screen.y() + screen.height() / 2.0 - 295 / 2.0)));
    QWidget table(nullptr, Qt::FramelessWindowHint);
    table.setGeometry(0, 0, 500, 400);
    table.show();
    {
        Mostrarecords records(&table);
        records.show();
        EXPECT_EQ(records.pos(), centred);
        // The window is moved away and then destroyed at the end of this scope, as if the player
        // had dragged it and closed it.
        records.move(3, 3);  // dragged, then closed
    }
    // With the owner moved as well, the next window must still open at the screen centre, not over
    // the owner and not at the place it was dragged to.
    table.move(200, 150);
    Mostrarecords again(&table);
    again.show();
    EXPECT_EQ(again.pos(), centred);
}

TEST_F(MostrarecordsTest, OkLabelCloses) {
    Mostrarecords records;
    const int result = dialogs_test::ExecDriven(records, [&] { dialogs_test::LeftClick(records.Label21, {27, 8}); });
    EXPECT_EQ(result, QDialog::Accepted);
}

}  // namespace
