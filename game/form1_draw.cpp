// Drawing from the stock and taking the led card, for the player and for
// the computer, and the controls that start the player's draw.
#include "assets/names.h"
#include "game/durations.h"
#include "game/form1.h"
#include "game/picture_box.h"
#include "game/rules.h"
#include "platform/app_paths.h"
#include "platform/msgbox.h"
#include "platform/timing.h"

#include <QLabel>

namespace zembo {
void Form1::updatePointer(PictureBox* box, bool handAllowed, bool pressed) {
    if (handAllowed) box->setCursor(pressed ? closedHand_ : openHand_);
    else box->unsetCursor();
}

void Form1::jogbusca() {
    const PedidoDeCompra pedido = AvaliaCompraDoJogador(s_);
    if (pedido == PedidoDeCompra::Ignorado) return;  // nothing to answer
    const bool tem = pedido != PedidoDeCompra::Forcado;
    habilitar(tem);
    if (pedido == PedidoDeCompra::Recusado) {  // a choice never busts the player
        plat::MsgBox({QStringLiteral("Você já comprou o limite de maximo de cartas"), {}, plat::MsgButtons::Ok,
                      plat::MsgIcon::None, 0},
                     this);
        return;
    }
    if (pedido == PedidoDeCompra::Voluntario) {
        buscando();
        if (s_.estouro) return;
        if (!s_.jogpegou) return;
    } else {
        for (;;) {
            buscando();
            if (s_.estouro) return;
            if (s_.jogpegou) break;
            if (playerHoldsLedSuit()) {
                setPrompt(QStringLiteral("Escolha uma Carta resposta."), true);
                habilitar(true);
                return;
            }
        }
    }

    // The led card was taken: the computer leads again.
    s_.jogpegou = false;
    s_.vez = 2;
    s_.lider = kLiderMac;
    if (testafim()) return;
    mensagem_->repaint();
    macjoga();
    s_.vez = 2;
    setPrompt(playerHoldsLedSuit() ? QStringLiteral("Escolha uma Carta resposta.")
                                   : QStringLiteral("Pegue a carta que foi lancada."),
              true);
    habilitar(true);
    s_.vez = 2;
}

void Form1::buscando() {
    s_.naipefalta = s_.naipelance;
    playSound(assets::kSoundCart5);
    if (s_.qtdbar > 0) {
        if (CompraEstoura(s_, Lado::Jog)) {
            CompraDoBaralho(s_, Lado::Jog);  // counts the 35th card and sets the bust
            return;
        }
        s_.estouro = false;
        PictureBox* alvo = cj_[s_.qtdjog + 1];
        animateCard(cb_[s_.qtdbar], picTmp_, alvo, durations::kDrawSteps);
        alvo->setEnabled(true);
        CompraDoBaralho(s_, Lado::Jog);
        if (s_.qtdbar > 0) {
            placeDrawButton();
            plat::DoEvents();
        } else {
            imgPegar_->hide();
        }
        apresentacartasdojog();
        return;
    }

    // The stock is empty: the led card comes into the hand.
    playSound(assets::kSoundCart3);
    if (PegaEstoura(s_, Lado::Jog)) {
        PegaLance(s_, Lado::Jog);  // no 36th box: the hand is lost as by a draw to 35
        return;
    }
    if (!s_.buscamanual) pause(durations::kBeforeAutomaticTakePause);
    PictureBox* alvo = cj_[s_.qtdjog + 1];
    animateCard(lance1_, picTmp_, alvo, durations::kDrawSteps);
    lance1_->setPicture(QImage());
    lance1_->show();
    PegaLance(s_, Lado::Jog);
    apresentacartasdojog();
    pause(durations::kAfterTakePause);
    s_.jogpegou = true;
}

void Form1::ImGPegarClick() {
    if (moveRunning()) return;
    moves_.run([this] {
        s_.buscamanual = true;
        jogbusca();
        if (s_.estouro) {
            s_.estouro = false;
            cheio();
        }
    });
}

void Form1::cbClick(int) { ImGPegarClick(); }

void Form1::lance1Click() {
    if (LanceClicavel(s_)) ImGPegarClick();
}

}  // namespace zembo
