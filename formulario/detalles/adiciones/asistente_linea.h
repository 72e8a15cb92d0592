#pragma once
// AsistenteLinea: what the two line assistants of the annexes of additions
// and deductions share (frmAdicDeduc, frmAdicDeducOtros): the line's entries,
// its label, the frame of its two bases, its amount and its kind, the
// buttons, the cancel path's result, the load of the line's row of
// TMPFKYAADICDEDUC and the monthly bases window it opens. Each assistant adds
// its own boxes, reactions, checks and writes.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <array>

#include "comun/esquema/clave.h"
#include "formulario/controles/adelantos.h"
#include "formulario/detalles/marco/asistente.h"

class QVBoxLayout;

namespace detalles {

class AsistenteLinea : public DialogoAsistente {
    Q_OBJECT
public:
    void RecibeEntradas(const despachador::Valores& valores) override;

    QString ValorActual;         // the line's value when opened
    QString Anexo;               // "103" or "105"
    QString DescripcionCasilla;  // the line's label
    QString sTipo;               // the kind last chosen, "T" or "P"

    controles::Etiqueta* lblBienes = nullptr;
    controles::Marco* fraDeduccion = nullptr;
    std::array<controles::Etiqueta*, 4> Label1{};
    std::array<controles::CasillaVerificacion*, 2> ChkElegir{};  // Temporal, Permanente
    std::array<controles::CajaMonto*, 3> txtmonto{};  // accounting base, tax base, amount

protected:
    AsistenteLinea(const QString& nombre, QWidget* padre);

    // The line's label, at least `ancho` wide, with room for a description
    // and a legal basis that wrap.
    void ponDescripcion(QVBoxLayout* raiz, int ancho);
    // The frame of the two bases, the amount and the kind, headed `elegir`.
    void ponMarco(QVBoxLayout* raiz, const QString& elegir);
    // The cancel path's result (the incoming value), the buttons' names and
    // the help, then the frame's describe and the buttons' row under `raiz`.
    void describeLinea(QVBoxLayout* raiz, Descripcion d);

    esquema::ClaveDeclaracion claveLinea() const;
    // The label's text, then the line's stored row into the kind and the
    // three boxes; a stored row without an amount shows `sinMonto`.
    void cargaLinea(const QString& sinMonto = QString());
    // The line's monthly bases (frmExesoRem) with those entries: its total,
    // or nothing when the window could not open.
    QVariant abreMeses(const QVariantList& parametros);

    static bool Vacia(const controles::CajaMonto* c);
};

}  // namespace detalles
