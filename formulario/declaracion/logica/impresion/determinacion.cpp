// Page 2: tax determination, credits, tax debt with the balance to settle
// and the form of payment, and the ITF.
#include <QString>

#include "comun/datos/datos.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/impresion/hoja.h"
#include "formulario/declaracion/logica/impresion/paginas.h"
#include "formulario/declaracion/logica/impresion/presencia.h"

namespace impresion_declaracion {

using namespace hoja;

namespace {

// HojaDeterminacion passes this same number to NuevaHoja and to every write after it, so the whole
// sheet lands on one page.
constexpr int kPagina = 2;

// Coordinates in these row types count from the row's top. A box is 270 deep and most rows step by
// 270, so consecutive rows share an edge: the row at 300 ends at 570, where the next begins.
const Tipo kTitulo{F(Fuente::Etiqueta, 300, 50, true, 9), C(150, 0, 11000, 270)};
const Tipo kSubtitulo{F(Fuente::Etiqueta, 300, 50), C(150, 0, 11000, 270)};
const Tipo kVacia{C(150, 0, 11000, 270)};
// The number box ends at 8900, where the value box starts; move both edges together or the columns
// separate.
const Tipo kValor{
    F(Fuente::Etiqueta, 300, 50), C(150, 0, 11000, 270),      F(Fuente::Numero, 8550, 50),
    C(8500, 0, 8900, 270),        F(Fuente::Valor, 9000, 50), C(8900, 0, 11000, 270),
};
// 610 has no box of its own around the value, 686 has.
const Tipo kCoeficiente610{
    F(Fuente::Numero, 8550, 50), C(8500, 0, 8900, 270),      F(Fuente::Etiqueta, 300, 50),
    C(150, 0, 11000, 270),       F(Fuente::Valor, 9000, 50),
};
const Tipo kCoeficiente686{
    F(Fuente::Numero, 8550, 50), C(8500, 0, 8900, 270), F(Fuente::Etiqueta, 300, 50),
    F(Fuente::Valor, 9000, 50),  C(150, 0, 11000, 270), C(8900, 0, 11000, 270),
};
// Income tax and ITF columns; the ITF number and value only with an ITF box.
const Tipo kDeuda{
    F(Fuente::Etiqueta, 300, 50), C(150, 0, 11000, 270),       F(Fuente::Numero, 6050, 50),
    C(8500, 0, 8900, 270),        F(Fuente::Valor, 6500, 50),  C(8900, 0, 11000, 270),
    F(Fuente::Numero2, 8550, 50), F(Fuente::Valor2, 9000, 50),
};

// The balance to settle, three rows high, and the frame of the debt rows.
const Tipo kSaldo{
    T(300, 50, " SALDO POR"),
    C(150, 0, 1500, 810),
    T(1600, 50, " A FAVOR DEL"),
    T(3300, 50, "1.- Devolución"),
    C(3200, 0, 4950, 540),
    T(5000, 150, "137"),
    C(3200, 0, 5350, 540),
    V(137, Regla::Marca, 5200, 150),
    C(6400, 0, 8500, 540),
    T(6050, 150, "138"),
    C(5350, 0, 6000, 540),
    V(138, Regla::Monto, 6500, 150),
    C(6000, 0, 11000, 540),
    C(8500, 0, 8900, 540),
    T(300, 320, "REGULARIZAR"),
    T(1600, 320, "CONTRIBUYENTE"),
    T(3300, 320, "2.- Aplic. F. P."),
    T(1600, 590, " A FAVOR DEL FISCO"),
    C(1500, 540, 6000, 810),
    C(1500, 540, 6400, 810),
    T(6050, 590, "139"),
    C(8500, 540, 8900, 810),
    V(139, Regla::Monto, 6500, 590),
    C(8900, 540, 11000, 810),
    T(8550, 590, "161"),
    V(161, Regla::Monto, 9000, 590),
    C(150, 810, 6400, 2700),
    C(150, 810, 6000, 2700),
};

// kCheque holds this function, not its text, so the global is read when the block is written.
// LeeChequeBanco has to run before that.
QString cheque(const esquema::ContextoDeclaracion&) {
    return AlineaDerecha(impresion::ChequeReporte, 16);
}
QString banco(const esquema::ContextoDeclaracion&) {
    return AlineaDerecha(impresion::BancoReporte, 16);
}
// DescBanco gives at most 12 characters, so the name always fits the 16 it is aligned in.
QString nombreBanco(const esquema::ContextoDeclaracion& ctx) {
    return AlineaDerecha(DescBanco(ctx, impresion::BancoReporte), 16);
}

// Both words are printed whatever the payment; the boxes at 6000-6400 and 8500-8900 stay empty
// here. The X of kEfectivo or kCheque, written at the same top, falls into one of them.
const Tipo kFormaPago{
    T(300, 50, "Forma de Pago"), C(150, 0, 6000, 270),   C(6000, 0, 6400, 270),
    T(6500, 50, "EFECTIVO"),     C(6400, 0, 8500, 270),  C(8500, 0, 8900, 270),
    T(9000, 50, "CHEQUE"),       C(8900, 0, 11000, 270),
};
const Tipo kEfectivo{T(6050, 50, " X ")};
// The cheque mark and its two rows (number, bank).
const Tipo kCheque{
    T(8550, 50, " X "),       T(300, 320, "Número de Cheque"),
    C(150, 270, 6000, 540),   T(8550, 320, "012"),
    C(8500, 270, 8900, 540),  E(cheque, 9000, 320),
    C(8900, 270, 11000, 540), T(300, 590, "Banco"),
    C(150, 540, 6000, 810),   T(6050, 590, "015"),
    C(6000, 540, 6400, 810),  E(banco, 6500, 590),
    C(6400, 540, 8500, 810),  E(nombreBanco, 9000, 590),
    C(8500, 540, 11000, 810),
};

// A row keeps the address of its type, so the type must outlive it; the constants above do.
Fila valor(int top, int casilla) { return {top, &kValor, EtiquetaCasilla(casilla), casilla}; }
Fila titulo(int top, const QString& texto) { return {top, &kTitulo, texto}; }
Fila subtitulo(int top, const char* texto) { return {top, &kSubtitulo, texto}; }
// An itf of 0 means the row has no ITF box, as with 142. x moves the label only: 200 for the lines
// that open with a sign, 3300 for the amount to pay.
Fila deuda(int top, const char* texto, int renta, int itf, int x = 300, bool negrita = false) {
    Fila f{top, &kDeuda, texto, renta, itf};
    f.xEtiqueta = x;
    f.etiquetaNegrita = negrita;
    return f;
}
// Takes the type as an argument because 610 and 686 draw different boxes; the rule replaces the
// row's default format for the value.
Fila coeficiente(int top, int casilla, const Tipo* tipo) {
    Fila f{top, tipo, EtiquetaCasilla(casilla), casilla};
    f.regla = Regla::Coeficiente;
    return f;
}

// Sections 2 and 3, down to the balance to settle.
const std::vector<Fila>& filasDeterminacion() {
    // Built on the first call and kept, so the box labels are looked up once. Tops are absolute: a
    // section title leaves one row free above it (4080 + 270 = 4350, title at 4620), and the last
    // row ends at 9750 + 270 = 10020, exactly kTopSaldo.
    static const std::vector<Fila> f{
        titulo(300, "2.-  DETERMINACION DEL IMPUESTO A LA RENTA"),
        valor(570, 100),
        valor(840, 101),
        valor(1110, 103),
        valor(1380, 105),
        valor(1650, 106),
        valor(1920, 107),
        valor(2190, 120),
        valor(2460, 108),
        {2730, &kVacia},
        valor(3000, 110),
        valor(3270, 113),
        valor(3540, 111),
        coeficiente(3810, 610, &kCoeficiente610),
        coeficiente(4080, 686, &kCoeficiente686),
        titulo(4620,
               "3.-  DETERMINACION DE LA DEUDA TRIBUTARIA-CREDITOS CONTRA EL IMPUESTO A LA RENTA"),
        subtitulo(4890, "Créditos sin Devolución"),
        valor(5160, 123),
        valor(5430, 136),
        valor(5700, 134),
        valor(5970, 126),
        valor(6240, 125),
        valor(6510, 504),
        subtitulo(6780, "Créditos con devolución"),
        valor(7050, 127),
        valor(7320, 128),
        valor(7590, 130),
        valor(7860, 124),
        valor(8130, 129),
        valor(8400, 506),
        valor(8670, 131),
        subtitulo(8940, "Otros"),
        valor(9210, 279),
        titulo(9750, "4.- DEUDA TRIBUTARIA" + QString(40, ' ') + "Imp. Renta 3ra." +
                         QString(15, ' ') + "ITF"),
    };
    return f;
}

// These seven rows fill the frame that kSaldo draws from 810 to 2700 below its top: 10020 + 810 =
// 10830 is the first row and 12450 + 270 = 12720 is kTopPago. Adding a row means deepening that
// frame and moving what follows.
const std::vector<Fila>& filasDeuda() {
    static const std::vector<Fila> f{
        deuda(10830, "Actualización del saldo", 142, 0),
        deuda(11100, "Total Deuda Tributaria", 505, 565),
        deuda(11370, "(-)Saldo a favor del exportador", 141, 143, 200),
        deuda(11640, "(-)Pagos realizados antes de presentar esta declaración", 144, 163, 200),
        deuda(11910, "(+)Interés moratorio", 145, 164, 200),
        deuda(12180, "SALDO DE LA DEUDA TRIBUTARIA", 146, 165),
        deuda(12450, "IMPORTE A PAGAR", 180, 181, 3300, true),
    };
    return f;
}

// Section 5 from its top S.
std::vector<Fila> filasItf(int s) {
    // Not static, unlike the other lists, because its top depends on the form of payment.
    std::vector<Fila> f{titulo(s, "5.-  ITF - IMPUESTO A LAS TRANSACCIONES FINANCIERAS")};
    int top = s;
    // The top advances before each row, so the first box sits 270 below the title: with s = 12990
    // they run from 13260 to 14610.
    for (int c : {155, 156, 157, 158, 159, 160}) f.push_back(valor(top += 270, c));
    return f;
}

constexpr int kTopSaldo = 10020;
constexpr int kTopPago = 12720;

}  // namespace

// Besides answering, this fills the globals that cheque, banco and nombreBanco read later.
bool LeeChequeBanco(const esquema::ContextoDeclaracion& ctx) {
    impresion::DeclaracionEnviada = ctx.DesdeHistorico;
    const TablaLectura cab = TablaDeclaracion(ctx, "CAB");
    const datos::Recordset rs = ctx.Base.abre(
        "SELECT bcolibrad, nrocheque FROM " + cab.tabla + " WHERE " + cab.condicion, cab.valores);
    if (!rs.vacio()) {
        const QVariant bco = rs.valor("bcolibrad");
        // Null, empty and exactly one blank all count as no bank. The cheque number is taken only
        // together with a bank; otherwise both globals keep what they held.
        if (!bco.isNull() && bco.toString() != " " && !bco.toString().isEmpty()) {
            impresion::BancoReporte = datos::TextoDe(bco);
            // A Null cheque number prints empty.
            impresion::ChequeReporte = rs.texto("nrocheque");
        }
    }
    // The answer comes from the global, not from the row just read.
    return !impresion::BancoReporte.isEmpty();
}

// Characters 38-49 of the bank's row in list 004, trimmed.
QString DescBanco(const esquema::ContextoDeclaracion& ctx, const QString& codigo) {
    return texto::Trim(parametros::DescParam(ctx.Base, "004", codigo, 12, 38));
}

void HojaDeterminacion(const esquema::ContextoDeclaracion& ctx) {
    NuevaHoja(kPagina);
    Escribe(ctx, filasDeterminacion(), kPagina);
    EscribeBloque(ctx, kSaldo, kTopSaldo, kPagina);
    Escribe(ctx, filasDeuda(), kPagina);
    EscribeBloque(ctx, kFormaPago, kTopPago, kPagina);
    // Section 5 starts right under the payment row, at 12990.
    int s = kTopPago + 270;
    if (LeeChequeBanco(ctx)) {
        EscribeBloque(ctx, kCheque, kTopPago, kPagina);
        // The cheque block adds two rows, number and bank, and ends 810 below kTopPago, so section
        // 5 moves down to 13530.
        s += 540;
    } else {
        EscribeBloque(ctx, kEfectivo, kTopPago, kPagina);
    }
    Escribe(ctx, filasItf(s), kPagina);
}

}  // namespace impresion_declaracion
