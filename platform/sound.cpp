#include "platform/sound.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

#include <map>
#include <memory>

namespace plat {
namespace {

std::vector<QString> g_played;

// One effect per file, kept loaded; the original played one sound at a time,
// so starting a sound stops the others.
std::map<QString, std::unique_ptr<QSoundEffect>>& Effects() {
    static std::map<QString, std::unique_ptr<QSoundEffect>> effects;
    return effects;
}

bool SoundDisabled() { return qEnvironmentVariableIsSet("ZEMBO_NO_SOUND"); }

}  // namespace

void PlaySoundAsync(const QString& path) {
    g_played.push_back(path);
    if (SoundDisabled() || !QFileInfo::exists(path)) return;
    auto& effects = Effects();
    for (auto& [name, effect] : effects) {
        if (name != path) effect->stop();
    }
    auto& slot = effects[path];
    if (!slot) {
        slot = std::make_unique<QSoundEffect>();
        slot->setSource(QUrl::fromLocalFile(path));
    }
    slot->play();
}

const std::vector<QString>& PlayedSounds() { return g_played; }
void ClearPlayedSounds() { g_played.clear(); }

}  // namespace plat
