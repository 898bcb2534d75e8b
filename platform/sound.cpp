#include "platform/sound.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include <map>

namespace plat {
namespace {

std::function<void(const SoundRecord&)> g_recorder;

void Record(const QString& path, bool defaultSound) {
    if (g_recorder) g_recorder(SoundRecord{path, defaultSound});
}

// One effect per file, kept loaded; the original played one sound at a time,
// so starting a sound stops the others. The effects belong to the
// application object, so they go before the audio system does.
std::map<QString, QPointer<QSoundEffect>>& Effects() {
    static std::map<QString, QPointer<QSoundEffect>> effects;
    return effects;
}

bool SoundDisabled() { return qEnvironmentVariableIsSet("ZEMBO_NO_SOUND"); }

}  // namespace

void PlaySoundAsync(const QString& path) {
    if (!QFileInfo::exists(path)) {
        // A sound that cannot be found still sounds: the desktop's own.
        Record(path, true);
        if (!SoundDisabled() && qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
        return;
    }
    Record(path, false);
    if (SoundDisabled() || !QCoreApplication::instance()) return;
    auto& effects = Effects();
    for (auto& [name, effect] : effects) {
        if (name != path && effect) effect->stop();
    }
    QPointer<QSoundEffect>& slot = effects[path];
    if (!slot) {
        slot = new QSoundEffect(QCoreApplication::instance());
        slot->setSource(QUrl::fromLocalFile(path));
    }
    slot->play();
}

void SetSoundRecorder(std::function<void(const SoundRecord&)> recorder) { g_recorder = std::move(recorder); }

}  // namespace plat
