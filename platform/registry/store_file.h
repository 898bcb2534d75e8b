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
    // that is removeWhenEmpty has no file while it holds no value.
    StoreFile(QString path, QString rootName, bool removeWhenEmpty = false);

    const QString& Path() const { return path_; }
    bool Writable() const;

    // The current contents, opened for reading only. A missing file is an
    // empty registry; of a damaged file every value that can be read is kept
    // (registry_file.h), and damaged, when given, tells so. False when the
    // file exists but cannot be read.
    bool Load(file::Contents& contents, bool* damaged = nullptr) const;

    // The exclusive lock every writer of a root holds while it re-reads,
    // changes and replaces the file; it makes the root's folder first. The
    // kernel drops it if the process dies.
    class Lock {
    public:
        explicit Lock(const StoreFile& file);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        bool Held() const { return fd_ >= 0; }

    private:
        int fd_ = -1;
    };

    // Replaces the file with contents; the caller holds the Lock. When the
    // file it replaces was read as damaged, that original is first kept
    // beside it as ".corrupt-<time>", byte for byte; when it cannot be kept,
    // nothing is replaced (IoError).
    Status Save(const file::Contents& contents, bool replacesDamaged) const;

    // Locks the root, re-reads it and lets change edit it; when change returns
    // true the file is saved as above. A file that cannot be read is never
    // overwritten: IoError.
    Status Update(const std::function<bool(file::Contents&)>& change) const;

private:
    enum class ReadResult { Ok, Missing, Failed };
    ReadResult ReadAll(QByteArray& bytes) const;
    bool KeepAside() const;
    bool ReplaceWith(const QByteArray& bytes) const;
    bool Remove() const;

    QString rootName_;
    QString path_;
    bool removeWhenEmpty_ = false;
};

}  // namespace plat::reg
