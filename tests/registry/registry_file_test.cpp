// The text form of a registry root: what is written reads back byte for byte,
// a person can read it, anything damaged is reported, and of a damaged file
// every value that can be read is kept.
#include "platform/registry/registry.h"
#include "platform/registry/registry_file.h"

#include <gtest/gtest.h>

namespace {

using namespace plat::reg;
using plat::reg::file::Contents;

const QString kRoot = "HKEY_CURRENT_USER";
// A valid first line followed by the section of key A, used as the prefix of the damaged and
// malformed texts; its first line is 18 bytes long, which is why kHead.mid(18) leaves just the
// section line.
const QByteArray kHead = "ZARNIP REGISTRY 1\n[HKEY_CURRENT_USER\\A]\n";

// Stored text values carry their terminating NUL, so Sz("1") is the two bytes '1', '\0'; the
// expectations below compare against data built the same way.
QByteArray Sz(const QByteArray& text) { return text + QByteArray(1, '\0'); }

// One key that holds every escape and type the text form must carry, plus data that fits no plain
// form: an sz without its NUL, a two-byte dword, an empty sz, an unnamed value and an unknown
// type. It also holds a child key and a value on the root itself.
Contents Sample() {
    Contents c;
    file::Key& options = c.EnsureKey({"Software", "Zarnip", "Zembo Velmor"});
    options.values.push_back({"Busca", kRegSz, Sz("1")});
    // The quote and the backslash come out escaped as \" and \\, while the accented letters stay
    // as their UTF-8 bytes.
    options.values.push_back({"Nome", kRegSz, Sz("Você \"campeão\" \\ fim")});
    // Control bytes without a short escape come out as \xNN, so "\x01" becomes \x01 and "\x7f"
    // becomes \x7f; the literal is split so that 'e' is not read as a further hex digit.
    options.values.push_back({"Linhas", kRegSz, Sz("a\nb\rc\td\x01" "e\x7f")});
    // The length 5 is needed because the char* constructor would stop at the embedded NUL; that
    // NUL is then written as \0.
    options.values.push_back({"Zero", kRegSz, Sz(QByteArray("ab\0cd", 5))});
    // A lone 0xe9 byte is not valid UTF-8, so it is written as \xe9 rather than as a raw byte.
    options.values.push_back({"Latin1", kRegSz, Sz("caf\xe9")});
    options.values.push_back({"Vazio", kRegSz, Sz("")});
    options.values.push_back({"", kRegSz, Sz("default value")});
    options.values.push_back({"Path", kRegExpandSz, Sz("%HOME%/x")});
    // The data ends in two NULs, but the text shows "a\0b\0": the final terminator is not spelled
    // out.
    options.values.push_back({"Lista", kRegMultiSz, QByteArray("a\0b\0\0", 5)});
    // The four bytes are read little-endian, so 2a 00 00 80 is the number 0x8000002a and is
    // printed as dword:8000002a.
    options.values.push_back({"Conta", kRegDword, QByteArray("\x2a\x00\x00\x80", 4)});
    options.values.push_back({"Curto", kRegDword, QByteArray("\x01\x02", 2)});
    // Without a closing NUL the data cannot be written as sz:"…", so it falls back to
    // hex(1):61,62,63.
    options.values.push_back({"SemZero", kRegSz, QByteArray("abc")});
    options.values.push_back({"SzVazio", kRegSz, QByteArray()});
    options.values.push_back({"Bin", kRegBinary, QByteArray("\x00\xff\x10", 3)});
    options.values.push_back({"Tipo99", 99, QByteArray("x")});
    file::Key& hall = c.EnsureKey({"Software", "Zarnip", "Zembo Velmor", "HalldaFama"});
    hall.values.push_back({"n1", kRegSz, Sz("Ana")});
    // EnsureKey with an empty path gives the root key, written as the bare [HKEY_CURRENT_USER]
    // section.
    c.EnsureKey({}).values.push_back({"NaRaiz", kRegSz, Sz("r")});
    return c;
}

// Keys and values are compared by position, so their order must also survive. The size checks come
// first so that the loops never index past the shorter list; an ASSERT here stops only this
// helper, not the calling test.
void ExpectSame(const Contents& a, const Contents& b) {
    ASSERT_EQ(a.keys.size(), b.keys.size());
    for (size_t i = 0; i < a.keys.size(); ++i) {
        EXPECT_EQ(a.keys[i].path, b.keys[i].path);
        ASSERT_EQ(a.keys[i].values.size(), b.keys[i].values.size());
        for (size_t j = 0; j < a.keys[i].values.size(); ++j) {
            const file::Value& x = a.keys[i].values[j];
            const file::Value& y = b.keys[i].values[j];
            EXPECT_EQ(x.name, y.name);
            EXPECT_EQ(x.type, y.type) << x.name.toStdString();
            EXPECT_EQ(x.data, y.data) << x.name.toStdString();
        }
    }
}

TEST(RegistryFile, EveryValueReadsBackExactly) {
    const Contents original = Sample();
    const QByteArray text = file::Serialize(original, kRoot);
    Contents parsed;
    QString why;
    // On failure this prints both the reason and the whole text, so the offending line can be
    // found.
    ASSERT_TRUE(file::Parse(text, kRoot, parsed, &why)) << why.toStdString() << "\n" << text.toStdString();
    ExpectSame(original, parsed);
    // A second Serialize of the parsed contents must match the first byte for byte, which needs
    // both a lossless Parse and an output that depends only on the contents.
    EXPECT_EQ(file::Serialize(parsed, kRoot), text);
}

// The generation a file stands at goes with its values, and a file of an
// earlier version, which has none, stands at 0.
TEST(RegistryFile, GenerationReadsBack) {
    Contents original = Sample();
    // 2^64 - 1, the largest value the field holds, to show the number is neither cut nor
    // overflowed on the way through.
    original.generation = 18446744073709551615ull;
    const QByteArray text = file::Serialize(original, kRoot);
    EXPECT_TRUE(text.startsWith("ZARNIP REGISTRY 1\n@generation 18446744073709551615\n"));
    Contents parsed;
    ASSERT_TRUE(file::Parse(text, kRoot, parsed));
    EXPECT_EQ(parsed.generation, original.generation);
    ExpectSame(original, parsed);

    // The same `parsed` is reused, still holding the maximal generation; reading back 0 shows that
    // Parse replaces what was there. A generation of 0 is also written as no line at all.
    ASSERT_TRUE(file::Parse(file::Serialize(Sample(), kRoot), kRoot, parsed));
    EXPECT_EQ(parsed.generation, 0u);
    EXPECT_FALSE(file::Serialize(Sample(), kRoot).contains("@generation"));
}

// A key's save number, and the "?" that stands for one that could not be
// read, go with its values; a number that cannot be read is kept as "?".
TEST(RegistryFile, SaveNumbersReadBack) {
    Contents original = Sample();
    // The pair is {number, unreadable}. Eighteen digits is the widest number accepted: the
    // malformed case "save number of 19 digits" is refused.
    original.FindKey({"Software", "Zarnip", "Zembo Velmor"})->save = {999999999999999999ull, false};
    // Marked unreadable, the key's number is written as "@save ?" whatever its value.
    original.FindKey({"Software", "Zarnip", "Zembo Velmor", "HalldaFama"})->save = {0, true};
    original.generationUnreadable = true;
    const QByteArray text = file::Serialize(original, kRoot);
    // The save line comes straight after the section line and before the key's first value.
    EXPECT_TRUE(text.contains("[HKEY_CURRENT_USER\\Software\\Zarnip\\Zembo Velmor]\n@save 999999999999999999\n\"Busca\""));
    EXPECT_TRUE(text.contains("\\HalldaFama]\n@save ?\n\"n1\""));
    EXPECT_TRUE(text.startsWith("ZARNIP REGISTRY 1\n@generation ?\n"));
    Contents parsed;
    QString why;
    ASSERT_TRUE(file::Parse(text, kRoot, parsed, &why)) << why.toStdString();
    ExpectSame(original, parsed);
    // ExpectSame does not look at save numbers, so they are compared here key by key.
    for (std::size_t i = 0; i < original.keys.size(); ++i) EXPECT_EQ(parsed.keys[i].save, original.keys[i].save);
    EXPECT_TRUE(parsed.generationUnreadable);

    // Parse reports the damage yet still fills `parsed`: the unreadable number becomes {0, true}
    // and the key's values stay.
    ASSERT_FALSE(file::Parse(kHead + "@save two\n\"x\"=sz:\"1\"\n", kRoot, parsed));
    EXPECT_EQ(parsed.FindKey({"A"})->save, (file::SaveNumber{0, true}));
    EXPECT_EQ(parsed.FindKey({"A"})->FindValue("x")->data, Sz("1")) << "the key's values are kept";
    // The damaged number is written back as "?" rather than as 0, so it is never mistaken for a
    // real save number of 0.
    EXPECT_TRUE(file::Serialize(parsed, kRoot).contains("[HKEY_CURRENT_USER\\A]\n@save ?\n"));
}

TEST(RegistryFile, IsReadableText) {
    const QByteArray text = file::Serialize(Sample(), kRoot);
    EXPECT_TRUE(text.startsWith("ZARNIP REGISTRY 1\n"));
    // Software holds no values but still gets its own section, because EnsureKey created it as a
    // level of the deeper key.
    EXPECT_TRUE(text.contains("\n[HKEY_CURRENT_USER\\Software]\n"));
    EXPECT_TRUE(text.contains("\n[HKEY_CURRENT_USER\\Software\\Zarnip\\Zembo Velmor]\n\"Busca\"=sz:\"1\"\n"));
    EXPECT_TRUE(text.contains("\"Nome\"=sz:\"Você \\\"campeão\\\" \\\\ fim\"\n"));
    EXPECT_TRUE(text.contains("\"Linhas\"=sz:\"a\\nb\\rc\\td\\x01e\\x7f\"\n"));
    EXPECT_TRUE(text.contains("\"Zero\"=sz:\"ab\\0cd\"\n"));
    EXPECT_TRUE(text.contains("\"Latin1\"=sz:\"caf\\xe9\"\n"));
    EXPECT_TRUE(text.contains("\"Lista\"=multi_sz:\"a\\0b\\0\"\n"));
    EXPECT_TRUE(text.contains("\"Conta\"=dword:8000002a\n"));
    EXPECT_TRUE(text.contains("\"SemZero\"=hex(1):61,62,63\n"));
    EXPECT_TRUE(text.contains("\"Bin\"=hex(3):00,ff,10\n"));
    EXPECT_TRUE(text.contains("\n[HKEY_CURRENT_USER]\n\"NaRaiz\"=sz:\"r\"\n"));
}

struct TextCase {
    const char* label;
    QByteArray text;
};

// gtest calls this to name a failing parameter, so the label is shown instead of the raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.label; }

class MalformedFile : public ::testing::TestWithParam<TextCase> {};

TEST_P(MalformedFile, IsReportedAsDamaged) {
    Contents parsed;
    QString why;
    // A damaged text must give both a false result and a non-empty reason.
    EXPECT_FALSE(file::Parse(GetParam().text, kRoot, parsed, &why));
    EXPECT_FALSE(why.isEmpty());
}


// Each text has a single defect. Several of them show rules beyond damage: a later @generation, a
// repeated @save, and a name differing only in case all count as malformed.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedFile,
    ::testing::Values(
        TextCase{"no first line", "[HKEY_CURRENT_USER\\A]\n\"x\"=sz:\"1\"\n"},
        TextCase{"another format", "Windows Registry Editor Version 5.00\n"},
        TextCase{"random bytes", QByteArray("\x13\x37\x00\xfe garbage", 13)},
        TextCase{"value before any section", "ZARNIP REGISTRY 1\n\"x\"=sz:\"1\"\n"},
        TextCase{"section of the other root", "ZARNIP REGISTRY 1\n[HKEY_LOCAL_MACHINE\\A]\n"},
        TextCase{"section without bracket", "ZARNIP REGISTRY 1\n[HKEY_CURRENT_USER\\A\n"},
        TextCase{"empty key level", "ZARNIP REGISTRY 1\n[HKEY_CURRENT_USER\\A\\\\B]\n"},
        TextCase{"cut inside a text", kHead + "\"x\"=sz:\"abc"},
        TextCase{"cut after the type", kHead + "\"x\"=sz:"},
        TextCase{"cut inside a name", kHead + "\"x"},
        TextCase{"no equals sign", kHead + "\"x\" sz:\"1\"\n"},
        TextCase{"no type", kHead + "\"x\"=\"1\"\n"},
        TextCase{"unknown type", kHead + "\"x\"=qword:1\n"},
        TextCase{"unknown escape", kHead + "\"x\"=sz:\"a\\qb\"\n"},
        TextCase{"short hex escape", kHead + "\"x\"=sz:\"a\\x4\"\n"},
        TextCase{"text after the quote", kHead + "\"x\"=sz:\"1\" junk\n"},
        TextCase{"raw control byte", kHead + "\"x\"=sz:\"a\x01z\"\n"},
        TextCase{"dword too long", kHead + "\"x\"=dword:123456789\n"},
        TextCase{"dword not hex", kHead + "\"x\"=dword:12g4\n"},
        TextCase{"dword empty", kHead + "\"x\"=dword:\n"},
        TextCase{"hex odd digits", kHead + "\"x\"=hex(3):0,ff\n"},
        TextCase{"hex trailing comma", kHead + "\"x\"=hex(3):00,\n"},
        TextCase{"hex type too large", kHead + "\"x\"=hex(4294967296):00\n"},
        TextCase{"hex type missing", kHead + "\"x\"=hex():00\n"},
        TextCase{"same value twice", kHead + "\"x\"=sz:\"1\"\n\"X\"=sz:\"2\"\n"},
        TextCase{"stray line", kHead + "Busca=1\n"},
        TextCase{"not UTF-8", kHead + "\"x\"=sz:\"caf\xe9\"\n"},
        TextCase{"generation after a section", kHead + "@generation 3\n"},
        TextCase{"generation without a number", "ZARNIP REGISTRY 1\n@generation\n"},
        TextCase{"generation not a number", "ZARNIP REGISTRY 1\n@generation 3x\n"},
        TextCase{"generation beyond 64 bits", "ZARNIP REGISTRY 1\n@generation 99999999999999999999\n"},
        TextCase{"save number not a number", kHead + "@save two\n"},
        TextCase{"save number of 19 digits", kHead + "@save 1000000000000000000\n"},
        TextCase{"save number before any section", "ZARNIP REGISTRY 1\n@save 3\n"},
        TextCase{"save number twice for a key", kHead + "@save 3\n[HKEY_CURRENT_USER\\A]\n@save 4\n"}),
    [](const auto& info) {
        // gtest parameter names may hold only letters, digits and '_', so every other character
        // becomes '_': "no first line" becomes no_first_line.
        std::string name = info.param.label;
        for (char& c : name) {
            // The cast keeps bytes above 127 from reaching isalnum as negative values, which would
            // be undefined behaviour.
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

class AcceptedFile : public ::testing::TestWithParam<TextCase> {};

TEST_P(AcceptedFile, ReadsTheValue) {
    Contents parsed;
    QString why;
    ASSERT_TRUE(file::Parse(GetParam().text, kRoot, parsed, &why)) << why.toStdString();
    // The text names the key "A" and the value "x" or "X", so finding {"a"} and "x" shows that
    // lookups ignore letter case.
    const file::Key* key = parsed.FindKey({"a"});
    ASSERT_NE(key, nullptr);
    const file::Value* value = key->FindValue("x");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->data, Sz("1"));
}

// The "section repeated" case opens [A] again as [a] after [B], and both sections feed the same
// key, so x is still found there.
INSTANTIATE_TEST_SUITE_P(
    Cases, AcceptedFile,
    ::testing::Values(
        TextCase{"plain", "ZARNIP REGISTRY 1\n[HKEY_CURRENT_USER\\A]\n\"x\"=sz:\"1\"\n"},
        TextCase{"windows line ends", "ZARNIP REGISTRY 1\r\n[HKEY_CURRENT_USER\\A]\r\n\"x\"=sz:\"1\"\r\n"},
        TextCase{"byte order mark", "\xEF\xBB\xBFZARNIP REGISTRY 1\n[HKEY_CURRENT_USER\\A]\n\"x\"=sz:\"1\""},
        TextCase{"comments and blanks",
                 "ZARNIP REGISTRY 1\n; note\n\n# other\n  [HKEY_CURRENT_USER\\A]  \n\t\"x\"=sz:\"1\"  \n"},
        TextCase{"letter case", "ZARNIP REGISTRY 1\n[hkey_current_user\\A]\n\"X\"=sz:\"1\"\n"},
        TextCase{"old mac line ends", "ZARNIP REGISTRY 1\r[HKEY_CURRENT_USER\\A]\r\r\"x\"=sz:\"1\"\r"},
        TextCase{"mixed line ends", "ZARNIP REGISTRY 1\r\n[HKEY_CURRENT_USER\\A]\r\"x\"=sz:\"1\"\n"},
        TextCase{"section repeated", "ZARNIP REGISTRY 1\n[HKEY_CURRENT_USER\\A]\n\"y\"=sz:\"2\"\n"
                                     "[HKEY_CURRENT_USER\\B]\n[HKEY_CURRENT_USER\\a]\n\"x\"=sz:\"1\"\n"}),
    [](const auto& info) {
        std::string name = info.param.label;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

// A damaged file: every value that can be read is kept, the rest costs only
// its own line (or, for a section that cannot be read, the values below it).
struct DamageCase {
    const char* label;
    QByteArray text;
    // The damage check compares names and data in this order, so it also proves where each kept
    // value ends up.
    QList<QPair<QString, QByteArray>> values;  // what key A holds afterwards, in order
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.label; }

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFile, KeepsEveryReadableValue) {
    Contents parsed;
    QString why;
    // Even when values are recovered, the result must be false with a reason, so the damage is
    // never silently hidden.
    EXPECT_FALSE(file::Parse(GetParam().text, kRoot, parsed, &why));
    EXPECT_FALSE(why.isEmpty());
    QList<QPair<QString, QByteArray>> found;
    // If key A was never created, `found` stays empty and is compared against the expected list as
    // it is.
    if (const file::Key* key = parsed.FindKey({"A"})) {
        for (const file::Value& v : key->values) found.append({v.name, v.data});
    }
    EXPECT_EQ(found, GetParam().values) << why.toStdString();
}

const QByteArray kGood = "\"a\"=sz:\"1\"\n\"b\"=sz:\"2\"\n";
const QList<QPair<QString, QByteArray>> kGoodValues{{"a", Sz("1")}, {"b", Sz("2")}};

// The expected list when a third value follows kGood; the third one is appended after a and b.
QList<QPair<QString, QByteArray>> GoodAnd(const QString& name, const QByteArray& data) {
    QList<QPair<QString, QByteArray>> values = kGoodValues;
    values.append({name, data});
    return values;
}

// Unlike the other suites, these labels are already valid test names, so they are used unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(
        DamageCase{"Latin1ByteInAText", kHead + kGood + "\"c\"=sz:\"Jos\xe9\"\n", GoodAnd("c", Sz("Jos\xc3\xa9"))},
        DamageCase{"Latin1ByteInAName", kHead + kGood + "\"Caf\xe9\"=sz:\"3\"\n", GoodAnd("Caf\xc3\xa9", Sz("3"))},
        DamageCase{"InvalidUtf8InAComment", "ZARNIP REGISTRY 1\n; coment\xe1rio \xff\n" + kHead.mid(18) + kGood,
                   kGoodValues},
        DamageCase{"ValueNamedTwiceLaterWins", kHead + "\"a\"=sz:\"0\"\n" + kGood + "\"A\"=sz:\"1\"\n",
                   {{"A", Sz("1")}, {"b", Sz("2")}}},
        DamageCase{"ZeroBytesAfterTheFile", kHead + kGood + QByteArray(4096, '\0'), kGoodValues},
        DamageCase{"ZeroBytesBeforeALine", kHead + "\"a\"=sz:\"1\"\n" + QByteArray(8, '\0') + "\"b\"=sz:\"2\"\n",
                   kGoodValues},
        DamageCase{"ZeroBytesAfterTheLastValue", kHead + kGood.chopped(1) + QByteArray(64, '\0'), kGoodValues},
        DamageCase{"NulByteInsideAText", kHead + kGood + QByteArray("\"c\"=sz:\"x\0y\"\n", 13),
                   GoodAnd("c", QByteArray("x\0y\0", 4))},
        DamageCase{"NulByteInTheType", kHead + "\"a\"=sz:\"1\"\n" + QByteArray("\"c\"=s\0z:\"3\"\n", 12) + "\"b\"=sz:\"2\"\n",
                   kGoodValues},
        DamageCase{"RawControlByteInsideAText", kHead + kGood + "\"c\"=sz:\"x\x01y\"\n", GoodAnd("c", Sz("x\x01y"))},
        DamageCase{"CutLineBetweenValues", kHead + "\"a\"=sz:\"1\"\n\"c\"=sz:\"unterminated\n\"b\"=sz:\"2\"\n",
                   kGoodValues},
        DamageCase{"UnknownEscapeCostsThatValue", kHead + "\"a\"=sz:\"1\"\n\"c\"=sz:\"a\\qb\"\n\"b\"=sz:\"2\"\n",
                   kGoodValues},
        DamageCase{"DamagedNameCostsThatValue", kHead + "\"a\"=sz:\"1\"\n\"c\\q\"=sz:\"3\"\n\"b\"=sz:\"2\"\n",
                   kGoodValues},
        DamageCase{"StrayLine", kHead + "\"a\"=sz:\"1\"\nBusca=1\n\"b\"=sz:\"2\"\n", kGoodValues},
        DamageCase{"NoFirstLine", "[HKEY_CURRENT_USER\\A]\n" + kGood, kGoodValues},
        DamageCase{"SectionOfAnotherRootLosesOnlyItsValues",
                   kHead + "\"a\"=sz:\"1\"\n[HKEY_LOCAL_MACHINE\\A]\n\"c\"=sz:\"3\"\n[HKEY_CURRENT_USER\\A]\n"
                           "\"b\"=sz:\"2\"\n",
                   kGoodValues}),
    [](const auto& info) { return std::string(info.param.label); });

// A U+FEFF that begins a name or a text is a character of it, not a
// byte-order mark to drop.
TEST(RegistryFile, LeadingU_FEFFOfANameOrTextIsKept) {
    const QString bom(QChar(0xFEFF));
    Contents c;
    // The data begins with EF BB BF, the UTF-8 form of U+FEFF, which must come back unchanged.
    // Only a mark at the very start of the file is skipped, as the accepted case "byte order mark"
    // shows.
    c.EnsureKey({bom + "K"}).values.push_back({bom + "n1", kRegSz, Sz("\xEF\xBB\xBF" "Ana")});
    const QByteArray text = file::Serialize(c, kRoot);
    Contents parsed;
    ASSERT_TRUE(file::Parse(text, kRoot, parsed));
    ExpectSame(c, parsed);
    ASSERT_NE(parsed.FindKey({bom + "K"}), nullptr);
    // Confirms the leading U+FEFF was not stripped, which would have made the key plain "K".
    EXPECT_EQ(parsed.FindKey({"K"}), nullptr);
    EXPECT_EQ(parsed.FindKey({bom + "K"})->values.at(0).name, bom + "n1");
}

TEST(RegistryFile, EmptyFileIsAnEmptyRegistry) {
    Contents parsed;
    // Empty input is accepted without a first line, whereas any content missing that line is
    // refused (see "no first line").
    ASSERT_TRUE(file::Parse({}, kRoot, parsed));
    EXPECT_TRUE(parsed.keys.empty());
}

TEST(RegistryFile, EnsureKeyAddsEveryMissingLevelOnce) {
    Contents c;
    c.EnsureKey({"A", "B", "C"});
    // A and B already exist under other letter case and are reused, so only D is added, leaving 5
    // keys.
    c.EnsureKey({"a", "b", "D"});
    ASSERT_EQ(c.keys.size(), 5u);  // the root, A, A\B, A\B\C, A\B\D
    // The new key's path keeps the spelling passed in this call, even for the levels that matched
    // existing keys.
    EXPECT_EQ(c.keys[4].path, QStringList({"a", "b", "D"}));
    EXPECT_NE(c.FindKey({"A", "B", "d"}), nullptr);
}

}  // namespace
