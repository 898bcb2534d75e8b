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
// Every change outside a Transaction is saved at once: lock, re-read, change,
// write the new file, rename it over the old one. Two programs writing at the
// same time lose nothing, and a program killed at any moment leaves the old
// or the new file.
// A Transaction groups several reads and changes into one reading of the
// file and one replacement of it. Reading never asks for more than read
// access to the file, so a root that may not be written still reads whole.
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

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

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

// Where a tree of keys is kept: a root of the registry, or an application's
// settings store (app_settings.h), which is kept in the same form and read and
// written by the same routines, so that names and texts behave alike in both.
struct Hive {
    QString path;                   // the file
    QString rootName;               // the first level of its sections
    bool shellFolders = false;      // answers the Shell Folders values (see above)
    bool removeWhenEmpty = false;   // has no file while it holds no value
};

Hive RootHive(Root root);

// An open key. Holds no file open: every operation reads or replaces the file.
class Key {
public:
    bool IsOpen() const { return open_; }

private:
    friend Status CreateKey(const Hive&, const QString&, Key&);
    friend Status OpenKey(const Hive&, const QString&, std::uint32_t, std::uint32_t, Key&);
    friend Status QueryValue(const Key&, const QString&, std::uint32_t*, char*, std::uint32_t*);
    friend Status SetValue(const Key&, const QString&, std::uint32_t, const char*, std::uint32_t);
    friend Status DeleteValue(const Key&, const QString&);
    friend Status CloseKey(Key&);

    bool open_ = false;
    Hive hive_;
    QStringList path_;
    std::uint32_t access_ = 0;
};

// Creates the key path below root, every missing level included, and opens it
// with all access. Fails with AccessDenied where this process may not write
// the root.
Status CreateKey(Root root, const QString& path, Key& key);
Status CreateKey(const Hive& hive, const QString& path, Key& key);

// Opens an existing key (an empty path opens the root). Asking for any write
// right fails with AccessDenied where this process may not write the root.
// options is reserved and ignored.
Status OpenKey(Root root, const QString& path, std::uint32_t options, std::uint32_t access, Key& key);
Status OpenKey(const Hive& hive, const QString& path, std::uint32_t options, std::uint32_t access, Key& key);

// Reads the value name of the key. On entry *size is the capacity of buffer
// (buffer may be null to ask for the size); on return it is the size of the
// value in bytes. A value larger than the buffer gives MoreData and leaves
// the buffer untouched. type may be null.
Status QueryValue(const Key& key, const QString& name, std::uint32_t* type, char* buffer, std::uint32_t* size);

// Stores exactly size bytes of data as the value name with the given type, and
// saves the file at once.
Status SetValue(const Key& key, const QString& name, std::uint32_t type, const char* data, std::uint32_t size);

// Removes the value name of the key and saves the file at once; NotFound when
// there is none.
Status DeleteValue(const Key& key, const QString& name);

// Every value stored in the hive, with the levels of its key, as a read now
// finds it (inside a transaction, its copy). False when the file cannot be read.
struct StoredValue {
    QStringList keyPath;
    QString name;
    std::uint32_t type = kRegNone;
    QByteArray data;
};
bool EnumValues(const Hive& hive, std::vector<StoredValue>& values);

// Removes every key and value of the hive (for a hive that is
// removeWhenEmpty, its file), saved at once or, inside a Write transaction,
// at its Commit.
Status ClearHive(const Hive& hive);

Status CloseKey(Key& key);

// Groups the calls this thread makes on one hive while it lives, so that
// they read the file once and save every change in one replacement of it.
// For Write the hive's writers' lock is taken first and held to the end, and
// the file is read under it: what other programs saved before is kept, and
// none can save in between. Changes are saved by Commit only; ending without
// it drops them. Where the lock cannot be had (a root this process may not
// write), a Write transaction reads like a Read one and refuses changes.
// A transaction begun while one is active on the same hive:
//   - a Read one, or a Write one inside a Write one, joins it: its Commit
//     does nothing, the outer one saves;
//   - a Write one inside a Read one makes the active one a write for its own
//     lifetime: it takes the lock, reads the file afresh under it, and its
//     Commit saves; when it ends, what it did not commit is dropped, the lock
//     is released, and the outer one reads on from what was saved.
class Transaction {
public:
    enum class Purpose { Read, Write };
    Transaction(Root root, Purpose purpose);
    Transaction(const Hive& hive, Purpose purpose);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Saves the changes made since the start or the last Commit, as one
    // replacement of the file. Success when there was nothing to save.
    Status Commit();

    // Whether changes can be saved: a Write transaction that holds the lock
    // (or one joined to such a transaction).
    bool CanWrite() const;
    // Whether changes wait for a Commit.
    bool Pending() const;

    struct State;

private:
    const State* Shared() const;  // the state this transaction works on, whoever owns it

    std::unique_ptr<State> state_;  // the transaction's own state; null when joined to an outer one
    State* upgraded_ = nullptr;     // the outer Read one this Write one turned into a write
    State* joined_ = nullptr;       // the outer one this joined
};

// A stored text as UTF-8 bytes read back. Unlike QString::fromUtf8 it keeps a
// U+FEFF at the start: it is part of the text, not a byte-order mark.
QString TextFromUtf8(const char* data, qsizetype size);

// Where a root is stored, and whether this process may write it.
QString RootFilePath(Root root);
QDateTime RootModified(Root root);  // invalid when the file does not exist
bool RootWritable(Root root);
QString RootName(Root root);

}  // namespace plat::reg
