#include "update/utilitarios.h"

#include "game/support/registro.h"

#include <QDir>
#include <QFileInfo>

namespace zembo {
namespace {

const QString kShellFolders = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");

// A folder or plain file of that name; hidden entries do not count, and an
// error during the look-up counts as nothing there.
bool Existe(const QString& caminho) {
    if (caminho.isEmpty()) return false;
    const QFileInfo info(caminho);
    return info.exists() && (info.isDir() || info.isFile()) && !info.isHidden();
}

QString ComBarra(QString pasta) {
    if (!pasta.endsWith(u'/')) pasta += u'/';
    return pasta;
}

}  // namespace

QString GetPastaPessoal() {
    QString x = GetValorReg(plat::reg::Root::CurrentUser, kShellFolders, QStringLiteral("Personal"), QString());
    // Where Windows fell back to the drive's root, the home folder is ours.
    if (!Existe(x)) x = QDir::homePath();
    return ComBarra(x);
}

QString GetPastaTemp() {
    QString t = qEnvironmentVariable("TEMP");
    if (!Existe(t)) t = GetValorReg(plat::reg::Root::CurrentUser, kShellFolders, QStringLiteral("Cache"), QString());
    return ComBarra(t);
}

}  // namespace zembo
