#pragma once
// frmImportarSocios: imports the declarant's principal partners into
// TMPFKXESOCIOS, at most 100 of them. Hands nothing back; stays open after
// each import.
#include "formulario/importacion/marcoimportacion.h"
#include "formulario/shell/despachador.h"

class frmImportarSocios : public importacion::MarcoImportacion, public despachador::ConEntradas {
    Q_OBJECT
public:
    explicit frmImportarSocios(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    // The partners the form's grid held on opening, raised by each run's new
    // ones. The limit counts the working table itself, which agrees with it
    // while runs commit.
    int sRegActuales = 0;

    static constexpr int kMaximo = 100;

protected:
    bool Form_Load() override;
    void Form_Activate() override;
    const importacion::Modo* modo() const override;
    QString casilla() const override { return QString(); }
    std::function<bool(const importacion::Veredicto&, const importacion::Cuentas&)> limite()
        override;
    void TrasImportar(const importacion::Resultado& r) override;
    void MuestraFinal(const importacion::Resultado& r) override;
};
