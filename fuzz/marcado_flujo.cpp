// The print markup read from the file a line at a time, as the printer, the
// PDF and the preview read it, against the same bytes read whole: the
// streaming reader (ArchivoReporte) gives the lines a plain split of the
// bytes gives, each with the byte span it stands on; its walks
// (RecorreReporte over the file) make the same canvas calls, with the same
// result, as the walks over the lines; the preview's pass (RecorrePrevia)
// creates the same pictures the whole walk creates, and each picture drawn
// later (DibujaHojaPrevia) gets exactly the drawings the whole walk gave it.
// A file that skips pages: the pass stops on the line the whole check names,
// having done what the whole walk does with the lines before it. Under
// libFuzzer the two page ranges and the preview's pass are tried on the
// inputs of up to 32 lines only (the whole report's walks on every input);
// the replay of the seeds tries everything on each.
//
// The reader takes the file 64 KiB at a time. An input beginning with the
// byte FF is its rest read in blocks of the size its next byte gives (1 to
// 256), so that lines cross from block to block (a CR LF cut in two, a line
// longer than a block).
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "comun/impresion/lector.h"
#include "comun/texto/texto.h"
#include "fuzz/comun_fuzz.h"

namespace {

using namespace impresion;

// Every call with its arguments, kept as they came: formatting each as text
// cost more than the walks that make them.
struct Llamada {
    char clase;  // H sheet, F background, T text, C box
    int hoja;
    int a = 0, b = 0, c = 0, d = 0;  // orientation, colour, x, y, bold, size, corners
    QString t;
    bool operator==(const Llamada&) const = default;
};

struct Grabador : Lienzo {
    std::vector<Llamada> llamadas;
    explicit Grabador(qsizetype lineas = 0) { llamadas.reserve(size_t(lineas)); }
    void nuevaHoja(int hoja, Orientacion o, quint32 fondo) override {
        llamadas.push_back({'H', hoja, o == Orientacion::Vertical, int(fondo), 0, 0, {}});
    }
    void fondo(int hoja, quint32 color) override {
        llamadas.push_back({'F', hoja, int(color), 0, 0, 0, {}});
    }
    void texto(int hoja, int x, int y, const QString& t, bool negrita, int tamano) override {
        llamadas.push_back({'T', hoja, x, y, negrita, tamano, t});
    }
    void cuadro(int hoja, int x1, int y1, int x2, int y2) override {
        llamadas.push_back({'C', hoja, x1, y1, x2, y2, {}});
    }
};

// Lines of the longest input a search walks with every range.
constexpr qsizetype kLineasTodasLasPasadas = 32;

bool esDibujo(const Llamada& llamada) { return llamada.clase == 'T' || llamada.clase == 'C'; }

// The lines of the bytes split on CR LF, LF or CR, each decoded from 1252,
// and the byte each begins at (plus the size at the end).
QStringList parte(const QByteArray& b, std::vector<qint64>& inicios) {
    QStringList r;
    inicios.clear();
    qsizetype desde = 0;
    for (qsizetype i = 0; i < b.size(); ++i) {
        if (b[i] != '\r' && b[i] != '\n') continue;
        r << texto::De1252(b.mid(desde, i - desde));
        inicios.push_back(desde);
        if (b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n') ++i;
        desde = i + 1;
    }
    if (desde < b.size()) {
        r << texto::De1252(b.mid(desde));
        inicios.push_back(desde);
    }
    inicios.push_back(b.size());
    return r;
}

bool igual(const ResultadoLectura& a, const ResultadoLectura& b) {
    return a.cantidadHojas == b.cantidadHojas && a.paginaActual == b.paginaActual &&
           a.hojasImpresas == b.hojasImpresas && a.lineasIlegibles == b.lineasIlegibles &&
           a.terminado == b.terminado;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    fuzz::silencia();
    QByteArray bytes(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    qsizetype bloque = 1 << 16;
    if (bytes.size() >= 2 && uchar(bytes[0]) == 0xFF) {
        bloque = uchar(bytes[1]) + 1;
        bytes = bytes.mid(2);
    } else if (bytes.size() < bloque) {
        // A block one byte longer than the file is read as the default one
        // (the whole file, then the end), without mapping 64 KiB every walk.
        bloque = bytes.size() + 1;
    }
    std::vector<qint64> inicios;
    const QStringList lineas = parte(bytes, inicios);

    const QString ruta = fuzz::escribe("reporte.prn", bytes);
    QStringList cargadas;
    FUZZ_EXIGE(CargaReporte(ruta, cargadas));
    FUZZ_EXIGE(cargadas == lineas);

    ArchivoReporte archivo(bloque);
    FUZZ_EXIGE(archivo.abre(ruta));
    {
        QString linea;
        qint64 inicio = -1, fin = -1;
        int n = 0;
        while (archivo.siguiente(linea, &inicio, &fin)) {
            FUZZ_EXIGE(n < lineas.size());
            FUZZ_EXIGE(linea == lineas[n]);
            FUZZ_EXIGE(inicio == inicios[size_t(n)]);
            FUZZ_EXIGE(fin == inicios[size_t(n) + 1]);
            ++n;
        }
        FUZZ_EXIGE(n == lineas.size());
        FUZZ_EXIGE(archivo.compruebaLectura());
        // Coming back to a line's first byte reads that line again.
        for (int k : {0, int(lineas.size()) / 2, int(lineas.size()) - 1}) {
            if (k < 0 || k >= lineas.size()) continue;
            archivo.vuelveA(inicios[size_t(k)]);
            FUZZ_EXIGE(archivo.siguiente(linea, &inicio));
            FUZZ_EXIGE(linea == lineas[k] && inicio == inicios[size_t(k)]);
        }
    }

    // The walks are what each input costs: a search walks a long input only
    // for the whole report's printing and preview, so that it keeps its
    // pace; the page ranges and the preview's pass on the short ones, and on
    // every input replayed.
    const bool todas = fuzz::repaso || lineas.size() <= kLineasTodasLasPasadas;
    const int salto = todas ? LineaPaginaSalteada(lineas) : 0;
    const RangoPaginas rangos[] = {{}, {true, 2, 4}, {true, 1, 1}};
    for (const RangoPaginas& rango : rangos) {
        Grabador entera(lineas.size()), leida(lineas.size());
        const ResultadoLectura a = RecorreReporte(lineas, ModoLectura::Impresion, rango, entera);
        const ResultadoLectura b = RecorreReporte(archivo, ModoLectura::Impresion, rango, leida);
        FUZZ_EXIGE(igual(a, b));
        FUZZ_EXIGE(entera.llamadas == leida.llamadas);

        Grabador previaEntera(lineas.size()), previaLeida(lineas.size());
        const ResultadoLectura c =
            RecorreReporte(lineas, ModoLectura::Previa, rango, previaEntera, 7);
        const ResultadoLectura d =
            RecorreReporte(archivo, ModoLectura::Previa, rango, previaLeida, 7);
        FUZZ_EXIGE(igual(c, d));
        FUZZ_EXIGE(previaEntera.llamadas == previaLeida.llamadas);
        if (!todas) break;

        // The preview's pass and its pictures.
        Grabador pasada;
        IndicePrevia indice;
        const ResultadoLectura e = RecorrePrevia(archivo, rango, pasada, indice, 7);
        FUZZ_EXIGE(archivo.compruebaLectura());
        FUZZ_EXIGE(indice.lineaSalteada == salto);
        Grabador antes;  // the whole walk of what the pass read
        const ResultadoLectura f =
            salto ? RecorreReporte(lineas.mid(0, salto - 1), ModoLectura::Previa, rango, antes, 7)
                  : c;
        const std::vector<Llamada>& esperadas = salto ? antes.llamadas : previaEntera.llamadas;
        FUZZ_EXIGE(igual(e, f));
        FUZZ_EXIGE(indice.tramos.size() == size_t(e.cantidadHojas));
        std::vector<std::vector<Llamada>> porHoja(size_t(e.cantidadHojas));
        std::vector<Llamada> estructura;
        for (const Llamada& l : esperadas) {
            if (!esDibujo(l)) {
                estructura.push_back(l);
                continue;
            }
            FUZZ_EXIGE(l.hoja >= 0 && l.hoja < e.cantidadHojas);
            porHoja[size_t(l.hoja)].push_back(l);
        }
        FUZZ_EXIGE(pasada.llamadas == estructura);  // the pass draws nothing
        for (int h = -1; h <= e.cantidadHojas; ++h) {
            Grabador hoja;
            DibujaHojaPrevia(archivo, indice, h, hoja);
            FUZZ_EXIGE(archivo.compruebaLectura());
            const bool existe = h >= 0 && h < e.cantidadHojas;
            FUZZ_EXIGE(existe ? hoja.llamadas == porHoja[size_t(h)] : hoja.llamadas.empty());
        }
    }
    return 0;
}
