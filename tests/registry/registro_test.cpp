// GetValorReg and GravaValorReg: the two registry attempts, the settings
// store behind them, and what a reader gets for every kind of stored value.
#include "game/support/registro.h"
#include "platform/app_info.h"
#include "platform/registry/app_settings.h"
#include "platform/registry/registry.h"
#include "sandbox.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

namespace {

using plat::reg::Root;
using namespace plat::reg;
using zembo::GetValorReg;
using zembo::GravaValorReg;

// The key that every case reads and writes, its levels split by backslashes.
const QString kPath = "Software\\Zarnip\\Zembo Velmor";

// Creates the key with all its levels under root and stores data's bytes as they are; a failed
// ASSERT here ends only this helper, so the case goes on and fails later on its own checks.
void Put(Root root, const QString& name, std::uint32_t type, const QByteArray& data, const QString& path = kPath) {
    Key key;
    ASSERT_EQ(CreateKey(root, path, key), Status::Success);
    ASSERT_EQ(SetValue(key, name, type, data.constData(), static_cast<std::uint32_t>(data.size())), Status::Success);
    CloseKey(key);
}

// Adds the one zero byte that ends a stored text, so Sz("1") is 2 bytes long.
QByteArray Sz(const QByteArray& text) { return text + QByteArray(1, '\0'); }

QString Stored(const QString& app, const QString& name) { return regtest::InStore(kPath, name, app).value_or("<none>"); }

// One read: setup fills the sandbox, then GetValorReg starts at start with padrao as its default,
// must return expected, and must leave rootAfter in the root it was given.
struct ReadCase {
    const char* label;
    std::function<void(regtest::XdgSandbox&)> setup;
    Root start;
    QString padrao;
    QString expected;
    Root rootAfter;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.label; }

// Each case gets a new fixture, and with it a sandbox of its own.
class ReadValue : public ::testing::TestWithParam<ReadCase> {
protected:
    regtest::XdgSandbox sandbox;
};

TEST_P(ReadValue, GivesTheStoredTextOrTheDefault) {
    const ReadCase& c = GetParam();
    if (c.setup) c.setup(sandbox);
    // GetValorReg takes the root by reference and may change it: in "nowhere" it starts at
    // LocalMachine, finds nothing in either place, returns "dflt" and leaves CurrentUser.
    Root raiz = c.start;
    EXPECT_EQ(GetValorReg(raiz, kPath, "v", c.padrao), c.expected);
    EXPECT_EQ(raiz, c.rootAfter);
}

// With its ending zero this is 1024 bytes, the most a read takes; one more character makes the
// value read as missing.
const QByteArray k1023 = QByteArray(1023, 'a');
// é is two bytes in UTF-8: 511 of them plus "a" make 1023 bytes and fit, while 511 plus another é
// make 1024 and do not, so the limit counts bytes.
const QByteArray kTwoByteChars = QString(511, QChar(0xE9)).toUtf8();  // 1022 bytes

// Under a registry root only a plain text or a four-byte number answers; the number is read low
// byte first, so 2A 01 00 00 gives 42 + 256 = 298. An empty or missing text gives padrao, and a
// padrao spelling true in any letter case comes back as "1"; a stored text still beats it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadValue,
    ::testing::Values(
        ReadCase{"nowhere", nullptr, Root::LocalMachine, "dflt", "dflt", Root::CurrentUser},
        ReadCase{"nowhere_user", nullptr, Root::CurrentUser, "dflt", "dflt", Root::CurrentUser},
        ReadCase{"user", [](auto&) { Put(Root::CurrentUser, "v", kRegSz, Sz("1")); }, Root::CurrentUser, "0", "1",
                 Root::CurrentUser},
        ReadCase{"machine", [](auto&) { Put(Root::LocalMachine, "v", kRegSz, Sz("QV")); }, Root::LocalMachine,
                 "ZP", "QV", Root::LocalMachine},
        ReadCase{"second_attempt_user", [](auto&) { Put(Root::CurrentUser, "v", kRegSz, Sz("U")); },
                 Root::LocalMachine, "ZP", "U", Root::CurrentUser},
        ReadCase{"machine_unwritable",
                 [](regtest::XdgSandbox& s) {
                     Put(Root::CurrentUser, "v", kRegSz, Sz("U"));
                     // With the machine's folder blocked, the first attempt fails and the read
                     // goes on under CurrentUser, which is then left in the root.
                     regtest::BlockFolder(s.base() + "/etc-xdg/zarnip");
                 },
                 Root::LocalMachine, "ZP", "U", Root::CurrentUser},
        ReadCase{"settings_store",
                 [](auto&) { regtest::PutInStore(kPath, "v", "from store"); },
                 Root::CurrentUser, "d", "from store", Root::CurrentUser},
        // The store holds only what the registry could not take: it is newer.
        ReadCase{"store_over_registry",
                 [](auto&) {
                     // The same name is in both places, so the result shows which one is asked
                     // first.
                     Put(Root::CurrentUser, "v", kRegSz, Sz("from registry"));
                     regtest::PutInStore(kPath, "v", "from store");
                 },
                 Root::CurrentUser, "d", "from store", Root::CurrentUser},
        // The settings store stands with the current user's values, not the machine's.
        ReadCase{"machine_before_store",
                 [](auto&) {
                     // Starting at LocalMachine, the machine's own value answers and the root
                     // stays there; the store is not reached.
                     Put(Root::LocalMachine, "v", kRegSz, Sz("from registry"));
                     regtest::PutInStore(kPath, "v", "from store");
                 },
                 Root::LocalMachine, "d", "from registry", Root::LocalMachine},
        ReadCase{"store_empty_text_reads_as_default",
                 [](auto&) {
                     Put(Root::CurrentUser, "v", kRegSz, Sz("from registry"));
                     // An empty text in the store still counts as held: it hides the registry's
                     // value and, being empty, gives the default.
                     regtest::PutInStore(kPath, "v", "");
                 },
                 Root::CurrentUser, "d", "d", Root::CurrentUser},
        ReadCase{"store_text_cut_at_a_zero",
                 [](auto&) { regtest::PutInStore(kPath, "v", QString("ab") + QChar(0) + "c"); },
                 Root::CurrentUser, "d", "ab", Root::CurrentUser},
        ReadCase{"store_1023_bytes",
                 [](auto&) { regtest::PutInStore(kPath, "v", QString::fromUtf8(k1023)); },
                 Root::CurrentUser, "d", QString::fromUtf8(k1023), Root::CurrentUser},
        ReadCase{"store_1024_bytes_is_missing",
                 [](auto&) {
                     Put(Root::CurrentUser, "v", kRegSz, Sz("older"));
                     // A store text of 1024 bytes reads as missing yet still hides the registry's
                     // "older": the result is the default, not the registry's value.
                     regtest::PutInStore(kPath, "v", QString::fromUtf8(k1023 + "b"));
                 },
                 Root::CurrentUser, "d", "d", Root::CurrentUser},
        ReadCase{"empty_text", [](auto&) { Put(Root::CurrentUser, "v", kRegSz, Sz("")); }, Root::CurrentUser, "5",
                 "5", Root::CurrentUser},
        ReadCase{"expand_sz", [](auto&) { Put(Root::CurrentUser, "v", kRegExpandSz, Sz("x")); }, Root::CurrentUser,
                 "d", "d", Root::CurrentUser},
        ReadCase{"multi_sz", [](auto&) { Put(Root::CurrentUser, "v", kRegMultiSz, QByteArray("x\0y\0\0", 5)); },
                 Root::CurrentUser, "d", "d", Root::CurrentUser},
        ReadCase{"binary", [](auto&) { Put(Root::CurrentUser, "v", kRegBinary, "12"); }, Root::CurrentUser, "d",
                 "d", Root::CurrentUser},
        ReadCase{"dword", [](auto&) { Put(Root::CurrentUser, "v", kRegDword, QByteArray("\x2a\x01\0\0", 4)); },
                 Root::CurrentUser, "d", "298", Root::CurrentUser},
        ReadCase{"dword_max", [](auto&) { Put(Root::CurrentUser, "v", kRegDword, "\xff\xff\xff\xff"); },
                 Root::CurrentUser, "d", "4294967295", Root::CurrentUser},
        ReadCase{"true_default", nullptr, Root::CurrentUser, "true", "1", Root::CurrentUser},
        ReadCase{"TRUE_default", nullptr, Root::CurrentUser, "TRUE", "1", Root::CurrentUser},
        ReadCase{"tRuE_default_empty_text", [](auto&) { Put(Root::CurrentUser, "v", kRegSz, Sz("")); },
                 Root::CurrentUser, "tRuE", "1", Root::CurrentUser},
        ReadCase{"true_default_from_store_fallback", nullptr, Root::LocalMachine, "True", "1", Root::CurrentUser},
        ReadCase{"stored_value_beats_true", [](auto&) { Put(Root::CurrentUser, "v", kRegSz, Sz("0")); },
                 Root::CurrentUser, "true", "0", Root::CurrentUser},
        ReadCase{"other_default_kept", nullptr, Root::CurrentUser, "truex", "truex", Root::CurrentUser},
        ReadCase{"1023_bytes", [](auto&) { Put(Root::CurrentUser, "v", kRegSz, Sz(k1023)); }, Root::CurrentUser,
                 "d", QString::fromUtf8(k1023), Root::CurrentUser},
        ReadCase{"1024_bytes_is_missing", [](auto&) { Put(Root::CurrentUser, "v", kRegSz, Sz(k1023 + "b")); },
                 Root::CurrentUser, "d", "d", Root::CurrentUser},
        ReadCase{"too_long_falls_to_store",
                 [](auto&) {
                     Put(Root::CurrentUser, "v", kRegSz, Sz(k1023 + "b"));
                     // Here it is the registry's text that is too long, so the read goes on to the
                     // store and "short" answers.
                     regtest::PutInStore(kPath, "v", "short");
                 },
                 Root::CurrentUser, "d", "short", Root::CurrentUser},
        ReadCase{"bytes_not_characters_fit",
                 [](auto&) { Put(Root::CurrentUser, "v", kRegSz, Sz(kTwoByteChars + "a")); },
                 Root::CurrentUser, "d", QString(511, QChar(0xE9)) + "a", Root::CurrentUser},
        ReadCase{"bytes_not_characters_too_long",
                 [](auto&) { Put(Root::CurrentUser, "v", kRegSz, Sz(kTwoByteChars + "\xc3\xa9")); },
                 Root::CurrentUser, "d", "d", Root::CurrentUser},
        ReadCase{"unterminated_full_buffer", [](auto&) { Put(Root::CurrentUser, "v", kRegSz, k1023 + "z"); },
                 Root::CurrentUser, "d", QString::fromUtf8(k1023 + "z"), Root::CurrentUser},
        ReadCase{"zero_inside", [](auto&) { Put(Root::CurrentUser, "v", kRegSz, QByteArray("ab\0cd\0", 6)); },
                 Root::CurrentUser, "d", "ab", Root::CurrentUser},
        ReadCase{"utf8", [](auto&) { Put(Root::CurrentUser, "v", kRegSz, Sz("Você")); }, Root::CurrentUser, "d",
                 "Você", Root::CurrentUser},
        ReadCase{"store_not_a_file",
                 [](auto&) { ASSERT_TRUE(QDir().mkpath(plat::SettingsFilePath(plat::AppTitle()))); },
                 Root::CurrentUser, "d", "d", Root::CurrentUser},
        ReadCase{"store_with_a_damaged_line",
                 [](auto&) {
                     // The store's header and one good value, then a section line cut short; what
                     // comes before the damage is still read.
                     regtest::WriteFile(plat::SettingsFilePath(plat::AppTitle()),
                                        "ZARNIP REGISTRY 1\n[Zembo Velmor\\Software\\Zarnip\\Zembo Velmor]\n"
                                        "\"v\"=sz:\"kept\"\n[broken\n");
                 },
                 Root::CurrentUser, "d", "kept", Root::CurrentUser},
        // The store as the earlier version kept it (QSettings' INI form).
        ReadCase{"earlier_store",
                 [](auto&) { regtest::WriteLegacyStore("[Software]\nZarnip\\Zembo%20Velmor\\v=whole\n"); },
                 Root::CurrentUser, "d", "whole", Root::CurrentUser},
        ReadCase{"earlier_store_with_a_damaged_line",
                 [](auto&) {
                     // The same damage in the INI form: the line before it still gives "half".
                     regtest::WriteLegacyStore("[Software]\nZarnip\\Zembo%20Velmor\\v=half\n[broken\n");
                 },
                 Root::CurrentUser, "d", "half", Root::CurrentUser},
        // Between the earlier versions' copies, which carry no save number,
        // the INI counts over the registry where it was written later.
        ReadCase{"earlier_store_newer_than_the_registry",
                 [](auto&) {
                     // Written the way the earlier version writes, with no save number on the key.
                     regtest::PutAsEarlierVersion(kPath, "v", "from registry");
                     regtest::WriteLegacyStore("[Software]\nZarnip\\Zembo%20Velmor\\v=from store\n");
                     // The registry file is then dated back, so the INI written after it is the
                     // newer one.
                     regtest::SetModified(RootFile(Root::CurrentUser).Path(), -60);
                 },
                 Root::CurrentUser, "d", "from store", Root::CurrentUser},
        ReadCase{"earlier_store_older_than_the_registry",
                 [](auto&) {
                     regtest::WriteLegacyStore("[Software]\nZarnip\\Zembo%20Velmor\\v=from store\n");
                     // Here the INI is dated back and the registry is written after it, so the
                     // registry's copy wins.
                     regtest::SetModified(plat::LegacySettingsFilePath(plat::AppTitle()), -60);
                     regtest::PutAsEarlierVersion(kPath, "v", "from registry");
                 },
                 Root::CurrentUser, "d", "from registry", Root::CurrentUser},
        ReadCase{"earlier_store_older_fills_a_gap",
                 [](auto&) {
                     regtest::WriteLegacyStore("[Software]\nZarnip\\Zembo%20Velmor\\v=from store\n");
                     regtest::SetModified(plat::LegacySettingsFilePath(plat::AppTitle()), -60);
                     // The registry's earlier-version copy holds only "other", so the older INI
                     // still supplies "v".
                     regtest::PutAsEarlierVersion(kPath, "other", "from registry");
                 },
                 Root::CurrentUser, "d", "from store", Root::CurrentUser},
        // A save of this version numbers the key: the INI no longer counts
        // over it, however new its time.
        ReadCase{"earlier_store_in_the_future_under_a_saved_key",
                 [](auto&) {
                     // Put writes as this version does, which numbers the key; the INI, dated
                     // ahead, still loses.
                     Put(Root::CurrentUser, "v", kRegSz, Sz("from registry"));
                     regtest::WriteLegacyStore("[Software]\nZarnip\\Zembo%20Velmor\\v=from store\n");
                     regtest::SetModified(plat::LegacySettingsFilePath(plat::AppTitle()), 86400);
                 },
                 Root::CurrentUser, "d", "from registry", Root::CurrentUser},
        ReadCase{"store_over_earlier_store",
                 [](auto&) {
                     regtest::WriteLegacyStore("[Software]\nZarnip\\Zembo%20Velmor\\v=earlier\n");
                     // Both stores hold "v"; the current store's "newer" is read, not the INI's
                     // "earlier".
                     regtest::PutInStore(kPath, "v", "newer");
                 },
                 Root::CurrentUser, "d", "newer", Root::CurrentUser}),
    [](const auto& info) { return std::string(info.param.label); });

