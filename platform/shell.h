#pragma once
#include <QString>

#include <functional>

namespace plat {

// Opens a file or address with the desktop's default handler; errors ignored.
bool ShellOpen(const QString& pathOrUrl);

// For tests: record instead of opening.
void SetShellOpenHook(std::function<bool(const QString&)> hook);

}  // namespace plat
