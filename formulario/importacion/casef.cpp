// The detail of a financial-statement casilla by counterpart: document type
// and number, names or business name, and the balance.
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/importacion/consultas.h"
#include "formulario/importacion/validadores.h"

namespace importacion {

// Checks one line of the detail and goes through to the end whatever it finds, so a line can carry
// messages on its document, its names and its balance at once. Fields are read up to c[7].
Veredicto ValidaCasillaDetalle(Campos& c, const ContextoLinea& ctx) {
    Veredicto v;
    const auto& util = ctx.consultas.util();
    auto falla = [&](const QString& mensaje) {
        v.aceptada = false;
        v.lineas << Compone(ctx, {{"     ", -1}, {c[0], 12}, {c[1], 20}}, mensaje);
    };
    const double tipo = texto::Val(c[0]);
    const QString codigo = TextoNumero(tipo);
    // Numbered from 1 as the user counts them, so f3 is c[2]. They are references into the line,
    // not copies.
    const QString &f3 = c[2], &f4 = c[3], &f5 = c[4], &f6 = c[5], &f7 = c[6], &f8 = c[7];
    // f4 and f6 are required and f5 may stay empty; each may hold 20 characters. The caller
    // supplies the text for a missing name, as the reason differs.
    auto nombres = [&](const QString& mensajeFaltan) {
        if (f4.isEmpty() || f6.isEmpty()) falla(mensajeFaltan);
        if (f4.size() > 20 || f5.size() > 20 || f6.size() > 20)
            falla("Apellidos y Nombres no pueden exceder de 20 caracteres");
    };
    if (c[0].isEmpty()) {
        falla("El tipo de documento está en blanco");
    } else {
        if (!ctx.consultas.TipoDocPermitido(codigo, 88))
            falla("El tipo de documento no es válido.");
        // Type 99 stands for no single counterpart: its number and names are not examined, only
        // that the third field is exactly "0".
        if (tipo == 99) {
            if (f3.isEmpty())
                falla("Para CONSOLIDADOS (Tipo 99) registrar 0 en el tercer campo");
            else if (f3 != "0")
                falla("Registrar 0 ya que para CONSOLIDADOS no se registran Nombres y Apellidos");
        } else {
            if (c[1].isEmpty()) falla("El número de documento está en blanco");
            // The RUC test runs only once the general rule for the type has accepted the number.
            if (!ctx.consultas.DatosTipoDoc(codigo, c[1]))
                falla("El número de documento es inválido");
            else if (tipo == 6 && !util.ValidaRuc(c[1]))
                falla("El número de RUC es inválido");
            // Types other than 0 and 6 must give names; those two choose between names ("1") and
            // business name ("0").
            if (tipo != 0 && tipo != 6) {
                if (f3 != "1") falla("Debe consignar Nombres");
                nombres(
                    "Si el tipo de documento es diferente de RUC debe registrar por lo menos "
                    "Apellido Paterno y Nombres.");
            } else if (f3 != "1" && f3 != "0") {
                falla("Debe registrar 1 o 0 según vaya a consignar : 1=Nombres  0=Razón Social");
            } else if (f3 == "0") {
                if (f7.isEmpty()) falla("Si indicó 0 debe registrar Razón Social.");
            } else {
                nombres("Si indicó 1 debe registrar por lo menos Apellido Paterno y Nombres.");
            }
        }
    }
    if (f8.isEmpty())
        falla("Debe registar el Saldo. Numérico de hasta 12 posiciones sin Decimales ni comas");
    else if (!util.ValidaNumeroDoc2(f8) || f8.size() > 12)
        falla("El Saldo debe ser Numérico de hasta 12 posiciones sin Decimales ni comas");
    const double saldo = texto::Val(f8);
    // Strictly more than 3 UIT: with a UIT of 5000, 15000 is refused and 15001 passes. Type 99 is
    // exempt from this floor and only has to differ from 0.
    if (tipo != 99 && saldo <= 3 * texto::Val(ctx.uit)) falla("El Saldo debe ser Mayor a 3 UIT");
    if (tipo == 99 && saldo == 0) falla("El Saldo no puede ser 0");
    // A refused line is not handed to the duplicate check, so it cannot affect how other lines
    // with its document are judged.
    if (v.aceptada)
        MarcaDuplicado(v, ctx, c, [&] {
            return Compone(ctx, {{"     ", -1}, {c[0], 12}, {c[1], 20}}, kYaExisteDocumento);
        });
    AvisaCortes(v, ctx, c, [&](const QString& m) {
        return Compone(ctx, {{"     ", -1}, {c[0], 12}, {c[1], 20}}, m);
    });
    return v;
}

}  // namespace importacion
