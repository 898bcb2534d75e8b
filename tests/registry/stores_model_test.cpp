// The stores' rule against its model (stores_model.h) in seeded random steps:
// after every step the next start shows what the model says, every save
// answers as the model says, and each file changes only as the model says,
// down to the numbers its keys carry.
// Two copies of the game, and another program of the same maker, run as the
// player (player.h) while the test changes around them what the rule must
// hold against: the rights of both stores and of the folder above them (so
// that neither the settings store nor the earlier INI can be removed), the
// files' times both ways, the registry file deleted or put back from an older
// copy, a damaged count line, an earlier version's files and INI, and
// options switched back to what the registry holds. Saves are stopped at a
// step of their own to change rights in their middle, to let another copy
// save at the same moment, or to kill them there. A failure prints the seed
// and the last steps.
#include "player.h"
#include "sandbox.h"
#include "stores_model.h"

#include "game/support/config.h"
#include "platform/app_info.h"
#include "platform/registry/app_settings.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_file.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include <sys/stat.h>

namespace {

using namespace storesmodel;
using regtest::Mode;
using regtest::Player;

constexpr int kSteps = 250;
const QString kOtherProgram = "Outro Jogo";
const QString kLockedLine = "outro programa a mantém trancada";

// ---------------------------------------------------------------------------
// The rights around the stores, as the test sets them.

enum class RegFolder { Writable, ReadOnly, Unreadable, Missing };
enum class StoFolder { Writable, ReadOnly, Foreign };

struct Rights {
    bool zarnipReadOnly = false;  // neither the INI nor a missing folder below can go or come
    RegFolder regFolder = RegFolder::Writable;
    bool regFileReadOnly = false;
    StoFolder stoFolder = StoFolder::Writable;
    bool stoFileReadOnly = false;
    bool stoLockForeign = false;
    bool operator==(const Rights&) const = default;
};

QString Describe(const Rights& r) {
    static const char* reg[] = {"writable", "read-only", "unreadable", "missing"};
    static const char* sto[] = {"writable", "read-only", "another user's"};
    return QString("registry folder %1%2, store folder %3%4%5%6")
        .arg(reg[static_cast<int>(r.regFolder)], r.regFileReadOnly ? " (file read-only)" : "",
             sto[static_cast<int>(r.stoFolder)], r.stoFileReadOnly ? " (file read-only)" : "",
             r.stoLockForeign ? ", store lock another user's" : "", r.zarnipReadOnly ? ", zarnip/ read-only" : "");
}

// ---------------------------------------------------------------------------
// One copy of the game, as the model sees it.

struct GameCopy {
    std::unique_ptr<Player> process;
    QString options;      // as the player set them
    QString settled;      // as last loaded or stored
    QStringList hall;     // as this copy holds it
};

// A save one copy makes.
struct SaveOf {
    GameCopy* copy = nullptr;
    bool record = false;
    QString options;  // the options the player sets
    QString name;     // or the record's
    int score = 0;
    // Whether the registry could be read when the save read it; both, when
    // that changed in the save's middle.
    std::vector<bool> views{true};

    Group group() const { return record ? Group::Hall : Group::Options; }
    QString Command() const {
        return record ? QString("record %1 %2").arg(name).arg(score) : "options " + options;
    }
    bool MakesRecord() const {
        return copy->hall.size() < 10 || score > Score(copy->hall.last());
    }
    // What it stores when the stores hold stored of its key (nullopt: they
    // hold nothing); nullopt when it has nothing to store (nothing changed,
    // no record).
    std::optional<QString> Value(const std::optional<QString>& stored) const {
        if (record) {
            const QString shown = stored.value_or(kEmptyHall);
            if (!MakesRecord()) return std::nullopt;
            const QString value = HallValue(Best(Ranks(shown), Best(copy->hall, {name + "|" + QString::number(score)})));
            if (value == shown) return std::nullopt;
            return value;
        }
        if (options == copy->settled) return std::nullopt;
        // The others as stored now, or this copy's own where nothing is.
        QStringList now = stored.value_or(options).split(' ');
        const QStringList mine = options.split(' ');
        const QStringList before = copy->settled.split(' ');
        for (int i = 0; i < 3; ++i) {
            if (mine[i] != before[i]) now[i] = mine[i];
        }
        return now.join(' ');
    }
    QString NothingToStoreAnswer() const { return record && !MakesRecord() ? "none" : "1"; }
    // The copy after its save, stored or not.
    void Settle(const QString& shown, bool stored) const {
        if (record) {
            if (MakesRecord()) copy->hall = Ranks(HallValue(Best(Ranks(shown), Best(copy->hall, {name + "|" + QString::number(score)}))));
            return;
        }
        copy->options = options;
        if (stored) copy->settled = options;
    }
};

// What the disk holds that the rule looks at, seen by root.
struct Facts {
    bool registryFile = false;
    bool registryLock = false;
    bool storeFile = false;
    bool storeLock = false;
    bool iniNewer = false;  // for the copies of earlier versions
};

// Where a save lands: a file, or none; and whether the registry refused it
// when it began.
struct Landing {
    std::optional<Place> place;
    bool registryRefused = false;
    bool saysLost = false;  // written, but a copy it could not outlast hides it: it says it was lost
    bool operator==(const Landing&) const = default;
};

// What became of a file during a step.
enum class Became { Unchanged, Written, Gone };

class StoresModel : public regtest::StoredGameTest, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override { regtest::PlayerFolders(sandbox); }

