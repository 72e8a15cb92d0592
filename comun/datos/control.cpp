#include "comun/datos/control.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

#include "comun/texto/texto.h"

namespace datos {

namespace {

QString textoColumna(const QVariant& v) {
    if (v.isNull()) return QString();
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UChar:
        case QMetaType::SChar:
            return QString::number(v.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return texto::NumeroATexto(v.toDouble());
        case QMetaType::QDate:
            return v.toDate().toString("yyyyMMdd");
        case QMetaType::QDateTime:
            return v.toDateTime().date().toString("yyyyMMdd");
        case QMetaType::QString: {
            static const QRegularExpression fechaIso(
                R"(^(\d{4})-(\d{2})-(\d{2})( \d{2}:\d{2}:\d{2})?$)");
            const QString s = v.toString();
            // only a text of a date's length and shape can be one
            if ((s.size() != 10 && s.size() != 19) || s[4] != u'-') return texto::Trim(s);
            const QRegularExpressionMatch m = fechaIso.match(s);
            if (m.hasMatch()) return m.captured(1) + m.captured(2) + m.captured(3);
            return texto::Trim(s);
        }
        default:
            return QString();
    }
}

bool esEntero(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UChar:
        case QMetaType::SChar:
            return true;
        default:
            return false;
    }
}

// The value a column adds to the numeric half: an integer as it is, a text
// of digits alone read directly, anything else by the number rules.
double valorNumerico(const QVariant& v) {
    if (v.isNull()) return 0;
    if (esEntero(v)) return static_cast<double>(v.toLongLong());
    const QString t = textoColumna(v);
    if (!t.isEmpty() && t.size() <= 15) {
        bool digitos = true;
        for (QChar c : t)
            if (c < u'0' || c > u'9') {
                digitos = false;
                break;
            }
        if (digitos) return static_cast<double>(t.toLongLong());
    }
    return texto::EsNumerico(t) ? texto::Val(t) : 0;
}

// The character half of one column: plain ASCII read as it is, any other
// text through its Windows-1252 bytes.
qint64 sumaCaracteres(const QString& t) {
    qint64 suma = 0;
    bool ascii = true;
    for (qsizetype p = 0; p < t.size(); ++p) {
        const char16_t c = t[p].unicode();
        if (c >= 0x80) {
            ascii = false;
            break;
        }
        suma += c * PesosControl[p % 10];
    }
    if (ascii) return suma;
    suma = 0;
    const QByteArray b = texto::A1252(t);
    for (qsizetype p = 0; p < b.size(); ++p)
        suma += static_cast<unsigned char>(b[p]) * PesosControl[p % 10];
    return suma;
}

// Last three digits of the rounded absolute value.
QString tresDigitos(double suma) {
    const double resto = std::fmod(std::fabs(texto::Redondea(suma)), 1000.0);
    return QString::number(static_cast<int>(resto)).rightJustified(3, '0');
}

}  // namespace

QString CalculaControl(const QVariantList& fila, int n) {
    const int columnas = static_cast<int>(fila.size());
    if (n < 0 || n > columnas) throw ElementoNoEncontrado();

    double numerica = 0;
    for (int i = 0; i < n; ++i) numerica += valorNumerico(fila[i]);

    qint64 caracteres = 0;
    for (int i = n; i <= columnas - 2; ++i) caracteres += sumaCaracteres(textoColumna(fila[i]));
    return tresDigitos(numerica) + QString::number(caracteres % 1000).rightJustified(3, '0');
}

QString CalculaControl(const Recordset& rs, int n) {
    QVariantList fila;
    for (int i = 0; i < rs.columnas(); ++i) fila << rs.valor(i);
    return CalculaControl(fila, n);
}

}  // namespace datos
