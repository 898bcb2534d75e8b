#include "platform/private_folder.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

// The real place of a path, links resolved; "" when it does not exist.
QString RealPath(const QString& path) {
    if (path.isEmpty()) return {};
    char* real = ::realpath(QFile::encodeName(path).constData(), nullptr);
    if (!real) return {};
    const QString result = QFile::decodeName(real);
    std::free(real);
    return result;
}

// Nobody but the player or root may change what this folder holds.
bool OnlyThePlayerCanChange(const struct stat& st) {
    const uid_t player = ::geteuid();
    if (!S_ISDIR(st.st_mode)) return false;
    if (st.st_uid != player && st.st_uid != 0) return false;
    // A sticky folder lets others add entries but not touch ours; each entry
    // on our way down is checked in turn to be the player's or root's.
    const bool othersWrite = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    return !othersWrite || (st.st_mode & S_ISVTX) != 0;
}

QString Parent(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// The folder open as fd (at realPath) and each folder above it, stopping
// after the player's home or the root.
bool ChainIsPrivate(int fd, const QString& realPath) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !OnlyThePlayerCanChange(st)) return false;
    const QString home = RealPath(QDir::homePath());
    for (QString current = realPath; current != home && current != QStringLiteral("/");) {
        current = Parent(current);
        if (::lstat(QFile::encodeName(current).constData(), &st) != 0 || !OnlyThePlayerCanChange(st)) return false;
    }
    return true;
}

}  // namespace

PrivateFolder::PrivateFolder(const QString& path) : realPath_(RealPath(path)) {
    if (realPath_.isEmpty()) return;
    fd_ = ::open(QFile::encodeName(realPath_).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) return;
    if (ChainIsPrivate(fd_, realPath_)) {
        check_ = Check::Private;
        return;
    }
    check_ = Check::NotPrivate;
    ::close(fd_);
    fd_ = -1;
}

PrivateFolder::~PrivateFolder() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace plat
