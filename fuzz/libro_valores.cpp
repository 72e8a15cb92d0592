// The workbook stream's own reading (valores_libro.h: formula results, error
// values, days before the first) on arbitrary bytes: after a first byte 0
// the bytes are the workbook stream itself, so that mutations reach its
// records; otherwise they are a whole file, its OLE container opened by
// libgsf.
//
// Invariants: a text holds at most a string record's 32,767 characters; an
// error value is named "#…"; a day is written "YYYY-MM-DD" (with
// " HH:MM:SS" or alone as that) or not at all; the same bytes read twice
// give the same cells.
#include <QByteArray>
#include <QRegularExpression>
#include <cstddef>
#include <cstdint>

#include "formulario/importacion/valores_libro.h"
#include "fuzz/comun_fuzz.h"

using importacion::ClaseFormato;
using importacion::ValorCelda;
using importacion::ValoresLibro;

namespace {

std::optional<ValoresLibro> Lee(bool flujo, const QByteArray& bytes) {
    return flujo ? ValoresLibro::DeFlujo(bytes) : ValoresLibro::DeBytes(bytes);
}

bool Iguales(const ValorCelda& a, const ValorCelda& b) {
    return a.tipo == b.tipo && a.texto == b.texto && a.clase == b.clase && a.formula == b.formula &&
           (a.numero == b.numero || (std::isnan(a.numero) && std::isnan(b.numero)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    if (largo == 0) return 0;
    const bool flujo = datos[0] == 0;
    const QByteArray bytes(reinterpret_cast<const char*>(datos) + 1,
                           static_cast<qsizetype>(largo - 1));
    const auto v = Lee(flujo, bytes);
    const auto otra = Lee(flujo, bytes);
    FUZZ_EXIGE(v.has_value() == otra.has_value());
    if (!v) return 0;
    FUZZ_EXIGE(v->todas().size() == otra->todas().size());
    static const QRegularExpression dia(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}:\\d{2})?|\\d{2}:\\d{2}:\\d{2})$"));
    for (auto it = v->todas().cbegin(); it != v->todas().cend(); ++it) {
        const ValorCelda& c = it.value();
        const ValorCelda* igual =
            otra->celda(static_cast<int>(it.key() >> 16), static_cast<int>(it.key() & 0xFFFF));
        FUZZ_EXIGE(igual && Iguales(c, *igual));
        FUZZ_EXIGE(c.texto.size() <= 32767);
        if (c.tipo == ValorCelda::Tipo::Error) FUZZ_EXIGE(c.texto.startsWith('#'));
        if (c.tipo == ValorCelda::Tipo::Numero && c.clase != ClaseFormato::Numero) {
            const QString iso = v->fechaIso(c.numero, c.clase);
            FUZZ_EXIGE(iso.isEmpty() || dia.match(iso).hasMatch());
        }
    }
    return 0;
}
