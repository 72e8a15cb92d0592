#include "Inserta/ejecutor.h"

#include "comun/sentencias/sentencias.h"

namespace inserta {

bool Ejecutor::esSilencioso(int numero) {
    switch (numero) {
        case datos::ErrTablaExiste:          // 3010: the table is already there
        case datos::ErrIndiceNoExiste:       // 3372: no such index to drop
        case datos::ErrIndiceExiste:         // 3375: the index is already there
        case datos::ErrTablaNoExisteBorrar:  // DROP of a table that is not there
        case 3281:                           // too many indexes
        case 3283:                           // the primary key already exists
        case 3377:                           // no such relationship
        case 3378:                           // the relationship already exists
            return true;
        default:
            return false;
    }
}

namespace {

datos::ErrorBase sinTransaccion(int numero) {
    return datos::ErrorBase(numero, "la base de datos deshizo la transacción de la actualización");
}

}  // namespace

bool Ejecutor::EjecutaSQL(const QString& sql, const datos::Parametros& p) {
    if (exigeTransaccion_ && !base_.enTransaccion()) throw sinTransaccion(datos::ErrDisco);
    try {
        if (base_.enTransaccion())
            base_.ejecuta(sql, p);
        else
            base_.ejecutaSaltando(sql, p);
        return true;
    } catch (const datos::ErrorBase& e) {
        if (esSilencioso(e.numero())) return true;
        ++sentencias_;
        resumen_ << QString("Error Número : %1 - %2 (%3)")
                        .arg(e.numero())
                        .arg(e.descripcion(), sql.left(80).simplified());
        sentencias::MuestraErrorSQL(e);
        if (exigeTransaccion_ && !base_.enTransaccion()) throw sinTransaccion(e.numero());
        return false;
    }
}

void Ejecutor::cuentaFallo(const QString& resumen) { resumen_ << resumen; }

void Ejecutor::cuentaFalloSentencia(const QString& resumen) {
    ++sentencias_;
    resumen_ << resumen;
}

}  // namespace inserta
