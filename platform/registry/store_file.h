#pragma once
// One stored file of keys and values (a root of the registry, or an
// application's settings store) on disk: reading without a lock (the file is
// only ever replaced by a rename, so a reader sees the old or the new
// version) and changing under an exclusive lock on a file beside it.

#include "platform/registry/registry.h"
#include "platform/registry/registry_file.h"

#include <QString>

#include <functional>

namespace plat::reg {

class StoreFile {
public:
    // path: the file; rootName: the first level of its sections. A store
    // that is removeWhenEmpty has no file while it holds no value; one that
    // countsSaves raises its generation by one at every replacement.
    StoreFile(QString path, QString rootName, bool removeWhenEmpty = false, bool countsSaves = false);

    const QString& Path() const { return path_; }
    QString Folder() const;
    bool Writable() const;

    // The current contents, opened for reading only. A missing file is an
    // empty registry; of a damaged file every value that can be read is kept
    // (registry_file.h), and damaged, when given, tells so. False when the
    // file exists but cannot be read (or may exist: a folder on the way that
    // cannot be searched).
    bool Load(file::Contents& contents, bool* damaged = nullptr) const;

    // The exclusive lock every writer holds while it re-reads, changes and
    // replaces the file; it makes the file's folder first. The kernel drops
    // it if the process dies. Held by another program, it is waited for as
    // plat::WaitForOtherProgram waits (timing.h): a few seconds at most.
    class Lock {
    public:
        enum class Outcome {
            Held,
            Busy,         // another program kept it past the wait
            Unavailable,  // its file cannot be made or opened
        };
        explicit Lock(const StoreFile& file);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        Outcome Result() const { return outcome_; }
        bool Held() const { return outcome_ == Outcome::Held; }

    private:
        int fd_ = -1;
        Outcome outcome_ = Outcome::Unavailable;
    };

    // Replaces the file with contents; the caller holds the Lock. A file
    // that countsSaves takes contents' generation plus one, and so does
    // contents once it is saved. When the file it replaces was read as
    // damaged, that original is first kept beside it as ".corrupt-<time>",
    // byte for byte; when it cannot be kept, nothing is replaced (IoError).
    Status Save(file::Contents& contents, bool replacesDamaged) const;

    // Removes the file; true when it is gone.
    bool Remove() const;

    // Locks the root, re-reads it and lets change edit it; when change returns
    // true the file is saved as above. A file that cannot be read is never
    // overwritten: IoError.
    Status Update(const std::function<bool(file::Contents&)>& change) const;

private:
    enum class ReadResult { Ok, Missing, Failed };
    ReadResult ReadAll(QByteArray& bytes) const;
    bool KeepAside() const;
    bool ReplaceWith(const QByteArray& bytes) const;

    QString rootName_;
    QString path_;
    bool removeWhenEmpty_ = false;
    bool countsSaves_ = false;
};

// The file of a root of the registry (registry.h); it counts its saves.
StoreFile RootFile(Root root);

}  // namespace plat::reg