    QString Zarnip() const { return sandbox.base() + "/config/zarnip"; }
    QString RegistryFolder() const { return Zarnip() + "/registry"; }
    static QString Registry() { return plat::reg::RootFile(plat::reg::Root::CurrentUser).Path(); }
    QString StoreFolder() const { return Zarnip() + "/settings"; }
    static QString Store() { return plat::SettingsFilePath(plat::AppTitle()); }
    static QString Ini() { return plat::LegacySettingsFilePath(plat::AppTitle()); }

    static std::optional<QByteArray> Bytes(const QString& path) {
        if (!QFileInfo::exists(path)) return std::nullopt;
        return regtest::ReadFile(path);
    }

    static void Players(const QString& path) {
        if (regtest::RunningAsRoot() && QFileInfo::exists(path)) regtest::Own(path, regtest::PlayerUid());
    }

    // Sets the rights on disk.
    void Apply(const Rights& r) {
        Mode(Zarnip(), 0755);
        if (r.regFolder == RegFolder::Missing) {
            if (QFileInfo::exists(RegistryFolder())) Mode(RegistryFolder(), 0755);
            ASSERT_TRUE(QDir(RegistryFolder()).removeRecursively());
        } else {
            ASSERT_TRUE(QDir().mkpath(RegistryFolder()));
            Players(RegistryFolder());
            Players(Registry());
            Players(Registry() + ".lock");
            if (QFileInfo::exists(Registry())) Mode(Registry(), r.regFileReadOnly ? 0444 : 0644);
            if (QFileInfo::exists(Registry() + ".lock")) Mode(Registry() + ".lock", 0644);
            Mode(RegistryFolder(), r.regFolder == RegFolder::Writable ? 0755 : r.regFolder == RegFolder::ReadOnly ? 0555 : 0);
        }
        ASSERT_TRUE(QDir().mkpath(StoreFolder()));
        Players(Store());
        if (QFileInfo::exists(Store())) Mode(Store(), r.stoFileReadOnly ? 0444 : 0644);
        const QString lock = Store() + ".lock";
        if (r.stoLockForeign) {
            if (!QFileInfo::exists(lock)) regtest::WriteFile(lock, "");
            if (regtest::RunningAsRoot()) {
                regtest::Own(lock, 0);
                Mode(lock, 0600);
            } else {
                Mode(lock, 0);
            }
        } else if (QFileInfo::exists(lock)) {
            Players(lock);
            Mode(lock, 0644);
        }
        if (r.stoFolder == StoFolder::Foreign && regtest::RunningAsRoot()) {
            regtest::Own(StoreFolder(), 0);
            Mode(StoreFolder(), 0755);
        } else {
            Players(StoreFolder());
            Mode(StoreFolder(), r.stoFolder == StoFolder::Writable ? 0755 : 0555);
        }
        Mode(Zarnip(), r.zarnipReadOnly ? 0555 : 0755);
    }

    Facts FactsNow() const {
        Facts f;
        f.registryFile = QFileInfo::exists(Registry());
        f.registryLock = QFileInfo::exists(Registry() + ".lock");
        f.storeFile = QFileInfo::exists(Store());
        f.storeLock = QFileInfo::exists(Store() + ".lock");
        f.iniNewer = IniNewer();
        return f;
    }

    // What the rule needs of the rights: whether the registry can be read,
    // whether each lock can be had and each file written.
    static bool RegistryReadable(const Rights& r) { return r.regFolder != RegFolder::Unreadable; }
    static bool RegistryLock(const Rights& r, const Facts& f) {
        return RegistryReadable(r) && (r.regFolder == RegFolder::Writable || (r.regFolder == RegFolder::ReadOnly && f.registryLock) ||
                                       (r.regFolder == RegFolder::Missing && !r.zarnipReadOnly));
    }
    // A file is read-only only while it is there (see Settle()).
    static bool RegistryWritable(const Rights& r, const Facts& f) {
        return (r.regFolder == RegFolder::Writable && !(f.registryFile && r.regFileReadOnly)) ||
               (r.regFolder == RegFolder::Missing && !r.zarnipReadOnly);
    }
    static bool StoreLock(const Rights& r, const Facts& f) {
        return !r.stoLockForeign && (r.stoFolder == StoFolder::Writable || f.storeLock);
    }
    static bool StoreWritable(const Rights& r, const Facts& f) {
        return r.stoFolder == StoFolder::Writable && !(f.storeFile && r.stoFileReadOnly);
    }
    static bool StoreRetirable(const Rights& r, const Facts& f) { return StoreLock(r, f) && r.stoFolder == StoFolder::Writable; }

    static bool IniNewer() {
        const QFileInfo ini(Ini());
        const QFileInfo registry(Registry());
        return ini.exists() && (!registry.exists() || ini.lastModified() > registry.lastModified());
    }

