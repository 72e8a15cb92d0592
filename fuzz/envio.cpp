// The send-table loader on arbitrary configuration files, each load in a
// transaction that is undone afterwards so that every input starts from the
// same envio_t.
//
// Invariants: every row the loader leaves is named by the schema's own
// spelling of a stored table with a history twin (or "CONTROL") and appears
// once; its byte fields are within 0..255; no more rows are added than the
// file has lines; the loader reports rather than throws.
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Inserta/referencia/referencia.h"
#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "fuzz/comun_fuzz.h"

namespace {

datos::Base& base() {
    static datos::Base* b = [] {
        QDir().mkpath(fuzz::carpeta() + "/TMP");
        auto* nueva = new datos::Base(fuzz::carpeta() + "/envio.db", true);
        nueva->ejecuta(esquema::sqlCrea(esquema::tabla("envio_t")));
        nueva->ejecuta("INSERT INTO envio_t VALUES ('0KZO','CAB','CAB','',1,1,1,1,1,1,1,1,1)");
        return nueva;
    }();
    return *b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    fuzz::silencia();
    datos::Base& b = base();
    const QByteArray bytes(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    fuzz::escribe("TMP/envKZO.txt", bytes);
    const int lineas = static_cast<int>(bytes.count('\n') + bytes.count('\r')) + 1;

    datos::Transaccion t(b);
    referencia::Escritor esc(b, [&b](const QString& sql, const datos::Parametros& p) {
        try {
            b.ejecuta(sql, p);
        } catch (const datos::ErrorBase&) {
            // the installer's runner reports these; a row of the same key
            // cannot come twice here
            FUZZ_EXIGE(false);
        }
    });
    const int problemas = referencia::CargaEnvio(esc, fuzz::carpeta() + "/");
    FUZZ_EXIGE(problemas >= 0 && problemas <= lineas);

    const int filas = b.escalar("SELECT COUNT(*) FROM envio_t").toInt();
    FUZZ_EXIGE(filas <= 1 + lineas);
    datos::Recordset rs = b.abre(
        "SELECT tabla_o, indice, obliga, c_tip_doc_d, "
        "(SELECT COUNT(*) FROM envio_t o WHERE o.formulario = e.formulario AND "
        "o.tabla_o = e.tabla_o) FROM envio_t e");
    for (rs.primero(); !rs.eof(); rs.siguiente()) {
        const QString nombre = rs.texto(0);
        const esquema::Tabla* tabla = esquema::busca(nombre);
        FUZZ_EXIGE(nombre == "CONTROL" || (tabla && tabla->nombre == nombre &&
                                           tabla->clase == esquema::Clase::Almacenada &&
                                           esquema::historiaDe(nombre) != nullptr));
        for (int c = 1; c <= 3; ++c) {
            const qint64 v = rs.valor(c).toLongLong();
            FUZZ_EXIGE(v >= 0 && v <= 255);
        }
        FUZZ_EXIGE(rs.valor(4).toInt() == 1);
    }
    t.deshace();
    return 0;
}
