#pragma once
#include <QString>

namespace plat {

// The folder the program runs from; its pictures, "Sons" and help page lie there.
QString ProgramFolder();

// Tests point the program at another folder.
void SetProgramFolder(const QString& folder);

// A picture made by the assets program, by file name (e.g. "mesa.png").
QString PicturePath(const QString& fileName);

}  // namespace plat
