/*
 * Works out the box rows a declaration leaves in DET and, in the other direction, turns loaded
 * rows back into the answers of the form's model. One table, TablaFijas, serves both directions:
 * FilasDeRespuestas walks it to turn answers into rows, and RespuestasDeCarga walks it to turn
 * stored codes into chosen buttons. The amounts go a separate way, through FilasDeMontos, which
 * filters a list of boxes by what the rectification covers. Rows are returned as lists of box and
 * value; the one change made to the database here is the deletion of the earlier rows. The answer
 * rows come in two lists, antes and despues, because old contact rows have to be deleted between
 * the two.
 */
#include "formulario/declaracion/logica/grabacion_casillas.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/filas_casilla.h"

namespace declaracion {

namespace {

// Boxes whose DET rows the first deletion keeps (assistants write them, or
// later steps of the save).
const char* const kConservadas =
    "202-204,250-264,318-319,321-324,395-397,495-497,510-559,590,594-597,600-609,611-619,"
    "621-629,631-639,656-659,694-697,727-752,833-838,861-868,881-894,896-899";

// The ITF boxes.
bool EsITF(int n) { return (n >= 155 && n <= 165) || n == 143 || n == 181 || n == 565; }

// Deletes the declaration's DET rows whose box lies in none of the ranges
// "a-b,c".
void BorraFueraDe(datos::Base& base, const QString& rangos, const QVariant& ruc,
                  const QVariant& periodo, const QString& formulario) {
    std::vector<RangoCasillas> r;
    for (const QString& t : rangos.split(',')) {
        const QStringList ab = t.split('-');
        // A lone number becomes a range of one box: "510-559,590" gives {510, 559} and {590, 590}.
        r.push_back({ab[0].toInt(), ab.size() == 2 ? ab[1].toInt() : ab[0].toInt()});
    }
    // The last argument turns the ranges into the list of survivors: a row is deleted when its box
    // lies in none of them.
    BorraCasillasDeRangos(base, ruc, periodo, formulario, r, true);
}

// How a row of the fixed part takes its value.
enum class Fuente {
    TextoRecortado,  // a text box, trimmed
    Texto15,         // a text box's first 15 characters
    Nombre15,        // the same of the name without the blanks before it
    Caja,            // txtValor(casilla), untrimmed
    Pregunta,        // a question's code: button ia gives a, else button ib gives b
    Opcion,          // the same of another option family
    Verificacion,    // a check box: "1" when ticked, else "0"
    Combo,           // a list's code, its last 10 characters trimmed
    Fecha239,        // dd/mm/yyyy rearranged yyyymmdd
    Ruc,             // the save's taxpayer number
    Ejercicio,       // the tax year
    Fijo,            // the text a
    Rectifica871,    // the rectification code
    Rectifica005,    // "1" for a rectification, else "0"
    Sistema108,      // SistemaArrastre108
    FormaPago,       // the payment method's code
    NumCheque,       // the cheque number
    Banco,           // the bank code
    // steps that write several rows
    Correo,     // the e-mail in pieces of 15 into 580-582
    Contactos,  // the accountant's e-mails and telephones (250-263)
    Parametro,  // GrabaCasillasParam
    Detalles,   // the assistants' detail boxes
    Ceros,      // zero defaults of 461, 473, 475, 476
};

// When a row is written.
enum class Cuando { Siempre, Guarda, Mineria, Hidrocarburos, Cheque, Arrastre2005 };

using Pr = calculo::Pregunta;
using Fa = ModeloRespuestas::Familia;
using Tx = ModeloRespuestas::Texto;
using Li = ModeloRespuestas::Lista;
using Ve = ModeloRespuestas::Verificacion;

// The answer a row reads, by its source's kind.
constexpr int N(Pr p) { return int(p); }
// These overloads let the table hold answers of different enums in one int. The enum type is lost
// on the way, so the row's source alone decides which enum the number is cast back to.
constexpr int N(Fa f) { return int(f); }
constexpr int N(Tx t) { return int(t); }
constexpr int N(Li l) { return int(l); }
constexpr int N(Ve v) { return int(v); }

// One row of the table. The source and the answer must belong together: F::Pregunta needs an
// N(Pr), F::Opcion an N(Fa), F::Combo an N(Li). A mismatch still compiles and reads an unrelated
// answer.
struct FilaFija {
    const char* casilla;
    Fuente fuente;
    int respuesta = 0;  // N(...) of the answer the source names
    Cuando cuando = Cuando::Siempre;
    // The code stored for button ia; F::Fijo rows use it as their text instead.
    const char* a = "1";
    const char* b = "0";
    int ia = 1;
    // A negative number means that the row has no second code, and b is then ignored in both
    // directions.
    int ib = 0;
};

using F = Fuente;
using C = Cuando;

// Identification, contact, answer, payment and version rows, in the order
// they are written (a later write of the same box stays).
const std::vector<FilaFija>& TablaFijas() {
    // Box 213 takes two rows because each knows one button: with button 2 the first row yields an
    // empty value and the second yields "2". Box 444 also has two, for mining and for
    // hydrocarbons; when both apply, the later one stays. The place of the "250" row matters as
    // well, since it and the rows below it go to the second list of the plan.
    static const std::vector<FilaFija> t = {
        {"002", F::Ruc},
        // a new declaration's name comes from the taxpayer list with blanks
        // before it, which a stored one's lacks
        {"801", F::Nombre15, N(Tx::Razon)},
        {"805", F::Pregunta, N(Pr::Rectifica)},
        {"207", F::Caja},
        {"871", F::Rectifica871},
        {"005", F::Rectifica005},
        {"007", F::Ejercicio},
        {"580", F::Correo, N(Tx::Correo)},
        {"250", F::Contactos},
        // the taxpayer's telephone, which the opening loads from box 28
        {"028", F::TextoRecortado, N(Tx::Telefono)},
        {"802", F::Pregunta, N(Pr::Beneficio), C::Guarda},
        {"199", F::Combo, N(Li::Beneficio), C::Guarda},
        {"803", F::Pregunta, N(Pr::Exonerado), C::Guarda},
        {"210", F::Combo, N(Li::BaseLegalExonera), C::Guarda},
        {"804", F::Pregunta, N(Pr::ConvenioEstabilidad), C::Guarda},
        {"807", F::Pregunta, N(Pr::Domiciliado), C::Guarda},
        {"809", F::Pregunta, N(Pr::UbicadoAmazonia), C::Guarda},
        {"810", F::Pregunta, N(Pr::LeyAmazonia), C::Guarda},
        {"860", F::Pregunta, N(Pr::DomicilioAmazonia), C::Guarda},
        {"811", F::Pregunta, N(Pr::Zona), C::Guarda},
        {"812", F::TextoRecortado, N(Tx::Ubigeo), C::Guarda},
        {"821", F::Pregunta, N(Pr::BalanceComprobacion), C::Guarda},
        {"217", F::Pregunta, N(Pr::Inafecto), C::Guarda},
        {"221", F::Combo, N(Li::BaseLegalInafecta), C::Guarda},
        {"819", F::Opcion, N(Fa::Donaciones), C::Guarda},
        {"813", F::Opcion, N(Fa::MonedaExtranjera), C::Guarda},
        {"816", F::Opcion, N(Fa::PagosMonedaExtranjera), C::Guarda, "1", "2", 1, 2},
        {"822", F::Pregunta, N(Pr::Mineria), C::Guarda},
        {"820", F::Pregunta, N(Pr::Hidrocarburos), C::Guarda},
        {"823", F::Opcion, N(Fa::Reorganizacion), C::Guarda},
        {"233", F::Combo, N(Li::TipoReorganizacion), C::Guarda},
        {"239", F::Fecha239, N(Tx::FechaReorganizacion), C::Guarda},
        {"824", F::Opcion, N(Fa::Itan), C::Guarda},
        {"825", F::Opcion, N(Fa::ItanAnexo), C::Guarda},
        {"826", F::Verificacion, N(Ve::ItanPagos0), C::Guarda},
        {"828", F::Verificacion, N(Ve::ItanPagos1), C::Guarda},
        {"874", F::Opcion, N(Fa::Mermas), C::Guarda},
        {"873", F::Opcion, N(Fa::Desmedros), C::Guarda},
        {"875", F::Opcion, N(Fa::Regalias), C::Guarda},
        {"218", F::Opcion, N(Fa::OperacionesFinAdmin), C::Guarda},
        {"219", F::Opcion, N(Fa::OperacionesAdminFin), C::Guarda},
        {"827", F::Opcion, N(Fa::PerdidaExtraordinaria), C::Guarda},
        {"830", F::Opcion, N(Fa::Desuso), C::Guarda},
        {"829", F::Opcion, N(Fa::Alquileres), C::Guarda},
        {"840", F::Opcion, N(Fa::RentasInternacionales), C::Guarda},
        {"444", F::Opcion, N(Fa::ArrastreMineria), C::Mineria},
        {"444", F::Opcion, N(Fa::ArrastreHidrocarburos), C::Hidrocarburos},
        {"780", F::Opcion, N(Fa::Tecnologia), C::Guarda},
        {"781", F::Sistema108, 0, C::Guarda},
        {"213", F::Pregunta, N(Pr::Regimen), C::Siempre, "1", "", 1, -1},
        {"213", F::Pregunta, N(Pr::Regimen), C::Siempre, "2", "", 2, -1},
        {"137", F::Caja},
        {"878", F::Opcion, N(Fa::Itf)},
        {"870", F::Pregunta, N(Pr::Plan), C::Siempre, "1", "2", 1, 2},
        {"292", F::Opcion, N(Fa::Colaboracion), C::Siempre, "0", "1", 0, 1},
        {"293", F::Opcion, N(Fa::Metodo), C::Siempre, "B", "A", 1, 0},
        {"880", F::Opcion, N(Fa::Arrastre2005), C::Arrastre2005, "0", "1", 0, 1},
        {"280", F::TextoRecortado, N(Tx::OficinaRegistral), C::Guarda},
        {"281", F::TextoRecortado, N(Tx::Ficha), C::Guarda},
        {"282", F::TextoRecortado, N(Tx::Folio), C::Guarda},
        {"283", F::TextoRecortado, N(Tx::Asiento), C::Guarda},
        {"223", F::TextoRecortado, N(Tx::ActivoFijoAmazonia), C::Guarda},
        {"599", F::FormaPago},
        {"012", F::NumCheque},
        {"015", F::Banco, 0, C::Cheque},
        {"721", F::Fijo, 0, C::Siempre, "1.0"},
        {"790", F::Parametro},
        {"815", F::Texto15, N(Tx::NombreAbreviado), C::Guarda},
        {"814", F::Texto15, N(Tx::NombreNegocio), C::Guarda},
        {"817", F::Texto15, N(Tx::ApellidoRepresentante), C::Guarda},
        {"818", F::Texto15, N(Tx::NombreRepresentante), C::Guarda},
        {"674", F::Detalles, 0, C::Guarda},
        {"895", F::Opcion, N(Fa::Vehiculos), C::Guarda},
        {"661", F::Opcion, N(Fa::Instituciones), C::Guarda},
        {"662", F::Opcion, N(Fa::Sistema), C::Guarda, "B", "A", 1, 0},
        {"461", F::Ceros, 0, C::Guarda},
    };
    return t;
}

// The button a row's option source reads.
int Eleccion(const ModeloRespuestas& m, const FilaFija& f) {
    // Whatever is not F::Pregunta is read as an option family, so call this for rows of those two
    // sources only.
    return f.fuente == F::Pregunta ? m.Eleccion(Pr(f.respuesta)) : m.Eleccion(Fa(f.respuesta));
}

// The assistants' detail boxes: when box `cuando` is not empty, the boxes
// `desde`-`hasta` (less `salvo`) from row `fila` of the table.
struct GrupoDetalle {
    int cuando;
    // Picks the reader of the cells: detalle464 when true, detalle430 when false.
    bool tabla464;
    int fila;
    // With salvo at 0 nothing is left out, as no range reaches box 0.
    int desde, hasta, salvo = 0;
};
// The row {473, true, 473, 650, 658, 656}, for example, writes boxes 650-655, 657 and 658 from row
// 473 when box 473 is filled. Three groups depend on box 103, each reading its own row.
const GrupoDetalle kDetalles[] = {
    {476, true, 476, 674, 675},
    {477, false, 477, 432, 433},
    {103, true, 731, 692, 695},
    {103, true, 540, 696, 699},
    {103, true, 539, 688, 691},
    {473, true, 473, 650, 658, 656},
    {475, true, 475, 672, 673},
    {461, true, 461, 670, 671},
    {486, false, 486, 434, 438},
    // loaded by the opening and deleted by the first deletion: written back
    {476, false, 476, 430, 431},
    {464, true, 464, 676, 685},
};

// Pads to three digits, 28 giving "028", because boxes are compared as text.
QString Tres(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

}  // namespace

// The boxes the read-only view walks, in order (143 after the second 120).
const std::vector<int>& CasillasDeLista() {
    // Boxes 250-263 are in the list, but FilasDeMontos skips them in whatever list it is given.
    static const std::vector<int> l = {
        100, 101, 103, 105, 106, 107, 108, 110, 111, 113, 123, 124, 125, 126, 127, 128, 129,
        130, 131, 134, 136, 137, 138, 139, 140, 141, 142, 144, 145, 146, 155, 156, 157, 158,
        159, 160, 161, 163, 164, 165, 180, 181, 201, 208, 207, 216, 222, 224, 225, 226, 227,
        687, 228, 240, 241, 242, 243, 275, 276, 277, 278, 279, 300, 301, 302, 303, 304, 305,
        306, 307, 308, 310, 311, 313, 314, 315, 316, 317, 325, 326, 327, 328, 329, 330, 331,
        332, 333, 335, 336, 337, 338, 339, 340, 341, 342, 344, 345, 346, 347, 348, 349, 350,
        352, 353, 354, 355, 356, 358, 461, 462, 463, 464, 466, 467, 468, 469, 470, 471, 472,
        473, 475, 476, 477, 478, 480, 484, 485, 486, 487, 489, 490, 492, 493, 504, 505, 506,
        565, 876, 877, 610, 481, 483, 120, 143, 238, 359, 360, 361, 362, 363, 364, 365, 366,
        367, 368, 369, 370, 371, 372, 373, 374, 375, 376, 377, 378, 379, 380, 381, 382, 383,
        384, 385, 386, 387, 388, 389, 390, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410,
        411, 412, 414, 415, 416, 417, 418, 419, 420, 421, 422, 423, 424, 425, 426, 686, 250,
        251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 261, 262, 263, 211};
    return l;
}

// Button 1 means a rectification and button 0 an original declaration. With any other choice both
// flags are false, and FilasDeMontos then returns no rows. The rent and ITF marks are filled in
// either way, so they mean something only together with si.
Rectificacion RectificacionDe(const ModeloRespuestas& m) {
    const int r = m.Eleccion(Pr::Rectifica);
    return {r == 1, r == 0, m.RentaRectificada() ? 1 : 0, m.Marcada(Ve::Itf) ? 1 : 0};
}

// Call it before the new rows are written, since it also deletes rows of boxes that the save fills
// again.
void BorraFilasAnteriores(datos::Base& base, const QVariant& ruc, const QVariant& periodo,
                          const QString& formulario, const Rectificacion& r) {
    BorraFueraDe(base, QString::fromLatin1(kConservadas), ruc, periodo, formulario);
    // A rectification that leaves the rent out runs a second deletion over what the first one
    // kept. Box 510, for instance, survives the first and goes here.
    if (r.si && r.renta == 0)
        BorraFueraDe(base, QStringLiteral("155-165,565,181"), ruc, periodo, formulario);
}

// Gives one row for each box that passes the filter, in the order of the list. Blank boxes are
// included with an empty value, which the row writers drop.
std::vector<FilaDet> FilasDeMontos(const Casillas& cas, const std::vector<int>& lista,
                                   const Rectificacion& r) {
    std::vector<FilaDet> filas;
    for (int n : lista) {
        // The contact boxes are built from the model's answers in FilasDeRespuestas, not from the
        // amounts.
        if (n >= 250 && n <= 264) continue;
        // An original declaration lets every remaining box through. A rectification of the ITF
        // alone passes 565 and holds back 301; one of the rent alone does the opposite; one with
        // both marks passes both boxes, and one with neither mark passes none.
        bool graba = r.no;
        if (r.si) {
            if (r.renta == 1 && r.itf == 1)
                graba = true;
            else if (r.renta == 0 && r.itf == 1)
                graba = EsITF(n);
            else if (r.renta == 1 && r.itf == 0)
                graba = !EsITF(n);
        }
        // The number is not padded here, so the list must hold boxes from 100 up for the text to
        // have its three digits. Each number must also be a valid index of txtValor.
        if (graba) filas.push_back({QString::number(n), texto::Trim(cas.txtValor[n].Text())});
    }
    return filas;
}

// Walks the table in order, drops the rows whose condition fails and hands the others to
// grabaFuente. The order is kept in the plan, because a later row of the same box replaces an
// earlier one when written.
FilasFijas FilasDeRespuestas(datos::Base& base, const QString& formulario, const Casillas& cas,
                             const RespuestasFilas& r, const ModeloRespuestas& m) {
    FilasFijas plan;
    // The list that pon appends to. It starts at antes and moves to despues once, at the contact
    // row.
    std::vector<FilaDet>* filas = &plan.antes;
    const auto pon = [&](const QString& casilla, const QString& valor) {
        filas->push_back({casilla, valor});
    };
    const Rectificacion rect = RectificacionDe(m);
    const bool guarda = rect.GuardaRenta();
    const auto celda = [&](bool tabla464, int fila, int columna) {
        // A reader that was not set gives empty text, as calling an empty std::function would
        // throw.
        const auto& f = tabla464 ? r.detalle464 : r.detalle430;
        return f ? f(fila, columna) : QString();
    };
    // Sources with a single value leave it in v and reach the pon at the end. Those that write
    // several rows call pon themselves and return, so that no extra row is added under the table's
    // own box.
    auto grabaFuente = [&](const FilaFija& f) {
        const QString casilla = QString::fromLatin1(f.casilla);
        const auto textoDe = [&] { return m.Valor(Tx(f.respuesta)); };
        QString v;
        switch (f.fuente) {
            case F::TextoRecortado:
                v = texto::Trim(textoDe());
                break;
            case F::Texto15:
                v = texto::Left(textoDe(), 15);
                break;
            case F::Nombre15:
                // The blanks in front go before the cut; otherwise they would use up part of the
                // 15 characters.
                v = texto::Left(texto::LTrim(textoDe()), 15);
                break;
            case F::Caja:
                v = cas.txtValor[casilla.toInt()].Text();
                break;
            case F::Pregunta:
            case F::Opcion: {
                const int e = Eleccion(m, f);
                // A choice that matches neither button leaves v empty. The test on ib keeps a
                // choice of -1 from matching a row that has no second code.
                if (e == f.ia)
                    v = QString::fromLatin1(f.a);
                else if (f.ib >= 0 && e == f.ib)
                    v = QString::fromLatin1(f.b);
                break;
            }
            case F::Verificacion:
                v = m.Marcada(Ve(f.respuesta)) ? "1" : "0";
                break;
            case F::Combo:
                v = texto::Trim(texto::Right(m.CodigoLista(Li(f.respuesta)), 10));
                break;
            case F::Fecha239: {
                const QString t = textoDe();
                // The pieces are taken by position: "31/12/2005" gives "2005", "12" and "31", so
                // "20051231". The text must therefore have the full ten characters with two-digit
                // day and month.
                v = texto::Trim(texto::Right(t, 4)) + texto::Mid(t, 4, 2) +
                    texto::Trim(texto::Left(t, 2));
                break;
            }
            case F::Ruc:
                v = r.ruc;
                break;
            case F::Ejercicio:
                v = r.ejercicio;
                break;
            case F::Fijo:
                v = QString::fromLatin1(f.a);
                break;
            case F::Rectifica871:
                if (rect.si) {
                    // The first digit stands for the rent and the second for the ITF: "10" rent
                    // alone, "01" ITF alone, "11" both, "00" neither. A declaration that is no
                    // rectification stores a single "0".
                    v = QStringLiteral("00");
                    if (rect.renta != 0) v = QStringLiteral("10");
                    if (rect.itf != 0) v[1] = QLatin1Char('1');
                } else {
                    v = QStringLiteral("0");
                }
                break;
            case F::Rectifica005:
                v = rect.si ? "1" : "0";
                break;
            case F::Sistema108:
                v = r.sistemaArrastre108;
                break;
            case F::FormaPago:
                v = m.FormaPago();
                break;
            case F::NumCheque:
                v = r.numCheque;
                break;
            case F::Banco:
                v = r.banco;
                break;
            case F::Correo: {
                const QString& correo = textoDe();
                // An address of 20 characters puts 15 in 580 and 5 in 581. The limit of 45 keeps
                // the pieces within 582; a longer address writes no row at all rather than a cut
                // one.
                if (correo.size() >= 1 && correo.size() <= 45)
                    for (int i = 0; i * 15 < correo.size(); ++i)
                        pon(Tres(580 + i), correo.mid(15 * i, 15));
                return;
            }
            case F::Contactos: {
                // the old contact rows are deleted first
                filas = &plan.despues;
                const QString& c1 = m.Valor(Tx::CorreoContador1);
                const QString& c2 = m.Valor(Tx::CorreoContador2);
                // Six pieces of 15 hold up to 90 characters for each address, in 252-257 and
                // 258-263; what goes beyond that is left out. Empty pieces add no row, while the
                // two telephones below are added even when empty.
                for (int k = 0; k <= 5; ++k) {
                    const QString p1 = c1.mid(15 * k, 15), p2 = c2.mid(15 * k, 15);
                    if (!p1.isEmpty()) pon(Tres(252 + k), p1);
                    if (!p2.isEmpty()) pon(Tres(258 + k), p2);
                }
                pon("250", m.Valor(Tx::TelefonoContador1));
                pon("251", m.Valor(Tx::TelefonoContador2));
                return;
            }
            case F::Parametro:
                // The box comes from the parameter row, not from the "790" of the table. This is
                // the one place in the function that reads the database.
                if (const auto c = CasillaParam(base, formulario)) pon(c->first, c->second);
                return;
            case F::Detalles:
                for (const GrupoDetalle& g : kDetalles) {
                    // The test looks at the box's text in cas, so the zero defaults that F::Ceros
                    // adds to the plan do not open a group.
                    if (texto::Trim(cas.txtValor[g.cuando].Text()).isEmpty()) continue;
                    for (int c = g.desde; c <= g.hasta; ++c) {
                        if (c == g.salvo) continue;
                        pon(Tres(c), texto::Trim(celda(g.tabla464, g.fila, c)));
                    }
                }
                return;
            case F::Ceros:
                // Only blank boxes get the zero; one with a value keeps it, and no row is added
                // for it here.
                for (int n : {461, 473, 475, 476})
                    if (texto::Trim(cas.txtValor[n].Text()).isEmpty()) pon(Tres(n), "0");
                return;
        }
        // Empty values stay in the plan; GrabaCasilla and LoteCasillas::pon are what skip them.
        pon(casilla, v);
    };
    for (const FilaFija& f : TablaFijas()) {
        switch (f.cuando) {
            case C::Siempre:
                break;
            case C::Guarda:
                if (!guarda) continue;
                break;
            case C::Mineria:
                // Mining and hydrocarbons each need a "yes" on top of the rent being saved, so
                // their 444 rows are left out for other taxpayers.
                if (!guarda || m.Mineria() != calculo::SiNo::Si) continue;
                break;
            case C::Hidrocarburos:
                if (!guarda || m.Hidrocarburos() != calculo::SiNo::Si) continue;
                break;
            case C::Cheque:
                // Depends on the payment method alone, not on whether the rent is saved.
                if (m.FormaPago() != QLatin1String("C")) continue;
                break;
            case C::Arrastre2005:
                if (!guarda || !r.arrastre2005) continue;
                break;
        }
        grabaFuente(f);
    }
    return plan;
}

// Fills the inputs of FilasDeRespuestas from loaded data, so that the rows can be worked out
// without the form's widgets. Without a stored payment, the bank and the cheque number keep their
// initial values.
RespuestasFilas RespuestasDeCarga(const CargaCasillas& c, const std::optional<PagoGuardado>& pago,
                                  const QString& ruc, const QString& ejercicio) {
    RespuestasFilas r;
    r.ruc = ruc;
    r.ejercicio = ejercicio;
    r.sistemaArrastre108 = c.sistemaArrastre108.value_or(QString());
    if (pago) {
        r.banco = pago->banco.value_or(QString());
        r.numCheque = pago->numCheque;
    }
    const auto e880 = c.identificacion.find(880);
    // Either code counts: what matters is that box 880 was answered, so that its row is written
    // again. The answer itself reaches the model through the table.
    r.arrastre2005 = e880 != c.identificacion.end() &&
                     (e880->second == QLatin1String("0") || e880->second == QLatin1String("1"));
    // The two readers outlive this call, so they share ownership of the cells. The table flag is
    // part of the key because both tables have a row 476. If a cell comes twice, the last value
    // stays.
    auto celdas = std::make_shared<std::map<std::tuple<bool, int, int>, QString>>();
    for (const CargaCasillas::Celda& d : c.detalles)
        (*celdas)[{d.tabla464, d.fila, d.columna}] = d.valor;
    const auto lee = [celdas](bool t) {
        return [celdas, t](int fila, int columna) {
            // Looks up with find, as operator[] would add an empty cell for each one asked for and
            // missing.
            const auto it = celdas->find({t, fila, columna});
            return it == celdas->end() ? QString() : it->second;
        };
    };
    r.detalle464 = lee(true);
    r.detalle430 = lee(false);
    return r;
}

// Reverses the table: a stored code selects the button that would have produced it. An absent or
// unknown code leaves the model's answer as it was.
void RespuestasDeCarga(ModeloRespuestas& m, const CargaCasillas& c, const QString& razon) {
    const auto codigo = [&](int n) {
        const auto it = c.identificacion.find(n);
        return it == c.identificacion.end() ? QString() : it->second;
    };
    // The condition in cuando is not checked here, so a stored 444 sets both the mining and the
    // hydrocarbons option.
    for (const FilaFija& f : TablaFijas()) {
        if (f.fuente != F::Pregunta && f.fuente != F::Opcion) continue;
        const QString v = codigo(QString::fromLatin1(f.casilla).toInt());
        if (v.isEmpty()) continue;
        // Marks that no code matched; it differs from the -1 that ib uses. For box 293 "B" gives
        // button 1 and "A" button 0; for 213 a "2" fails on the first row and gives button 2 on
        // the second.
        int boton = -2;
        if (v == QLatin1String(f.a))
            boton = f.ia;
        else if (f.ib >= 0 && v == QLatin1String(f.b))
            boton = f.ib;
        if (boton == -2) continue;
        if (f.fuente == F::Pregunta)
            m.Elige(Pr(f.respuesta), boton);
        else
            m.Elige(Fa(f.respuesta), boton);
    }
    for (const FilaFija& f : TablaFijas())
        if (f.fuente == F::Verificacion) {
            const QString v = codigo(QString::fromLatin1(f.casilla).toInt());
            // Anything but "0" or "1" leaves the check box untouched.
            if (v == QLatin1String("0") || v == QLatin1String("1"))
                m.setMarcada(Ve(f.respuesta), v == QLatin1String("1"));
        }
    // Runs before the texts below, so for the name and the e-mails the values set here are the
    // ones that stay.
    EscribeRespuestasDeCarga(m, c);
    m.setTexto(Tx::Razon, razon);
    // Joins the pieces in the order in which F::Correo cut them; a missing one counts as empty.
    m.setTexto(Tx::Correo, codigo(580) + codigo(581) + codigo(582));
    // Joins six consecutive boxes, 252-257 or 258-263, to undo the cut made by F::Contactos. These
    // come from c.correo, not from the identification boxes.
    const auto junta = [&](int de) {
        QString s;
        for (int n = de; n < de + 6; ++n)
            if (const auto it = c.correo.find(n); it != c.correo.end()) s += it->second;
        return s;
    };
    m.setTexto(Tx::CorreoContador1, junta(252));
    m.setTexto(Tx::CorreoContador2, junta(258));
}

}  // namespace declaracion
