// The stores at their edges: what the files, their times and rights, other
// programs and other copies of the game did before or during a save never
// make a save reported done fail to show whole at the next start, nor make
// the game hang or read without end. Each copy of the game runs in a process
// of its own as the player (player.h).
#include "game/support/config.h"
#include "platform/app_info.h"
#include "platform/registry/app_settings.h"
#include "platform/registry/registry.h"
#include "player.h"
#include "sandbox.h"
#include "stores_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using regtest::Hall;
using regtest::Mode;
using regtest::Options;
using regtest::Player;

const QString kDefaultHall = QString(";.|0").repeated(10);

class Edges : public regtest::StoresTest {
protected:
    QString Zarnip() const { return sandbox.base() + "/config/zarnip"; }
    static QString Ini() { return plat::LegacySettingsFilePath(plat::AppTitle()); }

    // A file the test wrote, handed to the player.
    static void Players(const QString& path) {
        if (regtest::RunningAsRoot()) regtest::Own(path, regtest::PlayerUid());
    }

    // A save the registry cannot take, put into the settings store by a copy
    // of the game: the options, and a record when a name is given.
    void SavedInTheStore(const QString& options, const QString& name = {}, int score = 0) {
        Mode(Registry(), 0444);
        Player player;
        player.Load();
        ASSERT_EQ(player.Options(options), "1");
        if (!name.isEmpty()) {
            ASSERT_EQ(player.Record(name, score), "1");
        }
        Mode(Registry(), 0644);
        ASSERT_TRUE(QFileInfo::exists(Store()));
    }

    // The damaged copies kept aside beside the settings store.
    static QList<QByteArray> StoreCopiesAside() {
        QList<QByteArray> found;
        for (const QFileInfo& entry : QDir(StoreFolder()).entryInfoList(QDir::Files)) {
            if (entry.fileName().startsWith(QFileInfo(Store()).fileName() + ".corrupt-")) {
                found << regtest::ReadFile(entry.absoluteFilePath());
            }
        }
        return found;
    }
};

// The cases of a table: each names itself by its label.
template <typename Case>
class EdgesWith : public Edges, public ::testing::WithParamInterface<Case> {};

template <typename Case>
    requires requires(const Case& c) { c.label; }
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.label;
}

const auto kByLabel = [](const auto& info) { return std::string(info.param.label); };

// A case that is one way of doing it.
template <typename Way>
struct Labeled {
    const char* label;
    Way how;
};

// The registry was read-only for one save, which went to the settings
// store; once it is writable again the player switches back to the options
// the registry holds: that save shows, as any other does.
TEST_F(Edges, OptionSwitchedBackToWhatTheRegistryHoldsShows) {
    StoredBefore("1 7 1", "Velho", 100);
    SavedInTheStore("1 7 0");
    Player player;
    ASSERT_EQ(Options(player.Load()), "1 7 0");
    EXPECT_EQ(player.Options("1 7 1"), "1");
    EXPECT_EQ(Options(Player().Load()), "1 7 1");
    EXPECT_EQ(Options(Player().Load()), "1 7 1") << "every start, not the first alone";
}

// The earlier version's INI file cannot be removed (its folder is
// read-only): once a save took its values in, its time, later than the
// registry's or in the future, no longer counts.
struct EarlierIniCase {
    const char* label;
    int iniSeconds;       // its time, from now
    int registrySeconds;  // the registry file's
    const char* saved;    // what the player saves, its value for "Som" the registry's
};

using EarlierIniThatStays = EdgesWith<EarlierIniCase>;

TEST_P(EarlierIniThatStays, ASaveOverItShows) {
    const EarlierIniCase& c = GetParam();
    // The earlier version kept 0 5 1 in the registry, and "Som" off in its INI.
    for (const auto& [name, text] : {std::pair{"Busca", "0"}, {"Tipot", "5"}, {"Som", "1"}}) {
        regtest::PutAsEarlierVersion(zembo::ChaveOpcoes(), name, text);
    }
    Players(Registry());
    regtest::WriteLegacyStore("[Software]\nZarnip\\Zembo%20Velmor\\Som=0\n");
    regtest::SetModified(Registry(), c.registrySeconds);
    regtest::SetModified(Ini(), c.iniSeconds);
    Mode(Zarnip(), 0555);

    Player player;
    ASSERT_EQ(Options(player.Load()), "0 5 0");
    EXPECT_EQ(player.Options(c.saved), "1");
    EXPECT_TRUE(QFileInfo::exists(Ini())) << "it could not be removed";
    EXPECT_EQ(Options(Player().Load()), c.saved);
    EXPECT_EQ(player.Options("1 2 1"), "1");
    EXPECT_EQ(Options(Player().Load()), "1 2 1");
    Mode(Zarnip(), 0755);
}

