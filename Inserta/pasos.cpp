#include "Inserta/pasos.h"

#include "Inserta/referencia/referencia.h"

namespace inserta {

namespace {

// The loaders write through the installer's runner, which reports and counts
// every failed statement.
referencia::Escritor escritor(Ejecutor& e) {
    return referencia::Escritor(
        e.base(), [&e](const QString& sql, const datos::Parametros& p) { e.EjecutaSQL(sql, p); });
}

}  // namespace

void PasoPlanCuentas(Ejecutor& e) {
    auto esc = escritor(e);
    referencia::InsertaPlanCuentas(esc);
    referencia::InsertaPlanCuentasAdic(esc);
}

void PasoPaises(Ejecutor& e) {
    auto esc = escritor(e);
    referencia::InsertaPaises(esc);
}

void PasoParametros(Ejecutor& e, const QString& rutaSistema) {
    auto esc = escritor(e);
    const int problemas = referencia::InsertaParametros(esc, rutaSistema);
    if (problemas > 0)
        e.cuentaFallo(QString("configuración de envío: %1 problema(s)").arg(problemas));
}

}  // namespace inserta
