#pragma once
// The XDG base folders, read from the environment at every call so that a
// test (or a user) can point them elsewhere:
//   XDG_CONFIG_HOME    our current-user registry and the settings store
//                      (default ~/.config)
//   XDG_CONFIG_DIRS    the first folder holds the local-machine registry
//                      (default /etc/xdg)
//   XDG_CACHE_HOME     the cache folder (default ~/.cache)
//   XDG_DOCUMENTS_DIR  the documents folder; when unset, the desktop's
//                      user-dirs.dirs answers (usually ~/Documents)
// Relative paths in these variables are ignored, as the XDG rules ask.

#include <QString>

namespace plat::xdg {

QString ConfigHome();
QString FirstConfigDir();
QString CacheHome();
QString DocumentsDir();

}  // namespace plat::xdg
