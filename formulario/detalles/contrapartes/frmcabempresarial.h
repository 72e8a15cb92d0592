#pragma once
// A collaboration contract: its header row of TMPFKZACOLCAB (number and
// description) over the grid of its parties in TMPFKZACOLDET, with the
// button array cmdColabEmp: 0 "&Nuevo Participante", 1 "&Modificar
// Participante", 2 "&Eliminar Participante" (through frmColabEmpresarial),
// 3 "&Aceptar", 4 "&Salir" (Escape clicks it: its question, its clean-up).
//
// A new contract has its number from the opener but no header until it is
// accepted; its parties are written as they are entered. Leaving it without
// the header (No to the question, an empty description, the close box)
// deletes those parties, so that no later contract of the same number takes
// them as its own.
#include <QString>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

class frmcabEmpresarial : public RegistroLista {
    Q_OBJECT
public:
    explicit frmcabEmpresarial(QWidget* padre = nullptr);

    void RecibeEntradas(const despachador::Valores& valores) override;

    // The dispatcher's values: the contract's number and, modifying, its
    // description.
    QString CodContrato;
    QString DesContrato;

    // The checks of the header; false at the first failing (shown).
    bool valida();
    // The header rows of the declaration with this number.
    long CanCab(const QString& numero) const;
    // A header of the number and the description typed is there.
    bool ExisteDato() const;
    // Writes the header (added or updated); false when it failed (shown).
    bool GrabaDatos();
    // Reads the parties of the contract again into the grid.
    void CargoDetalle(const QString& numero);

    void cmdColabEmp_Click(int Index);
    void txtDescripcion_KeyPress(int& KeyAscii);

    controles::Marco* Frame1 = nullptr;
    controles::CajaTexto* txtCorrelativo = nullptr;
    controles::CajaTexto* txtDescripcion = nullptr;

protected:
    bool Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void abreParticipante(short accion, const QVariantList& parametros);
    // Deletes the parties of a new contract whose header was never written.
    void borraHuerfanos();
    void salir();
    datos::Fila cabecera() const;
    // Whether a header of the key is there.
    controles::ConsultaPorClave existe_;
};

}  // namespace detalles
