#pragma once
// A real table window on the offscreen platform, with every wait off, the
// message boxes and modal windows scripted, and the settings in a folder of
// its own.

#include "common/shown_boxes.h"
#include "common/scoped_env.h"
#include "game/form1.h"
#include "game/modal.h"
#include "game/picture_box.h"
#include "game/support/module1.h"
#include "platform/msgbox.h"
#include "platform/sound.h"
#include "platform/timing.h"

#include <QDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace zembo {
// A card as value/suit, as the tests write them.
inline void PrintTo(const Carta& c, std::ostream* os) { *os << c.valor << "/" << c.naipe; }
}  // namespace zembo

namespace zembo::testing {

using Cards = std::vector<Carta>;

class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        env_.SetUserFolders(home_.path());
        module1() = Module1{};
        zembo::testing::ClearShownBoxes();
        plat::SetSoundRecorder([this](const plat::SoundRecord& r) { sounds.push_back(r.path); });
        plat::SetMsgBoxScript([this](const plat::MsgBoxRequest&) { return msgAnswer; });
        plat::SetInputBoxScript([this](const QString&, const QString&) { return inputAnswer; });
        SetModalHook([this](QDialog& d) {
            modals.push_back(d.metaObject()->className());
            onModal(d);
            return 1;
        });
        plat::SetEventHook([this] { watchEvents(); });
        form = std::make_unique<Form1>();
    }

    void TearDown() override {
        form.reset();
        plat::SetEventHook({});
        plat::SetSoundRecorder({});
        SetModalHook({});
        plat::SetMsgBoxScript({});
        plat::SetInputBoxScript({});
    }

    // Called with every modal window the table opens, before it "closes".
    virtual void onModal(QDialog&) {}

    // Runs at the start of every pass of event processing, mid-move or at
    // rest, as input from the user would arrive; none when empty.
    void setEventHook(std::function<void()> hook) { eventHook_ = std::move(hook); }

    // Passes of event processing in the running moves since a card last changed place.
    long passesWithoutACardMoving() const { return passesWithoutACardMoving_; }

    TableState& s() { return form->state(); }

    // Deals the first hand with these cards: player and computer hands in slot
    // order, the stock from its bottom (slot 1) to its top.
    void dealWith(const Cards& jog, const Cards& mac, const Cards& stock) {
        form->setDealHook([=](TableState& t) { Place(t, jog, mac, stock); });
        form->Activate();
        form->setDealHook({});
    }

    static void Place(TableState& t, const Cards& jog, const Cards& mac, const Cards& stock) {
        t.qtdjog = static_cast<int>(jog.size());
        t.qtdmac = static_cast<int>(mac.size());
        t.qtdbar = static_cast<int>(stock.size());
        for (int i = 0; i < t.qtdjog; ++i) {
            t.valorjog[i + 1] = jog[i].valor;
            t.naipejog[i + 1] = jog[i].naipe;
        }
        t.valorjog[t.qtdjog + 1] = t.naipejog[t.qtdjog + 1] = 0;
        for (int i = 0; i < t.qtdmac; ++i) {
            t.valormac[i + 1] = mac[i].valor;
            t.naipemac[i + 1] = mac[i].naipe;
        }
        t.valormac[t.qtdmac + 1] = t.naipemac[t.qtdmac + 1] = 0;
        for (int i = 0; i < t.qtdbar; ++i) {
            t.valorbar[i + 1] = stock[i].valor;
            t.naipebar[i + 1] = stock[i].naipe;
        }
    }

    // Every card of the deck not named, for filling a stock.
    static Cards Rest(const std::vector<Cards>& used, int count) {
        Cards out;
        for (int naipe = 1; naipe <= 4 && static_cast<int>(out.size()) < count; ++naipe) {
            for (int valor = 2; valor <= 13 && static_cast<int>(out.size()) < count; ++valor) {
                bool taken = false;
                for (const Cards& group : used)
                    for (const Carta& c : group) taken = taken || (c.valor == valor && c.naipe == naipe);
                if (!taken) out.push_back({valor, naipe});
            }
        }
        return out;
    }

    QString prompt() const { return form->mensagem()->text(); }
    bool promptIsWhite() const { return form->mensagem()->palette().color(QPalette::WindowText) == QColor(Qt::white); }

    Cards hand(bool jog) const {
        const TableState& t = form->state();
        Cards out;
        const int n = jog ? t.qtdjog : t.qtdmac;
        for (int i = 1; i <= n; ++i) out.push_back(jog ? t.jog(i) : t.mac(i));
        return out;
    }

    QTemporaryDir home_;
    ScopedEnv env_;  // the settings stay in home_ for this test only
    std::unique_ptr<Form1> form;
    plat::MsgAnswer msgAnswer = plat::MsgAnswer::Ok;
    QString inputAnswer;
    std::vector<QString> modals;
    std::vector<QString> sounds;  // every sound the table asked for, in order

private:
    // A move that never ends would hang the test: a draw or a play that
    // shows its card but never moves it in the state repeats for ever. No
    // move goes more than a few hundred passes of event processing without
    // a card changing place (a deal, with input fired at every pass, makes
    // under 500), unless input keeps asking for new card backs.
    static constexpr long kMaxPassesWithoutACardMoving = 20000;

    void watchEvents() {
        if (form && form->moveRunning()) {
            const TableState& t = form->state();
            const std::array<int, 4> now{t.qtdjog, t.qtdmac, t.qtdbar, t.qtdjogadas};
            if (now != lastSeen_) {
                lastSeen_ = now;
                passesWithoutACardMoving_ = 0;
            } else if (++passesWithoutACardMoving_ > kMaxPassesWithoutACardMoving) {
                const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
                std::fprintf(stderr, "%s.%s: a move went on for %ld passes of events without a card changing place\n",
                             test ? test->test_suite_name() : "?", test ? test->name() : "?",
                             kMaxPassesWithoutACardMoving);
                std::fflush(stderr);
                std::abort();
            }
        } else {
            passesWithoutACardMoving_ = 0;
        }
        if (eventHook_) eventHook_();
    }

    std::function<void()> eventHook_;
    std::array<int, 4> lastSeen_{};  // the card counts
    long passesWithoutACardMoving_ = 0;
};

}  // namespace zembo::testing
