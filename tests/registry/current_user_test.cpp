// One reading or one save of the current user's values: what a batch reads
// and when it stores, how batches begun inside one another behave, and how
// the keys' save numbers move.
#include "platform/app_info.h"
#include "platform/registry/app_settings.h"
#include "platform/registry/current_user.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_file.h"
#include "sandbox.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using namespace plat::reg;
using regtest::ReadFile;
using regtest::WriteFile;

const QStringList kKey{"Software", "Zarnip", "Zembo Velmor"};

QByteArray Sz(const QByteArray& text) { return text + QByteArray(1, '\0'); }

class Batch : public ::testing::Test {
protected:
    regtest::XdgSandbox sandbox;

    static QString Registry() { return RootFile(Root::CurrentUser).Path(); }

    // The text a batch shows for the value, or "-".
    static QByteArray Shown(const CurrentUser& batch, const QString& name) {
        const std::optional<file::Value> v = batch.Find(kKey, name);
        return v ? v->data.chopped(1) : QByteArray("-");
    }

    static QByteArray ShownNow(const QString& name) { return Shown(CurrentUser(Purpose::Read), name); }

    static void Save(const QString& name, const QByteArray& text, const QStringList& key = kKey) {
        CurrentUser save(Purpose::Write);
        ASSERT_TRUE(save.Set(key, name, kRegSz, Sz(text)));
        ASSERT_TRUE(save.Commit());
    }

    // The save number of the key in the file; 0 when it has none.
    static std::uint64_t Number(const QString& path, const QString& rootName, const QStringList& key = kKey) {
        file::Contents contents;
        file::Parse(ReadFile(path), rootName, contents);
        const file::Key* k = contents.FindKey(key);
        return k ? k->save.value : 0;
    }

    // Another program changes the registry file behind the game's back.
    static void ChangedBehindItsBack(const QByteArray& from, const QByteArray& to) {
        WriteFile(Registry(), QByteArray(ReadFile(Registry())).replace(from, to));
    }
};

TEST_F(Batch, ReadingReadsTheFilesOnce) {
    Save("Som", "1");
    {
        const CurrentUser reading(Purpose::Read);
        EXPECT_EQ(Shown(reading, "Som"), "1");
        ChangedBehindItsBack("\"Som\"=sz:\"1\"", "\"Som\"=sz:\"0\"");
        EXPECT_EQ(Shown(reading, "Som"), "1");
        EXPECT_EQ(ShownNow("Som"), "1") << "a batch begun inside joins the reading";
    }
    EXPECT_EQ(ShownNow("Som"), "0");
}

TEST_F(Batch, SaveStoresAtItsCommitAndDropsWhatIsNotCommitted) {
    Save("Som", "1");
    const QByteArray before = ReadFile(Registry());
    {
        CurrentUser save(Purpose::Write);
        ASSERT_TRUE(save.Set(kKey, "Som", kRegSz, Sz("0")));
        ASSERT_TRUE(save.Set(QStringList(kKey) << "HalldaFama", "n1", kRegSz, Sz("Ana")));
        EXPECT_EQ(Shown(save, "Som"), "0") << "seen inside the save";
        EXPECT_EQ(ReadFile(Registry()), before) << "not yet on disk";
        ASSERT_TRUE(save.Commit());
        EXPECT_TRUE(ReadFile(Registry()).contains("[HKEY_CURRENT_USER\\Software\\Zarnip\\Zembo Velmor\\HalldaFama]\n"
                                                  "@save 1\n\"n1\"=sz:\"Ana\""));
        ASSERT_TRUE(save.Set(kKey, "Som", kRegSz, Sz("2")));
    }
    EXPECT_EQ(ShownNow("Som"), "0");
}

