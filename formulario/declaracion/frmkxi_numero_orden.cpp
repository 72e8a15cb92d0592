// A sent declaration only receives the order number the agency gave its
// sending: the suite component checks it against the sending's control
// value, then the sending's history header and its box 806 are written in
// one operation and the form closes.
#include "comun/datos/control.h"
#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/clave.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/puntero.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/estado.h"

namespace declaracion {

namespace {

// Checks and stores the order number of one sending, with its second control number, in the HCAB
// and HDET tables. GrabaNumeroOrden reads the two boxes, has the component check the pair, and
// turns each outcome into a message and a FinGrabacion value. RegistraNumeroOrden does the
// database work and answers whether the sending's HCAB row was found. The statements of both
// tables share this filter, whose marks take RUC, period, form and correlative in that order, so
// an extra parameter must stand before or after that block exactly where its own mark stands in
// the SQL.
const QString kEnvio =
    QStringLiteral("DOC_ID_D=? AND TIP_DOC_D=6 AND PERIODO=? AND FORMULARIO=? AND CORREL=?");

}  // namespace

FrmKXI::FinGrabacion FrmKXI::GrabaNumeroOrden() {
    const QString orden = texto::Trim(textoControl(QStringLiteral("TxtNumOrdenE(0)")));
    const QString segunda = texto::Trim(textoControl(QStringLiteral("TxtNumOrdenE(1)")));
    if (!estado::objUtilitario->VerificaControl(ControlEnvio(), orden, segunda)) {
        controles::PunteroNormal();
        mensajes::MsgBox(
            QStringLiteral("Número de Orden Ingresado No corresponde a la declaración enviada."),
            mensajes::vbInformation, windowTitle());
        return FinGrabacion::Detenida;
    }
    bool hallada = false;
    // A datos::ErrorBase becomes a message and Fallida; another kind of exception passes on to the
    // caller.
    try {
        hallada = RegistraNumeroOrden(rucGrabacion_, orden, segunda);
    } catch (const datos::ErrorBase& e) {
        controles::PunteroNormal();
        comunes::MuestraErrorSQL(e);
        return FinGrabacion::Fallida;
    }
    controles::PunteroNormal();
    // False is no database error: the header row does not exist and neither table was touched, so
    // the form stays open.
    if (!hallada) {
        mensajes::MsgBox(QStringLiteral("No se encontró la declaración enviada. El número de "
                                        "orden no fue registrado."),
                         mensajes::vbInformation, windowTitle());
        return FinGrabacion::Detenida;
    }
    // Cleared after the writes are confirmed; the refused and failed paths above leave the mark as
    // it was.
    Modificado = false;
    mensajes::MsgBox(QStringLiteral("El número de orden fue registrado satisfactoriamente."),
                     mensajes::vbExclamation, QStringLiteral("Mensaje"));
    estado::UbigeoCodigoZona.clear();
    Descarga();
    return FinGrabacion::Cerrada;
}

bool FrmKXI::RegistraNumeroOrden(const QString& ruc, const QString& orden, const QString& segunda) {
    datos::Base& base = estado::Base();
    const datos::Parametros envio{ruc, estado::Ejercicio, estado::Formulario, Correlativo()};
    // Holds the header and box 806 together: confirma is reached when all the writes have passed,
    // while the early return and an exception leave without it.
    datos::TodoONada op(base);
    if (base.abre("SELECT 1 FROM HCAB WHERE " + kEnvio, envio).vacio()) return false;
    // the number the text begins with; none (or only zeros) stores nothing
    const double numero = texto::Val(orden);
    // "123" stores 123, and "000" or a text that begins with no number stores null. The value
    // passes through a double, which holds whole numbers exactly up to 2^53.
    const QVariant norden = numero == 0 ? QVariant() : QVariant(qlonglong(numero));
    datos::Parametros p{norden};
    p << envio;
    datos::EjecutaEscritura(base, "UPDATE HCAB SET norden=? WHERE " + kEnvio, p);

    datos::Parametros p806 = envio;
    p806 << QStringLiteral("806");
    const bool existe =
        !base.abre("SELECT 1 FROM HDET WHERE " + kEnvio + " AND CASILLA=?", p806).vacio();
    // Four cases: a row and an empty number deletes, a row and a number updates, no row and a
    // number inserts, and neither leaves HDET alone.
    if (existe && segunda.isEmpty()) {
        datos::EjecutaEscritura(base, "DELETE FROM HDET WHERE " + kEnvio + " AND CASILLA=?", p806);
    } else if (existe) {
        // the row keeps the control value it was written with
        datos::Parametros pv{segunda};
        pv << p806;
        datos::EjecutaEscritura(base,
                                "UPDATE HDET SET i_valor=? WHERE " + kEnvio + " AND CASILLA=?", pv);
    } else if (!segunda.isEmpty()) {
        const esquema::Tabla& t = esquema::tabla(QStringLiteral("HDET"));
        datos::Fila fila =
            esquema::ClaveDeclaracion{ruc, estado::Ejercicio, estado::Formulario, {}}.fila();
        fila.pon("correl", Correlativo());
        fila.pon("casilla", QStringLiteral("806"));
        fila.pon("i_valor", segunda);
        fila.pon("idcasilla", QStringLiteral("01"));
        fila.pon("estado", 0);
        QVariantList valores;
        // The values go in the order of the table's columns, and every other field must be set by
        // now, since cnumero is calculated from them.
        for (const esquema::Columna& c : t.columnas) valores << fila.valor(c.nombre);
        fila.pon("cnumero", datos::CalculaControl(valores, t.columnasControl));
        esquema::inserta(base, t.nombre, fila);
    }
    op.confirma();
    return true;
}

}  // namespace declaracion
