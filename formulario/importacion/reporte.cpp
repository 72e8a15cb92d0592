/*
 * Lays out an import's error report as positioned lines, sent to the print functions of impresion.
 * Opening stores the heading, resets the counters and prints the first heading. Each later line
 * takes the next position, and filling a page prints the heading again through the same line
 * writer. The print destination is state outside the object, so a report must be opened before
 * lines are inserted and closed after the last.
 */
#include "formulario/importacion/reporte.h"

#include "comun/impresion/escritor.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/texto/texto.h"

namespace importacion {

bool Reporte::abre(const QString& ruta, const Cabecera& cabecera) {
    cabecera_ = cabecera;
    linea_ = 1;
    hoja_ = 0;
    impresion::DestinoImpresion = QStringLiteral("ARCHIVO");
    if (!impresion::AbreReporte(ruta)) return false;
    CabeceraReporteImportacion();
    return true;
}

void Reporte::InsertaLineaRep(const QString& texto) {
    impresion::ImprimePosRellena(100, 700 + 270 * linea_, 5, texto, 0, false, 8, hoja_);
    // Position 50 breaks the page at once, with linea_ already 51, so the break goes at y 14470
    // and still carries the old page number. A report whose last line falls there ends with a page
    // holding only the heading.
    if (++linea_ <= 50) return;
    impresion::ImprimePos(100, 700 + 270 * linea_, QStringLiteral("pNuevaHoja"), false, 8, hoja_);
    ++hoja_;
    linea_ = 1;
    // This calls back into InsertaLineaRep, but the heading's seven lines only bring linea_ to 8,
    // so no second break can nest; 43 positions remain for the body.
    CabeceraReporteImportacion();
}

void Reporte::CabeceraReporteImportacion() {
    impresion::ImprimeLinea(QStringLiteral("<!font!>Courier New<!/font!>"));
    if (cabecera_.conHojas) impresion::ImprimeLinea(QStringLiteral("<!nHojas!>1<!/nHojas!>"));
    impresion::ImprimeLinea(QStringLiteral("<!fontsize!>8<!/fontsize!>"));
    impresion::ImprimeLinea(QStringLiteral("<!bold!>"));
    // A page header every 50 lines: the clock's local time read once a
    // second, its texts made once a second too.
    // (its local date and time are what the texts read; the zone's offset
    // is dear to ask)
    auto al = [](Instante& i, const QDateTime& hora, auto texto) -> const QString& {
        const QDate d = hora.date();
        const QTime t = hora.time();
        // A null text marks a cache not yet filled, and an invalid time is never served from it.
        if (!hora.isValid() || i.texto.isNull() || i.fecha != d || i.hora != t) {
            i.fecha = d;
            i.hora = t;
            i.texto = texto(hora);
        }
        return i.texto;
    };
    // The page number is joined outside the cached text, which would otherwise repeat the old
    // number on pages begun within the same second.
    InsertaLineaRep(al(fecha_, texto::AhoraAlSegundo(),
                       [](const QDateTime& h) {
                           return texto::FormatFecha(h.date(), "dd/mm/yyyy") + texto::Space(90);
                       }) +
                    QStringLiteral("Pag . ") + QString::number(hoja_ + 1));
    InsertaLineaRep(al(reloj_, texto::AhoraAlSegundo(),
                       [](const QDateTime& h) { return texto::FormatFechaHora(h, "hh:mm:ss"); }));
    InsertaLineaRep(cabecera_.titulo);
    InsertaLineaRep(QStringLiteral("RUC :") + cabecera_.ruc);
    InsertaLineaRep(QString());
    InsertaLineaRep(cabecera_.columnas);
    InsertaLineaRep(cabecera_.guiones);
    impresion::ImprimeLinea(QStringLiteral("<!/bold!>"));
}

bool Reporte::cierra() { return impresion::CierraReporte(); }

}  // namespace importacion
