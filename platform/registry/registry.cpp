#include "platform/registry/registry.h"

#include "platform/registry/registry_file.h"
#include "platform/registry/store_file.h"
#include "platform/registry/xdg_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace plat::reg {
namespace {

// Rights that change a key (with DELETE, WRITE_DAC, WRITE_OWNER, GENERIC_WRITE
// and GENERIC_ALL), and those that read its values.
constexpr std::uint32_t kWriteRights =
    kKeySetValue | kKeyCreateSubKey | kKeyCreateLink | 0x10000 | 0x40000 | 0x80000 | 0x40000000 | 0x10000000;
constexpr std::uint32_t kQueryRights = kKeyQueryValue | 0x80000000 | 0x10000000;
constexpr std::uint32_t kSetRights = kKeySetValue | 0x40000000 | 0x10000000;

constexpr qsizetype kMaxKeyNameLength = 255;
constexpr qsizetype kMaxValueNameLength = 16383;

const QStringList& ShellFoldersPath() {
    static const QStringList path{"Software", "Microsoft", "Windows", "CurrentVersion", "Explorer", "Shell Folders"};
    return path;
}

bool KnownRoot(Root root) { return root == Root::CurrentUser || root == Root::LocalMachine; }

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

bool IsVirtualKey(const Hive& hive, const QStringList& path) {
    return hive.shellFolders && file::IsPrefixPath(path, ShellFoldersPath());
}

bool KeyExists(const Hive& hive, const file::Contents& contents, const QStringList& path) {
    return path.isEmpty() || contents.FindKey(path) || IsVirtualKey(hive, path);
}

// "Personal" and "Cache" of the Shell Folders key, from the XDG folders.
std::optional<file::Value> VirtualValue(const Hive& hive, const QStringList& path, const QString& name) {
    if (!hive.shellFolders || !file::SamePath(path, ShellFoldersPath())) return std::nullopt;
    QString folder;
    if (name.compare("Personal", Qt::CaseInsensitive) == 0) {
        folder = xdg::DocumentsDir();
    } else if (name.compare("Cache", Qt::CaseInsensitive) == 0) {
        folder = xdg::CacheHome();
    }
    if (folder.isEmpty()) return std::nullopt;
    return file::Value{name, kRegSz, QDir::cleanPath(folder).toUtf8() + QByteArray(1, '\0')};
}

StoreFile FileOf(const Hive& hive) { return StoreFile(hive.path, hive.rootName, hive.removeWhenEmpty); }

}  // namespace

struct Transaction::State {
    explicit State(const Hive& h) : hive(h), file(FileOf(h)) {}
    Hive hive;
    StoreFile file;
    std::unique_ptr<StoreFile::Lock> lock;  // held while writing; null where it cannot be had
    bool loaded = false;                    // the file was read (or is missing)
    bool damaged = false;                   // what was read was not wholly in order
    bool changed = false;
    file::Contents contents;

    // Reads the file (afresh, under the lock when it is held).
    void Load() {
        loaded = file.Load(contents, &damaged);
        changed = false;
    }
    // Takes the writers' lock; false where it cannot be had.
    bool TakeLock() {
        lock = std::make_unique<StoreFile::Lock>(file);
        if (!lock->Held()) lock.reset();
        return lock != nullptr;
    }
    Status Commit() {
        if (!changed) return Status::Success;
        if (!lock || !loaded) return Status::AccessDenied;
        const Status saved = file.Save(contents, damaged);
        if (saved == Status::Success) {
            changed = false;
            damaged = false;
        }
        return saved;
    }
};

