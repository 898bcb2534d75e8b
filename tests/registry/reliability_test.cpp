// The registry across processes: a writer killed at any moment, two programs
// writing at once, the options surviving a restart, and the machine root as a
// user without administrator rights sees it.
#include "game/support/registro.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_file.h"
#include "sandbox.h"
#include "tool.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using plat::reg::Root;

const QString kTestKey = "Software\\Zarnip\\Teste";

using regtest::RunTool;
using regtest::ToolPath;
using regtest::ToolRun;

class Reliability : public ::testing::Test {
protected:
    // Each test gets fresh registry files, so no values carry over between tests.
    regtest::XdgSandbox sandbox;
};

TEST_F(Reliability, KilledWriterLeavesTheOldOrTheNewValue) {
    constexpr int kRounds = 40;
    // Ten values written beforehand show that a write cut short never takes other values of the
    // same file with it.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(
            zembo::GravaValorReg(Root::CurrentUser, kTestKey, QString("fixo%1").arg(i), QString("valor %1").arg(i)));
    }
    const QString path = plat::reg::RootFile(Root::CurrentUser).Path();
    // The seed is printed in every round's trace, so a failing sequence of pauses can be replayed.
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    // A pause of 0 to 4000 µs makes the kill land at a different point of the write in each round.
    std::uniform_int_distribution<int> pauseMicroseconds(0, 4000);
    long long current = 0;
    int killedMidWrite = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(QString("round %1, seed %2").arg(round).arg(seed).toStdString());
        QProcess writer;
        writer.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        writer.start(ToolPath(), {"burst", "Contador", QString::number(current + 1)});
        // Waiting for the first output guarantees at least one reported number, which the check on
        // `done` below relies on.
        ASSERT_TRUE(writer.waitForReadyRead(120000)) << "the writer never wrote";
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicroseconds(random)));
        writer.kill();  // SIGKILL
        ASSERT_TRUE(writer.waitForFinished(120000));
        const QStringList done = QString::fromUtf8(writer.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(done.isEmpty());
        const long long lastReported = done.last().toLongLong();
        // A leftover ".new" file only counts rounds killed while writing the new file; the count
        // is recorded, not asserted.
        if (QFileInfo::exists(path + ".new")) ++killedMidWrite;

        plat::reg::file::Contents contents;
        QString why;
        ASSERT_TRUE(plat::reg::file::Parse(regtest::ReadFile(path), "HKEY_CURRENT_USER", contents, &why))
            << why.toStdString();
        // No ".corrupt-" copies means no reader ever found the file damaged and set it aside.
        ASSERT_TRUE(regtest::CorruptCopies(Root::CurrentUser).isEmpty());
        const long long stored = zembo::GetValorReg(Root::CurrentUser, kTestKey, "Contador", "0").toLongLong();
        // The write under way at the kill may have finished without being printed, so one past the
        // last printed number is also accepted: if the last line is 57, either 57 or 58 passes.
        ASSERT_TRUE(stored == lastReported || stored == lastReported + 1)
            << "stored " << stored << ", last write reported " << lastReported;
        for (int i = 0; i < 10; ++i) {
            ASSERT_EQ(zembo::GetValorReg(Root::CurrentUser, kTestKey, QString("fixo%1").arg(i), "lost"),
                      QString("valor %1").arg(i));
        }
        // The next burst starts one past the stored number, so the counter keeps rising across
        // rounds.
        current = stored;
    }
    RecordProperty("killed_while_writing_the_new_file", killedMidWrite);
}

TEST_F(Reliability, TwoWritersAtOnceLoseNothing) {
    constexpr int kEach = 60;
    QProcess a;
    QProcess b;
    a.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    b.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    a.start(ToolPath(), {"many", "a", QString::number(kEach)});
    b.start(ToolPath(), {"many", "b", QString::number(kEach)});
    ASSERT_TRUE(a.waitForFinished(60000));
    ASSERT_TRUE(b.waitForFinished(60000));
    ASSERT_EQ(a.exitCode(), 0);
    ASSERT_EQ(b.exitCode(), 0);
    for (int i = 0; i < kEach; ++i) {
        for (const QString prefix : {"a", "b"}) {
            const QString name = prefix + QString::number(i);
            // Every name from both writers must be present with itself as its value, so neither
            // process overwrote the other's values with an older copy.
            EXPECT_EQ(zembo::GetValorReg(Root::CurrentUser, kTestKey, name, "lost"), name);
        }
    }
}

