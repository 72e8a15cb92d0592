// The trial-balance import on arbitrary files, on an installed suite's
// chart; the first byte says after how many lines the user cancels (0: never).
//
// Invariants: a refused or cancelled run leaves the working table as it was;
// a complete one counts every line as transferred or rejected (the DOS
// end-of-file mark ending the file is none), stores no control character
// and lists none; the error listing exists after a complete run exactly
// when lines were rejected; no
// transaction is left open; failures are the import's own errors.
#include <QFile>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/balance/importacion_balance.h"
#include "fuzz/comun_fuzz.h"
#include "pruebas/suite_prueba.h"

namespace {

pruebas::SuitePrueba& suite() {
    static pruebas::SuitePrueba* s = new pruebas::SuitePrueba({.instalar = true});
    return *s;
}

QString Tabla(datos::Base& base) {
    QStringList filas;
    for (const auto& r : base.abre("SELECT * FROM TMPFKZABALANCE ORDER BY codigo")) {
        QStringList c;
        for (int i = 0; i < r.fila().cuenta(); ++i) c << r.texto(i);
        filas << c.join('|');
    }
    return filas.join('\n');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo == 0) return 0;
    fuzz::silencia();
    datos::Base& base = suite().base();
    base.ejecuta("DELETE FROM TMPFKZABALANCE");
    base.ejecuta("INSERT INTO TMPFKZABALANCE (codigo, saldos_ini_d) VALUES ('101', '7')");
    const QString antes = Tabla(base);
    const int cancelaEn = datos[0];
    const QString archivo = fuzz::escribe(
        "balance.txt",
        QByteArray(reinterpret_cast<const char*>(datos) + 1, static_cast<qsizetype>(largo - 1)));
    const QString errores = fuzz::carpeta() + "/balance.Err";
    QFile::remove(errores);
    QStringList lineas;
    FUZZ_EXIGE(texto::LeeLineas1252(archivo, lineas, true));

    balance::OpcionesImportacion o{archivo, errores,       "0KZO",        "2",
                                   "2018",  "20100000001", "EMPRESA SAC", {}};
    if (cancelaEn > 0)
        o.avance = [&](int transferidos, int rechazados) {
            return transferidos + rechazados < cancelaEn;
        };
    try {
        const balance::ResultadoImportacion r = balance::ImportaBalance(base, o);
        if (r.estado == balance::EstadoImportacion::Completa) {
            FUZZ_EXIGE(r.transferidos + r.rechazados == lineas.size());
            FUZZ_EXIGE(QFile::exists(errores) == (r.rechazados > 0));
            // nothing stored or listed holds a control character
            for (const QString& v : Tabla(base).split(u'\n'))
                FUZZ_EXIGE(texto::PrimerControl(v) < 0);
            if (r.rechazados > 0) {
                QFile f(errores);
                FUZZ_EXIGE(f.open(QIODevice::ReadOnly));
                for (const char c : f.readAll())
                    FUZZ_EXIGE(c == '\r' || c == '\n' || static_cast<unsigned char>(c) >= 0x20);
            }
        } else {
            FUZZ_EXIGE(Tabla(base) == antes);
        }
    } catch (const datos::ErrorBase&) {
        FUZZ_EXIGE(Tabla(base) == antes);
    }
    FUZZ_EXIGE(!base.enTransaccion());
    return 0;
}
