#pragma once
// The update tool (tools/atualizar.cpp) run as a child process: a whole
// update ends its process, so it runs there. Also: a command run as another
// user of this machine.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <functional>
#include <map>

#include <grp.h>
#include <unistd.h>

namespace zembo::teste {

struct Filho {
    int codigo = -1;     // the exit code; -1 when it did not end by itself
    QStringList linhas;  // what it printed
    QString saida;
};

// Runs the tool with this process's environment and extras. aoLer sees each
// line as the child prints it, while the child still runs (it may stop it).
// A child that is still there after a minute is stopped (a guard against a
// hang, not a time bound).
inline Filho RodarFilho(const std::map<QString, QString>& extras = {},
                        const std::function<void(const QString&, QProcess&)>& aoLer = {}) {
    QProcess filho;
    filho.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/update_atualizar"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (const auto& [nome, valor] : extras) env.insert(nome, valor);
    filho.setProcessEnvironment(env);
    Filho r;
    const auto ler = [&] {
        while (filho.canReadLine()) {
            QString linha = QString::fromUtf8(filho.readLine());
            if (linha.endsWith(u'\n')) linha.chop(1);
            r.saida += linha + u'\n';
            r.linhas << linha;
            if (aoLer) aoLer(linha, filho);
        }
    };
    filho.start();
    QElapsedTimer guarda;
    guarda.start();
    while (filho.state() != QProcess::NotRunning && guarda.elapsed() < 60000) {
        filho.waitForReadyRead(100);
        ler();
    }
    if (filho.state() != QProcess::NotRunning) {
        filho.kill();
        filho.waitForFinished();
    }
    ler();
    if (filho.exitStatus() == QProcess::NormalExit) r.codigo = filho.exitCode();
    return r;
}

// "nobody": when we are root, the other user of this machine.
inline constexpr uid_t kNinguem = 65534;

// Runs a program as another user than the player: "nobody" when we are root,
// else as ourselves (who is then the only one to make a folder open to
// others). True when it ended with code 0.
inline bool ComoOutroUsuario(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.setProgram(programa);
    p.setArguments(argumentos);
    if (::geteuid() == 0) {
        p.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNinguem) != 0 || ::setuid(kNinguem) != 0) ::_exit(127);
        });
    }
    p.start();
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace zembo::teste
