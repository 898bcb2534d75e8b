// Where the registry and the settings store meet: whatever the player saved
// last shows at the next start, whole, in either store and whatever the
// other copy of the game, another user or a session that could not read its
// files did meanwhile; a save that stored nothing says so. Each copy of the
// game runs in a process of its own as the player (player.h).
#include "game/support/config.h"
#include "game/support/module1.h"
#include "game/support/registro.h"
#include "platform/app_info.h"
#include "platform/registry/app_settings.h"
#include "platform/registry/current_user.h"
#include "platform/registry/registry.h"
#include "player.h"
#include "sandbox.h"
#include "stores_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using plat::reg::Root;
using regtest::Mode;
using regtest::Own;
using regtest::Player;
using zembo::module1;

using regtest::Hall;
using regtest::Options;

class TwoStores : public regtest::StoresTest {};

// One session that cannot read the registry file stores nothing over it and
// nothing in the settings store; once the file reads again, the player's
// options and hall are there, and stay there after the next save.
enum class Unreadable { Mode000, FolderInItsPlace };

struct UnreadableCase {
    const char* label;
    Unreadable how;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.label; }

class UnreadableRegistry : public TwoStores, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableRegistry, SessionStoresNothingOverIt) {
    StoredBefore("1 2 0", "Real", 900);
    const QString aside = sandbox.base() + "/registry-aside";
    if (GetParam().how == Unreadable::Mode000) {
        Mode(Registry(), 0);
    } else {
        ASSERT_TRUE(QFile::rename(Registry(), aside));
        ASSERT_TRUE(QDir().mkpath(Registry()));
    }
    {
        Player session;
        EXPECT_EQ(session.Load(), "0 5 1" + QString(";.|0").repeated(10)) << "it sees the defaults";
        EXPECT_EQ(session.Options("1 7 1"), "0") << "a save that stored nothing says so";
        EXPECT_EQ(session.Record("Novo", 500), "0");
        EXPECT_TRUE(session.Errors().contains(RegistryFolder())) << session.Errors().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(Store()));
    if (GetParam().how == Unreadable::Mode000) {
        Mode(Registry(), 0644);
    } else {
        ASSERT_TRUE(QDir(Registry()).removeRecursively());
        ASSERT_TRUE(QFile::rename(aside, Registry()));
    }

    Player next;
    const QString loaded = next.Load();
    EXPECT_EQ(Options(loaded), "1 2 0");
    EXPECT_EQ(Hall(loaded), "Real|900");
    EXPECT_EQ(next.Options("1 3 0"), "1");
    EXPECT_EQ(Player().Load(), "1 3 0;Real|900" + QString(";.|0").repeated(9));
}

INSTANTIATE_TEST_SUITE_P(Ways, UnreadableRegistry,
                         ::testing::Values(UnreadableCase{"Mode000", Unreadable::Mode000},
                                           UnreadableCase{"FolderInItsPlace", Unreadable::FolderInItsPlace}),
                         [](const auto& info) { return std::string(info.param.label); });

// A record went to the settings store while the registry was read-only;
// the registry takes the next one, and the store, which cannot be emptied,
// no longer shows over it.
TEST_F(TwoStores, StoreThatCannotBeEmptiedNeverHidesALaterSave) {
    StoredBefore("0 7 1", "Velho", 100);
    Mode(Registry(), 0444);
    {
        Player meanwhile;
        meanwhile.Load();
        ASSERT_EQ(meanwhile.Record("Ana", 999), "1");
    }
    ASSERT_TRUE(QFileInfo::exists(Store()));
    Mode(Registry(), 0644);
    Mode(Store(), 0444);
    Mode(StoreFolder(), 0555);

    Player later;
    EXPECT_EQ(Hall(later.Load()), "Ana|999, Velho|100");
    EXPECT_EQ(later.Record("Bia", 1500), "1");
    EXPECT_EQ(Hall(Player().Load()), "Bia|1500, Ana|999, Velho|100");
    Mode(StoreFolder(), 0755);
}

