#pragma once
// The text form of one registry root, as it lies on disk:
//
//   ZARNIP REGISTRY 1
//   @generation 42
//   ; comment lines start with ';' or '#'; blank lines are ignored
//   [HKEY_CURRENT_USER\Software\Zarnip\Zembo Velmor]
//   @save 17
//   "Busca"=sz:"0"
//   "Count"=dword:0000002a
//   "Blob"=hex(3):01,ff
//
// The "@save" line of a section is the number of the save that wrote that
// key whole (current_user.h): 1 to 18 decimal digits, or "?" for a number
// that could not be read once and is kept as such; a key without one was
// written by an earlier version, or by no save of its own. The "@generation"
// line, before the first section, is what the earlier version counted its
// saves by; it is kept as read and no longer raised ("?" when it could not
// be read).
// A section names a key by its full path below the root; every level of a
// created key gets its own section. A value line is a quoted name, '=', a type
// and the data:
//   sz:"…", expand_sz:"…", multi_sz:"…"   the text as UTF-8 between quotes;
//       the final zero byte is implied, so "a" holds the bytes 'a', 0;
//       escapes \\ \" \n \r \t \0 and \xHH (any other byte below 0x20,
//       0x7f and bytes that are not UTF-8)
//   dword:hhhhhhhh                          a 32-bit number in hexadecimal
//   hex(T):hh,hh,…                          any other data, with type T in decimal
// Lines may end in LF, CR LF or CR alone.
//
// Reading salvages what it can: a line that cannot be read costs that line
// only (the values below a section that cannot be read are lost with it, as
// their key is unknown), a byte inside quotes that is not UTF-8 is read as the
// Latin-1 character it would be, a raw control byte inside quotes stands for
// itself, NUL bytes around a line are ignored, and of a value named twice in a
// key the later line wins. Anything of that kind marks the file as damaged, so
// that the original is kept aside before it is first replaced.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace plat::reg::file {

inline constexpr char kFirstLine[] = "ZARNIP REGISTRY 1";

struct Value {
    QString name;
    std::uint32_t type = 0;
    QByteArray data;  // exact bytes, as a query returns them
};

// Which save wrote a key (the "@save" line).
struct SaveNumber {
    std::uint64_t value = 0;  // 0: none
    bool unreadable = false;  // a line that cannot be read, or "?"
    bool operator==(const SaveNumber&) const = default;
};

// The most digits a save number may have; one more than the largest still
// fits, so a save never wraps around.
inline constexpr int kSaveNumberDigits = 18;

struct Key {
    QStringList path;  // levels below the root, as first spelled; empty for the root itself
    std::vector<Value> values;
    SaveNumber save;

    Value* FindValue(const QString& name);
    const Value* FindValue(const QString& name) const;
};

// Key and value names compare without regard to letter case, as on Windows.
struct Contents {
    std::vector<Key> keys;        // in file order; parents come before their children
    std::uint64_t generation = 0;  // the "@generation" line
    bool generationUnreadable = false;

    Key* FindKey(const QStringList& path);
    const Key* FindKey(const QStringList& path) const;
    // Adds the key and every missing level above it; returns the key.
    Key& EnsureKey(const QStringList& path);
};

// The value of that name among values; null when there is none.
const Value* FindValue(const std::vector<Value>& values, const QString& name);
// Puts value among values: over the one of its name (which keeps its
// spelling), else at the end.
void PutValue(std::vector<Value>& values, const Value& value);

bool SamePath(const QStringList& a, const QStringList& b);
bool IsPrefixPath(const QStringList& prefix, const QStringList& path);

// Reads a whole file into out, every section and value that can be read (see
// above); a file of zero bytes is an empty registry. Returns true when the
// file was wholly in the form Serialize writes (line ends aside), false when
// anything had to be skipped or read leniently, with the first such reason.
bool Parse(const QByteArray& bytes, const QString& rootName, Contents& out, QString* error = nullptr);

QByteArray Serialize(const Contents& contents, const QString& rootName);

}  // namespace plat::reg::file
