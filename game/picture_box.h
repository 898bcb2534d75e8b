#pragma once
// One picture box of the table: a card in a hand, in the stock or on the
// trick places, a carrier of a moving card, or an image button. Its place is
// kept in twips.

#include <QImage>
#include <QPixmap>
#include <QWidget>


namespace zembo {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent, double leftTw = 0, double topTw = 0);

    // The picture; a null image is the empty picture of `vazio`.
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

    // Gives the box the shape of its picture minus the table green.
    void applyCardShape();

    float left() const { return left_; }
    float top() const { return top_; }
    void setLeft(float twips);
    void setTop(float twips);
    void moveTo(float leftTw, float topTw);
    float widthTw() const;

    // What a click would do if the box takes clicks (shown and enabled).
    void click();

signals:
    void clicked();
    void mouseMoved(Qt::MouseButtons buttons);
    void mousePressed(Qt::MouseButtons buttons);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void placeOnScreen();

    QImage picture_;
    QPixmap pixmap_;
    float left_ = 0;
    float top_ = 0;
    bool pressed_ = false;
};

}  // namespace zembo
