#pragma once
// frmImportarGastoPresent: the detail importer of the declaration form's
// registers (modes "3", "5", "11", "12"), the fixed-asset annexes ("6", "7")
// and the assistants of casillas 128, 131 and 126 ("8" to "10"). It hands
// back Importado: True only after an import that ran to its end without a
// refused or modified line. The declaration form's modes ask their launcher
// to read its section again after an import (the refresh it hands in,
// despachador::Argumentos::Refresca); the dialog never looks the form up.
#include <QString>
#include <functional>

#include "formulario/importacion/marcoimportacion.h"
#include "formulario/shell/despachador.h"

class frmImportarGastoPresent : public importacion::MarcoImportacion,
                                public despachador::ConEntradas {
    Q_OBJECT
public:
    explicit frmImportarGastoPresent(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    QString CasillaImportacion;
    QString ModoImportacion;
    // The launcher's refresh of the section imported into; empty: none.
    std::function<void()> RefrescaSeccion;
    bool Importado() const { return Contexto.Resultado.toBool(); }

protected:
    bool Form_Load() override;
    void Form_Activate() override;
    const importacion::Modo* modo() const override;
    QString casilla() const override { return CasillaImportacion; }
    void TrasImportar(const importacion::Resultado& r) override;
    void MuestraFinal(const importacion::Resultado& r) override;

private:
    void PonImportado(bool valor) { Contexto.Resultado = valor; }
};
