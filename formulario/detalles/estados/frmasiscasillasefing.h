#pragma once
// One counterpart of a financial-statement box: a row of TMPFKXECASEF keyed
// by the box, the counterpart's document type and number, with its person
// names or business name and its balance at the year end. A counterpart is
// listed by its own document only above 3 UIT of the tax year; the smaller
// ones go into the consolidated row of type 99, whose number and name the
// dialog fills itself and whose balance is exempt from that rule.
//
// Opened by frmAsisCasillasEF through the dispatcher, key
// "frasiscasillasefing": Accion 1 adds rows one after another, 2 changes
// the row of TipoDoc and NroDoc (its key then locked).
#include <QString>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class Documento;

class frmAsisCasillasEFIng : public RegistroFila {
    Q_OBJECT
public:
    explicit frmAsisCasillasEFIng(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    // The row to change; empty when adding.
    QString TipoDoc, NroDoc;
    // The tax unit of the year as text ("4150"; "" when none).
    QString UITEjercicio;

    // The 3-UIT rule in whole hundredths: true when the balance is above.
    static bool SuperaTresUIT(const QString& saldo, const QString& uit);
    // The display name of person names, cut to 60.
    static QString NombreCompleto(const QString& paterno, const QString& materno,
                                  const QString& nombres);

    controles::Marco* FraDocumento1 = nullptr;  // "Documento"
    controles::ListaDesplegable* cboDocumento = nullptr;
    controles::CajaTexto* txtDescDoc = nullptr;
    controles::CajaTexto* txtNumDoc = nullptr;
    controles::Marco* fraDesc = nullptr;  // "Nombre o Razón Social"
    controles::FamiliaOpciones* optDesc = nullptr;
    controles::Marco* fraDescripcion0 = nullptr;  // "fraDescripcion(0)": business name
    controles::Marco* fraDescripcion1 = nullptr;  // "fraDescripcion(1)": person names
    controles::CajaTexto* TxtApePat = nullptr;
    controles::CajaTexto* txtApeMat = nullptr;
    controles::CajaTexto* txtNombre1 = nullptr;
    controles::CajaTexto* TxtRazon = nullptr;
    controles::Marco* fraSaldo = nullptr;
    controles::CajaTexto* txtSaldo = nullptr;
    Documento* documento = nullptr;

protected:
    bool Form_Load() override;
    void AlLimpiar() override;
    void AlCargar(const datos::Fila& fila, bool hallada) override;
    void AlGrabar(datos::Fila& fila) override;

private:
    bool callado() const { return Cargando() || Limpiando(); }
    void cboDocumento_Click();
    void optDesc_Click(int Index);
    // Selects an option; its reaction runs when it was not on (or `siempre`).
    void eligeOpcion(int indice, bool siempre = false);
    bool razonSocial() const;
};

}  // namespace detalles
