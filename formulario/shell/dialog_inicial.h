#pragma once
// The notice shown before a new declaration and before a modification.
#include <QDialog>

class QLabel;
class QPushButton;

class Dialog_Inicial : public QDialog {
    Q_OBJECT
public:
    explicit Dialog_Inicial(QWidget* padre = nullptr);

    void Form_Load();
    void OKButton_Click();

    QLabel* Picture1;
    QLabel* Label1;
    QPushButton* OKButton;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool cargado_ = false;
};
