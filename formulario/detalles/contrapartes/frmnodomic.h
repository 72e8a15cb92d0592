#pragma once
// The payments to non-domiciled persons: one row of TMPFKZANODOMIC per
// person (document type and number) and type of income, with the country,
// the name and address and the amount, only above three tax units. The key
// of a row to modify comes from the section's shared values
// (estado::RucNoDomic, TipoDocNoDomic, NroDocNoDomic, TipRentaNoDomic,
// CodPaisNoDomic); Accion 0 adds and 1 modifies, and the dialog closes after
// every save. The address is the address block without its location part.
#include <QString>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class Direccion;

class frmNoDomic : public RegistroFila {
    Q_OBJECT
public:
    explicit frmNoDomic(QWidget* padre = nullptr);

    // The UIT of the declaration's year ("0" when none).
    QString UITPeriodo = QStringLiteral("0");

    // Every row of the group but "9589" by name: the code filled to 12,
    // five blanks, the name (`largo` characters from `inicio`).
    void CargaComboPais(controles::ListaDesplegable& combo, const QString& grupo,
                        const QString& patron, int largo, int inicio, bool blanco);
    // The checks in order; false at the first failing one (shown).
    bool valida();
    bool ValidaDetPred();

    void CboTipDocND_Click();
    void cboTipoRenta_Click();
    void cboPais_Click();
    void txtTasa_Change();

    controles::Marco* Frame1 = nullptr;   // "Datos del no domiciliado"
    controles::Marco* Frame2 = nullptr;   // "Identificación"
    controles::Marco* Frame3 = nullptr;   // the amount
    controles::Marco* fraTasa = nullptr;  // never shown
    controles::ListaDesplegable* CboTipDocND = nullptr;
    controles::Etiqueta* lblDoc = nullptr;
    controles::CajaTexto* txtNumDocND = nullptr;
    controles::ListaDesplegable* cboTipoRenta = nullptr;
    controles::Etiqueta* lbTipRen = nullptr;
    controles::ListaDesplegable* cboPais = nullptr;
    controles::Etiqueta* lblPais = nullptr;
    controles::CajaTexto* txtSinRetencion = nullptr;
    controles::CajaTexto* txtTasa = nullptr;
    Direccion* direccion = nullptr;

protected:
    bool Form_Load() override;
    void AlGrabar(datos::Fila& fila) override;

private:
    void ObtieneUITPeriodo();
    // Selects a list's item by its code (SeleccionaCombo); a stored code the
    // list lacks is added with its parameter text.
    void seleccionaCodigo(controles::ListaDesplegable& l, const QString& codigo, int largo,
                          const QString& grupo);
    QString monto() const;  // the amount without separators
};

}  // namespace detalles
