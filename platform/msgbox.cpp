/*
 * Shows message and input boxes as Qt dialogs unless a test script is set, in which case the
 * script answers and no window opens. Every request goes to the recorder first, whether scripted
 * or shown. InputBox keeps its answer to one line of at most maxBytes UTF-8 bytes, both while
 * typing and on return. It also publishes the open dialog in g_openInput so TypedInOpenInputBox
 * can read the text typed so far, and a box opened over another saves and restores that slot.
 */
#include "platform/msgbox.h"

#include "platform/app_info.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

namespace plat {
namespace {

// Each is empty until its Set function installs one; an empty function means the real dialog is
// shown.
MsgBoxScript g_msgScript;
InputBoxScript g_inputScript;
ShownBoxRecorder g_recorder;

// The input box open now, and the most its answer may hold.
struct OpenInput {
    // QPointer becomes null once the dialog is destroyed, so a closed box reads as none open.
    QPointer<QInputDialog> dialog;
    int maxBytes = 0;
} g_openInput;

void Record(const ShownBox& box) {
    if (g_recorder) g_recorder(box);
}

QString WithLineBreaks(QString text) {
    // "\r\n" is replaced first so that it makes one break and not two.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}

QString TitleOrProduct(const QString& title) { return title.isEmpty() ? AppTitle() : title; }

// The answer field holds one line: a pasted text keeps only its first line.
QString FirstLine(const QString& text) {
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
    return end < 0 ? text : text.left(end);
}

// Cuts a text to at most maxBytes bytes of UTF-8 without splitting a character.
QString LimitUtf8(const QString& text, int maxBytes) {
    QString out;
    int bytes = 0;
    for (int i = 0; i < text.size(); ++i) {
        // A high surrogate with a unit after it is taken as a pair, so a 4-byte character is kept
        // or dropped whole. Example: maxBytes 4 and "aé€" gives 1 + 2 = 3 bytes, then € would need
        // 3 more, so the result is "aé".
        const int len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString ch = text.mid(i, len);
        const int chBytes = ch.toUtf8().size();
        if (bytes + chBytes > maxBytes) break;
        out += ch;
        bytes += chBytes;
        i += len - 1;
    }
    return out;
}

}  // namespace

MsgAnswer MsgBox(const MsgBoxRequest& request, QWidget* parent) {
    Record({false, request});
    if (g_msgScript) return g_msgScript(request);

    QMessageBox box(parent);
    box.setWindowTitle(TitleOrProduct(request.title));
    box.setTextFormat(Qt::PlainText);  // a "<" in a message must not turn it into markup
    box.setText(WithLineBreaks(request.text));
    switch (request.icon) {
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
    switch (request.buttons) {
        case MsgButtons::Ok: first = box.addButton("OK", QMessageBox::AcceptRole); break;
        case MsgButtons::OkCancel:
            first = box.addButton("OK", QMessageBox::AcceptRole);
            second = box.addButton("Cancelar", QMessageBox::RejectRole);
            break;
        case MsgButtons::YesNo:
            first = box.addButton("Sim", QMessageBox::YesRole);
            second = box.addButton("Não", QMessageBox::NoRole);
            break;
    }
    // defaultButton 1 picks the second button only when there is one; a lone OK falls back to the
    // first.
    box.setDefaultButton(request.defaultButton == 1 && second ? second : first);
    if (second) box.setEscapeButton(second); else box.setEscapeButton(first);
    box.exec();
    // A box closed with no button clicked counts as the first button only when there is no second.
    const bool firstChosen = box.clickedButton() == first || (!second && box.clickedButton() == nullptr);
    switch (request.buttons) {
        case MsgButtons::Ok: return MsgAnswer::Ok;
        case MsgButtons::OkCancel: return firstChosen ? MsgAnswer::Ok : MsgAnswer::Cancel;
        case MsgButtons::YesNo: return firstChosen ? MsgAnswer::Yes : MsgAnswer::No;
    }
    return MsgAnswer::Cancel;
}

QString InputBox(const QString& prompt, const QString& title, const QString& initial, int maxBytes, QWidget* parent) {
    MsgBoxRequest shown;
    shown.text = prompt;
    shown.title = title;
    shown.buttons = MsgButtons::OkCancel;
    Record({true, shown});
    // Scripted answers pass through the same first-line and byte limit as typed ones.
    if (g_inputScript) return LimitUtf8(FirstLine(g_inputScript(prompt, title)), maxBytes);

    QInputDialog dialog(parent);
    dialog.setWindowTitle(TitleOrProduct(title));
    dialog.setLabelText(WithLineBreaks(prompt));
    dialog.setTextValue(initial);
    dialog.setOkButtonText("OK");
    dialog.setCancelButtonText("Cancelar");
    // The prompt label is shown as plain text, like the message box text.
    if (auto* label = dialog.findChild<QLabel*>()) label->setTextFormat(Qt::PlainText);
    // The store reads back at most maxBytes bytes of one line: never take more than that.
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        // Only user edits emit textEdited, so the setText below does not call this handler again.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, maxBytes](const QString& text) {
            const QString limited = LimitUtf8(FirstLine(text), maxBytes);
            if (limited != text) edit->setText(limited);
        });
    }
    const OpenInput outer = g_openInput;  // a box opened over another gives it back when it closes
    g_openInput = {&dialog, maxBytes};
    const int answer = dialog.exec();
    // Restored once exec returns, so TypedInOpenInputBox sees the outer box again, or none.
    g_openInput = outer;
    // Cancel and closing the box both give an empty text, the same as an empty answer on OK.
    if (answer != QDialog::Accepted) return {};
    return LimitUtf8(FirstLine(dialog.textValue()), maxBytes);
}

std::optional<QString> TypedInOpenInputBox() {
    if (!g_openInput.dialog) return std::nullopt;
    // The same first-line and byte limit as the value InputBox returns on OK.
    return LimitUtf8(FirstLine(g_openInput.dialog->textValue()), g_openInput.maxBytes);
}

void SetMsgBoxScript(MsgBoxScript script) { g_msgScript = std::move(script); }
void SetInputBoxScript(InputBoxScript script) { g_inputScript = std::move(script); }
void SetShownBoxRecorder(ShownBoxRecorder recorder) { g_recorder = std::move(recorder); }

}  // namespace plat
