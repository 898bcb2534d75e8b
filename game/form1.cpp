// The table window: its boxes, labels and menu, its start-up, and the
// renderings of the hands and the stock.
#include "game/form1.h"

#include "assets/names.h"
#include "game/card_pictures.h"
#include "game/durations.h"
#include "game/hot_zone.h"
#include "game/picture_box.h"
#include "game/support/module1.h"
#include "platform/twips.h"
#include "platform/app_info.h"
#include "platform/app_paths.h"
#include "platform/fonts.h"
#include "platform/timing.h"
#include "platform/vb_color.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>

namespace zembo {
namespace {

constexpr int kTableWidthTw = 12000;
// The table width is also used to centre the stock when it is spread face-up.
constexpr int kTableHeightTw = 9000;

// Places of the boxes, in twips.
constexpr int kCjLeft = 1425, kCjTop = 6630;
constexpr int kCmLeft = 1410, kCmTop = 2100;
// Card i of a hand stands 240 twips right of card i-1; for example cj_[3] is at 1425 + 480 = 1905.
constexpr int kHandStep = 240;
constexpr int kCbTop = 4410;
// Stock box i starts at 6200 + 75·i, so cb_[1] is at 6275 and each card shows 75 twips of the one
// below it.
constexpr int kStockPileStart = 6200, kStockPileStep = 75;
constexpr int kStockSpreadStep = 215;
constexpr int kDrawButtonGap = 100;

QLabel* MakeLabel(QWidget* parent, int leftTw, int topTw, int widthTw, int heightTw, Qt::Alignment align) {
    auto* label = new QLabel(parent);
    label->setGeometry(plat::Px(leftTw), plat::Px(topTw), plat::Px(widthTw), plat::Px(heightTw));
    label->setAlignment(align);
    // Clicks and moves go through the text to whatever lies under it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->lower();  // texts lie under every card box
    return label;
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(plat::AppTitle());
    setFixedSize(plat::Px(kTableWidthTw), plat::Px(kTableHeightTw));
    setMouseTracking(true);
    // Strong focus lets the table take keyboard focus from both a click and Tab.
    setFocusPolicy(Qt::StrongFocus);  // the table sees every key first
    setFont(plat::MakeFont("MS Sans Serif", 8.25));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, plat::FromBgr(0x808000));
    setPalette(pal);
    setAutoFillBackground(true);
    mesa_ = QPixmap(plat::PicturePath(assets::kTable));
    // Each cursor uses its own hotspot from assets, so the click point matches the drawn hand.
    openHand_ = QCursor(QPixmap(plat::PicturePath(assets::kCursorOpenHand)), assets::kCursorOpenHandHotSpot.x(),
                        assets::kCursorOpenHandHotSpot.y());
    closedHand_ = QCursor(QPixmap(plat::PicturePath(assets::kCursorClosedHand)), assets::kCursorClosedHandHotSpot.x(),
                          assets::kCursorClosedHandHotSpot.y());

