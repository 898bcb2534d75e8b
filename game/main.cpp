#include "game/dialogs/frm_splash.h"
#include "game/form1.h"
#include "platform/session_end.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const plat::SessionEndWatch sessionEnd([](int) { zembo::EndWithTheSession(); });
    zembo::FrmSplash splash;
    splash.show();
    return app.exec();
}
