// A second program for the registry tests: it reads and writes the registry
// from its own process, so tests can kill it mid-write, run two at once, read
// back after a restart, or act as a user without administrator rights.
//
//   regtool [--normal-user] get ROOT PATH NAME DEFAULT     prints the text, then the root after the call
//   regtool [--normal-user] read ROOT PATH NAME ACCESS     prints the open status, the query status, the text
//   regtool burst NAME FIRST                               writes FIRST, FIRST+1, ... forever, printing each
//   regtool many PREFIX COUNT                              writes PREFIX0..PREFIX<COUNT-1>
//   regtool config-read                                    prints what the table would load
//   regtool config-write BUSCA TIPOT SOM                   saves the options as the table's close does
//   regtool hall-write NAME SCORE (ten times)              saves these ten ranks as they are
//   regtool [--normal-user] record NAME SCORE [wait]       loads as the table does, then (after a line on
//                                                          stdin with "wait") sets a record as the end of a
//                                                          game does; prints its rank and the hall
//   regtool records FIRST                                  loads, then sets the records "Jogador FIRST"
//                                                          with score FIRST, FIRST+1, ... forever, printing
//                                                          each score once it is saved
//   regtool options-loop FIRST                             saves option sets FIRST, FIRST+1, ... forever
//                                                          (see OptionsOf), printing each once it is saved
//   regtool [--normal-user] [--title T] serve              one copy of the game (of the program titled T),
//                                                          answering a line for each command line on stdin:
//       load                      loads as the table does; "B T S;name|score;..." (ten ranks)
//       options B T S             the player sets the options, saved as a change is; "1" or "0"
//       record NAME SCORE         a game won with this score, the name given; "none" when it makes
//                                 no record, else whether the save reported success, "1" or "0"
//       raw NAME TEXT             the registry's own SetValue of the text in the options key; "1" or "0"
//       trace                     the next command first prints "step <step> <file name>" at each
//                                 step of its saves (save_steps.h); answers "armed"
//       pause N | pause STEP FILE the next command stops at its Nth step, or at the first STEP of the
//                                 file named FILE, prints "paused <step> <file name>" and goes on after
//                                 a line "go"; answers "armed"
//
// "record ... wait" prints "saving" just before it saves.
//
// ROOT is HKCU or HKLM; ACCESS is a number such as 0x2003F.
#include "game/support/config.h"
#include "game/support/module1.h"
#include "game/support/registro.h"
#include "registry/stored_hall.h"
#include "game/scoring.h"
#include "platform/app_info.h"
#include "platform/registry/registry.h"
#include "platform/registry/save_steps.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <string>
#include <grp.h>
#include <unistd.h>

