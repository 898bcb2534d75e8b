#include "platform/registry/current_user.h"

#include "platform/app_info.h"
#include "platform/registry/newest_copies.h"
#include "platform/registry/save_steps.h"
#include "platform/registry/store_file.h"

#include <QFileInfo>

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
    ReadProblem problem = ReadProblem::None;

    void Load() { readable = file.Load(contents, &damaged, &problem); }
};

struct Change {
    QStringList key;
    file::Value value;
};

// The largest number a "@save" line holds (registry_file.h).
constexpr std::uint64_t kLargestSaveNumber = 999'999'999'999'999'999ull;
static_assert(file::kSaveNumberDigits == 18);

// Why a save was lost, for the line on stderr.
struct Refusal {
    QString folder;
    const char* why = nullptr;
    explicit operator bool() const { return why != nullptr; }
};

constexpr char kUnreadable[] = "um arquivo dela não pôde ser lido";
constexpr char kNotAFile[] = "um arquivo dela não é um arquivo comum";
constexpr char kTooLarge[] = "um arquivo dela passa de 16 MiB";
constexpr char kLocked[] = "outro programa a mantém trancada";
constexpr char kUnwritable[] = "não pode ser escrita";
constexpr char kUnknownNumber[] = "um número de gravação dela não pôde ser lido, e o arquivo não pôde ser retirado";
static_assert(kMaxStoredFileBytes == 16 * 1024 * 1024, "the message names the bound");

const char* Why(ReadProblem problem) {
    switch (problem) {
    case ReadProblem::NotAFile: return kNotAFile;
    case ReadProblem::TooLarge: return kTooLarge;
    case ReadProblem::None:
    case ReadProblem::Unreadable: break;
    }
    return kUnreadable;
}

void SayLost(const Refusal& r) {
    const QString line = QStringLiteral("%1: a gravação se perdeu; a pasta %2 a recusou (%3).\n")
                             .arg(AppTitle(), r.folder, QString::fromUtf8(r.why));
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

// The key in contents made to hold exactly these values under this number.
void PutKey(file::Contents& contents, const QStringList& path, std::vector<file::Value> values, file::SaveNumber number) {
    file::Key& key = contents.EnsureKey(path);
    key.values = std::move(values);
    key.save = number;
}

file::SaveNumber After(std::uint64_t highest) {
    if (highest >= kLargestSaveNumber) return file::SaveNumber{0, true};
    return file::SaveNumber{highest + 1, false};
}

enum class Place { None, Registry, Store };

}  // namespace

struct CurrentUser::State {
    explicit State(Purpose p, State* o)
        : purpose(p), outer(o), registry(RootFile(Root::CurrentUser)), store(SettingsFile(AppTitle())) {}

    Purpose purpose;
    State* outer;  // the batch this one lives inside, if any
    ReadFile registry;
    ReadFile store;
    LegacySettings legacy;
    bool legacyOverRegistry = false;
    std::unique_ptr<StoreFile::Lock> registryLock;
    std::unique_ptr<StoreFile::Lock> storeLock;
    Place destination = Place::None;
    NewestCopies newest;
    std::vector<Change> changes;
    bool asked = false;  // a value was set since the last Commit, stored or not

    // Takes the locks of a save (the registry's, then the settings store's,
    // whose folder is not made for it), reads the files and chooses where the
    // save goes.
    void Begin() {
        if (purpose == Purpose::Write) {
            registryLock = std::make_unique<StoreFile::Lock>(registry.file);
            storeLock = std::make_unique<StoreFile::Lock>(store.file, false);
        }
        Read();
        if (purpose != Purpose::Write || Refused()) return;
        if (registryLock->Held() && registry.file.Writable()) {
            destination = Place::Registry;
        } else if (LockStore() && store.file.Writable() && !Refused()) {
            destination = Place::Store;
        }
    }

