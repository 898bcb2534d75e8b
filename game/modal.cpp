/*
 * Routes every modal show through the test hook when one is set, else exec().
 */
#include "game/modal.h"

namespace zembo {
namespace {
ModalHook g_hook;
}

int ShowModal(QDialog& dialog) {
    if (g_hook) return g_hook(dialog);
    return dialog.exec();
}

void SetModalHook(ModalHook hook) { g_hook = std::move(hook); }

}  // namespace zembo
