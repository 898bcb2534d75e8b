/*
 * Centres a window's outer frame in the available area of its screen, falling back to the primary
 * screen; with no screen at all, it does nothing.
 */
#include "update/janela.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zembo {

void CentrarNaTela(QWidget* janela) {
    QScreen* tela = janela->screen();
    if (!tela) tela = QGuiApplication::primaryScreen();
    if (!tela) return;
    const QRect area = tela->availableGeometry();
    QRect quadro = janela->frameGeometry();
    quadro.moveCenter(area.center());
    janela->move(quadro.topLeft());
}

}  // namespace zembo
