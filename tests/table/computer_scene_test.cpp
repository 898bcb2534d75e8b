// The table's scene of the computer's play shows each step on the boxes and
// changes nothing of the game: the opponent alone changes the state.
#include "game/cena_da_mesa.h"
#include "game/card_pictures.h"
#include "table_fixture.h"

#include <functional>
#include <tuple>

namespace zembo::testing {
namespace {

auto Fields(const TableState& t) {
    return std::tie(t.valorjog, t.naipejog, t.valormac, t.naipemac, t.valorbar, t.naipebar, t.ordembaralho, t.qtdjog,
                    t.qtdmac, t.qtdbar, t.jogadas, t.qtdjogadas, t.valorlance, t.naipelance, t.vez, t.ganhador,
                    t.naipefalta, t.macpegou, t.jogpegou, t.lider, t.buscamanual, t.estouro, t.revelar, t.vencedormao,
                    t.placarjog, t.placarmac, t.pontosjog, t.pontosmac, t.modoordem, t.tmpvalor, t.tmpnaipe);
}

using ComputerSceneTest = TableTest;

TEST_F(ComputerSceneTest, EveryStepShowsAndChangesNoGameData) {
    // The player leads this hand: the scene has not run before the steps below.
    const Cards jog{{2, 1}, {3, 2}, {4, 3}, {5, 4}};
    const Cards mac{{13, 1}, {2, 3}, {3, 3}, {4, 4}};
    dealWith(jog, mac, Rest({jog, mac}, 40));
    ASSERT_EQ(s().vez, 1);

    CenaDaMesa cena(*form);
    const struct {
        const char* name;
        std::function<void()> step;
        std::function<bool()> shown;  // what the step put on the table
    } steps[] = {
        {"a draw leaves the stock", [&] { cena.compraSai(); },
         [&] { return form->cm(5)->picture() == BackPicture(module1().tipot) && form->cb(40)->isHidden(); }},
        {"the drawn card arrives", [&] { cena.compraChegou(); }, [&] { return form->cm(5)->isHidden(); }},
        {"the last card shows its face", [&] { cena.mostraUltimaCarta(); },
         [&] { return form->cm(4)->picture() == FacePicture(4, 4); }},
        {"a card travels to the answer place", [&] { cena.cartaVaiAMesa(2, false); },
         [&] { return !form->lance2()->isHidden() && form->lance2()->picture() == FacePicture(2, 3); }},
        {"the hand is shown again", [&] { cena.cartaSaiuDaMao(); }, [&] { return !form->cm(2)->isHidden(); }},
        {"a card travels to the led place", [&] { cena.cartaVaiAMesa(1, true); },
         [&] { return form->lance2()->isHidden() && form->lance1()->picture() == FacePicture(13, 1); }},
        {"the led card travels into the hand", [&] { cena.levaLanceParaMao(); },
         [&] { return form->lance1()->isHidden(); }},
        {"the taken card is shown", [&] { cena.mostraLancePego(); },
         [&] { return form->PicTmp()->isHidden() && form->cj(1)->isEnabled(); }},
    };
    for (const auto& step : steps) {
        const TableState before = s();
        step.step();
        EXPECT_TRUE(Fields(s()) == Fields(before)) << step.name << " changed the game";
        EXPECT_TRUE(step.shown()) << step.name << " showed nothing";
    }
}

}  // namespace
}  // namespace zembo::testing
