#pragma once
// The update window: downloads the installer into the documents folder while
// its bar follows, then starts it and ends the program, or reports why not.

#include <QDialog>

class QLabel;

namespace zembo {

class DL;
class ProgressBarXP;

class FrmUp : public QDialog {
    Q_OBJECT
public:
    explicit FrmUp(QWidget* parent = nullptr);

    DL* DL1() const { return m_dl1; }
    ProgressBarXP* ProgressBarXP1() const { return m_progressBarXP1; }

    // The documents folder, then the product title without blanks and ".exe".
    static QString CaminhoInstalador();

public slots:
    // Closing the window (its close button, Esc) stops the download, removes
    // what has arrived of it and returns to the about window.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Form_Activate();

    QLabel* m_label1;
    QLabel* m_label2;
    ProgressBarXP* m_progressBarXP1;
    DL* m_dl1;
    bool m_ativado = false;   // the download runs once per window
    bool m_baixando = false;  // the download is waiting
};

}  // namespace zembo
