// The companions' argument string on arbitrary command lines: the bytes, cut
// at NUL bytes, are the arguments.
//
// Invariants: an accepted argument is 36 characters; its key (document type,
// number without blanks, form code, period and week) and, when asked for,
// the host's value are letters and digits only; a refusal says why.
#include "comun/envio/argumento.h"

#include <QByteArrayList>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "fuzz/comun_fuzz.h"

namespace {

bool LetrasYDigitos(const QString& t) {
    for (const QChar c : t)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    QStringList argumentos;
    for (const QByteArray& a :
         QByteArray(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo))
             .split('\0'))
        argumentos << QString::fromUtf8(a);
    for (const bool conValorHost : {false, true}) {
        envio::Argumento arg;
        QString error;
        if (!envio::Argumento::Corta(argumentos, conValorHost, &arg, &error)) {
            FUZZ_EXIGE(!error.isEmpty());
            continue;
        }
        FUZZ_EXIGE(arg.texto().size() == envio::LargoArgumento);
        FUZZ_EXIGE(LetrasYDigitos(arg.claveArchivo()));
        if (conValorHost) FUZZ_EXIGE(LetrasYDigitos(arg.valorHost()));
    }
    return 0;
}
