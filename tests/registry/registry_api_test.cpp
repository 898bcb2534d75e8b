// Our registry as the registry routines use it: keys, access, typed values,
// buffers, the Shell Folders answers, and the files on disk.
#include "platform/registry/registry.h"
#include "platform/registry/registry_file.h"
#include "sandbox.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace plat::reg;
using regtest::ReadFile;
using regtest::WriteFile;

// An access mask that asks for more than kKeyRead, used where the game opens its keys; a root that
// cannot be written refuses it.
constexpr std::uint32_t kGameAccess = 0x2003F;
const QString kPath = "Software\\Zarnip\\Zembo Velmor";

class Registry : public ::testing::Test {
protected:
    regtest::XdgSandbox sandbox;

    // Returns CreateKey's status when it fails, else SetValue's, and closes the key in either case
    // once it was opened.
    static Status Put(Root root, const QString& path, const QString& name, std::uint32_t type,
                      const QByteArray& data) {
        Key key;
        const Status created = CreateKey(root, path, key);
        if (created != Status::Success) return created;
        const Status set = SetValue(key, name, type, data.constData(), static_cast<std::uint32_t>(data.size()));
        CloseKey(key);
        return set;
    }

    // Starts as NotFound with type 0 and no data, so a failed open reads like a missing value.
    struct Read {
        Status status = Status::NotFound;
        std::uint32_t type = 0;
        QByteArray data;
    };
    // Reads through a buffer of capacity bytes, 1024 by default, and keeps only the size
    // QueryValue reports; data stays empty on any failure.
    static Read Get(Root root, const QString& path, const QString& name, std::uint32_t capacity = 1024) {
        Read r;
        Key key;
        r.status = OpenKey(root, path, 0, kKeyRead, key);
        if (r.status != Status::Success) return r;
        QByteArray buffer(capacity, '\0');
        std::uint32_t size = capacity;
        r.status = QueryValue(key, name, &r.type, buffer.data(), &size);
        if (r.status == Status::Success) r.data = buffer.left(size);
        CloseKey(key);
        return r;
    }
};

TEST_F(Registry, CreateMakesEveryLevelAndKeepsItInTheUserFile) {
    Key key;
    // One call makes all four levels, from Software down to HalldaFama.
    ASSERT_EQ(CreateKey(Root::CurrentUser, kPath + "\\HalldaFama", key), Status::Success);
    EXPECT_TRUE(key.IsOpen());
    EXPECT_EQ(CloseKey(key), Status::Success);
    EXPECT_FALSE(key.IsOpen());
    // A closed key is no longer a handle, so closing it twice gives InvalidHandle.
    EXPECT_EQ(CloseKey(key), Status::InvalidHandle);

    for (const QString& level : {QString("Software"), QString("Software\\Zarnip"), kPath, kPath + "\\HalldaFama"}) {
        Key opened;
        EXPECT_EQ(OpenKey(Root::CurrentUser, level, 0, kGameAccess, opened), Status::Success) << level.toStdString();
    }
    EXPECT_EQ(RootFile(Root::CurrentUser).Path(),
              sandbox.base() + "/config/zarnip/registry/HKEY_CURRENT_USER.reg");
    const QByteArray text = ReadFile(RootFile(Root::CurrentUser).Path());
    EXPECT_TRUE(text.contains("[HKEY_CURRENT_USER\\Software\\Zarnip\\Zembo Velmor\\HalldaFama]")) << text.data();
}

TEST_F(Registry, MissingKeysAndValuesAreNotFound) {
    Key key;
    EXPECT_EQ(OpenKey(Root::CurrentUser, kPath, 0, kGameAccess, key), Status::NotFound);
    EXPECT_FALSE(key.IsOpen());
    // An empty path opens the root itself, even with nothing stored.
    EXPECT_EQ(OpenKey(Root::CurrentUser, "", 0, kGameAccess, key), Status::Success);  // the root itself
    // "1" with its ending zero, 2 bytes.
    ASSERT_EQ(Put(Root::CurrentUser, kPath, "Busca", kRegSz, QByteArray("1", 2)), Status::Success);
    EXPECT_EQ(Get(Root::CurrentUser, kPath, "Som").status, Status::NotFound);
    // Values are kept per root: the user's Busca is not seen under LocalMachine.
    EXPECT_EQ(Get(Root::LocalMachine, kPath, "Busca").status, Status::NotFound);
    // A root value that is not one of the known roots gives InvalidHandle.
    EXPECT_EQ(OpenKey(static_cast<Root>(0x80000000u), "Software", 0, kKeyRead, key), Status::InvalidHandle);
}

