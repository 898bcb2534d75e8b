/*
 * Checks plat::MsgBox and plat::InputBox, both as real Qt boxes on the offscreen platform and
 * through a scripted answer. WhenBoxOpens queues an action before the blocking call, and the
 * action runs from inside that call's modal loop. It finds the box through activeModalWidget, arms
 * a hang timeout on it, and acts on it. The fixture clears both scripts and the record of shown
 * boxes before each test. Texts are passed in with \r breaks and are expected to show with \n.
 */
#include "common/shown_boxes.h"
#include "dialog_test_util.h"
#include "platform/app_info.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// Acts on the box that the call under test opens, from the event loop; the
// box, if act leaves it open, is closed after dialogs_test::kHangMs.
void WhenBoxOpens(std::function<void(QDialog*)> act) {
    // Queued on the event loop before the blocking call, so it runs once the box is the active
    // modal widget; a failed ASSERT only returns from this lambda, and act is then not called.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // The timer is parented to the box, so it goes away with the box, and reject() closes the
        // box if act has left it open.
        QTimer::singleShot(dialogs_test::kHangMs, box, [box] { box->reject(); });
        act(box);
    });
}

// Sends only a key press, with no release.
void PressKey(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

class MsgBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Empty scripts make MsgBox and InputBox open real boxes; the scripted test installs its
        // own script and clears it again.
        plat::SetMsgBoxScript({});
        plat::SetInputBoxScript({});
        zembo::testing::ClearShownBoxes();
    }
};

TEST_F(MsgBoxTest, NewGameQuestionDefaultsToCancel) {
    plat::MsgBoxRequest request;
    request.text = QStringLiteral("O jogo atual será finalizado, e o Placar será zerado.\r\rPlacar Atual:     Jogador: 1");
    request.title = QStringLiteral("Reiniciar o Jogo");
    request.buttons = plat::MsgButtons::OkCancel;
    // In OkCancel, button 1 is Cancel, so the Return key pressed in the box answers Cancel.
    request.defaultButton = 1;
    WhenBoxOpens([](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Reiniciar o Jogo");
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->defaultButton()->text(), "Cancelar");
        // Plain text keeps the run of spaces in the score line.
        EXPECT_EQ(box->textFormat(), Qt::PlainText) << "the blanks of the score line must stay";
        EXPECT_EQ(box->text(), "O jogo atual será finalizado, e o Placar será zerado.\n\nPlacar Atual:     Jogador: 1");
        PressKey(box, Qt::Key_Return);
    });
    EXPECT_EQ(plat::MsgBox(request), plat::MsgAnswer::Cancel);
}

struct AnswerCase {
    const char* name;
    plat::MsgButtons buttons;
    int defaultButton;
    int key;  // Return or Escape
    plat::MsgAnswer expected;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class MsgBoxKeys : public MsgBoxTest, public ::testing::WithParamInterface<AnswerCase> {};

// Esc on a box whose only button is Ok answers Ok, and on OkCancel it answers Cancel; YesNo is
// tried only with Return.
TEST_P(MsgBoxKeys, EnterTakesTheDefaultAndEscTheSafeAnswer) {
    plat::MsgBoxRequest request;
    request.text = QStringLiteral("?");
    request.buttons = GetParam().buttons;
    request.defaultButton = GetParam().defaultButton;
    const int key = GetParam().key;
    WhenBoxOpens([key](QDialog* box) { PressKey(box, key); });
    EXPECT_EQ(plat::MsgBox(request), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MsgBoxKeys,
    ::testing::Values(AnswerCase{"OkEnter", plat::MsgButtons::Ok, 0, Qt::Key_Return, plat::MsgAnswer::Ok},
                      AnswerCase{"OkEsc", plat::MsgButtons::Ok, 0, Qt::Key_Escape, plat::MsgAnswer::Ok},
                      AnswerCase{"OkCancelEnter", plat::MsgButtons::OkCancel, 0, Qt::Key_Return, plat::MsgAnswer::Ok},
                      AnswerCase{"OkCancelEsc", plat::MsgButtons::OkCancel, 0, Qt::Key_Escape,
                                 plat::MsgAnswer::Cancel},
                      AnswerCase{"YesNoEnter", plat::MsgButtons::YesNo, 0, Qt::Key_Return, plat::MsgAnswer::Yes},
                      AnswerCase{"YesNoDefaultNo", plat::MsgButtons::YesNo, 1, Qt::Key_Return, plat::MsgAnswer::No}),
    [](const auto& info) { return std::string(info.param.name); });

// With no title set, the box carries plat::AppTitle() and the Information icon.
TEST_F(MsgBoxTest, InformationBoxWithoutTitleCarriesTheProductTitle) {
    plat::MsgBoxRequest request;
    request.text = QStringLiteral("Parabéns, Voce venceu. Mas não marcou record.\r\r");
    request.icon = plat::MsgIcon::Information;
    WhenBoxOpens([](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), plat::AppTitle());
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        EXPECT_EQ(box->text(), "Parabéns, Voce venceu. Mas não marcou record.\n\n");
        box->accept();
    });
    EXPECT_EQ(plat::MsgBox(request), plat::MsgAnswer::Ok);
}

