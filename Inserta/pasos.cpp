#include "Inserta/pasos.h"

#include "comun/mensajes/mensajes.h"

#ifdef KOLPA_REFERENCIA
#include "Inserta/referencia/referencia.h"
#endif

namespace inserta {

namespace {

#ifdef KOLPA_REFERENCIA
referencia::Escritor escritor(Ejecutor& e) {
    return referencia::Escritor(
        e.base(), [&e](const QString& sql, const datos::Parametros& p) { e.EjecutaSQL(sql, p); });
}
#else
void omitido(Ejecutor& e, const QString& paso) {
    e.cuentaFallo("paso omitido: " + paso);
    mensajes::MsgBox("Paso omitido: " + paso + " (los datos de referencia no están incluidos).",
                     mensajes::vbExclamation);
}
#endif

}  // namespace

bool HayDatosReferencia() {
#ifdef KOLPA_REFERENCIA
    return true;
#else
    return false;
#endif
}

void PasoPlanCuentas(Ejecutor& e) {
#ifdef KOLPA_REFERENCIA
    auto esc = escritor(e);
    referencia::InsertaPlanCuentas(esc);
    referencia::InsertaPlanCuentasAdic(esc);
#else
    omitido(e, "plan de cuentas (InsertaPlanCuentas, InsertaPlanCuentasAdic)");
#endif
}

void PasoPaises(Ejecutor& e) {
#ifdef KOLPA_REFERENCIA
    auto esc = escritor(e);
    referencia::InsertaPaises(esc);
#else
    omitido(e, "países y tipos de renta (InsertaPaises)");
#endif
}

void PasoParametros(Ejecutor& e, const QString& rutaSistema) {
#ifdef KOLPA_REFERENCIA
    auto esc = escritor(e);
    const int problemas = referencia::InsertaParametros(esc, rutaSistema);
    if (problemas > 0)
        e.cuentaFallo(QString("configuración de envío: %1 problema(s)").arg(problemas));
#else
    (void)rutaSistema;
    omitido(e, "parámetros, catálogo de reportes y configuración de envío (InsertaParametros)");
#endif
}

}  // namespace inserta