INSTANTIATE_TEST_SUITE_P(Times, EarlierIniThatStays,
                         ::testing::Values(EarlierIniCase{"WrittenAfterTheRegistry", 0, -60, "0 5 1"},
                                           EarlierIniCase{"ADayAhead", 86400, 0, "1 7 1"}),
                         kByLabel);

// A settings store that could not be removed holds an older save, and the
// registry file is then deleted or put back from an older copy: every save
// the player makes after that shows at the next start.
enum class GoneBack { Deleted, RestoredFromAnOlderCopy };

using RegistryGoneBack = EdgesWith<Labeled<GoneBack>>;

TEST_P(RegistryGoneBack, EverySaveAfterItShows) {
    QByteArray backup;  // taken after the first of the player's saves
    {
        Player before;
        before.Load();
        ASSERT_EQ(before.Options("0 7 1"), "1");
        backup = regtest::ReadFile(Registry());
        ASSERT_EQ(before.Record("Velho", 100), "1");
    }
    SavedInTheStore("0 8 1");
    Mode(StoreFolder(), 0555);  // the store cannot be removed
    {
        Player meanwhile;
        meanwhile.Load();
        ASSERT_EQ(meanwhile.Options("0 6 1"), "1");
    }
    ASSERT_TRUE(QFileInfo::exists(Store()));
    if (GetParam().how == GoneBack::Deleted) {
        ASSERT_TRUE(QFile::remove(Registry()));
    } else {
        regtest::WriteFile(Registry(), backup);
        Players(Registry());
    }

    Player player;
    player.Load();
    for (const QString options : {"0 4 1", "0 3 1", "1 3 1", "1 3 0"}) {
        EXPECT_EQ(player.Options(options), "1");
        EXPECT_EQ(Options(Player().Load()), options);
    }
    Mode(StoreFolder(), 0755);
}

INSTANTIATE_TEST_SUITE_P(Ways, RegistryGoneBack,
                         ::testing::Values(Labeled<GoneBack>{"Deleted", GoneBack::Deleted},
                                           Labeled<GoneBack>{"RestoredFromAnOlderCopy", GoneBack::RestoredFromAnOlderCopy}),
                         kByLabel);

// The save counts of the settings store damaged by hand or by a sync tool:
// its save still shows, the next save the registry takes keeps it, and the
// damaged original is never deleted without a copy.
TEST_F(Edges, DamagedSaveCountOfTheStoreNeverHidesItsSave) {
    StoredBefore("0 5 1", "Velho", 100);
    SavedInTheStore("1 8 0", "Ana", 400);
    const QByteArray stored = regtest::ReadFile(Store());
    const QByteArray damaged =
        QString::fromUtf8(stored).replace(QRegularExpression("(?m)^(@[a-z]+) [0-9]+$"), "\\1 two").toUtf8();
    ASSERT_NE(damaged, stored) << "the store has a count line";
    regtest::WriteFile(Store(), damaged);

    Player player;
    const QString loaded = player.Load();
    EXPECT_EQ(Options(loaded), "1 8 0");
    EXPECT_EQ(Hall(loaded), "Ana|400, Velho|100");
    EXPECT_EQ(player.Record("Bia", 300), "1");
    const QString after = Player().Load();
    EXPECT_EQ(Options(after), "1 8 0");
    EXPECT_EQ(Hall(after), "Ana|400, Bia|300, Velho|100");
    EXPECT_TRUE(regtest::ReadFile(Store()) == damaged || StoreCopiesAside().contains(damaged))
        << "the damaged store is still there or kept aside";
}

