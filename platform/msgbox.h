#pragma once
// Message boxes and the input box. Every one goes through here so that tests
// can script the answers and see what was asked.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace plat {

enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgIcon { None, Information, Exclamation, Question, Critical };
enum class MsgAnswer { Ok, Cancel, Yes, No };

struct MsgBoxRequest {
    QString text;      // "\r" (character 13) breaks a line, as does "\r\n"
    QString title;     // empty: the product title
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 0;  // 0 the first button, 1 the second
};

// Shows a modal message box and returns the button chosen.
MsgAnswer MsgBox(const MsgBoxRequest& request, QWidget* parent = nullptr);

// Shows a modal input box; returns the text typed, or an empty text on Cancel.
// At most maxBytes bytes of UTF-8, on one line.
QString InputBox(const QString& prompt, const QString& title, const QString& initial = {}, int maxBytes = 1023,
                 QWidget* parent = nullptr);

// The text typed so far into the input box that is open now, as InputBox
// would return it on OK; nullopt while none is open.
std::optional<QString> TypedInOpenInputBox();

// For tests: when a script is set, no window opens; each request is answered
// by the script. A recorder sees every box asked for, scripted or shown.
struct ShownBox {
    bool isInput = false;
    MsgBoxRequest request;  // for an input box: text is the prompt
};
using MsgBoxScript = std::function<MsgAnswer(const MsgBoxRequest&)>;
using InputBoxScript = std::function<QString(const QString& prompt, const QString& title)>;
using ShownBoxRecorder = std::function<void(const ShownBox&)>;
void SetMsgBoxScript(MsgBoxScript script);
void SetInputBoxScript(InputBoxScript script);
void SetShownBoxRecorder(ShownBoxRecorder recorder);

}  // namespace plat
