#include "common/run_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <signal.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace zembo::testing {
namespace {

constexpr long kTmpfsMagic = 0x01021994;
const QString kPrefix = QStringLiteral("zembo-tests-");

QString Base() {
    const QString ram = QStringLiteral("/dev/shm");
    struct statfs fs {};
    if (::statfs(QFile::encodeName(ram).constData(), &fs) == 0 && static_cast<long>(fs.f_type) == kTmpfsMagic &&
        ::access(QFile::encodeName(ram).constData(), W_OK | X_OK) == 0) {
        return ram;
    }
    return QDir::tempPath();
}

void RemoveAll(const QString& path) {
    if (QDir(path).removeRecursively()) return;
    // A folder a test left closed to its owner: open them all and try again.
    QDirIterator it(path, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) ::chmod(QFile::encodeName(it.next()).constData(), 0700);
    QDir(path).removeRecursively();
}

// The folders of runs whose process is gone (killed at a time-out, crashed).
void RemoveLeftovers(const QString& base) {
    static const QRegularExpression name(QStringLiteral("^") + kPrefix + QStringLiteral("(\\d+)-"));
    const QFileInfoList entries = QDir(base).entryInfoList({kPrefix + "*"}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QRegularExpressionMatch m = name.match(entry.fileName());
        if (!m.hasMatch() || entry.ownerId() != ::geteuid()) continue;
        const pid_t pid = static_cast<pid_t>(m.captured(1).toLong());
        if (::kill(pid, 0) == -1 && errno == ESRCH) RemoveAll(entry.absoluteFilePath());
    }
}

}  // namespace

RunFolder::RunFolder() {
    QStringList bases{Base(), QDir::tempPath()};
    bases.removeDuplicates();
    for (const QString& base : bases) RemoveLeftovers(base);
    for (const QString& base : bases) {
        QByteArray pattern = QFile::encodeName(base + "/" + kPrefix + QString::number(::getpid()) + "-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) continue;
        // Like /tmp: a child that gives up root's rights may still make its files here.
        ::chmod(pattern.constData(), 01777);
        path_ = QFile::decodeName(pattern);
        qputenv("TMPDIR", pattern);
        return;
    }
}

RunFolder::~RunFolder() {
    if (!path_.isEmpty()) RemoveAll(path_);
}

}  // namespace zembo::testing
