// The steps of their own that some detail sections add to the launcher: the
// partners' limit, the rentals' location names, the non-domiciled total and
// the foreign-income validation file.
#include <QFile>
#include <QRegularExpression>

#include "comun/datos/datos.h"
#include "comun/esquema/clave.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/llenado.h"
#include "formulario/shell/validaciones.h"

namespace declaracion {

using controles::ControlDatos;
using controles::GrillaDatos;

// In opening mode 0 the taxpayer comes from a drop-down whose text starts with the number, so its
// first 11 characters are taken and trimmed. Other modes return the text box as it stands,
// untrimmed. A form without the control yields an empty string.
QString FrmKXI::RucSeccion() const {
    if (ModoApertura() == 0) {
        auto* l = Control<controles::ListaDesplegable>(QStringLiteral("CmbRuc"));
        return l ? texto::Trim(texto::Left(l->Text(), 11)) : QString();
    }
    auto* t = Control<controles::CajaTexto>(QStringLiteral("txtNumRUC"));
    return t ? t->Text() : QString();
}

// Refuses only when both limits are reached: 100 rows or more, and a percentage total of 100 or
// more. So 99 rows at 100% pass, 100 rows at 99.5% pass, and 100 rows at 100% are refused with the
// message. The total is worked out only once there are 100 rows.
bool FrmKXI::AdmiteSocio(int filas) {
    if (filas < 100 || texto::Val(comunes::TotalPorcentajeSocios().toString()) < 100) return true;
    mensajes::MsgBox(" Solo deben registrarse los 100 principales socios. Estan registrados " +
                         QString::number(filas),
                     mensajes::vbCritical, windowTitle());
    return false;
}

void FrmKXI::UbigeosAlquileres() {
    auto* g = Control<GrillaDatos>(QStringLiteral("grdAlquileres"));
    if (!g) return;
    // rebuilt, so that repeated actions do not pile up the same codes
    if (controles::ColumnaGrilla* c = g->Columna(QStringLiteral("cod_ubigeo"))) c->LimpiaValores();
    llenado::CargaUbigeos(*g, QStringLiteral("cod_ubigeo"), QStringLiteral("TMPFKZAALQUILER"));
}

void FrmKXI::TotalNoSujeto() {
    auto* caja = Control<controles::CajaTexto>(QStringLiteral("txtTotalNoSujeto"));
    if (!caja) return;
    // The condition text and its bound values both come from this one key, so they stay matched;
    // correl is left empty.
    const esquema::ClaveDeclaracion k{.docId = RucSeccion(),
                                      .periodo = estado::Ejercicio,
                                      .formulario = estado::Formulario,
                                      .correl = QString()};
    const QVariant suma =
        estado::Base().escalar("SELECT SUM(val(mto_no_retencion)) FROM TMPFKZANODOMIC WHERE " +
                                   k.condicion() + " AND SEMANA = 0",
                               k.parametros());
    // SUM over no rows gives Null, which leaves the box blank instead of showing 0. A sum of
    // 1234567 appears as 1,234,567.
    caja->setText(suma.isNull() ? QString() : texto::Format(suma.toDouble(), "###,###,###,##0"));
}

void FrmKXI::GeneraReporteInt() {
    ControlDatos* dc = Datos(QStringLiteral("dtaInternacional"));
    if (!dc || dc->Eof()) {
        controles::PunteroNormal();
        return;
    }
    // The row is noted before the Refresh calls below, so that the user can be put back on it at
    // the end.
    const int posicion = dc->AbsolutePosition();
    const QString ruc = RucSeccion();
    // the file is named after the taxpayer: only a whole taxpayer number names it
    static const QRegularExpression once(QStringLiteral("^[0-9]{11}$"));
    // This also stops an empty RucSeccion, the result when the control is absent or nothing is
    // chosen. The pointer goes back to normal before the message on this and the other ways out.
    if (!once.match(ruc).hasMatch()) {
        controles::PunteroNormal();
        mensajes::MsgBox(QStringLiteral("Debe seleccionar un Contribuyente."), mensajes::vbCritical,
                         windowTitle());
        return;
    }
    const QString nombre = "QVRRI" + estado::Formulario + "_" + ruc + ".txt";
    const QString ruta = estado::RutaTemporal + nombre;
    QFile archivo(ruta);
    const bool creado = archivo.open(QIODevice::WriteOnly | QIODevice::Truncate);
    archivo.close();
    controles::PunteroNormal();
    if (!creado) {
        mensajes::MsgBox("No se pudo crear el archivo " + ruta, mensajes::vbCritical,
                         windowTitle());
        return;
    }
    mensajes::MsgBox(QString::fromUtf8("La declaración se encuentra en el directorio ") +
                         estado::RutaTemporal + " con el nombre: " + nombre,
                     mensajes::vbInformation, windowTitle());
    dc->Refresh();
    if (auto* g = Control<GrillaDatos>(QStringLiteral("grdInternacional"))) g->Refresh();
    dc->setAbsolutePosition(posicion);
}

}  // namespace declaracion
