#pragma once
// The about box.
#include <QDialog>

class QLabel;
class QFrame;
class QPushButton;

class frmAcercade : public QDialog {
    Q_OBJECT
public:
    explicit frmAcercade(QWidget* padre = nullptr);

    void Form_Load();
    void cmdAceptar_Click();

    QFrame* SSPanel1;
    QLabel* Image1;
    QLabel* Text2;
    QLabel* Text1;
    QLabel* txtVersion;
    QLabel* Text3;
    QLabel* Text4;
    QFrame* Line1;
    QPushButton* cmdAceptar;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool cargado_ = false;
};
