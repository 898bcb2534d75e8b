/*
 * A label that emits clicked only for a left-button press and release that both land on it;
 * m_pressionado carries the press over to the release.
 */
#include "update/rotulo_link.h"

#include <QMouseEvent>

namespace zembo {

RotuloLink::RotuloLink(const QString& texto, QWidget* parent) : QLabel(texto, parent) {}

void RotuloLink::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_pressionado = true;
    QLabel::mousePressEvent(event);
}

void RotuloLink::mouseReleaseEvent(QMouseEvent* event) {
    // The press must have been a left press on this label and the release must fall inside its
    // rectangle, so pressing, dragging off and releasing emits nothing.
    const bool clique = m_pressionado && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) m_pressionado = false;
    QLabel::mouseReleaseEvent(event);
    if (clique) emit clicked();
}

}  // namespace zembo