    createBoxes();
    // The labels are made after the boxes but lower themselves, so they still lie under every card
    // box.
    createLabels();
    createMenu();
    GetConfig();
}

Form1::~Form1() = default;

void Form1::createBoxes() {
    // Created from the bottom of the stack to its top: later boxes lie over earlier ones.
    lance1_ = new PictureBox(this, 1620, 4305);
    lance2_ = new PictureBox(this, 2100, 4470);
    lancado1_ = new PictureBox(this, 3960, 4320);
    lancado2_ = new PictureBox(this, 4560, 4485);
    for (int i = 1; i <= kMaxHand; ++i) cj_[i] = new PictureBox(this, kCjLeft + kHandStep * (i - 1), kCjTop);
    // The computer's boxes lie above the player's boxes because they are created later.
    for (int i = 1; i <= kMaxHand; ++i) cm_[i] = new PictureBox(this, kCmLeft + kHandStep * (i - 1), kCmTop);
    for (int i = 1; i <= kStockAfterDeal; ++i) cb_[i] = new PictureBox(this, kStockPileStart + kStockPileStep * i, kCbTop);
    picTmp_ = new PictureBox(this, 7500, 4305);
    picTmp2_ = new PictureBox(this, 7980, 4185);
    // The two spare boxes start hidden.
    picTmp_->hide();
    picTmp2_->hide();

    // The two buttons are created after every card box, so they lie on top; only their tops are
    // fixed here, and their left edges are set later beside the last card.
    imgOrdenar_ = new PictureBox(this, 0, 6690);
    imgOrdenar_->setPicture(QImage(plat::PicturePath(assets::kSortButton)));
    imgOrdenar_->setCursor(Qt::PointingHandCursor);
    imgOrdenar_->hide();
    imgPegar_ = new PictureBox(this, 0, 5490);
    imgPegar_->setPicture(QImage(plat::PicturePath(assets::kDrawButton)));
    imgPegar_->setCursor(Qt::PointingHandCursor);
    imgPegar_->hide();

    // i is captured by value, so each box reports its own slot number.
    for (int i = 1; i <= kMaxHand; ++i) connect(cj_[i], &PictureBox::clicked, this, [this, i] { cjClick(i); });
    for (int i = 1; i <= kStockAfterDeal; ++i) {
        connect(cb_[i], &PictureBox::clicked, this, [this, i] { cbClick(i); });
        // On a move, the second argument is the test s_.vez == 2 made at that moment, and the
        // third is false; a press updates the pointer only when vez is 2, passing true for both.
        connect(cb_[i], &PictureBox::mouseMoved, this, [this, i] { updatePointer(cb_[i], s_.vez == 2, false); });
        connect(cb_[i], &PictureBox::mousePressed, this, [this, i] {
            if (s_.vez == 2) updatePointer(cb_[i], true, true);
        });
    }
    connect(lance1_, &PictureBox::clicked, this, &Form1::lance1Click);
    // The led-card box additionally needs an empty stock (qtdbar == 0) before it shows the active
    // pointer.
    connect(lance1_, &PictureBox::mouseMoved, this,
            [this] { updatePointer(lance1_, s_.vez == 2 && s_.qtdbar == 0, false); });
    connect(lance1_, &PictureBox::mousePressed, this, [this] {
        if (s_.vez == 2 && s_.qtdbar == 0) updatePointer(lance1_, true, true);
    });
    connect(imgPegar_, &PictureBox::clicked, this, &Form1::ImGPegarClick);
    connect(imgOrdenar_, &PictureBox::clicked, this, &Form1::ImgOrdenarClick);
}

void Form1::createLabels() {
    labeljog_ = MakeLabel(this, 510, 7785, 540, 255, Qt::AlignHCenter | Qt::AlignTop);
    labelmac_ = MakeLabel(this, 480, 2100, 555, 255, Qt::AlignHCenter | Qt::AlignTop);

    label1_ = MakeLabel(this, 4230, 4020, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    label1_->setText(QStringLiteral("Lance anterior:"));
    QPalette p1 = label1_->palette();
    p1.setColor(QPalette::WindowText, plat::FromBgr(0x404000));
    label1_->setPalette(p1);
    label1_->adjustSize();

    mensagem_ = MakeLabel(this, 420, 8430, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    mensagem_->setFont(plat::MakeFont("MS Sans Serif", 9.75, true));

    const QFont placar = plat::MakeFont("Verdana", 21.75, true);
    lbPlacarJ_ = MakeLabel(this, 510, 7035, 540, 465, Qt::AlignHCenter | Qt::AlignTop);
    lbPlacarM_ = MakeLabel(this, 465, 2580, 585, 525, Qt::AlignHCenter | Qt::AlignTop);
    for (QLabel* l : {lbPlacarJ_, lbPlacarM_}) {
        l->setFont(placar);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, plat::FromBgr(0x191919));
        l->setPalette(p);
        l->setText(QStringLiteral("0"));
    }
}

void Form1::setPrompt(const QString& text, bool white) {
    QPalette p = mensagem_->palette();
    p.setColor(QPalette::WindowText, white ? QColor(255, 255, 255) : QColor(0, 0, 0));
    mensagem_->setPalette(p);
    mensagem_->setText(text);
    // adjustSize is needed because the label was created with zero size.
    mensagem_->adjustSize();
}

void Form1::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!mesa_.isNull()) p.drawPixmap(0, 0, mesa_);
}

void Form1::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Platforms without window activation (offscreen, some window managers
    // that do not focus new windows) still start the first hand.
    QMetaObject::invokeMethod(this, &Form1::Activate, Qt::QueuedConnection);
}

void Form1::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Activate runs its body only once, so it does not matter that both this and the queued call
    // from showEvent arrive.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Activate();
}

void Form1::Activate() {
    if (primeiraMaoIniciada_) return;
    // The flag is set before run is called, so an activation that arrives during the first hand
    // does not start a second one.
    primeiraMaoIniciada_ = true;
    moves_.run([this] { IniciarJogo(); });
}

void Form1::habilitar(bool t) {
    // A hand can hold more cards than there are boxes, so only the first kMaxHand boxes are
    // touched.
    for (int i = 1; i <= s_.qtdjog && i <= kMaxHand; ++i) cj_[i]->setEnabled(t);
}

