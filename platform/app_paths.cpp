/*
 * Resolves the program folder: a set override first, else the running application's folder, else
 * the current directory; picture paths sit under its "pictures" folder.
 */
#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QDir>

namespace plat {
namespace {
QString g_override;
}

QString ProgramFolder() {
    if (!g_override.isEmpty()) return g_override;
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void SetProgramFolder(const QString& folder) { g_override = folder; }

QString PicturePath(const QString& fileName) { return ProgramFolder() + "/pictures/" + fileName; }

}  // namespace plat
