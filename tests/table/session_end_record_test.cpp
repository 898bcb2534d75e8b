// The session ends (a logout, the terminal going away) while the hall-of-fame
// box asks for the winner's name: the name typed so far counts as confirmed,
// so the record is stored before the program ends as the table's close ends
// it; an empty box stores no record, as its empty answer does.
#include "game/form1.h"
#include "game/support/config.h"
#include "platform/msgbox.h"
#include "platform/session_end.h"
#include "table_fixture.h"

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <csignal>

namespace zembo::testing {
namespace {

struct SessionEndCase {
    const char* label;
    int signal;
    QString typed;
};

void PrintTo(const SessionEndCase& c, std::ostream* os) { *os << c.label; }

class RecordAtTheSessionEndDeathTest : public TableTest, public ::testing::WithParamInterface<SessionEndCase> {
protected:
    // The player wins the game with a score for the hall of fame, types into
    // the real name box and the session ends before he confirms.
    void WinTypeAndEndTheSession() {
        plat::SetInputBoxScript({});
        const plat::SessionEndWatch watch([](int) { EndWithTheSession(); });
        QTimer typist;
        QObject::connect(&typist, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!box) return;  // not asked yet
            typist.stop();
            auto* edit = box->findChild<QLineEdit*>();
            for (const QChar ch : GetParam().typed) {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QCoreApplication::sendEvent(edit, &key);
            }
            ::raise(GetParam().signal);
        });
        typist.start(0);
        form->Activate();
        s().placarjog = 4;
        s().pontosjog = 33;
        Place(s(), {}, {{2, 2}}, {});
        s().lider = "jog";
        form->testafim();
    }
};

TEST_P(RecordAtTheSessionEndDeathTest, TypedNameCountsAsConfirmed) {
    module1().tipot = 3;  // changed in this session, so the close stores it
    EXPECT_EXIT(WinTypeAndEndTheSession(), ::testing::ExitedWithCode(1), "");

    module1() = Module1{};
    LerConfiguracao();
    EXPECT_EQ(module1().tipot, 3) << "the options were stored as at the table's close";
    if (GetParam().typed.isEmpty()) {
        EXPECT_EQ(module1().recnomes[1], ".");
    } else {
        EXPECT_EQ(module1().recnomes[1], GetParam().typed);
        EXPECT_GT(module1().recpontos[1], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, RecordAtTheSessionEndDeathTest,
                         ::testing::Values(SessionEndCase{"Logout", SIGTERM, "Zé Jogador"},
                                           SessionEndCase{"TerminalGone", SIGHUP, "Zé Jogador"},
                                           SessionEndCase{"LogoutWithAnEmptyBox", SIGTERM, ""}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace zembo::testing
