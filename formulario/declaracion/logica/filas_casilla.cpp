/*
 * Writes, deletes and reads a declaration's box rows, one row per box, in DET or in the working
 * table TMPFKZEDET. GrabaCasilla writes one box by reading its row and then inserting or updating
 * it; LoteCasillas gathers boxes with pon and writes them together in graba, letting SQLite choose
 * between insert and update. Both take the value from ValorFilaCasilla and the idcasilla from
 * IdCasilla, but the other columns are set separately in GrabaCasilla and in SqlDelLote, so a
 * change to one must be made in the other.
 */
#include "formulario/declaracion/logica/filas_casilla.h"

#include <QVariantList>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "comun/datos/control.h"
#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/datos/fila.h"
#include "comun/esquema/clave.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"

namespace declaracion {

namespace {

// 028, the telephone, keeps its leading 0; 201, 216 and 222, the "specify"
// texts, are no amounts: "0123" or "1.5" stay as typed.
constexpr std::array<const char*, 32> kComoIngresadas = {
    "015", "028", "201", "207", "209", "211", "212", "216", "221", "222", "224",
    "225", "226", "245", "247", "248", "249", "250", "251", "252", "253", "254",
    "580", "581", "582", "610", "686", "687", "721", "790", "812", "871"};

// The values are bound in this order: taxpayer number, period, form, box. The document type is
// fixed at 6.
const QString kWhere = QStringLiteral(
    " WHERE DOC_ID_D=? AND TIP_DOC_D=6 AND PERIODO=? AND FORMULARIO=? AND CASILLA=?");

bool EsTrabajo(DestinoCasilla d) { return d == DestinoCasilla::Trabajo; }

// Only boxes 180 and 181 of DET get "05"; the same boxes in the working table get "01". The test
// is on the number, so "0180" would count as 180.
QString IdCasilla(const QString& casilla, DestinoCasilla destino) {
    const double numero = texto::Val(casilla);
    return !EsTrabajo(destino) && (numero == 180 || numero == 181) ? QStringLiteral("05")
                                                                   : QStringLiteral("01");
}

// The batch's statement, around the rows' list: rows (k, casilla, i_valor,
// idcasilla) bound from ?4 on, in k order, each added as GrabaCasilla adds a
// new row or, when its key is there (stored, or written by an earlier row),
// editing that row as GrabaCasilla edits it; the control value over the row
// as it ends, inside SQLite.
struct SqlLote {
    QString antes, despues;
};

// Walks the schema's columns once and keeps, for each, the expression a new row takes (nuevas) and
// the one an edited row ends with (editadas). The lists must stay in step, as the control value is
// worked out over them in column order.
SqlLote SqlDelLote(DestinoCasilla destino) {
    const esquema::Tabla& t = esquema::tabla(EsTrabajo(destino) ? "TMPFKZEDET" : "DET");
    QStringList columnas, nuevas, editadas, asigna, clave;
    for (const esquema::Columna& c : t.columnas) {
        const QString n = c.nombre.toLower();
        const QString id = esquema::ident(c.nombre);
        // The control column is appended apart, from the last column of the schema, so cnumero has
        // to be the last one there.
        if (n == QLatin1String("cnumero")) break;
        // A column that gets an expression here belongs to the declaration's key values, bound as
        // ?1 to ?3; an empty answer means the column is settled below.
        QString nueva = esquema::ValorDuenoEnSql(n);
        // The column's own name stands for the stored value: a column left like this is kept on
        // edit and stays out of the SET list.
        QString editada = id;
        if (nueva.isEmpty()) {
            if (n == QLatin1String("casilla"))
                nueva = QStringLiteral("c");
            else if (n == QLatin1String("semana") && EsTrabajo(destino))
                nueva = QStringLiteral("0");
            else if (n == QLatin1String("i_valor"))
                nueva = QStringLiteral("v"), editada = "excluded." + id;
            else if (n == QLatin1String("idcasilla"))
                nueva = QStringLiteral("i"), editada = "excluded." + id;
            else if (n == QLatin1String("estado") && EsTrabajo(destino))
                nueva = QStringLiteral("0"), editada = "excluded." + id;
            else
                nueva = QStringLiteral("NULL");
        }
        if (editada != id) asigna << id + " = " + editada;
        if (t.esClave(c.nombre)) clave << id;
        columnas << id;
        nuevas << nueva;
        editadas << editada;
    }
    // Used twice with different lists: over the new values for an insert and over the edited ones
    // for an update, because an edited row mixes stored columns with incoming ones and its control
    // value must cover that mix.
    const QString control = "calculacontrol(" + QString::number(t.columnasControl) + ", ";
    const QString cnumero = esquema::ident(t.columnas.back().nombre);
    // SQLite needs the WHERE true: without it the parser could take ON CONFLICT for the ON of a
    // join. ORDER BY k makes the last of two rows for the same box win, as with successive
    // GrabaCasilla calls.
    return {"INSERT INTO " + esquema::ident(t.nombre) + " (" + columnas.join(", ") + ", " +
                cnumero + ") SELECT " + nuevas.join(", ") + ", " + control + nuevas.join(", ") +
                ") FROM (SELECT column1 AS k, column2 AS c, column3 AS v, column4 AS i FROM "
                "(VALUES ",
            ")) WHERE true ORDER BY k ON CONFLICT (" + clave.join(", ") + ") DO UPDATE SET " +
                asigna.join(", ") + ", " + cnumero + " = " + control + editadas.join(", ") + ")"};
}

// Rows per statement: three bound values each, far below SQLite's limit.
constexpr qsizetype kFilasPorSentencia = 1000;

// The statement's rows "(0, ?4, ?5, ?6), (1, ?7, ?8, ?9), ..." for a full
// statement; the list of n rows is its first fin[n] characters.
struct ListaFilas {
    QString texto;
    // Starts with 0 so that the index is the number of rows: fin[1] is 15, the length of "(0, ?4,
    // ?5, ?6)", and fin[2] is 32, with the separator and the second row.
    std::vector<qsizetype> fin{0};
};

const ListaFilas& Filas() {
    static const ListaFilas l = [] {
        ListaFilas r;
        for (qsizetype k = 0; k < kFilasPorSentencia; ++k) {
            if (k > 0) r.texto += QLatin1String(", ");
            // ?1 to ?3 are the declaration's key, so row 0 starts at ?4, row 1 at ?7 and row 999
            // at ?3001.
            const qsizetype n = 4 + 3 * k;
            r.texto += QStringLiteral("(%1, ?%2, ?%3, ?%4)").arg(k).arg(n).arg(n + 1).arg(n + 2);
            r.fin.push_back(r.texto.size());
        }
        return r;
    }();
    return l;
}

}  // namespace

// Looks the key up in group 856 of PARAM and cuts the box (three characters from position 20) and
// its value (ten from position 5) out of Funcion. No row, or a blank box, gives nullopt, and the
// callers then write nothing.
std::optional<std::pair<QString, QString>> CasillaParam(datos::Base& base, const QString& clave) {
    const datos::Recordset rs =
        base.abre("SELECT Funcion FROM PARAM WHERE Numero='856' AND Argumento=?", {clave});
    if (rs.vacio()) return std::nullopt;
    const QString funcion = rs.texto("Funcion");
    const QString casilla = texto::Mid(funcion, 20, 3);
    if (texto::Trim(casilla).isEmpty()) return std::nullopt;
    return std::make_pair(casilla, texto::Mid(funcion, 5, 10));
}

// Compares the text exactly, so "028" is in the list and "28" is not.
bool CasillaComoIngresada(const QString& casilla) {
    return std::any_of(kComoIngresadas.begin(), kComoIngresadas.end(),
                       [&](const char* c) { return casilla == QLatin1String(c); });
}

// The text stored in i_valor. The list of boxes kept as typed applies to DET alone; in the working
// table just 713 is kept and 702 has a mask of its own.
QString ValorFilaCasilla(const QString& casilla, const QString& valor, DestinoCasilla destino) {
    if (destino == DestinoCasilla::Trabajo) {
        // the start of activities, a date
        if (casilla == QLatin1String("713")) return valor;
        return texto::Format(QVariant(valor), casilla == "702" ? "##0.#0" : texto::MascaraEdicion);
    }
    if (CasillaComoIngresada(casilla)) return valor;
    return texto::Format(QVariant(valor), texto::MascaraEdicion);
}

bool GrabaCasilla(datos::Base& base, const QString& casilla, const QString& valor,
                  const QVariant& ruc, const QVariant& periodo, const QString& formulario,
                  DestinoCasilla destino) {
    // An empty value writes nothing and deletes nothing: a row already stored for the box keeps
    // its old value.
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
        fila = esquema::ClaveDeclaracion{r, p, formulario, {}}.fila();
        if (trabajo) fila.pon("semana", 0);
        fila.pon("casilla", casilla);
    } else {
        fila = rs.fila();
    }
    fila.pon("i_valor", ValorFilaCasilla(casilla, valor, destino));
    fila.pon("idcasilla", IdCasilla(casilla, destino));
    if (trabajo) fila.pon("estado", 0);

