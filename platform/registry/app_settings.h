#pragma once
// The per-application settings store, where the registry routines turn when
// the registry refuses: texts by application, section and key, kept with
// QSettings in $XDG_CONFIG_HOME/zarnip/<application>.conf (INI, UTF-8).
// A section may have levels separated by "\" (or "/"); they nest.

#include <QString>

#include <memory>

namespace plat {

// The stored text, or defaultValue when nothing is stored under those names or
// the store cannot be read.
QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue);

// Stores the text; false when the store refuses (it cannot be written, or it
// holds a file it cannot parse, which is left as it is).
bool SaveSetting(const QString& application, const QString& section, const QString& key, const QString& value);

QString SettingsFilePath(const QString& application);

// Groups the reads and writes of one application's store that this thread
// makes while it lives: the file is read once, and every change is written
// together, in one replacement of the file, by Commit or when the batch ends.
// A batch begun while another is active joins it when it names the same
// application (its Commit does nothing) and is inert otherwise.
class SettingsBatch {
public:
    explicit SettingsBatch(const QString& application);
    ~SettingsBatch();
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;

    // False when the store refused the changes.
    bool Commit();

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace plat
