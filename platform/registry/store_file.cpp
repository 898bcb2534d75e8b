#include "platform/registry/store_file.h"

#include "platform/timing.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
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

StoreFile::StoreFile(QString path, QString rootName, bool removeWhenEmpty, bool countsSaves)
    : rootName_(std::move(rootName)),
      path_(std::move(path)),
      removeWhenEmpty_(removeWhenEmpty),
      countsSaves_(countsSaves) {}

QString StoreFile::Folder() const { return QFileInfo(path_).absolutePath(); }

bool StoreFile::Writable() const {
    // The nearest folder that exists must let us create files, and an existing
    // registry file must itself be writable (a user may freeze it).
    QString folder = QFileInfo(path_).absolutePath();
    struct stat st {};
    while (::stat(Native(folder).constData(), &st) != 0) {
        if (errno != ENOENT) return false;
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder) return false;
        folder = parent;
    }
    if (!S_ISDIR(st.st_mode) || ::access(Native(folder).constData(), W_OK | X_OK) != 0) return false;
    if (::stat(Native(path_).constData(), &st) == 0) return ::access(Native(path_).constData(), W_OK) == 0;
    return errno == ENOENT;
}

namespace {

// Takes the lock on fd, waiting for another program that holds it.
StoreFile::Lock::Outcome TakeLock(int fd) {
    StoreFile::Lock::Outcome outcome = StoreFile::Lock::Outcome::Busy;
    plat::WaitForOtherProgram([&] {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            outcome = StoreFile::Lock::Outcome::Held;
            return true;
        }
        if (errno == EWOULDBLOCK || errno == EINTR) return false;
        outcome = StoreFile::Lock::Outcome::Unavailable;
        return true;
    });
    return outcome;
}

}  // namespace

StoreFile::Lock::Lock(const StoreFile& file) {
    if (!QDir().mkpath(file.Folder())) return;
    const QByteArray lockPath = Native(file.path_ + ".lock");
    fd_ = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // A lock file of another user's (made by a run with other rights) still
    // locks: flock needs no write access.
    if (fd_ < 0 && errno == EACCES) fd_ = ::open(lockPath.constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;
    outcome_ = TakeLock(fd_);
    if (outcome_ != Outcome::Held) {
        ::close(fd_);
        fd_ = -1;
    }
}

StoreFile::Lock::~Lock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

StoreFile::ReadResult StoreFile::ReadAll(QByteArray& bytes) const {
    bytes.clear();
    const int fd = ::open(Native(path_).constData(), O_RDONLY | O_CLOEXEC);
    // A folder on the way that is a plain file holds no file; one that may
    // not be searched may well hold one.
    if (fd < 0) return (errno == ENOENT || errno == ENOTDIR) ? ReadResult::Missing : ReadResult::Failed;
    // Straight into a buffer of the file's size, growing it should the file
    // be longer by now.
    struct stat st {};
    const qsizetype expected = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : 0;
    bytes.resize(expected + 1);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            bytes.clear();
            return ReadResult::Failed;
        }
        got += n;
    }
    ::close(fd);
    bytes.truncate(got);
    return ReadResult::Ok;
}

bool StoreFile::KeepAside() const {
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    const QByteArray from = Native(path_);
    for (int n = 1; n < 1000; ++n) {
        QString target = path_ + ".corrupt-" + stamp;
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

bool StoreFile::Load(file::Contents& contents, bool* damaged) const {
    if (damaged) *damaged = false;
    QByteArray bytes;
    switch (ReadAll(bytes)) {
    case ReadResult::Missing: contents = {}; return true;
    case ReadResult::Failed: contents = {}; return false;
    case ReadResult::Ok: break;
    }
    const bool whole = file::Parse(bytes, rootName_, contents);
    if (damaged) *damaged = !whole;
    return true;
}

bool StoreFile::ReplaceWith(const QByteArray& bytes) const {
    const QString temporary = path_ + ".new";
    const QByteArray tmp = Native(temporary);
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return false;
    struct stat old {};
    if (::stat(Native(path_).constData(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);  // keep the user's mode
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(tmp.constData(), Native(path_).constData()) != 0) {
        ::unlink(tmp.constData());
        return false;
    }
    SyncFolder(Folder());
    return true;
}

bool StoreFile::Remove() const {
    if (::unlink(Native(path_).constData()) != 0 && errno != ENOENT) return false;
    SyncFolder(Folder());
    return true;
}

Status StoreFile::Save(file::Contents& contents, bool replacesDamaged) const {
    if (replacesDamaged && QFileInfo::exists(path_) && !KeepAside()) return Status::IoError;
    if (removeWhenEmpty_ && !HasValues(contents)) return Remove() ? Status::Success : Status::IoError;
    if (countsSaves_) ++contents.generation;
    if (ReplaceWith(file::Serialize(contents, rootName_))) return Status::Success;
    if (countsSaves_) --contents.generation;
    return Status::IoError;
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