    // Where the rule sends a save of g, and whether the registry refused it
    // when the save began (a text already stored as it is then stays as it
    // is); nowhere when nothing can take it.
    static Landing Destination(const Rights& r, const Facts& facts, const Files& f, Group g) {
        if (!RegistryReadable(r)) return {};
        const bool storeTakes =
            StoreLock(r, facts) && StoreWritable(r, facts) && !UnknownStays(f, g, Place::Store, false, facts.iniNewer);
        if (RegistryLock(r, facts) && RegistryWritable(r, facts)) {
            if (!UnknownStays(f, g, Place::Registry, StoreRetirable(r, facts), facts.iniNewer)) return {Place::Registry};
            return storeTakes ? Landing{Place::Store} : Landing{};  // the registry's save fell back whole
        }
        if (!StoreLock(r, facts) || !StoreWritable(r, facts)) return {};
        // Chosen when the save began; a copy that cannot be outlasted refuses it only when it writes.
        return storeTakes ? Landing{Place::Store, true} : Landing{std::nullopt, true};
    }
};

// One way a step's saves may have gone, in one order.
struct Way {
    Facts facts;                               // as the next save of the way finds them
    std::vector<std::optional<Place>> placed;  // by save, in the order run: where it went, or not stored
    std::vector<bool> hadValue;                // by save: it had something to store
    std::vector<bool> saysLost;                // by save: written where a copy hides it
    std::vector<QString> values;               // by save: what it stored, if it did
    Files files;
    bool registryWritten = false;
    bool storeWritten = false;
    bool anyStored = false;
    bool registryStored = false;
    bool storeRetired = false;  // and not written again after
};