    // Reads the files: the earlier INI, the store, then the registry, so that
    // a save made meanwhile by another program is seen whole or not at all
    // (a save changes the registry before it retires the others, or changes
    // only the store).
    void Read() {
        legacy = ReadLegacySettings(AppTitle());
        store.Load();
        registry.Load();
        const QFileInfo registryInfo(registry.file.Path());
        legacyOverRegistry = legacy.present && legacy.modified.isValid() &&
                             (!registryInfo.exists() || legacy.modified > registryInfo.lastModified());
        newest = NewestCopies(ReadCopies{registry.readable ? &registry.contents : nullptr,
                                         store.readable ? &store.contents : nullptr, &legacy, legacyOverRegistry});
    }

    // Takes the settings store's lock, making its folder, and reads the store
    // afresh under it.
    bool LockStore() {
        if (!storeLock->Held()) {
            storeLock = std::make_unique<StoreFile::Lock>(store.file);
            if (storeLock->Held()) Read();
        }
        return storeLock->Held();
    }

    // What stops this save from storing anything, found when the files were read.
    Refusal Refused() const {
        if (registryLock && registryLock->Result() == StoreFile::Lock::Outcome::Busy) {
            return {registry.file.Folder(), kLocked};
        }
        if (!registry.readable) return {registry.file.Folder(), Why(registry.problem)};
        if (!store.readable) return {store.file.Folder(), Why(store.problem)};
        if (!legacy.readable) return {QFileInfo(LegacySettingsFilePath(AppTitle())).absolutePath(), Why(legacy.problem)};
        if (storeLock && storeLock->Result() == StoreFile::Lock::Outcome::Busy) return {store.file.Folder(), kLocked};
        return {};
    }

    bool Changed(const QStringList& key) const {
        for (const Change& c : changes) {
            if (file::SamePath(c.key, key)) return true;
        }
        return false;
    }

    // The key as the next load would show it, with this save's changes.
    std::vector<file::Value> Shown(const Newest* n, const QStringList& key) const {
        std::vector<file::Value> values = n ? n->values : std::vector<file::Value>{};
        for (const Change& c : changes) {
            if (file::SamePath(c.key, key)) file::PutValue(values, c.value);
        }
        return values;
    }

    std::optional<file::Value> Find(const QStringList& key, const QString& name) const {
        for (auto c = changes.rbegin(); c != changes.rend(); ++c) {
            if (file::SamePath(c->key, key) && c->value.name.compare(name, Qt::CaseInsensitive) == 0) return c->value;
        }
        // Without the registry, nothing stored can be told from what a later save replaced.
        if (!registry.readable) return ShellFolderValue(key, name);
        if (const Newest* n = newest.Find(key)) {
            if (const file::Value* v = file::FindValue(n->values, name)) return *v;
        }
        return ShellFolderValue(key, name);
    }

    // The file the save replaces at place: every key changed, under the next
    // number, and every key whose newest copy lies elsewhere, under its own
    // (or the next, for copies of earlier versions and numbers that cannot
    // be read). The registry keeps its other keys as they are; the settings
    // store holds only what the registry does not show.
    file::Contents Build(Place place) const {
        const Source own = place == Place::Registry ? Source::Registry : Source::Store;
        file::Contents out;
        if (place == Place::Registry) out = registry.contents;
        for (const Newest& n : newest.All()) {
            if (Changed(n.path)) continue;  // below, with the keys only this save has
            const bool numbered = n.number.value > 0 || n.number.unreadable;
            if (n.source == own && (numbered || place == Place::Registry)) {
                if (place == Place::Store) PutKey(out, n.path, n.values, n.number);
                continue;
            }
            if (place == Place::Store && n.source == Source::Registry) continue;
            PutKey(out, n.path, n.values, numbered && !n.number.unreadable ? n.number : After(n.highest));
        }
        std::vector<QStringList> done;
        for (const Change& c : changes) {
            if (std::any_of(done.begin(), done.end(), [&](const QStringList& d) { return file::SamePath(d, c.key); })) {
                continue;
            }
            done.push_back(c.key);
            const Newest* n = newest.Find(c.key);
            PutKey(out, c.key, Shown(n, c.key), After(n ? n->highest : 0));
        }
        return out;
    }

