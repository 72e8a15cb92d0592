// The detail import's line path on arbitrary files: the format pass, the cut
// into fields and the line checks of every mode (reference lists answered by
// a stand-in, so that no database is needed).
//
// Invariants: a file the format pass accepts has the mode's count of "|" on
// every line; every field is a trimmed part of its line; a refused line has
// a report line, an accepted one none unless it updates a row; the counts
// of accepted and refused lines add up to the lines.
#include "formulario/importacion/lineas.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/importacion/consultas.h"
#include "formulario/importacion/modos.h"
#include "formulario/importacion/validadores.h"
#include "fuzz/comun_fuzz.h"

namespace {

struct Listas : importacion::Consultas {
    utilitario::Utilitario u;
    const utilitario::Utilitario& util() const override { return u; }
    bool DatosTipoDoc(const QString& c, const QString& n) override {
        return !c.isEmpty() && n.size() <= 15 && u.ValidaNumeroDoc(n);
    }
    bool TipoDocPermitido(const QString& c, int) override { return c != "2" && c != "3"; }
    QString DescTipoDocumento(const QString& c, int) override { return c == "6" ? "RUC" : ""; }
    bool ExisteUbigeo(const QString& c) override { return c == "160701"; }
    QString ValidaDireccion(const QString& n, const QString&, const QString&, const QString&,
                            const QString&, const QString&, const QString& r) override {
        return n == "SN" && r.isEmpty() ? "La referencia es obligatoria" : "";
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    static Listas listas;
    const QString ruta = fuzz::escribe(
        "lineas.txt",
        QByteArray(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo)));
    QStringList lineas;
    FUZZ_EXIGE(texto::LeeLineas1252(ruta, lineas));
    for (const char* codigo : {"3", "5", "6", "7", "8", "9", "10", "11", "12", "CASEF"}) {
        const importacion::Modo& m = QString(codigo) == "CASEF" ? importacion::ModoCasillaDetalle()
                                                                : *importacion::BuscaModo(codigo);
        const bool correcto = importacion::RevisaFormato(lineas, m.separadores, m.alMenos) ==
                              importacion::Formato::Correcto;
        if (!correcto) continue;
        importacion::ContextoLinea ctx{
            .consultas = listas,
            .modo = m.codigo,
            .ruc = "20100000009",
            .ejercicio = "2018",
            .uit = "4150",
            .existe = [](const importacion::Campos& c) { return c[0].size() % 2 == 1; }};
        int aceptadas = 0, rechazadas = 0;
        for (const QString& linea : lineas) {
            const auto n = linea.count(u'|');
            FUZZ_EXIGE(m.alMenos ? n >= m.separadores : n == m.separadores);
            importacion::Campos c = importacion::Corta(linea, m.separadores);
            for (int k = 0; k < m.separadores; ++k) {
                FUZZ_EXIGE(c[k] == texto::Trim(c[k]));
                FUZZ_EXIGE(linea.contains(c[k]));
            }
            for (int k = m.separadores; k < importacion::kCampos; ++k) FUZZ_EXIGE(c[k].isEmpty());
            const importacion::Veredicto v = m.validador(c, ctx);
            FUZZ_EXIGE(v.aceptada || !v.lineas.isEmpty());
            FUZZ_EXIGE(!v.aceptada || v.lineas.isEmpty() || v.modificada);
            FUZZ_EXIGE(!(v.nueva && v.modificada));
            (v.aceptada ? aceptadas : rechazadas)++;
        }
        FUZZ_EXIGE(aceptadas + rechazadas == lineas.size());
    }
    return 0;
}
