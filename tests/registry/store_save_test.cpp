// The options and the hall of fame saved by whole games in their own
// processes: a game killed in the middle of a save, two games setting records
// at the same moment, and a store the player may read but not write.
#include "game/scoring.h"
#include "game/support/config.h"
#include "game/support/module1.h"
#include "platform/app_info.h"
#include "platform/registry/app_settings.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_file.h"
#include "sandbox.h"
#include "stored_hall.h"
#include "tool.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using plat::reg::Root;
using zembo::kHallSize;
using zembo::module1;

constexpr uid_t kNobody = 65534;

// How long a child game may take to answer before the test calls it hung;
// only a hang gets near it, however busy the machine.
constexpr int kHangMs = 120000;

// Whether another program could take the lock of that lock file now.
bool LockIsFree(const QString& lockFile) {
    const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

class StoreSave : public regtest::StoredGameTest {
protected:

    // The hall as the table loads it, one "name|score" per rank.
    static QStringList LoadedHall() {
        zembo::LerConfiguracao();
        QStringList hall;
        for (int k = 1; k <= kHallSize; ++k) {
            hall << QString("%1|%2").arg(module1().recnomes[k]).arg(module1().recpontos[k]);
        }
        return hall;
    }
};

// ---------------------------------------------------------------------------
// A game killed at a random moment of a save leaves one whole generation.

enum class Saved { HallInRegistry, HallInSettingsStore, OptionsInRegistry };

struct KillCase {
    const char* label;
    Saved saved;
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.label; }

class KilledSave : public StoreSave, public ::testing::WithParamInterface<KillCase> {
protected:
    // The generation the stored values show, or -1 (with why) when they are
    // not one whole generation. Hall generation g: rank k holds the record
    // g-k+1 ("Jogador n" with score n), or "." and 0 below the first record.
    static int StoredGeneration(Saved saved, QString& why) {
        zembo::LerConfiguracao();
        const auto& m = module1();
        if (saved == Saved::OptionsInRegistry) {
            // Option set n (regtool's SetOptions): card back 1 + n mod 8,
            // drawing on for odd n, sound always the opposite.
            const int n = m.tipot - 1;
            if (m.somligado == m.buscaauto || m.buscaauto != (n % 2 == 1)) {
                why = QString("options %1 %2 %3 are no set").arg(m.buscaauto).arg(m.tipot).arg(m.somligado);
                return -1;
            }
            return n;
        }
        const int g = m.recpontos[1];
        for (int k = 1; k <= kHallSize; ++k) {
            const int n = g - k + 1;
            const QString name = n >= 1 ? QString("Jogador %1").arg(n) : QString(".");
            const int score = n >= 1 ? n : 0;
            if (m.recnomes[k] != name || m.recpontos[k] != score) {
                why = QString("rank %1 holds %2|%3 in generation %4").arg(k).arg(m.recnomes[k]).arg(m.recpontos[k]).arg(g);
                return -1;
            }
        }
        return g;
    }
};

TEST_P(KilledSave, LeavesTheOldOrTheNewGenerationWhole) {
    constexpr int kRounds = 200;
    const Saved saved = GetParam().saved;
    if (saved == Saved::HallInSettingsStore) regtest::BlockFolder(sandbox.base() + "/config/zarnip/registry");
    const QString registry = plat::reg::RootFile(Root::CurrentUser).Path();
    const QString store = plat::SettingsFilePath(plat::AppTitle());

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pauseMicroseconds(0, 3000);
    int generation = 0;
    int killedWhileWriting = 0;
    const QString written = saved == Saved::HallInSettingsStore ? store : registry;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(QString("round %1, seed %2").arg(round).arg(seed).toStdString());
        QProcess game;
        regtest::StartTool(game, {saved == Saved::OptionsInRegistry ? "options-loop" : "records",
                                  QString::number(generation + 1)});
        ASSERT_TRUE(game.waitForReadyRead(kHangMs)) << "the game never saved";
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds(random)));
        game.kill();  // SIGKILL
        ASSERT_TRUE(game.waitForFinished(kHangMs));
        const QStringList done = regtest::OutputLines(game);
        ASSERT_FALSE(done.isEmpty());
        const int lastReported = done.last().toInt();
        if (QFileInfo::exists(written + ".new")) ++killedWhileWriting;
        // The dead game's lock is free at once: the next save does not wait.
        ASSERT_TRUE(LockIsFree(written + ".lock"));

        QString why;
        const int stored = StoredGeneration(saved, why);
        ASSERT_GE(stored, 0) << why.toStdString();
        if (saved == Saved::OptionsInRegistry) {
            ASSERT_TRUE(stored == lastReported % 8 || stored == (lastReported + 1) % 8)
                << "stored set " << stored << ", last save reported " << lastReported;
            generation = lastReported + (stored == lastReported % 8 ? 0 : 1);
        } else {
            ASSERT_TRUE(stored == lastReported || stored == lastReported + 1)
                << "stored generation " << stored << ", last save reported " << lastReported;
            generation = stored;
        }
        ASSERT_TRUE(regtest::CorruptCopies(Root::CurrentUser).isEmpty());
    }
    // One more save, and nothing of the killed ones is left beside the file.
    QString why;
    ASSERT_GE(StoredGeneration(saved, why), 0) << why.toStdString();
    module1().tipot = 1 + module1().tipot % 8;
    ASSERT_TRUE(zembo::GravarOpcoes());
    const QFileInfo file(written);
    EXPECT_EQ(file.absoluteDir().entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({file.fileName(), file.fileName() + ".lock"}));
    // The saves went where this case says.
    if (saved == Saved::HallInSettingsStore) {
        EXPECT_FALSE(QFileInfo::exists(registry));
        EXPECT_NE(regtest::ReadFile(store).indexOf("Jogador"), -1);
    } else {
        plat::reg::file::Contents contents;
        EXPECT_TRUE(plat::reg::file::Parse(regtest::ReadFile(registry), "HKEY_CURRENT_USER", contents));
    }
    // Where the kills landed depends on the machine's timing: a figure, not a check.
    RecordProperty("killed_while_writing", killedWhileWriting);
    RecordProperty("generations", generation);
    std::printf("%d of %d kills landed while the file was written, over %d generations\n", killedWhileWriting, kRounds,
                generation);
}

