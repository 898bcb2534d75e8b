#include "platform/registry/app_settings.h"

#include "platform/registry/xdg_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryFile>

namespace plat {
namespace {

QString Utf8Text(const QByteArray& data) {
    // A text is stored with its final zero byte; what lies before it is the text, whole.
    const QByteArrayView text = data.endsWith('\0') ? QByteArrayView(data).chopped(1) : QByteArrayView(data);
    return reg::TextFromUtf8(text.data(), text.size());
}

QByteArray StoredText(const QString& text) { return text.toUtf8() + QByteArray(1, '\0'); }

}  // namespace

QString SettingsFilePath(const QString& application) {
    return xdg::ConfigHome() + "/zarnip/settings/" + application + ".reg";
}

reg::Hive SettingsHive(const QString& application) {
    return reg::Hive{SettingsFilePath(application), application, false, true};
}

std::optional<QString> FindSetting(const QString& application, const QString& section, const QString& key) {
    reg::Key k;
    if (reg::OpenKey(SettingsHive(application), section, 0, reg::kKeyRead, k) != reg::Status::Success) {
        return std::nullopt;
    }
    std::uint32_t type = reg::kRegNone;
    std::uint32_t size = 0;
    QByteArray data;
    reg::Status status = reg::QueryValue(k, key, &type, nullptr, &size);
    if (status == reg::Status::Success) {
        data.resize(size);
        status = reg::QueryValue(k, key, &type, data.data(), &size);
    }
    reg::CloseKey(k);
    if (status != reg::Status::Success || type != reg::kRegSz) return std::nullopt;
    return Utf8Text(data);
}

QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue) {
    return FindSetting(application, section, key).value_or(defaultValue);
}

bool SaveSetting(const QString& application, const QString& section, const QString& key, const QString& value) {
    reg::Key k;
    if (reg::CreateKey(SettingsHive(application), section, k) != reg::Status::Success) return false;
    const QByteArray data = StoredText(value);
    const reg::Status status =
        reg::SetValue(k, key, reg::kRegSz, data.constData(), static_cast<std::uint32_t>(data.size()));
    reg::CloseKey(k);
    return status == reg::Status::Success;
}

bool DeleteSetting(const QString& application, const QString& section, const QString& key) {
    reg::Key k;
    const reg::Status opened = reg::OpenKey(SettingsHive(application), section, 0, reg::kKeyRead | reg::kKeyWrite, k);
    if (opened == reg::Status::NotFound) return true;
    if (opened != reg::Status::Success) return false;
    const reg::Status status = reg::DeleteValue(k, key);
    reg::CloseKey(k);
    return status == reg::Status::Success || status == reg::Status::NotFound;
}

std::vector<Setting> AllSettings(const QString& application) {
    std::vector<reg::StoredValue> values;
    reg::EnumValues(SettingsHive(application), values);
    std::vector<Setting> settings;
    for (const reg::StoredValue& v : values) {
        if (v.type == reg::kRegSz) settings.push_back({v.keyPath.join('\\'), v.name, Utf8Text(v.data)});
    }
    return settings;
}

bool ClearSettings(const QString& application) {
    return reg::ClearHive(SettingsHive(application)) == reg::Status::Success;
}

SettingsBatch::SettingsBatch(const QString& application, Purpose purpose)
    : transaction_(SettingsHive(application),
                   purpose == Purpose::Write ? reg::Transaction::Purpose::Write : reg::Transaction::Purpose::Read) {}

bool SettingsBatch::Commit() { return transaction_.Commit() == reg::Status::Success; }

// ---------------------------------------------------------------------------
// The store as an earlier version kept it.

QString LegacySettingsFilePath(const QString& application) {
    return xdg::ConfigHome() + "/zarnip/" + application + ".conf";
}

LegacySettings ReadLegacySettings(const QString& application) {
    LegacySettings legacy;
    QFile file(LegacySettingsFilePath(application));
    const QFileInfo info(file);
    if (!info.isFile()) return legacy;
    legacy.modified = info.lastModified();
    if (!file.open(QIODevice::ReadOnly)) {
        legacy.whole = false;
        return legacy;
    }
    // QSettings parses a file only when it has not seen it yet (or it changed
    // since), and reports a line it cannot parse only then; a copy under a
    // new name is parsed afresh every time.
    QTemporaryFile copy;
    if (!copy.open() || copy.write(file.readAll()) < 0 || !copy.flush()) {
        legacy.whole = false;
        return legacy;
    }
    const QSettings settings(copy.fileName(), QSettings::IniFormat);
    legacy.whole = settings.status() == QSettings::NoError;
    // QSettings keeps every line before and after one it cannot parse.
    for (const QString& name : settings.allKeys()) {
        const qsizetype last = name.lastIndexOf('/');
        QString section = last < 0 ? QString() : name.left(last);
        section.replace('/', '\\');
        legacy.settings.push_back({section, name.mid(last + 1), settings.value(name).toString()});
    }
    return legacy;
}

bool RetireLegacySettings(const QString& application, const LegacySettings& read) {
    const QString path = LegacySettingsFilePath(application);
    const QFileInfo info(path);
    const QDir folder = info.absoluteDir();
    // What QSettings leaves behind when it is killed while it saves: its
    // temporary files ("<file>.XXXXXX") and its lock file.
    static const QRegularExpression leftover("^\\.[A-Za-z0-9]{6}$|^\\.lock$");
    for (const QString& entry : folder.entryList({info.fileName() + ".*"}, QDir::Files | QDir::Hidden)) {
        if (leftover.match(entry.mid(info.fileName().size())).hasMatch()) QFile::remove(folder.filePath(entry));
    }
    if (!info.exists()) return true;
    if (!read.whole) {
        const QString aside = path + ".corrupt-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
        return QFile::rename(path, aside);
    }
    return QFile::remove(path);
}

}  // namespace plat
