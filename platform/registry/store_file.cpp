#include "platform/registry/store_file.h"

#include "platform/registry/save_steps.h"
#include "platform/timing.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::reg {
namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

bool WriteAll(int fd, QByteArrayView bytes) {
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

void SyncFolder(const QString& folder) {
    const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Copies the file from into a new file to (never over an existing one).
// 0, or the errno of the failure.
int CopyToNewFile(const QByteArray& from, const QByteArray& to) {
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    struct stat st {};
    const mode_t mode = ::fstat(in, &st) == 0 ? (st.st_mode & 07777) : 0600;
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    int error = 0;
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(in, chunk.data(), static_cast<size_t>(chunk.size()));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        if (!WriteAll(out, QByteArrayView(chunk.constData(), n))) {
            error = errno;
            break;
        }
    }
    if (error == 0 && ::fsync(out) != 0) error = errno;
    if (::close(out) != 0 && error == 0) error = errno;
    ::close(in);
    if (error != 0) ::unlink(to.constData());
    return error;
}

bool HasValues(const file::Contents& contents) {
    return std::any_of(contents.keys.begin(), contents.keys.end(), [](const file::Key& k) { return !k.values.empty(); });
}

}  // namespace

StoreFile::StoreFile(QString path, QString rootName, bool removeWhenEmpty)
    : rootName_(std::move(rootName)), path_(std::move(path)), removeWhenEmpty_(removeWhenEmpty) {}

QString StoreFile::Folder() const { return QFileInfo(path_).absolutePath(); }

QString StoreFile::Target() const {
    struct stat st {};
    if (::lstat(Native(path_).constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return path_;
    // A link (a dotfile manager's): the file it names, which must be there.
    char* resolved = ::realpath(Native(path_).constData(), nullptr);
    if (!resolved) return {};
    const QString target = QFile::decodeName(resolved);
    std::free(resolved);
    return target;
}

bool StoreFile::Writable() const {
    const QString target = Target();
    if (target.isEmpty()) return false;
    // The nearest folder that exists must let us create files, and an existing
    // file must itself be writable (a user may freeze it).
    QString folder = QFileInfo(target).absolutePath();
    struct stat st {};
    while (::stat(Native(folder).constData(), &st) != 0) {
        if (errno != ENOENT) return false;
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder) return false;
        folder = parent;
    }
    if (!S_ISDIR(st.st_mode) || ::access(Native(folder).constData(), W_OK | X_OK) != 0) return false;
    if (::stat(Native(target).constData(), &st) == 0) return ::access(Native(target).constData(), W_OK) == 0;
    return errno == ENOENT;
}

bool StoreFile::Removable() const { return ::access(Native(Folder()).constData(), W_OK | X_OK) == 0; }

namespace {

// Takes the lock on fd, waiting for another program that holds it.
StoreFile::Lock::Outcome TakeLock(int fd, const QString& path) {
    StoreFile::Lock::Outcome outcome = StoreFile::Lock::Outcome::Busy;
    bool waiting = false;
    plat::WaitForOtherProgram([&] {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            outcome = StoreFile::Lock::Outcome::Held;
            return true;
        }
        if (errno == EWOULDBLOCK || errno == EINTR) {
            if (!waiting) AtSaveStep(SaveStep::Wait, path);
            waiting = true;
            return false;
        }
        outcome = StoreFile::Lock::Outcome::Unavailable;
        return true;
    });
    return outcome;
}

// Opens the lock file, making it when there is none. Nothing is made through
// a link: one that names nothing leaves the lock unavailable. A lock file of
// another user's (made by a run with other rights) still locks: flock needs
// no write access. Never blocks, whatever lies there.
int OpenLockFile(const QByteArray& path) {
    constexpr int kFlags = O_NONBLOCK | O_CLOEXEC;
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::open(path.constData(), O_RDWR | kFlags);
        if (fd < 0 && errno == EACCES) fd = ::open(path.constData(), O_RDONLY | kFlags);
        if (fd >= 0 || errno != ENOENT) return fd;
        fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | kFlags, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
        // Made meanwhile by another program, or a link to nothing: once more.
    }
    return -1;
}

}  // namespace

StoreFile::Lock::Lock(const StoreFile& file, bool makeFolder) {
    const QString lockPath = file.path_ + ".lock";
    AtSaveStep(SaveStep::Lock, lockPath);
    if (makeFolder ? !QDir().mkpath(file.Folder()) : !QFileInfo(file.Folder()).isDir()) return;
    fd_ = OpenLockFile(Native(lockPath));
    if (fd_ < 0) return;
    outcome_ = TakeLock(fd_, lockPath);
    if (outcome_ != Outcome::Held) {
        ::close(fd_);
        fd_ = -1;
    }
}

StoreFile::Lock::~Lock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

