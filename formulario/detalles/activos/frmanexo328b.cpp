/*
 * Describes the accumulated depreciation annex as data, with a rate column, six charge columns,
 * their total and one retirement column. Movimiento328B builds the description and the constructor
 * passes it to AnexoMovimiento. The flags on each column decide which sums it enters, and headings
 * and tab steps refer to columns by index, so a change in the column order must be carried into
 * both lists.
 */
#include "formulario/detalles/activos/frmanexo328b.h"

namespace detalles {

using namespace activos;

namespace {

const controles::PoliticaMonto kSaldo{11, "##########0", 14, "##,###,###,##0", false, false, false};
const controles::PoliticaMonto kMonto{10, "#########0", 13, "#,###,###,##0", false, false, false};
const controles::PoliticaMonto kRetiro{10, "#########0", 15, "#,###,###,##0", true, false, false};
// Six characters hold the highest rate the grid keeps, 100.00.
const controles::PoliticaMonto kTasa{6, "###.#0", 6, "##0.#0", false, false, false};
const controles::PoliticaMonto kCargos{15,    "##########0", 15,   "##,###,###,##0",
                                       false, false,         false};

// A charge counts twice over, in the row's final balance and in the period's total, so a change in
// it recomputes both.
Columna Cargo(const char* arreglo, const char* columna, Enter enter = Enter::Siguiente) {
    return {.arreglo = arreglo,
            .columna = columna,
            .politica = kMonto,
            .enter = enter,
            .cambio = Cambio::FilaYCargos,
            .enSaldo = true,
            .enCargos = true};
}

}  // namespace

DescripcionMovimiento Movimiento328B() {
    DescripcionMovimiento d;
    d.clase = QStringLiteral("FrmAnexo328B");
    // The charge on initial balances takes the 11-digit policy, like the balance column, where the
    // other charges have 10 digits.
    Columna cargoSaldo = Cargo("TxtCarDPSaldoIni", "CarDPSaldoIni");
    cargoSaldo.politica = kSaldo;
    // The final balance adds up the enSaldo columns: 0, 2 to 7 and 9. Column 8, the charges'
    // total, is left out because its parts 2 to 7 are already in; flagging it would count the
    // charges twice. The single retirement column makes CalcularTotal use the depreciation
    // formula.
    d.tabla.columnas = {
        {.arreglo = "txtSaldoIni",
         .columna = "saldoini",
         .politica = kSaldo,
         .cambio = Cambio::Fila,
         .enSaldo = true},
        {.arreglo = "TxtDeprec",
         .columna = "Deprec",
         .politica = kTasa,
         .tecla = Tecla::Tasa,
         .cambio = Cambio::TopeTasa,
         .mascaraGuardado = "##0.#0"},
        cargoSaldo,
        Cargo("TxtCarDPCompMej", "CarDPCompMej"),
        Cargo("TxtCarDPCosto", "CarDPCosto"),
        Cargo("TxtCarDPIncMayorVal", "CarDPIncMayorVal", Enter::VistaDerecha),
        Cargo("TxtCarDPIncRevVol", "CarDPIncRevVol"),
        Cargo("TxtCarDPOtras", "CarDPOtras"),
        {.arreglo = "TxtCarDPTotCarPer",
         .columna = "CarDPTotCarPer",
         .tecleada = false,
         .politica = kCargos,
         .tecla = Tecla::Tab,
         .cambio = Cambio::FilaYCargos},
        {.arreglo = "TxtRetVentas",
         .columna = "RetVentas",
         .politica = kRetiro,
         .enter = Enter::VistaIzquierda,
         .cambio = Cambio::Fila,
         .retiro = true,
         .enSaldo = true},
        {.arreglo = "TxtTotal",
         .columna = "SaldoFin",
         .tecleada = false,
         .tecla = Tecla::Ninguna,
         .cambio = Cambio::Casilla},
    };
    // Four levels deep: column 4 lies under the period's charge (level 0), ADICIONES (1), the
    // reorganisation (2) and Costo (3). In each column the levels must add up to four, as 1 + 3
    // does over column 2, or a gap shows.
    d.tabla.encabezados = {
        {16, "                           SALDOS INICIALES al 01/01/", 0, 0, 0, 4, true},
        {18, "                     %       DEPRE CIACION", 1, 1, 0, 4},
        {17, "CARGO POR DEPRECIACION DEL PERIODO", 2, 8, 0, 1},
        {19, "De Saldos Iniciales", 2, 2, 1, 3},
        {12, "ADICIONES", 3, 7, 1, 1},
        {13, "   Compras, mejoras y aportes", 3, 3, 2, 2},
        {20, QString::fromUtf8("Reorganización de sociedades"), 4, 5, 2, 1},
        {21, "Costo", 4, 4, 3, 1},
        {1, "Incremento por el mayor valor", 5, 5, 3, 1},
        {2, QString::fromUtf8("Incremento por Revaluación Voluntaria"), 6, 6, 2, 2},
        {27, "                               Otras", 7, 7, 2, 2},
        {28, "                         TOTAL CARGOS DEL PERIODO", 8, 8, 1, 3},
        {14, "                             RETIRO POR VENTAS Y OTROS", 9, 9, 0, 4},
        {15, "                             SALDOS FINALES al 31/12/", 10, 10, 0, 4, true},
    };
    d.tabla.nivelesEncabezado = 4;
    d.tabla.encabezadoClase =
        QStringLiteral("                                            CLASE DE ACTIVO    FIJO");
    // Without a totals row the grid builds no row 0, and the casilla total is taken straight from
    // the ten final balances.
    d.tabla.filaTotales = false;
    d.tabla.recortaCasilla = true;
    // The final balances have a tab step of their own, visited from class 1 to 9 after the
    // editable rows. Class 10 comes after the buttons, in plain column order.
    d.tabla.tabulacion = {
        {PasoTab::Cajas, 1, 9, {0, 1, 2, 3, 4, 5}},
        {PasoTab::Cajas, 1, 9, {6, 7, 8, 9}},
        {PasoTab::Cajas, 1, 9, {10}},
        {PasoTab::Aceptar},
        {PasoTab::Barra},
        {PasoTab::Cancelar},
        {PasoTab::Importar},
        {PasoTab::Cajas, 10, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    d.tablaDatos = QStringLiteral("FKXEMOVDA_IME");
    d.tablaHistoria = QStringLiteral("HFKXEMOVDA_IME");
    d.modoImportacion = QStringLiteral("7");
    // Only 383 uses the second title line; any other casilla gets the general title and an empty
    // second line.
    d.titulos = [](const QString& casilla) {
        if (casilla == QLatin1String("383"))
            return std::pair<QString, QString>{
                QStringLiteral("RESUMEN DEL MOVIMIENTO DE LA DEPRECIACION DE INVER "
                               "INMOBILIARIAS, ACTIVOS ADQUIRIDOS"),
                QStringLiteral("EN ARRENDAMIENTO FINANCIERO E IME ACUMULADOS")};
        return std::pair<QString, QString>{
            QStringLiteral("RESUMEN DEL MOVIMIENTO DE LA DEPRECIACION ACUMULADA DE INMUEBLES, "
                           "MAQUINARIA Y EQUIPO"),
            QString()};
    };
    d.activarCasillas = true;
    return d;
}

FrmAnexo328B::FrmAnexo328B(QWidget* padre) : AnexoMovimiento(Movimiento328B(), padre) {}

}  // namespace detalles
