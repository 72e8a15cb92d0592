#include "formulario/detalles/anexos_sector/anexo.h"

#include <QDate>
#include <cstdlib>
#include <stdexcept>

#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"

namespace detalles::sector::anexo {

namespace {

using calculo::Valor;

QString u8(const char* s) { return QString::fromUtf8(s); }
bool Blanco(const QString& t) { return texto::Trim(t).isEmpty(); }
std::int64_t A(const QString& t) { return std::llabs(Valor(t)); }
QString F(double v, const char* mascara) { return texto::Format(v, QString::fromLatin1(mascara)); }

const QString kVacia = QStringLiteral("__/__/____");
bool Completa(const QString& f) { return !f.contains(QLatin1Char('_')); }
bool Parcial(const QString& f) { return f.contains(QLatin1Char('_')) && f != kVacia; }
bool EsFecha(const QString& f) { return texto::FechaDesdeDisplay(f).isValid(); }

// The date rules of one date box: not a date, out of range, partly typed.
bool NoEsFecha(const QString& f) { return Completa(f) && !EsFecha(f); }
bool FueraDeRango(const QString& f, const QString& ejercicio, const utilitario::Utilitario& u) {
    return Completa(f) && EsFecha(f) && !u.ValidaFecha(f, "01/01/1950", "31/12/" + ejercicio);
}
bool ParcialInvalida(const QString& f) { return Parcial(f) && !EsFecha(f); }

std::function<QString(const Registro&)> Texto(const char* s) {
    const QString t = u8(s);
    return [t](const Registro&) { return t; };
}

}  // namespace

const Caja& Descripcion::caja(int indice) const {
    for (const Caja& c : cajas)
        if (c.indice == indice) return c;
    throw std::out_of_range("annex box " + std::to_string(indice));
}

const Descripcion& Hidrocarburos() {
    using C = Clase;
    using L = Carga;
    using O = Origen;
    static const Descripcion d{
        .caption = "Hidrocarburos - Anexo",
        .marco = "Anexo de Hidrocarburos",
        .ayuda = 1039,
        .cajas =
            {
                {0, "N°de Lote en Exploración y/o Explotación o Actividad", 15, C::Texto, L::Crudo,
                 O::Usuario, "nro_lote"},
                {1, "Descripción del Lote en Exploración y/o Explotación o Actividad", 40, C::Texto,
                 L::Crudo, O::Usuario, "des_activ_rel"},
                {4, "Plazo de Duración del Convenio (Años)", 2, C::Plazo, L::Crudo, O::Usuario,
                 "num_plazo_dura"},
                {5, "Total Activo", 12, C::Signo, L::Crudo, O::Usuario, "mto_tot_activo"},
                {6, "Total Pasivo", 12, C::Monto, L::Crudo, O::Usuario, "mto_tot_pasivo"},
                {7, "Total Patrimonio", 12, C::Signo, L::Signado, O::Usuario, "mto_tot_patrim"},
                {8, "Ventas Netas", 12, C::Monto, L::Crudo, O::Usuario, "mto_vtas_netas"},
                {9, "Costo de Ventas", 12, C::Paren, L::Paren, O::Usuario, "mto_cost_vntas"},
                {10, "Otros Ingresos", 12, C::Monto, L::Crudo, O::Usuario, "mto_otros_ingr"},
                {11, "REI del ejercicio positivo", 12, C::Monto, L::Crudo, O::Usuario,
                 "mto_rei_positi"},
                {12, "REI del ejercicio negativo", 12, C::Paren, L::Paren, O::Usuario,
                 "mto_rei_negati"},
                {13, "Otros Gastos", 12, C::Paren, L::Paren, O::Usuario, "mto_otros_gast"},
                {14, "Distribución Legal de la Renta", 12, C::Paren, L::Paren, O::Detalle,
                 "mto_dis_le_rta"},
                {15, "Resultado antes de Impto (Utilidad)", 12, C::Monto, L::Crudo, O::Bloqueada,
                 "mto_res_utilid"},
                {16, "Resultado antes de Impto (Pérdida)", 12, C::Paren, L::Paren, O::Bloqueada,
                 "mto_res_perdid"},
                {17, "Pérdida de otros contratos o activid. relacionad.", 12, C::Paren, L::Paren,
                 O::Usuario, "mto_per_ot_cnt"},
                {18, "Adiciones", 12, C::Monto, L::Crudo, O::Detalle, "mto_adiciones"},
                {19, "Deducciones", 12, C::Paren, L::Paren, O::Detalle, "mto_deduccione"},
                {20, "Total Renta Imponible", 12, C::Monto, L::Crudo, O::Calculada,
                 "mto_tot_renta"},
                {21, "Total Pérdida ", 12, C::Paren, L::Paren, O::Calculada, "mto_tot_perdida"},
                {22, "Pérdida de Ejercicios anteriores", 12, C::Paren, L::Paren, O::Usuario,
                 "mto_per_ejer_a"},
                {23, "Inversiones en la Amazonía", 12, C::Paren, L::Paren, O::Opcional,
                 "mto_inv_amazon"},
                {24, "Renta Neta Imponible", 12, C::Monto, L::Crudo, O::Bloqueada,
                 "mto_rta_neta_im"},
                {25, "Tasa del Impto a la Renta aplicada", 6, C::Tasa, L::Crudo, O::Usuario,
                 "tasa_imp_renta"},
                {26, "Impuesto Mínimo a la Renta", 12, C::Monto, L::Crudo, O::Usuario,
                 "mto_imp_min_renta"},
                {27, "Impuesto a la Renta", 12, C::Monto, L::Crudo, O::Calculada, "mto_imp_renta"},
            },
        .cambio = [](int i) -> std::vector<Paso> {
            using P = Paso;
            switch (i) {
                case 8:
                case 9:
                case 10:
                case 13:
                case 14:
                    return {P::Utilidad};
                case 11:
                case 12:
                    return {P::ParExcluyente, P::Utilidad};
                case 15:
                case 16:
                    return {P::Regla17, P::Renta};
                case 17:
                case 18:
                case 19:
                    return {P::Renta};
                case 20:
                    return {P::Regla23, P::Neta};
                case 21:
                    return {P::Regla23, P::Sistema, P::Neta};
                case 22:
                    return {P::Sistema, P::Neta};
                case 23:
                    return {P::Neta};
                case 24:
                case 25:
                case 26:
                    return {P::Impuesto};
                case 4:
                    return {P::Sistema};
                default:
                    return {};
            }
        }};
    return d;
}

QString Guardada(const QString& t, Clase c) {
    if (Blanco(t)) return {};
    switch (c) {
        case Clase::Texto:
            return t;
        case Clase::Tasa:
            return texto::Format(QVariant(t), QStringLiteral("##0.00"));
        default:
            return texto::Format(QVariant(t), QStringLiteral("################0"));
    }
}

Cargada Cargar(const QVariant& v, Carga c) {
    const QString t = v.isNull() ? QString() : v.toString();
    if (c == Carga::Crudo || t.isEmpty()) return {t, 0};
    const std::int64_t n = Valor(t);
    if (c == Carga::Signado && n >= 0) return {F(double(n), "#######,###,###,##0"), 17};
    return {F(double(std::llabs(n)), "(#####,###,###,##0)"), 17};
}

QString Edicion(const QString& t, Clase c) {
    if (t.isEmpty()) return t;
    switch (c) {
        case Clase::Texto:
        case Clase::Plazo:
            return t;
        case Clase::Tasa:
            return texto::Format(QVariant(t), QStringLiteral("##0.00"));
        case Clase::Signo:
            return QString::number(Valor(t));
        case Clase::Monto:
        case Clase::Paren:
            return QString::number(A(t));
    }
    return t;
}

Cargada Vista(const QString& t, Clase c) {
    if (t.isEmpty()) return {t, 12};
    const double v = texto::Val(t);
    switch (c) {
        case Clase::Texto:
        case Clase::Plazo:
            return {t, 0};
        case Clase::Tasa:
            return {F(v, "###0.00"), 12};
        case Clase::Monto:
            return {F(v, "###,###,###,##0"), 15};
        case Clase::Paren:
            return {F(std::abs(v), "(###,###,###,##0)"), 17};
        case Clase::Signo:
            return {v < 0 ? F(-v, "(###,###,###,##0)") : F(v, "###,###,###,##0"), 17};
    }
    return {t, 0};
}

QString OrdenFecha(const QString& f) {
    return texto::Right(f, 4) + texto::Mid(f, 4, 2) + texto::Mid(f, 1, 2);
}

const std::vector<Regla>& ReglasHidrocarburos() {
    using U = utilitario::Utilitario;
    static const std::vector<Regla> r{
        {1, [](const Registro& r, const U&) { return Blanco(r.cajas[0]) || Blanco(r.cajas[1]); },
         Texto("Debe registrar el N°de Lote en Exploración y/o Explotación o Actividad y la "
               "Descripción del Lote en Exploración y/o Explotación o Actividad."),
         0},
        {2, [](const Registro& r, const U&) { return NoEsFecha(r.firma); },
         Texto("La Fecha de firma del contrato no es Válida"), -1},
        {3, [](const Registro& r, const U& u) { return FueraDeRango(r.firma, r.ejercicio, u); },
         Texto("La Fecha de firma del contrato no es válida "), -1},
        {4, [](const Registro& r, const U&) { return ParcialInvalida(r.firma); },
         Texto("La Fecha de firma del contrato no es válida "), -1},
        {5, [](const Registro& r, const U&) { return NoEsFecha(r.vigencia); },
         Texto("La Fecha de vigencia del contrato no es Válida"), -1},
        {6, [](const Registro& r, const U& u) { return FueraDeRango(r.vigencia, r.ejercicio, u); },
         Texto("La Fecha de vigencia No es Válida "), -1},
        {7, [](const Registro& r, const U&) { return ParcialInvalida(r.vigencia); },
         Texto("La Fecha de vigencia del contrato no es válida "), -1},
        {8,
         [](const Registro& r, const U&) { return OrdenFecha(r.vigencia) < OrdenFecha(r.firma); },
         Texto("La fecha de vigencia debe ser mayor a la de firma."), -1},
        {9,
         [](const Registro& r, const U&) {
             if (Blanco(r.cajas[4])) return false;
             const std::int64_t p = Valor(r.cajas[4]);
             return p == 0 || p > 99;
         },
         Texto("El Plazo de Duración del Convenio (Años) debe ser entre 1 y 99."), 4},
        {10,
         [](const Registro& r, const U&) {
             for (int i : {8, 9, 10, 11, 12, 13, 14, 17, 18, 19, 22, 23})
                 if (!Blanco(r.cajas[i])) return false;
             return true;
         },
         Texto("Debe registrar Información en el Estado de Ganancias y Pérdidas."), -1},
        {11,
         [](const Registro& r, const U&) {
             const std::int64_t t = Valor(r.cajas[20]), a = A(r.cajas[23]);
             return t > 0 && a != 0 && 5 * a > t;
         },
         Texto("El valor de Inversión en la Amazonía no debe ser  mayor al 20% del Total de la "
               "Renta Imponible."),
         -1},
        {12, [](const Registro& r, const U&) { return Blanco(r.cajas[25]); },
         Texto("Debe registrar la tasa del impuesto a la renta aplicada."), 25},
        {13, [](const Registro& r, const U&) { return texto::Val(texto::Trim(r.cajas[25])) > 100; },
         Texto("La tasa del Tasa del Impto a la Renta aplicada no puede ser mayor a 100"), 25},
        {14, [](const Registro& r, const U&) { return Blanco(r.cajas[27]); },
         Texto("Debe registrar datos en el balance."), 27},
        {15,
         [](const Registro& r, const U&) {
             return Blanco(r.cajas[5]) || Blanco(r.cajas[6]) || Blanco(r.cajas[7]);
         },
         Texto("Debe registrar Activo, pasivo y patrimonio."), 5},
        {16,
         [](const Registro& r, const U&) {
             return Valor(r.cajas[5]) != Valor(r.cajas[6]) + Valor(r.cajas[7]);
         },
         Texto("El Activo debe ser igual al pasivo más patrimonio."), 5},
        {17,
         [](const Registro& r, const U&) {
             return Valor(r.cajas[21]) < 0 && A(r.cajas[17]) > A(r.cajas[21]);
         },
         [](const Registro& r) {
             return u8("La Pérdida de otros contratos o activid. Relacionada no puede ser mayor "
                       "S/  ") +
                    QString::number(A(r.cajas[17]) - A(r.cajas[21]));
         },
         17},
        {18,
         [](const Registro& r, const U&) {
             return Valor(r.cajas[21]) < 0 && Valor(r.cajas[17]) != 0;
         },
         Texto("Debe considerar las pérdidas de otros contratos o activid. Relacionadas como "
               "cero S/  0.00"),
         17},
    };
    return r;
}

Falla Valida(const std::vector<Regla>& reglas, const Registro& r, const utilitario::Utilitario& u) {
    for (const Regla& g : reglas)
        if (g.falla(r, u)) return {g.numero, g.mensaje(r), g.foco};
    return {};
}

}  // namespace detalles::sector::anexo
