/*
 * Opens a path or address with the desktop's handler: text containing "://" is an address,
 * anything else becomes an absolute file URL from the current folder; a set test hook answers
 * instead.
 */
#include "platform/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace plat {
namespace {
std::function<bool(const QString&)> g_hook;
}

bool ShellOpen(const QString& pathOrUrl) {
    if (g_hook) return g_hook(pathOrUrl);
    const QUrl url = pathOrUrl.contains("://") ? QUrl(pathOrUrl) : QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath());
    return QDesktopServices::openUrl(url);
}

void SetShellOpenHook(std::function<bool(const QString&)> hook) { g_hook = std::move(hook); }

}  // namespace plat
