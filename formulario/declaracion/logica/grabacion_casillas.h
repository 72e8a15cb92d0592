#pragma once
// The box rows a save writes, chosen from the box model and the answers
// model (with the rest given as values): the amount boxes of the save's list, as the
// rectification allows, then the identification, contact, answer, payment
// and version rows. The save (grabacion_declaracion.h) writes them, inside
// its all-or-nothing operation, in this order:
//
//   BorraFilasAnteriores(...);            // 1-2
//   (the ITF boxes cleared)               // 3
//   write FilasDeMontos(...);             // 4
//   (the model's Amazonía answers emptied) // 5
//   plan = FilasDeRespuestas(...);        // 6-12
//   write plan.antes; delete 250-263; write plan.despues;
//
// Rows with an empty value are given too: the writer skips them.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "formulario/declaracion/logica/carga_casillas.h"
#include "formulario/declaracion/logica/casillas.h"
#include "formulario/declaracion/logica/respuestas.h"

namespace datos {
class Base;
}

namespace declaracion {

struct FilaDet {
    QString casilla, valor;
    bool operator==(const FilaDet&) const = default;
};

// The rectification's answer and its two check boxes.
struct Rectificacion {
    bool si = false, no = false;  // OptRectifica's buttons 1 and 0
    int renta = 0, itf = 0;       // ChkRenta, ChkITF
    // not a rectification, or one that covers the income tax
    bool GuardaRenta() const { return no || (si && renta == 1); }
    // not a rectification, or one that covers both taxes
    bool CubreAmbos() const { return no || (si && renta == 1 && itf == 1); }
};
Rectificacion RectificacionDe(const ModeloRespuestas& m);

// What the rows are made of besides the answers (ModeloRespuestas) and the
// boxes.
struct RespuestasFilas {
    QString ruc;  // the save's taxpayer number
    QString ejercicio;
    QString sistemaArrastre108;
    QString numCheque, banco;   // the payment control's (its form is the model's)
    bool arrastre2005 = false;  // the 2005 carry-forward frame shows
    // the detail stores' cells ("" none)
    std::function<QString(int fila, int columna)> detalle464, detalle430;
};

// The boxes of the save's list (and of the read-only view's walk), in order.
const std::vector<int>& CasillasDeLista();

// 1-2: the declaration's old rows but for the kept ranges (those the
// assistants and later steps write); a rectification that drops the income
// tax deletes the ITF boxes as well.
void BorraFilasAnteriores(datos::Base& base, const QVariant& ruc, const QVariant& periodo,
                          const QString& formulario, const Rectificacion& r);

// 4: the amount boxes of `lista` the rectification keeps (250-264 never).
std::vector<FilaDet> FilasDeMontos(const Casillas& cas, const std::vector<int>& lista,
                                   const Rectificacion& r);

// 6-12: the fixed rows in the order they are written (a later row of the
// same box stays); `antes` go before the accountant's contact rows
// (250-263) are deleted, `despues` after. The version row is read from the
// form's parameters (PARAM '856').
struct FilasFijas {
    std::vector<FilaDet> antes, despues;
};
FilasFijas FilasDeRespuestas(datos::Base& base, const QString& formulario, const Casillas& cas,
                             const RespuestasFilas& r, const ModeloRespuestas& m);

// What a load leaves besides the answers: the 2005 carry-forward frame
// shown for a stored answer, the payment as the header holds it, the 108
// system and the detail stores' cells.
RespuestasFilas RespuestasDeCarga(const CargaCasillas& c, const std::optional<PagoGuardado>& pago,
                                  const QString& ruc, const QString& ejercicio);
// The answers as a load leaves them in `m` (what the opening does after the
// rows aside): each option family that a code of `c` names, by the save's
// own answer rows read backwards, and the net-assets tax's check boxes the
// same way; then the rows' own answers (EscribeRespuestasDeCarga); the
// e-mail pieces joined. `razon` is the taxpayer's name the opening shows.
void RespuestasDeCarga(ModeloRespuestas& m, const CargaCasillas& c, const QString& razon);

}  // namespace declaracion
