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

void Form1::macjoga() {
    const std::optional<int> slot = EscolheLance(s_);
    if (!slot) return;
    s_.valorlance = s_.valormac[*slot];
    s_.naipelance = s_.naipemac[*slot];
    Premover(*slot, QStringLiteral("jogando"));
}

void Form1::macresponde() {
    bool semNaipe = false;
    int passe = 1;
    for (;;) {
        const RespostaMac r = EscolheResposta(s_, semNaipe, passe);
        switch (r.acao) {
            case RespostaMac::Acao::Comprar:
                semNaipe = true;
                plat::Sleep(durations::kComputerDrawWaitMs);
                macbusca();
                if (s_.estouro) return;
                continue;
            case RespostaMac::Acao::CompraExtra:
                ++passe;
                macbusca();
                if (s_.estouro) return;
                continue;
            case RespostaMac::Acao::PegarLance: {
                if (PegaEstoura(s_, Lado::Mac)) {
                    // No 36th box: the computer loses the hand as by a draw to 35.
                    PegaLance(s_, Lado::Mac);
                    return;
                }
                plat::Sleep(durations::kComputerTakeWaitMs);
                playSound(assets::kSoundCart3);
                picTmp_->setPicture(lance1_->picture());
                picTmp_->moveTo(lance1_->left(), lance1_->top());
                picTmp_->show();
                picTmp_->raise();
                lance1_->hide();
                slide({picTmp_}, cm_[s_.qtdmac + 1], durations::kComputerTakeSteps);
                plat::Sleep(durations::kComputerTakeLandedMs);
                plat::DoEvents();
                PegaLance(s_, Lado::Mac);
                ApresentaCartasdaMac(2);
                picTmp_->hide();
                plat::DoEvents();
                s_.macpegou = true;
                habilitar(true);
                return;
            }
            case RespostaMac::Acao::Jogar:
                if (r.revelarUltima) ApresentaCartasdaMac(1);
                Premover(r.slot, QStringLiteral("respondendo"));
                s_.ganhador = r.ganhador;
                return;
        }
    }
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
    RetiraCarta(s_, Lado::Mac, dada);
    ApresentaCartasdaMac(0);
    apagaproximadamac();
    plat::DoEvents();
}

}  // namespace zembo
