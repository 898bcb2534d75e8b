#include "game/dialogs/frm_splash.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zembo::FrmSplash splash;
    splash.show();
    return app.exec();
}
