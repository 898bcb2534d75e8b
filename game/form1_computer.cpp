// The computer's play carried out on the table: its lead, its answer, its
// draws and takes, each step shown by the table's scene.
#include "assets/names.h"
#include "game/card_pictures.h"
#include "game/cena_da_mesa.h"
#include "game/durations.h"
#include "game/form1.h"
#include "game/opponent.h"
#include "game/picture_box.h"
#include "platform/timing.h"

#include <QLabel>

namespace zembo {

// Builds a CenaDaMesa over this table and hands the state and that scene to Macjoga. The scene is
// a friend of Form1, so the scene methods below can move the table's private boxes for each step
// of the computer's lead.
void Form1::macjoga() {
    CenaDaMesa cena(*this);
    Macjoga(s_, cena);
}

void Form1::macresponde() {
    CenaDaMesa cena(*this);
    Macresponde(s_, cena);
}

// Shows the face of computer card qual in its own box. When FacePicture gives a null image, the
// box keeps the picture it already has.
void Form1::mostraresposta(int qual) {
    const QImage& face = FacePicture(s_.valormac[qual], s_.naipemac[qual]);
    if (!face.isNull()) cm_[qual]->setPicture(face);
}

// The drawn card travels from the top stock box cb_[qtdbar] to the next free hand box, cm_[qtdmac
// + 1]. The label already shows the count after the draw, so with qtdmac 10 it reads 11 and the
// card lands in cm_[11].
void CenaDaMesa::compraSai() {
    Form1& m = mesa_;
    m.playSound(assets::kSoundCart5);
    m.labelmac_->setText(QString::number(m.s_.qtdmac + 1));
    m.animateCard(m.cb_[m.s_.qtdbar], m.picTmp_, m.cm_[m.s_.qtdmac + 1], durations::kDrawSteps);
}

void CenaDaMesa::compraChegou() {
    plat::Sleep(durations::kComputerAfterDrawMs);
    mesa_.ApresentaCartasdaMac(0);
}

// The hand's own box slides to the table: lance1_ for a lead, with any old answer in lance2_
// hidden, or lance2_ for an answer. The target then takes the picture, and the hand box is hidden
// again at its old place.
void CenaDaMesa::cartaVaiAMesa(int dada, bool lead) {
    Form1& m = mesa_;
    m.mostraresposta(dada);
    plat::DoEvents();
    plat::Sleep(durations::kComputerShowsCardMs);
    m.playSound(assets::kSoundCart3);
    PictureBox* carta = m.cm_[dada];
    // The position is saved so the hand box can return to its slot once its picture has been
    // copied to the target.
    const float esquerda = carta->left();
    const float topo = carta->top();
    PictureBox* alvo = m.lance2_;
    if (lead) {
        m.lance2_->hide();
        alvo = m.lance1_;
    }
    m.slide({carta}, alvo, durations::kComputerCardSteps);  // the hand's own box travels
    alvo->setPicture(carta->picture());
    alvo->applyCardShape();
    alvo->show();
    carta->hide();
    carta->moveTo(esquerda, topo);
}

void CenaDaMesa::cartaSaiuDaMao() {
    mesa_.ApresentaCartasdaMac(0);
    mesa_.apagaproximadamac();
    plat::DoEvents();
}

// A copy of the led card in picTmp_ travels from lance1_ to the next free computer box, cm_[qtdmac
// + 1].
void CenaDaMesa::levaLanceParaMao() {
    Form1& m = mesa_;
    m.playSound(assets::kSoundCart3);
    m.picTmp_->setPicture(m.lance1_->picture());
    m.picTmp_->moveTo(m.lance1_->left(), m.lance1_->top());
    m.picTmp_->show();
    m.lance1_->hide();
    m.slide({m.picTmp_}, m.cm_[m.s_.qtdmac + 1], durations::kComputerTakeSteps);  // a take at 35 busts before it moves
    plat::Sleep(durations::kComputerTakeLandedMs);
    plat::DoEvents();
}

// Once the take has landed, the hand is redrawn in mode 2, the carrier is hidden and the controls
// are enabled again.
void CenaDaMesa::mostraLancePego() {
    Form1& m = mesa_;
    m.ApresentaCartasdaMac(2);
    m.picTmp_->hide();
    plat::DoEvents();
    m.habilitar(true);
}

void CenaDaMesa::mostraUltimaCarta() { mesa_.ApresentaCartasdaMac(1); }

}  // namespace zembo