class WriteValue : public ::testing::Test {
protected:
    regtest::XdgSandbox sandbox;

    // Reads the raw bytes under one root, past GetValorReg's fallbacks, so a test can see which
    // root holds a value; "<no key>" and "<no value>" tell the two misses apart.
    QString ReadRegistry(Root root, const QString& name) {
        Key key;
        if (OpenKey(root, kPath, 0, kKeyRead, key) != Status::Success) return "<no key>";
        // Zeroed so that QString::fromUtf8 stops at the end of the stored text even when fewer
        // bytes come back.
        char buffer[1024] = {};
        std::uint32_t size = sizeof buffer;
        if (QueryValue(key, name, nullptr, buffer, &size) != Status::Success) return "<no value>";
        return QString::fromUtf8(buffer);
    }
};

TEST_F(WriteValue, MissingKeyIsCreatedWholeAndHoldsTheText) {
    Root raiz = Root::CurrentUser;
    // The HalldaFama level does not exist yet; the call creates it and every level above it, and
    // the non-ASCII text reads back whole.
    EXPECT_TRUE(GravaValorReg(raiz, kPath + "\\HalldaFama", "n1", "Você"));
    EXPECT_EQ(raiz, Root::CurrentUser);
    EXPECT_EQ(GetValorReg(Root::CurrentUser, kPath + "\\HalldaFama", "n1", "."), "Você");
    const QByteArray text = regtest::ReadFile(RootFile(Root::CurrentUser).Path());
    EXPECT_TRUE(text.contains("[HKEY_CURRENT_USER\\Software\\Zarnip]"));
    // The first save of a key writes "@save 1" right under its section, before its values.
    EXPECT_TRUE(text.contains("[HKEY_CURRENT_USER\\Software\\Zarnip\\Zembo Velmor\\HalldaFama]\n@save 1\n\"n1\"=sz:\"Você\""));
}

