#pragma once
// The card table: one borderless window that owns the whole game state, shows
// every card in a box of its own, and sequences the play. The decisions (the
// deal, the opponent, sorting, scoring) live in plain modules beside it.

#include "game/deal.h"
#include "game/move_gate.h"
#include "game/table_state.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>

class QLabel;

namespace zembo {

class PictureBox;
class HotZone;

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);  // runs the window's Load
    ~Form1() override;

    // --- The table's public operations ---
    void apagaproxima();
    void cheio();
    void GetConfig();
    void finalizado();
    void jogbusca();
    void ordenar();
    void pause(double t);
    void apagaproximadamac();
    void buscando();
    void apresentacartasdojog();
    void ApresentaCartasdaMac(int most);
    void apresentacartasdobaralho();
    void distribue();
    void macjoga();
    void macresponde();
    void mostraresposta(int qual);
    void repoecartasdojog(int jc);
    bool testafim();
    void habilitar(bool t);
    void IniciarJogo();
    void PremoverBT(int n);

    // --- Events, as the window's controls raise them ---
    void Activate();
    void cjClick(int i);
    void cbClick(int i);
    void lance1Click();
    void ImGPegarClick();
    void ImgOrdenarClick();
    void ImgBTClick(int index);
    void QueryUnload();
    // The session ends: a name typed so far into the hall-of-fame box counts
    // as confirmed, then the table closes as its close zone does.
    void closeWithTheSession();

    // --- For the dialogs and for tests ---
    TableState& state() { return s_; }
    const TableState& state() const { return s_; }
    // For tests: rearranges every fresh deal before it is shown.
    void setDealHook(std::function<void(TableState&)> hook) { dealHook_ = std::move(hook); }
    PictureBox* cj(int i) const { return cj_[i]; }
    PictureBox* cm(int i) const { return cm_[i]; }
    PictureBox* cb(int i) const { return cb_[i]; }
    PictureBox* lance1() const { return lance1_; }
    PictureBox* lance2() const { return lance2_; }
    PictureBox* lancado1() const { return lancado1_; }
    PictureBox* lancado2() const { return lancado2_; }
    PictureBox* PicTmp() const { return picTmp_; }
    PictureBox* PicTmp2() const { return picTmp2_; }
    PictureBox* ImgOrdenar() const { return imgOrdenar_; }
    PictureBox* ImGPegar() const { return imgPegar_; }
    HotZone* ImgBT(int index) const { return imgBT_[index]; }
    QLabel* Labeljog() const { return labeljog_; }
    QLabel* labelmac() const { return labelmac_; }
    QLabel* Label1() const { return label1_; }
    QLabel* mensagem() const { return mensagem_; }
    QLabel* LbPlacarJ() const { return lbPlacarJ_; }
    QLabel* lbPlacarM() const { return lbPlacarM_; }
    bool moveRunning() const { return moves_.busy(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    friend class CenaDaMesa;  // shows the computer's play on this table's boxes

    void createBoxes();
    void createLabels();
    void createMenu();
    void setPrompt(const QString& text, bool white);
    void placeDrawButton();
    void playSound(const QString& file);
    bool playerHoldsLedSuit() const;
    // Moves the boxes toward the target in equal steps, a pass of events and
    // a timer tick between steps; the first box sets the step.
    void slide(std::initializer_list<PictureBox*> boxes, const PictureBox* target, int steps);
    void animateCard(PictureBox* source, PictureBox* carrier, PictureBox* target, int steps);
    // Draws for the player by itself; true when a bust ended the hand.
    bool drawAutomatically();
    void playCard(int slot);
    void animateTrick(int steps);
    void completeTrick(const QString& lider);
    void promptAfterTrick();
    void changeCardBack(int design);
    void showCardBackWhenIdle();
    void newGame();
    void chooseCardBack();
    void closeHand();
    void playerWonGame();
    void storeRecord(const QString& nome, int pontuacao);
    void showHallOfFame();
    void updatePointer(PictureBox* box, bool openHand, bool pressed);

    TableState s_;
    GeradorDoBaralho gerador_;
    std::function<void(TableState&)> dealHook_;
    QImage costas_;
    QPixmap mesa_;
    QCursor openHand_;    // over the stock and the led card while the player may draw
    QCursor closedHand_;  // while a button is pressed there

    std::array<PictureBox*, 36> cj_{};
    std::array<PictureBox*, 36> cm_{};
    std::array<PictureBox*, 41> cb_{};
    PictureBox* lance1_ = nullptr;
    PictureBox* lance2_ = nullptr;
    PictureBox* lancado1_ = nullptr;
    PictureBox* lancado2_ = nullptr;
    PictureBox* picTmp_ = nullptr;
    PictureBox* picTmp2_ = nullptr;
    PictureBox* imgOrdenar_ = nullptr;
    PictureBox* imgPegar_ = nullptr;
    std::array<HotZone*, 9> imgBT_{};
    QWidget* image3_ = nullptr;

    QLabel* labeljog_ = nullptr;
    QLabel* labelmac_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* mensagem_ = nullptr;
    QLabel* lbPlacarJ_ = nullptr;
    QLabel* lbPlacarM_ = nullptr;

    bool baralhoRecortado_ = false;  // the stock boxes are cut to card shape once
    bool primeiraMaoIniciada_ = false;
    int ultimaZona_ = 0;
    std::optional<int> recordAsked_;  // the score whose name the hall-of-fame box asks for
    MoveGate moves_;  // the table is busy while a move runs
};

// A logout, a shutdown, Ctrl+C or the terminal going away: every table closes
// with the session (Form1::closeWithTheSession) and the program ends with
// exit code 1, as the table's close ends it. Before the table is there,
// nothing has been chosen to keep.
void EndWithTheSession();

}  // namespace zembo
