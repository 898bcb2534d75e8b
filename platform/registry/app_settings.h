#pragma once
// The per-application settings store, where the registry routines turn when
// the registry refuses: texts by application, section and key, kept with
// QSettings in $XDG_CONFIG_HOME/zarnip/<application>.conf (INI, UTF-8).
// A section may have levels separated by "\" (or "/"); they nest.

#include <QString>

namespace plat {

// The stored text, or defaultValue when nothing is stored under those names or
// the store cannot be read.
QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue);

// Stores the text; false when the store refuses (it cannot be written, or it
// holds a file it cannot parse, which is left as it is).
bool SaveSetting(const QString& application, const QString& section, const QString& key, const QString& value);

QString SettingsFilePath(const QString& application);

}  // namespace plat