    // Whether a key this save changes has a copy there whose number cannot be read.
    bool UnreadableCopyOfAChange(bool inStore) const {
        for (const Change& c : changes) {
            const Newest* n = newest.Find(c.key);
            if (n && (inStore ? n->unreadableInStore : n->unreadableInRegistry)) return true;
        }
        return false;
    }

    // Such a copy outlasting a save at place hides it: the registry's always
    // (a save in the store leaves it), the store's when it cannot be retired.
    Refusal UnknownCopyStays(Place place) const {
        const bool storeGoes = place == Place::Registry && storeLock->Held() && store.file.Removable();
        if (place == Place::Store && UnreadableCopyOfAChange(false)) return {registry.file.Folder(), kUnknownNumber};
        if (!storeGoes && UnreadableCopyOfAChange(true)) return {store.file.Folder(), kUnknownNumber};
        return {};
    }

    Refusal Save(Place place) {
        if (Refusal r = UnknownCopyStays(place)) return r;
        ReadFile& target = place == Place::Registry ? registry : store;
        if (target.file.Save(Build(place), target.damaged) != Status::Success) return {target.file.Folder(), kUnwritable};
        // Tidying up: what is cleared no longer counts, and what is not was taken in.
        bool storeStays = true;
        if (place == Place::Registry && storeLock->Held()) storeStays = !store.file.Retire(store.damaged);
        if (legacy.present) RetireLegacySettings(AppTitle(), legacy);
        if (storeStays && place == Place::Registry && UnreadableCopyOfAChange(true)) {
            return {store.file.Folder(), kUnknownNumber};
        }
        return {};
    }

    Refusal Store(Fallback fallback) {
        if (Refusal r = Refused()) return r;
        if (destination == Place::None) return {store.file.Folder(), kUnwritable};
        Refusal r = Save(destination);
        if (r && destination == Place::Registry && fallback == Fallback::SettingsStore && LockStore() &&
            store.file.Writable() && !Refused()) {
            r = Save(Place::Store);
        }
        return r;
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
    own_->Begin();
    t_current = state_;
}

CurrentUser::~CurrentUser() {
    if (!own_) return;
    t_current = own_->outer;
    // A reading goes on from what this save left.
    if (own_->outer && own_->purpose == Purpose::Write) own_->outer->Read();
}

std::optional<file::Value> CurrentUser::Find(const QStringList& key, const QString& name) const {
    return state_->Find(key, name);
}

bool CurrentUser::RegistryTakesIt() const { return state_->destination == Place::Registry; }

bool CurrentUser::CanStore() const { return state_->destination != Place::None; }

bool CurrentUser::Set(const QStringList& key, const QString& name, std::uint32_t type, const QByteArray& data) {
    if (state_->purpose != Purpose::Write) return false;
    AtSaveStep(SaveStep::Value, name);
    state_->asked = true;
    if (!CanStore()) return false;
    state_->changes.push_back({key, file::Value{name, type, data}});
    return true;
}

bool CurrentUser::Commit(Fallback fallback) {
    if (!own_ || own_->purpose != Purpose::Write || !own_->asked) return true;
    own_->asked = false;
    const Refusal refusal = own_->Store(fallback);
    own_->changes.clear();
    own_->Read();  // what the save left, for the batch and any reading around it
    if (refusal) SayLost(refusal);
    return !refusal;
}

Status SetInRegistry(const QStringList& key, const QString& name, std::uint32_t type, const QByteArray& data) {
    CurrentUser save(Purpose::Write);
    if (!save.RegistryTakesIt() || !save.Set(key, name, type, data)) return Status::AccessDenied;
    return save.Commit(CurrentUser::Fallback::None) ? Status::Success : Status::IoError;
}

}  // namespace plat::reg
