// Test entry point: a QApplication on the offscreen platform (CI has no
// display), no audio, every wait turned into nothing, every file of the run
// in a folder of its own (in memory where the system has a tmpfs; no test
// touches the settings of whoever runs it), then GoogleTest.
#include "common/run_folder.h"
#include "common/shown_boxes.h"
#include "platform/timing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests see the sounds asked for through plat::SetSoundRecorder; the
    // audio system itself stays untouched, as CI has no sound device.
    qputenv("ZEMBO_NO_SOUND", "1");
    const zembo::testing::RunFolder run;  // points TMPDIR into itself
    if (run.path().isEmpty()) {
        std::fprintf(stderr, "no temporary folder for the test run\n");
        return 1;
    }
    const QString userFolders = run.path();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = userFolders + "/" + name;
        QDir().mkpath(folder);
        qputenv(name, QFile::encodeName(folder));
    }
    QFile::setPermissions(userFolders + "/XDG_RUNTIME_DIR", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    plat::SetInstant(true);
    zembo::testing::RecordShownBoxes();
    return RUN_ALL_TESTS();
}
