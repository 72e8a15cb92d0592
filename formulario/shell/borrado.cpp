/*
 * Deletes the rows of one declaration, or of one sending of it, across the schema's tables. Tablas
 * builds the list of tables from a fixed order plus whatever else the schema holds of that class,
 * and Borra runs the same condition over that list inside one transaction. The public functions
 * differ only in the class of table and in the correl added to the key.
 */
#include "formulario/shell/borrado.h"

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "formulario/shell/comunes.h"

namespace borrado {

namespace {

// The order in which the two lists delete.
const char* const kOrdenGuardadas[] = {
    "FKXEGNDOMRRTA", "FKXECASEF",    "FKXEMOV_IME",  "FKXEMOVDA_IME", "FKYIMINERIA",
    "FKXUOPERFIN",   "FKXEPEREXTRA", "FKXEREGALIAS", "FKZAALQUILER",  "FKXESOCIOS",
    "ACTA",          "DET",          "CAB",          "FKXODISLEG",    "FKYIADMINH",
    "FKYIDEMINH",    "FKXUDESUSO",   "FKXUOTRAS",    "FKXUREOEMP",    "FKYAADICDEDUC",
    "FKZEvehic",     "FKZAEXPORTA",  "FKZAOTRGAS",   "FKZACOLCAB",    "FKZACOLDET",
    "FKZANODOMIC",   "FKZEGASINV",   "FKZABALANCE",  "FKZARTAFTEEXT", "FKZECREDITOS",
    "FKZIDONAC",     "FKZIIDERTA",
};
const char* const kOrdenEnviadas[] = {
    "HACTA",          "HDET",          "HCAB",           "HFKZANODOMIC",   "HFKXEMOV_IME",
    "HFKXEMOVDA_IME", "HFKZEvehic",    "HFKXEGNDOMRRTA", "HFKXECASEF",     "HFKYIMINERIA",
    "HFKXUOPERFIN",   "HFKXEPEREXTRA", "HFKXEREGALIAS",  "HFKZARTAFTEEXT", "HFKXESOCIOS",
    "HFKZAALQUILER",  "HFKXODISLEG",   "HFKYIADMINH",    "HFKYIDEMINH",    "HFKXUDESUSO",
    "HFKXUOTRAS",     "HFKXUREOEMP",   "HFKZABALANCE",   "HFKZIDONAC",     "HFKZAEXPORTA",
    "HFKZAOTRGAS",    "HFKZACOLCAB",   "HFKZACOLDET",    "HFKZEGASINV",
};

// A history table must also have a correl column, since BorraEnvio filters on it: a table without
// it would make its DELETE fail and undo the whole deletion.
bool Lleva(const esquema::Tabla& t, esquema::Clase clase) {
    return t.clase == clase && t.tieneDueno() &&
           (clase != esquema::Clase::Historia || t.indice("correl") >= 0);
}

// N is deduced from the array, so a name can be added to either list without changing a count.
template <size_t N>
QStringList Tablas(const char* const (&orden)[N], esquema::Clase clase) {
    QStringList r;
    for (const char* nombre : orden) {
        const esquema::Tabla* t = esquema::busca(nombre);
        // A listed name that the schema lacks, or holds under another class, is skipped; the
        // schema's own spelling is the one kept.
        if (t && Lleva(*t, clase)) r << t->nombre;
    }
    // Ignoring case keeps a table already taken from the list from being added twice.
    for (const esquema::Tabla& t : esquema::tablas())
        if (Lleva(t, clase) && !r.contains(t.nombre, Qt::CaseInsensitive)) r << t.nombre;
    return r;
}

bool Borra(datos::Base& base, const QStringList& tablas, const QString& condicion,
           const datos::Parametros& p) {
    try {
        // Being local to the try block, the transaction is destroyed before the catch shows the
        // error; confirma is reached only when no DELETE has thrown.
        datos::Transaccion t(base);
        for (const QString& tabla : tablas)
            base.ejecuta("DELETE FROM " + esquema::ident(tabla) + " WHERE " + condicion, p);
        t.confirma();
    } catch (const datos::ErrorBase& e) {
        comunes::MuestraErrorSQL(e);
        return false;
    }
    return true;
}

// The placeholders are filled by position: ruc, periodo, formulario, then correl when BorraEnvio
// appends a fourth.
const char* const kClave = "tip_doc_d = 6 AND doc_id_d = ? AND periodo = ? AND formulario = ?";

}  // namespace

QStringList TablasDeclaracion() { return Tablas(kOrdenGuardadas, esquema::Clase::Almacenada); }
QStringList TablasEnvio() { return Tablas(kOrdenEnviadas, esquema::Clase::Historia); }

bool BorraDeclaracion(datos::Base& base, const QString& ruc, const QString& periodo,
                      const QString& formulario) {
    return Borra(base, TablasDeclaracion(), kClave, {ruc, periodo, formulario});
}

bool BorraEnvio(datos::Base& base, const QString& ruc, const QString& periodo,
                const QString& formulario, const QString& correl) {
    return Borra(base, TablasEnvio(), QString(kClave) + " AND correl = ?",
                 {ruc, periodo, formulario, correl});
}

}  // namespace borrado