TEST_F(Batch, BatchesBegunInsideASaveJoinIt) {
    CurrentUser outer(Purpose::Write);
    ASSERT_TRUE(outer.Set(kKey, "Som", kRegSz, Sz("0")));
    {
        const CurrentUser inner(Purpose::Read);
        EXPECT_EQ(Shown(inner, "Som"), "0");
    }
    {
        CurrentUser inner(Purpose::Write);
        ASSERT_TRUE(inner.Set(kKey, "Busca", kRegSz, Sz("1")));
        EXPECT_TRUE(inner.Commit());
    }
    EXPECT_FALSE(QFileInfo::exists(Registry())) << "the outer save stores";
    ASSERT_TRUE(outer.Commit());
    EXPECT_TRUE(ReadFile(Registry()).contains("\"Som\"=sz:\"0\"\n\"Busca\"=sz:\"1\""));
}

// Whether another program could take the registry's lock now.
bool LockIsFree() {
    const int fd = ::open(QFile::encodeName(RootFile(Root::CurrentUser).Path() + ".lock").constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// A save begun inside a reading reads afresh under the lock and stores at its
// own commit; when it ends the lock goes and the reading reads on from what
// was stored.
TEST_F(Batch, SaveInsideAReadingSaves) {
    Save("Som", "1");
    const CurrentUser reading(Purpose::Read);
    EXPECT_EQ(Shown(reading, "Som"), "1");
    ChangedBehindItsBack("\"Som\"=sz:\"1\"", "\"Som\"=sz:\"0\"");
    {
        CurrentUser save(Purpose::Write);
        EXPECT_FALSE(LockIsFree());
        EXPECT_EQ(Shown(save, "Som"), "0");
        ASSERT_TRUE(save.Set(kKey, "Busca", kRegSz, Sz("1")));
        ASSERT_TRUE(save.Commit());
    }
    EXPECT_TRUE(LockIsFree());
    EXPECT_EQ(Shown(reading, "Busca"), "1");
    EXPECT_EQ(Shown(reading, "Som"), "0");
}

// Each key a save writes carries the next number of that key, in whichever
// file it lands, and a load shows the copy with the highest: the settings
// store's over the registry's older one, and never a store that stays after
// a later save took it in. A save of one key leaves another's number alone.
TEST_F(Batch, NumbersNameWhichCopyShows) {
    const QStringList hall = QStringList(kKey) << "HalldaFama";
    Save("Som", "1");
    Save("Som", "0");
    Save("n1", "Ana", hall);
    EXPECT_EQ(Number(Registry(), "HKEY_CURRENT_USER"), 2u);
    EXPECT_EQ(Number(Registry(), "HKEY_CURRENT_USER", hall), 1u);

    const QString store = plat::SettingsFilePath(plat::AppTitle());
    ASSERT_TRUE(QDir().mkpath(Registry() + ".new"));  // the registry file cannot be replaced
    Save("Tipot", "7");
    EXPECT_EQ(Number(store, plat::AppTitle()), 3u);
    EXPECT_EQ(ShownNow("Tipot"), "7");
    EXPECT_EQ(ShownNow("Som"), "0") << "the key goes whole";

    ASSERT_TRUE(QDir(Registry() + ".new").removeRecursively());
    const QByteArray stale = ReadFile(store);
    Save("Busca", "1");
    EXPECT_EQ(Number(Registry(), "HKEY_CURRENT_USER"), 4u);
    EXPECT_EQ(Number(Registry(), "HKEY_CURRENT_USER", hall), 1u);
    EXPECT_TRUE(ReadFile(Registry()).contains("\"Tipot\"=sz:\"7\""));
    EXPECT_FALSE(QFileInfo::exists(store));
    WriteFile(store, stale);  // as if it could not be removed
    EXPECT_EQ(ShownNow("Busca"), "1");
    EXPECT_EQ(ShownNow("Tipot"), "7");
    Save("Tipot", "3");
    EXPECT_EQ(ShownNow("Tipot"), "3");
    EXPECT_EQ(Number(Registry(), "HKEY_CURRENT_USER"), 5u);
}

}  // namespace
