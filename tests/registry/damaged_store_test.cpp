// A stored file with one flaw: the table loads every value that can be read,
// and the next save keeps the damaged original aside before it writes.
#include "game/support/config.h"
#include "game/support/module1.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_file.h"
#include "sandbox.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using plat::reg::Root;
using zembo::kHallSize;
using zembo::module1;

// A file as the game writes it: options on, back 7, sound off; ranks k with
// "Jogador k" and 100 - 10k.
QByteArray GoodFile() {
    QByteArray text = "ZARNIP REGISTRY 1\n; HKEY_CURRENT_USER of the Zarnip programs.\n\n"
                      "[HKEY_CURRENT_USER\\Software]\n\n[HKEY_CURRENT_USER\\Software\\Zarnip]\n\n"
                      "[HKEY_CURRENT_USER\\Software\\Zarnip\\Zembo Velmor]\n"
                      "\"Busca\"=sz:\"1\"\n\"Tipot\"=sz:\"7\"\n\"Som\"=sz:\"0\"\n\n"
                      "[HKEY_CURRENT_USER\\Software\\Zarnip\\Zembo Velmor\\HalldaFama]\n";
    for (int k = 1; k <= kHallSize; ++k) {
        text += QString("\"n%1\"=sz:\"Jogador %1\"\n\"p%1\"=sz:\"%2\"\n").arg(k).arg(100 - 10 * k).toUtf8();
    }
    return text;
}

// What the table loads from GoodFile: "Busca Tipot Som", then "name|score" per rank.
QStringList GoodLoad() {
    QStringList loaded{"1 7 0"};
    for (int k = 1; k <= kHallSize; ++k) loaded << QString("Jogador %1|%2").arg(k).arg(100 - 10 * k);
    return loaded;
}

QStringList Loaded() {
    zembo::LerConfiguracao();
    const auto& m = module1();
    QStringList loaded{QString("%1 %2 %3").arg(m.buscaauto).arg(m.tipot).arg(m.somligado)};
    for (int k = 1; k <= kHallSize; ++k) loaded << QString("%1|%2").arg(m.recnomes[k]).arg(m.recpontos[k]);
    return loaded;
}

QByteArray Replaced(const QByteArray& from, const QByteArray& to) { return GoodFile().replace(from, to); }

struct DamageCase {
    const char* label;
    QByteArray file;
    std::function<void(QStringList&)> expect;  // how the load differs from GoodLoad
    bool whole = false;                        // a readable variant, not damage: nothing to keep aside
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.label; }

class DamagedStore : public regtest::StoredGameTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStore, KeepsEveryReadableValue) {
    const DamageCase& c = GetParam();
    const QString path = plat::reg::RootFile(Root::CurrentUser).Path();
    regtest::WriteFile(path, c.file);
    QStringList expected = GoodLoad();
    if (c.expect) c.expect(expected);

    EXPECT_EQ(Loaded(), expected);
    EXPECT_EQ(regtest::ReadFile(path), c.file) << "a load changes nothing";

    // The table closes with another card back: the save writes what was read.
    module1().tipot = 2;
    zembo::GravarOpcoes();
    expected[0] = expected[0].left(2) + "2" + expected[0].mid(3);
    EXPECT_EQ(Loaded(), expected);
    plat::reg::file::Contents contents;
    EXPECT_TRUE(plat::reg::file::Parse(regtest::ReadFile(path), "HKEY_CURRENT_USER", contents));
    const QStringList copies = regtest::CorruptCopies(Root::CurrentUser);
    if (c.whole) {
        EXPECT_TRUE(copies.isEmpty());
    } else {
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(regtest::ReadFile(copies[0]), c.file);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flaws, DamagedStore,
    ::testing::Values(
        DamageCase{"Latin1ByteInAName", Replaced("\"Jogador 3\"", "\"Jos\xe9\""),
                   [](QStringList& e) { e[3] = "José|70"; }},
        DamageCase{"InvalidUtf8InACommentLine", Replaced("; HKEY_CURRENT_USER", "; coment\xe1rio \xff\xfe"), {}},
        DamageCase{"ValueNamedTwiceLaterWins", GoodFile() + "\"P2\"=sz:\"85\"\n", [](QStringList& e) { e[2] = "Jogador 2|85"; }},
        DamageCase{"CarriageReturnLineEnds", GoodFile().replace('\n', '\r'), {}, true},
        DamageCase{"ZeroBytesAfterAValidFile", GoodFile() + QByteArray(8192, '\0'), {}},
        DamageCase{"NulByteInAName", Replaced("\"Jogador 4\"", QByteArray("\"Jo\0gador 4\"", 12)),
                   [](QStringList& e) { e[4] = "Jo|60"; }},
        DamageCase{"NulByteBreakingALine", Replaced("\"p5\"=sz:", QByteArray("\"p5\"=s\0z:", 9)),
                   [](QStringList& e) { e[5] = "Jogador 5|0"; }},
        DamageCase{"CutLine", Replaced("\"Tipot\"=sz:\"7\"", "\"Tipot\"=sz:\"7"), [](QStringList& e) { e[0] = "1 5 0"; }}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
