#pragma once
// Every registry test runs in XDG folders of its own: the registry roots, the
// settings store and the documents and cache folders all land in a temporary
// folder, and the previous environment comes back afterwards.

#include "game/support/module1.h"
#include "platform/app_info.h"
#include "platform/registry/app_settings.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_file.h"
#include "platform/registry/store_file.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>

#include "common/scoped_env.h"

namespace regtest {

class XdgSandbox {
public:
    XdgSandbox() {
        Set("HOME", base() + "/home");
        Set("XDG_CONFIG_HOME", base() + "/config");
        Set("XDG_CONFIG_DIRS", base() + "/etc-xdg:/etc/xdg");
        Set("XDG_CACHE_HOME", base() + "/cache");
        Set("XDG_DOCUMENTS_DIR", base() + "/Documents");
        QDir().mkpath(base() + "/home");
    }
    XdgSandbox(const XdgSandbox&) = delete;
    XdgSandbox& operator=(const XdgSandbox&) = delete;

    QString base() const { return dir_.path(); }

    void Set(const char* name, const QString& value) { env_.Set(name, value); }
    void Unset(const char* name) { env_.Unset(name); }

private:
    QTemporaryDir dir_;  // made before the environment points into it, removed after it is put back
    zembo::testing::ScopedEnv env_;
};

inline QByteArray ReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// The settings store as the earlier version of the game left it.
inline void WriteLegacyStore(const QByteArray& ini) {
    WriteFile(plat::LegacySettingsFilePath(plat::AppTitle()), ini);
}

// The settings store's own text for the value; nullopt when it holds none.
inline std::optional<QString> InStore(const QString& section, const QString& name,
                                      const QString& application = plat::AppTitle()) {
    plat::reg::file::Contents contents;
    if (!plat::SettingsFile(application).Load(contents)) return std::nullopt;
    const plat::reg::file::Key* key = contents.FindKey(section.split('\\', Qt::SkipEmptyParts));
    const plat::reg::file::Value* value = key ? key->FindValue(name) : nullptr;
    if (!value) return std::nullopt;
    QByteArray text = value->data;
    if (text.endsWith('\0')) text.chop(1);
    return plat::reg::TextFromUtf8(text.constData(), text.size());
}

// Puts the text into the settings store as a save the registry refused
// would: the key as the registry holds it with the text, under the next
// number of that key.
inline void PutInStore(const QString& section, const QString& name, const QString& text) {
    const QStringList path = section.split('\\', Qt::SkipEmptyParts);
    const plat::reg::StoreFile store = plat::SettingsFile(plat::AppTitle());
    plat::reg::file::Contents registry;
    plat::reg::RootFile(plat::reg::Root::CurrentUser).Load(registry);
    const plat::reg::StoreFile::Lock lock(store);
    ASSERT_TRUE(lock.Held());
    plat::reg::file::Contents contents;
    ASSERT_TRUE(store.Load(contents));
    plat::reg::file::Key& key = contents.EnsureKey(path);
    std::uint64_t highest = key.save.value;
    if (const plat::reg::file::Key* inRegistry = registry.FindKey(path)) {
        highest = std::max(highest, inRegistry->save.value);
        if (key.save.value < inRegistry->save.value || key.values.empty()) key.values = inRegistry->values;
    }
    const QByteArray data = text.toUtf8() + QByteArray(1, '\0');
    if (plat::reg::file::Value* v = key.FindValue(name)) v->data = data;
    else key.values.push_back({name, plat::reg::kRegSz, data});
    key.save = {highest + 1, false};
    ASSERT_EQ(store.Save(contents, false), plat::reg::Status::Success);
}

// Puts the text into the registry file as an earlier version left it: with
// no save number on its key.
inline void PutAsEarlierVersion(const QString& section, const QString& name, const QString& text) {
    const QString path = plat::reg::RootFile(plat::reg::Root::CurrentUser).Path();
    plat::reg::file::Contents contents;
    plat::reg::file::Parse(ReadFile(path), "HKEY_CURRENT_USER", contents);
    plat::reg::file::Key& key = contents.EnsureKey(section.split('\\', Qt::SkipEmptyParts));
    const QByteArray data = text.toUtf8() + QByteArray(1, '\0');
    if (plat::reg::file::Value* v = key.FindValue(name)) v->data = data;
    else key.values.push_back({name, plat::reg::kRegSz, data});
    key.save = {};
    WriteFile(path, plat::reg::file::Serialize(contents, "HKEY_CURRENT_USER"));
}

// Sets the file's modification time to now plus the given seconds.
inline void SetModified(const QString& path, int seconds) {
    const qint64 when = QDateTime::currentSecsSinceEpoch() + seconds;
    const timespec times[2] = {{static_cast<time_t>(when), 0}, {static_cast<time_t>(when), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0) << path.toStdString();
}

// Puts a plain file where a folder of the path should be, so that nothing can
// be created below it, whoever runs the test.
inline void BlockFolder(const QString& folder) {
    QDir(folder).removeRecursively();
    WriteFile(folder, "not a folder");
}

// The damaged files kept aside beside a root's registry file.
inline QStringList CorruptCopies(plat::reg::Root root) {
    const QFileInfo info(plat::reg::RootFile(root).Path());
    QStringList found;
    for (const QFileInfo& entry : QDir(info.absolutePath()).entryInfoList(QDir::Files)) {
        if (entry.fileName().startsWith(info.fileName() + ".corrupt-")) found << entry.absoluteFilePath();
    }
    return found;
}

// A test of the stored options and hall of fame: its own folders, and the
// game's globals as they were before it.
class StoredGameTest : public ::testing::Test {
protected:
    XdgSandbox sandbox;
    zembo::Module1 saved = zembo::module1();
    ~StoredGameTest() override { zembo::module1() = saved; }
};

}  // namespace regtest
