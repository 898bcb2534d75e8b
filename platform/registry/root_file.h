#pragma once
// One root of the registry on disk: reading without a lock (the file is only
// ever replaced by a rename, so a reader sees the old or the new version) and
// changing under an exclusive lock on a file beside it.

#include "platform/registry/registry.h"
#include "platform/registry/registry_file.h"

#include <QString>

#include <functional>

namespace plat::reg {

class RootFile {
public:
    explicit RootFile(Root root);

    const QString& Path() const { return path_; }
    bool Writable() const;

    // The current contents. A missing file is an empty registry; a file that
    // cannot be parsed is moved aside (when the folder allows) and reads as
    // empty. False when the file exists but cannot be read.
    bool Load(file::Contents& contents) const;

    // Locks the root, re-reads it and lets change edit it; when change returns
    // true the file is replaced. A file that cannot be read, or a malformed
    // one that cannot be moved aside, is never overwritten: IoError.
    Status Update(const std::function<bool(file::Contents&)>& change) const;

private:
    enum class ReadResult { Ok, Missing, Failed };
    ReadResult ReadAll(QByteArray& bytes) const;
    bool MoveAside() const;
    bool ReplaceWith(const QByteArray& bytes) const;

    QString rootName_;
    QString path_;
};

}  // namespace plat::reg
