/*
 * Checks typed values against fixed rules, adds up stored percentages and offers two small
 * helpers. The checks do not call one another: a date comes down to three numbers, an address to
 * which parts are filled in, and an e-mail passes a chain of refusals. The percentage total reads
 * the database with the Ejercicio and Formulario held in estado.
 */
#include "formulario/shell/validaciones.h"

#include <limits>
#include <stdexcept>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "formulario/shell/estado.h"

namespace comunes {

bool FechaNoPosterior(const QString& fecha) {
    const QDate hoy = texto::Hoy();
    const int dia = static_cast<int>(texto::Val(texto::Mid(fecha, 1, 2)));
    const int mes = static_cast<int>(texto::Val(texto::Mid(fecha, 4, 2)));
    const int anio = static_cast<int>(texto::Val(texto::Right(fecha, 4)));
    // The first part that differs decides: with today 15/03/2019, "20/02/2019" passes on its month
    // and its day is not compared.
    if (anio != hoy.year()) return anio < hoy.year();
    if (mes != hoy.month()) return mes < hoy.month();
    return dia <= hoy.day();
}

QString ValidaDireccion(const QString& numero, const QString& kilometro, const QString& manzana,
                        const QString& interior, const QString& departamento, const QString& lote,
                        const QString& referencia) {
    const QString num = texto::Trim(numero);
    const bool hayNumero = !num.isEmpty();
    const bool hayKm = !texto::Trim(kilometro).isEmpty();
    const bool hayManzana = !texto::Trim(manzana).isEmpty();
    const bool hayInterior = !texto::Trim(interior).isEmpty();
    const bool hayDepartamento = !texto::Trim(departamento).isEmpty();
    const bool hayLote = !texto::Trim(lote).isEmpty();
    const bool hayReferencia = !texto::Trim(referencia).isEmpty();

    if (hayNumero && (hayManzana || hayLote))
        return "Si tiene información en Número, no deberá tener información en Km, Manzana/Lote  o "
               "viceversa";
    if (hayNumero && hayKm) return "Si tiene Kilómetro no podrá tener información en Número";
    if (hayManzana != hayLote) return "Debe ingresar la manzana y el lote";
    // The check above leaves block and lot both present or both absent. An interior or a
    // department needs that pair, a number or a kilometre; an address with every part empty
    // passes.
    if ((hayInterior || hayDepartamento) && !hayNumero && !hayKm && !(hayManzana && hayLote))
        return "Ingrese el Número o  la manzana y el lote ";
    if (num == "SN" && !hayReferencia)
        return "La referencia es obligatoria si es que indicó SN en el número";
    return QString();
}

bool ValidaCorreo(const QString& correo) {
    const QString s = texto::LCase(texto::Trim(correo));
    if (s.isEmpty()) return false;
    const int arroba = texto::InStr(s, "@");
    // The position is 1-based, so at least three characters must stand before the "@".
    if (arroba <= 3) return false;
    const QString local = texto::Left(s, arroba - 1);
    const QString dominio = texto::Mid(s, arroba + 1);
    if (dominio.startsWith("com.") || dominio.startsWith("gob.")) return false;
    for (const char* vacio : {"no_tengo_correo", "no_tengo_coreo"})
        if (local.startsWith(QLatin1String(vacio)) || dominio.endsWith(QLatin1String(vacio)))
            return false;
    if (dominio == QLatin1String(DominioCorreoRechazado)) return false;

    bool vistaArroba = false;
    int ultimaMarca = 0;  // 1-based position of the "@" or of the last "." after it
    for (int p = 1; p <= s.size(); ++p) {
        const QChar c = s[p - 1];
        const bool valido = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                            c == '-' || c == '.' || c == '@';
        if (!valido) return false;
        if (c == '@') {
            if (vistaArroba) return false;
            vistaArroba = true;
            ultimaMarca = p;
        } else if (c == '.' && vistaArroba) {
            if (p - ultimaMarca - 1 < 2) return false;
            ultimaMarca = p;
        }
    }

    const int ultimoPunto = static_cast<int>(s.lastIndexOf('.')) + 1;
    if (ultimoPunto == 0 || ultimoPunto < arroba) return false;
    const int final = static_cast<int>(s.size()) - ultimoPunto;
    if (final != 2 && final != 3) return false;
    // The loop above let digits and underscores through on both sides; the domain admits neither.
    for (const QChar c : dominio)
        if (!((c >= 'a' && c <= 'z') || c == '.' || c == '-')) return false;
    return true;
}

QVariant TotalPorcentajeSocios() {
    const QString sql = "SELECT porcentaje FROM TMPFKXESOCIOS WHERE PERIODO = ? AND FORMULARIO = ?";
    datos::Recordset rs = estado::Base().abre(sql, {estado::Ejercicio, estado::Formulario});
    if (rs.vacio()) return 0;
    double total = 0;
    for (rs.primero(); !rs.eof(); rs.siguiente()) total += texto::Val(rs.texto("porcentaje"));
    return texto::Format(total, "####0.00");
}

int PosicionUltima(const QString& texto, const QString& caracter) {
    if (caracter.size() != 1) return 0;
    // lastIndexOf counts from 0 and gives -1 when absent, so "." in "a.b.c" gives 4 and a missing
    // one 0.
    return static_cast<int>(texto.lastIndexOf(caracter[0])) + 1;
}

QString IncrementaPos(short& contador, short incremento) {
    // The sum is made in int, so 32767 + 1 is seen as 32768 and refused before it is narrowed.
    const int nuevo = contador + incremento;
    if (nuevo < std::numeric_limits<short>::min() || nuevo > std::numeric_limits<short>::max())
        throw std::overflow_error("IncrementaPos: desbordamiento");
    contador = static_cast<short>(nuevo);
    return QString::number(nuevo);
}

}  // namespace comunes
