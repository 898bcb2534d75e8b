#include "platform/sound.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include <map>

namespace plat {
namespace {

std::vector<QString> g_played;
int g_defaultSounds = 0;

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
    g_played.push_back(path);
    if (!QFileInfo::exists(path)) {
        // A sound that cannot be found still sounds: the desktop's own.
        ++g_defaultSounds;
        if (!SoundDisabled() && qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
        return;
    }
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

const std::vector<QString>& PlayedSounds() { return g_played; }
void ClearPlayedSounds() {
    g_played.clear();
    g_defaultSounds = 0;
}
int DefaultSoundsPlayed() { return g_defaultSounds; }

}  // namespace plat