void Form1::apresentacartasdojog() {
    labeljog_->setText(QString::number(s_.qtdjog));
    for (int i = 1; i <= s_.qtdjog && i <= kMaxHand; ++i) {
        const QImage& face = FacePicture(s_.valorjog[i], s_.naipejog[i]);
        // A null face picture leaves the box with the picture it had before.
        if (!face.isNull()) cj_[i]->setPicture(face);
        cj_[i]->applyCardShape();
        cj_[i]->show();
    }
    if (s_.qtdjog > 0) {
        // With more cards than boxes, the sort button goes beside the last box, kMaxHand.
        PictureBox* last = cj_[std::min(s_.qtdjog, kMaxHand)];
        imgOrdenar_->setLeft(last->left() + last->widthTw() + kDrawButtonGap);
        imgOrdenar_->show();
    } else {
        imgOrdenar_->hide();
    }
    // Only the one box past the hand is hidden; it is the one a played card leaves behind.
    if (s_.qtdjog + 1 <= kMaxHand) cj_[s_.qtdjog + 1]->hide();
}

void Form1::ApresentaCartasdaMac(int most) {
    labelmac_->setText(QString::number(s_.qtdmac));
    const int last = std::min(s_.qtdmac, kMaxHand);
    // When most is 0 or less, every box from 1 to last is redrawn; otherwise only the last one is.
    // Example: qtdmac = 5 and most = 1 redraws box 5 face-up. With qtdmac above kMaxHand, last is
    // not qtdmac, so that box shows its back.
    const int first = most <= 0 ? 1 : last;
    // With qtdmac = 0, last is 0 and the loop does not run.
    for (int i = std::max(first, 1); i <= last; ++i) {
        const bool faceUp = s_.revelar || (most == 1 && i == s_.qtdmac);
        if (faceUp) {
            const QImage& face = FacePicture(s_.valormac[i], s_.naipemac[i]);
            if (!face.isNull()) cm_[i]->setPicture(face);
        } else {
            cm_[i]->setPicture(costas_);
        }
        cm_[i]->applyCardShape();
        cm_[i]->show();
    }
    if (s_.qtdmac + 1 <= kMaxHand) cm_[s_.qtdmac + 1]->hide();
}

void Form1::apresentacartasdobaralho() {
    const int n = std::min(s_.qtdbar, kStockAfterDeal);
    if (s_.revelar) {
        // When revealing, the stock boxes are hidden first, so they reappear one at a time as they
        // are laid out.
        for (int i = 1; i <= n; ++i) cb_[i]->hide();
    }
    // Lets the hidden boxes be repainted before the long layout animation starts.
    plat::DoEvents();
    for (int i = 1; i <= n; ++i) {
        if (s_.revelar) {
            const QImage& face = FacePicture(s_.valorbar[i], s_.naipebar[i]);
            if (!face.isNull()) cb_[i]->setPicture(face);
        } else {
            cb_[i]->setPicture(costas_);
        }
        // The card shape is applied only while baralhoRecortado_ is false, which means on renders
        // up to the first one that has any cards.
        if (!baralhoRecortado_) cb_[i]->applyCardShape();
    }
    if (n > 0) baralhoRecortado_ = true;

    float start = kStockPileStart;
    float step = kStockPileStep;
    if (s_.revelar) {
        for (QWidget* w : {static_cast<QWidget*>(lance1_), static_cast<QWidget*>(lance2_),
                           static_cast<QWidget*>(label1_), static_cast<QWidget*>(lancado1_),
                           static_cast<QWidget*>(lancado2_)}) {
            w->hide();
        }
        step = kStockSpreadStep;
        // When spread, start is half of what the table width leaves after n steps of 215 twips and
        // one card width; float keeps the half-twip.
        start = (kTableWidthTw - (kStockSpreadStep * n + cb_[1]->widthTw())) / 2.0f;
    }
    plat::Animate(n, durations::kStockLayStepMs, [&](int k) {
        // The box index is k + 1, which gives the same pile places as createBoxes; for example box
        // 3 at 6200 + 75·3 = 6425.
        cb_[k + 1]->setLeft(start + step * (k + 1));
        cb_[k + 1]->show();
    });
}

void Form1::placeDrawButton() {
    if (s_.qtdbar < 1 || s_.qtdbar > kStockAfterDeal) return;  // no top card to stand beside
    PictureBox* top = cb_[s_.qtdbar];
    // The draw button goes 100 twips to the right of the stock's top card.
    imgPegar_->setLeft(top->left() + top->widthTw() + kDrawButtonGap);
}

void Form1::apagaproxima() {
    const int next = s_.qtdjog + 1;
    if (next <= kMaxHand) cj_[next]->hide();
    // The card data is cleared up to slot 36 even past the last box; for example qtdjog = 12
    // clears slot 13.
    if (next <= 36) {
        s_.valorjog[next] = 0;
        s_.naipejog[next] = 0;
    }
}

void Form1::apagaproximadamac() {
    // The rules have already emptied the slot past the computer's last card.
    const int next = s_.qtdmac + 1;
    if (next <= kMaxHand) cm_[next]->hide();
    // Only the box and the count label are updated here; the card data is left as it is.
    labelmac_->setText(QString::number(s_.qtdmac));
}

}  // namespace zembo
