/*
 * Turns the stored box rows of a declaration into box texts and into values that the caller
 * applies elsewhere. Each row's box number is looked up in one table of ranges, and the action
 * found there decides whether the value is formatted into the box model, put into a CargaCasillas,
 * or dropped. A box write can run that box's change reaction at once, so later rows meet the
 * effects of earlier ones. LeeCasillasGuardadas drives the load, with a fresh CargaCasillas for
 * each row, merged by `agrega` when the caller wants the total. The header's payment data is read
 * apart, with the same key.
 */
#include "formulario/declaracion/logica/carga_casillas.h"

#include <cmath>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"

namespace declaracion {

namespace {

// What LeeCasillaGuardada does with a row. The Abs forms, ConSigno, TalCual, Decimales and Defecto
// write the box; Nada drops the row; the others fill `fuera`. Caja137 does both, and so do
// AbsParentesis for box 101 and Defecto for 113 and 120. A new action needs its case in that
// switch as well as its row in the table.
enum class Accion {
    AbsParentesis,  // Abs in "(###,###,###,##0)"
    AbsMiles,       // Abs in "###,###,###,##0"
    ConSigno,       // negatives in parentheses
    TalCual,        // the box text as stored
    AbsSinSeparar,  // Abs in "###########"
    Nada,
    Rectifica871,
    Telefono,  // the accountant's telephone n - 250
    Guarda,    // kept identification text
    GuardaRecortado,
    Combo,  // a list's code
    Ubigeo,
    Control,  // a text
    FormaPago,
    Fecha239,
    Orden806,
    Caja137,
    Detalle464,  // DetalleCasillas464(fila, n)
    Detalle430,  // DetalleCasillas430(fila, n)
    Sistema108,
    Contacto,   // CorreoCasillas (252-263), trimmed
    Decimales,  // "###,###,##0.#0"
    Defecto,    // "###,###,###,##0"
};

// One row of the table: boxes that share an action. `respuesta` and `fila` mean something for the
// actions that read them and stay 0 otherwise, so a 0 there does not mark a missing value.
struct RangoCarga {
    const char* cajas;  // "a-b,c"
    Accion accion;
    int respuesta = 0;  // the list (Combo) or text (Ubigeo, Control, Fecha239, Orden806)
    int fila = 0;
};

using A = Accion;
using Tx = ModeloRespuestas::Texto;
using Li = ModeloRespuestas::Lista;
using Ve = ModeloRespuestas::Verificacion;
// Both enums travel as int so that one field, `respuesta`, can hold either. LeeCasillaGuardada
// casts back according to the action: to Lista for Combo, to Texto for the others that use it.
// Pairing an action with a name of the wrong enum would compile and pick another control.
constexpr int N(Tx t) { return int(t); }
constexpr int N(Li l) { return int(l); }

// A box missing here is not skipped: it falls to Defecto and is written to the box model. To
// ignore a box, name it under Nada. The first row naming a box wins, so a box added to a later row
// has no effect while an earlier one still covers it.
const std::vector<RangoCarga> kRangos = {
    {"101,105,107,108,111,119,123-131,134,136,138,141,143,144,163,279,303,326,328,353,355,367,"
     "376,383,386,387,417,422,424,462,464,467-469,471,472,478,480,483,485,486,489,490,493",
     A::AbsParentesis},
    {"146", A::AbsMiles},
    {"330,342,356,358,505,506,508,565", A::ConSigno},
    {"201,207-209,211,212,216,222,224-226,687", A::TalCual},
    {"290", A::AbsSinSeparar},
    {"2,5,7,12,15,721,801", A::Nada},
    {"871", A::Rectifica871},
    {"202-204,264,318,319,321-324,395-397,495-497,510-519,555-559,594-597,601-609,611-619,"
     "621-629,631-639,782",
     A::Nada},
    {"250,251", A::Telefono},
    {"802,803,805,808,820,822", A::Guarda},
    {"210", A::Combo, N(Li::BaseLegalExonera)},
    {"221", A::Combo, N(Li::BaseLegalInafecta)},
    {"199", A::Combo, N(Li::Beneficio)},
    {"233", A::Combo, N(Li::TipoReorganizacion)},
    {"213,217,804,807,809,810,813,816,819,821,823,860,870,878", A::Guarda},
    {"879", A::Nada},
    {"811", A::Guarda},
    {"812", A::Ubigeo, N(Tx::Ubigeo)},
    {"218,219,827,829,830,840,873-875", A::Guarda},
    {"280", A::Control, N(Tx::OficinaRegistral)},
    {"281", A::Control, N(Tx::Ficha)},
    {"282", A::Control, N(Tx::Folio)},
    {"283", A::Control, N(Tx::Asiento)},
    {"223", A::Control, N(Tx::ActivoFijoAmazonia)},
    {"599", A::FormaPago},
    {"814", A::Control, N(Tx::NombreNegocio)},
    {"815", A::Control, N(Tx::NombreAbreviado)},
    {"817", A::Control, N(Tx::ApellidoRepresentante)},
    {"818", A::Control, N(Tx::NombreRepresentante)},
    {"824-826,828", A::Guarda},
    {"239", A::Fecha239, N(Tx::FechaReorganizacion)},
    {"28", A::Control, N(Tx::Telefono)},
    {"520-554,590,600,727-752", A::Nada},
    {"880,444", A::Guarda},
    {"215,289,284,656,659,861-864,881-894,896-899", A::Nada},
    {"806", A::Orden806, N(Tx::NumeroOrden)},
    {"137", A::Caja137},
    {"688-691", A::Detalle464, 0, 539},
    {"692-695", A::Detalle464, 0, 731},
    {"696-699", A::Detalle464, 0, 540},
    {"780", A::Guarda},
    {"781", A::Sistema108},
    {"676-685", A::Detalle464, 0, 464},
    {"670,671", A::Detalle464, 0, 461},
    {"674,675", A::Detalle464, 0, 476},
    {"430,431", A::Detalle430, 0, 476},
    {"432,433", A::Detalle430, 0, 477},
    {"650-655,657,658", A::Detalle464, 0, 473},
    {"672,673", A::Detalle464, 0, 475},
    {"434-438", A::Detalle430, 0, 486},
    {"895,661,662", A::Guarda},
    // the coefficient as well: four decimals that the opening, under an
    // agreement or for a non-domiciled taxpayer, does not work out again
    {"610,686", A::TalCual},
    {"580-582", A::GuardaRecortado},
    {"252-263", A::Contacto},
    {"790", A::Nada},
    {"292,293", A::Guarda},
    // the first plan's balance boxes among 301-329 come back as every other
    // box does (a save deletes and rewrites their rows from the boxes)
    {"309,312,320,705-716,755-778,791-797,833-838,865-868", A::Nada},
    {"702", A::Decimales},
    {"591-593", A::Nada},
};

// The table's ranges parsed once: (from, to, row), in table order.
struct Tramo {
    // Both ends are included. `rango` points into kRangos, which is const and never grows, so the
    // pointer stays good.
    int desde, hasta;
    const RangoCarga* rango;
};
const std::vector<Tramo>& Tramos() {
    // Built on the first call and kept, so a load of many rows parses the range texts once.
    static const std::vector<Tramo> t = [] {
        std::vector<Tramo> v;
        for (const RangoCarga& r : kRangos)
            for (const QString& parte : QString::fromLatin1(r.cajas).split(',')) {
                // "123-131" gives 123 to 131; a piece without a dash, such as "146", gives 146 to
                // 146. The pieces must be plain numbers without blanks or a trailing comma, as
                // toInt turns an unreadable text into 0.
                const QStringList ab = parte.split('-');
                const int desde = ab[0].toInt();
                v.push_back({desde, ab.size() == 2 ? ab[1].toInt() : desde, &r});
            }
        return v;
    }();
    return t;
}

// The first row of the table that names the box; null for "every other box".
const RangoCarga* RangoDe(int n) {
    // Comparing row addresses is the same as comparing table positions, because the rows lie side
    // by side in one vector. The scan goes through every piece, a small cost paid once per stored
    // row.
    const RangoCarga* primero = nullptr;
    for (const Tramo& t : Tramos())
        if (n >= t.desde && n <= t.hasta && (!primero || t.rango < primero)) primero = t.rango;
    return primero;
}

}  // namespace

// For the maps and the optionals the later row wins, but an optional that the later row leaves
// unset does not clear the earlier one. The vectors are appended without removing repeats, so
// applying them in order also lets the last value win.
void CargaCasillas::agrega(const CargaCasillas& o) {
    for (const auto& [k, v] : o.identificacion) identificacion[k] = v;
    for (const auto& [k, v] : o.correo) correo[k] = v;
    if (o.rectifica) rectifica = o.rectifica;
    verificaciones.insert(verificaciones.end(), o.verificaciones.begin(), o.verificaciones.end());
    textos.insert(textos.end(), o.textos.begin(), o.textos.end());
    listas.insert(listas.end(), o.listas.begin(), o.listas.end());
    if (o.ubigeoCodigoZona) ubigeoCodigoZona = o.ubigeoCodigoZona;
    if (o.formaPago) formaPago = o.formaPago;
    if (o.sistemaArrastre108) sistemaArrastre108 = o.sistemaArrastre108;
    if (o.casilla120) casilla120 = o.casilla120;
    detalles.insert(detalles.end(), o.detalles.begin(), o.detalles.end());
    calcula505 = calcula505 || o.calcula505;
}

// Covers the answers alone. `correo`, `ubigeoCodigoZona`, `sistemaArrastre108`, `casilla120`,
// `detalles` and `calcula505` are not touched here and remain for the caller to apply.
void EscribeRespuestasDeCarga(ModeloRespuestas& m, const CargaCasillas& c) {
    for (const auto& [n, v] : c.identificacion) m.setIdentificacion(n, v);
    if (c.rectifica) m.Elige(calculo::Pregunta::Rectifica, *c.rectifica);
    for (const auto& [v, marcada] : c.verificaciones) m.setMarcada(v, marcada);
    for (const auto& [l, codigo] : c.listas) m.setCodigoLista(l, codigo);
    for (const auto& [t, v] : c.textos) m.setTexto(t, v);
    if (c.formaPago) m.setFormaPago(*c.formaPago);
}

// Box writes go straight to `cas`, while the rest is collected in `fuera` and applied by the
// caller after the return. A reaction started by the box write therefore runs before this row's
// outside values are in place.
void LeeCasillaGuardada(Casillas& cas, const QString& casilla, const QString& valor, bool historico,
                        CargaCasillas& fuera) {
    const int n = static_cast<int>(texto::Val(texto::Trim(casilla)));
    const RangoCarga* rango = RangoDe(n);
    const Accion a = rango ? rango->accion : Accion::Defecto;
    const int respuesta = rango ? rango->respuesta : 0;
    const QString& v = valor;
    const auto& txtValor = cas.txtValor;
    auto abs = [&] { return std::fabs(texto::Val(v)); };
    switch (a) {
        case A::AbsParentesis:
            txtValor[n].setText(texto::Format(abs(), texto::MascaraParentesis));
            if (n == 138) fuera.calcula505 = true;
            // Read back from the box after the write, so the kept value is the formatted text,
            // parentheses included, and not the stored one.
            if (n == 101) fuera.identificacion[101] = txtValor[101].Text();
            break;
        case A::AbsMiles:
            txtValor[n].setText(texto::Format(abs(), texto::MascaraDisplay));
            break;
        case A::ConSigno:
            txtValor[n].setText(texto::Format(texto::Val(v), texto::MascaraConSigno));
            break;
        case A::TalCual:
            txtValor[n].setText(v);
            break;
        case A::AbsSinSeparar:
            txtValor[n].setText(texto::Format(abs(), texto::MascaraDigitos11));
            break;
        case A::Nada:
            break;
        case A::Rectifica871:
            // "0" alone means option 0 and leaves the check boxes unmentioned. Anything else, an
            // empty text included, is option 1 with one digit per box: "10" ticks Renta and clears
            // Itf, "01" does the reverse.
            if (v == QLatin1String("0")) {
                fuera.rectifica = 0;
            } else {
                // a check box shows ticked for 1 alone
                fuera.rectifica = 1;
                fuera.verificaciones.emplace_back(Ve::Renta, texto::Val(texto::Mid(v, 1, 1)) == 1);
                fuera.verificaciones.emplace_back(Ve::Itf, texto::Val(texto::Mid(v, 2, 1)) == 1);
            }
            break;
        case A::Telefono:
            fuera.textos.emplace_back(n == 250 ? Tx::TelefonoContador1 : Tx::TelefonoContador2, v);
            break;
        case A::Guarda:
            fuera.identificacion[n] = v;
            break;
        case A::GuardaRecortado:
            fuera.identificacion[n] = texto::Trim(v);
            break;
        case A::Combo:
            fuera.listas.emplace_back(Li(respuesta), v);
            break;
        case A::Ubigeo:
            fuera.ubigeoCodigoZona = v;
            fuera.textos.emplace_back(Tx(respuesta), v);
            break;
        case A::Control:
        case A::Orden806:
            // The order number is passed on for a sent declaration; for an open one the row is
            // dropped.
            if (a == A::Orden806 && !historico) break;
            fuera.textos.emplace_back(Tx(respuesta), v);
            break;
        case A::FormaPago:
            fuera.formaPago = v;
            break;
        case A::Fecha239:
            // Stored as year, month, day without separators: "20240315" becomes "15/03/2024". The
            // positions count from 1 and the length is not checked, so a shorter text still
            // produces the two slashes.
            fuera.textos.emplace_back(
                Tx(respuesta),
                texto::Mid(v, 7, 2) + "/" + texto::Mid(v, 5, 2) + "/" + texto::Mid(v, 1, 4));
            break;
        case A::Caja137:
            txtValor[137].setText(v);
            fuera.identificacion[137] = v;
            break;
        case A::Detalle464:
            // The table's row number and the box number as column: box 688 becomes the cell (539,
            // 688) of the 464 store.
            fuera.detalles.push_back({true, rango->fila, n, v});
            break;
        case A::Detalle430:
            fuera.detalles.push_back({false, rango->fila, n, v});
            break;
        case A::Sistema108:
            fuera.sistemaArrastre108 = v;
            break;
        case A::Contacto:
            fuera.correo[n] = texto::Trim(v);
            break;
        case A::Decimales:
            txtValor[n].setText(texto::Format(QVariant(v), "###,###,##0.#0"));
            break;
        case A::Defecto:
            // The same mask as AbsMiles, but the stored text goes in as it is, without taking its
            // absolute value.
            txtValor[n].setText(texto::Format(QVariant(v), texto::MascaraDisplay));
            // The stored value is kept here, not the masked one that the box shows.
            if (n == 113 || n == 120) fuera.identificacion[n] = v;
            // kept aside as well, for the finish to write back over what the
            // opening's recalculations leave
            if (n == 120) fuera.casilla120 = v;
            break;
    }
}

namespace {

// Fills `p` in the order of the question marks, so a condition added to the text needs its
// parameter at the same place. Correl comes last and just for the historic tables. What `p` held
// before is replaced.
QString Donde(const ClaveCasillas& c, datos::Parametros& p) {
    QString donde = QStringLiteral("DOC_ID_D=? AND TIP_DOC_D=6 AND PERIODO=? AND FORMULARIO=?");
    p = {c.ruc, c.periodo, c.formulario};
    if (c.historico) {
        donde += QStringLiteral(" AND Correl=?");
        p << c.correl;
    }
    return donde;
}

}  // namespace

bool LeeCasillasGuardadas(datos::Base& base, const ClaveCasillas& clave, Casillas& cas,
                          const std::function<void(const CargaCasillas&)>& porFila,
                          CargaCasillas* todo) {
    datos::Parametros p;
    const QString donde = Donde(clave, p);
    const datos::Recordset filas =
        base.abre("SELECT Casilla, i_valor FROM " + QString(clave.historico ? "HDET" : "DET") +
                      " WHERE " + donde + " ORDER BY Casilla",
                  p);
    for (const auto& r : filas) {
        // A new one for each row, so `porFila` never receives an earlier row's values again.
        CargaCasillas fuera;
        LeeCasillaGuardada(cas, texto::Trim(r.texto("Casilla")), texto::Trim(r.texto("i_valor")),
                           clave.historico, fuera);
        // Called before the next row is read into the boxes; moving it after the loop would change
        // which texts the reactions of later boxes find.
        if (porFila) porFila(fuera);
        if (todo) todo->agrega(fuera);
    }
    // True as soon as a row exists, even if its action was Nada and nothing was loaded.
    return !filas.vacio();
}

std::optional<PagoGuardado> LeePagoGuardado(datos::Base& base, const ClaveCasillas& clave) {
    datos::Parametros p;
    const QString donde = Donde(clave, p);
    const datos::Recordset cab =
        base.abre("SELECT bcolibrad, nrocheque FROM " + QString(clave.historico ? "HCAB" : "CAB") +
                      " WHERE " + donde,
                  p);
    if (cab.vacio()) return std::nullopt;
    PagoGuardado g;
    // A null bank leaves `banco` unset, while an empty text sets it to empty, so the caller can
    // tell the two apart.
    if (!cab.valor("bcolibrad").isNull()) g.banco = cab.texto("bcolibrad");
    g.numCheque = texto::Trim(cab.texto("nrocheque"));
    return g;
}

}  // namespace declaracion
