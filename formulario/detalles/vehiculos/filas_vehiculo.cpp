/*
 * Loads, saves and deletes the casilla values that the vehicle dialogs use in TMPFKZEDET, and
 * reads or deletes their monthly rows in TMPFKYUDETBAS. A fixed table says which casillas each
 * dialog loads, how it shows them and which it deletes; InstanciaDe picks the entry that
 * CargaCasillaDet and BorrarCasillaDet then work from. Values travel as positional parameters, so
 * they must be added in the order in which their marks appear in the SQL text.
 */
#include "formulario/detalles/vehiculos/filas_vehiculo.h"

#include <QStringList>
#include <QVariant>

#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/filas_casilla.h"

namespace detalles::vehiculos {

namespace {

// Each entry holds the dialog, the casillas to load, the display format and the casillas to
// delete. An empty format shows the value as stored, and an empty last list deletes nothing. The
// first entry is also what InstanciaDe falls back on, so its place matters.
const std::vector<Instancia>& Instancias() {
    static const std::vector<Instancia> t = {
        {Dialogo::DetVehiculos, {712}, {}, {}},
        {Dialogo::Vehiculos, {710, 711}, kFormatoCarga, {710, 711}},
        {Dialogo::IngresosNetos, {713, 705, 706}, {}, {}},
        {Dialogo::Cas705, {707, 708, 709, 705}, kFormatoCarga, {707, 708, 709, 705}},
        {Dialogo::Cas706, {715, 716}, kFormatoCarga, {715, 716}},
    };
    return t;
}

// Returns the marks and appends the values to p in one pass: {710, 711} gives "(?, ?)" and adds
// "710" and "711". Call it once the parameters of earlier marks are in p.
QString Lista(const std::vector<int>& casillas, datos::Parametros& p) {
    QStringList marcas;
    for (int c : casillas) {
        marcas << QStringLiteral("?");
        p << QString::number(c);
    }
    return "(" + marcas.join(QStringLiteral(", ")) + ")";
}

QString Muestra(int casilla, const QString& valor, const QString& formato) {
    // Casilla 713 holds a date, so the numeric format is not applied to it. Text that cannot be
    // read as a date is returned unchanged.
    if (casilla == 713) {
        const QDate d = texto::FechaDesdeDisplay(valor);
        return d.isValid() ? texto::FechaADisplay(d) : valor;
    }
    return formato.isEmpty() ? valor : texto::Format(QVariant(valor), formato);
}

// Holds one mark, for CAS_DET, and follows the declaration's condition; the casilla is therefore
// added after the key's parameters.
const QString kMeses = QStringLiteral(" AND CAS_ADI='706' AND CAS_DET=? AND TIPO='V'");

}  // namespace

const Instancia& InstanciaDe(Dialogo d) {
    for (const Instancia& i : Instancias())
        if (i.dialogo == d) return i;
    return Instancias().front();
}

std::vector<std::pair<int, QString>> CargaCasillaDet(datos::Base& base, const Instancia& i,
                                                     const esquema::ClaveDeclaracion& clave) {
    // The key's values go first because its condition stands before the IN list.
    datos::Parametros p = clave.parametros();
    const QString en = Lista(i.carga, p);
    std::vector<std::pair<int, QString>> r;
    // The query sets no order and returns only rows that exist, so callers should match by
    // casilla, not by position, and expect some to be absent.
    for (const auto& f : base.abre("SELECT casilla, i_valor FROM TMPFKZEDET WHERE " +
                                       clave.condicion() + " AND casilla IN " + en,
                                   p)) {
        const int casilla = int(texto::Val(f.texto(0)));
        r.emplace_back(casilla, Muestra(casilla, f.texto(1), i.formato));
    }
    return r;
}

void BorrarCasillaDet(datos::Base& base, const Instancia& i) {
    // Without this return an empty list would produce "IN ()" in the statement.
    if (i.borra.empty()) return;
    datos::Parametros p;
    const QString en = Lista(i.borra, p);
    datos::EjecutaEscritura(base, "DELETE FROM TMPFKZEDET WHERE casilla IN " + en, p);
}

void BorrarCasilla(datos::Base& base, int casilla) {
    datos::EjecutaEscritura(base, QStringLiteral("DELETE FROM TMPFKZEDET WHERE casilla = ?"),
                            {QString::number(casilla)});
}

bool GrabaCasillaDet(datos::Base& base, const QString& casilla, const QString& valor,
                     const esquema::ClaveDeclaracion& clave) {
    return declaracion::GrabaCasilla(base, casilla, valor, clave.docId, clave.periodo,
                                     clave.formulario, declaracion::DestinoCasilla::Trabajo);
}

double Sumameses(datos::Base& base, const esquema::ClaveDeclaracion& clave,
                 const QString& casilla) {
    datos::Parametros p = clave.parametros();
    p << casilla;
    // Nothing is added up here: the figure is read from the row with MES_BASE=14, and null becomes
    // 0.
    const QVariant v = base.escalar("SELECT mto_base_mes FROM TMPFKYUDETBAS WHERE " +
                                        clave.condicion() + kMeses + " AND MES_BASE=14",
                                    p);
    return v.isNull() ? 0 : texto::Val(v.toString());
}

void borromeses(datos::Base& base, const esquema::ClaveDeclaracion& clave, const QString& casilla) {
    datos::Parametros p = clave.parametros();
    p << casilla;
    // Has no condition on MES_BASE, so the row that Sumameses reads is deleted together with the
    // others of that casilla.
    datos::EjecutaEscritura(base, "DELETE FROM TMPFKYUDETBAS WHERE " + clave.condicion() + kMeses,
                            p);
}

}  // namespace detalles::vehiculos
