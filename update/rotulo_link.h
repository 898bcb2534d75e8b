#pragma once
// A label that acts as a link: clicked when the left button is released over it.

#include <QLabel>

namespace zembo {

class RotuloLink : public QLabel {
    Q_OBJECT
public:
    explicit RotuloLink(const QString& texto, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressionado = false;
};

}  // namespace zembo
