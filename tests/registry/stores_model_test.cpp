// The rule of the two stores against a model of it, in seeded random steps:
// whatever the next start shows is the newest save the player made, whole,
// and a save reports success exactly when the next start shows it. Two
// copies of the game run as the player (player.h) while the registry and
// the settings store change what they allow: writable, read-only, unreadable
// or not there and not to be made; writable, read-only, a lock or a folder
// of another user's. A copy may be killed in the middle of a save.
#include "player.h"
#include "sandbox.h"

#include "platform/app_info.h"
#include "platform/registry/app_settings.h"
#include "platform/registry/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <thread>

namespace {

using regtest::Mode;
using regtest::Own;
using regtest::Player;

constexpr int kSteps = 300;
const QString kDefaults = "0 5 1";

enum class Reg { Writable, ReadOnlyFile, ReadOnlyFolder, Unreadable, Missing };
enum class Sto { Writable, ReadOnly, LockForeign, FolderForeign };

const char* Name(Reg r) {
    switch (r) {
    case Reg::Writable: return "registry writable";
    case Reg::ReadOnlyFile: return "registry file read-only";
    case Reg::ReadOnlyFolder: return "registry folder read-only";
    case Reg::Unreadable: return "registry unreadable";
    case Reg::Missing: return "registry missing, its folder not to be made";
    }
    return "?";
}

const char* Name(Sto s) {
    switch (s) {
    case Sto::Writable: return "store writable";
    case Sto::ReadOnly: return "store read-only";
    case Sto::LockForeign: return "store lock another user's";
    case Sto::FolderForeign: return "store folder another user's";
    }
    return "?";
}

// A hall as the model keeps it: "name|score" by rank, scores all different.
using Hall = QStringList;

int Score(const QString& entry) { return entry.section('|', 1).toInt(); }

// The ten best of both, by score.
Hall Best(Hall a, const Hall& b) {
    for (const QString& e : b) {
        if (!a.contains(e)) a << e;
    }
    std::sort(a.begin(), a.end(), [](const QString& x, const QString& y) { return Score(x) > Score(y); });
    return a.mid(0, 10);
}

QString Shown(const QString& options, const Hall& hall) {
    QString line = options;
    for (int k = 0; k < 10; ++k) line += ";" + (k < hall.size() ? hall[k] : QString(".|0"));
    return line;
}

Hall HallOf(const QString& loaded) {
    Hall hall;
    for (const QString& rank : loaded.split(';').mid(1)) {
        if (rank != ".|0") hall << rank;
    }
    return hall;
}

// What the stores hold, as the rule says the next start shows it.
struct Stored {
    QString options = kDefaults;
    Hall hall;
    bool operator==(const Stored&) const = default;
};

// One copy of the game, as the model sees it.
struct Copy {
    std::unique_ptr<Player> process;
    QString options;                 // as the player set them
    std::optional<QString> settled;  // as last loaded or stored
    Hall hall;                       // as this copy holds it
};

class StoresModel : public regtest::StoredGameTest, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override { regtest::PlayerFolders(sandbox); }

    QString Zarnip() const { return sandbox.base() + "/config/zarnip"; }
    QString RegistryFolder() const { return Zarnip() + "/registry"; }
    QString RegistryFile() const { return plat::reg::RootFile(plat::reg::Root::CurrentUser).Path(); }
    QString StoreFolder() const { return Zarnip() + "/settings"; }
    QString StoreFile() const { return plat::SettingsFilePath(plat::AppTitle()); }

    // The player's own, with this mode, if it is there.
    static void Players(const QString& path, mode_t mode) {
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return;
        if (regtest::RunningAsRoot()) Own(path, regtest::kNobody);
        Mode(path, mode);
    }

