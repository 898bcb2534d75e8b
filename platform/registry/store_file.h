#pragma once
// One stored file of keys and values (a root of the registry, or an
// application's settings store) on disk: reading without a lock (the file is
// only ever replaced by a rename, so a reader sees the old or the new
// version) and changing under an exclusive lock on a file beside it.
//
// Only a regular file is read, opened without blocking (a pipe or a device
// put in its place is refused, never waited on or read) and never beyond
// kMaxStoredFileBytes. A link is followed to the file it names, which a save
// replaces, so the link stays; a link to nothing counts as a file that cannot
// be read.

#include "platform/registry/registry.h"
#include "platform/registry/registry_file.h"

#include <QString>

#include <functional>

namespace plat::reg {

// Far above anything the programs write (a few kilobytes), so that only a
// file that is not ours is refused.
inline constexpr qint64 kMaxStoredFileBytes = 16 * 1024 * 1024;

// Why a file that is there could not be read.
enum class ReadProblem {
    None,
    Unreadable,  // no access, a link to nothing, an error while reading
    NotAFile,    // a folder, a pipe, a device
    TooLarge,    // beyond kMaxStoredFileBytes
};

enum class ReadResult { Ok, Missing, Failed };

// The bytes of a stored file, read as described above; the step hook sees a
// Read of it.
ReadResult ReadStoredBytes(const QString& path, QByteArray& bytes, ReadProblem& why);

class StoreFile {
public:
    // path: the file; rootName: the first level of its sections. A store
    // that is removeWhenEmpty has no file while it holds no value.
    StoreFile(QString path, QString rootName, bool removeWhenEmpty = false);

    const QString& Path() const { return path_; }
    QString Folder() const;
    bool Writable() const;
    // Whether Retire can take the file away (its folder lets us), whatever
    // the file's own rights.
    bool Removable() const;

    // The current contents, opened for reading only. A missing file is an
    // empty registry; of a damaged file every value that can be read is kept
    // (registry_file.h), and damaged, when given, tells so. False when the
    // file exists but cannot be read (or may exist: a folder on the way that
    // cannot be searched), with why when given.
    bool Load(file::Contents& contents, bool* damaged = nullptr, ReadProblem* why = nullptr) const;

    // The exclusive lock every writer holds while it re-reads, changes and
    // replaces the file; it makes the file's folder first when asked to
    // (else a missing folder leaves it Unavailable). The kernel drops it if
    // the process dies. Held by another program, it is waited for as
    // plat::WaitForOtherProgram waits (timing.h): a few seconds at most.
    class Lock {
    public:
        enum class Outcome {
            Held,
            Busy,         // another program kept it past the wait
            Unavailable,  // its file cannot be made or opened
        };
        explicit Lock(const StoreFile& file, bool makeFolder = true);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        Outcome Result() const { return outcome_; }
        bool Held() const { return outcome_ == Outcome::Held; }

    private:
        int fd_ = -1;
        Outcome outcome_ = Outcome::Unavailable;
    };

    // Replaces the file with contents; the caller holds the Lock. When the
    // file it replaces was read as damaged, that original is first kept
    // beside it as ".corrupt-<time>", byte for byte; when it cannot be kept,
    // nothing is replaced (IoError).
    Status Save(const file::Contents& contents, bool replacesDamaged) const;

    // Removes the file (a link, not what it names); true when it is gone.
    // A file read as damaged is kept aside first, and stays when it cannot be.
    bool Retire(bool damaged) const;

    // Locks the root, re-reads it and lets change edit it; when change returns
    // true the file is saved as above. A file that cannot be read is never
    // overwritten: IoError.
    Status Update(const std::function<bool(file::Contents&)>& change) const;

private:
    QString Target() const;
    bool KeepAside() const;
    bool Remove() const;
    bool ReplaceWith(const QByteArray& bytes) const;

    QString rootName_;
    QString path_;
    bool removeWhenEmpty_ = false;
};

// The file of a root of the registry (registry.h).
StoreFile RootFile(Root root);

}  // namespace plat::reg
