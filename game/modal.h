#pragma once
// Every modal window of the game is shown through here, so that tests can
// look at a window and close it instead of waiting on it.

#include <QDialog>

#include <functional>

namespace zembo {

// Shows the window modally and returns its result.
int ShowModal(QDialog& dialog);

// For tests: called with the window in place of showing it; its result is returned.
using ModalHook = std::function<int(QDialog&)>;
void SetModalHook(ModalHook hook);

}  // namespace zembo
