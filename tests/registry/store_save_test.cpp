// The options and the hall of fame saved by whole games in their own
// processes: a game killed in the middle of a save, two games setting records
// at the same moment, and a store the player may read but not write.
#include "game/support/config.h"
#include "game/support/module1.h"
#include "platform/app_info.h"
#include "platform/registry/app_settings.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_file.h"
#include "sandbox.h"
#include "tool.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <chrono>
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
    const QString registry = plat::reg::RootFilePath(Root::CurrentUser);
    const QString store = plat::SettingsFilePath(plat::AppTitle());

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pauseMicroseconds(0, 3000);
    int generation = 0;
    int killedWhileWriting = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(QString("round %1, seed %2").arg(round).arg(seed).toStdString());
        // QSettings guards its file with a lock file holding the owner's
        // process id; one killed before it wrote that id leaves an empty lock
        // that QSettings takes for stale only after 30 seconds.
        if (QFileInfo(store + ".lock").size() == 0) QFile::remove(store + ".lock");
        QProcess game;
        regtest::StartTool(game, {saved == Saved::OptionsInRegistry ? "options-loop" : "records",
                                  QString::number(generation + 1)});
        ASSERT_TRUE(game.waitForReadyRead(20000)) << "the game never saved";
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds(random)));
        game.kill();  // SIGKILL
        ASSERT_TRUE(game.waitForFinished(20000));
        const QStringList done = regtest::OutputLines(game);
        ASSERT_FALSE(done.isEmpty());
        const int lastReported = done.last().toInt();
        if (QFileInfo::exists(registry + ".new") || QFileInfo::exists(store + ".lock")) ++killedWhileWriting;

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
    // The saves went where this case says.
    if (saved == Saved::HallInSettingsStore) {
        EXPECT_FALSE(QFileInfo::exists(registry));
        EXPECT_NE(regtest::ReadFile(store).indexOf("Jogador"), -1);
    } else {
        plat::reg::file::Contents contents;
        EXPECT_TRUE(plat::reg::file::Parse(regtest::ReadFile(registry), "HKEY_CURRENT_USER", contents));
    }
    RecordProperty("killed_while_writing", killedWhileWriting);
    RecordProperty("generations", generation);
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

// Replaces the stored hall straight in the file, as a game holding the
// writers' lock would.
void WriteHallUnderTheLock(const QList<Entry>& hall) {
    const QString path = plat::reg::RootFilePath(Root::CurrentUser);
    plat::reg::file::Contents contents;
    ASSERT_TRUE(plat::reg::file::Parse(regtest::ReadFile(path), "HKEY_CURRENT_USER", contents));
    plat::reg::file::Key& key = contents.EnsureKey(zembo::ChaveHallDaFama().split('\\'));
    for (int k = 1; k <= kHallSize; ++k) {
        key.FindValue(QString("n%1").arg(k))->data = hall[k - 1].first.toUtf8() + QByteArray(1, '\0');
        key.FindValue(QString("p%1").arg(k))->data = QByteArray::number(hall[k - 1].second) + QByteArray(1, '\0');
    }
    regtest::WriteFile(path + ".test", plat::reg::file::Serialize(contents, "HKEY_CURRENT_USER"));
    ASSERT_TRUE(QFile::rename(path + ".test", path) || (QFile::remove(path) && QFile::rename(path + ".test", path)));
}

// How many processes wait for the lock on the file with this inode.
int LockWaiters(ino_t inode) {
    QFile locks("/proc/locks");
    if (!locks.open(QIODevice::ReadOnly)) return -1;
    int waiters = 0;
    const QByteArray suffix = ":" + QByteArray::number(static_cast<qulonglong>(inode));
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 7 && fields[1] == "->" && fields[2] == "FLOCK" && fields[6].endsWith(suffix)) ++waiters;
    }
    return waiters;
}