// The settings store's lock file is one the player cannot open (left by a
// run as root): a save still reaches the registry, whole; with the registry
// read-only it is stored nowhere, and says so.
TEST_F(TwoStores, StoreLockThePlayerCannotOpen) {
    StoredBefore("0 7 1", "Velho", 100);
    Mode(Registry(), 0444);
    {
        Player readOnly;
        readOnly.Load();
        ASSERT_EQ(readOnly.Options("0 3 1"), "1");  // into the store
    }
    ASSERT_TRUE(QFileInfo::exists(Store() + ".lock"));
    Foreign(Store() + ".lock", 0600, 0);

    Player player;
    EXPECT_EQ(Options(player.Load()), "0 3 1");
    EXPECT_EQ(player.Options("0 5 0"), "0") << "the registry is read-only and the store's lock cannot be had";
    EXPECT_EQ(Options(Player().Load()), "0 3 1");
    Mode(Registry(), 0644);
    EXPECT_EQ(player.Options("1 5 0"), "1");
    EXPECT_EQ(Options(Player().Load()), "1 5 0");
}

// A save that the registry takes makes no settings store folder or lock, so
// a run as root leaves nothing of root's in the player's folders; and where
// the store's folder is another user's, a save the registry refuses says so.
TEST_F(TwoStores, RegistrySaveLeavesTheStoreFolderAlone) {
    ASSERT_TRUE(QDir(StoreFolder()).removeRecursively());
    module1().tipot = 2;
    ASSERT_TRUE(zembo::GravarOpcoes());
    EXPECT_FALSE(QFileInfo::exists(StoreFolder()));
}

TEST_F(TwoStores, StoreFolderOfAnotherUserAndARegistryThePlayerMayNotWrite) {
    StoredBefore("0 7 1", "Velho", 100);
    Mode(Registry(), 0444);
    Foreign(StoreFolder(), 0755, 0555);
    Player player;
    player.Load();
    EXPECT_EQ(player.Options("1 7 1"), "0");
    EXPECT_EQ(player.Record("Ana", 999), "0");
    EXPECT_TRUE(player.Errors().contains(StoreFolder())) << player.Errors().toStdString();
    const QString loaded = Player().Load();
    EXPECT_EQ(Options(loaded), "0 7 1");
    EXPECT_EQ(Hall(loaded), "Velho|100");
}

// The earlier version's INI is read straight from its file, whatever the
// temporary folder, and goes only once a save has kept its values.
TEST_F(TwoStores, EarlierIniWithoutATemporaryFolder) {
    regtest::WriteLegacyStore("[Software]\nZarnip\\Zembo%20Velmor\\Busca=0\nZarnip\\Zembo%20Velmor\\Tipot=2\n"
                              "Zarnip\\Zembo%20Velmor\\Som=1\nZarnip\\Zembo%20Velmor\\HalldaFama\\n1=Eva\n"
                              "Zarnip\\Zembo%20Velmor\\HalldaFama\\p1=300\n");
    const QString legacy = plat::LegacySettingsFilePath(plat::AppTitle());
    sandbox.Set("TMPDIR", sandbox.base() + "/no such folder");
    zembo::LerConfiguracao();
    EXPECT_EQ(module1().tipot, 2);
    EXPECT_EQ(module1().recnomes[1], "Eva");
    EXPECT_EQ(module1().recpontos[1], 300);

    // A save that nothing takes keeps the INI.
    regtest::BlockFolder(RegistryFolder());
    regtest::BlockFolder(StoreFolder());
    module1().somligado = false;
    EXPECT_FALSE(zembo::GravarOpcoes());
    EXPECT_TRUE(QFileInfo::exists(legacy));

    ASSERT_TRUE(QFile::remove(RegistryFolder()));
    EXPECT_TRUE(zembo::GravarOpcoes());
    EXPECT_FALSE(QFileInfo::exists(legacy));
    module1() = zembo::Module1{};
    zembo::LerConfiguracao();
    EXPECT_EQ(module1().tipot, 2);
    EXPECT_FALSE(module1().somligado);
    EXPECT_EQ(module1().recnomes[1], "Eva");
}

