// The player's card and the trick: the click on a hand card, the card
// animations, the completion of a trick and the prompt that follows.
#include "assets/names.h"
#include "game/durations.h"
#include "game/form1.h"
#include "game/picture_box.h"
#include "game/rules.h"
#include "game/support/module1.h"
#include "platform/app_paths.h"
#include "platform/sound.h"
#include "platform/timing.h"

#include <QLabel>

#include <cmath>

namespace zembo {

void Form1::playSound(const QString& file) {
    // A sound plays only while somligado is set, from the file in the sounds folder under the
    // program folder.
    if (module1().somligado) plat::PlaySoundAsync(plat::ProgramFolder() + "/" + assets::kSoundsFolder + "/" + file);
}

void Form1::pause(double t) { plat::WaitSeconds(t); }

void Form1::slide(std::initializer_list<PictureBox*> boxes, const PictureBox* target, int steps) {
    // The step is rounded down once, so the first box ends on the target or
    // less than one step short of it (past it when moving right or down).
    PictureBox* lead = *boxes.begin();
    // For example, lead left 500, target 200 and 10 steps give a step of 30, ending exactly at
    // 200. A lead at 200 moving to 505 gives floor(-30.5) = -31, so it moves 31 right per step and
    // ends at 510.
    const float stepX = std::floor((lead->left() - target->left()) / static_cast<float>(steps));
    const float stepY = std::floor((lead->top() - target->top()) / static_cast<float>(steps));
    plat::Animate(steps, durations::kAnimationStepMs, [&](int) {
        // Every box moves by the lead's step, so boxes after the first keep their offset from it.
        for (PictureBox* box : boxes) box->moveTo(box->left() - stepX, box->top() - stepY);
    });
}

// This draws with buscamanual off, so an empty stock pauses before the led card is taken. A bust
// is settled here through cheio, and the true result tells the caller the hand is already closed.
bool Form1::drawAutomatically() {
    s_.buscamanual = false;
    jogbusca();
    if (!s_.estouro) return false;
    s_.estouro = false;
    cheio();
    return true;
}

// The carrier takes the source's picture and place, and the source is hidden during the flight. On
// arrival the target takes the picture and card shape, and the carrier is hidden.
void Form1::animateCard(PictureBox* source, PictureBox* carrier, PictureBox* target, int steps) {
    carrier->setPicture(source->picture());
    carrier->moveTo(source->left(), source->top());
    carrier->show();  // the carriers lie over every card box
    source->hide();
    slide({carrier}, target, steps);
    target->setPicture(carrier->picture());
    target->applyCardShape();
    target->show();
    carrier->hide();
}

// Both carriers start on the played cards, which are then blanked. picTmp_ sets the step toward
// lancado1_.
void Form1::animateTrick(int steps) {
    picTmp_->setPicture(lance1_->picture());
    picTmp_->moveTo(lance1_->left(), lance1_->top());
    picTmp2_->setPicture(lance2_->picture());
    picTmp2_->moveTo(lance2_->left(), lance2_->top());
    picTmp_->show();
    picTmp2_->show();
    lance1_->setPicture(QImage());
    lance2_->setPicture(QImage());
    slide({picTmp_, picTmp2_}, lancado1_, steps);  // the answer keeps its place beside the led card
}

// The carriers' pictures pass to the two discard boxes. lider is set before testafim so the next
// hand can read who led last.
void Form1::completeTrick(const QString& lider) {
    lancado1_->setPicture(picTmp_->picture());
    lancado2_->setPicture(picTmp2_->picture());
    lancado1_->applyCardShape();
    lancado2_->applyCardShape();
    lancado1_->show();
    lancado2_->show();
    picTmp_->hide();
    picTmp2_->hide();
    plat::DoEvents();
    plat::Sleep(durations::kAfterTrickLandedMs);
    plat::DoEvents();
    s_.lider = lider;
    if (testafim()) return;
    promptAfterTrick();
}

void Form1::promptAfterTrick() {
    // When the player won the trick, the player leads next (vez 1). Otherwise the computer leads,
    // and the prompt depends on whether the player holds the led suit and whether the stock has
    // cards.
    if (s_.ganhador == kJogador) {
        s_.vez = 1;
        setPrompt(QStringLiteral("Lance uma Carta."), false);
        habilitar(true);
        return;
    }
    pause(durations::kBeforeComputerLeadsPause);
    macjoga();
    s_.vez = 2;
    const bool tem = playerHoldsLedSuit();
    if (s_.qtdbar > 0) {
        // With automatic drawing on and no card of the led suit, the player draws at once. A bust
        // during that draw has already closed the hand, so nothing more is shown.
        if (module1().buscaauto && !tem) {
            if (drawAutomatically()) return;
        } else if (!tem) {
            setPrompt(QStringLiteral("Pegue cartas no baralho."), true);
        } else {
            // With automatic drawing on there is nothing to draw either: ask for the answer.
            setPrompt(QStringLiteral("Escolha uma Carta resposta."), true);
        }
    } else {
        setPrompt(tem ? QStringLiteral("Escolha uma Carta resposta.") : QStringLiteral("Pegue a carta que foi lancada."),
                  true);
    }
    habilitar(true);
    s_.vez = 2;
    // The draw button shows only while the stock has cards; with an empty stock the player takes
    // the led card instead.
    if (s_.qtdbar > 0) {
        placeDrawButton();
        imgPegar_->show();
    } else {
        imgPegar_->hide();
    }
}

void Form1::cjClick(int i) {
    if (moveRunning()) return;
    // Clicks during a move and cards that CartaAceita rejects do nothing. An accepted card is
    // played inside a move, which blocks further clicks until it ends.
    if (!CartaAceita(s_, i)) return;  // another suit while answering: ignored, no sound
    moves_.run([this, i] { playCard(i); });
}

void Form1::playCard(int i) {
    habilitar(false);
    imgPegar_->hide();
    playSound(assets::kSoundCart1);

    // vez 1 means the player leads. The played card's value and suit become the led card before
    // the computer answers.
    if (s_.vez == 1) {
        lance2_->hide();
        animateCard(cj_[i], picTmp_, lance1_, durations::kPlayerLeadSteps);
        s_.valorlance = s_.valorjog[i];
        s_.naipelance = s_.naipejog[i];
        plat::DoEvents();
        repoecartasdojog(i);
        plat::DoEvents();
        plat::Sleep(durations::kAfterPlayerLeadMs);
        plat::DoEvents();
        macresponde();
        // A bust during the computer's answer closes the hand through cheio.
        if (s_.estouro) {
            cheio();
            return;
        }
        // When the computer took the led card, no trick is formed. The player keeps the lead, and
        // only the end of the hand is checked.
        if (s_.macpegou) {
            s_.macpegou = false;
            s_.lider = kLiderJog;
            testafim();
            return;
        }
        pause(durations::kBeforeTrickAwayPause);
        playSound(assets::kSoundCart4);
        label1_->show();
        animateTrick(durations::kTrickAwayAfterPlayerLedSteps);
        completeTrick(kLiderJog);
        return;
    }

    // The player answers the computer's card.
    s_.ganhador = GanhadorDaVaza(s_.valorlance, s_.valorjog[i], Lado::Jog);
    animateCard(cj_[i], picTmp_, lance2_, durations::kPlayerAnswerSteps);
    repoecartasdojog(i);
    pause(durations::kBeforeTrickAwayPause);
    playSound(assets::kSoundCart4);
    label1_->show();
    animateTrick(durations::kTrickAwayAfterComputerLedSteps);
    completeTrick(kLiderMac);
}

void Form1::repoecartasdojog(int jc) {
    // The card at jc leaves the state first, then the hand is redrawn and the now-unused last slot
    // is cleared.
    JogaCarta(s_, Lado::Jog, jc);
    apresentacartasdojog();
    apagaproxima();
    plat::DoEvents();
}

}  // namespace zembo
