#pragma once
// Small helpers shared by the about and update windows.

class QWidget;

namespace zembo {

// Twips of the window designs to pixels (15 twips a pixel).
constexpr int Px(int twips) { return (twips + 7) / 15; }

// Places the window's frame in the middle of its screen.
void CentrarNaTela(QWidget* janela);

}  // namespace zembo
