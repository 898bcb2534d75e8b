// The end of a hand (an empty hand or a bust) and of a game.
#include "assets/names.h"
#include "game/dialogs/frm_placar.h"
#include "game/dialogs/mostrarecords.h"
#include "game/durations.h"
#include "game/form1.h"
#include "game/modal.h"
#include "game/picture_box.h"
#include "game/scoring.h"
#include "game/support/config.h"
#include "game/support/module1.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/timing.h"

#include <QApplication>
#include <QLabel>

namespace zembo {
namespace {

// Carriage return, used as the line break inside the message-box texts below.
const QChar CR(13);

// "... perdeu com" and the count after two blanks, "carta" or "cartas".
QString LostWithLine(const QString& lead, int count) {
    // For example, count 1 gives "Você perdeu com  1 carta." and count 3 gives "... 3 cartas.".
    return lead + QStringLiteral("  ") + QString::number(count) + (count == 1 ? " carta." : " cartas.");
}

void InfoBox(QWidget* parent, const QString& text, const QString& title) {
    plat::MsgBox({text, title, plat::MsgButtons::Ok, plat::MsgIcon::Information, 0}, parent);
}

}  // namespace

// A true result means finalizado has already scored the hand and started the next one, so callers
// must stop at once.
bool Form1::testafim() {
    if (!MaoTerminou(s_)) return false;
    finalizado();
    return true;
}

void Form1::finalizado() {
    label1_->hide();
    for (PictureBox* b : {lance1_, lance2_, lancado1_, lancado2_}) b->setPicture(QImage());
    // revelar stays true while the computer's hand is shown face up for the result. It goes back
    // to false only after the score dialog has closed.
    s_.revelar = true;
    plat::DoEvents();
    plat::Sleep(durations::kRevealMs);
    plat::DoEvents();
    // The stock is redrawn only while it still has cards.
    if (s_.qtdbar > 0) apresentacartasdobaralho();
    ApresentaCartasdaMac(0);
    plat::Sleep(durations::kRevealMs);

    // The credit is applied before the dialog is filled, so Label5 and Label6 show the totals that
    // include this hand.
    const CreditoDaMao credito = ApuraMaoVazia(s_);
    AplicaCredito(s_, credito);
    FrmPlacar placar(this);
    // When both hands are empty there is no loser, so the loser line stays blank.
    if (credito.ambasVazias) {
        placar.Label7->setText(QString());
    } else if (credito.vencedor == kJogador) {
        placar.Label7->setText(LostWithLine(QStringLiteral("Computador perdeu com"), credito.cartasDoPerdedor));
    } else {
        placar.Label7->setText(LostWithLine(QStringLiteral("Você perdeu com"), credito.cartasDoPerdedor));
    }
    placar.Label1->setText(QStringLiteral("Vencedor desta mão: ") + credito.vencedor);
    placar.Label5->setText(QString::number(s_.placarjog));
    placar.Label6->setText(QString::number(s_.placarmac));
    ShowModal(placar);
    plat::DoEvents();
    s_.revelar = false;
    closeHand();
}

// After a bust the hand is credited, and the message names whoever holds more cards. With equal
// counts, no message box appears.
void Form1::cheio() {
    const CreditoDaMao credito = ApuraEstouro(s_);
    AplicaCredito(s_, credito);
    s_.estouro = false;
    if (s_.qtdmac > s_.qtdjog) {
        InfoBox(this, QStringLiteral("Perdi o jogo por exesso de cartas."), QStringLiteral("Concluido"));
    } else if (s_.qtdmac < s_.qtdjog) {
        InfoBox(this, QStringLiteral("Você perdeu o jogo por exesso de cartas."), QStringLiteral("Concluido"));
    }
    for (PictureBox* b : {lance1_, lance2_, lancado1_, lancado2_}) b->setPicture(QImage());
    closeHand();
}

// The score labels are refreshed first. Whatever TestaFimDeJogo reports, IniciarJogo then deals
// the next hand; after a win or a loss, ZeraJogo has already reset the game.
void Form1::closeHand() {
    lbPlacarJ_->setText(QString::number(s_.placarjog));
    lbPlacarM_->setText(QString::number(s_.placarmac));
    switch (TestaFimDeJogo(s_)) {
        case FimDeJogo::JogadorVenceu: playerWonGame(); break;
        case FimDeJogo::ComputadorVenceu:
            // The message puts a fixed 5 against the player's score.
            InfoBox(this,
                    QStringLiteral("Você perdeu esta rodada por ") + "5" + " a " + QString::number(s_.placarjog) + "   ",
                    QStringLiteral("Final desta Rodada"));
            ZeraJogo(s_);
            break;
        case FimDeJogo::Continua: break;
    }
    IniciarJogo();
}

void Form1::playerWonGame() {
    Module1& m = module1();
    const int pontuacao = PontuacaoFinal(s_);
    const int posicao = PosicaoNoRecorde(m, pontuacao);
    if (posicao > 0) {
        playSound(assets::kSoundValeu);
        // recordAsked_ holds the score only while the input box is open. That lets
        // closeWithTheSession store a name typed so far if the session ends during the prompt.
        recordAsked_ = pontuacao;
        const QString nome = plat::InputBox(QStringLiteral("Parabéns, você está entre os 10 melhores.") + CR + CR +
                                                QStringLiteral("Informe o seu Nome:") + CR,
                                            QStringLiteral("Os 10 mais."), QString(), 1023, this);
        recordAsked_.reset();
        // An empty answer, from Cancel or a blank name, stores nothing and skips the hall of fame.
        if (!nome.isEmpty()) {
            storeRecord(nome, pontuacao);
            showHallOfFame();
        }
    } else {
        InfoBox(this, QStringLiteral("Parabéns, Voce venceu. Mas não marcou record.") + CR + CR,
                QStringLiteral("Final da Rodada."));
    }
    ZeraJogo(s_);
}

// The name goes into the in-memory list at the position found for the score, then GravarRecorde
// stores it.
void Form1::storeRecord(const QString& nome, int pontuacao) {
    Module1& m = module1();
    InsereRecorde(m, PosicaoNoRecorde(m, pontuacao), nome, pontuacao);
    GravarRecorde(nome, pontuacao);
}

void Form1::closeWithTheSession() {
    // This applies only while the hall-of-fame prompt is open. A non-empty text from the open box
    // is stored with the score asked for.
    if (recordAsked_) {
        const QString nome = plat::TypedInOpenInputBox().value_or(QString());
        if (!nome.isEmpty()) storeRecord(nome, *recordAsked_);
        recordAsked_.reset();
    }
    close();
}

// qobject_cast passes over top-level windows that are not tables. The process then ends with exit
// code 1 whether or not a table was found.
void EndWithTheSession() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* table = qobject_cast<Form1*>(window)) table->closeWithTheSession();
    }
    plat::ExitProcess(1);
}

void Form1::showHallOfFame() {
    const Module1& m = module1();
    Mostrarecords recordes(this);
    // Labels 1 to kHallSize take the names, and labels kHallSize + 1 to 2 * kHallSize take the
    // matching scores.
    for (int k = 1; k <= kHallSize; ++k) {
        recordes.Label(k)->setText(m.recnomes[k]);
        recordes.Label(k + kHallSize)->setText(QString::number(m.recpontos[k]));
    }
    ShowModal(recordes);
}

}  // namespace zembo