INSTANTIATE_TEST_SUITE_P(Saves, KilledSave,
                         ::testing::Values(KillCase{"HallInRegistry", Saved::HallInRegistry},
                                           KillCase{"HallInSettingsStore", Saved::HallInSettingsStore},
                                           KillCase{"OptionsInRegistry", Saved::OptionsInRegistry}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------
// Two games that both loaded the hall set their records at the same moment,
// while a third game is in the middle of saving its own.

using Entry = QPair<QString, int>;

// The hall with the entry at the first rank whose score is lower.
QList<Entry> Entered(QList<Entry> hall, const Entry& entry) {
    qsizetype at = 0;
    while (at < hall.size() && hall[at].second >= entry.second) ++at;
    hall.insert(at, entry);
    hall.resize(kHallSize);
    return hall;
}

QStringList Lines(const QList<Entry>& hall) {
    QStringList lines;
    for (const auto& [name, score] : hall) lines << QString("%1|%2").arg(name).arg(score);
    return lines;
}

// Where the saves of a case go: the registry, or the settings store when the
// registry cannot be written.
enum class Where { Registry, SettingsStore };

struct StoreFileOf {
    QString path;
    QString rootName;
};

StoreFileOf FileOf(Where where) {
    if (where == Where::Registry) return {plat::reg::RootFile(Root::CurrentUser).Path(), "HKEY_CURRENT_USER"};
    return {plat::SettingsFilePath(plat::AppTitle()), plat::AppTitle()};
}

// Replaces the stored hall straight in the file, as a game holding the
// writers' lock would.
void WriteHallUnderTheLock(const StoreFileOf& store, const QList<Entry>& hall) {
    plat::reg::file::Contents contents;
    ASSERT_TRUE(plat::reg::file::Parse(regtest::ReadFile(store.path), store.rootName, contents));
    plat::reg::file::Key& key = contents.EnsureKey(zembo::ChaveHallDaFama().split('\\'));
    for (int k = 1; k <= kHallSize; ++k) {
        key.FindValue(QString("n%1").arg(k))->data = hall[k - 1].first.toUtf8() + QByteArray(1, '\0');
        key.FindValue(QString("p%1").arg(k))->data = QByteArray::number(hall[k - 1].second) + QByteArray(1, '\0');
    }
    regtest::WriteFile(store.path + ".test", plat::reg::file::Serialize(contents, store.rootName));
    ASSERT_TRUE(QFile::rename(store.path + ".test", store.path) ||
                (QFile::remove(store.path) && QFile::rename(store.path + ".test", store.path)));
}

struct WhereCase {
    const char* label;
    Where where;
};

void PrintTo(const WhereCase& c, std::ostream* os) { *os << c.label; }

class TwoGames : public StoreSave, public ::testing::WithParamInterface<WhereCase> {};

TEST_P(TwoGames, SettingRecordsAtOnceKeepBothAndAThirdGames) {
    if (GetParam().where == Where::SettingsStore) regtest::BlockFolder(sandbox.base() + "/config/zarnip/registry");
    constexpr int kRounds = 6;
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> score(11, 120);  // above the lowest rank, so every record enters
    const StoreFileOf store = FileOf(GetParam().where);
    const QString lockPath = store.path + ".lock";
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(QString("round %1, seed %2").arg(round).arg(seed).toStdString());
        QList<Entry> old;
        for (int k = 1; k <= kHallSize; ++k) old.append({QString("Antigo %1").arg(k), 110 - 10 * k});  // 100..10
        auto& m = module1();
        for (int k = 1; k <= kHallSize; ++k) {
            m.recnomes[k] = old[k - 1].first;
            m.recpontos[k] = old[k - 1].second;
        }
        ASSERT_TRUE(regtest::StoreHall(zembo::module1()));
        ASSERT_TRUE(QFileInfo::exists(store.path)) << "the hall went to " << store.path.toStdString();
        const Entry ana{"Ana", score(random)};
        const Entry bia{"Bia", round == 0 ? ana.second : score(random)};  // the first round ties
        const Entry caio{"Caio", round == 1 ? ana.second : score(random)};

        // Ana's and Bia's games load the hall; then a third game takes the
        // lock, and both ask for it to save their records.
        QProcess a;
        QProcess b;
        regtest::StartTool(a, {"record", ana.first, QString::number(ana.second), "wait"});
        regtest::StartTool(b, {"record", bia.first, QString::number(bia.second), "wait"});
        for (QProcess* game : {&a, &b}) {
            ASSERT_TRUE(game->waitForReadyRead(kHangMs));
            ASSERT_EQ(game->readLine().trimmed(), "ready");  // it has loaded the hall
        }
        const int lock = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(lock, 0);
        ASSERT_EQ(::flock(lock, LOCK_EX), 0);
        for (QProcess* game : {&a, &b}) game->write("go\n");
        for (QProcess* game : {&a, &b}) {
            ASSERT_TRUE(game->waitForBytesWritten(kHangMs));
            while (!game->canReadLine()) ASSERT_TRUE(game->waitForReadyRead(kHangMs));
            ASSERT_EQ(game->readLine().trimmed(), "saving");  // it reads the hall only once it has the lock
        }
        WriteHallUnderTheLock(store, Entered(old, caio));
        ::close(lock);
        ASSERT_TRUE(a.waitForFinished(kHangMs));
        ASSERT_TRUE(b.waitForFinished(kHangMs));
        ASSERT_EQ(a.exitCode(), 0);
        ASSERT_EQ(b.exitCode(), 0);

        // The old ranks with the three records, in score order, cut at ten;
        // Caio saved first, so on a tie he stays above; Ana and Bia may have
        // saved in either order.
        const QList<Entry> withCaio = Entered(old, caio);
        const QStringList anaFirst = Lines(Entered(Entered(withCaio, ana), bia));
        const QStringList biaFirst = Lines(Entered(Entered(withCaio, bia), ana));
        const QStringList hall = LoadedHall();
        EXPECT_TRUE(hall == anaFirst || hall == biaFirst)
            << "stored: " << hall.join(", ").toStdString() << "\nwanted: " << anaFirst.join(", ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, TwoGames,
                         ::testing::Values(WhereCase{"Registry", Where::Registry},
                                           WhereCase{"SettingsStore", Where::SettingsStore}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------
// A registry the player may read but not write: it shows its data; saves go
// to the settings store and show at the next start over the registry's older
// copy; once the registry may be written again, the next save folds them in.

enum class ReadOnly { FileMode0444, ReadOnlyFolder, AnotherUsersFile };

struct ReadOnlyCase {
    const char* label;
    ReadOnly kind;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.label; }

class ReadOnlyRegistry : public StoreSave, public ::testing::WithParamInterface<ReadOnlyCase> {
protected:
    static void Own(const QString& path, uid_t user) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), user, user), 0) << path.toStdString();
    }
    static void Mode(const QString& path, mode_t mode) {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
    }
};

TEST_P(ReadOnlyRegistry, ShowsItsDataAndTheSavesMadeMeanwhile) {
    const bool root = ::geteuid() == 0;
    if (GetParam().kind == ReadOnly::AnotherUsersFile && !root) {
        GTEST_SKIP() << "making a file of another user needs root";
    }
    // Stored before: options 0 7 1 and the record "Velho" 100.
    auto& m = module1();
    m.buscaauto = false;
    m.tipot = 7;
    m.somligado = true;
    ASSERT_TRUE(zembo::GravarOpcoes());
    zembo::InsereRecorde(m, 1, "Velho", 100);
    ASSERT_TRUE(zembo::GravarRecorde("Velho", 100));
    const QString file = plat::reg::RootFile(Root::CurrentUser).Path();
    const QString folder = QFileInfo(file).absolutePath();
    const QString store = plat::SettingsFilePath(plat::AppTitle());
    const QByteArray before = regtest::ReadFile(file);
    ASSERT_FALSE(before.isEmpty());

    // The player's tool runs as "nobody" when we are root (who may write
    // anything), else as ourselves. The way to the file stays open to read,
    // and the settings store's folder is the player's.
    for (const QString& f : {sandbox.base(), sandbox.base() + "/config", sandbox.base() + "/config/zarnip"}) {
        Mode(f, 0755);
    }
    const uid_t player = root ? kNobody : ::geteuid();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(store).absolutePath()));
    if (root) Own(QFileInfo(store).absolutePath(), player);
    switch (GetParam().kind) {
    case ReadOnly::FileMode0444:
        if (root) {
            Own(folder, player);
            Own(file, player);
            Own(file + ".lock", player);
        }
        Mode(file, 0444);
        break;
    case ReadOnly::ReadOnlyFolder:
        if (root) {
            Own(file, player);
            Own(file + ".lock", player);
        }
        Mode(folder, root ? 0755 : 0555);  // a folder of root's is read-only to nobody
        Mode(file, 0644);
        break;
    case ReadOnly::AnotherUsersFile:
        Own(folder, player);  // the player may make files beside it, but not change this one
        Mode(file, 0644);
        break;
    }

    const regtest::ToolRun loaded = regtest::RunTool({"--normal-user", "config-read"});
    const regtest::ToolRun options = regtest::RunTool({"--normal-user", "config-write", "1", "8", "0"});
    const regtest::ToolRun record = regtest::RunTool({"--normal-user", "record", "Ana", "999"});
    const regtest::ToolRun reloaded = regtest::RunTool({"--normal-user", "config-read"});
    const QByteArray unchanged = regtest::ReadFile(file);

    // The registry may be written again (by the player, for root's runs).
    Mode(folder, 0755);
    Mode(file, 0644);
    if (root) {
        for (const QString& f : {folder, file, file + ".lock"}) Own(f, player);
    }
    const regtest::ToolRun folded = regtest::RunTool({"--normal-user", "config-write", "1", "2", "0"});
    const regtest::ToolRun final = regtest::RunTool({"--normal-user", "config-read"});

    ASSERT_EQ(loaded.exitCode, 0);
    EXPECT_EQ(loaded.lines.value(0), "0 7 1");
    EXPECT_EQ(loaded.lines.value(1), "Velho|100");
    ASSERT_EQ(options.exitCode, 0);
    ASSERT_EQ(record.exitCode, 0);
    EXPECT_EQ(record.lines.value(0), "1");
    EXPECT_EQ(unchanged, before) << "the registry is not written";
    ASSERT_EQ(reloaded.exitCode, 0);
    EXPECT_EQ(reloaded.lines.value(0), "1 8 0");
    EXPECT_EQ(reloaded.lines.value(1), "Ana|999");
    EXPECT_EQ(reloaded.lines.value(2), "Velho|100");

    ASSERT_EQ(folded.exitCode, 0);
    ASSERT_EQ(final.exitCode, 0);
    EXPECT_EQ(final.lines.value(0), "1 2 0");
    EXPECT_EQ(final.lines.mid(1), reloaded.lines.mid(1));
    EXPECT_FALSE(QFileInfo::exists(store)) << "the registry holds everything again";
    EXPECT_TRUE(regtest::ReadFile(file).contains("\"n1\"=sz:\"Ana\""));
}

INSTANTIATE_TEST_SUITE_P(Stores, ReadOnlyRegistry,
                         ::testing::Values(ReadOnlyCase{"FileMode0444", ReadOnly::FileMode0444},
                                           ReadOnlyCase{"ReadOnlyFolder", ReadOnly::ReadOnlyFolder},
                                           ReadOnlyCase{"AnotherUsersFile", ReadOnly::AnotherUsersFile}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
