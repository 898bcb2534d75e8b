#pragma once
// The INI file an earlier version of the game kept with QSettings, read from
// its bytes as QSettings reads what it wrote: "[group]" lines, keys with
// "\" between levels and %XX / %UXXXX for other characters, values quoted
// where they hold blanks at an end or ",;=", with C escapes (\x greedy), "@@"
// for a leading "@", and "@String(...)" around a text with a zero in it.
// Reading the bytes once, rather than through QSettings, keeps a process from
// being served what QSettings cached of an earlier version of the file.

#include <QByteArray>
#include <QString>

#include <vector>

namespace plat {

struct IniValue {
    QString key;    // levels separated by "/", as QSettings names it
    QString value;  // a list, or a value of another type, reads as ""
};

struct IniContents {
    std::vector<IniValue> values;  // in file order; a key read twice keeps the later value
    bool whole = true;             // false when a line could not be read (it costs only itself)
};

IniContents ParseIni(const QByteArray& bytes);

}  // namespace plat
