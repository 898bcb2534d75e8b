// The table's shell: the painted menu's hot zones, the card-back keys, the
// sort button, the drag band, and closing the table.
#include "assets/names.h"
#include "game/card_pictures.h"
#include "game/dialogs/frm_opc.h"
#include "game/dialogs/frm_tipos.h"
#include "game/form1.h"
#include "game/hot_zone.h"
#include "game/modal.h"
#include "game/picture_box.h"
#include "game/sorting.h"
#include "game/support/arrastar_janela.h"
#include "game/support/config.h"
#include "game/support/module1.h"
#include "update/frm_sobre.h"
#include "platform/app_paths.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "platform/shell.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace zembo {
namespace {

struct ZonePlace {
    int left, top, width, height;
};

// Close, new game, options, hall of fame, card backs, help, exit, minimise, about.
constexpr ZonePlace kZones[9] = {
    {11235, 330, 450, 465}, {315, 1215, 1890, 420}, {2310, 1200, 1830, 465},
    {4230, 1200, 1845, 465}, {6135, 1200, 1860, 465}, {8055, 1200, 1815, 465},
    {9915, 1200, 1770, 465}, {10710, 360, 375, 465}, {10185, 360, 330, 465},
};

// The values follow the order of kZones, so each one is also the index of its HotZone in imgBT_.
enum Zona { Fechar = 0, NovoJogo, Opcoes, Recordes, Costas, Ajuda, Sair, Minimizar, Sobre };

// Requests that wait for the end of a move; a burst of one kind counts once.
enum Pedido { RedesenharCostas = 1, PedidoNovoJogo, PedidoOpcoes, PedidoCostas };

}  // namespace

// The drag band covers the top strip left of the small zones. Each zone gets the same hand cursor:
// a click goes to ImgBTClick(i) and a mouse move to PremoverBT(i).
void Form1::createMenu() {
    image3_ = new DragBand(DragBand::Trigger::MouseMove, this);
    image3_->setGeometry(0, 0, 675, 74);  // 10125 x 1110 twips, left of the small zones
    const QCursor hand(QPixmap(plat::PicturePath(assets::kCursorHand)), assets::kCursorHandHotSpot.x(),
                       assets::kCursorHandHotSpot.y());
    for (int i = 0; i < 9; ++i) {
        const ZonePlace& z = kZones[i];
        imgBT_[i] = new HotZone(this, z.left, z.top, z.width, z.height);
        imgBT_[i]->setCursor(hand);
        connect(imgBT_[i], &HotZone::clicked, this, [this, i] { ImgBTClick(i); });
        connect(imgBT_[i], &HotZone::mouseMoved, this, [this, i] { PremoverBT(i); });
    }
}

// Only zones 1 to 6 have highlight pictures; any other n, such as the 0 sent by the form's own
// mouse move, clears them all. ultimaZona_ skips reloading while the pointer stays in one zone.
void Form1::PremoverBT(int n) {
    if (n == ultimaZona_) return;
    ultimaZona_ = n;
    for (int k = 1; k <= 6; ++k) {
        imgBT_[k]->setHighlight(k == n ? QPixmap(plat::PicturePath(assets::MenuHighlight(k))) : QPixmap());
    }
}

void Form1::mouseMoveEvent(QMouseEvent*) { PremoverBT(0); }

// The design is stored in tipot, its back picture is loaded, and the player's hand, the computer's
// hand and the stock are all redrawn with it.
void Form1::changeCardBack(int design) {
    module1().tipot = design;
    costas_ = BackPicture(design);
    apresentacartasdojog();
    ApresentaCartasdaMac(0);
    apresentacartasdobaralho();
}

