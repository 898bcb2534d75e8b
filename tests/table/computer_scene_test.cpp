// The table's scene of the computer's play shows each step on the boxes and
// changes nothing of the game: the opponent alone changes the state. The
// computer's own lead and answer run here, with the table's scene watched
// around every step, so each step meets the state the game gives it.
#include "game/card_pictures.h"
#include "game/cena_da_mesa.h"
#include "game/opponent.h"
#include "game/rules.h"
#include "table_fixture.h"

#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace zembo::testing {
namespace {

// The members that differ, in words. The comparison itself is the state's
// own, so a member not listed here still counts; it is then named as such.
std::string Differences(const TableState& a, const TableState& b) {
    std::ostringstream out;
    auto text = [](const auto& v) {
        std::ostringstream o;
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, QString>) o << '"' << v.toStdString() << '"';
        else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, Carta>) o << v.valor << "/" << v.naipe;
        else o << v;
        return o.str();
    };
    auto one = [&](const char* name, const auto& x, const auto& y) {
        if (!(x == y)) out << name << " " << text(x) << " -> " << text(y) << "; ";
    };
    auto each = [&](const char* name, const auto& x, const auto& y) {
        for (std::size_t i = 0; i < x.size(); ++i)
            if (!(x[i] == y[i])) out << name << "[" << i << "] " << text(x[i]) << " -> " << text(y[i]) << "; ";
    };
    each("valorjog", a.valorjog, b.valorjog);
    each("naipejog", a.naipejog, b.naipejog);
    each("valormac", a.valormac, b.valormac);
    each("naipemac", a.naipemac, b.naipemac);
    each("valorbar", a.valorbar, b.valorbar);
    each("naipebar", a.naipebar, b.naipebar);
    each("ordembaralho", a.ordembaralho, b.ordembaralho);
    one("qtdjog", a.qtdjog, b.qtdjog);
    one("qtdmac", a.qtdmac, b.qtdmac);
    one("qtdbar", a.qtdbar, b.qtdbar);
    each("jogadas", a.jogadas, b.jogadas);
    one("qtdjogadas", a.qtdjogadas, b.qtdjogadas);
    one("valorlance", a.valorlance, b.valorlance);
    one("naipelance", a.naipelance, b.naipelance);
    one("vez", a.vez, b.vez);
    one("ganhador", a.ganhador, b.ganhador);
    one("naipefalta", a.naipefalta, b.naipefalta);
    one("macpegou", a.macpegou, b.macpegou);
    one("jogpegou", a.jogpegou, b.jogpegou);
    one("lider", a.lider, b.lider);
    one("buscamanual", a.buscamanual, b.buscamanual);
    one("estouro", a.estouro, b.estouro);
    one("revelar", a.revelar, b.revelar);
    one("vencedormao", a.vencedormao, b.vencedormao);
    one("placarjog", a.placarjog, b.placarjog);
    one("placarmac", a.placarmac, b.placarmac);
    one("pontosjog", a.pontosjog, b.pontosjog);
    one("pontosmac", a.pontosmac, b.pontosmac);
    one("modoordem", a.modoordem, b.modoordem);
    each("tmpvalor", a.tmpvalor, b.tmpvalor);
    each("tmpnaipe", a.tmpnaipe, b.tmpnaipe);
    if (out.str().empty() && !(a == b)) out << "a member not named here differs";
    return out.str();
}

// The table's scene, watched: each step runs on the table's boxes while the
// computer's play goes on; the state must come out of it as it went in, and
// the boxes must show what that state says the step shows.
class WatchedScene : public CenaDoComputador {
public:
    explicit WatchedScene(Form1& form) : form_(form), scene_(form) {}

    void compraSai() override {
        step("compraSai", [&] { scene_.compraSai(); }, [&](const TableState& t, std::ostream& why) {
            // The stock's top card travels face-down to the hand's next box.
            if (!form_.cb(t.qtdbar)->isHidden()) why << "the stock's top box is still shown; ";
            shownFaceDown(t.qtdmac + 1, why);
            if (form_.labelmac()->text() != QString::number(t.qtdmac + 1)) why << "labelmac does not count it; ";
        });
    }
    void compraChegou() override {
        step("compraChegou", [&] { scene_.compraChegou(); }, [&](const TableState& t, std::ostream& why) {
            // The drawn card is in the hand now: every card face-down, none past it.
            handFaceDown(t, why);
            if (!form_.cb(t.qtdbar + 1)->isHidden()) why << "the drawn card is back on the stock; ";
        });
    }
    void cartaVaiAMesa(int slot, bool lead) override {
        step(lead ? "cartaVaiAMesa(lead)" : "cartaVaiAMesa(answer)", [&] { scene_.cartaVaiAMesa(slot, lead); },
             [&, slot, lead](const TableState& t, std::ostream& why) {
                 const PictureBox* place = lead ? form_.lance1() : form_.lance2();
                 if (place->isHidden() || place->picture() != FacePicture(t.valormac[slot], t.naipemac[slot]))
                     why << "the card is not face-up on its place; ";
                 if (lead && !form_.lance2()->isHidden()) why << "the answer place is still shown; ";
                 if (!form_.cm(slot)->isHidden()) why << "the card still shows in the hand; ";
             });
    }
    void cartaSaiuDaMao() override {
        step("cartaSaiuDaMao", [&] { scene_.cartaSaiuDaMao(); },
             [&](const TableState& t, std::ostream& why) { handFaceDown(t, why); });
    }
    void levaLanceParaMao() override {
        step("levaLanceParaMao", [&] { scene_.levaLanceParaMao(); }, [&](const TableState& t, std::ostream& why) {
            if (!form_.lance1()->isHidden()) why << "the led card is still on its place; ";
            if (form_.PicTmp()->isHidden() || form_.PicTmp()->picture() != FacePicture(t.valorlance, t.naipelance))
                why << "the led card does not travel; ";
        });
    }
    void mostraLancePego() override {
        step("mostraLancePego", [&] { scene_.mostraLancePego(); }, [&](const TableState& t, std::ostream& why) {
            if (!form_.PicTmp()->isHidden()) why << "the carrier is still shown; ";
            handFaceDown(t, why);
            for (int i = 1; i <= t.qtdjog; ++i)
                if (!form_.cj(i)->isEnabled()) why << "player box " << i << " disabled; ";
        });
    }
    void mostraUltimaCarta() override {
        step("mostraUltimaCarta", [&] { scene_.mostraUltimaCarta(); }, [&](const TableState& t, std::ostream& why) {
            const PictureBox* last = form_.cm(t.qtdmac);
            if (last->isHidden() || last->picture() != FacePicture(t.valormac[t.qtdmac], t.naipemac[t.qtdmac]))
                why << "the last card is not face-up; ";
        });
    }

