#include "formulario/declaracion/logica/filas_casilla.h"

#include <QVariantList>
#include <algorithm>
#include <array>

#include "comun/datos/control.h"
#include "comun/datos/datos.h"
#include "comun/datos/fila.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"

namespace declaracion {

namespace {

constexpr std::array<const char*, 28> kComoIngresadas = {
    "015", "207", "209", "211", "212", "221", "224", "225", "226", "245",
    "247", "248", "249", "250", "251", "252", "253", "254", "580", "581",
    "582", "610", "686", "687", "721", "790", "812", "871"};

const QString kWhere = QStringLiteral(
    " WHERE DOC_ID_D=? AND TIP_DOC_D=6 AND PERIODO=? AND FORMULARIO=? AND CASILLA=?");

}  // namespace

bool CasillaComoIngresada(const QString& casilla) {
    return std::any_of(kComoIngresadas.begin(), kComoIngresadas.end(),
                       [&](const char* c) { return casilla == QLatin1String(c); });
}

QString ValorFilaCasilla(const QString& casilla, const QString& valor, DestinoCasilla destino) {
    if (destino == DestinoCasilla::Trabajo)
        return texto::Format(QVariant(valor), casilla == "702" ? "##0.#0" : texto::MascaraEdicion);
    if (CasillaComoIngresada(casilla)) return valor;
    return texto::Format(QVariant(valor), texto::MascaraEdicion);
}

bool GrabaCasilla(datos::Base& base, const QString& casilla, const QString& valor,
                  const QVariant& ruc, const QVariant& periodo, const QString& formulario,
                  DestinoCasilla destino) {
    if (texto::ValorVacio(valor)) return false;
    const bool trabajo = destino == DestinoCasilla::Trabajo;
    const esquema::Tabla& t = esquema::tabla(trabajo ? "TMPFKZEDET" : "DET");
    const QString r = texto::Trim(ruc.toString());
    const QString p = texto::Trim(periodo.toString());

    const datos::Recordset rs = base.abre("SELECT * FROM " + esquema::ident(t.nombre) + kWhere,
                                          {r, p, formulario, casilla});
    const bool nueva = rs.vacio();
    datos::Fila fila;
    if (nueva) {
        fila.pon("tip_doc_d", 6);
        fila.pon("doc_id_d", r);
        fila.pon("periodo", p);
        fila.pon("formulario", formulario);
        if (trabajo) fila.pon("semana", 0);
        fila.pon("casilla", casilla);
    } else {
        fila = rs.fila();
    }
    fila.pon("i_valor", ValorFilaCasilla(casilla, valor, destino));
    const double numero = texto::Val(casilla);
    fila.pon("idcasilla", !trabajo && (numero == 180 || numero == 181) ? "05" : "01");
    if (trabajo) fila.pon("estado", 0);

    QVariantList valores;
    for (const esquema::Columna& c : t.columnas) valores << fila.valor(c.nombre);
    fila.pon("cnumero", datos::CalculaControl(valores, t.columnasControl));

    if (nueva) {
        esquema::inserta(base, t.nombre, fila);
    } else {
        const QStringList clave{"tip_doc_d", "doc_id_d", "periodo", "formulario", "casilla"};
        datos::Fila cambios;
        for (const char* c : {"i_valor", "idcasilla", "estado", "cnumero"})
            if (fila.contiene(c)) cambios.pon(c, fila.valor(c));
        esquema::actualiza(base, t.nombre, cambios, fila.solo(clave));
    }
    return true;
}

void GrabaCasillasParam(datos::Base& base, const QString& clave, const QString& ruc,
                        const QString& periodo, const QString& formulario) {
    const datos::Recordset rs =
        base.abre("SELECT Funcion FROM PARAM WHERE Numero='856' AND Argumento=?", {clave});
    if (rs.vacio()) return;
    const QString funcion = rs.texto("Funcion");
    const QString casilla = texto::Mid(funcion, 20, 3);
    if (texto::Trim(casilla).isEmpty()) return;
    GrabaCasilla(base, casilla, texto::Mid(funcion, 5, 10), ruc, periodo, formulario);
}

double ObtengoCasilla(datos::Base& base, const QString& casilla, const QString& ruc,
                      const QString& periodo, const QString& formulario) {
    const datos::Recordset rs = base.abre("SELECT i_valor FROM DET" + kWhere,
                                          {texto::Trim(ruc), periodo, formulario, casilla});
    double resultado = 0;
    for (const auto& r : rs) resultado = texto::Val(r.texto("i_valor"));
    return resultado;
}

}  // namespace declaracion
