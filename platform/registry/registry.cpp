/*
 * Implements the registry calls over one text file per root. Each call resolves the root to its
 * file through RootFile, splits the path into levels, loads the contents afresh, and answers from
 * them or changes them. Writes go through StoreFile::Update, whose callback changes the re-read
 * contents and returns whether anything changed; current-user values go to SetInRegistry instead.
 * A Key carries only the root, the levels and the granted rights, so every call after OpenKey or
 * CreateKey reads the file again. The Shell Folders key exists without being stored, and two of
 * its values are answered from XDG folders.
 */
#include "platform/registry/registry.h"

#include "platform/registry/current_user.h"
#include "platform/registry/registry_file.h"
#include "platform/registry/store_file.h"
#include "platform/registry/xdg_folders.h"

#include <QDir>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <functional>

namespace plat::reg {
namespace {

// Rights that change a key (with DELETE, WRITE_DAC, WRITE_OWNER, GENERIC_WRITE
// and GENERIC_ALL), and those that read its values.
constexpr std::uint32_t kWriteRights =
    kKeySetValue | kKeyCreateSubKey | kKeyCreateLink | 0x10000 | 0x40000 | 0x80000 | 0x40000000 | 0x10000000;
// A key opened with any bit of this mask may query values; kKeyRead and kKeyAllAccess both contain
// kKeyQueryValue.
constexpr std::uint32_t kQueryRights = kKeyQueryValue | 0x80000000 | 0x10000000;
// A key opened with any bit of this mask may set values; kKeyWrite and kKeyAllAccess both contain
// kKeySetValue.
constexpr std::uint32_t kSetRights = kKeySetValue | 0x40000000 | 0x10000000;

// Checked before any file is touched: a longer level makes SplitPath fail, and a longer value name
// makes SetValue fail, both with InvalidParameter.
constexpr qsizetype kMaxKeyNameLength = 255;
constexpr qsizetype kMaxValueNameLength = 16383;

const QStringList& ShellFoldersPath() {
    static const QStringList path{"Software", "Microsoft", "Windows", "CurrentVersion", "Explorer", "Shell Folders"};
    return path;
}

// Any other Root value makes CreateKey and OpenKey return InvalidHandle before the path is looked
// at.
bool KnownRoot(Root root) { return root == Root::CurrentUser || root == Root::LocalMachine; }

// Only C0 controls below U+0020 count; U+007F and other control characters pass.
bool HasControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

// Splits "A\B\C" into its levels; empty levels (doubled or outer "\") are
// skipped. False for a level that no key may be named.
bool SplitPath(const QString& path, QStringList& levels) {
    levels = path.split('\\', Qt::SkipEmptyParts);
    return std::none_of(levels.begin(), levels.end(), [](const QString& level) {
        return level.size() > kMaxKeyNameLength || HasControlCharacter(level);
    });
}

// The path is the prefix here, so this holds for the Shell Folders key and each key above it, such
// as "Software\Microsoft", but not for keys below it.
bool IsVirtualKey(Root root, const QStringList& path) {
    return root == Root::CurrentUser && file::IsPrefixPath(path, ShellFoldersPath());
}

// An empty path is the root itself, which always exists.
bool KeyExists(Root root, const file::Contents& contents, const QStringList& path) {
    return path.isEmpty() || contents.FindKey(path) || IsVirtualKey(root, path);
}

}  // namespace

// The local machine's file lies under the first XDG config dir, the current user's under the
// config home, and each file is named after its root.
StoreFile RootFile(Root root) {
    const QString name = RootName(root);
    const QString base = root == Root::LocalMachine ? xdg::FirstConfigDir() : xdg::ConfigHome();
    return StoreFile(base + "/zarnip/registry/" + name + ".reg", name);
}

// Only the exact Shell Folders path answers. The name compares without letter case and is returned
// as given; an empty folder gives nullopt. The data is REG_SZ with its terminating zero, as stored
// texts have.
std::optional<file::Value> ShellFolderValue(const QStringList& path, const QString& name) {
    if (!file::SamePath(path, ShellFoldersPath())) return std::nullopt;
    QString folder;
    if (name.compare("Personal", Qt::CaseInsensitive) == 0) {
        folder = xdg::DocumentsDir();
    } else if (name.compare("Cache", Qt::CaseInsensitive) == 0) {
        folder = xdg::CacheHome();
    }
    if (folder.isEmpty()) return std::nullopt;
    return file::Value{name, kRegSz, QDir::cleanPath(folder).toUtf8() + QByteArray(1, '\0')};
}

QString TextFromUtf8(const char* data, qsizetype size) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(data, size));
}

QString RootName(Root root) {
    return root == Root::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE") : QStringLiteral("HKEY_CURRENT_USER");
}

