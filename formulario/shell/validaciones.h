#pragma once
// Checks of what the user typed in the detail dialogs (dates, addresses,
// e-mail), the partners' percentage total, and two text helpers of the
// importers and the print engine.
#include <QString>
#include <QVariant>

namespace comunes {

// True when the "dd/mm/yyyy" date is not after texto::Hoy(). Day, month and
// year are the numbers that characters 1-2, 4-5 and the last four give (0 when
// none); the date itself is not checked.
bool FechaNoPosterior(const QString& fecha);

// The first address rule that fails, or "". Every part is trimmed first.
QString ValidaDireccion(const QString& numero, const QString& kilometro, const QString& manzana,
                        const QString& interior, const QString& departamento, const QString& lote,
                        const QString& referencia);

// The misspelt provider domain that ValidaCorreo refuses.
inline constexpr const char* DominioCorreoRechazado = "gmial.com";

// True when the e-mail address (trimmed, lower-cased) is acceptable.
bool ValidaCorreo(const QString& correo);

// The percentages of TMPFKXESOCIOS for Ejercicio and Formulario added up:
// the sum as text formatted "####0.00" when there are rows (empty ones count
// 0), the number 0 when there are none. Callers compare it with 100 as a
// number.
QVariant TotalPorcentajeSocios();

// 1-based position of the last occurrence of the one character `caracter`
// in `texto`; 0 when absent or when `caracter` is not one character.
int PosicionUltima(const QString& texto, const QString& caracter);

// Adds the increment to the counter and returns its new value as text. A
// result outside the 16-bit range throws std::overflow_error and leaves the
// counter unchanged.
QString IncrementaPos(short& contador, short incremento);

}  // namespace comunes
