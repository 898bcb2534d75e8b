#pragma once
// The per-application settings store, where the current user's values go
// when the registry cannot take a save (current_user.h).
//
// It is kept in the registry's file form (registry_file.h), in
// $XDG_CONFIG_HOME/zarnip/settings/<application>.reg, and written the same
// way: one replacement of the file under the writers' lock, made from a
// fresh reading; a damaged line costs only itself and the original is kept
// aside; a save killed at any moment leaves the old or the new file. The
// first level of its sections is the application's name, then the key path.
// The file exists only while the store holds a value.

#include "platform/registry/store_file.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace plat {

QString SettingsFilePath(const QString& application);
reg::StoreFile SettingsFile(const QString& application);

// The store as an earlier version kept it, with QSettings, in
// $XDG_CONFIG_HOME/zarnip/<application>.conf (INI). It is only read now, and
// retired once a save has kept its texts elsewhere.
QString LegacySettingsFilePath(const QString& application);

struct Setting {
    QString section;  // key path, levels separated by "\"
    QString key;
    QString value;
};

struct LegacySettings {
    std::vector<Setting> settings;
    bool present = false;   // there is such a file (or a link by its name)
    QDateTime modified;     // when it was last written; invalid when unknown
    bool readable = true;   // false when the file is there but cannot be read
    reg::ReadProblem problem = reg::ReadProblem::None;
    bool whole = true;      // false when a line could not be parsed
};

// What it holds, read straight from its file as a stored file is read
// (store_file.h: a regular file only, never waited on, never too large); a
// line it cannot parse costs only itself.
LegacySettings ReadLegacySettings(const QString& application);

// Removes it, with the temporary files and the lock file that QSettings left
// beside it; a file that did not read whole is kept aside as
// ".corrupt-<time>" instead. False when it is still there.
bool RetireLegacySettings(const QString& application, const LegacySettings& read);

}  // namespace plat
