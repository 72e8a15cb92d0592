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
    if (++linea_ <= 50) return;
    impresion::ImprimePos(100, 700 + 270 * linea_, QStringLiteral("pNuevaHoja"), false, 8, hoja_);
    ++hoja_;
    linea_ = 1;
    CabeceraReporteImportacion();
}

void Reporte::CabeceraReporteImportacion() {
    impresion::ImprimeLinea("<!font!>Courier New<!/font!>");
    if (cabecera_.conHojas) impresion::ImprimeLinea("<!nHojas!>1<!/nHojas!>");
    impresion::ImprimeLinea("<!fontsize!>8<!/fontsize!>");
    impresion::ImprimeLinea("<!bold!>");
    // A page header every 50 lines: the clock's local time read once a second.
    InsertaLineaRep(texto::FormatFecha(texto::AhoraAlSegundo().date(), "dd/mm/yyyy") +
                    texto::Space(90) + "Pag . " + QString::number(hoja_ + 1));
    InsertaLineaRep(texto::FormatFechaHora(texto::AhoraAlSegundo(), "hh:mm:ss"));
    InsertaLineaRep(cabecera_.titulo);
    InsertaLineaRep("RUC :" + cabecera_.ruc);
    InsertaLineaRep(QString());
    InsertaLineaRep(cabecera_.columnas);
    InsertaLineaRep(cabecera_.guiones);
    impresion::ImprimeLinea("<!/bold!>");
}

bool Reporte::cierra() { return impresion::CierraReporte(); }

}  // namespace importacion
