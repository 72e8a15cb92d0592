#include "formulario/importacion/validadores.h"

#include <cmath>

#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/importacion/consultas.h"

namespace importacion {

QString Compone(const ContextoLinea& ctx, std::initializer_list<Columna> columnas,
                const QString& mensaje) {
    QString r;
    for (const Columna& c : columnas)
        r += c.ancho < 0 ? c.texto : ctx.consultas.util().RellenaTexto(c.texto, c.ancho);
    return r + mensaje;
}

bool ConFraccion(const QString& s) {
    const double v = texto::Val(s);
    return v - std::trunc(v) != 0;
}

void RevisaDocumento(const ContextoLinea& ctx, double tipo, const QString& codigo,
                     const QString& numero, const std::function<void(const QString&)>& falla) {
    if (numero.isEmpty()) {
        falla("El número de documento está en blanco");
    } else if (!ctx.consultas.DatosTipoDoc(codigo, numero)) {
        falla("El número de documento es inválido");
    } else {
        if (tipo == 6 && !ctx.consultas.util().ValidaRuc(numero))
            falla("El número de RUC es inválido");
        if (tipo == 1 && numero.size() != 8) falla("El Número de DNI debe ser de 8 dígitos");
    }
}

void MarcaDuplicado(Veredicto& v, const ContextoLinea& ctx, const Campos& c,
                    const std::function<QString()>& aviso) {
    if (ctx.existe(c)) {
        v.modificada = true;
        v.lineas << aviso();
    } else {
        v.nueva = true;
    }
}

QString TextoNumero(double v) {
    if (v == std::trunc(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
    return texto::NumeroATexto(v);
}

QString MensajeAncho(int campo, int maximo) {
    return QStringLiteral("El campo %1 no puede tener más de %2 caracteres.")
        .arg(campo)
        .arg(maximo);
}

}  // namespace importacion
