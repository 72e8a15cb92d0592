/*
 * Brings an existing database up to the tables that comun/esquema describes: a missing table is
 * created, TMPACTA is dropped and made again, and ACTA, HACTA and an existing FKZIDONAC go through
 * ReclaveTabla for their primary key. Plain statements run through Ejecutor, which passes over
 * errors of a change already applied. ReclaveTabla instead talks to the database directly inside
 * its own transaction, working on a copy until the rows are known to fit the key. Indexes have to
 * come after the tables, since a rebuild drops the ones a table had.
 */
#include "Inserta/creatablas.h"

#include <sqlite3.h>

#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "comun/sentencias/sentencias.h"

namespace inserta {

using esquema::ident;

bool ExisteTabla(Ejecutor& e, const QString& nombre) { return e.base().existeTabla(nombre); }

namespace {

// The column layout of an existing table, kept through a rebuild.
struct ColumnaExistente {
    QString nombre, tipo, defecto, colacion;
    bool noNulo = false;
    // Decides which key columns compare without regard to case: "VARCHAR(10)" counts as text, and
    // so does a column declared with no type, while "INTEGER" does not.
    bool esTexto() const {
        const QString t = tipo.toUpper();
        return t.contains("CHAR") || t.contains("CLOB") || t.contains("TEXT") || t.isEmpty();
    }
};

std::vector<ColumnaExistente> columnasExistentes(datos::Base& b, const QString& tabla) {
    std::vector<ColumnaExistente> cols;
    auto rs =
        b.abre("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?) ORDER BY cid",
               {tabla});
    const QByteArray t8 = tabla.toUtf8();
    for (rs.primero(); !rs.eof(); rs.siguiente()) {
        ColumnaExistente c{rs.texto(0), rs.texto(1), rs.texto(3), QString(),
                           rs.valor(2).toInt() != 0};
        const char* colacion = nullptr;
        const QByteArray c8 = c.nombre.toUtf8();
        if (sqlite3_table_column_metadata(b.nativo(), nullptr, t8.constData(), c8.constData(),
                                          nullptr, &colacion, nullptr, nullptr,
                                          nullptr) == SQLITE_OK &&
            colacion)
            c.colacion = QString::fromUtf8(colacion);
        cols.push_back(c);
    }
    return cols;
}

// Gives the table's name as the database spells it, so that a rebuild keeps that spelling; the
// result is empty when there is no such table, which ReclaveTabla tests for.
QString nombreEnBase(datos::Base& b, const QString& tabla) {
    return b
        .escalar("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                 {tabla})
        .toString();
}

// Counts through cuentaFallo, not as a statement failure, so ActualizaEsquema still commits the
// other tables after a refusal reported here.
void informa(Ejecutor& e, const QString& texto, const QString& resumen) {
    e.cuentaFallo(resumen);
    mensajes::MsgBox(texto, mensajes::vbCritical);
}

void recreaTmpActa(Ejecutor& e) {
    // Whatever the working assistant rows held is lost on every run; no
    // declform runs now (the installer holds its lock).
    const esquema::Tabla& t = esquema::tabla("TMPACTA");
    // On a database without TMPACTA this DROP fails with an error that esSilencioso accepts, so
    // the creation below still runs.
    e.EjecutaSQL("DROP TABLE " + ident(t.nombre));
    e.EjecutaSQL(esquema::sqlCrea(t));
}

void migraDonaciones(Ejecutor& e) {
    const esquema::Tabla& t = esquema::tabla("FKZIDONAC");
    // The correction is passed only when there are codes to convert: ReclaveTabla rebuilds
    // whenever it receives one, even if the key is already right.
    const bool corregir = DonacionesPorCorregir(e.base(), t.nombre) > 0;
    ReclaveTabla(
        e, t.nombre, t.clave,
        corregir ? Correccion([](datos::Base& b, const QString& copia) { CorrigeDatos(b, copia); })
                 : Correccion());
}

void creaOrigen(Ejecutor& e, esquema::Origen origen) {
    for (const esquema::Tabla* t : esquema::tablasFormulario()) {
        if (t->origen != origen) continue;
        if (t->nombre == "TMPACTA") {
            recreaTmpActa(e);
            // The two suite tables are re-keyed on TMPACTA's turn, with the key columns the schema
            // gives them; they are not created here, so an absent one is reported as a failure.
            for (const char* suite : {"ACTA", "HACTA"})
                ReclaveTabla(e, suite, esquema::tabla(suite).clave);
        } else if (t->nombre == "FKZIDONAC" && ExisteTabla(e, t->nombre)) {
            migraDonaciones(e);
        } else if (!ExisteTabla(e, t->nombre)) {
            e.EjecutaSQL(esquema::sqlCrea(*t));
        }
    }
}

// The old donation codes that change, compared trimmed and without regard to
// case, so that " d" and "b1" change too.
const char* kCondicionDonacion =
    " WHERE formulario = '0KZO' COLLATE NOCASE AND UPPER(TRIM(tip_donacion)) IN "
    "('D', 'A', 'B1', 'B2', 'C')";

}  // namespace

void CreaTablasKZI(Ejecutor& e) { creaOrigen(e, esquema::Origen::KZI); }
void CreaTablasKZE(Ejecutor& e) { creaOrigen(e, esquema::Origen::KZE); }
void CreaTablasKZA(Ejecutor& e) { creaOrigen(e, esquema::Origen::KZA); }
void CreaTablasKXE(Ejecutor& e) { creaOrigen(e, esquema::Origen::KXE); }

// Must run after the CreaTablas procedures, as in ActualizaEsquema: DROP TABLE in a rebuild also
// removes the table's indexes, and this puts back those the schema lists.
void CreaIndices(Ejecutor& e) {
    for (const QString& sql : esquema::sqlIndices()) e.EjecutaSQL(sql);
}

int DonacionesPorCorregir(datos::Base& base, const QString& tabla) {
    return base.escalar("SELECT COUNT(*) FROM " + ident(tabla) + kCondicionDonacion).toInt();
}

// A row with " b1" and modality 8 becomes type '4' and modality 2. A modality that is Null or
// outside 1 to 9 is kept by its ELSE. The type CASE has no ELSE, so its codes must match the list
// in kCondicionDonacion: one added only there would turn into Null.
int CorrigeDatos(datos::Base& base, const QString& tabla) {
    // Both columns are read from the row as it was: the modality is
    // renumbered once, together with the type.
    return base.ejecuta(
        "UPDATE " + ident(tabla) +
        " SET tip_modalidad = CASE CAST(TRIM(tip_modalidad) AS REAL)"
        " WHEN 1 THEN 1 WHEN 2 THEN 4 WHEN 3 THEN 5 WHEN 4 THEN 6 WHEN 5 THEN 7"
        " WHEN 6 THEN 8 WHEN 7 THEN 9 WHEN 8 THEN 2 WHEN 9 THEN 3 ELSE tip_modalidad END,"
        " tip_donacion = CASE UPPER(TRIM(tip_donacion))"
        " WHEN 'D' THEN '1' WHEN 'A' THEN '2' WHEN 'B1' THEN '4' WHEN 'B2' THEN '5'"
        " WHEN 'C' THEN '6' END" +
        kCondicionDonacion);
}

bool ReclaveTabla(Ejecutor& e, const QString& tablaPedida, const QStringList& clave,
                  const Correccion& corrige) {
    datos::Base& b = e.base();
    const QString pk = "PK_" + tablaPedida;
    const QString tabla = nombreEnBase(b, tablaPedida);
    if (tabla.isEmpty()) {
        informa(e,
                "No existe la tabla " + tablaPedida + ": no se le puede dar la clave " + pk + ".",
                tablaPedida + ": no existe");
        return false;
    }
    const auto cols = columnasExistentes(b, tabla);
    auto buscaCol = [&](const QString& n) -> const ColumnaExistente* {
        for (const auto& c : cols)
            if (c.nombre.compare(n, Qt::CaseInsensitive) == 0) return &c;
        return nullptr;
    };
    // Checked before anything is written; the later loop over the key uses the result of buscaCol
    // without testing it.
    for (const QString& k : clave)
        if (!buscaCol(k)) {
            informa(e,
                    "La tabla " + tabla + " no tiene la columna " + k + " de la clave " + pk + ".",
                    tabla + ": falta la columna " + k);
            return false;
        }
    // The key is right only if its columns come in the same order, whatever their case, and the
    // constraint bears the name PK_ plus the requested table; otherwise the table is rebuilt.
    const bool claveBien = esquema::claveEnBase(b, tabla).join(',').compare(
                               clave.join(','), Qt::CaseInsensitive) == 0 &&
                           esquema::claveNombradaEnBase(b, tabla, pk);
    if (claveBien && !corrige) return true;

    const QString copia = tabla + "__copia";
    QStringList todas, claveSql, agrupa, nulos;
    for (const auto& c : cols) todas << ident(c.nombre);
    for (const QString& k : clave) {
        const ColumnaExistente* c = buscaCol(k);
        claveSql << ident(c->nombre);
        // Groups text as the new key will compare it: "abc" and "ABC" are distinct in a BINARY
        // column but would collide in the NOCASE key.
        agrupa << ident(c->nombre) + (c->esTexto() ? " COLLATE NOCASE" : "");
        nulos << ident(c->nombre) + " IS NULL";
    }
    try {
        // Statements go straight to the base because any error must throw and stop the rebuild;
        // EjecutaSQL would report it, or pass over it, and let the DROP of the real table follow.
        datos::Transaccion tr(b);
        b.ejecuta("DROP TABLE IF EXISTS " + ident(copia));
        // CREATE TABLE AS copies the values without the key, so the correction can pass through or
        // end in repeated keys without failing; the count below then finds them.
        b.ejecuta("CREATE TABLE " + ident(copia) + " AS SELECT * FROM " + ident(tabla));
        if (corrige) corrige(b, copia);

        auto repetidas =
            b.abre("SELECT " + claveSql.join(", ") + ", COUNT(*) FROM " + ident(copia) +
                   " GROUP BY " + agrupa.join(", ") + " HAVING COUNT(*) > 1");
        // SQLite allows Null in most primary keys, but the new key columns are NOT NULL. GROUP BY
        // puts Nulls together, so a single row without a value shows up only in this count.
        const int sinValor =
            b.escalar("SELECT COUNT(*) FROM " + ident(copia) + " WHERE " + nulos.join(" OR "))
                .toInt();
        if (!repetidas.vacio() || sinValor > 0) {
            tr.deshace();
            QStringList lineas;
            // Lists at most 20 repeated keys to keep the message readable; the column after the
            // key values is the row count, giving lines such as "(x, 1): 2 filas".
            for (repetidas.primero(); !repetidas.eof() && lineas.size() < 20;
                 repetidas.siguiente()) {
                QStringList v;
                for (int i = 0; i < clave.size(); ++i) v << repetidas.texto(i);
                lineas << QString("(%1): %2 filas")
                              .arg(v.join(", "))
                              .arg(repetidas.texto(clave.size()));
            }
            if (sinValor > 0) lineas << QString("%1 filas sin valor en la clave").arg(sinValor);
            informa(e,
                    "No se pudo dar a la tabla " + tabla + " la clave " + pk + " (" +
                        clave.join(", ") + "): hay filas con la misma clave.\n" +
                        lineas.join("\n") + "\nLa tabla queda como estaba.",
                    tabla + ": claves repetidas " + lineas.join("; "));
            return false;
        }

        QStringList defs;
        for (const auto& c : cols) {
            QString d = ident(c.nombre) + (c.tipo.isEmpty() ? QString() : " " + c.tipo);
            const bool enClave = clave.contains(c.nombre, Qt::CaseInsensitive);
            if (enClave || c.noNulo) d += " NOT NULL";
            if (!c.defecto.isEmpty()) d += " DEFAULT " + c.defecto;
            // A text key column becomes NOCASE whatever it had before; other columns keep their
            // collation, and BINARY is left out because it is SQLite's default.
            if (enClave && c.esTexto())
                d += " COLLATE NOCASE";
            else if (!c.colacion.isEmpty() &&
                     c.colacion.compare("BINARY", Qt::CaseInsensitive) != 0)
                d += " COLLATE " + c.colacion;
            defs << d;
        }
        defs << "CONSTRAINT " + ident(pk) + " PRIMARY KEY (" + claveSql.join(", ") + ")";
        // From here the rows exist only in the copy until the INSERT, which names the columns on
        // both sides; the transaction is what keeps a failure in between from losing them.
        b.ejecuta("DROP TABLE " + ident(tabla));
        b.ejecuta("CREATE TABLE " + ident(tabla) + " (" + defs.join(", ") + ")");
        b.ejecuta("INSERT INTO " + ident(tabla) + " (" + todas.join(", ") + ") SELECT " +
                  todas.join(", ") + " FROM " + ident(copia));
        b.ejecuta("DROP TABLE " + ident(copia));
        tr.confirma();
        return true;
    } catch (const datos::ErrorBase& ex) {
        // Counted as a statement failure, unlike the refusals above, so ActualizaEsquema undoes
        // the whole schema step and ActualizaTablas skips the steps that follow.
        e.cuentaFalloSentencia(tabla + ": " + ex.descripcion());
        mensajes::MsgBox("No se pudo dar a la tabla " + tabla + " la clave " + pk + ".\n" +
                             sentencias::TextoError(ex) + "\nLa tabla queda como estaba.",
                         mensajes::vbCritical);
        return false;
    }
}

void AjustaCampos(Ejecutor&, const QString&) {}

void AjustaCamposDesde(Ejecutor&, const QString&, int, int) {}

}  // namespace inserta