namespace {

// The transaction of each hive active on this thread, by file.
std::map<QString, Transaction::State*>& ActiveTransactions() {
    thread_local std::map<QString, Transaction::State*> active;
    return active;
}

Transaction::State* Active(const Hive& hive) {
    const auto& active = ActiveTransactions();
    const auto found = active.find(hive.path);
    return found == active.end() ? nullptr : found->second;
}

// The contents a call reads: the active transaction's copy, or the file read
// now into own. Null when the file cannot be read.
const file::Contents* Current(const Hive& hive, file::Contents& own) {
    if (Transaction::State* t = Active(hive)) return t->loaded ? &t->contents : nullptr;
    return FileOf(hive).Load(own) ? &own : nullptr;
}

// Lets change edit the hive: the active transaction's copy, or the file in
// one save of its own.
Status Change(const Hive& hive, const std::function<bool(file::Contents&)>& change) {
    if (Transaction::State* t = Active(hive)) {
        if (!t->lock || !t->loaded) return Status::IoError;
        if (change(t->contents)) t->changed = true;
        return Status::Success;
    }
    return FileOf(hive).Update(change);
}

bool HiveWritable(const Hive& hive) { return FileOf(hive).Writable(); }

}  // namespace

Hive RootHive(Root root) {
    const QString name = RootName(root);
    const QString base = root == Root::LocalMachine ? xdg::FirstConfigDir() : xdg::ConfigHome();
    return Hive{base + "/zarnip/registry/" + name + ".reg", name, root == Root::CurrentUser, false};
}

Transaction::Transaction(Root root, Purpose purpose)
    : Transaction(KnownRoot(root) ? RootHive(root) : Hive{}, purpose) {}

Transaction::Transaction(const Hive& hive, Purpose purpose) {
    if (hive.path.isEmpty()) return;
    if (State* active = Active(hive)) {
        if (purpose == Purpose::Write && !active->lock) {
            // A write inside a read: this transaction writes, from a fresh
            // reading under the lock, until it ends.
            upgraded_ = active;
            if (active->TakeLock()) active->Load();
        } else {
            joined_ = active;
        }
        return;
    }
    state_ = std::make_unique<State>(hive);
    if (purpose == Purpose::Write) state_->TakeLock();
    state_->Load();
    ActiveTransactions()[hive.path] = state_.get();
}

Transaction::~Transaction() {
    if (upgraded_) {
        if (upgraded_->changed) upgraded_->Load();  // what was not committed is dropped
        upgraded_->lock.reset();
        return;
    }
    if (state_) ActiveTransactions().erase(state_->hive.path);
}

Status Transaction::Commit() {
    if (upgraded_) return upgraded_->Commit();
    if (!state_) return Status::Success;
    return state_->Commit();
}

const Transaction::State* Transaction::Shared() const { return state_ ? state_.get() : upgraded_ ? upgraded_ : joined_; }

bool Transaction::CanWrite() const { return Shared() && Shared()->lock && Shared()->loaded; }

bool Transaction::Pending() const { return Shared() && Shared()->changed; }

QString TextFromUtf8(const char* data, qsizetype size) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(data, size));
}

QString RootName(Root root) {
    return root == Root::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE") : QStringLiteral("HKEY_CURRENT_USER");
}

QString RootFilePath(Root root) { return RootHive(root).path; }

QDateTime RootModified(Root root) {
    const QFileInfo info(RootFilePath(root));
    return info.exists() ? info.lastModified() : QDateTime();
}

bool RootWritable(Root root) { return HiveWritable(RootHive(root)); }

Status CreateKey(Root root, const QString& path, Key& key) {
    key = Key{};
    if (!KnownRoot(root)) return Status::InvalidHandle;
    return CreateKey(RootHive(root), path, key);
}

Status CreateKey(const Hive& hive, const QString& path, Key& key) {
    key = Key{};
    QStringList levels;
    if (!SplitPath(path, levels)) return Status::InvalidParameter;
    if (!HiveWritable(hive)) return Status::AccessDenied;

    file::Contents own;
    const file::Contents* contents = Current(hive, own);
    if (!contents) return Status::IoError;
    if (!KeyExists(hive, *contents, levels)) {
        const Status status = Change(hive, [&](file::Contents& current) {
            if (KeyExists(hive, current, levels)) return false;
            current.EnsureKey(levels);
            return true;
        });
        if (status != Status::Success) return status;
    }
    key.open_ = true;
    key.hive_ = hive;
    key.path_ = levels;
    key.access_ = kKeyAllAccess;
    return Status::Success;
}

