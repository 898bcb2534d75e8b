#pragma once
// A folder where no one but the player (and root) can put, replace or take
// away a file, checked the way a careful program checks one before it trusts
// what it finds there: the folder and every folder above it, up to the
// player's home (or up to the root when it lies elsewhere), belong to the
// player or to root, and none of them can be written by its group or by
// others unless it is sticky (then others cannot touch the player's own
// entries in it, and every entry on the way down is the player's or root's).
// Links on the way are followed first: what is checked is where the folder
// really is.

#include <QString>

namespace plat {

class PrivateFolder {
public:
    enum class Check {
        Private,     // safe: open for the player's own files
        NotPrivate,  // another user could change what is in it
        Unusable,    // missing, no folder, or it cannot be opened
    };

    explicit PrivateFolder(const QString& path);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    Check check() const { return check_; }
    // The checked folder, open while it is private (else -1); files are made
    // through it, so a path changed after the check cannot redirect them.
    int fd() const { return fd_; }
    // Where the folder really is ("" when it cannot be found).
    const QString& realPath() const { return realPath_; }

private:
    Check check_ = Check::Unusable;
    int fd_ = -1;
    QString realPath_;
};

}  // namespace plat
