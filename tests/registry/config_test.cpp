// The options and the hall of fame as the table reads them when it loads and
// writes them when it closes or a record is set.
#include "game/support/config.h"
#include "game/support/module1.h"
#include "game/support/registro.h"
#include "stored_hall.h"
#include "platform/registry/registry.h"
#include "sandbox.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using plat::reg::Root;
using zembo::module1;

// The options key and, as its subkey, the key holding the hall of fame; both must equal what the
// key functions build.
const QString kOptions = "Software\\Zarnip\\Zembo Velmor";
const QString kHall = "Software\\Zarnip\\Zembo Velmor\\HalldaFama";

// Adds Scramble and Store on top of regtest::StoredGameTest; the hall arrays are indexed from 1 to
// kHallSize.
class StoredConfig : public regtest::StoredGameTest {
protected:

    // Something other than every default, so a read must overwrite it.
    static void Scramble() {
        // Each value differs from its default, so a read that skipped any value would leave the
        // scrambled one in place and fail the checks.
        auto& m = module1();
        m.buscaauto = true;
        m.somligado = false;
        m.tipot = 2;
        for (int k = 1; k <= zembo::kHallSize; ++k) {
            m.recnomes[k] = "old";
            m.recpontos[k] = -7;
        }
    }

    static void Store(const QString& key, const QString& name, const QString& text) {
        // A fatal assertion inside a helper returns only from the helper; the calling test carries
        // on even if the write failed.
        ASSERT_TRUE(zembo::GravaValorReg(Root::CurrentUser, key, name, text));
    }
};

TEST_F(StoredConfig, KeysFollowTheProductTitle) {
    EXPECT_EQ(zembo::ChaveOpcoes(), kOptions);
    EXPECT_EQ(zembo::ChaveHallDaFama(), kHall);
}

// With nothing stored, every value takes its default: names ".", scores 0, Busca off, Tipot 5, Som
// on.
TEST_F(StoredConfig, FirstStartWithNothingStored) {
    Scramble();
    zembo::LerConfiguracao();
    const auto& m = module1();
    for (int k = 1; k <= zembo::kHallSize; ++k) {
        EXPECT_EQ(m.recnomes[k], ".") << k;
        EXPECT_EQ(m.recpontos[k], 0) << k;
    }
    EXPECT_FALSE(m.buscaauto);
    EXPECT_EQ(m.tipot, 5);
    EXPECT_TRUE(m.somligado);
}

TEST_F(StoredConfig, OptionsSavedAreReadBack) {
    auto& m = module1();
    m.buscaauto = true;
    m.somligado = false;
    m.tipot = 8;
    // Switches are stored as the texts 1 and 0 and Tipot as its decimal number; the default x
    // passed to GetValorReg would show if a value were missing.
    zembo::GravarOpcoes();
    EXPECT_EQ(zembo::GetValorReg(Root::CurrentUser, kOptions, "Busca", "x"), "1");
    EXPECT_EQ(zembo::GetValorReg(Root::CurrentUser, kOptions, "Tipot", "x"), "8");
    EXPECT_EQ(zembo::GetValorReg(Root::CurrentUser, kOptions, "Som", "x"), "0");

    // Scramble sets Tipot to 2 and the switches are set against the stored ones, so each stored
    // value must overwrite what is in memory.
    Scramble();
    m.buscaauto = false;
    m.somligado = true;
    zembo::LerConfiguracao();
    EXPECT_TRUE(m.buscaauto);
    EXPECT_FALSE(m.somligado);
    EXPECT_EQ(m.tipot, 8);

    // The second round stores the opposite switch values, proving that reads overwrite in both
    // directions.
    m.buscaauto = false;
    m.somligado = true;
    m.tipot = 1;
    zembo::GravarOpcoes();
    Scramble();
    zembo::LerConfiguracao();
    EXPECT_FALSE(m.buscaauto);
    EXPECT_TRUE(m.somligado);
    EXPECT_EQ(m.tipot, 1);
}