TEST_F(WriteValue, StoresUnderTheRootGivenWhenItMayBeWritten) {
    Root raiz = Root::LocalMachine;
    // A writable LocalMachine takes the value, and the root is left as given.
    EXPECT_TRUE(GravaValorReg(raiz, kPath, "Url", "QV"));
    EXPECT_EQ(raiz, Root::LocalMachine);
    EXPECT_EQ(ReadRegistry(Root::LocalMachine, "Url"), "QV");
    // Nothing is also written under the current user.
    EXPECT_EQ(ReadRegistry(Root::CurrentUser, "Url"), "<no key>");
}

TEST_F(WriteValue, RefusedRootRetriesUnderTheCurrentUser) {
    regtest::BlockFolder(sandbox.base() + "/etc-xdg/zarnip");
    Root raiz = Root::LocalMachine;
    EXPECT_TRUE(GravaValorReg(raiz, kPath, "Url", "QV"));
    // The machine's folder is blocked, so the write falls back to the current user and reports
    // that root through raiz.
    EXPECT_EQ(raiz, Root::CurrentUser);
    EXPECT_EQ(ReadRegistry(Root::CurrentUser, "Url"), "QV");
}

TEST_F(WriteValue, RefusedRegistryLandsInTheSettingsStore) {
    // With the registry folder blocked, the value goes to the settings store, a file named after
    // the product title in the settings folder, and GetValorReg finds it there.
    regtest::BlockFolder(sandbox.base() + "/config/zarnip/registry");
    Root raiz = Root::CurrentUser;
    EXPECT_TRUE(GravaValorReg(raiz, kPath, "Som", "0"));
    EXPECT_EQ(Stored(plat::AppTitle(), "Som"), "0");
    EXPECT_EQ(plat::SettingsFilePath(plat::AppTitle()), sandbox.base() + "/config/zarnip/settings/Zembo Velmor.reg");
    EXPECT_TRUE(QFileInfo::exists(plat::SettingsFilePath(plat::AppTitle())));
    EXPECT_EQ(GetValorReg(Root::CurrentUser, kPath, "Som", "1"), "0");
}

