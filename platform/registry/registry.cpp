#include "platform/registry/registry.h"

#include "platform/registry/registry_file.h"
#include "platform/registry/root_file.h"
#include "platform/registry/xdg_folders.h"

#include <QDir>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <functional>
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

bool IsVirtualKey(Root root, const QStringList& path) {
    return root == Root::CurrentUser && file::IsPrefixPath(path, ShellFoldersPath());
}

bool KeyExists(Root root, const file::Contents& contents, const QStringList& path) {
    return path.isEmpty() || contents.FindKey(path) || IsVirtualKey(root, path);
}

// "Personal" and "Cache" of the Shell Folders key, from the XDG folders.
std::optional<file::Value> VirtualValue(Root root, const QStringList& path, const QString& name) {
    if (root != Root::CurrentUser || !file::SamePath(path, ShellFoldersPath())) return std::nullopt;
    QString folder;
    if (name.compare("Personal", Qt::CaseInsensitive) == 0) {
        folder = xdg::DocumentsDir();
    } else if (name.compare("Cache", Qt::CaseInsensitive) == 0) {
        folder = xdg::CacheHome();
    }
    if (folder.isEmpty()) return std::nullopt;
    return file::Value{name, kRegSz, QDir::cleanPath(folder).toUtf8() + QByteArray(1, '\0')};
}

}  // namespace

struct Transaction::State {
    explicit State(Root r) : root(r), file(r) {}
    Root root;
    RootFile file;
    std::unique_ptr<RootFile::Lock> lock;  // held for Write; null where it cannot be had
    bool loaded = false;                   // the file was read (or is missing)
    bool damaged = false;                  // what was read was not wholly in order
    bool changed = false;
    file::Contents contents;
};

namespace {

// The transaction of each root active on this thread, if any.
thread_local Transaction::State* t_active[2] = {};

Transaction::State*& ActiveSlot(Root root) { return t_active[root == Root::LocalMachine ? 1 : 0]; }

Transaction::State* Active(Root root) { return KnownRoot(root) ? ActiveSlot(root) : nullptr; }

// The contents a call reads: the active transaction's copy, or the file read
// now into own. Null when the file cannot be read.
const file::Contents* Current(Root root, file::Contents& own) {
    if (Transaction::State* t = Active(root)) return t->loaded ? &t->contents : nullptr;
    return RootFile(root).Load(own) ? &own : nullptr;
}

// Lets change edit the root: the active transaction's copy, or the file in
// one save of its own.
Status Change(Root root, const std::function<bool(file::Contents&)>& change) {
    if (Transaction::State* t = Active(root)) {
        if (!t->lock || !t->loaded) return Status::IoError;
        if (change(t->contents)) t->changed = true;
        return Status::Success;
    }
    return RootFile(root).Update(change);
}

}  // namespace

Transaction::Transaction(Root root, Purpose purpose) {
    if (!KnownRoot(root) || ActiveSlot(root)) return;
    state_ = std::make_unique<State>(root);
    if (purpose == Purpose::Write) {
        state_->lock = std::make_unique<RootFile::Lock>(state_->file);
        if (!state_->lock->Held()) state_->lock.reset();
    }
    state_->loaded = state_->file.Load(state_->contents, &state_->damaged);
    ActiveSlot(root) = state_.get();
}

Transaction::~Transaction() {
    if (state_) ActiveSlot(state_->root) = nullptr;
}

Status Transaction::Commit() {
    if (!state_ || !state_->changed) return Status::Success;
    const Status saved = state_->file.Save(state_->contents, state_->damaged);
    if (saved == Status::Success) {
        state_->changed = false;
        state_->damaged = false;
    }
    return saved;
}

QString TextFromUtf8(const char* data, qsizetype size) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(data, size));
}

QString RootName(Root root) {
    return root == Root::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE") : QStringLiteral("HKEY_CURRENT_USER");
}

QString RootFilePath(Root root) { return RootFile(root).Path(); }

bool RootWritable(Root root) { return RootFile(root).Writable(); }

Status CreateKey(Root root, const QString& path, Key& key) {
    key = Key{};
    QStringList levels;
    if (!KnownRoot(root)) return Status::InvalidHandle;
    if (!SplitPath(path, levels)) return Status::InvalidParameter;
    const RootFile rootFile(root);
    if (!rootFile.Writable()) return Status::AccessDenied;

    file::Contents own;
    const file::Contents* contents = Current(root, own);
    if (!contents) return Status::IoError;
    if (!KeyExists(root, *contents, levels)) {
        const Status status = Change(root, [&](file::Contents& current) {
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
    QStringList levels;
    if (!KnownRoot(root)) return Status::InvalidHandle;
    if (!SplitPath(path, levels)) return Status::InvalidParameter;
    file::Contents own;
    const file::Contents* contents = Current(root, own);
    if (!contents) return Status::AccessDenied;
    if (!KeyExists(root, *contents, levels)) return Status::NotFound;
    if ((access & kWriteRights) != 0 && !RootFile(root).Writable()) return Status::AccessDenied;
    key.open_ = true;
    key.root_ = root;
    key.path_ = levels;
    key.access_ = access;
    return Status::Success;
}

Status QueryValue(const Key& key, const QString& name, std::uint32_t* type, char* buffer, std::uint32_t* size) {
    if (!key.open_) return Status::InvalidHandle;
    if ((key.access_ & kQueryRights) == 0) return Status::AccessDenied;
    if (buffer && !size) return Status::InvalidParameter;

    file::Contents own;
    const file::Contents* contents = Current(key.root_, own);
    if (!contents) return Status::AccessDenied;
    std::optional<file::Value> value;
    if (const file::Key* stored = contents->FindKey(key.path_)) {
        if (const file::Value* v = stored->FindValue(name)) value = *v;
    }
    if (!value) value = VirtualValue(key.root_, key.path_, name);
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
    return Change(key.root_, [&](file::Contents& contents) {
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

Status CloseKey(Key& key) {
    if (!key.open_) return Status::InvalidHandle;
    key = Key{};
    return Status::Success;
}

}  // namespace plat::reg
