/*
 * Works out the XDG folders from the environment at each call, taking a variable only when it
 * holds an absolute path and otherwise falling back to a folder under the home folder, /etc/xdg,
 * or Qt's documents location.
 */
#include "platform/registry/xdg_folders.h"

#include <QDir>
#include <QStandardPaths>

namespace plat::xdg {
namespace {

QString AbsoluteFromEnv(const char* name) {
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty() || !QDir::isAbsolutePath(value)) return {};
    return QDir::cleanPath(value);
}

}  // namespace

QString ConfigHome() {
    const QString fromEnv = AbsoluteFromEnv("XDG_CONFIG_HOME");
    return fromEnv.isEmpty() ? QDir::homePath() + "/.config" : fromEnv;
}

QString FirstConfigDir() {
    // Empty entries, as from "a::b" or a trailing colon, are dropped, and the first absolute entry
    // wins: "rel:/opt/xdg" gives /opt/xdg.
    const QStringList dirs = qEnvironmentVariable("XDG_CONFIG_DIRS").split(':', Qt::SkipEmptyParts);
    for (const QString& dir : dirs) {
        if (QDir::isAbsolutePath(dir)) return QDir::cleanPath(dir);
    }
    return "/etc/xdg";
}

QString CacheHome() {
    const QString fromEnv = AbsoluteFromEnv("XDG_CACHE_HOME");
    return fromEnv.isEmpty() ? QDir::homePath() + "/.cache" : fromEnv;
}

QString DocumentsDir() {
    const QString fromEnv = AbsoluteFromEnv("XDG_DOCUMENTS_DIR");
    if (!fromEnv.isEmpty()) return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

}  // namespace plat::xdg
