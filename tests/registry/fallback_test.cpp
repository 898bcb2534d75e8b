// The second store: whatever a save put into the settings store because the
// registry could not take it shows at the next load, over the registry's
// older copy, until a save that the registry takes folds it back in; a save
// that cannot finish falls back like a single refused value; the store itself
// reads every line it can; names come back as from the registry; a save begun
// inside a reading still saves.
#include "game/scoring.h"
#include "game/support/config.h"
#include "game/support/module1.h"
#include "game/support/registro.h"
#include "platform/app_info.h"
#include "platform/registry/app_settings.h"
#include "platform/registry/current_user.h"
#include "platform/registry/registry.h"
#include "sandbox.h"
#include "stored_hall.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using plat::reg::Root;
using zembo::kHallSize;
using zembo::module1;

const QString kOptions = "Software\\Zarnip\\Zembo Velmor";

class Fallback : public regtest::StoredGameTest {
protected:
    QString Registry() const { return plat::reg::RootFile(Root::CurrentUser).Path(); }
    static QString Store() { return plat::SettingsFilePath(plat::AppTitle()); }

    static void SetOptions(bool busca, int tipot, bool som) {
        module1().buscaauto = busca;
        module1().tipot = tipot;
        module1().somligado = som;
    }

    // "Busca Tipot Som" as the table loads them, with rank 1 of the hall.
    static QString Loaded() {
        zembo::Module1 scrambled;
        scrambled.tipot = 3;
        module1() = scrambled;
        zembo::LerConfiguracao();
        const auto& m = module1();
        return QString("%1 %2 %3 | %4 %5")
            .arg(m.buscaauto)
            .arg(m.tipot)
            .arg(m.somligado)
            .arg(m.recnomes[1])
            .arg(m.recpontos[1]);
    }

    // A game won with this score, saved as the table saves it.
    static bool WinWith(const QString& name, int score) {
        auto& m = module1();
        zembo::InsereRecorde(m, zembo::PosicaoNoRecorde(m, score), name, score);
        return zembo::GravarRecorde(name, score);
    }

    // Stored: options 0 7 1 and the record "Velho" 100, in the registry.
    void StoreTheOldGame() {
        SetOptions(false, 7, true);
        ASSERT_TRUE(zembo::GravarOpcoes());
        ASSERT_TRUE(WinWith("Velho", 100));
        ASSERT_EQ(Loaded(), "0 7 1 | Velho 100");
        ASSERT_FALSE(QFileInfo::exists(Store()));
    }
};

// A save that cannot replace the registry file at its end (its next-file name
// taken by a folder; on a player's machine a full disk or an I/O error) goes
// to the settings store, and the next load shows it, with the folder there
// and after it is gone; the next save folds it back into the registry.
TEST_F(Fallback, SaveThatCannotReplaceTheRegistryFileShowsAtTheNextLoad) {
    StoreTheOldGame();
    ASSERT_TRUE(QDir().mkpath(Registry() + ".new"));
    const QByteArray before = regtest::ReadFile(Registry());

    SetOptions(true, 8, false);
    EXPECT_TRUE(zembo::GravarOpcoes());
    EXPECT_TRUE(WinWith("Ana", 999));
    EXPECT_EQ(regtest::ReadFile(Registry()), before);
    EXPECT_TRUE(QFileInfo::exists(Store()));
    EXPECT_EQ(Loaded(), "1 8 0 | Ana 999");
    EXPECT_EQ(module1().recnomes[2], "Velho");

    ASSERT_TRUE(QDir(Registry() + ".new").removeRecursively());
    EXPECT_EQ(Loaded(), "1 8 0 | Ana 999");

    // The next save the registry takes holds everything; the store is gone.
    SetOptions(true, 2, false);
    EXPECT_TRUE(zembo::GravarOpcoes());
    EXPECT_FALSE(QFileInfo::exists(Store()));
    const QByteArray after = regtest::ReadFile(Registry());
    EXPECT_TRUE(after.contains("\"n1\"=sz:\"Ana\""));
    EXPECT_TRUE(after.contains("\"Tipot\"=sz:\"2\""));
    EXPECT_EQ(Loaded(), "1 2 0 | Ana 999");
}

// A single value's write that cannot finish falls back the same way.
TEST_F(Fallback, SingleValueThatCannotReplaceTheRegistryFileGoesToTheStore) {
    StoreTheOldGame();
    ASSERT_TRUE(QDir().mkpath(Registry() + ".new"));
    EXPECT_TRUE(zembo::GravaValorReg(Root::CurrentUser, kOptions, "Tipot", "4"));
    EXPECT_EQ(zembo::GetValorReg(Root::CurrentUser, kOptions, "Tipot", "5"), "4");
    EXPECT_EQ(regtest::InStore(kOptions, "Tipot"), "4");
}

