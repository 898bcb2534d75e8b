#pragma once
// Tests where the registry and the settings store meet, with copies of the
// game run as the player (player.h): the sandbox's folders are the player's.

#include "player.h"
#include "sandbox.h"

#include "platform/app_info.h"
#include "platform/registry/app_settings.h"
#include "platform/registry/registry.h"

#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

namespace regtest {

// The hall of a loaded line, from rank 1 down to the first empty rank.
inline QString Hall(const QString& loaded) {
    QStringList ranks = loaded.split(';').mid(1);
    while (!ranks.isEmpty() && ranks.last() == ".|0") ranks.removeLast();
    return ranks.join(", ");
}

inline QString Options(const QString& loaded) { return loaded.section(';', 0, 0); }

class StoresTest : public StoredGameTest {
protected:
    void SetUp() override { regtest::PlayerFolders(sandbox); }

    QString Registry() const { return plat::reg::RootFile(plat::reg::Root::CurrentUser).Path(); }
    QString RegistryFolder() const { return QFileInfo(Registry()).absolutePath(); }
    static QString Store() { return plat::SettingsFilePath(plat::AppTitle()); }
    static QString StoreFolder() { return QFileInfo(Store()).absolutePath(); }

    // Stored by the player before: options "Busca Tipot Som" and one record.
    static void StoredBefore(const QString& options, const QString& name, int score) {
        Player before;
        ASSERT_EQ(Options(before.Load()), "0 5 1");
        ASSERT_EQ(before.Options(options), "1");
        ASSERT_EQ(before.Record(name, score), "1");
    }

    // A file or folder of root's, with rootMode; or, when the tests do not
    // run as root, the player's own with playerMode, which refuses the
    // player the same way.
    static void Foreign(const QString& path, mode_t rootMode, mode_t playerMode) {
        if (regtest::RunningAsRoot()) {
            Own(path, 0);
            Mode(path, rootMode);
        } else {
            Mode(path, playerMode);
        }
    }
};

}  // namespace regtest