TEST_F(WriteValue, RefusedWriteOfTheTextAlreadyHeldReportsFalse) {
    regtest::PutInStore(kPath, "Som", "0");
    regtest::BlockFolder(sandbox.base() + "/config/zarnip/registry");
    regtest::BlockFolder(sandbox.base() + "/etc-xdg/zarnip");
    Root raiz = Root::LocalMachine;
    // Both registry roots are blocked and the store already holds "0": the call reports false,
    // moves raiz to CurrentUser, and the store keeps its "0".
    EXPECT_FALSE(GravaValorReg(raiz, kPath, "Som", "0"));
    EXPECT_EQ(raiz, Root::CurrentUser);
    EXPECT_EQ(Stored(plat::AppTitle(), "Som"), "0");
}

TEST_F(WriteValue, NothingTakesItReportsFalse) {
    // Blocking the whole config folder takes away both the user's registry and the settings store,
    // so the write fails and a read gives its default.
    regtest::BlockFolder(sandbox.base() + "/config");
    Root raiz = Root::CurrentUser;
    EXPECT_FALSE(GravaValorReg(raiz, kPath, "Som", "0"));
    EXPECT_EQ(GetValorReg(Root::CurrentUser, kPath, "Som", "1"), "1");
}

TEST_F(WriteValue, SettingsStoreWithADamagedLineKeepsTheRestAndTheOriginal) {
    regtest::BlockFolder(sandbox.base() + "/config/zarnip/registry");
    const QString store = plat::SettingsFilePath(plat::AppTitle());
    const QByteArray damaged = "ZARNIP REGISTRY 1\n[Zembo Velmor\\Software\\Zarnip\\Zembo Velmor]\n"
                               "\"Tipot\"=sz:\"3\"\n[broken\n";
    regtest::WriteFile(store, damaged);
    Root raiz = Root::CurrentUser;
    // The write succeeds: the new value and the undamaged "Tipot" both read back, and the damaged
    // file is kept aside.
    EXPECT_TRUE(GravaValorReg(raiz, kPath, "Som", "0"));
    EXPECT_EQ(GetValorReg(raiz, kPath, "Som", "1"), "0");
    EXPECT_EQ(GetValorReg(raiz, kPath, "Tipot", "5"), "3");
    QStringList copies;
    // Copies of a damaged store sit next to it, named after it with ".corrupt-" and more after
    // that; exactly one must exist, holding the original bytes.
    for (const QFileInfo& entry : QFileInfo(store).absoluteDir().entryInfoList(QDir::Files)) {
        if (entry.fileName().startsWith(QFileInfo(store).fileName() + ".corrupt-")) copies << entry.absoluteFilePath();
    }
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(regtest::ReadFile(copies.first()), damaged);
}

TEST_F(WriteValue, TextsBeyondTheBufferAreStoredButReadAsMissing) {
    const QString longText(1024, 'x');
    Root raiz = Root::CurrentUser;
    // All 1024 characters are written, but a read, limited to 1024 bytes with the ending zero,
    // treats them as missing.
    EXPECT_TRUE(GravaValorReg(raiz, kPath, "Longo", longText));
    EXPECT_EQ(GetValorReg(Root::CurrentUser, kPath, "Longo", "d"), "d");
}

TEST_F(WriteValue, TheProductTitleNamesTheSettingsStore) {
    const QString title = plat::AppTitle();
    // The product title names the store's file, so changing it sends the write to another file.
    plat::SetAppTitle("Outro Jogo");
    regtest::BlockFolder(sandbox.base() + "/config/zarnip/registry");
    Root raiz = Root::CurrentUser;
    EXPECT_TRUE(GravaValorReg(raiz, kPath, "Som", "0"));
    // Put back right after the write, before the checks, so later tests run under the usual title.
    plat::SetAppTitle(title);
    EXPECT_EQ(Stored("Outro Jogo", "Som"), "0");
    // The usual title's store gets nothing.
    EXPECT_EQ(Stored(title, "Som"), "<none>");
}

}  // namespace
