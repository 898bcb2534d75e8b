#pragma once
// Running the registry tests' second program (tools/regtool.cpp) as a child
// process with the test's environment.

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

namespace regtest {

inline QString ToolPath() { return QCoreApplication::applicationDirPath() + "/registry_regtool"; }

inline void StartTool(QProcess& process, const QStringList& args) {
    process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    process.start(ToolPath(), args);
}

// Its output lines, without the empty one after the last line end.
inline QStringList OutputLines(QProcess& process) {
    QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

struct ToolRun {
    int exitCode = -1;  // -1 when it crashed or did not end
    QStringList lines;
};

inline ToolRun RunTool(const QStringList& args) {
    QProcess process;
    StartTool(process, args);
    ToolRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.lines = OutputLines(process);
    return run;
}

}  // namespace regtest
