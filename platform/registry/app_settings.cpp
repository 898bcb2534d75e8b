/*
 * Finds where the per-application settings store and the older INI file lie under the XDG config
 * home, reads that INI into section, key and value settings, and retires it. ReadLegacySettings
 * records whether the file was present, readable and whole. RetireLegacySettings first sweeps
 * QSettings leftovers, then uses that whole flag to remove the file or rename it aside.
 */
#include "platform/registry/app_settings.h"

#include "platform/registry/earlier_ini.h"
#include "platform/registry/save_steps.h"
#include "platform/registry/xdg_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace plat {

QString SettingsFilePath(const QString& application) {
    return xdg::ConfigHome() + "/zarnip/settings/" + application + ".reg";
}

reg::StoreFile SettingsFile(const QString& application) {
    return reg::StoreFile(SettingsFilePath(application), application, true);
}

QString LegacySettingsFilePath(const QString& application) {
    return xdg::ConfigHome() + "/zarnip/" + application + ".conf";
}

LegacySettings ReadLegacySettings(const QString& application) {
    LegacySettings legacy;
    const QString path = LegacySettingsFilePath(application);
    QByteArray bytes;
    const reg::ReadResult read = reg::ReadStoredBytes(path, bytes, legacy.problem);
    // A missing file leaves present false and every other field at its default.
    if (read == reg::ReadResult::Missing) return legacy;
    legacy.present = true;
    // The time is taken even when the bytes fail to read, so an unreadable file still carries a
    // date.
    legacy.modified = QFileInfo(path).lastModified();
    if (read == reg::ReadResult::Failed) {
        legacy.readable = false;
        return legacy;
    }
    const IniContents ini = ParseIni(bytes);
    legacy.whole = ini.whole;
    for (const IniValue& v : ini.values) {
        const qsizetype last = v.key.lastIndexOf('/');
        // Splits at the last slash: "a/b/c" gives section "a\b" and key "c"; "x" has none, so
        // section is empty and mid(0) keeps "x".
        QString section = last < 0 ? QString() : v.key.left(last);
        section.replace('/', '\\');
        legacy.settings.push_back({section, v.key.mid(last + 1), v.value});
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
        // Only the part after the file name is tested: "app.conf.Ab12Cd" and "app.conf.lock" go,
        // "app.conf.corrupt-…" stays.
        if (leftover.match(entry.mid(info.fileName().size())).hasMatch()) QFile::remove(folder.filePath(entry));
    }
    // A dangling link does not exist but is a link, so it is still removed.
    if (!info.exists() && !info.isSymLink()) return true;
    if (!read.whole) {
        const QString aside = path + ".corrupt-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
        reg::AtSaveStep(reg::SaveStep::KeepAside, path);
        return QFile::rename(path, aside);
    }
    reg::AtSaveStep(reg::SaveStep::Remove, path);
    return QFile::remove(path);
}

}  // namespace plat
