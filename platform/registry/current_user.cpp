#include "platform/registry/current_user.h"

#include "platform/app_info.h"
#include "platform/registry/store_file.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace plat::reg {
namespace {

// One of the files as a batch read it.
struct ReadFile {
    explicit ReadFile(StoreFile f) : file(std::move(f)) {}
    StoreFile file;
    file::Contents contents;
    bool readable = true;
    bool damaged = false;

    void Load() { readable = file.Load(contents, &damaged); }
};

struct Change {
    QStringList key;
    file::Value value;
};

QByteArray StoredText(const QString& text) { return text.toUtf8() + QByteArray(1, '\0'); }

const file::Value* FindIn(const file::Contents& contents, const QStringList& key, const QString& name) {
    const file::Key* k = contents.FindKey(key);
    return k ? k->FindValue(name) : nullptr;
}

void Put(file::Contents& contents, const QStringList& key, const file::Value& value) {
    file::Key& target = contents.EnsureKey(key);
    if (file::Value* existing = target.FindValue(value.name)) {
        existing->type = value.type;
        existing->data = value.data;
    } else {
        target.values.push_back(value);
    }
}

bool SameValues(const file::Contents& a, const file::Contents& b) {
    const auto holds = [](const file::Contents& x, const file::Contents& y) {
        for (const file::Key& k : x.keys) {
            for (const file::Value& v : k.values) {
                const file::Value* w = FindIn(y, k.path, v.name);
                if (!w || w->type != v.type || w->data != v.data) return false;
            }
        }
        return true;
    };
    return holds(a, b) && holds(b, a);
}

QStringList Levels(const QString& section) { return section.split('\\', Qt::SkipEmptyParts); }

// Why a save was lost, for the line on stderr.
struct Refusal {
    QString folder;
    const char* why = nullptr;
    explicit operator bool() const { return why != nullptr; }
};

constexpr char kUnreadable[] = "um arquivo dela não pôde ser lido";
constexpr char kLocked[] = "outro programa a mantém trancada";
constexpr char kUnwritable[] = "não pode ser escrita";

void SayLost(const Refusal& r) {
    const QString line = QStringLiteral("%1: a gravação se perdeu; a pasta %2 a recusou (%3).\n")
                             .arg(AppTitle(), r.folder, QString::fromUtf8(r.why));
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

}  // namespace

struct CurrentUser::State {
    explicit State(Purpose p, State* o)
        : purpose(p), outer(o), registry(RootFile(Root::CurrentUser)), store(SettingsFile(AppTitle())) {}

    Purpose purpose;
    State* outer;  // the batch this one lives inside, if any
    ReadFile registry;
    ReadFile store;
    LegacySettings legacy;
    bool legacyOverRegistry = false;  // the INI was written after the registry's file
    std::unique_ptr<StoreFile::Lock> registryLock;
    std::unique_ptr<StoreFile::Lock> storeLock;
    std::vector<Change> changes;
    bool asked = false;  // a value was set since the last Commit, stored or not

    // Reads the files: the earlier INI, the store, then the registry, so that
    // a save made meanwhile by another program is seen whole or not at all
    // (each save changes the registry last, or only the store).
    void Load() {
        if (purpose == Purpose::Write && !registryLock) {
            registryLock = std::make_unique<StoreFile::Lock>(registry.file);
        }
        legacy = ReadLegacySettings(AppTitle());
        store.Load();
        registry.Load();
        const QFileInfo registryInfo(registry.file.Path());
        legacyOverRegistry = legacy.modified.isValid() &&
                             (!registryInfo.exists() || legacy.modified > registryInfo.lastModified());
        if (purpose == Purpose::Write && !RegistryTakesIt() && !Refused()) LockStore();
    }

    // Takes the settings store's lock and reads it afresh under it.
    bool LockStore() {
        if (!storeLock) storeLock = std::make_unique<StoreFile::Lock>(store.file);
        if (storeLock->Held()) store.Load();
        return storeLock->Held();
    }

    bool StoreCounts() const {
        return registry.readable && store.readable && store.contents.generation == registry.contents.generation;
    }

    // What stops this save from storing anything, found when the files were read.
    Refusal Refused() const {
        if (registryLock && registryLock->Result() == StoreFile::Lock::Outcome::Busy) {
            return {registry.file.Folder(), kLocked};
        }
        if (!registry.readable) return {registry.file.Folder(), kUnreadable};
        if (!store.readable) return {store.file.Folder(), kUnreadable};
        if (!legacy.readable) return {QFileInfo(LegacySettingsFilePath(AppTitle())).absolutePath(), kUnreadable};
        if (storeLock && storeLock->Result() == StoreFile::Lock::Outcome::Busy) return {store.file.Folder(), kLocked};
        return {};
    }

    bool RegistryTakesIt() const {
        return purpose == Purpose::Write && registryLock && registryLock->Held() && !Refused() &&
               registry.file.Writable();
    }

    bool StoreTakesIt() const {
        return purpose == Purpose::Write && !Refused() && storeLock && storeLock->Held() && store.file.Writable();
    }

