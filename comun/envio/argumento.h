#pragma once
// The argument string the suite host gives sendcheck and summaryrep: one
// command-line element of fixed 1-based positions.
//   1-2 document type, 3-17 document number, 18-21 form code,
//   22-27 period (the year and "00"), 28 week, 29-36 the host's value.
#include <QString>
#include <QStringList>

namespace envio {

inline constexpr int LargoArgumento = 36;

class Argumento {
public:
    // Cuts and checks the program's arguments (without the program name).
    // Exactly one element of at most 36 characters, padded with blanks: a
    // shell that split it at the number's blanks would shift every position.
    // conValorHost: positions 29-36 must be eight letters or digits.
    // False with *error set to the message for the first bad field.
    static bool Corta(const QStringList& argumentos, bool conValorHost, Argumento* arg,
                      QString* error);

    const QString& texto() const { return texto_; }  // 36 characters
    QString campo(int desde, int hasta) const;       // 1-based, inclusive

    QString tipoDoc() const { return campo(1, 2); }
    int tipoDocNumero() const;                       // Val of 1-2
    QString numero() const { return campo(3, 17); }  // unchanged
    QString numeroSinBlancos() const;                // 3-17 trimmed
    QString formulario() const { return campo(18, 21); }
    QString ejercicio() const { return campo(22, 25); }
    QString periodo() const { return campo(22, 27); }
    QString semana() const { return campo(28, 28); }
    QString valorHost() const { return campo(29, 36); }

    // Document type, number without blanks, form code, period and week.
    QString claveArchivo() const;

private:
    QString texto_;
};

}  // namespace envio