void Form1::keyPressEvent(QKeyEvent* e) {
    if (e->key() != Qt::Key_F7 && e->key() != Qt::Key_F8) return;
    // Every press counts at once; the cards show the back chosen last as
    // soon as they are still.
    int& tipot = module1().tipot;
    // tipot wraps within 1 to 8: F7 at 1 goes to 8, and F8 at 8 goes to 1.
    if (e->key() == Qt::Key_F7) tipot = tipot - 1 < 1 ? 8 : tipot - 1;
    else tipot = tipot + 1 > 8 ? 1 : tipot + 1;
    GravarOpcoes();  // kept at once: the session may end without a close
    showCardBackWhenIdle();
}

void Form1::showCardBackWhenIdle() {
    // The request is queued under RedesenharCostas, so many presses during a move give one redraw.
    // That redraw reads tipot when it runs, so it uses the design chosen last.
    moves_.whenIdle(RedesenharCostas, [this] { moves_.run([this] { changeCardBack(module1().tipot); }); });
}

void Form1::ImgOrdenarClick() {
    if (moveRunning()) return;
    moves_.run([this] { ordenar(); });
}

// The qualified name calls the free sorting function on the state rather than this member, which
// would call itself.
void Form1::ordenar() {
    zembo::ordenar(s_);
    apresentacartasdojog();
}

// Fechar and Sair both close the table, which ends the process in closeEvent. New game, options
// and card backs wait for an idle table; the other zones act at once, even during a move.
void Form1::ImgBTClick(int index) {
    switch (index) {
        case Fechar:
        case Sair: close(); break;
        case NovoJogo: moves_.whenIdle(PedidoNovoJogo, [this] { newGame(); }); break;
        case Opcoes:
            moves_.whenIdle(PedidoOpcoes, [this] {
                FrmOpc opcoes(this);
                ShowModal(opcoes);
            });
            break;
        case Recordes: showHallOfFame(); break;
        case Costas: moves_.whenIdle(PedidoCostas, [this] { chooseCardBack(); }); break;
        case Ajuda: plat::ShellOpen(plat::ProgramFolder() + "/zembo.html"); break;
        case Minimizar: showMinimized(); break;
        case Sobre: MostrarSobre(nullptr, ShowModal); break;
        default: break;
    }
}

// A confirmation is asked only when either score is above zero. The current score is added to the
// text only when the player's score is above zero. Any answer other than Ok leaves the game as it
// is.
void Form1::newGame() {
    if (s_.placarjog > 0 || s_.placarmac > 0) {
        QString texto = QStringLiteral("O jogo atual será finalizado, e o Placar será zerado.") + QChar(13) + QChar(13);
        if (s_.placarjog > 0) {
            texto += QStringLiteral("Placar Atual:     Jogador: ") + QString::number(s_.placarjog) +
                     QStringLiteral("             Computador: ") + QString::number(s_.placarmac);
        }
        const plat::MsgAnswer r = plat::MsgBox(
            {texto, QStringLiteral("Reiniciar o Jogo"), plat::MsgButtons::OkCancel, plat::MsgIcon::None, 1}, this);
        if (r != plat::MsgAnswer::Ok) return;
    }
    // The scores are cleared and the new deal starts inside a move, so clicks are ignored until it
    // finishes.
    moves_.run([this] {
        s_.pontosmac = 0;
        s_.pontosjog = 0;
        s_.placarjog = 0;
        s_.placarmac = 0;
        IniciarJogo();
    });
}

void Form1::chooseCardBack() {
    const int antes = module1().tipot;
    frmtipos tipos(this);
    ShowModal(tipos);
    // The dialog changes tipot itself. The options are saved and the cards redrawn only when the
    // design differs from the one before.
    if (module1().tipot == antes) return;
    GravarOpcoes();
    showCardBackWhenIdle();
}

void Form1::QueryUnload() { GravarOpcoes(); }

// The options are saved before the process ends with exit code 1, so nothing after this handler
// runs.
void Form1::closeEvent(QCloseEvent* e) {
    QueryUnload();
    e->accept();
    plat::ExitProcess(1);
}

// The configuration must be read first, because the back picture depends on the tipot it loads.
void Form1::GetConfig() {
    LerConfiguracao();
    costas_ = BackPicture(module1().tipot);
}

}  // namespace zembo