// Writability is checked before existence, so even an existing key of a root that may not be
// written gives AccessDenied. The update checks existence again on the re-read contents, so a key
// that another program made meanwhile is not added twice, and nothing is written then.
Status CreateKey(Root root, const QString& path, Key& key) {
    // Resetting first leaves the key closed on every failure.
    key = Key{};
    if (!KnownRoot(root)) return Status::InvalidHandle;
    QStringList levels;
    if (!SplitPath(path, levels)) return Status::InvalidParameter;
    const StoreFile store = RootFile(root);
    if (!store.Writable()) return Status::AccessDenied;

    file::Contents contents;
    if (!store.Load(contents)) return Status::IoError;
    if (!KeyExists(root, contents, levels)) {
        const Status status = store.Update([&](file::Contents& current) {
            if (KeyExists(root, current, levels)) return false;
            current.EnsureKey(levels);
            return true;
        });
        if (status != Status::Success) return status;
    }
    key.open_ = true;
    key.root_ = root;
    key.path_ = levels;
    key.access_ = kKeyAllAccess;
    return Status::Success;
}

Status OpenKey(Root root, const QString& path, std::uint32_t /*options*/, std::uint32_t access, Key& key) {
    key = Key{};
    if (!KnownRoot(root)) return Status::InvalidHandle;
    QStringList levels;
    if (!SplitPath(path, levels)) return Status::InvalidParameter;
    const StoreFile store = RootFile(root);
    file::Contents contents;
    // Here a file that cannot be loaded reports AccessDenied, where CreateKey reports IoError.
    if (!store.Load(contents)) return Status::AccessDenied;
    if (!KeyExists(root, contents, levels)) return Status::NotFound;
    // Write rights are checked only after the key is found, so a missing key gives NotFound even
    // on a root that may not be written.
    if ((access & kWriteRights) != 0 && !store.Writable()) return Status::AccessDenied;
    key.open_ = true;
    key.root_ = root;
    key.path_ = levels;
    key.access_ = access;
    return Status::Success;
}

// A stored value takes precedence over the Shell Folders answer. With size null, only type is
// filled. With buffer null and size given, *size receives the bytes needed. For example, a 6-byte
// value with *size 4 and a buffer gives MoreData and *size 6.
Status QueryValue(const Key& key, const QString& name, std::uint32_t* type, char* buffer, std::uint32_t* size) {
    if (!key.open_) return Status::InvalidHandle;
    if ((key.access_ & kQueryRights) == 0) return Status::AccessDenied;
    if (buffer && !size) return Status::InvalidParameter;

    file::Contents contents;
    if (!RootFile(key.root_).Load(contents)) return Status::AccessDenied;
    std::optional<file::Value> value;
    if (const file::Key* stored = contents.FindKey(key.path_)) {
        if (const file::Value* v = stored->FindValue(name)) value = *v;
    }
    if (!value && key.root_ == Root::CurrentUser) value = ShellFolderValue(key.path_, name);
    if (!value) return Status::NotFound;

    const auto needed = static_cast<std::uint32_t>(value->data.size());
    if (type) *type = value->type;
    if (!size) return Status::Success;
    if (buffer && *size < needed) {
        *size = needed;
        return Status::MoreData;
    }
    if (buffer && needed > 0) std::memcpy(buffer, value->data.constData(), needed);
    *size = needed;
    return Status::Success;
}

Status SetValue(const Key& key, const QString& name, std::uint32_t type, const char* data, std::uint32_t size) {
    if (!key.open_) return Status::InvalidHandle;
    if ((key.access_ & kSetRights) == 0) return Status::AccessDenied;
    if (name.size() > kMaxValueNameLength || (size > 0 && !data)) return Status::InvalidParameter;

    // A size of 0 with null data gives an empty value.
    const QByteArray bytes(data, static_cast<qsizetype>(size));
    // The current user's values are one set with the settings store, kept by
    // its rule: the key is saved whole under its next number.
    if (key.root_ == Root::CurrentUser) return SetInRegistry(key.path_, name, type, bytes);
    return RootFile(key.root_).Update([&](file::Contents& contents) {
        // The key is made again should the file have been removed meanwhile.
        file::Key& target = contents.EnsureKey(key.path_);
        if (file::Value* existing = target.FindValue(name)) {
            // Returning false when type and bytes already match tells Update that nothing changed.
            if (existing->type == type && existing->data == bytes) return false;
            existing->type = type;
            existing->data = bytes;
        } else {
            target.values.push_back(file::Value{name, type, bytes});
        }
        return true;
    });
}

// A second close of the same key fails with InvalidHandle, because the first close reset it.
Status CloseKey(Key& key) {
    if (!key.open_) return Status::InvalidHandle;
    key = Key{};
    return Status::Success;
}

}  // namespace plat::reg
