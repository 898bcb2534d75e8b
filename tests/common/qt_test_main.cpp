// Test entry point: a QApplication on the offscreen platform (CI has no
// display), no audio, every wait turned into nothing, the user's folders in a
// folder of the run's own (no test touches the settings of whoever runs it),
// then GoogleTest.
#include "common/shown_boxes.h"
#include "platform/timing.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests see the sounds asked for through plat::SetSoundRecorder; the
    // audio system itself stays untouched, as CI has no sound device.
    qputenv("ZEMBO_NO_SOUND", "1");
    QTemporaryDir userFolders;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        qputenv(name, (userFolders.path() + "/" + name).toUtf8());
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    plat::SetInstant(true);
    zembo::testing::RecordShownBoxes();
    return RUN_ALL_TESTS();
}