TEST_F(StoreSave, TwoGamesSettingRecordsAtOnceKeepBothAndAThirdGames) {
    if (!QFile::exists("/proc/locks")) GTEST_SKIP() << "needs /proc/locks to see the games wait for the lock";
    constexpr int kRounds = 6;
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> score(11, 120);  // above the lowest rank, so every record enters
    const QString lockPath = plat::reg::RootFilePath(Root::CurrentUser) + ".lock";
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(QString("round %1, seed %2").arg(round).arg(seed).toStdString());
        QList<Entry> old;
        for (int k = 1; k <= kHallSize; ++k) old.append({QString("Antigo %1").arg(k), 110 - 10 * k});  // 100..10
        auto& m = module1();
        for (int k = 1; k <= kHallSize; ++k) {
            m.recnomes[k] = old[k - 1].first;
            m.recpontos[k] = old[k - 1].second;
        }
        zembo::GravarHallDaFama();
        const Entry ana{"Ana", score(random)};
        const Entry bia{"Bia", round == 0 ? ana.second : score(random)};  // the first round ties
        const Entry caio{"Caio", round == 1 ? ana.second : score(random)};

        // A third game holds the lock while Ana's and Bia's games, which
        // loaded the hall before, ask for it to save their records.
        const int lock = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(lock, 0);
        ASSERT_EQ(::flock(lock, LOCK_EX), 0);
        struct stat st {};
        ASSERT_EQ(::fstat(lock, &st), 0);
        QProcess a;
        QProcess b;
        regtest::StartTool(a, {"record", ana.first, QString::number(ana.second), "wait"});
        regtest::StartTool(b, {"record", bia.first, QString::number(bia.second), "wait"});
        for (QProcess* game : {&a, &b}) {
            ASSERT_TRUE(game->waitForReadyRead(20000));
            ASSERT_EQ(game->readLine().trimmed(), "ready");  // it has loaded the hall
            game->write("go\n");
            ASSERT_TRUE(game->waitForBytesWritten(20000));
        }
        for (int wait = 0; wait < 2000 && LockWaiters(st.st_ino) < 2; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(LockWaiters(st.st_ino), 2) << "both games wait for the lock";
        WriteHallUnderTheLock(Entered(old, caio));
        ::close(lock);
        ASSERT_TRUE(a.waitForFinished(20000));
        ASSERT_TRUE(b.waitForFinished(20000));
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

// ---------------------------------------------------------------------------
// A store the player may read but not write shows its data, and a save to it
// fails quietly without touching it.

enum class ReadOnly { FileMode0444, ReadOnlyFolder, AnotherUsersFile };

struct ReadOnlyCase {
    const char* label;
    ReadOnly kind;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.label; }

class ReadOnlyStore : public StoreSave, public ::testing::WithParamInterface<ReadOnlyCase> {
protected:
    static void Own(const QString& path, uid_t user) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), user, user), 0) << path.toStdString();
    }
    static void Mode(const QString& path, mode_t mode) {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
    }
};

TEST_P(ReadOnlyStore, ShowsItsDataAndASaveChangesNothing) {
    const bool root = ::geteuid() == 0;
    if (GetParam().kind == ReadOnly::AnotherUsersFile && !root) {
        GTEST_SKIP() << "making a file of another user needs root";
    }
    auto& m = module1();
    for (int k = 1; k <= kHallSize; ++k) {
        m.recnomes[k] = QString("Guardado %1").arg(k);
        m.recpontos[k] = 500 - 40 * k;
    }
    zembo::GravarHallDaFama();
    m.buscaauto = true;
    m.somligado = false;
    m.tipot = 7;
    zembo::GravarOpcoes();
    const QString file = plat::reg::RootFilePath(Root::CurrentUser);
    const QString folder = QFileInfo(file).absolutePath();
    const QByteArray before = regtest::ReadFile(file);
    ASSERT_FALSE(before.isEmpty());
    const QStringList expectedHall = LoadedHall();

    // The player's tool runs as "nobody" when we are root (who may write
    // anything), else as ourselves. The way to the file stays open to read;
    // the settings store beside it stays ours, so it takes nothing either.
    for (const QString& f : {sandbox.base(), sandbox.base() + "/config", sandbox.base() + "/config/zarnip"}) {
        Mode(f, 0755);
    }
    const uid_t player = root ? kNobody : ::geteuid();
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
    if (!root) Mode(sandbox.base() + "/config/zarnip", 0555);

    const regtest::ToolRun loaded = regtest::RunTool({"--normal-user", "config-read"});
    const regtest::ToolRun record = regtest::RunTool({"--normal-user", "record", "Novo", "999"});
    const regtest::ToolRun reloaded = regtest::RunTool({"--normal-user", "config-read"});
    Mode(sandbox.base() + "/config/zarnip", 0755);
    Mode(folder, 0755);
    Mode(file, 0644);

    ASSERT_EQ(loaded.exitCode, 0);
    EXPECT_EQ(loaded.lines.value(0), "1 7 0");
    EXPECT_EQ(loaded.lines.mid(1), expectedHall);
    // The record shows in the game's hall (rank 1), but nothing is stored.
    ASSERT_EQ(record.exitCode, 0);
    EXPECT_EQ(record.lines.value(0), "1");
    EXPECT_EQ(record.lines.value(1), "Novo|999");
    EXPECT_EQ(record.lines.mid(2), expectedHall.mid(0, kHallSize - 1));
    EXPECT_EQ(regtest::ReadFile(file), before);
    EXPECT_EQ(reloaded.lines, loaded.lines);
    EXPECT_FALSE(QFileInfo::exists(plat::SettingsFilePath(plat::AppTitle())));
}

INSTANTIATE_TEST_SUITE_P(Stores, ReadOnlyStore,
                         ::testing::Values(ReadOnlyCase{"FileMode0444", ReadOnly::FileMode0444},
                                           ReadOnlyCase{"ReadOnlyFolder", ReadOnly::ReadOnlyFolder},
                                           ReadOnlyCase{"AnotherUsersFile", ReadOnly::AnotherUsersFile}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
