#pragma once
// The about window: the product line, the support page, the licence
// agreement and the online update check.

#include "update/rotulo_link.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zembo {

class DL;

class FrmSobre : public QDialog {
    Q_OBJECT
public:
    explicit FrmSobre(QWidget* parent = nullptr);

    // Asks the maker's server for the newest version: the offer "!*!Link"
    // followed by the answer line, or the message to show.
    QString GetUpdate();
    static bool MaiorVersion(const QString& vLocal, const QString& vRemota);

    DL* DL1() const { return m_dl1; }

    // Outer height in twips: the Windows caption and frame took 360.
    int AlturaExternaTwips() const;

protected:
    void showEvent(QShowEvent* event) override;

public slots:
    void done(int resultado) override;

private:
    void Command1_Click();
    void Label7_Click();
    void Label9_Click();
    void Label10_Click();

    QLabel* m_image1;
    QLabel* m_label1;
    QLabel* m_label2;
    QLabel* m_label6;
    RotuloLink* m_label9;
    RotuloLink* m_label7;
    RotuloLink* m_label10;
    QPushButton* m_command1;
    QPlainTextEdit* m_text1;
    DL* m_dl1;

    bool m_consultando = false;  // an update check is waiting for the server
    bool m_fechada = false;      // closed while the check was waiting
};

// Shows the about window modally; owner (the table) only keeps it above.
// A caller with a modal routine of its own passes it as `mostrar`; without
// one the window runs its own modal loop.
void MostrarSobre(QWidget* owner = nullptr, const std::function<int(QDialog&)>& mostrar = {});

}  // namespace zembo
