#pragma once
// frmImportarSocios: imports the declarant's principal partners into
// TMPFKXESOCIOS, at most 100 of them. Hands nothing back; stays open after
// each import.
#include "formulario/importacion/marcoimportacion.h"

class frmImportarSocios : public importacion::MarcoImportacion {
    Q_OBJECT
public:
    explicit frmImportarSocios(QWidget* padre = nullptr);

    static constexpr int kMaximo = 100;

protected:
    bool Form_Load() override;
    void Form_Activate() override;
    const importacion::Modo* modo() const override;
    QString casilla() const override { return QString(); }
    std::function<bool(const importacion::Veredicto&, const importacion::Cuentas&)> limite()
        override;
    void TrasImportar(const importacion::Resultado&) override {}
    void MuestraFinal(const importacion::Resultado& r) override;
};
