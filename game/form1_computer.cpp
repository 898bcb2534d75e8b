// The computer's play carried out on the table: its lead, its answer, and
// the card travelling from its hand to the trick.
#include "assets/names.h"
#include "game/card_pictures.h"
#include "game/durations.h"
#include "game/form1.h"
#include "game/opponent.h"
#include "game/picture_box.h"
#include "game/rules.h"
#include "platform/timing.h"

namespace zembo {

// The steps of the computer's play as this table shows them.
class CenaDaMesa : public CenaDoComputador {
public:
    explicit CenaDaMesa(Form1& mesa) : mesa_(mesa) {}
    void macbusca() override { mesa_.macbusca(); }
    void levaLanceParaMao() override { mesa_.takeLedCardIntoComputerHand(); }
    void mostraLancePego() override { mesa_.showComputerTookLedCard(); }
    void mostraUltimaCarta() override { mesa_.ApresentaCartasdaMac(1); }
    void premover(int slot, bool lead) override {
        mesa_.Premover(slot, lead ? QStringLiteral("jogando") : QStringLiteral("respondendo"));
    }

private:
    Form1& mesa_;
};

void Form1::macjoga() {
    CenaDaMesa cena(*this);
    Macjoga(s_, cena);
}

void Form1::macresponde() {
    CenaDaMesa cena(*this);
    Macresponde(s_, cena);
}

void Form1::takeLedCardIntoComputerHand() {
    playSound(assets::kSoundCart3);
    picTmp_->setPicture(lance1_->picture());
    picTmp_->moveTo(lance1_->left(), lance1_->top());
    picTmp_->show();
    lance1_->hide();
    slide({picTmp_}, cm_[s_.qtdmac + 1], durations::kComputerTakeSteps);  // a take at 35 busts before it moves
    plat::Sleep(durations::kComputerTakeLandedMs);
    plat::DoEvents();
}

void Form1::showComputerTookLedCard() {
    ApresentaCartasdaMac(2);
    picTmp_->hide();
    plat::DoEvents();
    habilitar(true);
}

void Form1::mostraresposta(int qual) {
    const QImage& face = FacePicture(s_.valormac[qual], s_.naipemac[qual]);
    if (!face.isNull()) cm_[qual]->setPicture(face);
}

void Form1::Premover(int dada, const QString& jogada) {
    mostraresposta(dada);
    plat::DoEvents();
    plat::Sleep(durations::kComputerShowsCardMs);
    playSound(assets::kSoundCart3);
    PictureBox* carta = cm_[dada];
    const float esquerda = carta->left();
    const float topo = carta->top();
    PictureBox* alvo = lance2_;
    if (jogada == QStringLiteral("jogando")) {
        lance2_->hide();
        alvo = lance1_;
    }
    slide({carta}, alvo, durations::kComputerCardSteps);  // the hand's own box travels
    alvo->setPicture(carta->picture());
    alvo->applyCardShape();
    alvo->show();
    carta->hide();
    carta->moveTo(esquerda, topo);
    repoecartasdamac(dada);
}

void Form1::repoecartasdamac(int dada) {
    JogaCarta(s_, Lado::Mac, dada);
    ApresentaCartasdaMac(0);
    apagaproximadamac();
    plat::DoEvents();
}

}  // namespace zembo
