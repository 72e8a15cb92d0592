#pragma once
// What the stand-in host does around a sending: the stored declarations it
// can send, and the run of sendcheck and then summaryrep on one of them with
// the argument string they take.
#include <QString>
#include <vector>

namespace datos {
class Base;
}

namespace suite {

struct DeclaracionGuardada {
    QString ruc;
    QString nombre;
    QString ejercicio;
};

// The stored declarations of form 0KZO, by taxpayer and year.
std::vector<DeclaracionGuardada> DeclaracionesGuardadas(datos::Base& base);

// The argument string: "06", the RUC padded to 15, "0KZO", the year and
// "00", week "0" and the host's eight-digit number.
QString ArgumentoEnvio(const QString& ruc, const QString& ejercicio, const QString& numero);
// The generated declaration's file in TMP: TMP/ + the file key + ".TXT".
QString ArchivoDeclaracion(const QString& carpetaSuite, const QString& ruc,
                           const QString& ejercicio);

struct ResultadoEnvio {
    int verificacion = -1;  // sendcheck's exit status (-1: did not run)
    int resumen = -1;       // summaryrep's, when the check passed
    QString mensajes;       // what both wrote to standard error
    QString archivo;        // the file shown: the .ERR or the hand-over .TXT
    QString contenido;
};

// Writes the generated declaration's file (a one-line stand-in for the
// sending's own), runs sendcheck with the argument as one element and, when
// it passes, summaryrep. programas: the folder above Balanceo/ and Reporte/.
ResultadoEnvio VerificaYResume(const QString& programas, const QString& carpetaSuite,
                               const DeclaracionGuardada& d, const QString& numero);

}  // namespace suite