struct TypedValue {
    const char* label;
    std::uint32_t type;
    QByteArray data;
};

void PrintTo(const TypedValue& c, std::ostream* os) { *os << c.label; }

class TypedValues : public Registry, public ::testing::WithParamInterface<TypedValue> {};

// Each type comes back with the same type and exactly the bytes stored: no ending zero is added to
// an unterminated text, and an empty value stays empty.
TEST_P(TypedValues, ReadBackWithTypeAndBytes) {
    ASSERT_EQ(Put(Root::CurrentUser, kPath, "v", GetParam().type, GetParam().data), Status::Success);
    const Read r = Get(Root::CurrentUser, kPath, "v");
    ASSERT_EQ(r.status, Status::Success);
    EXPECT_EQ(r.type, GetParam().type);
    EXPECT_EQ(r.data, GetParam().data);
}

INSTANTIATE_TEST_SUITE_P(Types, TypedValues,
                         ::testing::Values(TypedValue{"sz", kRegSz, QByteArray("Você\0", 6)},
                                           TypedValue{"expand", kRegExpandSz, QByteArray("%TEMP%\0", 7)},
                                           TypedValue{"multi", kRegMultiSz, QByteArray("a\0b\0\0", 5)},
                                           TypedValue{"dword", kRegDword, QByteArray("\x07\x01\x00\x00", 4)},
                                           TypedValue{"binary", kRegBinary, QByteArray("\x00\xff", 2)},
                                           TypedValue{"unterminated", kRegSz, QByteArray("abc")},
                                           TypedValue{"empty", kRegSz, QByteArray()}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Registry, BufferTooSmallTellsTheSizeAndLeavesTheBuffer) {
    // 1023 characters and the ending zero make 1024 bytes, which just fit the default buffer.
    const QByteArray data = QByteArray(1023, 'x') + QByteArray(1, '\0');
    ASSERT_EQ(Put(Root::CurrentUser, kPath, "v", kRegSz, data), Status::Success);
    EXPECT_EQ(Get(Root::CurrentUser, kPath, "v", 1024).data, data);

    Key key;
    ASSERT_EQ(OpenKey(Root::CurrentUser, kPath, 0, kKeyRead, key), Status::Success);
    QByteArray buffer(1023, '\0');
    std::uint32_t size = 1023;
    // One byte short: the call gives MoreData, sets size to the 1024 needed, and leaves the buffer
    // all zeros.
    EXPECT_EQ(QueryValue(key, "v", nullptr, buffer.data(), &size), Status::MoreData);
    EXPECT_EQ(size, 1024u);
    EXPECT_EQ(buffer, QByteArray(1023, '\0'));
    size = 0;
    std::uint32_t type = 0;
    // With no buffer and size 0 the call succeeds and gives the size and type, so a caller can ask
    // before reading.
    EXPECT_EQ(QueryValue(key, "v", &type, nullptr, &size), Status::Success);
    EXPECT_EQ(size, 1024u);
    EXPECT_EQ(type, kRegSz);
}

TEST_F(Registry, NamesIgnoreLetterCase) {
    ASSERT_EQ(Put(Root::CurrentUser, kPath, "Busca", kRegSz, QByteArray("1", 2)), Status::Success);
    // Another spelling of the same key and value name writes over the first value instead of
    // making a second one.
    ASSERT_EQ(Put(Root::CurrentUser, "SOFTWARE\\zarnip\\ZEMBO VELMOR", "BUSCA", kRegSz, QByteArray("0", 2)),
              Status::Success);
    const Read r = Get(Root::CurrentUser, "software\\Zarnip\\zembo velmor", "busca");
    EXPECT_EQ(r.data, QByteArray("0", 2));
    // One key and one value, in their first spelling.
    const QByteArray text = ReadFile(RootFile(Root::CurrentUser).Path());
    EXPECT_EQ(text.count("\"Busca\"="), 1) << text.data();
    EXPECT_FALSE(text.contains("ZEMBO"));
}

TEST_F(Registry, RightsNotAskedForAreRefused) {
    ASSERT_EQ(Put(Root::CurrentUser, kPath, "v", kRegSz, QByteArray("1", 2)), Status::Success);
    Key readOnly;
    ASSERT_EQ(OpenKey(Root::CurrentUser, kPath, 0, kKeyRead, readOnly), Status::Success);
    // A key opened only for reading refuses a write.
    EXPECT_EQ(SetValue(readOnly, "v", kRegSz, "2", 2), Status::AccessDenied);
    Key writeOnly;
    ASSERT_EQ(OpenKey(Root::CurrentUser, kPath, 0, kKeySetValue, writeOnly), Status::Success);
    std::uint32_t size = 0;
    // A key opened only to set values refuses even a size query.
    EXPECT_EQ(QueryValue(writeOnly, "v", nullptr, nullptr, &size), Status::AccessDenied);
    Key closed;
    // A Key that was never opened is no handle at all.
    EXPECT_EQ(QueryValue(closed, "v", nullptr, nullptr, &size), Status::InvalidHandle);
    EXPECT_EQ(SetValue(closed, "v", kRegSz, "2", 2), Status::InvalidHandle);
    // None of the refused writes changed the stored "1".
    EXPECT_EQ(Get(Root::CurrentUser, kPath, "v").data, QByteArray("1", 2));
}

// A root whose folder cannot be made refuses every write right, while reads
// of what exists (nothing, here) still open.
TEST_F(Registry, UnwritableRootRefusesWriteAccess) {
    // Blocks the folder that the LocalMachine file would go in.
    regtest::BlockFolder(sandbox.base() + "/etc-xdg/zarnip");
    Key key;
    EXPECT_EQ(OpenKey(Root::LocalMachine, "", 0, kGameAccess, key), Status::AccessDenied);
    EXPECT_EQ(OpenKey(Root::LocalMachine, "", 0, kKeyRead, key), Status::Success);
    // Creating a key there is refused the same way.
    EXPECT_EQ(CreateKey(Root::LocalMachine, kPath, key), Status::AccessDenied);
}

TEST_F(Registry, LocalMachineLivesInTheFirstConfigFolder) {
    ASSERT_EQ(Put(Root::LocalMachine, kPath, "Url", kRegSz, QByteArray("QV", 3)), Status::Success);
    EXPECT_EQ(RootFile(Root::LocalMachine).Path(),
              sandbox.base() + "/etc-xdg/zarnip/registry/HKEY_LOCAL_MACHINE.reg");
    EXPECT_TRUE(ReadFile(RootFile(Root::LocalMachine).Path()).contains("[HKEY_LOCAL_MACHINE\\Software\\Zarnip"));
    EXPECT_EQ(Get(Root::LocalMachine, kPath, "Url").data, QByteArray("QV", 3));
    // Each root has its own file, so the machine's Url is not seen under the current user.
    EXPECT_EQ(Get(Root::CurrentUser, kPath, "Url").status, Status::NotFound);
}

// A key answered from the XDG folders rather than from the file.
const QString kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

TEST_F(Registry, ShellFoldersAnswerTheXdgFolders) {
    Key key;
    // The key opens with full access, though nothing is stored under it.
    EXPECT_EQ(OpenKey(Root::CurrentUser, kShellFolders, 0, kGameAccess, key), Status::Success);
    // Personal gives the documents folder and Cache the cache folder, each as UTF-8 with an ending
    // zero; Desktop is not answered, and LocalMachine answers neither.
    EXPECT_EQ(Get(Root::CurrentUser, kShellFolders, "Personal").data,
              (sandbox.base() + "/Documents").toUtf8() + QByteArray(1, '\0'));
    EXPECT_EQ(Get(Root::CurrentUser, kShellFolders, "Cache").data,
              (sandbox.base() + "/cache").toUtf8() + QByteArray(1, '\0'));
    EXPECT_EQ(Get(Root::CurrentUser, kShellFolders, "Desktop").status, Status::NotFound);
    EXPECT_EQ(Get(Root::LocalMachine, kShellFolders, "Personal").status, Status::NotFound);
    // Nothing of it is written to the file.
    EXPECT_FALSE(QFileInfo::exists(RootFile(Root::CurrentUser).Path()));
}

TEST_F(Registry, ShellFoldersFollowUserDirsWhenNoVariableIsSet) {
    // Without XDG_DOCUMENTS_DIR in the environment, the answer comes from user-dirs.dirs, where
    // $HOME stands for the sandbox's home folder.
    sandbox.Unset("XDG_DOCUMENTS_DIR");
    WriteFile(sandbox.base() + "/config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Meus Documentos\"\n");
    EXPECT_EQ(Get(Root::CurrentUser, kShellFolders, "Personal").data,
              (sandbox.base() + "/home/Meus Documentos").toUtf8() + QByteArray(1, '\0'));
}

TEST_F(Registry, StoredShellFolderWins) {
    // A value stored under the key is returned instead of the computed one; names that are not
    // stored are still computed.
    ASSERT_EQ(Put(Root::CurrentUser, kShellFolders, "Personal", kRegSz, QByteArray("/srv/docs", 10)),
              Status::Success);
    EXPECT_EQ(Get(Root::CurrentUser, kShellFolders, "Personal").data, QByteArray("/srv/docs", 10));
    EXPECT_EQ(Get(Root::CurrentUser, kShellFolders, "Cache").data,
              (sandbox.base() + "/cache").toUtf8() + QByteArray(1, '\0'));
}

// A damaged file reads as far as it goes and stays as it is while it is only
// read; the first write keeps the original aside, byte for byte, and replaces
// it with what could be read and the change.
TEST_F(Registry, DamagedFileIsReadAsFarAsItGoesAndKeptAsideWhenReplaced) {
    const QString path = RootFile(Root::CurrentUser).Path();
    // The Busca line lacks its closing quote; the lines before and after it are good.
    const QByteArray damaged = "ZARNIP REGISTRY 1\n[HKEY_CURRENT_USER\\Software]\n\"Som\"=sz:\"0\"\n"
                               "\"Busca\"=sz:\"1\n\"Tipot\"=sz:\"7\"\n";
    WriteFile(path, damaged);

    EXPECT_EQ(Get(Root::CurrentUser, "Software", "Som").data, QByteArray("0", 2));
    EXPECT_EQ(Get(Root::CurrentUser, "Software", "Tipot").data, QByteArray("7", 2));
    // Only the damaged value is lost: Tipot, after it, still reads.
    EXPECT_EQ(Get(Root::CurrentUser, "Software", "Busca").status, Status::NotFound);
    // Reading alone makes no copy and leaves the file as it was.
    EXPECT_TRUE(regtest::CorruptCopies(Root::CurrentUser).isEmpty());
    EXPECT_EQ(ReadFile(path), damaged);

    ASSERT_EQ(Put(Root::CurrentUser, "Software", "Busca", kRegSz, QByteArray("0", 2)), Status::Success);
    QStringList copies = regtest::CorruptCopies(Root::CurrentUser);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(ReadFile(copies[0]), damaged);
    file::Contents contents;
    // The replaced file now parses whole.
    EXPECT_TRUE(file::Parse(ReadFile(path), "HKEY_CURRENT_USER", contents));
    EXPECT_EQ(Get(Root::CurrentUser, "Software", "Som").data, QByteArray("0", 2));
    EXPECT_EQ(Get(Root::CurrentUser, "Software", "Tipot").data, QByteArray("7", 2));
    EXPECT_EQ(Get(Root::CurrentUser, "Software", "Busca").data, QByteArray("0", 2));

    // A whole file is replaced without a copy; a second damage gets a name of its own.
    ASSERT_EQ(Put(Root::CurrentUser, "Software", "Som", kRegSz, QByteArray("1", 2)), Status::Success);
    EXPECT_EQ(regtest::CorruptCopies(Root::CurrentUser).size(), 1);
    const QByteArray second = "something else entirely";
    WriteFile(path, second);
    ASSERT_EQ(Put(Root::CurrentUser, "Software", "Som", kRegSz, QByteArray("1", 2)), Status::Success);
    copies = regtest::CorruptCopies(Root::CurrentUser);
    ASSERT_EQ(copies.size(), 2);
    // The order of the copies is not relied on; both contents must be among them.
    QList<QByteArray> kept{ReadFile(copies[0]), ReadFile(copies[1])};
    EXPECT_TRUE(kept.contains(damaged));
    EXPECT_TRUE(kept.contains(second));
    EXPECT_EQ(Get(Root::CurrentUser, "Software", "Som").data, QByteArray("1", 2));
}

TEST_F(Registry, ValueNameBeginningWithU_FEFFIsItsOwn) {
    const QString name = QString(QChar(0xFEFF)) + "n1";
    ASSERT_EQ(Put(Root::CurrentUser, kPath, name, kRegSz, QByteArray("Ana", 4)), Status::Success);
    // A name with a leading U+FEFF is a different name from the one without it.
    EXPECT_EQ(Get(Root::CurrentUser, kPath, name).data, QByteArray("Ana", 4));
    EXPECT_EQ(Get(Root::CurrentUser, kPath, "n1").status, Status::NotFound);
    // Decoding keeps a leading U+FEFF as a character of the text.
    EXPECT_EQ(TextFromUtf8("\xEF\xBB\xBF" "Ana", 6), QString(QChar(0xFEFF)) + "Ana");
}

// A registry that cannot be read (here a folder in the file's place) is never
// replaced by a write.
TEST_F(Registry, UnreadableFileIsNotOverwritten) {
    const QString path = RootFile(Root::CurrentUser).Path();
    // A folder stands where the file would be, with a file inside it.
    ASSERT_TRUE(QDir().mkpath(path));
    WriteFile(path + "/inside", "keep");
    Key key;
    // Opening the root for writing is refused, since the file cannot be read.
    ASSERT_EQ(OpenKey(Root::CurrentUser, "", 0, kGameAccess, key), Status::AccessDenied);
    EXPECT_NE(Put(Root::CurrentUser, kPath, "Busca", kRegSz, QByteArray("1", 2)), Status::Success);
    // The folder's content is untouched after the refused write.
    EXPECT_EQ(ReadFile(path + "/inside"), "keep");
}

TEST_F(Registry, LeftoverOfAKilledWriterDoesNotMatter) {
    const QString path = RootFile(Root::CurrentUser).Path();
    // A partial file under the registry file's name with .new added, as a killed write would leave
    // it.
    WriteFile(path + ".new", "half a fi");
    ASSERT_EQ(Put(Root::CurrentUser, kPath, "Busca", kRegSz, QByteArray("1", 2)), Status::Success);
    EXPECT_EQ(Get(Root::CurrentUser, kPath, "Busca").data, QByteArray("1", 2));
    // The write goes through, and the .new file is gone afterwards.
    EXPECT_FALSE(QFileInfo::exists(path + ".new"));
}

TEST_F(Registry, ReplacingKeepsTheFileMode) {
    ASSERT_EQ(Put(Root::CurrentUser, kPath, "Busca", kRegSz, QByteArray("1", 2)), Status::Success);
    const QString path = RootFile(Root::CurrentUser).Path();
    // 0600 limits the file to its owner; the next write replaces the file and must keep that mode.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    ASSERT_EQ(Put(Root::CurrentUser, kPath, "Busca", kRegSz, QByteArray("0", 2)), Status::Success);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