Status OpenKey(Root root, const QString& path, std::uint32_t options, std::uint32_t access, Key& key) {
    key = Key{};
    if (!KnownRoot(root)) return Status::InvalidHandle;
    return OpenKey(RootHive(root), path, options, access, key);
}

Status OpenKey(const Hive& hive, const QString& path, std::uint32_t /*options*/, std::uint32_t access, Key& key) {
    key = Key{};
    QStringList levels;
    if (!SplitPath(path, levels)) return Status::InvalidParameter;
    file::Contents own;
    const file::Contents* contents = Current(hive, own);
    if (!contents) return Status::AccessDenied;
    if (!KeyExists(hive, *contents, levels)) return Status::NotFound;
    if ((access & kWriteRights) != 0 && !HiveWritable(hive)) return Status::AccessDenied;
    key.open_ = true;
    key.hive_ = hive;
    key.path_ = levels;
    key.access_ = access;
    return Status::Success;
}

Status QueryValue(const Key& key, const QString& name, std::uint32_t* type, char* buffer, std::uint32_t* size) {
    if (!key.open_) return Status::InvalidHandle;
    if ((key.access_ & kQueryRights) == 0) return Status::AccessDenied;
    if (buffer && !size) return Status::InvalidParameter;

    file::Contents own;
    const file::Contents* contents = Current(key.hive_, own);
    if (!contents) return Status::AccessDenied;
    std::optional<file::Value> value;
    if (const file::Key* stored = contents->FindKey(key.path_)) {
        if (const file::Value* v = stored->FindValue(name)) value = *v;
    }
    if (!value) value = VirtualValue(key.hive_, key.path_, name);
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

    const QByteArray bytes(data, static_cast<qsizetype>(size));
    return Change(key.hive_, [&](file::Contents& contents) {
        // The key is made again should the file have been removed meanwhile.
        file::Key& target = contents.EnsureKey(key.path_);
        if (file::Value* existing = target.FindValue(name)) {
            if (existing->type == type && existing->data == bytes) return false;
            existing->type = type;
            existing->data = bytes;
        } else {
            target.values.push_back(file::Value{name, type, bytes});
        }
        return true;
    });
}

Status DeleteValue(const Key& key, const QString& name) {
    if (!key.open_) return Status::InvalidHandle;
    if ((key.access_ & kSetRights) == 0) return Status::AccessDenied;
    bool found = false;
    const Status status = Change(key.hive_, [&](file::Contents& contents) {
        file::Key* target = contents.FindKey(key.path_);
        if (!target) return false;
        const auto before = target->values.size();
        std::erase_if(target->values, [&](const file::Value& v) { return v.name.compare(name, Qt::CaseInsensitive) == 0; });
        found = target->values.size() != before;
        return found;
    });
    if (status != Status::Success) return status;
    return found ? Status::Success : Status::NotFound;
}

bool EnumValues(const Hive& hive, std::vector<StoredValue>& values) {
    values.clear();
    file::Contents own;
    const file::Contents* contents = Current(hive, own);
    if (!contents) return false;
    for (const file::Key& key : contents->keys) {
        for (const file::Value& v : key.values) values.push_back({key.path, v.name, v.type, v.data});
    }
    return true;
}

Status ClearHive(const Hive& hive) {
    if (!HiveWritable(hive)) return Status::AccessDenied;
    return Change(hive, [](file::Contents& contents) {
        if (contents.keys.empty()) return false;
        contents = {};
        return true;
    });
}

Status CloseKey(Key& key) {
    if (!key.open_) return Status::InvalidHandle;
    key = Key{};
    return Status::Success;
}

}  // namespace plat::reg