TEST_F(Reliability, OptionsAndHallOfFameSurviveARestart) {
    ToolRun first = RunTool({"config-read"});
    ASSERT_EQ(first.exitCode, 0);
    // One line for the options, then ten "name|score" lines for the hall of fame; an empty store
    // shows "0 5 1" and ".|0".
    ASSERT_EQ(first.lines.size(), 11);
    EXPECT_EQ(first.lines[0], "0 5 1");
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(first.lines[k], ".|0");

    ASSERT_EQ(RunTool({"config-write", "1", "7", "0"}).exitCode, 0);
    QStringList hall;
    // The scores run from 75 for k = 1 down to -150 for k = 10, so negative scores and non-ASCII
    // names must also survive.
    for (int k = 1; k <= 10; ++k) hall << QString("Campeão %1").arg(k) << QString::number(100 - 25 * k);
    ASSERT_EQ(RunTool(QStringList{"hall-write"} + hall).exitCode, 0);

    const ToolRun after = RunTool({"config-read"});
    ASSERT_EQ(after.exitCode, 0);
    ASSERT_EQ(after.lines.size(), 11);
    EXPECT_EQ(after.lines[0], "1 7 0");
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(after.lines[k], QString("Campeão %1|%2").arg(k).arg(100 - 25 * k));
    }
}

// chmod's result is ignored; a mode that was not applied shows up later as a failed expectation.
void SetMode(const QString& path, mode_t mode) { ::chmod(QFile::encodeName(path).constData(), mode); }

// Reading asks for read access only, so a machine value that the user may not
// write is still read there; only an open for writing is refused.
TEST_F(Reliability, MachineRootReadsForANormalUserWhoMayNotWriteIt) {
    const QString key = "Software\\Zarnip\\Zembo Velmor";
    ASSERT_TRUE(zembo::GravaValorReg(Root::LocalMachine, key, "Url", "QV"));
    const QString machineFolder = QFileInfo(plat::reg::RootFile(Root::LocalMachine).Path()).absolutePath();
    const QString machineFile = plat::reg::RootFile(Root::LocalMachine).Path();
    // Readable by everyone; when we are root, "nobody" cannot write it anyway.
    for (const QString& folder : {sandbox.base(), sandbox.base() + "/etc-xdg", sandbox.base() + "/etc-xdg/zarnip"}) {
        SetMode(folder, 0755);
    }
    // When running as root, the folder stays 0755, since the reader is "nobody", who cannot write
    // it either way.
    SetMode(machineFolder, ::geteuid() == 0 ? 0755 : 0555);
    SetMode(machineFile, 0444);

    const ToolRun get = RunTool({"--normal-user", "get", "HKLM", key, "Url", "ZP"});
    const ToolRun readOnly = RunTool({"--normal-user", "read", "HKLM", key, "Url", "0x20019"});
    const ToolRun readWrite = RunTool({"--normal-user", "read", "HKLM", key, "Url", "0x2003F"});
    // The modes are restored before any check, so the temporary folder can still be removed even
    // if the test fails.
    SetMode(machineFolder, 0755);
    SetMode(machineFile, 0644);

    EXPECT_EQ(get.exitCode, 0);
    EXPECT_EQ(get.lines, QStringList({"QV", "HKLM"}));
    EXPECT_EQ(readOnly.lines, QStringList({"0", "0", "QV"}));
    // value(0) gives an empty string if the tool printed nothing, so a missing line fails the
    // comparison instead of crashing.
    EXPECT_EQ(readWrite.lines.value(0), QString::number(static_cast<int>(plat::reg::Status::AccessDenied)));
}

}  // namespace
