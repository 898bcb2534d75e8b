#include "update/arquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zembo {
namespace {

bool Pasta(const QByteArray& caminho) {
    struct stat st {};
    return ::stat(caminho.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Syncs a file or folder by its path; false when it cannot be done.
bool Sincronizar(const QByteArray& caminho, int modo) {
    const int fd = ::open(caminho.constData(), modo | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool CriarPastaQueFalta(const QString& pasta) {
    if (pasta.isEmpty()) return false;
    // From the folder up to the first thing that exists: what is missing.
    QStringList faltam;
    QString atual = QDir::cleanPath(QFileInfo(pasta).absoluteFilePath());
    struct stat st {};
    while (::stat(QFile::encodeName(atual).constData(), &st) != 0) {
        if (errno != ENOENT) return false;
        faltam.prepend(atual);
        const QString acima = QFileInfo(atual).path();
        if (acima == atual) return false;
        atual = acima;
    }
    if (!S_ISDIR(st.st_mode)) return false;
    for (const QString& p : faltam) {
        // Another copy of the game may be making the same folder right now.
        if (::mkdir(QFile::encodeName(p).constData(), 0700) != 0 && errno != EEXIST) return false;
    }
    return Pasta(QFile::encodeName(pasta));
}

QString ReservarArquivo(const QString& pasta, const QString& modelo) {
    if (!CriarPastaQueFalta(pasta)) return {};
    QTemporaryFile arquivo(QDir(pasta).filePath(modelo));
    arquivo.setAutoRemove(false);
    if (!arquivo.open()) return {};
    return arquivo.fileName();
}

bool ColocarNoLugar(const QString& de, const QString& para, bool duravel) {
    const QByteArray origem = QFile::encodeName(de);
    const QByteArray destino = QFile::encodeName(para);
    if (duravel && !Sincronizar(origem, O_RDONLY)) return false;
    if (::rename(origem.constData(), destino.constData()) != 0) return false;
    // The rename lives in the folder: it is on disk once the folder is.
    if (duravel) Sincronizar(QFile::encodeName(QFileInfo(para).absolutePath()), O_RDONLY | O_DIRECTORY);
    return true;
}

}  // namespace zembo
