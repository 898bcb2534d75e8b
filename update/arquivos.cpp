#include "update/arquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>

#include <sys/stat.h>

namespace zembo {
namespace {

bool Pasta(const QByteArray& caminho) {
    struct stat st {};
    return ::stat(caminho.constData(), &st) == 0 && S_ISDIR(st.st_mode);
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

}  // namespace zembo