    void Apply(Reg r) {
        Mode(Zarnip(), 0755);
        Players(RegistryFolder(), 0755);
        if (r == Reg::Missing) {
            ASSERT_TRUE(QDir(RegistryFolder()).removeRecursively());
            Mode(Zarnip(), 0555);
            return;
        }
        if (!QFileInfo::exists(RegistryFolder())) {
            ASSERT_TRUE(QDir().mkpath(RegistryFolder()));
            Players(RegistryFolder(), 0755);
        }
        Players(RegistryFile(), r == Reg::ReadOnlyFile ? 0444 : 0644);
        Players(RegistryFile() + ".lock", 0644);
        if (r == Reg::ReadOnlyFolder) Mode(RegistryFolder(), 0555);
        if (r == Reg::Unreadable) Mode(RegistryFolder(), 0);
    }

    void Apply(Sto s) {
        const QString lock = StoreFile() + ".lock";
        Players(StoreFolder(), 0755);
        if (s == Sto::LockForeign && !QFileInfo::exists(lock)) regtest::WriteFile(lock, "");
        Players(StoreFile(), s == Sto::ReadOnly ? 0444 : 0644);
        Players(lock, 0644);
        switch (s) {
        case Sto::Writable: break;
        case Sto::ReadOnly: Mode(StoreFolder(), 0555); break;
        case Sto::LockForeign:
            if (regtest::RunningAsRoot()) {
                Own(lock, 0);
                Mode(lock, 0600);
            } else {
                Mode(lock, 0);
            }
            break;
        case Sto::FolderForeign:
            if (regtest::RunningAsRoot()) Own(StoreFolder(), 0);
            else Mode(StoreFolder(), 0555);
            break;
        }
    }
};

