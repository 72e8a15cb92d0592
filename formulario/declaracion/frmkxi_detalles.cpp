// Boxes that follow rows of the database: the additions and deductions
// (103, 105) and with them 106, 107 and 120, the assistant totals (126, 128,
// 130, 131), the loss compensation (108) and the fixed-asset class totals:
// the form's side of logica/calculos (renta_neta, creditos, activo_fijo).
#include "comun/texto/texto.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/calculos/activo_fijo.h"
#include "formulario/declaracion/logica/calculos/creditos.h"
#include "formulario/declaracion/logica/calculos/renta_neta.h"
#include "formulario/declaracion/logica/vigencia.h"

namespace declaracion {

// ------------------------------------------------------ additions, deductions

Sello FrmKXI::selloLecturas(datos::Base& base) {
    if (profundidadCambio_ == 0) return Sello::De(base);
    if (cascadaSellada_ != cascadas_ || selloCascada_.conexion != base.nativo()) {
        selloCascada_ = Sello::De(base);
        cascadaSellada_ = cascadas_;
    }
    Sello s = selloCascada_;
    s.escritas = Sello::Escritas(base);
    return s;
}

void FrmKXI::Calcular103105(const QString& casilla) {
    calculo::Calcular103105(calculo(), memoria_, casilla.toInt());
}

// The snapshot is emptied first: a failing read leaves it empty.
void FrmKXI::ObtengoCas103(const QString& ruc) {
    Cas103.clear();
    calculo::InstantaneaDetalle(contextoCarga(texto::Trim(ruc), false), 103, Cas103);
}
void FrmKXI::ObtengoCas105(const QString& ruc) {
    Cas105.clear();
    calculo::InstantaneaDetalle(contextoCarga(texto::Trim(ruc), false), 105, Cas105);
}

void FrmKXI::CuadroCasilla103105(const QString& ruc) {
    calculo::RestauraDetalles(contextoCarga(texto::Trim(ruc), false), Cas103, Cas105);
}

void FrmKXI::Calcular106y107() { calculo::Calcular106y107(calculo()); }

void FrmKXI::Activar120() { calculo::Activar120(calculo()); }

void FrmKXI::RefrescarPor() { calculo::RefrescarPor(calculo()); }

// ------------------------------------------------------ assistant totals

void FrmKXI::Calcular126(int casilla) { calculo::Calcular126(calculo(), casilla); }
void FrmKXI::Calcular128(int casilla) { calculo::Calcular128(calculo(), casilla); }
void FrmKXI::Calcular130(int casilla) { calculo::Calcular130(calculo(), casilla); }
void FrmKXI::Calcular131(int casilla) { calculo::Calcular131(calculo(), casilla); }

// ------------------------------------------------------ loss compensation

void FrmKXI::Calcular108(const QString& casilla) {
    (void)casilla;
    calculo::Calcular108(calculo(), memoria_, {TxtTotalSaldo, PerdidaCargada});
}

void FrmKXI::Calcular108_2(const QString& casilla) {
    (void)casilla;
    calculo::Calcular108_2(calculo(), memoria_, {TxtTotalSaldo, PerdidaCargada});
}

// ------------------------------------------------------- fixed assets

void FrmKXI::Calcular317417(const QString& casilla) { calculo::Calcular317417(calculo(), casilla); }

void FrmKXI::Calcular328428(const QString& casilla) { calculo::Calcular328428(calculo(), casilla); }

}  // namespace declaracion