TEST_F(StoredConfig, HallOfFameIsWrittenWholeInRankOrderAndReadBack) {
    auto& m = module1();
    for (int k = 1; k <= zembo::kHallSize; ++k) {
        // Names with non-ASCII letters check that the text survives the file's encoding; the file
        // is searched as UTF-8 bytes below.
        m.recnomes[k] = QString("Jogador %1 ção").arg(k);
        m.recpontos[k] = 200 - 30 * k;  // down to -100
    }
    // The lowest 16-bit score checks that the bottom of the score range is written and read back
    // unchanged.
    m.recpontos[10] = -32768;
    regtest::StoreHall(zembo::module1());

    // The raw file behind the current-user root is read, so the check sees the exact stored text
    // and its order, not only what the registry layer returns.
    const QByteArray text = regtest::ReadFile(plat::reg::RootFile(Root::CurrentUser).Path());
    qsizetype at = text.indexOf("[HKEY_CURRENT_USER\\Software\\Zarnip\\Zembo Velmor\\HalldaFama]");
    ASSERT_GE(at, 0);
    for (int k = 1; k <= zembo::kHallSize; ++k) {
        const QByteArray name = QString("\"n%1\"=sz:\"Jogador %1 ção\"").arg(k).toUtf8();
        const QByteArray score = QString("\"p%1\"=sz:\"%2\"").arg(k).arg(m.recpontos[k]).toUtf8();
        // Both searches start at the previous rank's score, so ranks must appear in order with
        // each name before its score: n1, p1, n2, p2 and so on.
        const qsizetype n = text.indexOf(name, at);
        const qsizetype p = text.indexOf(score, at);
        ASSERT_GT(n, at) << k;
        ASSERT_GT(p, n) << k;
        at = p;
    }

    Scramble();
    zembo::LerConfiguracao();
    for (int k = 1; k <= zembo::kHallSize; ++k) {
        EXPECT_EQ(m.recnomes[k], QString("Jogador %1 ção").arg(k));
        EXPECT_EQ(m.recpontos[k], k == 10 ? -32768 : 200 - 30 * k);
    }
}

// Rank 1 holds 5 and rank 2 holds 100: scores land in the ranks they were stored under, with no
// sorting by score.
TEST_F(StoredConfig, StoredRanksAreNotResorted) {
    Store(kHall, "p1", "5");
    Store(kHall, "p2", "100");
    Store(kHall, "n2", "");
    zembo::LerConfiguracao();
    EXPECT_EQ(module1().recpontos[1], 5);
    EXPECT_EQ(module1().recpontos[2], 100);
    EXPECT_EQ(module1().recnomes[2], ".");  // an empty name reads as the default
}

// label names the test instance, stored is the text written to the registry, expected the value
// read back.
struct TextCase {
    const char* label;
    QString stored;
    int expected;
};

// Prints the stored text in quotes so blanks at either end stay visible in a failure.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.label << " \"" << c.stored.toStdString() << '"'; }

// gtest accepts only letters, digits and underscores in parameter names, which is why every label
// uses underscores.
std::string Label(const ::testing::TestParamInfo<TextCase>& info) { return info.param.label; }

class StoredCardBack : public StoredConfig, public ::testing::WithParamInterface<TextCase> {};

// Tipot is set to 3 first, so a case expecting 5 shows the default was restored rather than the
// old value kept.
TEST_P(StoredCardBack, IsReadLenientlyAndRoundedToEven) {
    Store(kOptions, "Tipot", GetParam().stored);
    module1().tipot = 3;
    zembo::LerConfiguracao();
    EXPECT_EQ(module1().tipot, GetParam().expected);
}

