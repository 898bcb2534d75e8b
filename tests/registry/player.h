#pragma once
// A copy of the game in a process of its own (tools/regtool.cpp "serve"), run
// as the player: "nobody" when the tests run as root, who may write anything,
// else the user who runs them. PlayerFolders gives the player the sandbox's
// folders, so that the test can take some of them away again.

#include "sandbox.h"
#include "tool.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace regtest {

inline constexpr uid_t kNobody = 65534;

// How long a copy may take to answer before the test calls it hung; only a
// hang gets near it, however busy the machine.
inline constexpr int kHangMs = 120000;

inline bool RunningAsRoot() { return ::geteuid() == 0; }

// The player's user id.
inline uid_t PlayerUid() { return RunningAsRoot() ? kNobody : ::geteuid(); }

inline void Own(const QString& path, uid_t user) {
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), user, user), 0) << path.toStdString();
}

inline void Mode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

// The sandbox's configuration folders, made and given to the player; the
// way there stays open to everyone.
inline void PlayerFolders(const XdgSandbox& sandbox) {
    for (const QString& folder : {sandbox.base() + "/config/zarnip/registry", sandbox.base() + "/config/zarnip/settings",
                                  sandbox.base() + "/home"}) {
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    Mode(sandbox.base(), 0755);
    for (const QString& folder : {sandbox.base() + "/config", sandbox.base() + "/config/zarnip",
                                  sandbox.base() + "/config/zarnip/registry", sandbox.base() + "/config/zarnip/settings",
                                  sandbox.base() + "/home"}) {
        Mode(folder, 0755);
        if (RunningAsRoot()) Own(folder, kNobody);
    }
}

class Player {
public:
    // A copy of the program titled title (the game's own when empty).
    explicit Player(QString title = {}) : title_(std::move(title)) { Start(); }
    ~Player() { Stop(); }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    void Start() {
        QStringList args{"--normal-user"};
        if (!title_.isEmpty()) args << "--title" << title_;
        StartTool(process_, args << "serve");
        ASSERT_TRUE(process_.waitForStarted(kHangMs));
    }

    void Send(const QString& command) {
        process_.write((command + "\n").toUtf8());
        process_.waitForBytesWritten(kHangMs);
    }

    // The copy's next line; "<hung>" or "<ended>" when there is none.
    QString ReadLine() {
        while (!process_.canReadLine()) {
            if (process_.state() != QProcess::Running) return "<ended>";
            if (!process_.waitForReadyRead(kHangMs) && !process_.canReadLine()) {
                return process_.state() == QProcess::Running ? "<hung>" : "<ended>";
            }
        }
        return QString::fromUtf8(process_.readLine()).trimmed();
    }

    // Sends one command and returns the copy's answer.
    QString Ask(const QString& command) {
        Send(command);
        return ReadLine();
    }

    // Sends the command, the copy stopping at the step that "pause" names
    // (see regtool.cpp); the "paused ..." line, or the answer when the
    // command never came to that step. Go() lets it go on.
    QString PauseDuring(const QString& pause, const QString& command) {
        if (Ask("pause " + pause) != "armed") return "<not armed>";
        return Ask(command);
    }
    QString Go() { return Ask("go"); }

    QString Load() { return Ask("load"); }
    QString Options(const QString& buscaTipotSom) { return Ask("options " + buscaTipotSom); }
    QString Record(const QString& name, int score) { return Ask(QString("record %1 %2").arg(name).arg(score)); }

    // Sends the command and kills the copy while it may be carrying it out.
    void KillDuring(const QString& command, const std::function<void()>& pause) {
        process_.write((command + "\n").toUtf8());
        process_.waitForBytesWritten(kHangMs);
        pause();
        Stop();
    }

    // What it wrote on stderr so far.
    QString Errors() {
        errors_ += QString::fromUtf8(process_.readAllStandardError());
        return errors_;
    }

    void Stop() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished(kHangMs);
    }

private:
    QString title_;
    QProcess process_;
    QString errors_;
};

}  // namespace regtest
