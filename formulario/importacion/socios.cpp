// The partners' line checks: 26 in a fixed order, none stopping the next,
// the consolidated row's fixed form, then the registered-partner test.
#include <QDate>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/importacion/consultas.h"
#include "formulario/importacion/importador.h"
#include "formulario/importacion/validadores.h"

namespace importacion {

namespace {

// dd/mm/yyyy as yyyymmdd: characters 7-10, 4-5, 1-2.
QString Ordenable(const QString& f) {
    return texto::Mid(f, 7, 4) + texto::Mid(f, 4, 2) + texto::Mid(f, 1, 2);
}

bool Entero(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// A field without blanks mostly has none: it comes back shared, uncopied.
QString SinEspacios(const QString& s) {
    if (!s.contains(u' ')) return s;
    QString r = s;
    return r.remove(u' ');
}

// Format(v, "00"): a partner's type, a whole number below 100, is its two
// digits, texts made once and shared.
QString DosCifras(double v) {
    static const std::array<QString, 100> cifras = [] {
        std::array<QString, 100> t;
        for (int i = 0; i < 100; ++i) t[size_t(i)] = QString::number(i).rightJustified(2, u'0');
        return t;
    }();
    if (v >= 0 && v < 100 && v == std::trunc(v)) return cifras[size_t(v)];
    return texto::Format(v, "00");
}

// The dates' fixed limits, made once.
const QDate kDesdeNacimiento(1850, 1, 1);
const QDate kHastaNacimiento(2500, 1, 1);
const QDate kDesdeConstitucion(1900, 1, 1);

// The suite utility's ValidaFecha with its limits read once: a date, not
// before `desde` nor after `hasta` (an invalid limit: no bound).
// texto::FechaDesdeDisplay, the last text's date kept: a file's lines mostly
// share their dates.
QDate Fecha(const QString& f) {
    struct Ultima {
        std::array<char16_t, 12> texto{};
        qsizetype n = 0;
        QDate fecha;  // of the empty text at first: none
    };
    thread_local Ultima u;
    const QStringView t(f);
    if (t.size() == u.n && MismoTexto(t, QStringView(u.texto.data(), u.n))) return u.fecha;
    const QDate d = texto::FechaDesdeDisplay(f);
    if (t.size() <= qsizetype(u.texto.size())) {
        std::copy_n(t.utf16(), t.size(), u.texto.data());
        u.n = t.size();
        u.fecha = d;
    }
    return d;
}

bool FechaEntre(const QString& f, QDate desde, QDate hasta) {
    const QDate d = Fecha(f);
    return d.isValid() && !(desde.isValid() && d < desde) && !(hasta.isValid() && d > hasta);
}

// 31/12 of the tax year; none when the year reads no date, and then no date
// is within it.
std::optional<QDate> FinDeEjercicio(const QString& ejercicio) {
    thread_local std::optional<std::pair<QString, std::optional<QDate>>> leido;
    if (!leido || !MismoTexto(leido->first, ejercicio)) {
        const QDate d = texto::FechaDesdeDisplay(QStringLiteral("31/12/") + ejercicio);
        leido.emplace(QString(ejercicio.constData(), ejercicio.size()),
                      d.isValid() ? std::optional<QDate>(d) : std::nullopt);
    }
    return leido->second;
}

// The partner key of a line's type, document type and number.
ClaveSocio Clave(double tipoSocio, double tipoDoc, const QString& numero) {
    // A type beyond an int ("20600000005") is no type: check 4 refuses the
    // line, and -1 names no stored row.
    const bool cabe = tipoDoc > std::numeric_limits<int>::min() - 1.0 &&
                      tipoDoc < std::numeric_limits<int>::max() + 1.0;
    return {DosCifras(tipoSocio), cabe ? int(tipoDoc) : -1, numero};
}

bool Excede(const ContextoLinea& ctx, const ClaveSocio& k, double porcentaje) {
    const qint64 suma = ctx.consultas.PorcentajesSocios(ctx.ruc, ctx.ejercicio, ctx.formulario,
                                                        k.tipoSocio, k.tipoDoc, k.numero);
    // Ten-thousandths up to 1e15 are exact in a double and far from qint64's
    // ends; a percentage beyond them (20 digits) is above any sum, or below.
    const double diezmilesimos = texto::Redondea(porcentaje * 10000);
    if (!(std::fabs(diezmilesimos) < 1e15)) return diezmilesimos > 0;
    return suma + qint64(diezmilesimos) > 100 * 10000;
}

}  // namespace

ClaveSocio ClaveDeSocio(const Campos& c) {
    return Clave(texto::Val(c[0]), texto::Val(SinEspacios(c[1])), c[2]);
}

bool ExcedePorcentaje(const ContextoLinea& ctx, const Campos& c, double porcentaje) {
    return Excede(ctx, ClaveDeSocio(c), porcentaje);
}

Veredicto ValidaSocios(Campos& c, const ContextoLinea& ctx) {
    Veredicto v;
    const auto& util = ctx.consultas.util();
    const double t = texto::Val(c[0]);
    const QString f2 = SinEspacios(c[1]);
    const double d = texto::Val(f2);
    const QString tipoDoc = TextoNumero(d);
    // The type's short name of the line's field 2 as it stands, looked up
    // once: its code until the consolidated row rewrites it.
    std::optional<QString> corto;
    bool reescrita = false;
    auto linea = [&](const QString& mensaje) {
        if (!corto)
            corto = ctx.consultas.DescTipoDocumento(
                reescrita ? TextoNumero(texto::Val(SinEspacios(c[1]))) : tipoDoc, 2);
        return Compone(ctx, {{*corto, 15}, {c[2], 20}}, mensaje);
    };
    auto falla = [&](const QString& mensaje) {
        v.aceptada = false;
        v.lineas << linea(mensaje);
    };
    const QString &f1 = c[0], &f3 = c[2], &f4 = c[3], &f5 = c[4], &f6 = c[5], &f7 = c[6];
    const bool t4 = t == 4, t5 = t == 5, extranjero = t == 3 || t == 4;

    if (f1.isEmpty()) falla(QStringLiteral("El tipo de socio está en blanco"));
    if (!f1.isEmpty() && !(t == 1 || t == 2 || t == 3 || t == 4 || t == 5))
        falla(QStringLiteral("El tipo de socio no es válido."));
    if (t4 && !c[1].isEmpty()) falla(QStringLiteral("No debe Registrar Tipo de documento."));
    if (!t4) {
        // A document type that is no whole number ("6A") is no type at all.
        const bool valido =
            (f2.isEmpty() || Entero(f2)) && ctx.consultas.TipoDocPermitido(tipoDoc, 97);
        if (!valido)
            falla(QStringLiteral("El tipo de documento no es válido."));
        else if (t == 2 && d != 6)
            falla(
                QStringLiteral("El tipo de documento no es válido. Para Persona Juridica "
                               "Domiciliado solo se debe registrar RUC"));
    }
    if (!t5 && f3.isEmpty()) falla(QStringLiteral("El número de documento está en blanco"));
    if (!f3.isEmpty()) {
        if (!ctx.consultas.DatosTipoDoc(tipoDoc, f3)) {
            falla(QStringLiteral("El número de documento es inválido"));
        } else {
            if (d == 6 && !util.ValidaRuc(f3))
                falla(QStringLiteral("El número de RUC es inválido"));
            if (d == 1 && f3.size() != 8)
                falla(QStringLiteral("El Número de DNI debe ser de 8 dígitos"));
        }
    }
    if (f3.size() > 15) falla(MensajeAncho(3, 15));
    const QString razon = QStringLiteral(" Debe registrar Razón Social o Apellidos y Nombres.");
    if (!t5 && f4.isEmpty()) falla(razon);
    if (!f4.isEmpty() && !util.ValidaCaracteres(f4, true)) falla(razon);
    const QString nacimientoInvalido = QStringLiteral("La fecha de nacimiento no es válida.");
    if (d == 1 && f5.isEmpty()) falla(QStringLiteral("Debe registar la fecha de Nacimiento."));
    if (d == 1 && !f5.isEmpty() && !FechaEntre(f5, kDesdeNacimiento, kHastaNacimiento))
        falla(nacimientoInvalido);
    const bool sinNacimiento = t4 || d == 0 || d == 4 || d == 6 || d == 7 || d == 9;
    if (sinNacimiento && !f5.isEmpty())
        falla(QStringLiteral(
            "Para este Tipo de persona/documento no debe registrar la fecha de nacimiento."));
    // A birth date no check above looked at must still be a date.
    if (d != 1 && !sinNacimiento && !f5.isEmpty() && !FechaEntre(f5, {}, {}))
        falla(nacimientoInvalido);
    if (extranjero && f6.isEmpty()) falla(QStringLiteral("Debe registrar el país de Residencia."));
    if (extranjero && !f6.isEmpty() && !ctx.consultas.ExisteParam("976", f6))
        falla(QStringLiteral("El código de país es inválido."));
    if (f7.isEmpty()) {
        falla(QStringLiteral("Debe registrar el Porcentaje de participación."));
    } else {
        const double p = texto::Val(f7);
        // the key as ClaveDeSocio reads it: t, d and field 3 are the line's still
        if (Excede(ctx, Clave(t, d, f3), p))
            falla(QStringLiteral(
                "La sumatoria de los porcentajes ingresados de  todos los socios  supera el "
                "máximo permitido."));
        if (p > 100) falla(QStringLiteral("La cantidad ingresada supera el máximo permitido."));
        if (p < 0) falla(QStringLiteral("El Porcentaje no puede ser negativo."));
        if (p == 0) falla(QStringLiteral("El Porcentaje no puede ser 0."));
        const int punto = f7.indexOf(u'.');
        if (p < 100 && punto >= 0 && f7.size() - punto - 1 > 2)
            falla(QStringLiteral("El Porcentaje debe tener máximo 2 decimales."));
        if (f7.size() > 6)
            falla(QStringLiteral("El Porcentaje ingresado debe tener memos de 6 caracteres."));
    }
    if (t5) {
        const QString inicio = QStringLiteral("01/01/") + ctx.ejercicio;
        c[1] = QStringLiteral("99");
        corto.reset();
        reescrita = true;
        c[2] = QStringLiteral("000000000000");
        c[3] = QStringLiteral("CONSOLIDADO OTROS SOCIOS");
        c[4] = inicio;
        c[5] = QString();
        c[7] = inicio;
    } else {
        const QString& f8 = c[7];
        if (f8.isEmpty())
            falla(QStringLiteral("Debe registar la fecha en que se constituye como socio."));
        const std::optional<QDate> fin = FinDeEjercicio(ctx.ejercicio);
        if (!f8.isEmpty() && !(fin && FechaEntre(f8, kDesdeConstitucion, *fin)))
            falla(QStringLiteral("La fecha en que se constituye como socio no es válida."));
        if (!f5.isEmpty() && Ordenable(f5) > Ordenable(f8))
            falla(QStringLiteral(
                "La Fecha en que se constituye como socio, asociado, participacionista u otro no "
                "puede ser menor que la fecha de nacimiento."));
    }
    if (v.aceptada) MarcaDuplicado(v, ctx, c, [&] { return linea(kYaExisteDocumento); });
    AvisaCortes(v, ctx, c, linea);
    return v;
}

std::function<bool(const Veredicto&, const Cuentas&)> LimiteSocios(datos::Base& base,
                                                                   const Dueno& dueno, int maximo) {
    auto inicio = std::make_shared<std::optional<int>>();
    return [&base, dueno, maximo, inicio](const Veredicto& v, const Cuentas& c) {
        if (!*inicio)
            *inicio = base.escalar(
                              "SELECT count(*) FROM TMPFKXESOCIOS WHERE TIP_DOC_D = 6 AND "
                              "Doc_id_d = ? AND periodo = ? AND Formulario = ?",
                              {dueno.ruc, dueno.ejercicio, dueno.formulario})
                          .toInt();
        if (v.nueva) return **inicio + c.adicionados + 1 <= maximo;
        if (v.modificada) return c.modificados + 1 <= maximo;
        return true;
    };
}

}  // namespace importacion
