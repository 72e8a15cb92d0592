#pragma once
// frmImportarCasEF: imports the detail of one financial-statement casilla by
// counterpart into TMPFKXECASEF. Hands nothing back; stays open after each
// import.
#include "formulario/importacion/marcoimportacion.h"

class frmImportarCasEF : public importacion::MarcoImportacion {
    Q_OBJECT
public:
    explicit frmImportarCasEF(QWidget* padre = nullptr);

    // The tax year's UIT, "0" until read.
    QString UIT = QStringLiteral("0");

protected:
    bool Form_Load() override;
    void Form_Activate() override;
    const importacion::Modo* modo() const override;
    QString casilla() const override { return Contexto.Casilla; }
    QString uit() const override { return UIT; }
    void TrasImportar(const importacion::Resultado&) override {}
    void MuestraFinal(const importacion::Resultado& r) override;
};
