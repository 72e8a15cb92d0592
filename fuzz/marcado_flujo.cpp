// The print markup read from the file a line at a time, as the printer, the
// PDF and the preview read it, against the same bytes read whole: the
// streaming reader (ArchivoReporte) gives the lines a plain split of the
// bytes gives, each with the byte span it stands on; its walks
// (RecorreReporte over the file) make the same canvas calls, with the same
// result, as the walks over the lines; the preview's pass (RecorrePrevia)
// creates the same pictures the whole walk creates, and each picture drawn
// later (DibujaHojaPrevia) gets exactly the drawings the whole walk gave it.
// A file that skips pages: the pass stops on the line the whole check names,
// having done what the whole walk does with the lines before it.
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

// Every call as a line of text: kind, picture or sheet, arguments.
struct Grabador : Lienzo {
    QStringList llamadas;
    void nuevaHoja(int hoja, Orientacion o, quint32 fondo) override {
        llamadas << QStringLiteral("H %1 %2 %3")
                        .arg(hoja)
                        .arg(o == Orientacion::Vertical ? 'V' : 'H')
                        .arg(fondo);
    }
    void fondo(int hoja, quint32 color) override {
        llamadas << QStringLiteral("F %1 %2").arg(hoja).arg(color);
    }
    void texto(int hoja, int x, int y, const QString& t, bool negrita, int tamano) override {
        llamadas << QStringLiteral("T %1 %2 %3 %4 %5 ")
                            .arg(hoja)
                            .arg(x)
                            .arg(y)
                            .arg(negrita)
                            .arg(tamano) +
                        t;
    }
    void cuadro(int hoja, int x1, int y1, int x2, int y2) override {
        llamadas << QStringLiteral("C %1 %2 %3 %4 %5").arg(hoja).arg(x1).arg(y1).arg(x2).arg(y2);
    }
};

bool esDibujo(const QString& llamada) { return llamada[0] == 'T' || llamada[0] == 'C'; }
int hojaDe(const QString& llamada) { return llamada.section(' ', 1, 1).toInt(); }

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

    const RangoPaginas rangos[] = {{}, {true, 2, 4}, {true, 1, 1}};
    for (const RangoPaginas& rango : rangos) {
        Grabador entera, leida;
        const ResultadoLectura a = RecorreReporte(lineas, ModoLectura::Impresion, rango, entera);
        const ResultadoLectura b = RecorreReporte(archivo, ModoLectura::Impresion, rango, leida);
        FUZZ_EXIGE(igual(a, b));
        FUZZ_EXIGE(entera.llamadas == leida.llamadas);

        Grabador previaEntera, previaLeida;
        const ResultadoLectura c =
            RecorreReporte(lineas, ModoLectura::Previa, rango, previaEntera, 7);
        const ResultadoLectura d =
            RecorreReporte(archivo, ModoLectura::Previa, rango, previaLeida, 7);
        FUZZ_EXIGE(igual(c, d));
        FUZZ_EXIGE(previaEntera.llamadas == previaLeida.llamadas);

        // The preview's pass and its pictures.
        Grabador pasada;
        IndicePrevia indice;
        const ResultadoLectura e = RecorrePrevia(archivo, rango, pasada, indice, 7);
        FUZZ_EXIGE(archivo.compruebaLectura());
        const int salto = LineaPaginaSalteada(lineas);
        FUZZ_EXIGE(indice.lineaSalteada == salto);
        Grabador antes;  // the whole walk of what the pass read
        const ResultadoLectura f =
            salto ? RecorreReporte(lineas.mid(0, salto - 1), ModoLectura::Previa, rango, antes, 7)
                  : c;
        const QStringList& esperadas = salto ? antes.llamadas : previaEntera.llamadas;
        FUZZ_EXIGE(igual(e, f));
        FUZZ_EXIGE(indice.tramos.size() == size_t(e.cantidadHojas));
        std::vector<QStringList> porHoja(size_t(e.cantidadHojas));
        QStringList estructura;
        for (const QString& l : esperadas) {
            if (!esDibujo(l)) {
                estructura << l;
                continue;
            }
            const int h = hojaDe(l);
            FUZZ_EXIGE(h >= 0 && h < e.cantidadHojas);
            porHoja[size_t(h)] << l;
        }
        FUZZ_EXIGE(pasada.llamadas == estructura);  // the pass draws nothing
        for (int h = -1; h <= e.cantidadHojas; ++h) {
            Grabador hoja;
            DibujaHojaPrevia(archivo, indice, h, hoja);
            FUZZ_EXIGE(archivo.compruebaLectura());
            const bool existe = h >= 0 && h < e.cantidadHojas;
            FUZZ_EXIGE(hoja.llamadas == (existe ? porHoja[size_t(h)] : QStringList()));
        }
    }
    return 0;
}
