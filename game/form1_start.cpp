// The deal and the start of every hand.
#include "game/durations.h"
#include "game/form1.h"
#include "game/picture_box.h"
#include "game/rules.h"
#include "game/support/module1.h"
#include "platform/timing.h"

#include <QLabel>

namespace zembo {

void Form1::distribue() {
    s_.naipefalta = kNaipeDesconhecido;
    // The cards of the last hand vanish one after another.
    plat::Animate(kMaxHand, durations::kDealHideStepMs, [this](int k) {
        cj_[kMaxHand - k]->hide();
        cm_[kMaxHand - k]->hide();
    });
    plat::Animate(kStockAfterDeal, durations::kDealHideStepMs, [this](int k) { cb_[k + 1]->hide(); });
    label1_->hide();
    for (PictureBox* b : {lance1_, lance2_, lancado1_, lancado2_}) b->setPicture(QImage());

    Embaralhar(s_, gerador_, plat::SecondsSinceMidnight);
    if (dealHook_) dealHook_(s_);

    for (int i = 1; i <= kDealtPerSide; ++i) {
        cj_[i]->show();
        cm_[i]->show();
    }
    apresentacartasdojog();
    ApresentaCartasdaMac(0);
    apresentacartasdobaralho();
}

bool Form1::playerHoldsLedSuit() const { return TemNaipe(s_, Lado::Jog, s_.naipelance); }

void Form1::IniciarJogo() {
    lbPlacarJ_->setText(QString::number(s_.placarjog));
    lbPlacarM_->setText(QString::number(s_.placarmac));
    for (PictureBox* b : {lance1_, lance2_, lancado1_, lancado2_}) b->show();
    imgPegar_->hide();  // shown again only when the computer leads
    s_.jogpegou = false;
    s_.macpegou = false;
    lance2_->hide();
    s_.naipefalta = kNaipeDesconhecido;
    distribue();

    s_.vez = s_.vencedormao == kComputador ? 2 : 1;
    if (s_.vez == 1) {
        setPrompt(QStringLiteral("Lance uma Carta."), false);
        habilitar(true);
        return;
    }

    // The computer leads at once.
    macjoga();
    habilitar(true);
    if (s_.qtdbar > 0) {
        placeDrawButton();
        imgPegar_->show();
    }
    plat::DoEvents();
    const bool tem = playerHoldsLedSuit();
    if (module1().buscaauto) {
        if (!tem) {
            if (drawAutomatically()) return;
        } else {
            // Nothing to draw: ask for the answer, as in the other cases where he holds the suit.
            setPrompt(QStringLiteral("Escolha uma Carta resposta."), true);
        }
    } else if (tem) {
        setPrompt(QStringLiteral("Escolha uma Carta resposta."), true);
    } else {
        setPrompt(QStringLiteral("Pegue cartas no baralho."), true);
    }
    habilitar(true);
    s_.vez = 2;
}

}  // namespace zembo