    // The control value covers the row in schema column order, including columns this write leaves
    // alone, which is why the whole row was read. It must come after the last change to the
    // columns it covers.
    QVariantList valores;
    for (const esquema::Columna& c : t.columnas) valores << fila.valor(c.nombre);
    fila.pon("cnumero", datos::CalculaControl(valores, t.columnasControl));

    if (nueva) {
        esquema::inserta(base, t.nombre, fila);
    } else {
        const QStringList clave{"tip_doc_d", "doc_id_d", "periodo", "formulario", "casilla"};
        datos::Fila cambios;
        // One list serves both tables: a column the row does not hold, such as an estado not set
        // for a new DET row, is passed over.
        for (const char* c : {"i_valor", "idcasilla", "estado", "cnumero"})
            if (fila.contiene(c)) cambios.pon(c, fila.valor(c));
        esquema::actualiza(base, t.nombre, cambios, fila.solo(clave));
    }
    return true;
}

// Refuses the same empty values as GrabaCasilla. Both lists grow together, so equal positions
// belong to the same box. Nothing reaches the database before graba.
bool LoteCasillas::pon(const QString& casilla, const QString& valor) {
    if (texto::ValorVacio(valor)) return false;
    casillas_ << casilla;
    valores_ << valor;
    return true;
}