// No save reports done when it stored nothing.
TEST_F(Fallback, SaveThatNoStoreTakesReportsFailure) {
    StoreTheOldGame();
    ASSERT_TRUE(QDir().mkpath(Registry() + ".new"));
    regtest::BlockFolder(QFileInfo(Store()).absolutePath());

    SetOptions(true, 8, false);
    EXPECT_FALSE(zembo::GravarOpcoes());
    EXPECT_FALSE(WinWith("Ana", 999));
    EXPECT_FALSE(zembo::GravaValorReg(Root::CurrentUser, kOptions, "Tipot", "4"));
    EXPECT_EQ(Loaded(), "0 7 1 | Velho 100");
}

// What a save put aside stays newer than the registry's copy: a save that
// the registry takes keeps its own texts over what it folds back.
TEST_F(Fallback, FoldingBackNeverBringsBackAnOlderText) {
    StoreTheOldGame();
    ASSERT_TRUE(QDir().mkpath(Registry() + ".new"));
    SetOptions(true, 8, false);
    ASSERT_TRUE(zembo::GravarOpcoes());  // put aside: 1 8 0
    ASSERT_TRUE(QDir(Registry() + ".new").removeRecursively());

    SetOptions(false, 6, true);
    ASSERT_TRUE(zembo::GravarOpcoes());  // the registry takes 0 6 1 and folds
    EXPECT_EQ(Loaded(), "0 6 1 | Velho 100");
    EXPECT_FALSE(QFileInfo::exists(Store()));
}

// A store with a line it cannot read keeps every other value, takes saves,
// and keeps the damaged original aside.
TEST_F(Fallback, StoreWithAnUnreadableLineKeepsEveryReadableValue) {
    regtest::BlockFolder(QFileInfo(Registry()).absolutePath());
    SetOptions(true, 3, false);
    ASSERT_TRUE(zembo::GravarOpcoes());
    ASSERT_TRUE(WinWith("Ana", 500));
    QByteArray damaged = regtest::ReadFile(Store());
    ASSERT_FALSE(damaged.isEmpty());
    damaged += "[broken\n";
    regtest::WriteFile(Store(), damaged);

    EXPECT_EQ(Loaded(), "1 3 0 | Ana 500");
    SetOptions(true, 4, false);
    EXPECT_TRUE(zembo::GravarOpcoes());
    EXPECT_EQ(Loaded(), "1 4 0 | Ana 500");
    QStringList copies;
    const QFileInfo store(Store());
    for (const QFileInfo& entry : store.absoluteDir().entryInfoList(QDir::Files)) {
        if (entry.fileName().startsWith(store.fileName() + ".corrupt-")) copies << entry.absoluteFilePath();
    }
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(regtest::ReadFile(copies.first()), damaged);
}

// The earlier version's store (QSettings' INI file) is read, and retired by
// the next save once its texts are kept; what QSettings left behind when it
// was killed goes with it.
TEST_F(Fallback, EarlierStoreIsReadThenRetiredByTheNextSave) {
    // The earlier version kept options 0 7 1 and the record "Velho" 100 in
    // the registry, then wrote the INI when the registry refused it.
    for (const auto& [name, text] : {std::pair{"Busca", "0"}, {"Tipot", "7"}, {"Som", "1"}}) {
        regtest::PutAsEarlierVersion(kOptions, name, text);
    }
    regtest::PutAsEarlierVersion(kOptions + "\\HalldaFama", "n1", "Velho");
    regtest::PutAsEarlierVersion(kOptions + "\\HalldaFama", "p1", "100");
    regtest::WriteLegacyStore("[Software]\nZarnip\\Zembo%20Velmor\\Tipot=2\nZarnip\\Zembo%20Velmor\\HalldaFama\\n1=Eva\n"
                              "Zarnip\\Zembo%20Velmor\\HalldaFama\\p1=300\n");
    const QString legacy = plat::LegacySettingsFilePath(plat::AppTitle());
    regtest::WriteFile(legacy + ".aB3xYz", "half");
    regtest::WriteFile(legacy + ".lock", "");
    regtest::WriteFile(legacy + ".keep", "not ours to remove");
    regtest::SetModified(Registry(), -60);  // the earlier store was written last
    EXPECT_EQ(Loaded(), "0 2 1 | Eva 300");

    module1().somligado = false;  // the player turns the sound off: the next save
    ASSERT_TRUE(zembo::GravarOpcoes());
    EXPECT_FALSE(QFileInfo::exists(legacy));
    EXPECT_FALSE(QFileInfo::exists(legacy + ".aB3xYz"));
    EXPECT_FALSE(QFileInfo::exists(legacy + ".lock"));
    EXPECT_TRUE(QFileInfo::exists(legacy + ".keep"));
    EXPECT_FALSE(QFileInfo::exists(Store()));
    EXPECT_EQ(Loaded(), "0 2 0 | Eva 300");
    EXPECT_TRUE(regtest::ReadFile(Registry()).contains("\"n1\"=sz:\"Eva\""));
}

