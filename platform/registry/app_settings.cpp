#include "platform/registry/app_settings.h"

#include "platform/registry/xdg_folders.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSettings>

#include <map>

namespace plat {
namespace {

// QSettings reports a file it cannot parse only when it reads it, and it reads
// a file again only after its size or time changed; a later QSettings on the
// same file would report no error and write over it. So the verdict is kept
// for the file as it was.
struct FileStamp {
    qint64 size = 0;
    QDateTime modified;
    bool operator==(const FileStamp&) const = default;
};

std::map<QString, FileStamp>& DamagedFiles() {
    static std::map<QString, FileStamp> files;  // used on the user-interface thread only
    return files;
}

FileStamp StampOf(const QString& path) {
    const QFileInfo info(path);
    return {info.size(), info.lastModified()};
}

// False when the store cannot be used: unreadable, or a file it cannot parse.
bool Usable(const QSettings& settings, const QString& path) {
    if (settings.status() == QSettings::FormatError) {
        DamagedFiles()[path] = StampOf(path);
        return false;
    }
    if (settings.status() != QSettings::NoError) return false;
    const auto damaged = DamagedFiles().find(path);
    if (damaged == DamagedFiles().end()) return true;
    if (QFileInfo::exists(path) && damaged->second == StampOf(path)) return false;
    DamagedFiles().erase(damaged);
    return true;
}

// The levels of a key path nest as groups, as they do in the registry.
QString SettingKey(const QString& section, const QString& key) {
    QString path = section;
    path.replace('\\', '/');
    return path + '/' + key;
}

}  // namespace

struct SettingsBatch::State {
    QString application;
    QString path;
    std::unique_ptr<QSettings> settings;
    bool usable = false;
};

namespace {

thread_local SettingsBatch::State* t_batch = nullptr;

SettingsBatch::State* ActiveBatch(const QString& application) {
    return t_batch && t_batch->application == application ? t_batch : nullptr;
}

}  // namespace

// QSettings keeps its default paths from its first use on, so the file is
// named here at every call and the XDG variables are honoured throughout.
QString SettingsFilePath(const QString& application) {
    return xdg::ConfigHome() + "/zarnip/" + application + ".conf";
}

QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue) {
    if (SettingsBatch::State* batch = ActiveBatch(application)) {
        if (!batch->usable) return defaultValue;
        const QVariant value = batch->settings->value(SettingKey(section, key));
        return value.isValid() ? value.toString() : defaultValue;
    }
    const QString path = SettingsFilePath(application);
    QSettings settings(path, QSettings::IniFormat);
    if (!Usable(settings, path)) return defaultValue;
    const QVariant value = settings.value(SettingKey(section, key));
    return value.isValid() ? value.toString() : defaultValue;
}

bool SaveSetting(const QString& application, const QString& section, const QString& key, const QString& value) {
    if (SettingsBatch::State* batch = ActiveBatch(application)) {
        if (!batch->usable || !batch->settings->isWritable()) return false;
        batch->settings->setValue(SettingKey(section, key), value);
        return true;
    }
    const QString path = SettingsFilePath(application);
    QSettings settings(path, QSettings::IniFormat);
    if (!Usable(settings, path)) return false;
    settings.setValue(SettingKey(section, key), value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

SettingsBatch::SettingsBatch(const QString& application) {
    if (t_batch) return;
    state_ = std::make_unique<State>();
    state_->application = application;
    state_->path = SettingsFilePath(application);
    state_->settings = std::make_unique<QSettings>(state_->path, QSettings::IniFormat);
    state_->usable = Usable(*state_->settings, state_->path);
    t_batch = state_.get();
}

SettingsBatch::~SettingsBatch() {
    if (!state_) return;
    Commit();
    t_batch = nullptr;
}

bool SettingsBatch::Commit() {
    if (!state_) return true;
    if (!state_->usable) return false;
    state_->settings->sync();
    return state_->settings->status() == QSettings::NoError;
}

}  // namespace plat
