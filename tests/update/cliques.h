/*
 * Delivers a left click at a widget's centre, or a key press and release without modifiers,
 * through QApplication::sendEvent, so the widget's handlers have run before the call returns.
 */
#pragma once
// Clicks and keys as the user gives them, for the window tests.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace zembo::teste {

inline void Clicar(QWidget* w) {
    const QPointF meio(w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(meio);
    QMouseEvent aperta(QEvent::MouseButtonPress, meio, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &aperta);
    // After the release no button is still held, so the held-buttons state is NoButton while the
    // button that changed stays LeftButton.
    QMouseEvent solta(QEvent::MouseButtonRelease, meio, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &solta);
}

inline void Tecla(QWidget* w, int tecla) {
    QKeyEvent aperta(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &solta);
}

}  // namespace zembo::teste
