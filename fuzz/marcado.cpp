// The print markup reader on arbitrary report files: the file reader, the
// line cutter and both walks (preview and print) over a recording canvas.
//
// Invariants: a cut line's keyword and text are parts of the line (nothing
// read past its end); the numeric fields of a readable line are in range;
// the preview creates pictures only for pages that follow on from the ones
// before (a file that skips pages is refused first, as the preview does), so
// never more pictures than positioned lines plus one; printing starts no
// more sheets than it draws positioned lines.
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "comun/impresion/lector.h"
#include "fuzz/comun_fuzz.h"

namespace {

using impresion::LineaMarcado;

struct Contador : impresion::Lienzo {
    int hojas = 1, dibujos = 0;
    void nuevaHoja(int hoja, impresion::Orientacion, quint32) override {
        FUZZ_EXIGE(hoja >= 0);
        ++hojas;
    }
    void fondo(int, quint32) override {}
    void texto(int hoja, int, int, const QString&, bool, int) override {
        FUZZ_EXIGE(hoja >= 0 && hoja < hojas);
        ++dibujos;
    }
    void cuadro(int hoja, int, int, int, int) override {
        FUZZ_EXIGE(hoja >= 0 && hoja < hojas);
        ++dibujos;
    }
};

bool enRango(int v) { return v >= -32768 && v <= 32767; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    fuzz::silencia();
    const QByteArray bytes(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    QStringList lineas;
    if (!impresion::CargaReporte(fuzz::escribe("reporte.prn", bytes), lineas)) return 0;

    int posicionadas = 0;
    for (const QString& linea : lineas) {
        int inicio = -1;
        const QString clave = impresion::ClaveLinea(linea, &inicio);
        FUZZ_EXIGE(inicio >= 0 && inicio <= linea.size());
        FUZZ_EXIGE(clave.size() <= linea.size());
        const LineaMarcado l = impresion::CortaLinea(linea);
        FUZZ_EXIGE(linea.contains(l.clave));
        FUZZ_EXIGE(linea.contains(l.texto));
        FUZZ_EXIGE(l.valor.size() <= linea.size());
        switch (l.clase) {
            case LineaMarcado::Clase::Pos:
            case LineaMarcado::Clase::PosVerti:
                FUZZ_EXIGE(enRango(l.x) && enRango(l.y) && enRango(l.tamano));
                [[fallthrough]];
            case LineaMarcado::Clase::Cuadro:
                FUZZ_EXIGE(enRango(l.pagina) && enRango(l.x2) && enRango(l.y2));
                ++posicionadas;
                break;
            default:
                break;
        }
    }

    Contador impresa;
    impresa.hojas = 0;
    const impresion::ResultadoLectura ri =
        impresion::RecorreReporte(lineas, impresion::ModoLectura::Impresion, {}, impresa);
    FUZZ_EXIGE(ri.hojasImpresas <= posicionadas);

    if (impresion::LineaPaginaSalteada(lineas) != 0) return 0;
    for (const impresion::RangoPaginas rango :
         {impresion::RangoPaginas{}, impresion::RangoPaginas{true, 2, 4}}) {
        Contador previa;
        const impresion::ResultadoLectura r =
            impresion::RecorreReporte(lineas, impresion::ModoLectura::Previa, rango, previa);
        FUZZ_EXIGE(r.cantidadHojas == previa.hojas);
        FUZZ_EXIGE(r.cantidadHojas <= posicionadas + 1);
    }
    return 0;
}