TEST_P(StoresModel, EveryLoadShowsTheNewestSaveWhole) {
    const unsigned seed = GetParam();
    std::mt19937 random(seed);
    const auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };

    Reg reg = chance(50) ? Reg::Missing : Reg::Writable;
    Sto sto = Sto::Writable;
    bool registryEverWritten = false;
    Apply(reg);
    Apply(sto);
    Stored stored;
    std::array<Copy, 2> copies;
    std::vector<int> usedScores;
    QStringList log;  // the steps so far, for the report
    const auto say = [&](const QString& step) { log << QString("%1: %2").arg(log.size() + 1).arg(step); };
    const auto report = [&] {
        return QString("seed %1; the last steps:\n  %2").arg(seed).arg(log.mid(std::max<qsizetype>(0, log.size() - 12)).join("\n  "));
    };

    const auto canSave = [&] { return reg != Reg::Unreadable && (reg == Reg::Writable || sto == Sto::Writable); };
    // What a load shows: nothing stored can be told apart without the registry.
    const auto expectedLoad = [&] { return reg == Reg::Unreadable ? Shown(kDefaults, {}) : Shown(stored.options, stored.hall); };
    const auto load = [&](Copy& c) -> QString {
        const QString loaded = c.process->Load();
        c.options = loaded.section(';', 0, 0);
        c.settled = c.options;
        c.hall = HallOf(loaded);
        return loaded;
    };
    const auto start = [&](Copy& c) {
        c.process = std::make_unique<Player>();
        const QString loaded = load(c);
        say("a copy starts and loads " + loaded);
        ASSERT_EQ(loaded, expectedLoad()) << report().toStdString();
    };
    // The stores after this copy's options save, when it succeeds.
    const auto afterOptions = [&](const Copy& c, const QString& wanted) {
        Stored after = stored;
        QStringList now = after.options.split(' ');
        const QStringList mine = wanted.split(' ');
        const QStringList before = c.settled->split(' ');
        for (int i = 0; i < 3; ++i) {
            if (mine[i] != before[i]) now[i] = mine[i];
        }
        after.options = now.join(' ');
        return after;
    };
    const auto newScore = [&] {
        for (;;) {
            const int score = 1 + pick(2000);
            if (std::find(usedScores.begin(), usedScores.end(), score) == usedScores.end()) {
                usedScores.push_back(score);
                return score;
            }
        }
    };
    const auto makesRecord = [](const Copy& c, int score) { return c.hall.size() < 10 || score > Score(c.hall.last()); };

    for (Copy& c : copies) start(c);
    for (int step = 0; step < kSteps; ++step) {
        SCOPED_TRACE(report().toStdString());
        Copy& c = copies[pick(2)];
        const int what = pick(100);
        if (what < 12) {
            std::vector<Reg> allowed{Reg::Writable, Reg::ReadOnlyFolder, Reg::Unreadable};
            if (QFileInfo::exists(RegistryFile())) allowed.push_back(Reg::ReadOnlyFile);
            if (!registryEverWritten) allowed.push_back(Reg::Missing);
            reg = allowed[pick(static_cast<int>(allowed.size()))];
            Apply(reg);
            say(Name(reg));
        } else if (what < 24) {
            sto = static_cast<Sto>(pick(4));
            Apply(sto);
            say(Name(sto));
        } else if (what < 48) {
            const QString loaded = load(c);
            say("load: " + loaded);
            ASSERT_EQ(loaded, expectedLoad()) << report().toStdString();
        } else if (what < 70) {
            QStringList wanted = c.options.split(' ');
            const int option = pick(3);
            wanted[option] = option == 1 ? QString::number(1 + pick(8)) : QString::number(pick(2));
            const QString options = wanted.join(' ');
            const bool changed = options != *c.settled;
            const bool saved = !changed || canSave();
            const QString answer = c.process->Options(options);
            say(QString("options %1: %2").arg(options, answer));
            ASSERT_EQ(answer, saved ? "1" : "0") << report().toStdString();
            if (changed && saved) {
                stored = afterOptions(c, options);
                c.settled = options;
                registryEverWritten = registryEverWritten || reg == Reg::Writable;
            }
            c.options = options;
        } else if (what < 94) {
            const int score = newScore();
            const QString name = QString("J%1").arg(score);
            const QString answer = c.process->Record(name, score);
            say(QString("record %1 %2: %3").arg(name).arg(score).arg(answer));
            if (!makesRecord(c, score)) {
                ASSERT_EQ(answer, "none") << report().toStdString();
                continue;
            }
            ASSERT_EQ(answer, canSave() ? "1" : "0") << report().toStdString();
            // The copy merges its hall, the record in it, with what it reads as stored.
            const Hall read = reg == Reg::Unreadable ? Hall{} : stored.hall;
            c.hall = Best(read, Best(c.hall, {name + "|" + QString::number(score)}));
            if (canSave()) {
                stored.hall = c.hall;
                registryEverWritten = registryEverWritten || reg == Reg::Writable;
            }
        } else {
            // Killed in the middle of a save: the next start shows the stores
            // as they were before it or as they are after it, whole.
            Stored after = stored;
            QString command;
            if (chance(50)) {
                QStringList wanted = c.options.split(' ');
                wanted[1] = QString::number(1 + (wanted[1].toInt() % 8));
                command = "options " + wanted.join(' ');
                after = afterOptions(c, wanted.join(' '));
            } else {
                const int score = newScore();
                const QString name = QString("J%1").arg(score);
                command = QString("record %1 %2").arg(name).arg(score);
                if (makesRecord(c, score)) {
                    after.hall = Best(stored.hall, Best(c.hall, {name + "|" + QString::number(score)}));
                }
            }
            if (!canSave()) after = stored;
            registryEverWritten = registryEverWritten || reg == Reg::Writable;
            const int pauseMicroseconds = pick(3000);
            c.process->KillDuring(command, [&] { std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds)); });
            say(QString("%1, killed after %2 us").arg(command).arg(pauseMicroseconds));
            c.process = std::make_unique<Player>();
            const QString loaded = load(c);
            say("the copy starts again and loads " + loaded);
            const QString before = expectedLoad();
            if (reg != Reg::Unreadable && loaded == Shown(after.options, after.hall)) {
                stored = after;
            } else {
                ASSERT_EQ(loaded, before) << "neither the stores before the save nor after it\n" << report().toStdString();
            }
        }
    }
    RecordProperty("steps", kSteps);
}

INSTANTIATE_TEST_SUITE_P(Seeds, StoresModel, ::testing::Range(1u, 9u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
