#pragma once
// The per-application settings store, where the registry routines put what
// the registry refuses: texts by application, section and key.
//
// It is a hive of our registry (registry.h): the same file form, read and
// written by the same routines, in $XDG_CONFIG_HOME/zarnip/settings/<application>.reg.
// So it keeps the registry's guarantees: a save is one replacement of the file
// under the writers' lock, made from a fresh reading; a damaged line costs
// only itself and the original is kept aside; a save killed at any moment
// leaves the old or the new file, and the next save neither waits nor finds
// anything to clear away; names compare and come back exactly as in the
// registry. The file exists only while the store holds a value.
//
// A section may have levels separated by "\"; they nest as keys do.

#include "platform/registry/registry.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace plat {

QString SettingsFilePath(const QString& application);
reg::Hive SettingsHive(const QString& application);

// The stored text; nullopt when the store holds none under those names or
// cannot be read.
std::optional<QString> FindSetting(const QString& application, const QString& section, const QString& key);

// The stored text, or defaultValue.
QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue);

// Stores the text; false when the store refuses (it cannot be written, or the
// section is no valid key path).
bool SaveSetting(const QString& application, const QString& section, const QString& key, const QString& value);

// Removes the text; true when the store holds none under those names now.
bool DeleteSetting(const QString& application, const QString& section, const QString& key);

struct Setting {
    QString section;
    QString key;
    QString value;
};

// Every text the store holds, section by section.
std::vector<Setting> AllSettings(const QString& application);

// Empties the store (its file goes); false when it cannot.
bool ClearSettings(const QString& application);

// Groups the reads and writes of one application's store that this thread
// makes while it lives, as a registry transaction does (registry.h): one
// reading, and for Write one replacement of the file at Commit, under the
// writers' lock held from the start. Changes not committed are dropped.
class SettingsBatch {
public:
    enum class Purpose { Read, Write };
    SettingsBatch(const QString& application, Purpose purpose);

    // False when the store refused the changes.
    bool Commit();
    bool Pending() const { return transaction_.Pending(); }

private:
    reg::Transaction transaction_;
};

// The store as an earlier version kept it, with QSettings, in
// $XDG_CONFIG_HOME/zarnip/<application>.conf (INI). It is only read now, and
// retired once its texts are kept elsewhere.
QString LegacySettingsFilePath(const QString& application);

struct LegacySettings {
    std::vector<Setting> settings;
    QDateTime modified;  // invalid when there is no such file
    bool whole = true;   // false when a line could not be parsed
};

// What it holds; a line it cannot parse costs only itself.
LegacySettings ReadLegacySettings(const QString& application);

// Removes it, with the temporary files and the lock file that QSettings left
// beside it; a file that did not read whole is kept aside as
// ".corrupt-<time>" instead. False when it is still there.
bool RetireLegacySettings(const QString& application, const LegacySettings& read);

}  // namespace plat
