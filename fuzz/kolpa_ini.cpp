// KOLPA.INI read and write-back on arbitrary files. The input is the file;
// its first byte picks the key to write (one of the file's own keys, or a
// new one) and its last bytes give the value.
//
// Invariants: the written key reads back as written; every other key of the
// file reads as it did before (each line is read in its own encoding, so a
// write changes how no other line reads); a value is never longer than 254
// characters; reading never fails on any input.
#include <QStringDecoder>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "comun/config/config.h"
#include "comun/texto/texto.h"
#include "fuzz/comun_fuzz.h"

namespace {

const QString kDefecto = QStringLiteral("\u0001defecto");

using Par = std::pair<QString, QString>;  // section, key

bool esUtf8(const QByteArray& b) {
    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = d(b);  // decoding happens on conversion
    (void)s;
    return !d.hasError();
}

// The sections and keys of the file by the file's own rules, read loosely:
// whatever LeePerfil makes of them is compared, not this list.
std::vector<Par> pares(const QByteArray& bytes) {
    std::vector<Par> r;
    QString seccion;
    for (const QByteArray& b : bytes.split('\n')) {
        const QString l = esUtf8(b) ? QString::fromUtf8(b) : texto::De1252(b);
        const QString t = l.trimmed();
        if (t.startsWith('[')) {
            const qsizetype c = t.indexOf(']');
            seccion = t.mid(1, c < 0 ? -1 : c - 1).trimmed();
        } else if (!t.startsWith(';') && l.contains('=')) {
            const QString k = l.left(l.indexOf('=')).trimmed();
            if (!k.isEmpty()) r.push_back({seccion, k});
        }
    }
    return r;
}

// A value that a one-line key can hold: printable ASCII, at most 254.
QString valorDe(const QByteArray& b) {
    QString v;
    for (char c : b.right(40))
        if (c >= 0x20 && c < 0x7F) v += QChar(c);
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    fuzz::silencia();
    const QByteArray bytes(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    const QString ini = fuzz::escribe("KOLPA.INI", bytes);
    std::vector<Par> claves = pares(bytes);
    if (claves.size() > 60) claves.resize(60);  // each read parses the whole file
    claves.push_back({"Options", "SysPath"});
    claves.push_back({"Options", "ClaveNueva"});
    claves.push_back({"SeccionNueva", "Clave"});
    std::vector<QString> antes;
    for (const auto& [s, k] : claves) {
        const QString v = config::LeePerfil(s, k, kDefecto, ini);
        FUZZ_EXIGE(v.size() <= config::LargoMaximoValor);
        antes.push_back(v);
    }

    // Only sections and keys that a file line can name are written.
    const Par& destino = claves[largo ? datos[0] % claves.size() : 0];
    for (const QString& n : {destino.first, destino.second})
        if (n.contains(']') || n.contains('=') || n.contains('\r') || n.contains('\n') ||
            n.startsWith(';') || n.startsWith('[') || n != n.trimmed() || n.isEmpty())
            return 0;
    const QString valor = valorDe(bytes);
    if (!config::EscribePerfil(destino.first, destino.second, valor, ini)) return 0;

    FUZZ_EXIGE(config::LeePerfil(destino.first, destino.second, kDefecto, ini) == valor);
    for (size_t i = 0; i < claves.size(); ++i) {
        const auto& [s, k] = claves[i];
        if (s.compare(destino.first, Qt::CaseInsensitive) == 0 &&
            k.compare(destino.second, Qt::CaseInsensitive) == 0)
            continue;
        FUZZ_EXIGE(config::LeePerfil(s, k, kDefecto, ini) == antes[i]);
    }
    return 0;
}