// Tipot takes the leading number, rounds it half to even and keeps it only within 1..8, else 5: "1
// 2" reads as 12 because blanks inside are skipped and so falls back to 5, "8e-1" gives 0.8 and
// rounds to 1, "0.5" rounds to 0 and falls back to 5.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoredCardBack,
    ::testing::Values(TextCase{"plain", "7", 7}, TextCase{"half_down_to_even", "2.5", 2},
                      TextCase{"half_up_to_even", "3.5", 4}, TextCase{"half_of_seven", "7.5", 8},
                      TextCase{"half_past_eight", "8.5", 8}, TextCase{"fraction_up", "1.51", 2},
                      TextCase{"trailing_blanks", "6   ", 6}, TextCase{"trailing_letters", "6abc", 6},
                      TextCase{"leading_blanks", "  4", 4}, TextCase{"blanks_inside", "1 2", 5},
                      TextCase{"plus_sign", "+3", 3}, TextCase{"comma_stops", "3,7", 3},
                      TextCase{"second_point_stops", "2.4.9", 2}, TextCase{"exponent", "8e-1", 1},
                      TextCase{"exponent_too_big", "1e1", 5},
                      TextCase{"point_first", ".9", 1}, TextCase{"empty_is_default", "", 5},
                      TextCase{"letters_are_zero", "abc", 5}, TextCase{"zero", "0", 5},
                      TextCase{"half_to_zero", "0.5", 5}, TextCase{"above_eight", "9", 5},
                      TextCase{"negative", "-3", 5}, TextCase{"huge", "99999999999999999999999999999", 5}),
    Label);

class StoredSwitch : public StoredConfig, public ::testing::WithParamInterface<TextCase> {};

// expected: 1 on, 0 off, -1 the value's default (Busca off, Som on).
TEST_P(StoredSwitch, IsOnWhenTheLeadingNumberIsNotZero) {
    Store(kOptions, "Busca", GetParam().stored);
    Store(kOptions, "Som", GetParam().stored);
    Scramble();
    zembo::LerConfiguracao();
    EXPECT_EQ(module1().buscaauto, GetParam().expected == 1);
    EXPECT_EQ(module1().somligado, GetParam().expected != 0);
}

// A switch is on when the leading number is non-zero, with no rounding: 0.4 is on and 0.0 off; a
// text with no leading number counts as 0 and turns even Som off; only an empty text falls back to
// the default.
INSTANTIATE_TEST_SUITE_P(Texts, StoredSwitch,
                         ::testing::Values(TextCase{"one", "1", 1}, TextCase{"zero", "0", 0},
                                           TextCase{"two", "2", 1}, TextCase{"minus_one", "-1", 1},
                                           TextCase{"small_fraction", "0.4", 1}, TextCase{"zero_point_zero", "0.0", 0},
                                           TextCase{"point_five", ".5", 1}, TextCase{"blank_then_one", " 1", 1},
                                           TextCase{"word", "sim", 0}, TextCase{"letter_then_digit", "x1", 0},
                                           TextCase{"true_word", "True", 0}, TextCase{"empty_is_default", "", -1}),
                         Label);

class StoredScore : public StoredConfig, public ::testing::WithParamInterface<TextCase> {};

// Rank 3 is never stored and its scrambled -7 must read as 0, so a missing score reads as zero.
TEST_P(StoredScore, IsAWholeNumberWithinSixteenBits) {
    Store(kHall, "p4", GetParam().stored);
    Scramble();
    zembo::LerConfiguracao();
    EXPECT_EQ(module1().recpontos[4], GetParam().expected);
    EXPECT_EQ(module1().recpontos[3], 0);
}

// Scores round half to even, then clamp to -32768..32767: 32767.5 ties to the even 32768 and is
// clamped back to 32767; -1e999 reads as minus infinity and clamps to the bottom; a text with no
// number reads as 0, and "- 5" reads as -5 because the blank after the sign is skipped.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoredScore,
    ::testing::Values(TextCase{"positive", "120", 120}, TextCase{"negative", "-15", -15},
                      TextCase{"half_to_even_down", "12.5", 12}, TextCase{"half_to_even_up", "13.5", 14},
                      TextCase{"negative_half", "-2.5", -2}, TextCase{"negative_half_odd", "-3.5", -4},
                      TextCase{"minus_half_is_zero", "-0.5", 0}, TextCase{"top", "32767", 32767},
                      TextCase{"above_top", "40000", 32767}, TextCase{"bottom", "-32768", -32768},
                      TextCase{"below_bottom", "-40000", -32768},
                      TextCase{"far_beyond", "123456789012345678901234567890", 32767},
                      TextCase{"rounds_past_top", "32767.5", 32767}, TextCase{"exponent", "1.2e2", 120},
                      TextCase{"beyond_a_double", "-1e999", -32768}, TextCase{"with_unit", "7pts", 7},
                      TextCase{"word", "abc", 0}, TextCase{"empty", "", 0}, TextCase{"sign_only", "-", 0},
                      TextCase{"blank_after_sign", "- 5", -5}),
    Label);

