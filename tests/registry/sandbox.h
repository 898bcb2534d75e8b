#pragma once
// Every registry test runs in XDG folders of its own: the registry roots, the
// settings store and the documents and cache folders all land in a temporary
// folder, and the previous environment comes back afterwards.

#include "game/support/module1.h"
#include "platform/app_info.h"
#include "platform/registry/app_settings.h"
#include "platform/registry/registry.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    const QFileInfo info(plat::reg::RootFilePath(root));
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
