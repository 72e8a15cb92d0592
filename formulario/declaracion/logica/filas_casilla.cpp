#include "formulario/declaracion/logica/filas_casilla.h"

#include <QVariantList>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "comun/datos/control.h"
#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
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

bool EsTrabajo(DestinoCasilla d) { return d == DestinoCasilla::Trabajo; }

QString IdCasilla(const QString& casilla, DestinoCasilla destino) {
    const double numero = texto::Val(casilla);
    return !EsTrabajo(destino) && (numero == 180 || numero == 181) ? QStringLiteral("05")
                                                                   : QStringLiteral("01");
}

// A text as a JSON string's contents.
void AnadeJson(QString& json, const QString& s) {
    for (const QChar c : s) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            json += QLatin1Char('\\');
            json += c;
        } else if (c.unicode() < 0x20) {
            json += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            json += c;
        }
    }
}

// The batch's statement: the rows of a JSON array of [casilla, i_valor,
// idcasilla] in array order, each added as GrabaCasilla adds a new row or,
// when its key is there (stored, or written earlier in the array), editing
// that row as GrabaCasilla edits it; the control value over the row as it
// ends, inside SQLite. The subquery's LIMIT keeps its values read once a
// row: merged into the insert, each would be read from the JSON again for
// the control value.
QString SqlLote(DestinoCasilla destino) {
    const esquema::Tabla& t = esquema::tabla(EsTrabajo(destino) ? "TMPFKZEDET" : "DET");
    QStringList columnas, nuevas, editadas, asigna, clave;
    for (const esquema::Columna& c : t.columnas) {
        const QString n = c.nombre.toLower();
        const QString id = esquema::ident(c.nombre);
        if (n == QLatin1String("cnumero")) break;
        QString nueva = QStringLiteral("NULL");
        QString editada = id;
        if (n == QLatin1String("tip_doc_d"))
            nueva = QStringLiteral("6");
        else if (n == QLatin1String("doc_id_d"))
            nueva = QStringLiteral("?1");
        else if (n == QLatin1String("periodo"))
            nueva = QStringLiteral("?2");
        else if (n == QLatin1String("formulario"))
            nueva = QStringLiteral("?3");
        else if (n == QLatin1String("casilla"))
            nueva = QStringLiteral("c");
        else if (n == QLatin1String("semana") && EsTrabajo(destino))
            nueva = QStringLiteral("0");
        else if (n == QLatin1String("i_valor"))
            nueva = QStringLiteral("v"), editada = "excluded." + id;
        else if (n == QLatin1String("idcasilla"))
            nueva = QStringLiteral("i"), editada = "excluded." + id;
        else if (n == QLatin1String("estado") && EsTrabajo(destino))
            nueva = QStringLiteral("0"), editada = "excluded." + id;
        if (editada != id) asigna << id + " = " + editada;
        if (t.esClave(c.nombre)) clave << id;
        columnas << id;
        nuevas << nueva;
        editadas << editada;
    }
    const QString control = "calculacontrol(" + QString::number(t.columnasControl) + ", ";
    const QString cnumero = esquema::ident(t.columnas.back().nombre);
    return "INSERT INTO " + esquema::ident(t.nombre) + " (" + columnas.join(", ") + ", " + cnumero +
           ") SELECT " + nuevas.join(", ") + ", " + control + nuevas.join(", ") +
           ") FROM (SELECT j.key AS k, j.value->>0 AS c, j.value->>1 AS v, j.value->>2 AS i "
           "FROM json_each(?4) AS j LIMIT -1) WHERE true ORDER BY k ON CONFLICT (" +
           clave.join(", ") + ") DO UPDATE SET " + asigna.join(", ") + ", " + cnumero + " = " +
           control + editadas.join(", ") + ")";
}

// The version row of the parameters: (box, value), none when nothing goes.
std::optional<std::pair<QString, QString>> CasillaParam(datos::Base& base, const QString& clave) {
    const datos::Recordset rs =
        base.abre("SELECT Funcion FROM PARAM WHERE Numero='856' AND Argumento=?", {clave});
    if (rs.vacio()) return std::nullopt;
    const QString funcion = rs.texto("Funcion");
    const QString casilla = texto::Mid(funcion, 20, 3);
    if (texto::Trim(casilla).isEmpty()) return std::nullopt;
    return std::make_pair(casilla, texto::Mid(funcion, 5, 10));
}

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
    fila.pon("idcasilla", IdCasilla(casilla, destino));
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

bool LoteCasillas::pon(const QString& casilla, const QString& valor) {
    if (texto::ValorVacio(valor)) return false;
    casillas_ << casilla;
    valores_ << valor;
    return true;
}

void LoteCasillas::graba(datos::Base& base, const QVariant& ruc, const QVariant& periodo,
                         const QString& formulario) {
    const QStringList casillas = std::exchange(casillas_, {});
    const QStringList valores = std::exchange(valores_, {});
    if (casillas.isEmpty()) return;
    // a NUL does not pass through the JSON text
    const bool nul = std::any_of(valores.begin(), valores.end(),
                                 [](const QString& v) { return v.contains(QChar(0)); });
    if (nul) {
        for (qsizetype k = 0; k < casillas.size(); ++k)
            GrabaCasilla(base, casillas[k], valores[k], ruc, periodo, formulario, destino_);
        return;
    }
    QString json;
    json.reserve(casillas.size() * 32);
    json += QLatin1Char('[');
    for (qsizetype k = 0; k < casillas.size(); ++k) {
        if (k > 0) json += QLatin1Char(',');
        json += QLatin1String("[\"");
        AnadeJson(json, casillas[k]);
        json += QLatin1String("\",\"");
        AnadeJson(json, ValorFilaCasilla(casillas[k], valores[k], destino_));
        json += QLatin1String("\",\"");
        json += IdCasilla(casillas[k], destino_);
        json += QLatin1String("\"]");
    }
    json += QLatin1Char(']');
    static const QString kDeclaracion = SqlLote(DestinoCasilla::Declaracion);
    static const QString kTrabajo = SqlLote(DestinoCasilla::Trabajo);
    datos::EjecutaEscritura(
        base, EsTrabajo(destino_) ? kTrabajo : kDeclaracion,
        {texto::Trim(ruc.toString()), texto::Trim(periodo.toString()), formulario, json});
}

void GrabaCasillasParam(datos::Base& base, const QString& clave, const QString& ruc,
                        const QString& periodo, const QString& formulario) {
    if (const auto c = CasillaParam(base, clave))
        GrabaCasilla(base, c->first, c->second, ruc, periodo, formulario);
}

void GrabaCasillasParam(datos::Base& base, const QString& clave, LoteCasillas& lote) {
    if (const auto c = CasillaParam(base, clave)) lote.pon(c->first, c->second);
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
