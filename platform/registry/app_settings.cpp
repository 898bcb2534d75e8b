#include "platform/registry/app_settings.h"

#include "platform/registry/xdg_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace plat {
namespace {

// Whether every line of an INI file is one QSettings reads: blank, a
// comment, a section with its closing bracket, or a key with "=". Stricter
// than QSettings itself (which reports a bad line only the first time a
// process reads the file), so a file in doubt is kept aside, not removed.
bool IniReadsWhole(const QByteArray& bytes) {
    for (QByteArray line : bytes.split('\n')) {
        line = line.trimmed();  // a CR of a CR LF end goes too
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[') ? !line.endsWith(']') : !line.contains('=')) return false;
    }
    return true;
}

}  // namespace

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
    const QFileInfo info(path);
    if (!info.exists()) return legacy;
    legacy.modified = info.lastModified();
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        legacy.readable = false;
        return legacy;
    }
    legacy.whole = IniReadsWhole(file.readAll());
    // QSettings keeps every line before and after one it cannot parse.
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() == QSettings::AccessError) {
        legacy.readable = false;
        return legacy;
    }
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