// An earlier store that does not read whole is kept aside, not removed.
TEST_F(Fallback, DamagedEarlierStoreIsKeptAside) {
    const QByteArray ini = "[Software]\nZarnip\\Zembo%20Velmor\\Tipot=2\n[broken\n";
    regtest::WriteLegacyStore(ini);
    EXPECT_EQ(Loaded(), "0 2 1 | . 0");
    module1().buscaauto = true;
    ASSERT_TRUE(zembo::GravarOpcoes());
    const QString legacy = plat::LegacySettingsFilePath(plat::AppTitle());
    EXPECT_FALSE(QFileInfo::exists(legacy));
    const QStringList aside = QDir(QFileInfo(legacy).absolutePath()).entryList({QFileInfo(legacy).fileName() + ".corrupt-*"});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(regtest::ReadFile(QFileInfo(legacy).absolutePath() + "/" + aside.first()), ini);
    EXPECT_EQ(Loaded(), "1 2 1 | . 0");
}

// A save begun inside a reading is a save of its own: it reads afresh under
// the locks and its values reach the registry, where the next load finds
// them (not the settings store, where the registry's copy would hide them).
TEST_F(Fallback, SaveBegunInsideAReadingSaves) {
    StoreTheOldGame();
    {
        const plat::reg::CurrentUser leitura(plat::reg::Purpose::Read);
        EXPECT_EQ(zembo::GetValorReg(Root::CurrentUser, kOptions, "Tipot", "5"), "7");
        SetOptions(true, 8, false);
        EXPECT_TRUE(zembo::GravarOpcoes());
        EXPECT_EQ(zembo::GetValorReg(Root::CurrentUser, kOptions, "Tipot", "5"), "8");  // the reading goes on from the save
    }
    EXPECT_TRUE(regtest::ReadFile(Registry()).contains("\"Tipot\"=sz:\"8\""));
    EXPECT_FALSE(QFileInfo::exists(Store()));
    EXPECT_EQ(Loaded(), "1 8 0 | Velho 100");
}

// ---------------------------------------------------------------------------
// Names come back from the settings store exactly as from the registry.

struct NameCase {
    const char* label;
    QString written;
    QString read;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class StoreNames : public ::testing::TestWithParam<NameCase> {};

QString WriteThenRead(const NameCase& c, bool registryWritable) {
    regtest::XdgSandbox sandbox;
    if (!registryWritable) regtest::BlockFolder(sandbox.base() + "/config/zarnip/registry");
    Root raiz = Root::CurrentUser;
    if (!zembo::GravaValorReg(raiz, kOptions, c.written, "stored")) return "<not stored>";
    return zembo::GetValorReg(Root::CurrentUser, kOptions, c.read, "<default>");
}

TEST_P(StoreNames, ReadBackAsFromTheRegistry) {
    const QString fromRegistry = WriteThenRead(GetParam(), true);
    const QString fromStore = WriteThenRead(GetParam(), false);
    EXPECT_EQ(fromStore, fromRegistry);
    EXPECT_NE(fromRegistry, "<not stored>");
}

const QString kBom(QChar(0xFEFF));
const QString kNul(QChar(0));

INSTANTIATE_TEST_SUITE_P(
    Names, StoreNames,
    ::testing::Values(NameCase{"bom_first", kBom + "n1", kBom + "n1"}, NameCase{"bom_first_read_without", kBom + "n1", "n1"},
                      NameCase{"nul_inside", "a" + kNul + "b", "a" + kNul + "b"},
                      NameCase{"nul_inside_read_before_it", "a" + kNul + "b", "a"},
                      NameCase{"letter_case", "Tipot", "TIPOT"}, NameCase{"accents", "Ação", "AÇÃO"},
                      NameCase{"ini_characters", "x=y;[z] \"q\" %20", "x=y;[z] \"q\" %20"},
                      NameCase{"slashes", "a/b\\c", "a/b\\c"}, NameCase{"blank_ends", " n ", " n "},
                      NameCase{"empty", "", ""}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
