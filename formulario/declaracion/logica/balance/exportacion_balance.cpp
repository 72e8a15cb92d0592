/*
 * Lays out the working trial balance as a fixed-width text listing and writes it to a file.
 * ExportaBalance opens the file, sends the headings and then passes the same open archive on for
 * the table's rows. Each row becomes one line of text, and an empty text means the row is left
 * out. The file name is built apart, for the caller to turn into a path.
 */
#include "formulario/declaracion/logica/balance/exportacion_balance.h"

#include "comun/texto/texto.h"

namespace balance {

using texto::Space;

namespace {

// The amounts in the listing's order: the NIIF pair before the balance-sheet
// and results pairs, with six blanks between.
constexpr const char* kAntes[] = {"saldos_ini_d", "saldos_ini_h", "mov_ejerci_d", "mov_ejerci_h",
                                  "suma_mayor_d", "suma_mayor_h", "saldo_deudor", "saldo_acreed",
                                  "tran_cance_d", "tran_cance_h", "impli_niif_d", "impli_niif_h"};
constexpr const char* kDespues[] = {"cuenta_bal_a", "cuenta_bal_p", "result_nat_p", "result_nat_g"};

}  // namespace

QString NombreExportacion(const QString& formulario, const QString& ruc) {
    return "QVR" + formulario + "_" + ruc + ".txt";
}

// The column headings are fixed texts, not derived from kAntes and kDespues, so a change of order
// or width there has to be repeated here by hand.
QStringList CabeceraExportacion(const QString& formulario, const QString& ruc,
                                const QString& ejercicio) {
    return {
        Space(4) + "VORKA",
        Space(5) + formulario + Space(90) + "BALANCE DE COMPROBACION HISTORICO",
        Space(5) + "RUC : " + ruc,
        QString(),
        Space(10) + "        Saldos Iniciales      " + "   Movimiento del Ejercicio   " +
            "        Sumas del Mayor       " + "      Saldos al 31/12/" + ejercicio +
            "    Transferencias y Cancelaciones" +
            QString::fromUtf8(" Ajuste por adecuación o Implicancia NIIF") +
            "  Cuentas de Balance       " + "    Resultados por Naturaleza ",
        Space(3) + "Cuenta " + "     Debe           Haber     " + "    Debe          Haber       " +
            "     Debe           Haber     " + "     Deudor         Acreedor  " +
            "    Debe          Haber       " + "          Debe          Haber             " +
            " Activo        Pasivo      " + QString::fromUtf8("    Pérdidas       Ganancias  "),
    };
}

QString LineaExportacion(const datos::Recordset::Registro& fila) {
    QString montos;
    for (const char* c : kAntes) montos += texto::CampoDerecha(fila.texto(c), 15);
    montos += Space(6);
    for (const char* c : kDespues) montos += texto::CampoDerecha(fila.texto(c), 15);
    // The gap is blank too, so a row without amounts trims to nothing. The test must precede the
    // account code, which would fill the line.
    if (texto::Trim(montos).isEmpty()) return QString();
    // 3 + 7 + 12 x 15 + 6 + 4 x 15 = 256 characters; the first amount's field starts at position
    // 11, cuenta_bal_a's at 197.
    return Space(3) + texto::CampoIzquierda(fila.texto("codigo"), 7) + montos;
}

void EscribeDetalleExportacion(datos::Base& base, texto::Archivo1252& archivo) {
    for (const auto& r : base.abre("SELECT * FROM TMPFKZABALANCE")) {
        const QString l = LineaExportacion(r);
        if (!l.isEmpty()) archivo.escribeLinea(l);
    }
}

bool ExportaBalance(datos::Base& base, const QString& ruta, const QString& formulario,
                    const QString& ruc, const QString& ejercicio) {
    texto::Archivo1252 f;
    // The table is read only once the file is open.
    if (!f.abre(ruta)) return false;
    for (const QString& l : CabeceraExportacion(formulario, ruc, ejercicio)) f.escribeLinea(l);
    EscribeDetalleExportacion(base, f);
    // Results of single writes are not looked at here; the answer is the one closing gives.
    return f.cierra();
}

}  // namespace balance
