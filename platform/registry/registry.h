#pragma once
// Our small registry: the two roots the game uses, keys in levels separated by
// "\", and typed values, with the behaviour the game expects of Windows.
//
// Where it lives (see xdg_folders.h for the variables):
//   HKEY_CURRENT_USER   $XDG_CONFIG_HOME/zarnip/registry/HKEY_CURRENT_USER.reg
//   HKEY_LOCAL_MACHINE  <first of $XDG_CONFIG_DIRS>/zarnip/registry/HKEY_LOCAL_MACHINE.reg
// Each is a text file (format in registry_file.h). Beside it: ".lock" (taken
// by every writer), ".new" (the next version while it is written) and
// ".corrupt-<time>" (a damaged file as it was before it was first replaced).
//
// Every change is saved at once: lock, re-read, change, write the new file,
// rename it over the old one. Two programs writing at the same time lose
// nothing, and a program killed at any moment leaves the old or the new file.
// A writer waits a few seconds at most for another program's lock
// (plat::WaitForOtherProgram), then fails with IoError. Reading never asks
// for more than read access to the file, so a root that may not be written
// still reads whole.
// Under HKEY_CURRENT_USER a value is set by the rule of current_user.h: its
// key is saved whole, numbered, with what the settings store holds of it.
//
// A damaged file is read as far as it goes (registry_file.h); before such a
// file is first replaced, the original is kept beside it, byte for byte.
//
// Texts are stored as UTF-8; sizes count bytes. Key and value names compare
// without regard to letter case.
//
// Under HKEY_CURRENT_USER the key
//   "Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders"
// always exists; its values "Personal" and "Cache" answer the XDG documents
// and cache folders unless a value is stored there.

#include "platform/registry/registry_file.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace plat::reg {

enum class Root : std::uint32_t {
    CurrentUser = 0x80000001u,   // HKEY_CURRENT_USER
    LocalMachine = 0x80000002u,  // HKEY_LOCAL_MACHINE
};

// Value types.
inline constexpr std::uint32_t kRegNone = 0;
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;  // 4 bytes, little-endian
inline constexpr std::uint32_t kRegMultiSz = 7;

// Access rights asked for when a key is opened.
inline constexpr std::uint32_t kKeyQueryValue = 0x0001;
inline constexpr std::uint32_t kKeySetValue = 0x0002;
inline constexpr std::uint32_t kKeyCreateSubKey = 0x0004;
inline constexpr std::uint32_t kKeyEnumerateSubKeys = 0x0008;
inline constexpr std::uint32_t kKeyNotify = 0x0010;
inline constexpr std::uint32_t kKeyCreateLink = 0x0020;
inline constexpr std::uint32_t kKeyRead = 0x20019;
inline constexpr std::uint32_t kKeyWrite = 0x20006;
inline constexpr std::uint32_t kKeyAllAccess = 0xF003F;

// Results; the numbers are those of the Windows error codes they stand for.
enum class Status {
    Success = 0,
    NotFound = 2,           // no such key or value
    AccessDenied = 5,       // write access to a root this process may not write, or a right not asked for
    InvalidHandle = 6,      // a key that is not open
    InvalidParameter = 87,  // a bad root, key name or data size
    MoreData = 234,         // the buffer is too small; size holds the bytes needed
    IoError = 1016,         // the file could not be read or replaced
};

// Whether a call only reads or also writes.
enum class Purpose { Read, Write };

// An open key. Holds no file open: every operation reads or replaces the file.
class Key {
public:
    bool IsOpen() const { return open_; }

private:
    friend Status CreateKey(Root, const QString&, Key&);
    friend Status OpenKey(Root, const QString&, std::uint32_t, std::uint32_t, Key&);
    friend Status QueryValue(const Key&, const QString&, std::uint32_t*, char*, std::uint32_t*);
    friend Status SetValue(const Key&, const QString&, std::uint32_t, const char*, std::uint32_t);
    friend Status CloseKey(Key&);

    bool open_ = false;
    Root root_ = Root::CurrentUser;
    QStringList path_;
    std::uint32_t access_ = 0;
};

// Creates the key path below root, every missing level included, and opens it
// with all access. Fails with AccessDenied where this process may not write
// the root.
Status CreateKey(Root root, const QString& path, Key& key);

// Opens an existing key (an empty path opens the root). Asking for any write
// right fails with AccessDenied where this process may not write the root.
// options is reserved and ignored.
Status OpenKey(Root root, const QString& path, std::uint32_t options, std::uint32_t access, Key& key);

// Reads the value name of the key. On entry *size is the capacity of buffer
// (buffer may be null to ask for the size); on return it is the size of the
// value in bytes. A value larger than the buffer gives MoreData and leaves
// the buffer untouched. type may be null.
Status QueryValue(const Key& key, const QString& name, std::uint32_t* type, char* buffer, std::uint32_t* size);

// Stores exactly size bytes of data as the value name with the given type, and
// saves the file at once.
Status SetValue(const Key& key, const QString& name, std::uint32_t type, const char* data, std::uint32_t size);

Status CloseKey(Key& key);

// The value a key of HKEY_CURRENT_USER answers without holding it (the
// Shell Folders values above); nullopt for any other.
std::optional<file::Value> ShellFolderValue(const QStringList& path, const QString& name);

// A stored text as UTF-8 bytes read back. Unlike QString::fromUtf8 it keeps a
// U+FEFF at the start: it is part of the text, not a byte-order mark.
QString TextFromUtf8(const char* data, qsizetype size);

QString RootName(Root root);

}  // namespace plat::reg
