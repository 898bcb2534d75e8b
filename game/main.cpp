#include "game/dialogs/frm_splash.h"
#include "game/form1.h"
#include "platform/process.h"
#include "platform/session_end.h"

#include <QApplication>

namespace {

// A logout, a shutdown, Ctrl+C or the terminal going away closes the table as
// its close zone does: the options are stored and the program ends with
// exit code 1. Before the table is there, nothing has been chosen to keep.
void EndWithTheSession() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* table = qobject_cast<zembo::Form1*>(window)) table->close();
    }
    plat::ExitProcess(1);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const plat::SessionEndWatch sessionEnd([](int) { EndWithTheSession(); });
    zembo::FrmSplash splash;
    splash.show();
    return app.exec();
}