// A settings store with a line that cannot be read, retired by a save the
// registry takes, is kept aside byte for byte before it goes.
TEST_F(Edges, DamagedStoreRetiredByARegistrySaveIsKeptAside) {
    StoredBefore("0 5 1", "Velho", 100);
    SavedInTheStore("1 8 0");
    const QByteArray damaged = regtest::ReadFile(Store()) + "[a section that never ends\n";
    regtest::WriteFile(Store(), damaged);
    Players(Store());

    Player player;
    ASSERT_EQ(Options(player.Load()), "1 8 0");
    EXPECT_EQ(player.Options("1 2 0"), "1");
    EXPECT_EQ(Options(Player().Load()), "1 2 0");
    EXPECT_FALSE(QFileInfo::exists(Store()));
    EXPECT_EQ(StoreCopiesAside(), QList<QByteArray>{damaged});
}

// The answer after the "step ..." lines a traced copy prints; waitLine, when
// given, is the step line at which to stop reading first.
QString ReadPast(Player& player, const QString& stopAt = {}) {
    for (;;) {
        const QString line = player.ReadLine();
        if (!line.startsWith("step ")) return line;
        if (!stopAt.isEmpty() && line == stopAt) return line;
    }
}

// One copy saves into the settings store holding only its lock (the
// registry's folder is read-only, with no lock file yet); the folder is made
// writable meanwhile and another copy saves into the registry: it waits for
// the store's lock, takes the first copy's save in, and both show.
TEST_F(Edges, SaveIntoTheStoreAndARegistrySaveMeanwhileBothShow) {
    StoredBefore("0 5 1", "Velho", 100);
    ASSERT_TRUE(QFile::remove(Registry() + ".lock"));
    Mode(RegistryFolder(), 0555);
    Player a;
    Player b;
    a.Load();
    b.Load();
    const QString storeName = QFileInfo(Store()).fileName();
    ASSERT_EQ(a.PauseDuring("rename " + storeName, "record Ana 500"), "paused rename " + storeName);
    Mode(RegistryFolder(), 0755);
    ASSERT_EQ(b.Ask("trace"), "armed");
    b.Send("options 1 6 0");
    const QString waited = "step wait " + storeName + ".lock";
    QString bAnswer = ReadPast(b, waited);
    EXPECT_EQ(bAnswer, waited) << "the registry save waits for the store's lock";
    EXPECT_EQ(a.Go(), "1");
    if (bAnswer == waited) bAnswer = ReadPast(b);
    EXPECT_EQ(bAnswer, "1");
    const QString loaded = Player().Load();
    EXPECT_EQ(Options(loaded), "1 6 0");
    EXPECT_EQ(Hall(loaded), "Ana|500, Velho|100");
}

// The registry made read-only (its file, or its folder) at any one step of
// a save: the save reports success exactly when the next start shows it
// whole, and otherwise the next start shows the stores as they were.
enum class ReadOnly { File, Folder };

struct MidSaveCase {
    const char* label;
    ReadOnly what;
    bool record;  // a record's save, else the options'
};

using RegistryReadOnlyMidSave = EdgesWith<MidSaveCase>;

TEST_P(RegistryReadOnlyMidSave, AtAnyStepTheSaveShowsWholeOrNotAtAll) {
    const MidSaveCase& c = GetParam();
    StoredBefore("0 5 1", "Velho", 100);
    int score = 500;
    int steps = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE("paused at step " + std::to_string(step));
        Player player;
        const QString before = player.Load();
        const QString options = QString("%1 %2 %3").arg(step % 2).arg(1 + step % 8).arg(1 - step % 2);
        const QString name = QString("J%1").arg(score);
        const QString command = c.record ? QString("record %1 %2").arg(name).arg(score) : "options " + options;
        const QString paused = player.PauseDuring(QString::number(step), command);
        if (!paused.startsWith("paused ")) {
            ASSERT_EQ(paused, "1") << "the save ended before this step, and stored";
            break;
        }
        ++steps;
        Mode(c.what == ReadOnly::File ? Registry() : RegistryFolder(), c.what == ReadOnly::File ? 0444 : 0555);
        const QString answer = player.Go();
        Mode(RegistryFolder(), 0755);
        if (QFileInfo::exists(Registry())) Mode(Registry(), 0644);
        const QString after = Player().Load();
        // The record enters at rank 1 (the scores only grow), the last rank dropping out.
        const QStringList ranks = Hall(before).split(", ", Qt::SkipEmptyParts);
        const QString saved = c.record ? Options(before) + ";" + (QStringList{name + "|" + QString::number(score)} + ranks.mid(0, 9)).join(", ")
                                       : options + ";" + ranks.join(", ");
        const QString shown = Options(after) + ";" + Hall(after);
        if (answer == "1") {
            EXPECT_EQ(shown.toStdString(), saved.toStdString()) << paused.toStdString();
        } else {
            EXPECT_EQ(answer.toStdString(), "0") << paused.toStdString();
            EXPECT_EQ(after.toStdString(), before.toStdString()) << paused.toStdString();
        }
        ++score;
    }
    EXPECT_GT(steps, 3) << "the save was paused at its steps";
}

