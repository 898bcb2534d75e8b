#include "game/dialogs/frm_splash.h"
#include "game/form1.h"
#include "platform/session_end.h"

#include <QApplication>

#include <cstdio>

namespace {

// The exit code when there is no desktop to show the game on (1 is a normal quit).
constexpr int kExitNoDesktop = 2;

// Without a display Qt can open no window and aborts with advice that does
// not fit (reinstalling); a platform chosen by hand is left to Qt.
bool HasDesktopSession() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
    if (!HasDesktopSession()) {
        std::fputs("Zembo Velmor precisa de uma sessão gráfica (um display X11 ou Wayland); "
                   "nem DISPLAY nem WAYLAND_DISPLAY está definida.\n",
                   stderr);
        return kExitNoDesktop;
    }
    QApplication app(argc, argv);
    const plat::SessionEndWatch sessionEnd([](int) { zembo::EndWithTheSession(); });
    zembo::FrmSplash splash;
    splash.show();
    return app.exec();
}
