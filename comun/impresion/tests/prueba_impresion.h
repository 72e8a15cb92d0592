#pragma once
// Helpers of the print engine's tests: readable strings in failures and a
// canvas that records what the reader asks of it, one text per call.
#include <QStringList>
#include <ostream>

#include "comun/impresion/lector.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace impresion {

class LienzoGrabador : public Lienzo {
public:
    void nuevaHoja(int hoja, Orientacion o, quint32 fondo) override {
        log << QStringLiteral("hoja %1 %2 %3")
                   .arg(hoja)
                   .arg(o == Orientacion::Horizontal ? "H" : "V")
                   .arg(fondo, 8, 16, QChar('0'));
    }
    void fondo(int hoja, quint32 color) override {
        log << QStringLiteral("fondo %1 %2").arg(hoja).arg(color, 8, 16, QChar('0'));
    }
    void texto(int hoja, int x, int y, const QString& t, bool negrita, int tamano) override {
        log << QStringLiteral("texto %1 %2,%3 [%4]%5%6")
                   .arg(hoja)
                   .arg(x)
                   .arg(y)
                   .arg(t, negrita ? " N" : "")
                   .arg(tamano == 8 ? QString() : QStringLiteral(" %1pt").arg(tamano));
    }
    void cuadro(int hoja, int x1, int y1, int x2, int y2) override {
        log << QStringLiteral("cuadro %1 %2,%3 %4,%5").arg(hoja).arg(x1).arg(y1).arg(x2).arg(y2);
    }
    bool termina() override {
        log << "fin";
        return resultado;
    }
    QStringList log;
    bool resultado = true;
};

}  // namespace impresion
