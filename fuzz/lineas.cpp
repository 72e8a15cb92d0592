// The detail and partners imports' line path on arbitrary files: the format
// pass, the cut into fields and the line checks of every mode (reference
// lists answered by a stand-in, so that no database is needed).
//
// Invariants: a file the format pass accepts has the mode's count of "|" on
// every line; every field is a trimmed part of its line; a refused line has
// a report line, an accepted one none unless it updates a row; the counts
// of accepted and refused lines add up to the lines; the pass's field check
// names a line exactly when one of its fields holds a control character.
#include "formulario/importacion/lineas.h"

#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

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
    bool ExisteParam(const QString& g, const QString& c) override {
        return g == "976" && c == "9589";
    }
    // 60% registered by other partners when the number is odd in length.
    qint64 PorcentajesSocios(const QString&, const QString&, const QString&, const QString&, int,
                             const QString& numero) override {
        return numero.size() % 2 ? 600000 : 0;
    }
};

std::vector<const importacion::Modo*> modos() {
    std::vector<const importacion::Modo*> r;
    for (const char* codigo : {"3", "5", "6", "7", "8", "9", "10", "11", "12"})
        r.push_back(importacion::BuscaModo(codigo));
    r.push_back(&importacion::ModoCasillaDetalle());
    r.push_back(&importacion::ModoSocios());
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    static Listas listas;
    const QString ruta = fuzz::escribe(
        "lineas.txt",
        QByteArray(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo)));
    QStringList lineas;
    FUZZ_EXIGE(texto::LeeLineas1252(ruta, lineas));
    static const std::vector<const importacion::Modo*> todos = modos();
    for (const importacion::Modo* modo : todos) {
        const importacion::Modo& m = *modo;
        const bool correcto = importacion::RevisaFormato(lineas, m.separadores, m.alMenos) ==
                              importacion::Formato::Correcto;
        if (!correcto) continue;
        importacion::ContextoLinea ctx{
            .consultas = listas,
            .modo = m.codigo,
            .ruc = "20100000009",
            .ejercicio = "2018",
            .uit = "4150",
            .formulario = "0KZO",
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
            const bool control =
                std::any_of(c.begin(), c.begin() + m.separadores,
                            [](const QString& f) { return texto::PrimerControl(f) >= 0; });
            FUZZ_EXIGE(importacion::NoRegistrable(c, m.separadores, 1, false).isEmpty() != control);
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