struct RoundCase {
    double in;
    double out;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.in; }

class RoundToEven : public ::testing::TestWithParam<RoundCase> {};

// ArredondaPar returns a double, compared exactly since every expected result is a whole number.
TEST_P(RoundToEven, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(zembo::ArredondaPar(GetParam().in), GetParam().out);
}

// "Minus1_51_To_Minus2" for -1.51 giving -2.
std::string RoundName(const ::testing::TestParamInfo<RoundCase>& info) {
    // gtest needs names made of letters, digits and underscores, so "-" becomes Minus and "." an
    // underscore; QString::number prints 7.0 as 7, giving 7_To_7.
    const auto text = [](double v) {
        std::string s = QString::number(v).toStdString();
        std::string out;
        for (char c : s) out += c == '-' ? std::string("Minus") : c == '.' ? std::string("_") : std::string(1, c);
        return out;
    };
    return text(info.param.in) + "_To_" + text(info.param.out);
}

INSTANTIATE_TEST_SUITE_P(Values, RoundToEven,
                         ::testing::Values(RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2},
                                           RoundCase{-0.5, 0}, RoundCase{-1.5, -2}, RoundCase{1.49, 1},
                                           RoundCase{1.51, 2}, RoundCase{-1.51, -2}, RoundCase{7, 7}),
                         RoundName);

// Leading whitespace, tab included, is skipped; then a sign, digits, a point and an exponent are
// taken up to the first character that cannot continue the number.
TEST(NumeroNoInicio, ReadsTheLeadingDecimalNumber) {
    EXPECT_EQ(zembo::NumeroNoInicio("  -12.25xyz"), -12.25);
    EXPECT_EQ(zembo::NumeroNoInicio("\t3\n"), 3);
    // A second sign ends the number before any digit, and a lone point holds no digit, so both
    // read as 0.
    EXPECT_EQ(zembo::NumeroNoInicio("+-5"), 0);
    EXPECT_EQ(zembo::NumeroNoInicio("."), 0);
    EXPECT_EQ(zembo::NumeroNoInicio("5-3"), 5);
    // 1e-401 lies below the smallest double and underflows to 0.
    EXPECT_EQ(zembo::NumeroNoInicio("0." + QString(400, '0') + "1"), 0);
    EXPECT_EQ(zembo::NumeroNoInicio("1.5e3xyz"), 1500);
    // D is accepted as an exponent letter, like e.
    EXPECT_EQ(zembo::NumeroNoInicio("1.5D+1"), 15);
    // An exponent marker with no digits after it is dropped and the mantissa kept.
    EXPECT_EQ(zembo::NumeroNoInicio("2e"), 2);
    EXPECT_EQ(zembo::NumeroNoInicio("2e+x"), 2);
    // Blanks inside the number are skipped, so "3 e 1" reads as 3e1 = 30.
    EXPECT_EQ(zembo::NumeroNoInicio("3 e 1"), 30);
    EXPECT_EQ(zembo::NumeroNoInicio("7é"), 7);
    EXPECT_EQ(zembo::NumeroNoInicio("1e-999"), 0);
    EXPECT_EQ(zembo::NumeroNoInicio("0.0001e-400"), 0);
    // A number too large for a double gives HUGE_VAL with its sign kept, not an error.
    EXPECT_EQ(zembo::NumeroNoInicio("1" + QString(400, '0')), HUGE_VAL);
    EXPECT_EQ(zembo::NumeroNoInicio("0.001e400"), HUGE_VAL);
    EXPECT_EQ(zembo::NumeroNoInicio("-1e99999999999999999999"), -HUGE_VAL);
}

}  // namespace
