#pragma once
// Small helpers shared by the about and update windows.

#include "platform/twips.h"

class QWidget;

namespace zembo {

using plat::Px;  // the window designs are in twips

// Places the window's frame in the middle of its screen.
void CentrarNaTela(QWidget* janela);

}  // namespace zembo