    // The earlier INI's value, if it has one.
    std::optional<file::Value> Legacy(const QStringList& key, const QString& name) const {
        for (const Setting& s : legacy.settings) {
            if (file::SamePath(Levels(s.section), key) && s.key.compare(name, Qt::CaseInsensitive) == 0) {
                return file::Value{s.key, kRegSz, StoredText(s.value)};
            }
        }
        return std::nullopt;
    }

    std::optional<file::Value> Find(const QStringList& key, const QString& name) const {
        for (auto c = changes.rbegin(); c != changes.rend(); ++c) {
            if (file::SamePath(c->key, key) && c->value.name.compare(name, Qt::CaseInsensitive) == 0) return c->value;
        }
        // Without the registry's count, nothing stored can be told from what a later save replaced.
        if (!registry.readable) return ShellFolderValue(key, name);
        if (StoreCounts()) {
            if (const file::Value* v = FindIn(store.contents, key, name)) return *v;
        }
        const file::Value* inRegistry = FindIn(registry.contents, key, name);
        if (inRegistry && !legacyOverRegistry) return *inRegistry;
        if (std::optional<file::Value> v = Legacy(key, name)) return v;
        if (inRegistry) return *inRegistry;
        return ShellFolderValue(key, name);
    }

    // base with what a load shows over it, in the order a load lays it: the
    // earlier INI where it stands, the settings store while it counts, then
    // this save's changes.
    file::Contents Merged(file::Contents base) const {
        for (const Setting& s : legacy.settings) {
            const QStringList key = Levels(s.section);
            if (legacyOverRegistry || !FindIn(registry.contents, key, s.key)) {
                Put(base, key, file::Value{s.key, kRegSz, StoredText(s.value)});
            }
        }
        if (StoreCounts()) {
            for (const file::Key& k : store.contents.keys) {
                for (const file::Value& v : k.values) Put(base, k.path, v);
            }
        }
        for (const Change& c : changes) Put(base, c.key, c.value);
        return base;
    }

    // The registry takes the save, the store's values and the INI's with it.
    bool SaveInRegistry() {
        file::Contents merged = Merged(registry.contents);
        if (SameValues(merged, registry.contents)) return true;  // it holds them all already
        if (registry.file.Save(merged, registry.damaged) != Status::Success) return false;
        registry.contents = std::move(merged);
        registry.damaged = false;
        legacyOverRegistry = false;  // the registry is the newer now, and holds what the INI gave
        // The store no longer counts; removing it only tidies up.
        if (QFileInfo::exists(store.file.Path())) store.file.Remove();
        store.contents = {};
        return true;
    }

    // The settings store takes the save, named after the registry's count.
    bool SaveInStore() {
        file::Contents merged = Merged({});
        merged.generation = registry.contents.generation;
        if (StoreCounts() && SameValues(merged, store.contents)) return true;
        if (store.file.Save(merged, store.damaged) != Status::Success) return false;
        store.contents = std::move(merged);
        store.damaged = false;
        return true;
    }

    Refusal Store() {
        if (Refusal r = Refused()) return r;
        const bool stored = (RegistryTakesIt() && SaveInRegistry()) ||
                            (LockStore() && !Refused() && StoreTakesIt() && SaveInStore());
        if (!stored) {
            if (Refusal r = Refused()) return r;
            return {store.file.Folder(), kUnwritable};
        }
        changes.clear();
        if (legacy.modified.isValid() && RetireLegacySettings(AppTitle(), legacy)) legacy = {};
        return {};
    }
};

namespace {

// The batch this thread works on now.
thread_local CurrentUser::State* t_current = nullptr;

}  // namespace

CurrentUser::CurrentUser(Purpose purpose) {
    // Everything joins a save under way, and a reading joins a reading.
    if (t_current && (t_current->purpose == Purpose::Write || purpose == Purpose::Read)) {
        state_ = t_current;
        return;
    }
    own_ = std::make_unique<State>(purpose, t_current);
    state_ = own_.get();
    own_->Load();
    t_current = state_;
}

CurrentUser::~CurrentUser() {
    if (!own_) return;
    t_current = own_->outer;
    // A reading goes on from what this save left.
    if (own_->outer && own_->purpose == Purpose::Write) own_->outer->Load();
}

std::optional<file::Value> CurrentUser::Find(const QStringList& key, const QString& name) const {
    return state_->Find(key, name);
}

bool CurrentUser::RegistryTakesIt() const { return state_->RegistryTakesIt(); }

bool CurrentUser::CanStore() const {
    return state_->RegistryTakesIt() || state_->StoreTakesIt();
}

bool CurrentUser::Set(const QStringList& key, const QString& name, std::uint32_t type, const QByteArray& data) {
    if (state_->purpose != Purpose::Write) return false;
    state_->asked = true;
    if (!CanStore()) return false;
    state_->changes.push_back({key, file::Value{name, type, data}});
    return true;
}

bool CurrentUser::Commit() {
    if (!own_ || own_->purpose != Purpose::Write || !own_->asked) return true;
    own_->asked = false;
    const Refusal refusal = own_->Store();
    if (refusal) {
        own_->changes.clear();
        SayLost(refusal);
    }
    return !refusal;
}

}  // namespace plat::reg
