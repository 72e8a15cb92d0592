#pragma once
// The stored box rows of an opened declaration back into the box model: one
// table of box ranges decides, per row, whether the box shows it (and in
// which form) or whether it goes outside the boxes (an answer code, a text
// control, a list, the rectification's option and check boxes, the payment
// method, the detail stores). What goes outside comes back as values (the
// answers by their names in the answers model) for the form to apply, a row
// at a time, right after the row's box writes: a widget's reaction runs
// where it ran when the form read the row itself.
//
//   Casillas cas;
//   CargaCasillas todo;
//   LeeCasillasGuardadas(base, clave, cas, [&](const CargaCasillas& fila) { ... }, &todo);
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "formulario/declaracion/logica/casillas.h"
#include "formulario/declaracion/logica/respuestas.h"

namespace datos {
class Base;
}

namespace declaracion {

// What the load puts outside the boxes, as values.
struct CargaCasillas {
    // the answers: codes kept by their box (the form's ValoresIdentificacion),
    // the accountant's e-mail pieces (252-263), the rectification's button,
    // check boxes ticked or not (in the order they are set)
    std::map<int, QString> identificacion;
    std::map<int, QString> correo;
    std::optional<int> rectifica;
    std::vector<std::pair<ModeloRespuestas::Verificacion, bool>> verificaciones;
    // texts, in the order the rows came
    std::vector<std::pair<ModeloRespuestas::Texto, QString>> textos;
    // lists and the code the item to choose ends with
    std::vector<std::pair<ModeloRespuestas::Lista, QString>> listas;
    std::optional<QString> ubigeoCodigoZona;  // the zone's location (box 812)
    std::optional<QString> formaPago;         // the payment method (box 599)
    std::optional<QString> sistemaArrastre108;
    std::optional<QString> casilla120;  // kept for the finish to write back
    struct Celda {
        bool tabla464;  // DetalleCasillas464, else DetalleCasillas430
        int fila, columna;
        QString valor;
        bool operator==(const Celda&) const = default;
    };
    std::vector<Celda> detalles;
    // box 138 came: its own calculation of 505 runs after it
    bool calcula505 = false;

    // Adds what a later row gives (a later value of the same key stays).
    void agrega(const CargaCasillas& otra);
};

// What a stored row gives (or all of a load's, `agrega`d) that is an answer,
// written into the answers model in the order the form applies it: the codes
// by box, the rectification's button, the check boxes, the lists, the texts,
// the payment's form.
// The form's widgets follow each write through their binding.
void EscribeRespuestasDeCarga(ModeloRespuestas& m, const CargaCasillas& c);

// One stored row: the box's text written to `cas` (its change reaction runs
// inside), what goes elsewhere added to `fuera`. `historico`: a sent
// declaration (its order number, box 806, shows).
void LeeCasillaGuardada(Casillas& cas, const QString& casilla, const QString& valor, bool historico,
                        CargaCasillas& fuera);

// The declaration whose rows are read: DET, or HDET of a correlative.
struct ClaveCasillas {
    QString ruc;  // trimmed
    QString periodo, formulario;
    bool historico = false;
    QString correl;
};

// Every stored row of the declaration in box order (as text), trimmed, read
// into `cas`; `porFila` (may be empty) gets each row's own outside values
// right after the row, `todo` (may be null) all of them. False when the
// declaration has no row.
bool LeeCasillasGuardadas(datos::Base& base, const ClaveCasillas& clave, Casillas& cas,
                          const std::function<void(const CargaCasillas&)>& porFila,
                          CargaCasillas* todo = nullptr);

// The header's payment data: the bank (none when null) and the cheque number
// (trimmed); nothing when the header has no row.
struct PagoGuardado {
    std::optional<QString> banco;
    QString numCheque;
};
std::optional<PagoGuardado> LeePagoGuardado(datos::Base& base, const ClaveCasillas& clave);

}  // namespace declaracion
