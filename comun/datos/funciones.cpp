/*
 * Gives a SQLite connection the text and number functions that the system's statements call, each
 * a thin callback over the texto helpers. A callback turns its arguments into QString or int
 * through textoDe and enteroDe, computes, and hands text back through devuelve. An empty optional
 * stands for SQL NULL and generally makes the result NULL; val, which reads it as 0, and the mask
 * of format are the exceptions. registraFunciones binds the callbacks to their SQL names and
 * argument counts on one connection, so it has to run for a connection before its statements use
 * them.
 */
#include "comun/datos/funciones.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

#include "comun/datos/control.h"
#include "comun/texto/texto.h"

namespace datos {

namespace {

// A value read as the platform turns it into text: numbers as Str writes
// them ("3", not SQLite's "3.0"). NULL gives no value.
std::optional<QString> textoDe(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
            return QString::number(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return texto::NumeroATexto(sqlite3_value_double(v));
        default:
            // Text and blobs both land here, their bytes read as UTF-8.
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                     sqlite3_value_bytes(v));
    }
}

// A whole-number argument (position, length), rounded as CLng rounds.
std::optional<int> enteroDe(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
            return static_cast<int>(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
            return static_cast<int>(texto::RedondeaPar(sqlite3_value_double(v)));
        default:
            // Text is read as a number first, then rounded. The optional can be dereferenced
            // untested because NULL has already returned above.
            return static_cast<int>(texto::RedondeaPar(texto::Val(*textoDe(v))));
    }
}

void devuelve(sqlite3_context* c, const QString& s) {
    const QByteArray u = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns; u is destroyed right
    // after, so a static binding would leave a dangling pointer.
    sqlite3_result_text(c, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

// Val. NULL reads 0: the statements join a column with '' so that a missing
// amount counts as nothing, and in SQLite that join stays NULL.
void val(sqlite3_context* c, int, sqlite3_value** a) {
    // The result is a double even for an integer argument, so a division in SQL stays fractional:
    // val('5') / 2 gives 2.5, not 2.
    switch (sqlite3_value_type(a[0])) {
        case SQLITE_NULL:
            sqlite3_result_double(c, 0.0);
            return;
        case SQLITE_INTEGER:
            sqlite3_result_double(c, static_cast<double>(sqlite3_value_int64(a[0])));
            return;
        case SQLITE_FLOAT:
            sqlite3_result_double(c, sqlite3_value_double(a[0]));
            return;
        default: {
            // a stored amount is read from SQLite's bytes, without a string
            const char* t = reinterpret_cast<const char*>(sqlite3_value_text(a[0]));
            double v;
            // ValSimple works on the bytes in place and reports whether it could read them;
            // whatever it turns down, or a null pointer, takes the slower path through a QString
            // and the full Val.
            if (t && texto::ValSimple(QLatin1StringView(t, sqlite3_value_bytes(a[0])), v))
                sqlite3_result_double(c, v);
            else
                sqlite3_result_double(c, texto::Val(*textoDe(a[0])));
        }
    }
}

void mid(sqlite3_context* c, int n, sqlite3_value** a) {
    const auto s = textoDe(a[0]);
    const auto inicio = enteroDe(a[1]);
    // Without a third argument the length is -1, which asks for the rest of the text. It is kept
    // apart from a third argument that is NULL, which leaves largo empty and makes the result
    // NULL.
    const auto largo = n > 2 ? enteroDe(a[2]) : std::optional<int>(-1);
    if (!s || !inicio || !largo) return sqlite3_result_null(c);
    // An explicit negative length takes nothing, not the rest.
    const int l = n > 2 && *largo < 0 ? 0 : *largo;
    devuelve(c, texto::Mid(*s, *inicio, l));
}

void left(sqlite3_context* c, int, sqlite3_value** a) {
    const auto s = textoDe(a[0]);
    const auto largo = enteroDe(a[1]);
    if (!s || !largo) return sqlite3_result_null(c);
    devuelve(c, texto::Left(*s, *largo));
}

void right(sqlite3_context* c, int, sqlite3_value** a) {
    const auto s = textoDe(a[0]);
    const auto largo = enteroDe(a[1]);
    if (!s || !largo) return sqlite3_result_null(c);
    devuelve(c, texto::Right(*s, *largo));
}

void len(sqlite3_context* c, int, sqlite3_value** a) {
    const auto s = textoDe(a[0]);
    if (!s) return sqlite3_result_null(c);
    // Counts UTF-16 units, as QString does: a character outside the basic plane counts as 2. A
    // number is measured by its converted text, so len(3.0) is 1.
    sqlite3_result_int(c, static_cast<int>(s->size()));
}

// The helper is a template argument because SQLite takes a plain function pointer: each instance
// is a separate callback with its helper built in, and no user data is needed.
template <QString (*F)(const QString&)>
void deTexto(sqlite3_context* c, int, sqlite3_value** a) {
    const auto s = textoDe(a[0]);
    if (!s) return sqlite3_result_null(c);
    devuelve(c, F(*s));
}

void format(sqlite3_context* c, int n, sqlite3_value** a) {
    const auto s = textoDe(a[0]);
    if (!s) return sqlite3_result_null(c);
    if (n < 2) return devuelve(c, *s);
    const auto mascara = textoDe(a[1]);
    // A NULL mask acts like a missing one: the value comes back as plain text.
    if (!mascara) return devuelve(c, *s);
    // Numbers reach the mask as doubles, not as the text in s; text goes in as a string and
    // texto::Format decides how to treat it. The type can still be asked for here because textoDe
    // reads numbers without having SQLite convert them to text.
    switch (sqlite3_value_type(a[0])) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return devuelve(c, texto::Format(sqlite3_value_double(a[0]), *mascara));
        default:
            return devuelve(c, texto::Format(QVariant(*s), *mascara));
    }
}

}  // namespace

void registraFunciones(sqlite3* db) {
    struct Funcion {
        const char* nombre;
        int argumentos;
        void (*f)(sqlite3_context*, int, sqlite3_value**);
    };
    // SQLite chooses a function by name and argument count, so mid needs one entry per form, both
    // served by the same callback, which tells them apart by n. The one-argument trim, ltrim and
    // rtrim replace SQLite's own, while its two-argument forms stay as they were.
    static const Funcion funciones[] = {
        {"val", 1, val},
        {"mid", 2, mid},
        {"mid", 3, mid},
        {"left", 2, left},
        {"right", 2, right},
        {"len", 1, len},
        {"trim", 1, deTexto<texto::Trim>},
        {"ltrim", 1, deTexto<texto::LTrim>},
        {"rtrim", 1, deTexto<texto::RTrim>},
        {"ucase", 1, deTexto<texto::UCase>},
        {"lcase", 1, deTexto<texto::LCase>},
        {"format", 1, format},
        {"format", 2, format},
    };
    // SQLITE_DETERMINISTIC promises the same result for the same arguments, which lets SQLite
    // reuse a result and accept the function in an index; a function that read the clock or a
    // table could not carry it. SQLITE_INNOCUOUS lets views and triggers call it even when the
    // schema is not trusted.
    for (const auto& f : funciones)
        sqlite3_create_function_v2(db, f.nombre, f.argumentos,
                                   SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                   f.f, nullptr, nullptr, nullptr);
    RegistraCalculaControl(db);
}

}  // namespace datos