    std::vector<std::string> steps;     // in the order the play showed them
    std::vector<std::string> failures;  // each step that changed the game or showed the wrong thing

private:
    void step(const std::string& name, const std::function<void()>& run,
              const std::function<void(const TableState&, std::ostream&)>& shown) {
        steps.push_back(name);
        const TableState before = form_.state();
        run();
        const TableState& after = form_.state();
        if (!(after == before)) failures.push_back(name + " changed the game: " + Differences(before, after));
        std::ostringstream why;
        shown(after, why);
        if (!why.str().empty()) failures.push_back(name + ": " + why.str());
    }
    void shownFaceDown(int box, std::ostream& why) const {
        if (form_.cm(box)->isHidden() || form_.cm(box)->picture() != BackPicture(module1().tipot))
            why << "computer box " << box << " is not a card back; ";
    }
    void handFaceDown(const TableState& t, std::ostream& why) const {
        for (int i = 1; i <= t.qtdmac; ++i) shownFaceDown(i, why);
        if (t.qtdmac < kMaxHand && !form_.cm(t.qtdmac + 1)->isHidden()) why << "a box past the hand is shown; ";
        if (form_.labelmac()->text() != QString::number(t.qtdmac)) why << "labelmac does not match the hand; ";
    }

    Form1& form_;
    CenaDaMesa scene_;
};

struct PlayCase {
    const char* name;
    Cards mac;
    Cards stockTop;  // from its bottom to its top; the rest of the deck lies below
    bool stockEmpty;
    bool computerLeads;  // else it answers the player's 5 of hearts
    std::vector<std::string> steps;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class ComputerScene : public TableTest, public ::testing::WithParamInterface<PlayCase> {
protected:
    // The player leads his first card, as the table does before the computer answers.
    void playerLeadsHisFirstCard() {
        const Carta led = s().jog(1);
        form->lance2()->hide();
        form->lance1()->setPicture(FacePicture(led.valor, led.naipe));
        form->lance1()->show();
        s().valorlance = led.valor;
        s().naipelance = led.naipe;
        form->repoecartasdojog(1);
    }
};

TEST_P(ComputerScene, EveryStepMeetsTheRealStateShowsItAndChangesNoGameData) {
    const PlayCase& c = GetParam();
    const Cards jog{{5, 1}, {3, 4}, {4, 4}, {5, 4}};
    Cards stock;
    if (!c.stockEmpty) {
        stock = Rest({jog, c.mac, c.stockTop}, kStockAfterDeal - static_cast<int>(c.stockTop.size()));
        stock.insert(stock.end(), c.stockTop.begin(), c.stockTop.end());
    }
    dealWith(jog, c.mac, stock);
    ASSERT_EQ(s().vez, 1);

    WatchedScene scene(*form);
    if (c.computerLeads) {
        s().vez = 2;  // as a hand the computer leads starts
        ASSERT_TRUE(Macjoga(s(), scene));
    } else {
        playerLeadsHisFirstCard();
        Macresponde(s(), scene);
    }
    EXPECT_EQ(scene.steps, c.steps);
    EXPECT_TRUE(scene.failures.empty()) << ::testing::PrintToString(scene.failures);
}

const std::vector<std::string> kAnswerAfterTwoDraws{"compraSai",         "compraChegou",          "compraSai",
                                                    "compraChegou",      "mostraUltimaCarta",     "cartaVaiAMesa(answer)",
                                                    "cartaSaiuDaMao"};

INSTANTIATE_TEST_SUITE_P(
    Plays, ComputerScene,
    ::testing::Values(
        // No heart in hand: a club, then the 9 of hearts drawn, which answers.
        PlayCase{"DrawsForTheSuitThenAnswers", {{2, 3}, {3, 3}, {4, 2}, {6, 2}}, {{9, 1}, {7, 2}}, false, false,
                 kAnswerAfterTwoDraws},
        PlayCase{"AnswersFromTheHand", {{13, 1}, {2, 3}, {3, 3}, {6, 2}}, {}, false, false,
                 {"cartaVaiAMesa(answer)", "cartaSaiuDaMao"}},
        PlayCase{"TakesTheLedCardFromAnEmptyStock", {{2, 3}, {3, 3}, {4, 2}, {6, 2}}, {}, true, false,
                 {"levaLanceParaMao", "mostraLancePego"}},
        PlayCase{"Leads", {{13, 1}, {2, 3}, {3, 3}, {6, 2}}, {}, false, true,
                 {"cartaVaiAMesa(lead)", "cartaSaiuDaMao"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zembo::testing
