/*
 * Describes the cost movement annex as data: money columns, headings, tab steps, stored tables and
 * titles. Movimiento317A fills one DescripcionMovimiento and the constructor hands it to
 * AnexoMovimiento, which builds the dialog around the grid. Headings and tab steps point to
 * columns by their index in the column list, so inserting or moving a column means renumbering
 * both.
 */
#include "formulario/detalles/activos/frmanexo317a.h"

namespace detalles {

using namespace activos;

namespace {

// The lengths match the masks: 11 digits take 14 characters once grouped, one digit more than
// kMonto's 10 and 13.
const controles::PoliticaMonto kSaldo{11, "##########0", 14, "##,###,###,##0", false, false, false};
const controles::PoliticaMonto kMonto{10, "#########0", 13, "#,###,###,##0", false, false, false};
// Same digits as kMonto; the shown length is 13 plus the two parentheses of a retirement.
const controles::PoliticaMonto kRetiro{10, "#########0", 15, "#,###,###,##0", true, false, false};

Columna Monto(const char* arreglo, const char* columna, Enter enter = Enter::Siguiente) {
    return {.arreglo = arreglo,
            .columna = columna,
            .politica = kMonto,
            .enter = enter,
            .cambio = Cambio::FilaYColumna,
            .enSaldo = true};
}

Columna Retiro(const char* arreglo, const char* columna, Enter enter = Enter::Siguiente) {
    // Starting from Monto keeps a retirement in the same row and column totals. The retiro flag is
    // also what CalcularTotal counts: the two such columns here select the cost formula.
    Columna c = Monto(arreglo, columna, enter);
    c.politica = kRetiro;
    c.retiro = true;
    return c;
}

}  // namespace

DescripcionMovimiento Movimiento317A() {
    DescripcionMovimiento d;
    d.clase = QStringLiteral("FrmAnexo317A");
    Columna saldo = Monto("txtSaldoIni", "saldoini");
    saldo.politica = kSaldo;
    saldo.mascaraGuardado = "##########0";
    d.tabla.columnas = {
        saldo,
        Monto("TxtAdiCompMej", "AdiCompMej"),
        Monto("TxtAdiAportes", "AdiAportes"),
        Monto("TxtAdiCosto", "AdiCosto"),
        Monto("TxtAdiIncMayorVal", "AdiIncMayorVal", Enter::VistaDerecha),
        Monto("TxtAdiIncRevVol", "AdiIncRevVol"),
        Monto("TxtAdiOtras", "AdiOtras"),
        Retiro("TxtRetVentas", "RetVentas"),
        Retiro("TxtRetOtros", "RetOtros", Enter::VistaIzquierda),
        {.arreglo = "TxtTotal",
         .columna = "SaldoFin",
         .tecleada = false,
         .enfocable = false,
         .tecla = Tecla::Ninguna,
         .cambio = Cambio::Casilla,
         .mascaraGuardado = "##########0"},
    };
    // Costo (3, 3, 2, 1) covers columns 3 to 3 from level 2, one level high, under the
    // reorganisation heading over columns 3 to 4. The first number keys a label map shared with
    // the class names (0, 3 to 11, 22 and 23), so it must stay unique.
    d.tabla.encabezados = {
        {16, "                             SALDOS INICIALES al  01/01/", 0, 0, 0, 3, true},
        {12, "ADICIONES", 1, 6, 0, 1},
        {13, "Compras y mejoras", 1, 1, 1, 2},
        {29, "Aportes", 2, 2, 1, 2},
        {20, QString::fromUtf8("Reorganización de sociedades"), 3, 4, 1, 1},
        {21, "Costo", 3, 3, 2, 1},
        {1, "Incremento por el mayor valor", 4, 4, 2, 1},
        {2, QString::fromUtf8("Incremento por Revaluación Voluntaria"), 5, 5, 1, 2},
        {27, "                          Otras", 6, 6, 1, 2},
        {14, "RETIROS", 7, 8, 0, 1},
        {30, "                                Ventas", 7, 7, 1, 2},
        {31, "                                Otros", 8, 8, 1, 2},
        {15, "                             SALDOS FINALES al 31/12/", 9, 9, 0, 3, true},
    };
    d.tabla.nivelesEncabezado = 3;
    d.tabla.encabezadoClase =
        QStringLiteral("                                             CLASE DE ACTIVO  FIJO");
    d.tabla.filaTotales = true;
    d.tabla.recortaCasilla = false;
    // Tab runs through rows 1 to 9 in columns 0 to 4, then again from row 1 in columns 5 to 8;
    // Enter on column 4 instead goes on to column 5 of its own row.
    d.tabla.tabulacion = {
        {PasoTab::Cajas, 1, 9, {0, 1, 2, 3, 4}},
        {PasoTab::Cajas, 1, 9, {5, 6, 7, 8}},
        {PasoTab::Aceptar},
        {PasoTab::Barra},
        {PasoTab::Cancelar},
        {PasoTab::Importar},
        {PasoTab::Cajas, 10, 10, {0, 1, 2, 4, 5, 6, 7, 8, 3}},
    };
    d.tablaDatos = QStringLiteral("FKXEMOV_IME");
    d.tablaHistoria = QStringLiteral("HFKXEMOV_IME");
    d.modoImportacion = QStringLiteral("6");
    d.titulos = [](const QString& casilla) {
        QString t = QStringLiteral("RESUMEN DEL MOVIMIENTO DE INMUEBLES, MAQUINARIA Y EQUIPO");
        if (casilla == QLatin1String("380"))
            t = QStringLiteral("RESUMEN DEL MOVIMIENTO DE INVERSIONES INMOBILIARIAS");
        else if (casilla == QLatin1String("381"))
            t = QStringLiteral(
                "RESUMEN DEL MOVIMIENTO DE ACTIVOS ADQUIRIDOS EN ARRENDAMIENTO FINANCIERO");
        return std::pair<QString, QString>{t, QString()};
    };
    return d;
}

FrmAnexo317A::FrmAnexo317A(QWidget* padre) : AnexoMovimiento(Movimiento317A(), padre) {}

}  // namespace detalles
