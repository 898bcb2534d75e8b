#pragma once
// The first window: the product's name and version; on its first activation
// it opens the card table and closes itself.

#include <QWidget>

class QLabel;

namespace zembo {

class Form1;

// "2.2" for 2.2.0; the revision shows only when above 0.
QString VersionText(int major, int minor, int revision);

class FrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit FrmSplash(QWidget* parent = nullptr);  // runs the window's Load

    void Activate();
    QLabel* Label1() const { return label1_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QLabel* label1_ = nullptr;
    QPixmap picture_;
    Form1* table_ = nullptr;
    bool ativado_ = false;
};

}  // namespace zembo
