/*
 * Compares stored box amounts with the detail rows behind them and reports whether they agree.
 * VerificaDetalles drives the run: it reads a box as text, gets the matching total or row count
 * through the ACTA and detail helpers, and compares both sides rounded. An empty box text means
 * that no amount was declared, and then the detail itself is tested instead. The helpers let
 * exceptions through; only VerificaDetalles catches them, turning each into a failed check, so it
 * still reaches the remaining boxes.
 */
#include "formulario/declaracion/logica/verificaciones.h"

#include <QCoreApplication>
#include <cmath>
#include <stdexcept>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"

namespace declaracion {

using texto::Trim;
using texto::Val;

namespace {

// The owner filter of the helpers: the document type as a number, the
// taxpayer number trimmed.
const char* const kDueno = "tip_doc_d = ? AND doc_id_d = ? AND periodo = ? AND formulario = ?";

// The order must match the four placeholders of kDueno, because binding is by position. Callers
// append their own value last, for the placeholder that follows the filter.
datos::Parametros Dueno(const QString& tipoDoc, const QString& ruc, const QString& periodo,
                        const QString& formulario) {
    return {Val(tipoDoc), Trim(ruc), periodo, formulario};
}

// A box converted as a whole to a number; a text that is no number throws.
double ComoNumero(const QString& valor) {
    if (!texto::EsNumerico(valor))
        throw std::invalid_argument("El valor de la casilla no es un número: " +
                                    valor.toStdString());
    // Commas are dropped before the conversion, so "1,234" reaches Val as "1234".
    QString limpio = Trim(valor);
    limpio.remove(',');
    return Val(limpio);
}

// Amounts agree when they are equal in whole units.
bool Iguales(double a, double b) { return texto::Redondea(a) == texto::Redondea(b); }

void Critico(const QString& mensaje) {
    mensajes::MsgBox(mensaje, mensajes::vbCritical | mensajes::vbOKOnly);
    // Pending events are handled before the next check goes on, so other handlers may run in the
    // middle of a verification. Without an application object there is no event queue to serve.
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace

// The document type is fixed at 6 in both queries, and correlativo is used only for the history
// table.
QVariant ValorCasilla(datos::Base& base, const QString& casilla, const QString& ruc,
                      const QString& periodo, const QString& formulario, bool desdeHistorico,
                      const QString& correlativo) {
    datos::Recordset rs =
        desdeHistorico ? base.abre(
                             "SELECT i_valor FROM HDET WHERE doc_id_d = ? AND tip_doc_d = 6 AND "
                             "periodo = ? AND formulario = ? AND correl = ? AND casilla = ?",
                             {ruc, periodo, formulario, correlativo, casilla})
                       : base.abre(
                             "SELECT i_valor FROM DET WHERE doc_id_d = ? AND tip_doc_d = 6 AND "
                             "periodo = ? AND formulario = ? AND casilla = ?",
                             {ruc, periodo, formulario, casilla});
    // A missing row and a stored "0" look the same to the caller; a null value stays
    // distinguishable.
    if (rs.vacio()) return QStringLiteral("0");
    rs.primero();
    return rs.valor(0);
}

QString ValorCasillaSemana(datos::Base& base, const QString& casilla, const QString& tipoDoc,
                           const QString& ruc, const QString& periodo, const QString& formulario) {
    datos::Recordset rs = base.abre(
        "SELECT i_valor FROM DET WHERE tip_doc_d = ? AND doc_id_d = ? AND periodo = ? AND "
        "formulario = ? AND casilla = ?",
        {Val(tipoDoc), ruc, periodo, formulario, casilla});
    if (rs.vacio()) return QString();
    rs.primero();
    return datos::TextoDe(rs.valor(0));
}

double TotalActa(datos::Base& base, const QString& tipoDoc, const QString& ruc,
                 const QString& periodo, const QString& formulario, const QString& tipoAsistente) {
    // The attendance type goes in fifth, after the owner values, as its placeholder comes last in
    // the WHERE.
    datos::Parametros p = Dueno(tipoDoc, ruc, periodo, formulario);
    p.push_back(tipoAsistente);
    datos::Recordset rs = base.abre(
        QStringLiteral("SELECT saluti, compen, otrcre, pago_r, pago_iean, pago_iean_r FROM ACTA "
                       "WHERE %1 AND tipo_asist = ?")
            .arg(kDueno),
        p);
    // All matching rows and their six columns go into one total: rows of 100 + 50 and 30, with the
    // other columns at zero, give 180.
    double total = 0;
    for (rs.primero(); !rs.eof(); rs.siguiente())
        for (int i = 0; i < 6; ++i) total += Val(datos::TextoDe(rs.valor(i)));
    return total;
}

long CuentaActa(datos::Base& base, const QString& tipoDoc, const QString& ruc,
                const QString& periodo, const QString& formulario, const QString& tipoAsistente) {
    datos::Parametros p = Dueno(tipoDoc, ruc, periodo, formulario);
    p.push_back(tipoAsistente);
    const QVariant n = base.escalar(
        QStringLiteral("SELECT COUNT(*) FROM ACTA WHERE %1 AND tipo_asist = ?").arg(kDueno), p);
    // A result that does not convert to an integer counts as no rows.
    bool ok = false;
    const long cuenta = n.toLongLong(&ok);
    return ok ? cuenta : 0;
}

double SumaDetalle(datos::Base& base, const QString& tipoDoc, const QString& ruc,
                   const QString& periodo, const QString& formulario, const QString& tabla,
                   const QString& columna, const QString& clave) {
    // Table and column names cannot be bound as parameters, so the SQL text takes them from the
    // schema entry found here, not from the caller's strings. An unknown column throws before any
    // query is run.
    const esquema::Tabla& t = esquema::tabla(tabla);
    const esquema::Columna* c = t.columna(columna);
    if (!c)
        throw std::out_of_range("La tabla " + tabla.toStdString() + " no tiene la columna " +
                                columna.toStdString());
    // This picks the column that clave is compared with: the additions and deductions table is
    // keyed by annex, while FKZECREDITOS, for one, is keyed by box.
    const QString porClave =
        t.nombre.compare("FKYAADICDEDUC", Qt::CaseInsensitive) == 0 ? "anexo" : "casilla";
    const QString col = esquema::ident(c->nombre);
    datos::Parametros p = Dueno(tipoDoc, ruc, periodo, formulario);
    p.push_back(clave);
    const QVariant suma = base.escalar(
        QStringLiteral("SELECT SUM(val(%1)) FROM %2 WHERE %3 AND %1 <> '' AND %1 IS NOT NULL "
                       "AND %4 = ?")
            .arg(col, esquema::ident(t.nombre), kDueno, porClave),
        p);
    // With no row left after the filters SUM is NULL, which counts as 0.
    return suma.isNull() ? 0 : suma.toDouble();
}

QString VerificaCasillaCreditos(datos::Base& base, const QString& casilla, const QString& tipoDoc,
                                const QString& ruc, const QString& periodo,
                                const QString& formulario, const QString& tabla,
                                const QString& columna) {
    const QString v = ValorCasillaSemana(base, casilla, tipoDoc, ruc, periodo, formulario);
    // The box number doubles as the detail key: for box 103 the rows of annex "103" are added when
    // the table is FKYAADICDEDUC.
    const double d = SumaDetalle(base, tipoDoc, ruc, periodo, formulario, tabla, columna, casilla);
    bool coincide;
    if (!v.isEmpty()) {
        // Box 103 is completed by the credits of box 546, any other box by those of 554.
        const QString credito = casilla == "103" ? "546" : "554";
        const double r = SumaDetalle(base, tipoDoc, ruc, periodo, formulario, "FKZECREDITOS",
                                     "mto_credito", credito);
        // Signs are ignored on each side: credits of -200 and a detail of 1000 make 1200, which
        // agrees with a box of -1200. Each side is rounded only after its sum is complete.
        coincide = Iguales(std::fabs(r) + std::fabs(d), std::fabs(ComoNumero(v)));
    } else {
        // With no amount in the box the credits are not consulted; the detail passes if its
        // rounded sum is zero or less.
        coincide = texto::Redondea(d) <= 0;
    }
    if (coincide) return QString();
    return "El valor de la casilla " + casilla + " no coincide con el detalle.";
}

bool VerificaDetalles(datos::Base& base, const QString& ruc, const QString& ejercicio,
                      const QString& formulario) {
    const QString tipoDoc = "6";
    bool resultado = true;

    // Box 128: the monthly payments on account.
    QString v128;
    // The box text is declared outside the try because the message below also uses it; it stays
    // empty if reading it throws.
    bool falla128;
    try {
        v128 = ValorCasillaSemana(base, "128", tipoDoc, ruc, ejercicio, formulario);
        // A declared amount is compared with the total of the type "4" rows. Without one, the mere
        // existence of such a row fails the check, even if its amounts are zero, which is why rows
        // are counted and not added.
        if (!v128.isEmpty())
            falla128 = !Iguales(TotalActa(base, tipoDoc, ruc, ejercicio, formulario, "4"),
                                std::fabs(Val(v128)));
        else
            falla128 = CuentaActa(base, tipoDoc, ruc, ejercicio, formulario, "4") > 0;
    } catch (const std::exception&) {
        falla128 = true;
    }
    if (falla128) {
        resultado = false;
        Critico(QString(v128.isEmpty() ? "" : " ") +
                "Los pagos a cuenta mensuales de la casilla 128 no coinciden con el detalle");
    }

    // Boxes 103 and 105: additions and deductions by annex, plus credits.
    for (const QString casilla : {"103", "105"}) {
        QString mensaje;
        try {
            mensaje = VerificaCasillaCreditos(base, casilla, tipoDoc, ruc, ejercicio, formulario,
                                              "FKYAADICDEDUC", "MTO_ADIC_DEDUC");
        } catch (const std::exception&) {
            // The same wording as for a mismatch, so the user sees no difference between a box
            // that disagrees and one that could not be evaluated.
            mensaje = "El valor de la casilla " + casilla + " no coincide con el detalle.";
        }
        if (!mensaje.isEmpty()) {
            // The loop goes on after a failure, so box 105 is still checked and reported when 103
            // fails.
            resultado = false;
            Critico(mensaje);
        }
    }
    return resultado;
}

}  // namespace declaracion
