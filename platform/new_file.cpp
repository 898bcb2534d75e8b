/*
 * Makes a new file in a folder given by descriptor. It prefers an unnamed O_TMPFILE file and falls
 * back to a randomly named one, and it deletes the file on destruction unless it was kept or
 * placed. GiveName links an unnamed file into the folder through /proc under a fresh name, and
 * PlaceAt then renames it to its final name, with fsync of the file and the folder when durable.
 * RemoveLeftovers deletes files named by this pattern whose process has ended.
 */
#include "platform/new_file.h"

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

// Tries at a fresh name before giving up: each one clashes only with a file
// of this very process, so a few are plenty.
constexpr int kNameTries = 100;

QByteArray Encoded(const QString& name) { return QFile::encodeName(name); }

QByteArray ProcPath(int fd) { return "/proc/self/fd/" + QByteArray::number(fd); }

// A file without a name, when the file system makes one and it can be
// named later (through /proc); -1 otherwise.
int UnnamedFile(int folderFd) {
    const int fd = ::openat(folderFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    // An unnamed file is used only if /proc exposes it, because GiveName links from that path;
    // otherwise the named fallback is taken.
    if (::access(ProcPath(fd).constData(), F_OK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Signal 0 only tests the process. ESRCH means no such process, while EPERM (alive but not ours)
// counts as still running.
bool ProcessHasEnded(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

NewFile::NewFile(int folderFd, QString folderPath, QString prefix, QString suffix)
    : folderFd_(folderFd), folderPath_(std::move(folderPath)), prefix_(std::move(prefix)), suffix_(std::move(suffix)) {}

std::unique_ptr<NewFile> NewFile::Create(int folderFd, const QString& folderPath, const QString& prefix,
                                         const QString& suffix) {
    // The object owns a duplicate of the folder descriptor and closes it in the destructor; the
    // caller keeps its own.
    const int folder = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (folder < 0) return nullptr;
    std::unique_ptr<NewFile> file(new NewFile(folder, folderPath, prefix, suffix));
    file->fd_ = UnnamedFile(folder);
    for (int i = 0; file->fd_ < 0 && i < kNameTries; ++i) {
        const QString name = file->NewName();
        // O_EXCL fails on a taken name instead of opening it, and O_NOFOLLOW refuses a symlink.
        // EEXIST tries another name; any other error gives up.
        file->fd_ = ::openat(folder, Encoded(name).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file->fd_ >= 0) file->name_ = name;
        else if (errno != EEXIST) break;
    }
    if (file->fd_ < 0) return nullptr;
    return file;
}

NewFile::~NewFile() {
    if (fd_ >= 0) ::close(fd_);
    // An unnamed file vanishes on close; only a named file that was not kept must be unlinked.
    if (!kept_ && !name_.isEmpty()) ::unlinkat(folderFd_, Encoded(name_).constData(), 0);
    ::close(folderFd_);
}

QString NewFile::NewName() const {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString letters;
    for (int i = 0; i < 6; ++i) letters += QChar::fromLatin1(kLetters[QRandomGenerator::system()->bounded(62)]);
    // Example: prefix "save", pid 4321 and suffix ".tmp" give "save.4321.aB3xQ9.tmp";
    // RemoveLeftovers reads the pid back out of the name.
    return prefix_ + u'.' + QString::number(::getpid()) + u'.' + letters + suffix_;
}

bool NewFile::Write(const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, static_cast<size_t>(size));
        // An interrupted write is retried, a short write advances and continues, and 0 or an error
        // fails.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

FileId NewFile::Id() const {
    struct stat st {};
    // A failed fstat gives a default FileId.
    if (::fstat(fd_, &st) != 0) return {};
    return {st.st_dev, st.st_ino};
}

bool NewFile::GiveName() {
    if (!name_.isEmpty()) return true;
    for (int i = 0; i < kNameTries; ++i) {
        const QString name = NewName();
        // A new entry: it fails, and is tried again, where the name is taken.
        if (::linkat(AT_FDCWD, ProcPath(fd_).constData(), folderFd_, Encoded(name).constData(), AT_SYMLINK_FOLLOW) == 0) {
            name_ = name;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

QString NewFile::Keep() {
    if (!GiveName()) return {};
    kept_ = true;
    return Path();
}

QString NewFile::Path() const {
    if (name_.isEmpty()) return {};
    return folderPath_.endsWith(u'/') ? folderPath_ + name_ : folderPath_ + u'/' + name_;
}

bool NewFile::PlaceAt(const QString& name, bool durable) {
    // The data is flushed before the file gets its final name, so a durable name never points at
    // unwritten contents.
    if (durable && ::fsync(fd_) != 0) return false;
    if (!GiveName()) return false;
    // renameat replaces any existing file of that name in one step.
    if (::renameat(folderFd_, Encoded(name_).constData(), folderFd_, Encoded(name).constData()) != 0) return false;
    name_ = name;
    kept_ = true;
    // The rename lives in the folder: it is on disk once the folder is.
    if (durable) ::fsync(folderFd_);
    return true;
}

void RemoveLeftovers(int folderFd, const QString& prefix, const QString& suffix) {
    // Matches prefix.pid.six letters plus suffix, as NewName builds them; prefix and suffix are
    // escaped so their dots match only dots.
    const QRegularExpression pattern(QStringLiteral("^%1\\.([0-9]{1,10})\\.[A-Za-z0-9]{6}%2$")
                                         .arg(QRegularExpression::escape(prefix), QRegularExpression::escape(suffix)));
    // fdopendir takes a duplicate because closedir closes it; the caller's folderFd stays open.
    const int listFd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (listFd < 0) return;
    DIR* folder = ::fdopendir(listFd);
    if (!folder) {
        ::close(listFd);
        return;
    }
    ::rewinddir(folder);
    while (const dirent* entry = ::readdir(folder)) {
        const QRegularExpressionMatch match = pattern.match(QFile::decodeName(entry->d_name));
        if (!match.hasMatch()) continue;
        const pid_t pid = static_cast<pid_t>(match.captured(1).toLongLong());
        // Files of this process, and of processes still running or not visible to us, are left
        // alone.
        if (pid <= 0 || pid == ::getpid() || !ProcessHasEnded(pid)) continue;
        struct stat st {};
        if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        // Only regular files owned by this user are removed; a symlink is examined itself and not
        // followed.
        if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(folder);
}

}  // namespace plat