INSTANTIATE_TEST_SUITE_P(Saves, RegistryReadOnlyMidSave,
                         ::testing::Values(MidSaveCase{"FileDuringOptions", ReadOnly::File, false},
                                           MidSaveCase{"FileDuringRecord", ReadOnly::File, true},
                                           MidSaveCase{"FolderDuringOptions", ReadOnly::Folder, false},
                                           MidSaveCase{"FolderDuringRecord", ReadOnly::Folder, true}),
                         kByLabel);

// Another program of the same maker, whose values share the registry
// file, saves there while this game's newest save lies in its settings
// store: this game's save still shows, and so does the other program's.
enum class OtherSave { ThroughTheRegistryRoutines, ThroughSetValue };

using AnotherProgram = EdgesWith<Labeled<OtherSave>>;

TEST_P(AnotherProgram, SavingIntoTheSameRegistryLeavesThisGamesSave) {
    StoredBefore("1 5 1", "Velho", 100);
    SavedInTheStore("1 8 0", "Ana", 400);
    {
        Player other("Outro Jogo");
        ASSERT_EQ(Options(other.Load()), "0 5 1");
        if (GetParam().how == OtherSave::ThroughTheRegistryRoutines) {
            EXPECT_EQ(other.Options("1 2 0"), "1");
        } else {
            EXPECT_EQ(other.Ask("raw Tipot 2"), "1");
        }
    }
    const QString loaded = Player().Load();
    EXPECT_EQ(Options(loaded), "1 8 0");
    EXPECT_EQ(Hall(loaded), "Ana|400, Velho|100");
    Player other("Outro Jogo");
    EXPECT_EQ(Options(other.Load()).section(' ', 1, 1), "2");
}

INSTANTIATE_TEST_SUITE_P(Ways, AnotherProgram,
                         ::testing::Values(Labeled<OtherSave>{"ThroughTheRegistryRoutines", OtherSave::ThroughTheRegistryRoutines},
                                           Labeled<OtherSave>{"ThroughSetValue", OtherSave::ThroughSetValue}),
                         kByLabel);

// A named pipe, a device or a file far too large where a stored file
// should be: a load never waits on it nor reads it whole, shows what the
// other files hold, and a save stores nothing and names the folder; once the
// file is gone the game saves again.
enum class Where { Registry, Store, EarlierIni };
enum class What { NamedPipe, LinkToDevZero, FileOf17MiB };

struct SpecialCase {
    const char* label;
    Where where;
    What what;
    const char* why;  // the reason the stderr line gives
};

using SpecialFile = EdgesWith<SpecialCase>;