void LoteCasillas::graba(datos::Base& base, const QVariant& ruc, const QVariant& periodo,
                         const QString& formulario) {
    // Takes the pairs out first, so the batch is empty and reusable afterwards, even if a write
    // below fails.
    const QStringList casillas = std::exchange(casillas_, {});
    const QStringList valores = std::exchange(valores_, {});
    if (casillas.isEmpty()) return;
    static const SqlLote kDeclaracion = SqlDelLote(DestinoCasilla::Declaracion);
    static const SqlLote kTrabajo = SqlDelLote(DestinoCasilla::Trabajo);
    const SqlLote& sql = EsTrabajo(destino_) ? kTrabajo : kDeclaracion;
    const datos::Parametros clave{texto::Trim(ruc.toString()), texto::Trim(periodo.toString()),
                                  formulario};
    // one statement text per number of rows: a save of the same boxes finds
    // its statements prepared
    for (qsizetype desde = 0; desde < casillas.size(); desde += kFilasPorSentencia) {
        // 2500 boxes go as statements of 1000, 1000 and 500 rows.
        const qsizetype filas = std::min(kFilasPorSentencia, casillas.size() - desde);
        datos::Parametros p = clave;
        p.reserve(3 + 3 * filas);
        for (qsizetype k = 0; k < filas; ++k) {
            const QString& casilla = casillas[desde + k];
            p << casilla << ValorFilaCasilla(casilla, valores[desde + k], destino_)
              << IdCasilla(casilla, destino_);
        }
        // The first rows of the prepared list, whose numbering always starts at ?4; the values in
        // p follow the same order, box, value, idcasilla, after the three of the key.
        const QStringView lista = QStringView(Filas().texto).left(Filas().fin[size_t(filas)]);
        QString texto;
        texto.reserve(sql.antes.size() + lista.size() + sql.despues.size());
        texto.append(sql.antes).append(lista).append(sql.despues);
        datos::EjecutaEscritura(base, texto, p);
    }
}

