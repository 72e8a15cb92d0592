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
            const QRegularExpressionMatch m = fechaIso.match(s);
            if (m.hasMatch()) return m.captured(1) + m.captured(2) + m.captured(3);
            return texto::Trim(s);
        }
        default:
            return QString();
    }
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
    for (int i = 0; i < n; ++i) {
        const QString t = textoColumna(fila[i]);
        if (texto::EsNumerico(t)) numerica += texto::Val(t);
    }

    qint64 caracteres = 0;
    for (int i = n; i <= columnas - 2; ++i) {
        const QByteArray b = texto::A1252(textoColumna(fila[i]));
        for (qsizetype p = 0; p < b.size(); ++p)
            caracteres += static_cast<unsigned char>(b[p]) * PesosControl[p % 10];
    }
    return tresDigitos(numerica) + QString::number(caracteres % 1000).rightJustified(3, '0');
}

QString CalculaControl(const Recordset& rs, int n) {
    QVariantList fila;
    for (int i = 0; i < rs.columnas(); ++i) fila << rs.valor(i);
    return CalculaControl(fila, n);
}

}  // namespace datos
