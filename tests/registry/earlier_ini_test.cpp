// The earlier version's INI file, read from its bytes: whatever QSettings
// wrote reads back as QSettings reads it (checked against QSettings itself on
// seeded random names and texts), and a line it cannot read costs only itself.
#include "platform/registry/earlier_ini.h"
#include "sandbox.h"

#include <QSettings>
#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

using plat::IniContents;
using plat::ParseIni;

// Values are kept in parse order, so a key given twice keeps its later value here; comparing maps
// checks only the last value of each key.
std::map<QString, QString> AsMap(const IniContents& ini) {
    std::map<QString, QString> m;
    for (const plat::IniValue& v : ini.values) m[v.key] = v.value;
    return m;
}

// Characters QSettings escapes or quotes in some way, beside plain ones.
const QString kPalette = QString::fromUtf8(" ,;=#@\"'\\\t\n\r\x01\x1b\x7f?[]%/aAxf09éñ日本") + QChar(0xA0) + QChar(0x2028);

// Draws a length from 0 to maxLength and fills it from kPalette, so empty texts occur; in one draw
// of ten a character beyond U+FFFF is added, which takes two QChar units and can make the text two
// longer than maxLength.
QString RandomText(std::mt19937& random, int maxLength) {
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(kPalette.size()) - 1);
    QString text;
    for (int n = length(random); n > 0; --n) text += kPalette[pick(random)];
    if (std::uniform_int_distribution<int>(0, 9)(random) == 0) text += QString::fromUcs4(U"\U0001F600");
    return text;
}

// A key of one to three levels, none empty; "/" only between them.
QString RandomKey(std::mt19937& random) {
    // Draws one to three levels. Each level loses every '/' and '\\' because QSettings treats
    // either as a separator, and a level that is empty or only blanks becomes "k".
    QStringList levels;
    for (int n = 1 + std::uniform_int_distribution<int>(0, 2)(random); n > 0; --n) {
        QString level = RandomText(random, 6).remove('/').remove('\\');
        if (level.trimmed().isEmpty()) level = "k";
        levels << level;
    }
    return levels.join('/');
}

TEST(EarlierIni, ReadsWhatQSettingsWroteAsQSettingsReadsIt) {
    regtest::XdgSandbox sandbox;
    // A fixed seed draws the same 300 files on every run, so the round named by SCOPED_TRACE
    // reproduces a failure.
    std::mt19937 random(20261214);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // A file of its own each round: QSettings keeps what it read of a path.
        const QString path = sandbox.base() + QString("/earlier-%1.conf").arg(round);
        std::map<QString, QString> written;
        {
            QSettings settings(path, QSettings::IniFormat);
            for (int n = 1 + std::uniform_int_distribution<int>(0, 8)(random); n > 0; --n) {
                const QString key = RandomKey(random);
                const QString text = RandomText(random, 12);
                settings.setValue(key, text);
                written[key] = text;
            }
        }
        // The expected values come from QSettings reading the file back, not from what was set, so
        // the parser must match QSettings' own reading of each text.
        const QSettings reread(path, QSettings::IniFormat);
        std::map<QString, QString> expected;
        for (const QString& key : reread.allKeys()) expected[key] = reread.value(key).toString();
        const QByteArray bytes = regtest::ReadFile(path);
        const IniContents parsed = ParseIni(bytes);
        EXPECT_TRUE(parsed.whole) << bytes.toStdString();
        const auto got = AsMap(parsed);
        // Checking the size first makes a key the parser invents fail as surely as one it drops.
        ASSERT_EQ(got.size(), expected.size()) << bytes.toStdString();
        for (const auto& [key, value] : expected) {
            ASSERT_TRUE(got.count(key)) << key.toStdString() << "\n" << bytes.toStdString();
            EXPECT_EQ(got.at(key).toStdString(), value.toStdString()) << key.toStdString() << "\n" << bytes.toStdString();
        }
    }
}

struct HandCase {
    const char* label;
    QByteArray text;
    std::map<QString, QString> values;
    // whole is false when some line could not be read, as in the cases with a broken section
    // header or a line without '='.
    bool whole;
};

void PrintTo(const HandCase& c, std::ostream* os) { *os << c.label; }

class EarlierIniByHand : public ::testing::TestWithParam<HandCase> {};

TEST_P(EarlierIniByHand, ReadsEveryLineItCan) {
    const IniContents parsed = ParseIni(GetParam().text);
    EXPECT_EQ(AsMap(parsed), GetParam().values);
    EXPECT_EQ(parsed.whole, GetParam().whole);
}

// In SectionWithoutItsBracket the broken header opens no group, so the key under it reads
// ungrouped until the next good header.
INSTANTIATE_TEST_SUITE_P(
    Files, EarlierIniByHand,
    ::testing::Values(
        HandCase{"CommentsBlankLinesAndCrLf", "; a comment\r\n# another\r\n\r\n[Software]\r\nZarnip\\Tipot=2\r\n",
                 {{"Software/Zarnip/Tipot", "2"}}, true},
        HandCase{"GeneralIsNoGroup", "[General]\nTop=1\n[%General]\ng=2\n", {{"Top", "1"}, {"General/g", "2"}}, true},
        HandCase{"SectionWithoutItsBracket", "[Software\nZarnip\\Tipot=2\n[Software]\nZarnip\\Som=0\n",
                 {{"Zarnip/Tipot", "2"}, {"Software/Zarnip/Som", "0"}}, false},
        HandCase{"LineWithoutEquals", "[Software]\nZarnip\\Tipot 2\nZarnip\\Som=0\n", {{"Software/Zarnip/Som", "0"}}, false},
        HandCase{"KeyNamedTwiceLaterWins", "[S]\nk=1\nk=2\n", {{"S/k", "2"}}, true},
        HandCase{"ListReadsAsNoText", "[S]\nk=a,b\nq=\"a,b\"\n", {{"S/k", ""}, {"S/q", "a,b"}}, true},
        HandCase{"OtherTypesReadAsNoText", "[S]\nr=@Rect(1 2 3 4)\ni=@Invalid()\nat=@@x\n",
                 {{"S/r", ""}, {"S/i", ""}, {"S/at", "@x"}}, true}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
