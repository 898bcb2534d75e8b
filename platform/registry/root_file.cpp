/*
 * Keeps one registry root in a file under the XDG config folders and moves it between disk and
 * file::Contents. Load reads and parses without a lock; only when parsing fails does it take the
 * writer lock, read once more and, if the file is still damaged, rename it aside. Update holds the
 * same lock while it re-reads, lets the caller change the contents and writes them back through a
 * temporary file renamed over the old one. Every writer shares the ".lock" file beside the
 * registry, so changes from several processes are applied one after another rather than lost.
 */
#include "platform/registry/root_file.h"

#include "platform/registry/xdg_folders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::reg {
namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// The exclusive lock every writer of a root holds while it re-reads, changes
// and replaces the file. The kernel drops it if the process dies.
class WriterLock {
public:
    explicit WriterLock(const QString& registryPath) {
        // The lock file is created on demand. flock blocks until the lock is granted and is
        // retried when a signal interrupts it; any other failure closes the file and leaves Held
        // false.
        fd_ = ::open(Native(registryPath + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ < 0) return;
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
                return;
            }
        }
    }
    ~WriterLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// write may take fewer bytes than asked, so this loops, advancing past what was written and
// retrying after EINTR.
bool WriteAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Syncing the folder makes a rename in it durable; failures are ignored.
void SyncFolder(const QString& folder) {
    const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Renames without replacing an existing file.
bool RenameNoReplace(const QByteArray& from, const QByteArray& to) {
    // RENAME_NOREPLACE fails with EEXIST when the target exists; EINVAL or ENOSYS mean the flag is
    // not supported here.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without that flag: link refuses an existing name too.
    if (::link(from.constData(), to.constData()) != 0) return false;
    // If unlink fails, the file is left under both names and false is returned.
    return ::unlink(from.constData()) == 0;
}

}  // namespace

RootFile::RootFile(Root root) : rootName_(RootName(root)) {
    // LocalMachine lives under the first system config folder, every other root under the user's
    // config home.
    const QString base = root == Root::LocalMachine ? xdg::FirstConfigDir() : xdg::ConfigHome();
    path_ = base + "/zarnip/registry/" + rootName_ + ".reg";
}

bool RootFile::Writable() const {
    // The nearest folder that exists must let us create files, and an existing
    // registry file must itself be writable (a user may freeze it).
    QString folder = QFileInfo(path_).absolutePath();
    struct stat st {};
    // Climbs to the nearest folder that exists; for example, if ~/.config/zarnip is absent,
    // ~/.config is checked. Any error but ENOENT, or reaching the top, means not writable.
    while (::stat(Native(folder).constData(), &st) != 0) {
        if (errno != ENOENT) return false;
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder) return false;
        folder = parent;
    }
    if (!S_ISDIR(st.st_mode) || ::access(Native(folder).constData(), W_OK | X_OK) != 0) return false;
    // A stat failure other than ENOENT also counts as not writable.
    if (::stat(Native(path_).constData(), &st) == 0) return ::access(Native(path_).constData(), W_OK) == 0;
    return errno == ENOENT;
}

RootFile::ReadResult RootFile::ReadAll(QByteArray& bytes) const {
    bytes.clear();
    const int fd = ::open(Native(path_).constData(), O_RDONLY | O_CLOEXEC);
    // ENOTDIR (a file where a folder should be) counts as missing.
    if (fd < 0) return (errno == ENOENT || errno == ENOTDIR) ? ReadResult::Missing : ReadResult::Failed;
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return ReadResult::Failed;
        }
        bytes.append(chunk, n);
    }
    ::close(fd);
    return ReadResult::Ok;
}

bool RootFile::MoveAside() const {
    // Local time to the second; names taken within the same second get "-2" up to "-999", after
    // which it gives up.
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    const QByteArray from = Native(path_);
    for (int n = 1; n < 1000; ++n) {
        QString target = path_ + ".corrupt-" + stamp;
        if (n > 1) target += "-" + QString::number(n);
        if (RenameNoReplace(from, Native(target))) {
            SyncFolder(QFileInfo(path_).absolutePath());
            return true;
        }
        // Any error other than an existing name ends the search.
        if (errno != EEXIST) return false;
    }
    return false;
}

bool RootFile::Load(file::Contents& contents) const {
    QByteArray bytes;
    switch (ReadAll(bytes)) {
    // A missing file is an empty registry; a read error yields empty contents and false.
    case ReadResult::Missing: contents = {}; return true;
    case ReadResult::Failed: contents = {}; return false;
    case ReadResult::Ok: break;
    }
    if (file::Parse(bytes, rootName_, contents)) return true;

    // Look again under the lock: a writer may have just fixed it. Where the
    // lock cannot be taken the folder is not ours to change; leave the file.
    contents = {};
    WriterLock lock(path_);
    // Damaged contents are cleared, so the root loads empty; without the lock the damaged file
    // stays in place.
    if (!lock.Held()) return true;
    const ReadResult again = ReadAll(bytes);
    if (again == ReadResult::Ok && file::Parse(bytes, rootName_, contents)) return true;
    contents = {};
    // Moved aside only when the second read worked and still failed to parse; Load returns true
    // either way.
    if (again == ReadResult::Ok) MoveAside();
    return true;
}

bool RootFile::ReplaceWith(const QByteArray& bytes) const {
    const QString temporary = path_ + ".new";
    const QByteArray tmp = Native(temporary);
    // O_TRUNC reuses any leftover ".new", and O_NOFOLLOW refuses one that is a symbolic link.
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return false;
    struct stat old {};
    if (::stat(Native(path_).constData(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);  // keep the user's mode
    // fsync before the rename, so the new name never points at partly written data.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(tmp.constData(), Native(path_).constData()) != 0) {
        ::unlink(tmp.constData());
        return false;
    }
    SyncFolder(QFileInfo(path_).absolutePath());
    return true;
}

Status RootFile::Update(const std::function<bool(file::Contents&)>& change) const {
    // The folder must exist first, as the lock file lives in it.
    if (!QDir().mkpath(QFileInfo(path_).absolutePath())) return Status::IoError;
    WriterLock lock(path_);
    if (!lock.Held()) return Status::IoError;

    file::Contents contents;
    QByteArray bytes;
    switch (ReadAll(bytes)) {
    case ReadResult::Failed: return Status::IoError;
    case ReadResult::Missing: break;
    case ReadResult::Ok:
        // A damaged file is moved aside and the change starts from empty contents; if the move
        // fails, nothing is written.
        if (!file::Parse(bytes, rootName_, contents)) {
            contents = {};
            if (!MoveAside()) return Status::IoError;
        }
        break;
    }
    // The change returns false to leave the file untouched; the lock is held through the write and
    // released on return.
    if (!change(contents)) return Status::Success;
    return ReplaceWith(file::Serialize(contents, rootName_)) ? Status::Success : Status::IoError;
}

}  // namespace plat::reg
