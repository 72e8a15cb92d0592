/*
 * Fills lists and grid columns with entries that parametros reads and lays out; the code here
 * decides when a control is cleared, what it keeps if a read fails and which item ends up chosen.
 * Most list fillers pass a reading function to Llena, while the grid fillers check their column
 * first and then append. The selection functions share one search and differ only in how they cut
 * the code out of an item. List widths are estimated from character counts and one cached average
 * width.
 */
#include "formulario/shell/llenado.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <stdexcept>

#include "comun/datos/datos.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/lista.h"
#include "formulario/shell/estado.h"

namespace llenado {

using controles::ListaDesplegable;
using texto::Trim;

namespace {

// Needs estado::BaseDatos to be set; unlike util(), it has no substitute to fall back on.
datos::Base& base() { return *estado::BaseDatos; }
// Before the program has made its instance (tests, windows opened alone) the
// fillers use one of their own: they only call its text functions, which need
// no database.
const utilitario::Utilitario& util() {
    // Checked on every call, so the program's own instance takes over as soon as it exists, even
    // after the substitute has been used.
    if (estado::objUtilitario) return *estado::objUtilitario;
    static const utilitario::Utilitario sinPrograma;
    return sinPrograma;
}

void Agrega(ListaDesplegable& combo, const QStringList& items) {
    for (const QString& i : items) combo.AddItem(i);
}

// The items are read last, when the list is already cleared and the blank item added. If the read
// throws, the list holds just the blank item, or nothing when blanco is false.
void Llena(ListaDesplegable& combo, bool blanco, const std::function<QStringList()>& items) {
    combo.Clear();
    if (blanco) combo.AddItem(parametros::ItemBlanco());
    Agrega(combo, items());
}

void TipDoc(ListaDesplegable& combo, int posicionUso, bool blanco, parametros::NombreTipDoc n) {
    Llena(combo, blanco, [&] { return parametros::ItemsTipDoc(base(), util(), posicionUso, n); });
}

// Each item is really chosen before it is compared, which is why handlers may run for items passed
// on the way. The wanted code is trimmed, so codigoDe has to return trimmed text too. An empty
// code matches the blank item, whose blanks trim to nothing; without a match the loop ends with
// the last item chosen.
void Selecciona(ListaDesplegable& combo, const QString& codigo,
                const std::function<QString(const QString&)>& codigoDe) {
    if (combo.ListCount() == 0) return;
    const QString buscado = Trim(codigo);
    combo.setListIndex(0);
    for (int i = 0; i < combo.ListCount(); ++i) {
        combo.setListIndex(i);
        if (codigoDe(combo.List(i)) == buscado) return;
    }
}

// Gives a reference that is always valid: a missing column ends in the exception, with its name in
// the text.
controles::ColumnaGrilla& ColumnaDe(controles::GrillaDatos& grilla, const QString& columna) {
    controles::ColumnaGrilla* c = grilla.Columna(columna);
    if (!c) throw std::invalid_argument(("la grilla no tiene la columna " + columna).toStdString());
    return *c;
}

}  // namespace

// Adds to what the column already holds, so loading the same entries twice repeats them.
void AgregaValores(controles::GrillaDatos& grilla, const QString& columna,
                   const parametros::EntradasValor& entradas) {
    controles::ColumnaGrilla& c = ColumnaDe(grilla, columna);
    for (const parametros::EntradaValor& e : entradas) c.AgregaValor(e.valor, e.texto);
}

void LlenaComboTipDocCorto(ListaDesplegable& combo, int posicionUso, bool blanco) {
    TipDoc(combo, posicionUso, blanco, parametros::NombreTipDoc::Corto);
}

void LlenaComboTipDoc(ListaDesplegable& combo, int posicionUso, bool blanco) {
    TipDoc(combo, posicionUso, blanco, parametros::NombreTipDoc::Largo);
}

void LlenaComboTipDoc2(ListaDesplegable& combo, int posicionUso, bool blanco) {
    TipDoc(combo, posicionUso, blanco, parametros::NombreTipDoc::LargoSin07);
}

// Spares the list a clear and refill when nothing would change; the parameter rows are still read
// each time for the comparison.
void RellenaComboTipDoc(ListaDesplegable& combo, int posicionUso, bool blanco, bool sin07) {
    const auto nombres =
        sin07 ? parametros::NombreTipDoc::LargoSin07 : parametros::NombreTipDoc::Largo;
    // A plain fill is done when an item is chosen, since the result must have none; when the list
    // sorts itself, since its order need not be that of the read; and when it is empty, since
    // there is nothing to compare.
    if (combo.ListIndex() >= 0 || combo.Sorted() || combo.ListCount() == 0)
        return TipDoc(combo, posicionUso, blanco, nombres);
    QStringList items;
    try {
        // Read while the old items still stand, so that they can be compared. The handler then
        // rebuilds by hand the state Llena leaves on a failed read, and passes the exception on.
        items = parametros::ItemsTipDoc(base(), util(), posicionUso, nombres);
    } catch (...) {
        // as the fill leaves a list whose read failed
        combo.Clear();
        if (blanco) combo.AddItem(parametros::ItemBlanco());
        throw;
    }
    // Put in front before the comparison, so a list that differs only by its blank item is filled
    // again.
    if (blanco) items.prepend(parametros::ItemBlanco());
    if (combo.TieneItems(items)) return;
    combo.Clear();
    Agrega(combo, items);
}

void LlenaComboParam(ListaDesplegable& combo, const QString& numero, const Condicion& condicion,
                     int largo, int inicio, int codigoDerecha, int blanco, int orden) {
    // blanco and codigoDerecha arrive as integers, and any value other than 0 counts as yes.
    Llena(combo, blanco != 0, [&] {
        return parametros::ItemsParam(base(), util(), numero, condicion, largo, inicio,
                                      codigoDerecha != 0, orden);
    });
}

void LlenaComboParam2(ListaDesplegable& combo, const QString& numero, const Condicion& condicion,
                      int largo, int inicio, int codigoDerecha, int blanco, int orden) {
    Llena(combo, blanco != 0, [&] {
        return parametros::ItemsParam(base(), util(), numero, condicion, largo, inicio,
                                      codigoDerecha != 0, orden, parametros::FormaParam::Segunda);
    });
}

void LlenaComboParamLike(ListaDesplegable& combo, const QString& numero, const QString& patron,
                         int largo, int inicio, int blanco, int orden) {
    Llena(combo, blanco != 0, [&] {
        return parametros::ItemsParamLike(base(), util(), numero, patron, largo, inicio, orden);
    });
}

void LlenaComboParamFiltro(ListaDesplegable& combo, const QString& numero, const QString& filtro,
                           int inicio, int largo, int posicionFiltro, int largoFiltro, int orden) {
    // Added before the read, so the empty item stays in the list even if the read throws. Nothing
    // is cleared: a second call adds a second empty item and the rows again.
    combo.AddItem(QString());
    Agrega(combo, parametros::ItemsParamFiltro(base(), util(), numero, filtro, inicio, largo,
                                               posicionFiltro, largoFiltro, orden));
}

void LlenaListaParam(ListaDesplegable& combo, const QString& numero, int largo, int inicio) {
    Agrega(combo, parametros::ItemsListaParam(base(), numero, largo, inicio));
}

// Cuts first and trims afterwards: with caracteres 4, an item starting "03  " gives "03", so codes
// shorter than the cut still match.
void SeleccionaCombo(ListaDesplegable& combo, const QString& codigo, int caracteres) {
    Selecciona(combo, codigo,
               [caracteres](const QString& item) { return Trim(texto::Left(item, caracteres)); });
}

// Trims before cutting, because a code at the right may have blanks before it: last characters of
// eight blanks and "01" trim to "01", and the cut to 2 keeps it. No more than ten characters of a
// code can ever be compared.
void SeleccionaComboDer(ListaDesplegable& combo, const QString& codigo, int caracteres) {
    Selecciona(combo, codigo, [caracteres](const QString& item) {
        return texto::Left(Trim(texto::Right(item, 10)), caracteres);
    });
}

long AnchoPromedioCaracter(QWidget* formulario) {
    (void)formulario;  // the standard font's measure, whatever the window
    // measured again only when the font changes: a form sizes many lists
    // Compared as fonts: building the key's text each time cost more than
    // the sizing itself. Never destroyed, so that no font outlives the
    // application's font cache at exit.
    static QFont* medida = new QFont;
    // -1 means not measured yet, which forces a measurement on the first call whatever the font.
    static long ancho = -1;
    const QFont fuente = QGuiApplication::font();
    // Whole pixels only: letters adding up to 390 pixels give 390 / 52 = 7, the half being
    // dropped. The font is stored along with the width so that the next call can tell whether it
    // still holds.
    if (ancho < 0 || fuente != *medida) {
        ancho = QFontMetrics(fuente).horizontalAdvance(
                    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                52;
        *medida = fuente;
    }
    return ancho;
}

// Characters are counted, not measured: with a longest item of 42 and an average of 7, the width
// is 40 * 7 = 280. An empty list gives a negative one, -14 with the same average. Trailing blanks
// and codes placed far to the right count as well.
void AjustaAnchoCombo(QWidget* formulario, ListaDesplegable& combo) {
    int mayor = 0;
    for (int i = 0; i < combo.ListCount(); ++i) mayor = std::max(mayor, int(combo.List(i).size()));
    combo.setAnchoLista(int((mayor - 2) * AnchoPromedioCaracter(formulario)));
}

// For callers that know the width they want: the items are not looked at, so the list may still be
// empty.
void AnchoListaCombo(QWidget* formulario, ListaDesplegable& combo, int caracteres) {
    combo.setAnchoLista(int((caracteres - 2) * AnchoPromedioCaracter(formulario)));
}

void CargaTablaTipDoc(controles::GrillaDatos& grilla, const QString& columna) {
    // Called only for its exception: an unknown column is reported before the database is read,
    // and AgregaValores then looks the column up again.
    ColumnaDe(grilla, columna);
    AgregaValores(grilla, columna, parametros::EntradasTipDoc(base()));
}

void CargaUbigeos(controles::GrillaDatos& grilla, const QString& columna, const QString& tabla) {
    ColumnaDe(grilla, columna);
    AgregaValores(grilla, columna, parametros::EntradasUbigeos(base(), tabla));
}

void CargaTablaParam(controles::GrillaDatos& grilla, const QString& columna, const QString& numero,
                     int inicio, int largo, bool numerico, bool leer) {
    // Comes before the test of leer, so a wrong column name throws even when nothing is to be
    // read.
    ColumnaDe(grilla, columna);
    if (!leer) return;
    AgregaValores(grilla, columna,
                  parametros::EntradasParam(base(), numero, inicio, largo, numerico));
}

}  // namespace llenado
