#pragma once
// The values kept for the current user: the registry's HKEY_CURRENT_USER file
// and, for the saves it cannot take, the application's settings store
// (app_settings.h). The rule that makes every save show at the next start:
//
//   Every key a save writes carries the save's number, one more than the
//   highest number any of the files held for that key when the save began,
//   and a load shows each key whole as the file with its highest number holds
//   it, a number that cannot be read counting as higher than any that can.
//   A save reads every file under the locks of both stores and stores nothing
//   when one of them is there but cannot be read or another program keeps a
//   lock; otherwise it replaces one file, the registry when it takes the save
//   and else the settings store, writing there every key whose newest copy
//   lay elsewhere, and it reports success only when that file was replaced
//   and the next load shows what it wrote.
//
// So no file has to be cleared for a save to show: the settings store, and
// the INI file an earlier version kept, are removed after a save only to
// tidy up, and a removal that fails changes nothing a load shows (a damaged
// file is kept aside first, never just deleted). A key is a group saved
// whole: the three options, the hall of fame, any key of another program;
// another program's saves leave this program's keys as they are. The
// destination is chosen once, when the files are read; should the registry
// fail to take its file at the end, the save goes whole into the settings
// store instead. A number past the largest one a line may hold is written
// as one that cannot be read.
//
// Earlier versions wrote no numbers. Between their copies of a key, and only
// while no copy of it has a number, their own rules stand, value by value:
// the INI over the registry where it was written after the registry's file,
// else only where the registry holds nothing; the settings store over both
// while the "@generation" it names is the registry's.

#include "platform/registry/app_settings.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_file.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace plat::reg {

// One reading or one save of the current user's values while it lives; every
// batch begun meanwhile on this thread works on it. A reading reads the files
// once; a save reads them under the locks of the registry and of the settings
// store (each when it can be had), held to its end, so what another program
// saved before is seen and kept and none can save in between.
// A batch begun while another lives joins it, except a save inside a
// reading: that is a save of its own, and when it ends the reading reads the
// files again.
class CurrentUser {
public:
    explicit CurrentUser(Purpose purpose);
    ~CurrentUser();  // what was not committed is dropped
    CurrentUser(const CurrentUser&) = delete;
    CurrentUser& operator=(const CurrentUser&) = delete;

    // The value as the next load would show it, this save's changes
    // included; nullopt when none is stored. The Shell Folders values that
    // the registry answers without holding them (registry.h) come last.
    std::optional<file::Value> Find(const QStringList& key, const QString& name) const;

    // Whether this save goes to the registry (chosen when the files were read).
    bool RegistryTakesIt() const;
    // Whether the registry or the settings store takes this save.
    bool CanStore() const;

    // Keeps the value in this save, its key made with every missing level;
    // false when nothing can store it (and it is not kept) or this only reads.
    bool Set(const QStringList& key, const QString& name, std::uint32_t type, const QByteArray& data);

    // Where a save may go when the registry fails to take its file.
    enum class Fallback { SettingsStore, None };

    // Stores the values set since the start or the last Commit. True when
    // they are kept where the next load shows them, or when there were none,
    // or when this batch only reads or joined another (which stores them).
    // A save that is lost writes one line to stderr naming the folder that
    // refused it.
    bool Commit(Fallback fallback = Fallback::SettingsStore);

    struct State;

private:
    std::unique_ptr<State> own_;  // null when joined to another
    State* state_ = nullptr;      // the state worked on: own_, or the one joined
};

// The registry's own write of one value below HKEY_CURRENT_USER (SetValue):
// a save as above that only the registry may take. AccessDenied when it
// cannot take it, IoError when it was not stored.
Status SetInRegistry(const QStringList& key, const QString& name, std::uint32_t type, const QByteArray& data);

}  // namespace plat::reg
