#pragma once
// A new file of the player's own (mode 0600), made in a folder that is
// already open: never through a link, never over a file that stands there.
// Where the file system allows it, the file has no name until its owner
// gives it one, so a process killed while it writes leaves nothing behind.
// Elsewhere it gets a name of its own at once; that name carries the id of
// the process that made it, so that a later process can remove what a
// killed one left (RemoveLeftovers).
//
// Names given by NewFile: prefix "." process id "." six letters or digits,
// then suffix ("temp01.4242.a9Xk2Q.dat").

#include <QString>
#include <QtGlobal>

#include <memory>

#include <sys/types.h>

namespace plat {

// Which file a path or a descriptor leads to.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const FileId&, const FileId&) = default;
};

class NewFile {
public:
    // The file in the folder open as folderFd, whose real path is
    // folderPath; nullptr when none can be made.
    static std::unique_ptr<NewFile> Create(int folderFd, const QString& folderPath, const QString& prefix,
                                           const QString& suffix);
    // A file that was never kept is removed (one without a name simply goes).
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    bool Write(const char* data, qint64 size);
    FileId Id() const;

    // Gives the file its own name where it has none yet and leaves it there
    // for the caller. Its path, or "" when it cannot be named.
    QString Keep();

    // Puts the file at name in its folder with one rename, replacing what
    // stood there. durable: its data reach the disk before the rename, and
    // the rename itself after it, so a power cut leaves the old file or the
    // whole new one at name.
    bool PlaceAt(const QString& name, bool durable);

    // Where the file stands now, its folder's links resolved ("" while it
    // has no name).
    QString Path() const;

private:
    NewFile(int folderFd, QString folderPath, QString prefix, QString suffix);
    QString NewName() const;
    bool GiveName();  // links a file without a name under a new name of its own

    int folderFd_;
    int fd_ = -1;
    QString folderPath_;
    QString prefix_;
    QString suffix_;
    QString name_;  // empty while the file has no name
    bool kept_ = false;
};

// Removes from the folder open as folderFd the files that NewFile named
// there under prefix and suffix for a process that has ended: the player's
// own plain files only, whose names follow the pattern exactly. Files of a
// process still running, of another user or of another name stay.
void RemoveLeftovers(int folderFd, const QString& prefix, const QString& suffix);

}  // namespace plat
