/*
 * Collects the SQL a connection starts and then judges how SQLite would run it. The trace callback
 * keeps a count per text and the order of first appearance, which the list joins into one vector.
 * The check takes that vector, explains each query on the given connection, reads the plan lines
 * with patterns and maps their names back to declaration tables. The vector is a copy, so a
 * recorder still alive during the check does not alter it.
 */
#include "pruebas/planes.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <set>
#include <stdexcept>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"

namespace pruebas {

Sentencias::Sentencias(datos::Base& base) : base_(base) {
    // A connection holds one trace callback, so this replaces any set before, and the destructor
    // leaves none. SQLite keeps the pointer to this object, which must therefore outlive the
    // tracing at the same address.
    sqlite3_trace_v2(base_.nativo(), SQLITE_TRACE_STMT, &Sentencias::traza, this);
}

Sentencias::~Sentencias() { sqlite3_trace_v2(base_.nativo(), 0, nullptr, nullptr); }

int Sentencias::traza(unsigned, void* yo, void* p, void* x) {
    // A trigger's statements come as "-- " comments.
    const char* texto = static_cast<const char*>(x);
    if (texto && texto[0] == '-' && texto[1] == '-') return 0;
    // The text comes with its parameters unexpanded, so runs with different bound values add to
    // one count.
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p));
    if (!sql) return 0;
    auto* s = static_cast<Sentencias*>(yo);
    const QString q = QString::fromUtf8(sql).trimmed();
    // Tested before the increment, which creates the entry; the other way round no text would ever
    // enter the order.
    if (!s->veces_.count(q)) s->orden_.push_back(q);
    ++s->veces_[q];
    return 0;
}

std::vector<Sentencia> Sentencias::lista() const {
    std::vector<Sentencia> r;
    for (const QString& q : orden_) r.push_back({q, veces_.at(q)});
    return r;
}

namespace {

// The declaration's tables: every form table and its working and history twins.
std::set<QString> tablasDeclaracion() {
    std::set<QString> r;
    for (const esquema::Tabla* t : esquema::tablasFormulario()) {
        if (!t->columna(QStringLiteral("doc_id_d"))) continue;
        r.insert(t->nombre.toUpper());
        if (const esquema::Tabla* w = esquema::trabajoDe(t->nombre)) r.insert(w->nombre.toUpper());
        if (const esquema::Tabla* h = esquema::historiaDe(t->nombre)) r.insert(h->nombre.toUpper());
    }
    return r;
}

// The table a plan's name stands for: itself, or the table it aliases in the statement.
QString tablaDe(const QString& nombre, const QString& sql, const std::set<QString>& tablas) {
    // With TMPDET in the set, the plan of "SELECT d.casilla FROM TMPDET d" names d. The pattern
    // finds "SELECT d" first, which is no table, and then "TMPDET d", so every match is tried.
    // Empty means a table outside the set, which the caller ignores.
    if (tablas.count(nombre.toUpper())) return nombre.toUpper();
    const QRegularExpression alias(
        QStringLiteral("\\b(\\w+)\\s+(?:AS\\s+)?%1\\b").arg(QRegularExpression::escape(nombre)),
        QRegularExpression::CaseInsensitiveOption);
    auto it = alias.globalMatch(sql);
    while (it.hasNext()) {
        const QString t = it.next().captured(1).toUpper();
        if (tablas.count(t)) return t;
    }
    return {};
}

QStringList columnasIndice(sqlite3* db, const QString& indice) {
    QStringList r;
    sqlite3_stmt* st = nullptr;
    const QByteArray q = "SELECT name FROM pragma_index_info(?)";
    // A failed prepare gives an empty list, and the caller's loop over the index columns then does
    // nothing.
    if (sqlite3_prepare_v2(db, q.constData(), -1, &st, nullptr) != SQLITE_OK) return r;
    const QByteArray n = indice.toUtf8();
    sqlite3_bind_text(st, 1, n.constData(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return r;
}

// Whether the statement compares the column with a value ("col = ?", "x.col=?").
bool comparaConValor(const QString& sql, const QString& columna) {
    // Only a parameter, a quoted text or a digit after the equals sign counts; a join such as
    // a.col = b.col does not. The leading group keeps the column from matching the tail of a
    // longer name.
    const QRegularExpression re(QStringLiteral("(?:^|[^\\w])(?:\\w+\\.)?%1\\s*=\\s*(?:\\?|'|\\d)")
                                    .arg(QRegularExpression::escape(columna)),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

}  // namespace

QStringList FallasDePlan(datos::Base& base, const std::vector<Sentencia>& sentencias,
                         const std::map<QString, QString>& excepciones) {
    const std::set<QString> tablas = tablasDeclaracion();
    sqlite3* db = base.nativo();
    QStringList fallas;
    const QRegularExpression scan(QStringLiteral("^SCAN (\\w+)"));
    // Captures the table or alias, the index and its terms, as in "(doc_id_d=? AND periodo=?)".
    // Searches by the integer primary key do not match and are passed over.
    const QRegularExpression search(
        QStringLiteral("^SEARCH (\\w+) USING (?:COVERING )?INDEX (\\w+) \\(([^)]*)\\)"));
    for (const Sentencia& s : sentencias) {
        if (excepciones.count(s.sql)) continue;
        if (!s.sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) &&
            !s.sql.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive))
            continue;
        sqlite3_stmt* st = nullptr;
        // Explaining does not run the query, so its parameters can stay unbound.
        const QByteArray q = ("EXPLAIN QUERY PLAN " + s.sql).toUtf8();
        if (sqlite3_prepare_v2(db, q.constData(), -1, &st, nullptr) != SQLITE_OK) {
            // A statement that cannot be explained counts as a fault, so it never passes
            // unnoticed.
            fallas << QStringLiteral("no se pudo explicar: %1 (%2)")
                          .arg(s.sql, QString::fromUtf8(sqlite3_errmsg(db)));
            continue;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString detalle =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
            if (const auto m = scan.match(detalle); m.hasMatch()) {
                const QString t = tablaDe(m.captured(1), s.sql, tablas);
                if (!t.isEmpty()) fallas << QStringLiteral("recorre %1 entera: %2").arg(t, s.sql);
                continue;
            }
            const auto m = search.match(detalle);
            // A partial search is accepted in a statement that ran once; its cost matters when
            // repeated.
            if (!m.hasMatch() || s.veces < 2) continue;
            const QString t = tablaDe(m.captured(1), s.sql, tablas);
            if (t.isEmpty()) continue;
            const QStringList columnas = columnasIndice(db, m.captured(2));
            const qsizetype usadas = m.captured(3).split(QStringLiteral(" AND ")).size();
            // With an index on (doc_id_d, periodo, formulario, casilla) and two terms used,
            // formulario at position 2 is the free column and the loop starts at casilla, position
            // 3. If the query has "casilla = ?", that is the fault. Starting one past the free
            // column also keeps columnas[usadas] in range.
            for (qsizetype k = usadas + 1; k < columnas.size(); ++k) {
                if (!comparaConValor(s.sql, columnas[k])) continue;
                fallas << QStringLiteral("%1 deja %2 libre ante %3 (%4 veces): %5")
                              .arg(t, columnas[usadas], columnas[k])
                              .arg(s.veces)
                              .arg(s.sql);
                // One fault per plan line is enough, named by the first compared column past the
                // gap.
                break;
            }
        }
        sqlite3_finalize(st);
    }
    return fallas;
}

}  // namespace pruebas