ReadResult ReadStoredBytes(const QString& file, QByteArray& bytes, ReadProblem& why) {
    bytes.clear();
    why = ReadProblem::None;
    AtSaveStep(SaveStep::Read, file);
    const QByteArray path = Native(file);
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) {
        // A folder on the way that is a plain file holds no file; one that
        // may not be searched may well hold one.
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        why = ReadProblem::Unreadable;
        return ReadResult::Failed;
    }
    const bool link = S_ISLNK(st.st_mode);
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Gone since it was seen (a store retired meanwhile), unless a link names nothing.
        if (errno == ENOENT && !link) return ReadResult::Missing;
        why = ReadProblem::Unreadable;
        return ReadResult::Failed;
    }
    const auto fail = [&](ReadProblem problem) {
        ::close(fd);
        bytes.clear();
        why = problem;
        return ReadResult::Failed;
    };
    if (::fstat(fd, &st) != 0) return fail(ReadProblem::Unreadable);
    if (!S_ISREG(st.st_mode)) return fail(ReadProblem::NotAFile);
    if (st.st_size > kMaxStoredFileBytes) return fail(ReadProblem::TooLarge);
    // Straight into a buffer of the file's size, growing it should the file
    // be longer by now, up to one byte past the bound.
    bytes.resize(static_cast<qsizetype>(st.st_size) + 1);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > kMaxStoredFileBytes) return fail(ReadProblem::TooLarge);
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, kMaxStoredFileBytes + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(ReadProblem::Unreadable);
        }
        got += n;
    }
    ::close(fd);
    if (got > kMaxStoredFileBytes) {
        bytes.clear();
        why = ReadProblem::TooLarge;
        return ReadResult::Failed;
    }
    bytes.truncate(got);
    return ReadResult::Ok;
}

bool StoreFile::KeepAside() const {
    const QString original = Target();
    if (original.isEmpty()) return false;
    AtSaveStep(SaveStep::KeepAside, original);
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    const QByteArray from = Native(original);
    for (int n = 1; n < 1000; ++n) {
        QString target = original + ".corrupt-" + stamp;
        if (n > 1) target += "-" + QString::number(n);
        const QByteArray to = Native(target);
        // A second name for the very file costs nothing; where the file
        // system has no hard links, a copy.
        if (::link(from.constData(), to.constData()) == 0) return true;
        if (errno == EEXIST) continue;
        const int copied = CopyToNewFile(from, to);
        if (copied == 0) return true;
        if (copied != EEXIST) return false;
    }
    return false;
}

bool StoreFile::Load(file::Contents& contents, bool* damaged, ReadProblem* why) const {
    if (damaged) *damaged = false;
    QByteArray bytes;
    ReadProblem problem = ReadProblem::None;
    const ReadResult result = ReadStoredBytes(path_, bytes, problem);
    if (why) *why = problem;
    switch (result) {
    case ReadResult::Missing: contents = {}; return true;
    case ReadResult::Failed: contents = {}; return false;
    case ReadResult::Ok: break;
    }
    const bool whole = file::Parse(bytes, rootName_, contents);
    if (damaged) *damaged = !whole;
    return true;
}

bool StoreFile::ReplaceWith(const QByteArray& bytes) const {
    // Through a link, the file it names is replaced and the link stays.
    const QString target = Target();
    if (target.isEmpty()) return false;
    AtSaveStep(SaveStep::Write, target);
    const QByteArray tmp = Native(target + ".new");
    const QByteArray into = Native(target);
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return false;
    struct stat old {};
    if (::stat(into.constData(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);  // keep the user's mode
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (written && closed) AtSaveStep(SaveStep::Rename, target);
    if (!written || !closed || ::rename(tmp.constData(), into.constData()) != 0) {
        ::unlink(tmp.constData());
        return false;
    }
    SyncFolder(QFileInfo(target).absolutePath());
    return true;
}

bool StoreFile::Remove() const {
    AtSaveStep(SaveStep::Remove, path_);
    if (::unlink(Native(path_).constData()) != 0 && errno != ENOENT) return false;
    SyncFolder(Folder());
    return true;
}

bool StoreFile::Retire(bool damaged) const {
    struct stat st {};
    if (::lstat(Native(path_).constData(), &st) != 0) return errno == ENOENT || errno == ENOTDIR;
    if (damaged && !KeepAside()) return false;
    return Remove();
}

Status StoreFile::Save(const file::Contents& contents, bool replacesDamaged) const {
    if (replacesDamaged && QFileInfo::exists(path_) && !KeepAside()) return Status::IoError;
    if (removeWhenEmpty_ && !HasValues(contents)) return Remove() ? Status::Success : Status::IoError;
    return ReplaceWith(file::Serialize(contents, rootName_)) ? Status::Success : Status::IoError;
}

Status StoreFile::Update(const std::function<bool(file::Contents&)>& change) const {
    const Lock lock(*this);
    if (!lock.Held()) return Status::IoError;
    file::Contents contents;
    bool damaged = false;
    if (!Load(contents, &damaged)) return Status::IoError;
    if (!change(contents)) return Status::Success;
    return Save(contents, damaged);
}

}  // namespace plat::reg