// Uses EXPECT rather than ASSERT, because ASSERT only works in functions returning void; a caller
// gets null when no field is found.
QLineEdit* AnswerField(QDialog* dialog) {
    auto* field = dialog->findChild<QLineEdit*>();
    EXPECT_NE(field, nullptr);
    return field;
}

TEST_F(MsgBoxTest, InputBoxShowsPromptAndTitleAndStartsEmpty) {
    const QString prompt = QStringLiteral("Parabéns, você está entre os 10 melhores.\r\rInforme o seu Nome:\r");
    WhenBoxOpens([](QDialog* dialog) {
        ASSERT_NE(qobject_cast<QInputDialog*>(dialog), nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Os 10 mais.");
        auto* label = dialog->findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), "Parabéns, você está entre os 10 melhores.\n\nInforme o seu Nome:\n");
        QLineEdit* field = AnswerField(dialog);
        EXPECT_TRUE(field->text().isEmpty());
        // Markup typed into the field comes back exactly as typed.
        field->setText(QStringLiteral("Zé <b>"));
        PressKey(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(plat::InputBox(prompt, QStringLiteral("Os 10 mais.")), QStringLiteral("Zé <b>"));
}

TEST_F(MsgBoxTest, InputBoxCancelAnswersEmpty) {
    WhenBoxOpens([](QDialog* dialog) {
        AnswerField(dialog)->setText(QStringLiteral("Ana"));
        // Esc answers an empty string even though text was typed.
        PressKey(dialog, Qt::Key_Escape);
    });
    EXPECT_TRUE(plat::InputBox(QStringLiteral("Nome:"), QStringLiteral("Os 10 mais.")).isEmpty());
}

TEST_F(MsgBoxTest, PastedAnswerKeepsOneLineOfAtMost1023Bytes) {
    // Only the first line of a pasted text is kept.
    QApplication::clipboard()->setText(QStringLiteral("Ana\nBeto"));
    WhenBoxOpens([](QDialog* dialog) {
        QLineEdit* field = AnswerField(dialog);
        field->paste();
        EXPECT_EQ(field->text(), "Ana");
        field->clear();
        // 600 copies of é take 1200 bytes in UTF-8; 511 fit (1022 bytes), and a 512th would make
        // 1024, over the 1023-byte limit.
        QApplication::clipboard()->setText(QString(600, QChar(0x00E9)));  // two bytes each
        field->paste();
        EXPECT_EQ(field->text(), QString(511, QChar(0x00E9)));
        PressKey(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(plat::InputBox(QStringLiteral("Nome:"), QStringLiteral("Os 10 mais.")).toUtf8().size(), 1022);
}

TEST_F(MsgBoxTest, ScriptedAnswersObeyTheSameLimits) {
    // The first answer is cut at \r\n and the second at \r. The 2000 ASCII bytes are cut to 1023,
    // and the 700 euro signs (2100 bytes) are cut to 341, which is 1023 bytes.
    std::vector<QString> answers = {QStringLiteral("Ana\r\nBeto"), QStringLiteral("Bia\rCid"), QString(2000, 'a'),
                                    QString(700, QChar(0x20AC))};  // three bytes each
    size_t next = 0;
    plat::SetInputBoxScript([&](const QString&, const QString&) { return answers[next++]; });
    EXPECT_EQ(plat::InputBox("p", "t"), "Ana");
    EXPECT_EQ(plat::InputBox("p", "t"), "Bia");
    EXPECT_EQ(plat::InputBox("p", "t"), QString(1023, 'a'));
    EXPECT_EQ(plat::InputBox("p", "t"), QString(341, QChar(0x20AC)));
    // Scripted answers are still recorded as shown boxes, one entry for each of the four calls,
    // and the first is checked as an input box.
    ASSERT_EQ(zembo::testing::ShownBoxes().size(), 4u);
    EXPECT_TRUE(zembo::testing::ShownBoxes()[0].isInput);
    // Clears the script, because it captures the local answers and counter, which go away when the
    // test ends.
    plat::SetInputBoxScript({});
}

}  // namespace