// The configuration folder is a plain file: neither store takes a save, and
// both saves say so.
TEST_F(TwoStores, SavesThatNeitherStoreTakesReportFailure) {
    regtest::BlockFolder(sandbox.base() + "/config");
    module1().tipot = 3;
    EXPECT_FALSE(zembo::GravarOpcoes());
    zembo::InsereRecorde(module1(), 1, "Ana", 999);
    EXPECT_FALSE(zembo::GravarRecorde("Ana", 999));
    plat::reg::Root raiz = Root::CurrentUser;
    EXPECT_FALSE(zembo::GravaValorReg(raiz, zembo::ChaveOpcoes(), "Tipot", "4"));
}

// Another program holds the registry's lock (a copy of the game stopped in a
// debugger, a backup tool): a save gives up after a few seconds, says so,
// and the game goes on; once the lock is free, the change is stored.
TEST_F(TwoStores, LockHeldByAnotherProgram) {
    StoredBefore("0 7 1", "Velho", 100);
    const int lock = ::open(QFile::encodeName(Registry() + ".lock").constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    Player player;
    EXPECT_EQ(Options(player.Load()), "0 7 1");
    EXPECT_EQ(player.Options("0 6 1"), "0");
    EXPECT_TRUE(player.Errors().contains(RegistryFolder())) << player.Errors().toStdString();
    ::close(lock);
    EXPECT_EQ(player.Options("0 6 1"), "1");
    EXPECT_EQ(Options(Player().Load()), "0 6 1");
}

// Two copies at once: each stores only the options it changed, so neither
// undoes the other's change, at a change or at its close.
TEST_F(TwoStores, TwoCopiesKeepEachOthersOptionChanges) {
    Player a;
    Player b;
    ASSERT_EQ(Options(a.Load()), "0 5 1");
    ASSERT_EQ(Options(b.Load()), "0 5 1");
    EXPECT_EQ(a.Options("0 6 1"), "1");  // F8
    EXPECT_EQ(b.Options("0 5 0"), "1");  // sound off
    EXPECT_EQ(Options(Player().Load()), "0 6 0");
    EXPECT_EQ(a.Options("0 6 1"), "1");  // a's close: nothing of a's changed since
    EXPECT_EQ(b.Options("0 5 0"), "1");
    EXPECT_EQ(Options(Player().Load()), "0 6 0");
}

// A reading that encloses a save goes on from what the save stored: the
// earlier INI, retired by the save, no longer shows through it.
TEST_F(TwoStores, ReadingThatEnclosesASaveShowsWhatItSaved) {
    regtest::WriteLegacyStore("[Software]\nZarnip\\Zembo%20Velmor\\Tipot=2\n");
    const QStringList options = zembo::ChaveOpcoes().split('\\');
    const plat::reg::CurrentUser reading(plat::reg::Purpose::Read);
    zembo::LerConfiguracao();
    ASSERT_EQ(module1().tipot, 2);
    module1().tipot = 8;
    ASSERT_TRUE(zembo::GravarOpcoes());
    ASSERT_FALSE(QFileInfo::exists(plat::LegacySettingsFilePath(plat::AppTitle())));
    EXPECT_EQ(zembo::GetValorReg(Root::CurrentUser, zembo::ChaveOpcoes(), "Tipot", "5"), "8");
    const auto tipot = reading.Find(options, "Tipot");
    ASSERT_TRUE(tipot);
    EXPECT_EQ(tipot->data, QByteArray("8", 2));
}

}  // namespace