namespace {

using plat::reg::Root;

const QString kTestKey = "Software\\Zarnip\\Teste";

Root ParseRoot(const QString& name) { return name == "HKLM" ? Root::LocalMachine : Root::CurrentUser; }

void Say(const QString& line) {
    std::fputs((line + "\n").toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Running as root, become "nobody", as a player without administrator rights.
bool BecomeNormalUser() {
    if (::geteuid() != 0) return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

int Burst(const QString& name, long long first) {
    plat::reg::Key key;
    if (plat::reg::CreateKey(Root::CurrentUser, kTestKey, key) != plat::reg::Status::Success) return 2;
    for (long long n = first;; ++n) {
        const QByteArray text = QByteArray::number(n);
        if (plat::reg::SetValue(key, name, plat::reg::kRegSz, text.constData(),
                                static_cast<std::uint32_t>(text.size() + 1)) != plat::reg::Status::Success) {
            return 3;
        }
        Say(QString::number(n));
    }
}

// What the table does when the player wins a game with this score and
// answers the name.
void SetRecord(const QString& name, int score) {
    auto& m = zembo::module1();
    const int rank = zembo::PosicaoNoRecorde(m, score);
    if (rank == 0) return;
    zembo::InsereRecorde(m, rank, name, score);
    zembo::GravarRecorde(name, score);
}

QString Loaded() {
    const auto& m = zembo::module1();
    QString line = QString("%1 %2 %3").arg(m.buscaauto).arg(m.tipot).arg(m.somligado);
    for (int k = 1; k <= zembo::kHallSize; ++k) line += QString(";%1|%2").arg(m.recnomes[k]).arg(m.recpontos[k]);
    return line;
}

// What the next command's saves do at their steps: tell each, or stop at one.
struct StepWatch {
    bool trace = false;
    int pauseAt = 0;         // the Nth step, counted from 1
    QString pauseStep;       // or the first step of this name
    QString pauseFile;       // of the file of this name
    int seen = 0;

    void At(plat::reg::SaveStep step, const QString& path) {
        ++seen;
        const QString name = plat::reg::SaveStepName(step);
        const QString file = QFileInfo(path).fileName();
        if (trace) Say(QString("step %1 %2").arg(name, file));
        const bool stop = seen == pauseAt || (!pauseStep.isEmpty() && name == pauseStep && file == pauseFile);
        if (!stop) return;
        pauseAt = 0;
        pauseStep.clear();
        Say(QString("paused %1 %2").arg(name, file));
        for (std::string line; std::getline(std::cin, line) && line != "go";) {
        }
    }
};

// One copy of the game, driven line by line.
int Serve() {
    auto& m = zembo::module1();
    StepWatch watch;
    plat::reg::SetSaveStepHook([&](plat::reg::SaveStep step, const QString& path) { watch.At(step, path); });
    for (std::string input; std::getline(std::cin, input);) {
        const QString line = QString::fromStdString(input);
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        if (words.value(0) == "trace" && words.size() == 1) {
            watch.trace = true;
            Say("armed");
            continue;
        }
        if (words.value(0) == "pause" && words.size() >= 2) {
            bool number = false;
            watch.pauseAt = words[1].toInt(&number);
            if (!number) {
                watch.pauseStep = words[1];
                watch.pauseFile = line.section(' ', 2);
            }
            Say("armed");
            continue;
        }
        // What was armed holds for this command only, however it ends.
        struct Disarm {
            StepWatch& watch;
            ~Disarm() {
                watch.trace = false;
                watch.pauseAt = 0;
                watch.pauseStep.clear();
            }
        } disarm{watch};
        watch.seen = 0;
        if (words.value(0) == "load" && words.size() == 1) {
            zembo::LerConfiguracao();
            Say(Loaded());
        } else if (words.value(0) == "options" && words.size() == 4) {
            m.buscaauto = words[1] == "1";
            m.tipot = words[2].toInt();
            m.somligado = words[3] == "1";
            Say(zembo::GravarOpcoes() ? "1" : "0");
        } else if (words.value(0) == "record" && words.size() == 3) {
            const int score = words[2].toInt();
            const int rank = zembo::PosicaoNoRecorde(m, score);
            if (rank == 0) {
                Say("none");
                continue;
            }
            zembo::InsereRecorde(m, rank, words[1], score);
            Say(zembo::GravarRecorde(words[1], score) ? "1" : "0");
        } else if (words.value(0) == "raw" && words.size() == 3) {
            plat::reg::Key key;
            const QByteArray text = words[2].toUtf8() + QByteArray(1, '\0');
            bool stored = plat::reg::CreateKey(Root::CurrentUser, zembo::ChaveOpcoes(), key) == plat::reg::Status::Success;
            stored = stored && plat::reg::SetValue(key, words[1], plat::reg::kRegSz, text.constData(),
                                                   static_cast<std::uint32_t>(text.size())) == plat::reg::Status::Success;
            Say(stored ? "1" : "0");
        } else {
            return 1;
        }
    }
    return 0;
}

void SayHall() {
    const auto& m = zembo::module1();
    for (int k = 1; k <= zembo::kHallSize; ++k) Say(QString("%1|%2").arg(m.recnomes[k]).arg(m.recpontos[k]));
}

// Option set n: every option differs from set n-1's, and "Som" is always the
// opposite of "Busca", so a mix of two sets is never a set.
void SetOptions(long long n) {
    auto& m = zembo::module1();
    m.buscaauto = (n & 1) != 0;
    m.somligado = !m.buscaauto;
    m.tipot = static_cast<int>(1 + n % 8);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && args.first() == "--normal-user") {
        args.removeFirst();
        if (!BecomeNormalUser()) return 4;
    }
    if (args.size() >= 2 && args.first() == "--title") {
        args.removeFirst();
        plat::SetAppTitle(args.takeFirst());
    }
    if (args.isEmpty()) return 1;
    const QString command = args.takeFirst();
    auto& m = zembo::module1();

    if (command == "get" && args.size() == 4) {
        Root raiz = ParseRoot(args[0]);
        Say(zembo::GetValorReg(raiz, args[1], args[2], args[3]));
        Say(raiz == Root::LocalMachine ? "HKLM" : "HKCU");
        return 0;
    }
    if (command == "read" && args.size() == 4) {
        plat::reg::Key key;
        const auto opened = plat::reg::OpenKey(ParseRoot(args[0]), args[1], 0, args[3].toUInt(nullptr, 0), key);
        Say(QString::number(static_cast<int>(opened)));
        char buffer[1024] = {};
        std::uint32_t size = sizeof buffer;
        const auto queried = plat::reg::QueryValue(key, args[2], nullptr, buffer, &size);
        Say(QString::number(static_cast<int>(queried)));
        Say(QString::fromUtf8(buffer));
        return 0;
    }
    if (command == "burst" && args.size() == 2) return Burst(args[0], args[1].toLongLong());
    if (command == "many" && args.size() == 2) {
        const int count = args[1].toInt();
        for (int i = 0; i < count; ++i) {
            const QString name = args[0] + QString::number(i);
            if (!zembo::GravaValorReg(Root::CurrentUser, kTestKey, name, name)) return 3;
        }
        return 0;
    }
    if (command == "config-read" && args.isEmpty()) {
        zembo::LerConfiguracao();
        Say(QString("%1 %2 %3").arg(m.buscaauto).arg(m.tipot).arg(m.somligado));
        for (int k = 1; k <= zembo::kHallSize; ++k) Say(QString("%1|%2").arg(m.recnomes[k]).arg(m.recpontos[k]));
        return 0;
    }
    if (command == "config-write" && args.size() == 3) {
        m.buscaauto = args[0] == "1";
        m.tipot = args[1].toInt();
        m.somligado = args[2] == "1";
        zembo::GravarOpcoes();
        return 0;
    }
    if (command == "hall-write" && args.size() == 2 * zembo::kHallSize) {
        for (int k = 1; k <= zembo::kHallSize; ++k) {
            m.recnomes[k] = args[2 * k - 2];
            m.recpontos[k] = args[2 * k - 1].toInt();
        }
        regtest::StoreHall(zembo::module1());
        return 0;
    }
    if (command == "record" && (args.size() == 2 || (args.size() == 3 && args[2] == "wait"))) {
        zembo::LerConfiguracao();
        if (args.size() == 3) {
            Say("ready");
            std::string line;
            std::getline(std::cin, line);
            Say("saving");
        }
        SetRecord(args[0], args[1].toInt());
        Say(QString::number(m.recposicao));
        SayHall();
        return 0;
    }
    if (command == "records" && args.size() == 1) {
        zembo::LerConfiguracao();
        for (int score = args[0].toInt(); score <= 32767; ++score) {
            SetRecord(QString("Jogador %1").arg(score), score);
            Say(QString::number(score));
        }
        return 0;
    }
    if (command == "serve" && args.isEmpty()) return Serve();
    if (command == "options-loop" && args.size() == 1) {
        for (long long n = args[0].toLongLong();; ++n) {
            SetOptions(n);
            zembo::GravarOpcoes();
            Say(QString::number(n));
        }
    }
    return 1;
}