TEST_P(StoresModel, EveryStartShowsWhatTheRuleSays) {
    const unsigned seed = GetParam();
    std::mt19937 random(seed);
    const auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    Files model;
    Rights rights;
    std::array<GameCopy, 2> copies;
    QStringList log;
    const auto say = [&](const QString& step) { log << QString("%1: %2").arg(log.size() + 1).arg(step); };
    // The files as they are now, with their owners and rights.
    const auto listing = [&] {
        QStringList lines;
        QDirIterator it(sandbox.base() + "/config", QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            struct stat st {};
            ::lstat(QFile::encodeName(path).constData(), &st);
            lines << QString("%1 %2 %3").arg(st.st_mode & 07777, 4, 8, QChar('0')).arg(st.st_uid).arg(path.mid(sandbox.base().size()));
        }
        lines.sort();
        return lines.join("\n  ");
    };
    const auto describeModel = [&] {
        QStringList lines;
        const auto file = [&](const char* name, const File& f) {
            for (const auto& [g, copy] : f.copies) {
                lines << QString("%1 %2: %3 %4").arg(name, g == Group::Options ? "options" : "hall")
                             .arg(copy.unknown ? QString("?") : QString::number(copy.number), copy.value);
            }
            if (f.generation || f.generationUnknown) {
                lines << QString("%1 generation %2").arg(name, f.generationUnknown ? "?" : QString::number(f.generation));
            }
        };
        file("registry", model.registry);
        file("store", model.store);
        file("INI", model.ini);
        for (int k = 0; k < 2; ++k) {
            lines << QString("copy %1 holds %2 (stored %3) and %4")
                         .arg(k + 1)
                         .arg(copies[k].options, copies[k].settled, copies[k].hall.join(";"));
        }
        return lines.join("\n  ");
    };
    const auto report = [&] {
        return QString("seed %1; the last steps:\n  %2\nthe files:\n  %3\nthe model:\n  %4\nthe INI:\n%5\nthe registry:\n%6\nthe store:\n%7")
            .arg(seed)
            .arg(log.mid(std::max<qsizetype>(0, log.size() - 14)).join("\n  "), listing(), describeModel(),
                 QString::fromUtf8(regtest::ReadFile(Ini())), QString::fromUtf8(regtest::ReadFile(Registry())),
                 QString::fromUtf8(regtest::ReadFile(Store())))
            .toStdString();
    };

    std::vector<int> usedScores;
    const auto newScore = [&] {
        for (;;) {
            const int score = 1 + pick(3000);
            if (std::find(usedScores.begin(), usedScores.end(), score) == usedScores.end()) {
                usedScores.push_back(score);
                return score;
            }
        }
    };
    const auto randomOptions = [&] { return QString("%1 %2 %3").arg(pick(2)).arg(1 + pick(8)).arg(pick(2)); };
    const auto randomHall = [&](const QString& prefix) {
        QStringList ranks;
        for (int k = 0, n = 1 + pick(10); k < n; ++k) {
            const int score = newScore();
            ranks << QString("%1%2|%3").arg(prefix).arg(score).arg(score);
        }
        return HallValue(Best({}, ranks));
    };

    // ---- What an earlier version left, written as it wrote it.
    const auto earlierFile = [&](const File& f, const QString& rootName) {
        plat::reg::file::Contents contents;
        contents.generation = f.generation;
        const QStringList options = zembo::ChaveOpcoes().split('\\');
        for (const auto& [g, copy] : f.copies) {
            plat::reg::file::Key& key = contents.EnsureKey(g == Group::Options ? options : QStringList(options) << "HalldaFama");
            if (g == Group::Options) {
                const QStringList v = copy.value.split(' ');
                for (int i = 0; i < 3; ++i) {
                    key.values.push_back({QStringList{"Busca", "Tipot", "Som"}[i], plat::reg::kRegSz, v[i].toUtf8() + '\0'});
                }
            } else {
                const QStringList ranks = copy.value.split(';');
                for (int k = 1; k <= 10; ++k) {
                    key.values.push_back({"n" + QString::number(k), plat::reg::kRegSz, ranks[k - 1].section('|', 0, 0).toUtf8() + '\0'});
                    key.values.push_back({"p" + QString::number(k), plat::reg::kRegSz, ranks[k - 1].section('|', 1).toUtf8() + '\0'});
                }
            }
        }
        return plat::reg::file::Serialize(contents, rootName);
    };
    const auto writeIni = [&] {
        QByteArray ini = "[Software]\n";
        for (const auto& [g, copy] : model.ini.copies) {
            if (g == Group::Options) {
                const QStringList v = copy.value.split(' ');
                for (int i = 0; i < 3; ++i) {
                    ini += "Zarnip\\Zembo%20Velmor\\" + QStringList{"Busca", "Tipot", "Som"}[i].toUtf8() + "=" + v[i].toUtf8() + "\n";
                }
            } else {
                const QStringList ranks = copy.value.split(';');
                for (int k = 1; k <= 10; ++k) {
                    ini += QString("Zarnip\\Zembo%20Velmor\\HalldaFama\\n%1=%2\n").arg(k).arg(ranks[k - 1].section('|', 0, 0)).toUtf8();
                    ini += QString("Zarnip\\Zembo%20Velmor\\HalldaFama\\p%1=%2\n").arg(k).arg(ranks[k - 1].section('|', 1)).toUtf8();
                }
            }
        }
        regtest::WriteLegacyStore(ini);
        static const int kTimes[] = {-86400, -3600, 0, 3600, 86400};
        regtest::SetModified(Ini(), kTimes[pick(5)]);
    };
    const auto someGroups = [&](File& f, const QString& prefix) {
        if (chance(70)) f.copies[Group::Options] = Copy{0, false, randomOptions()};
        if (chance(70)) f.copies[Group::Hall] = Copy{0, false, randomHall(prefix)};
    };
    if (chance(50)) {
        model.registry.generation = 1 + pick(4);
        someGroups(model.registry, "R");
        regtest::WriteFile(Registry(), earlierFile(model.registry, "HKEY_CURRENT_USER"));
        if (chance(50)) {
            model.store.generation = model.registry.generation + pick(2);
            someGroups(model.store, "S");
            if (!model.store.copies.empty()) regtest::WriteFile(Store(), earlierFile(model.store, plat::AppTitle()));
            else model.store = File{};
        }
    }
    if (chance(40)) {
        someGroups(model.ini, "I");
        if (!model.ini.copies.empty()) writeIni();
    }
    Apply(rights);
    say(QString("start: %1 registry, %2 store, %3 INI")
            .arg(QFileInfo::exists(Registry()) ? "an earlier" : "no")
            .arg(QFileInfo::exists(Store()) ? "an earlier" : "no")
            .arg(QFileInfo::exists(Ini()) ? (IniNewer() ? "a newer" : "an older") : "no"));

    Player observer;
    const auto expectedLoad = [&] { return Loaded(model, IniNewer(), RegistryReadable(rights)); };
    const auto load = [&](GameCopy& c) {
        const QString loaded = c.process->Load();
        c.options = c.settled = loaded.section(';', 0, 0);
        c.hall = Ranks(loaded.section(';', 1));
        return loaded;
    };
    const auto start = [&](GameCopy& c) {
        c.process = std::make_unique<Player>();
        const QString loaded = load(c);
        ASSERT_EQ(loaded.toStdString(), expectedLoad().toStdString()) << report();
    };
    for (GameCopy& c : copies) start(c);

    std::vector<std::pair<std::optional<QByteArray>, File>> registryCopies;  // put aside for a restore

    // A save the player makes with copy c.
    const auto newSave = [&](GameCopy& c) {
        SaveOf s;
        s.copy = &c;
        s.views = {RegistryReadable(rights)};
        s.record = chance(45);
        if (s.record) {
            s.score = newScore();
            s.name = QString("J%1").arg(s.score);
            return s;
        }
        const Copy* inRegistry = Find(model.registry, Group::Options);
        if (inRegistry && chance(35)) {
            s.options = inRegistry->value;  // switched back to what the registry holds
        } else {
            QStringList wanted = c.options.split(' ');
            for (int i = 0, n = 1 + pick(3); i < n; ++i) {
                const int option = pick(3);
                wanted[option] = option == 1 ? QString::number(1 + pick(8)) : QString::number(pick(2));
            }
            s.options = wanted.join(' ');
        }
        return s;
    };

    // The game's two keys as a stored file holds them, in the model's form.
    const auto onDisk = [&](const QString& path, const QString& rootName) {
        File f;
        plat::reg::file::Contents c;
        plat::reg::file::Parse(regtest::ReadFile(path), rootName, c);
        f.generation = c.generation;
        f.generationUnknown = c.generationUnreadable;
        const QStringList options = zembo::ChaveOpcoes().split('\\');
        const auto text = [](const plat::reg::file::Key& k, const QString& name) {
            const plat::reg::file::Value* v = k.FindValue(name);
            return v ? QString::fromUtf8(v->data.chopped(v->data.endsWith('\0') ? 1 : 0)) : QString("<none>");
        };
        for (const Group g : kGroups) {
            const plat::reg::file::Key* k = c.FindKey(g == Group::Options ? options : QStringList(options) << "HalldaFama");
            if (!k || k->values.empty()) continue;
            QStringList parts;
            if (g == Group::Options) {
                for (const char* name : {"Busca", "Tipot", "Som"}) parts << text(*k, name);
            } else {
                for (int r = 1; r <= 10; ++r) parts << text(*k, "n" + QString::number(r)) + "|" + text(*k, "p" + QString::number(r));
            }
            f.copies[g] = Copy{k->save.value, k->save.unreadable, parts.join(g == Group::Options ? " " : ";")};
        }
        return f;
    };

    // The disk before a step: the files' bytes, and the facts the rule looks at.
    struct Before {
        std::array<std::optional<QByteArray>, 3> bytes;  // registry, store, INI
        Facts facts;
    };
    const auto beforeNow = [&] {
        return Before{{Bytes(Registry()), Bytes(Store()), Bytes(Ini())}, FactsNow()};
    };
    using Places = std::function<std::vector<Landing>(const SaveOf&, const Way&)>;

    // Every way the saves could have gone, in the orders given: each stored
    // or not, where the rights allow.
    // How the settings store may be tidied up after a save the registry
    // took: under which rights, and whether the save may stop before it.
    struct Tidying {
        std::vector<Rights> under;
        bool mayStopFirst = false;
        bool registryAlsoByAnother = false;  // another program may have written the registry file meanwhile
    };
    const auto ways = [&](const std::vector<std::vector<const SaveOf*>>& orders, const Places& places, const Before& before,
                          const Tidying& tidying) {
        const Facts locksAfter = FactsNow();  // a save makes the lock files it can, stored or not
        // The ways one save may go from way w, having found the registry
        // readable (view) or not.
        const auto waysOf = [&](const SaveOf& s, const Way& w, bool view) {
            std::vector<Way> out;
            // What the save finds stored: nothing, where it cannot read the registry.
            const auto found = [&](const Files& f) {
                return view ? Stored(f, s.group(), before.facts.iniNewer) : std::nullopt;
            };
            const std::optional<QString> value = s.Value(found(w.files));
            if (!value) {
                Way same = w;
                same.placed.push_back(std::nullopt);
                same.hadValue.push_back(false);
                same.saysLost.push_back(false);
                same.values.push_back({});
                out.push_back(same);
                return out;
            }
            const std::optional<QString> stored = found(w.files);
            for (const Landing& landing : places(s, w)) {
                const std::optional<Place> p = landing.place;
                Way v = w;
                // Refused by the registry, a value already stored as it is is left alone.
                const bool held = landing.registryRefused && value == stored;
                v.placed.push_back(held ? std::nullopt : p);
                v.hadValue.push_back(!held);
                v.saysLost.push_back(landing.saysLost);
                v.values.push_back(*value);
                v.facts.registryLock = v.facts.registryLock || locksAfter.registryLock;
                v.facts.storeLock = v.facts.storeLock || locksAfter.storeLock;
                if (p && !held) {
                    v.files = Saved(w.files, s.group(), *value, *p, before.facts.iniNewer);
                    v.anyStored = true;
                    if (*p == Place::Registry) {
                        v.facts.registryFile = true;
                        v.registryWritten = v.registryStored = true;
                        // Tidied up after it: the store goes where the rights let it.
                        const auto retirable = [&](const Rights& r) { return StoreRetirable(r, v.facts); };
                        const bool may = v.facts.storeFile && std::any_of(tidying.under.begin(), tidying.under.end(), retirable);
                        const bool must = may && !tidying.mayStopFirst &&
                                          std::all_of(tidying.under.begin(), tidying.under.end(), retirable);
                        if (may && !must) out.push_back(v);  // the way where it stays
                        if (may) {
                            v.facts.storeFile = false;
                            v.files.store = File{};
                            v.storeRetired = true;
                        }
                    } else {
                        v.facts.storeFile = true;
                        v.storeWritten = true;
                        v.storeRetired = false;
                    }
                }
                out.push_back(v);
            }
            return out;
        };
        std::vector<std::pair<std::vector<const SaveOf*>, Way>> all;
        for (const auto& order : orders) {
            Way first;
            first.facts = before.facts;
            first.files = model;
            std::vector<Way> partial{first};
            for (const SaveOf* s : order) {
                std::vector<Way> next;
                for (const Way& w : partial) {
                    for (const bool view : s->views) {
                        for (Way& v : waysOf(*s, w, view)) next.push_back(std::move(v));
                    }
                }
                partial = next;
            }
            for (const Way& w : partial) all.emplace_back(order, w);
        }
        return all;
    };

    // The step's saves have run: the files, the answers (nullopt for a save
    // killed on its way) and the next start must be one of the ways; the
    // model goes on from it.
    const auto settle = [&](const std::vector<const SaveOf*>& saves, const std::vector<std::optional<QString>>& answers,
                            const std::vector<std::vector<const SaveOf*>>& orders, const Places& places,
                            const Before& before, const Tidying& tidying) {
        const std::array<std::optional<QByteArray>, 3> after{Bytes(Registry()), Bytes(Store()), Bytes(Ini())};
        const auto became = [&](int i) {
            if (!after[i]) return before.bytes[i] ? Became::Gone : Became::Unchanged;
            return after[i] == before.bytes[i] ? Became::Unchanged : Became::Written;
        };
        const QString loaded = observer.Load();
        std::vector<QString> why;
        for (const auto& [order, way] : ways(orders, places, before, tidying)) {
            Files files = way.files;
            if (became(1) == Became::Gone) files.store = File{};
            if (became(2) == Became::Gone) files.ini = File{};
            const bool registryOk = became(0) == (way.registryWritten ? Became::Written : Became::Unchanged) ||
                                    (tidying.registryAlsoByAnother && became(0) == Became::Written);
            const bool storeOk = way.storeRetired  ? became(1) == Became::Gone || !before.bytes[1]
                                 : way.storeWritten ? became(1) == Became::Written
                                                    : became(1) == Became::Unchanged;
            const bool iniOk = became(2) == Became::Unchanged || (became(2) == Became::Gone && way.anyStored);
            bool answersOk = true;
            for (std::size_t k = 0; k < order.size(); ++k) {
                const auto at = std::find(saves.begin(), saves.end(), order[k]) - saves.begin();
                if (!answers[at]) continue;
                const QString expected = !way.hadValue[k]                        ? order[k]->NothingToStoreAnswer()
                                         : way.placed[k] && !way.saysLost[k] ? "1"
                                                                             : "0";
                answersOk = answersOk && *answers[at] == expected;
            }
            const bool loadOk = loaded == Loaded(files, IniNewer(), RegistryReadable(rights));
            // Ways alike in all the above may differ in the numbers they left.
            const bool numbersOk = onDisk(Registry(), "HKEY_CURRENT_USER").copies == files.registry.copies &&
                                   onDisk(Store(), plat::AppTitle()).copies == files.store.copies;
            if (registryOk && storeOk && iniOk && answersOk && loadOk && numbersOk) {
                // The copies after their saves, in the order they ran.
                Files at = model;
                for (std::size_t k = 0; k < order.size(); ++k) {
                    const bool view = order[k]->views.front();  // a copy that may have seen either starts afresh
                    const QString seen = Shown(at, order[k]->group(), before.facts.iniNewer, view);
                    if (way.placed[k]) at = Saved(at, order[k]->group(), way.values[k], *way.placed[k], before.facts.iniNewer);
                    order[k]->Settle(seen, (way.placed[k].has_value() && !way.saysLost[k]) || !way.hadValue[k]);
                }
                model = files;
                return true;
            }
            QString placed;
            for (const auto& p : way.placed) placed += !p ? "-" : *p == Place::Registry ? "R" : "S";
            why.push_back(QString("\n  %1:%2%3%4%5%6%7 (shows %8)")
                              .arg(placed, registryOk ? "" : " registry", storeOk ? "" : " store", iniOk ? "" : " ini",
                                   answersOk ? "" : " answers", loadOk ? "" : " load", numbersOk ? "" : " numbers")
                              .arg(Loaded(files, IniNewer(), RegistryReadable(rights))));
        }
        const auto text = [](const std::optional<QByteArray>& b) { return b ? QString::fromUtf8(*b) : QString("(none)\n"); };
        ADD_FAILURE() << "no way the rule allows: the start shows " << loaded.toStdString()
                      << "\nthe registry before:\n" << text(before.bytes[0]).toStdString() << "after:\n" << text(after[0]).toStdString()
                      << "the store before:\n" << text(before.bytes[1]).toStdString() << "after:\n" << text(after[1]).toStdString()
                      << "what the copies said:\n" << copies[0].process->Errors().toStdString()
                      << copies[1].process->Errors().toStdString()
                      << "; where each way went and how it differs:" << QStringList(why.begin(), why.end()).join("").toStdString()
                      << "\n"
                      << report();
        return false;
    };

    // Where a save may be stored: where the rights send it; with a change in
    // its middle, where the rights before or after it send it (the settings
    // store too, when the registry may fail to take its file), or nowhere
    // when they disagree.
    const auto placesUnder = [&](const Rights& first, const Rights& second, bool mayBeLost) -> Places {
        return [&, first, second, mayBeLost](const SaveOf& s, const Way& w) {
            std::vector<Landing> places;
            const auto add = [&](Landing l) {
                if (std::find(places.begin(), places.end(), l) == places.end()) places.push_back(l);
            };
            add(Destination(first, w.facts, w.files, s.group()));
            if (!(first == second)) {
                // Each of its checks may have met the rights before or after the change.
                const auto either = [&](auto check) { return check(first, w.facts) || check(second, w.facts); };
                const bool readable = RegistryReadable(first) || RegistryReadable(second);
                const bool registry = readable && either(RegistryLock) && either(RegistryWritable);
                if (registry) add({Place::Registry});
                // The store, which was to go, may stay when its rights change after the save wrote.
                if (registry && NewestOf(w.files, s.group(), w.facts.iniNewer).unknownInStore) add({Place::Registry, false, true});
                if (readable && either(StoreLock) && either(StoreWritable)) {
                    add({Place::Store, true});
                    if (registry) add({Place::Store});
                }
                add({});
            }
            if (mayBeLost) add({});
            return places;
        };
    };

    // A save of one copy, nothing else happening: the model says where it goes.
    const auto plainSave = [&](GameCopy& c, const QString& who) {
        const SaveOf s = newSave(c);
        const Before before = beforeNow();
        const QString answer = c.process->Ask(s.Command());
        say(QString("%1%2: %3").arg(who, s.Command(), answer));
        settle({&s}, {answer}, {{&s}}, placesUnder(rights, rights, false), before, {{rights}});
    };

    // The rights as the disk now has them: a folder a save made is the
    // player's, and a file a save removed is read-only no longer.
    const auto resync = [&] {
        if (rights.regFolder == RegFolder::Missing && QFileInfo::exists(RegistryFolder())) rights.regFolder = RegFolder::Writable;
        if (!QFileInfo::exists(Registry())) rights.regFileReadOnly = false;
        if (!QFileInfo::exists(Store())) rights.stoFileReadOnly = false;
    };

    // A change of rights, by the player or a sync tool. In a save's middle
    // only folders change: the save has its files open or not by then, and
    // the store's lock file changing hands while a save holds it is left out
    // (a copy that opened it before goes on holding it while the others
    // cannot have it).
    const auto changeRights = [&](bool midSave) {
        resync();
        Rights r = rights;
        switch (pick(midSave ? 3 : 6)) {
        case 0: {
            std::vector<RegFolder> allowed{RegFolder::Writable, RegFolder::ReadOnly, RegFolder::Unreadable};
            if (!midSave) allowed.push_back(RegFolder::Missing);
            r.regFolder = allowed[pick(static_cast<int>(allowed.size()))];
            if (r.regFolder == RegFolder::Missing) r.zarnipReadOnly = true;
            if (r.regFolder == RegFolder::ReadOnly && chance(50)) QFile::remove(Registry() + ".lock");
            break;
        }
        case 1: r.stoFolder = static_cast<StoFolder>(pick(3)); break;
        case 2: r.zarnipReadOnly = !r.zarnipReadOnly; break;
        case 3: r.regFileReadOnly = !r.regFileReadOnly && QFileInfo::exists(Registry()); break;
        case 4: r.stoFileReadOnly = !r.stoFileReadOnly && QFileInfo::exists(Store()); break;
        default: r.stoLockForeign = !r.stoLockForeign; break;
        }
        if (r.regFolder == RegFolder::Missing && rights.regFolder != RegFolder::Missing) {
            model.registry = File{};
            r.regFileReadOnly = false;
        }
        Apply(r);
        rights = r;
        return Describe(r);
    };


    for (int step = 0; step < kSteps && !HasFailure(); ++step) {
        const int which = pick(2);
        GameCopy& c = copies[which];
        GameCopy& other = copies[1 - which];
        const QString who = QString("copy %1 ").arg(which + 1);
        const int what = pick(100);
        if (what < 12) {
            say(changeRights(false));
        } else if (what < 16) {
            const QString path = std::array{Registry(), Store(), Ini()}[pick(3)];
            if (!QFileInfo::exists(path)) continue;
            static const int kMoves[] = {-2 * 86400, -3600, 3600, 2 * 86400};
            const int move = kMoves[pick(4)];
            regtest::SetModified(path, move);
            say(QString("the time of %1 moved by %2 s").arg(QFileInfo(path).fileName()).arg(move));
        } else if (what < 19) {
            if (rights.regFolder == RegFolder::Missing) continue;
            registryCopies.emplace_back(Bytes(Registry()), model.registry);
            say("a copy of the registry file put aside");
        } else if (what < 22) {
            if (rights.regFolder == RegFolder::Missing || !QFileInfo::exists(Registry())) continue;
            ASSERT_TRUE(QFile::remove(Registry()));
            model.registry = File{};
            rights.regFileReadOnly = false;
            say("the registry file deleted");
        } else if (what < 25) {
            if (rights.regFolder == RegFolder::Missing || registryCopies.empty()) continue;
            const auto& [bytes, file] = registryCopies[pick(static_cast<int>(registryCopies.size()))];
            if (bytes) {
                regtest::WriteFile(Registry(), *bytes);
                Apply(rights);
            } else {
                QFile::remove(Registry());
            }
            model.registry = file;
            say("the registry file put back from an older copy");
        } else if (what < 28) {
            // A count line damaged, by hand or by a sync tool.
            const bool inRegistry = chance(50);
            const QString path = inRegistry ? Registry() : Store();
            if (!QFileInfo::exists(path)) continue;
            QStringList lines = QString::fromUtf8(regtest::ReadFile(path)).split('\n');
            std::vector<int> counts;
            static const QRegularExpression count("^@(save|generation) [0-9]+$");
            for (int i = 0; i < lines.size(); ++i) {
                if (count.match(lines[i]).hasMatch()) counts.push_back(i);
            }
            if (counts.empty()) continue;
            const int at = counts[pick(static_cast<int>(counts.size()))];
            const QString word = lines[at].section(' ', 0, 0);
            lines[at] = word + (chance(50) ? " two" : " 123456789012345678901");
            File& file = inRegistry ? model.registry : model.store;
            if (word == "@generation") {
                file.generationUnknown = true;
            } else {
                int header = at;
                while (header > 0 && !lines[header].startsWith('[')) --header;
                const QString key = "\\" + zembo::ChaveOpcoes();
                std::optional<Group> g;
                if (lines[header].endsWith(key + "]")) g = Group::Options;
                if (lines[header].endsWith(key + "\\HalldaFama]")) g = Group::Hall;
                if (g && file.copies.count(*g)) {
                    file.copies[*g].unknown = true;
                    file.copies[*g].number = 0;
                }
            }
            regtest::WriteFile(path, lines.join('\n').toUtf8());
            say(QString("the line \"%1\" of %2 damaged").arg(lines[at], QFileInfo(path).fileName()));
        } else if (what < 31) {
            if (QFileInfo::exists(Ini())) continue;
            model.ini = File{};
            someGroups(model.ini, "I");
            if (model.ini.copies.empty()) continue;
            Mode(Zarnip(), 0755);
            writeIni();
            Mode(Zarnip(), rights.zarnipReadOnly ? 0555 : 0755);
            say(QString("an earlier version's INI appears, %1 than the registry").arg(IniNewer() ? "newer" : "older"));
        } else if (what < 40) {
            const QString loaded = load(c);
            say(who + "loads " + loaded);
            ASSERT_EQ(loaded.toStdString(), expectedLoad().toStdString()) << report();
        } else if (what < 68) {
            plainSave(c, who);
        } else if (what < 72) {
            // Another program of the same maker saves its own options into
            // the same registry file.
            Player program(kOtherProgram);
            program.Load();
            const Before before = beforeNow();
            const QString answer = program.Options(randomOptions());
            say("another program saves its options: " + answer);
            ASSERT_TRUE(answer == "1" || answer == "0") << answer.toStdString() << "\n" << report();
            EXPECT_EQ(Bytes(Store()), before.bytes[1]) << "this game's settings store\n" << report();
            EXPECT_EQ(Bytes(Ini()), before.bytes[2]) << "this game's earlier INI\n" << report();
        } else if (what < 84) {
            // A save stopped at one of its steps: the rights change there,
            // or the other copy saves at the same moment, or it is killed.
            SaveOf s = newSave(c);
            const int at = 1 + pick(s.record ? 34 : 12);
            const Before before = beforeNow();
            const Rights first = rights;
            const QString paused = c.process->PauseDuring(QString::number(at), s.Command());
            if (!paused.startsWith("paused ")) {
                say(QString("%1%2: %3 before its step %4").arg(who, s.Command(), paused).arg(at));
                settle({&s}, {paused}, {{&s}}, placesUnder(rights, rights, false), before, {{rights}});
                continue;
            }
            // It read the registry before the rights changed, or after.
            const auto bothViews = [&] {
                if (RegistryReadable(first) != RegistryReadable(rights)) s.views = {true, false};
            };
            const int how = pick(4);
            if (how == 0) {
                const QString change = changeRights(true);
                bothViews();
                const QString answer = c.process->Go();
                say(QString("%1%2, stopped at %3, %4: %5").arg(who, s.Command(), paused, change, answer));
                settle({&s}, {answer}, {{&s}}, placesUnder(first, rights, false), before, {{first, rights}});
                if (s.views.size() > 1) start(c);
            } else if (how == 1) {
                // Another program of the same maker saves into the registry file at the same moment.
                QString change = "nothing else changes";
                if (chance(50)) change = changeRights(true);
                bothViews();
                Player program(kOtherProgram);
                program.Load();
                program.Send("options " + randomOptions());
                const QString answer = c.process->Go();
                const QString its = program.ReadLine();
                say(QString("%1%2, stopped at %3; another program saves its options; %4: %5 and %6")
                        .arg(who, s.Command(), paused, change, answer, its));
                ASSERT_TRUE(its == "1" || its == "0") << its.toStdString() << "\n" << report();
                settle({&s}, {answer}, {{&s}}, placesUnder(first, rights, false), before, {{first, rights}, false, true});
                if (s.views.size() > 1) start(c);
            } else if (how == 2) {
                QString change = "nothing else changes";
                if (chance(50)) change = changeRights(true);
                bothViews();
                const SaveOf t = newSave(other);
                other.process->Send(t.Command());
                const QString answer = c.process->Go();
                const QString otherAnswer = other.process->ReadLine();
                const bool otherWaitedInVain = other.process->Errors().endsWith(kLockedLine + ").\n");
                say(QString("%1%2, stopped at %3; the other copy's %4; %5: %6 and %7")
                        .arg(who, s.Command(), paused, t.Command(), change, answer, otherAnswer));
                const auto mine = placesUnder(first, rights, false);
                const auto its = placesUnder(rights, rights, otherWaitedInVain);
                settle({&s, &t}, {answer, otherAnswer}, {{&s, &t}, {&t, &s}},
                       [&](const SaveOf& x, const Way& w) { return &x == &s ? mine(x, w) : its(x, w); }, before,
                       {{first, rights}});
                // Which of the two went first, the files need not tell, nor so
                // what each copy holds now: both start afresh.
                start(c);
                start(other);
            } else {
                c.process->Stop();
                say(QString("%1%2, killed at %3").arg(who, s.Command(), paused));
                settle({&s}, {std::nullopt}, {{&s}}, placesUnder(rights, rights, true), before, {{rights}, true});
                start(c);
            }
        } else if (what < 88) {
            c.process->Stop();
            start(c);
            say(who + "starts again");
        } else {
            const QString loaded = observer.Load();
            say("the next start shows " + loaded);
        }
        const QString shown = observer.Load();
        ASSERT_EQ(shown.toStdString(), expectedLoad().toStdString()) << "after the step\n" << report();
        resync();
    }
    Apply(Rights{});
    RecordProperty("steps", kSteps);
}

INSTANTIATE_TEST_SUITE_P(Seeds, StoresModel, ::testing::Range(1u, 9u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
