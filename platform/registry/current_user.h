#pragma once
// The values kept for the current user: the registry's HKEY_CURRENT_USER file
// and, for the saves it cannot take, the application's settings store
// (app_settings.h). The rule that makes every save show at the next start:
//
//   The registry file counts the saves it takes and the settings store names
//   the count it was written over, so a load lays the store's values over the
//   registry's only while that count is the registry's, and each save the
//   registry takes, having taken the store's values in first, retires the
//   store whatever becomes of its file.
//   A save reads every file first and stores nothing when one of them is
//   there but cannot be read or another program keeps the lock; otherwise it
//   goes whole into the registry when the registry can take it, else into the
//   settings store, and it reports success only when one of them took it.
//
// The store an earlier version kept, an INI file, is read too until a save
// takes its values in and retires it: over the registry where it was written
// after the registry's file, else only where the registry holds nothing (as
// that version read it); the settings store lies over both.
//
// A save writes what it was given; callers that keep a group of values (the
// options, the hall of fame) give the whole group, so that a load never
// shows part of one save and part of another.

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
// once; a save reads them under the registry's lock, held to its end (and the
// settings store's, when the registry cannot take it), so what another
// program saved before is seen and kept and none can save in between.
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

    // Whether the registry takes this save.
    bool RegistryTakesIt() const;
    // Whether the registry or the settings store can take this save.
    bool CanStore() const;

    // Keeps the value in this save, its key made with every missing level;
    // false when nothing can store it (and it is not kept) or this only reads.
    bool Set(const QStringList& key, const QString& name, std::uint32_t type, const QByteArray& data);

    // Stores the values set since the start or the last Commit. True when
    // they are kept where the next load shows them, or when there were none,
    // or when this batch only reads or joined another (which stores them).
    // A save that is lost writes one line to stderr naming the folder that
    // refused it.
    bool Commit();

    struct State;

private:
    std::unique_ptr<State> own_;  // null when joined to another
    State* state_ = nullptr;      // the state worked on: own_, or the one joined
};

}  // namespace plat::reg