void GrabaCasillasParam(datos::Base& base, const QString& clave, const QString& ruc,
                        const QString& periodo, const QString& formulario) {
    if (const auto c = CasillaParam(base, clave))
        GrabaCasilla(base, c->first, c->second, ruc, periodo, formulario);
}

// Same lookup as the overload above, but the box only joins the batch and is written when the
// caller runs graba.
void GrabaCasillasParam(datos::Base& base, const QString& clave, LoteCasillas& lote) {
    if (const auto c = CasillaParam(base, clave)) lote.pon(c->first, c->second);
}

// Deletes the declaration's rows whose box number lies in one of the ranges, ends included, or
// with fuera those lying in none. With no ranges the test becomes (0), which deletes nothing, or
// NOT (0), which deletes every box of the declaration.
void BorraCasillasDeRangos(datos::Base& base, const QVariant& ruc, const QVariant& periodo,
                           const QString& formulario, const std::vector<RangoCasillas>& rangos,
                           bool fuera) {
    const QString clave =
        QStringLiteral("DOC_ID_D=? AND TIP_DOC_D=6 AND PERIODO=? AND FORMULARIO=?");
    datos::Parametros p{ruc, periodo, formulario};
    // Two ranges give "(x BETWEEN ? AND ? OR x BETWEEN ? AND ?)", with x the expression passed in.
    auto en = [&](const QString& numero) {
        const QStringList o(rangos.size(), numero + QStringLiteral(" BETWEEN ? AND ?"));
        return (fuera ? QStringLiteral("NOT (") : QStringLiteral("(")) +
               (o.isEmpty() ? QStringLiteral("0") : o.join(QStringLiteral(" OR "))) + u')';
    };
    QString sql;
    if (!fuera && rangos.size() > 1) {
        // An annex's few ranges, most of the declaration's boxes outside
        // their whole span: such a row is told by one val, in one pass.
        int desde = rangos.front().desde, hasta = rangos.front().hasta;
        for (const RangoCasillas& r : rangos) {
            desde = std::min(desde, r.desde);
            hasta = std::max(hasta, r.hasta);
        }
        // The span's marks come before those of the ranges in the text, so its ends are bound
        // first. Ranges 100-110 and 300-305 give 100 and 305; a box 200 passes the span and is
        // then spared by the ranges' own test.
        p << desde << hasta;
        sql = "DELETE FROM DET WHERE " + clave + " AND val(CASILLA) BETWEEN ? AND ? AND " +
              en(QStringLiteral("val(CASILLA)"));
    } else if (rangos.size() <= 1) {
        sql = "DELETE FROM DET WHERE " + clave + " AND " + en(QStringLiteral("val(CASILLA)"));
    } else {
        // Keeping many ranges: BETWEEN reads its value once, and the
        // subquery's LIMIT keeps the number from being merged into every
        // range's test.
        sql =
            "DELETE FROM DET WHERE rowid IN (SELECT fila FROM (SELECT rowid AS fila, "
            "val(CASILLA) AS numero FROM DET WHERE " +
            clave + " LIMIT -1) WHERE " + en(QStringLiteral("numero")) + ")";
    }
    // In each of the three statements the ranges' marks come last, in the order of rangos, so one
    // loop binds them for all.
    for (const RangoCasillas& r : rangos) p << r.desde << r.hasta;
    datos::EjecutaEscritura(base, sql, p);
}

// Reads DET, not the working table. A box without a row gives 0, the same as a stored zero, so the
// caller cannot tell them apart; if several rows matched, the last one read would count.
double ObtengoCasilla(datos::Base& base, const QString& casilla, const QString& ruc,
                      const QString& periodo, const QString& formulario) {
    const datos::Recordset rs = base.abre("SELECT i_valor FROM DET" + kWhere,
                                          {texto::Trim(ruc), periodo, formulario, casilla});
    double resultado = 0;
    for (const auto& r : rs) resultado = texto::Val(r.texto("i_valor"));
    return resultado;
}

}  // namespace declaracion
