/*
 * Builds the hall-of-fame dialog. For each of the kHallSize ranks it makes a left-aligned name
 * label and a right-aligned score label on that rank's row from kRankTop, and it adds an "OK"
 * label that accepts. All 21 labels are kept in labels_, so the caller reaches them by number
 * through Label(n). The constructor reads module1().recposicao only once, to colour the newest
 * entry, so that value must be set before the window is made.
 */
#include "platform/vb_color.h"
#include "game/dialogs/mostrarecords.h"

#include "assets/names.h"
#include "game/support/arrastar_janela.h"
#include "game/support/module1.h"
#include "platform/fonts.h"

namespace zembo {
namespace {

constexpr quint32 kBlack = 0x00000000;
constexpr quint32 kWhite = 0x00FFFFFF;
constexpr quint32 kYellow = 0x0000FFFF;

// Slot 0 is unused. Rank 1 sits at 540 and rank 2 at 900; each later row lies 330 twips below the
// one before.
constexpr std::array<int, kHallSize + 1> kRankTop = {0, 540, 900, 1230, 1560, 1890, 2220, 2550, 2880, 3210, 3540};

}  // namespace

Mostrarecords::Mostrarecords(QWidget* owner)
    : PictureDialog(owner, QSize(5745, 4425), plat::FromBgr(kBlack), assets::kHallOfFame) {
    Image1 = new DragBand(DragBand::Trigger::MouseDown, this);
    Image1->setGeometry(TwipsRect(0, 0, 5745, 405));

    const QFont verdana = plat::MakeFont(QStringLiteral("Verdana"), 9.75, true);
    const QColor white = plat::FromBgr(kWhite);
    for (int rank = 1; rank <= kHallSize; ++rank) {
        // Rank 1's row is taller than the rest, at 315 twips against 285.
        const int height = rank == 1 ? 315 : 285;
        QLabel* name = MakeLabel(this, QString(), verdana, white);
        name->setGeometry(TwipsRect(195, kRankTop[rank], 4140, height));
        QLabel* score = MakeLabel(this, QString(), verdana, white);
        score->setAlignment(Qt::AlignRight | Qt::AlignTop);
        score->setGeometry(TwipsRect(4680, kRankTop[rank], 765, height));
        labels_[rank] = name;
        // The name and the score of rank r sit in slots r and r + kHallSize; for example rank 3
        // uses 3 and 13.
        labels_[rank + kHallSize] = score;
    }

    Label21 = new ClickLabel(this);
    Label21->setText(QStringLiteral("OK"));
    Label21->setFont(plat::MakeFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    Label21->setAlignment(Qt::AlignCenter);
    SetTextColor(Label21, Qt::black);
    Label21->setGeometry(TwipsRect(4725, 3975, 810, 240));
    // Slot 21 follows the twenty name and score slots, which lets Label(21) return the OK label as
    // well.
    labels_[21] = Label21;
    connect(Label21, &ClickLabel::clicked, this, &QDialog::accept);

    // Load: centred on the screen wherever the table stands, the newest entry in yellow.
    CenterOnScreen();
    const int newest = module1().recposicao;
    // A value outside 1..kHallSize, such as 0 when no entry was made, leaves every row white.
    if (newest >= 1 && newest <= kHallSize) {
        SetTextColor(labels_[newest], plat::FromBgr(kYellow));
        SetTextColor(labels_[newest + kHallSize], plat::FromBgr(kYellow));
    }
}

// Any n outside 1..21 gives nullptr, which also keeps slot 0 out of reach.
QLabel* Mostrarecords::Label(int n) const { return n >= 1 && n <= 21 ? labels_[n] : nullptr; }

}  // namespace zembo
