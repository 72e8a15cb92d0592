#pragma once
// Test helpers of the companion programs: a run of the built program, as the
// host starts it, and its files read back.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <ostream>

#include "comun/texto/texto.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& s, std::ostream* os) {
    *os << '"' << texto::De1252(s).toStdString() << '"';
}

namespace envio::pruebas {

struct Corrida {
    int estado = -1;  // the exit status; -1 when it crashed or hung
    QString error;    // standard error
};

inline Corrida Corre(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

// The file's bytes; "<ausente>" when it is missing.
inline QByteArray Lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

inline QStringList Lineas(const QString& ruta) {
    QStringList l;
    texto::LeeLineas1252(ruta, l);
    return l;
}

}  // namespace envio::pruebas