TEST_P(SpecialFile, NeverWaitedOnNorReadWhole) {
    const SpecialCase& c = GetParam();
    StoredBefore("1 7 0", "Velho", 100);
    const QString path = c.where == Where::Registry ? Registry() : c.where == Where::Store ? Store() : Ini();
    QFile::remove(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    switch (c.what) {
    case What::NamedPipe: ASSERT_EQ(::mkfifo(native.constData(), 0666), 0); break;
    case What::LinkToDevZero: ASSERT_EQ(::symlink("/dev/zero", native.constData()), 0); break;
    case What::FileOf17MiB:
        regtest::WriteFile(path, "ZARNIP REGISTRY 1\n");
        ASSERT_EQ(::truncate(native.constData(), 17 * 1024 * 1024), 0);
        break;
    }

    Player player;
    const QString loaded = player.Load();
    EXPECT_EQ(loaded, c.where == Where::Registry ? "0 5 1" + kDefaultHall : "1 7 0;Velho|100" + QString(";.|0").repeated(9));
    EXPECT_EQ(player.Options("0 2 1"), "0");
    const QString errors = player.Errors();
    EXPECT_TRUE(errors.contains(QFileInfo(path).absolutePath())) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QString::fromUtf8(c.why))) << errors.toStdString();

    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(player.Options("0 2 1"), "1");
    EXPECT_EQ(Options(Player().Load()), "0 2 1");
}

INSTANTIATE_TEST_SUITE_P(
    Files, SpecialFile,
    ::testing::Values(SpecialCase{"RegistryANamedPipe", Where::Registry, What::NamedPipe, "não é um arquivo comum"},
                      SpecialCase{"StoreANamedPipe", Where::Store, What::NamedPipe, "não é um arquivo comum"},
                      SpecialCase{"EarlierIniANamedPipe", Where::EarlierIni, What::NamedPipe, "não é um arquivo comum"},
                      SpecialCase{"RegistryLinkedToDevZero", Where::Registry, What::LinkToDevZero, "não é um arquivo comum"},
                      SpecialCase{"StoreLinkedToDevZero", Where::Store, What::LinkToDevZero, "não é um arquivo comum"},
                      SpecialCase{"RegistryOf17MiB", Where::Registry, What::FileOf17MiB, "passa de 16 MiB"}),
    kByLabel);

// A registry file that is a link (a dotfile manager's) stays a link, and
// the file it names takes the save.
TEST_F(Edges, RegistryThatIsALinkStaysOne) {
    StoredBefore("0 5 1", "Velho", 100);
    const QString target = sandbox.base() + "/dotfiles/HKEY_CURRENT_USER.reg";
    regtest::WriteFile(target, regtest::ReadFile(Registry()));
    regtest::Own(sandbox.base() + "/dotfiles", regtest::PlayerUid());
    Players(target);
    ASSERT_TRUE(QFile::remove(Registry()));
    ASSERT_TRUE(QFile::link(target, Registry()));

    Player player;
    ASSERT_EQ(Options(player.Load()), "0 5 1");
    EXPECT_EQ(player.Options("1 3 0"), "1");
    EXPECT_TRUE(QFileInfo(Registry()).isSymLink());
    EXPECT_EQ(QFileInfo(Registry()).symLinkTarget(), target);
    EXPECT_TRUE(regtest::ReadFile(target).contains("\"Tipot\"=sz:\"3\""));
    EXPECT_EQ(Options(Player().Load()), "1 3 0");
}

// A lock file that is a link to nothing: no save makes what it names.
TEST_F(Edges, LockFileLinkedToNothingMakesNothing) {
    StoredBefore("0 5 1", "Velho", 100);
    const QString nowhere = RegistryFolder() + "/elsewhere.lock";
    ASSERT_TRUE(QFile::remove(Registry() + ".lock"));
    ASSERT_TRUE(QFile::link(nowhere, Registry() + ".lock"));
    Player player;
    player.Load();
    EXPECT_EQ(player.Options("1 3 0"), "1");
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    EXPECT_EQ(Options(Player().Load()), "1 3 0");
}

// The largest save number a key can carry: saves after it still show.
TEST_F(Edges, LargestSaveNumberNeverWrapsRound) {
    StoredBefore("0 5 1", "Velho", 100);
    const QString text = QString::fromUtf8(regtest::ReadFile(Registry()))
                             .replace(QRegularExpression("(?m)^@save [0-9]+$"), "@save 999999999999999999");
    regtest::WriteFile(Registry(), text.toUtf8());
    Player player;
    player.Load();
    for (const QString options : {"1 3 0", "1 4 0", "0 4 0"}) {
        EXPECT_EQ(player.Options(options), "1");
        EXPECT_EQ(Options(Player().Load()), options);
    }
}

}  // namespace
