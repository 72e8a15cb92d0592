/*
 * Opens a hydrocarbon block's annex record and readies it for the next block. RecibeEntradas has
 * to run before Form_Load, which reads the lot number and the two flags it stores. An empty
 * NroLote means a new block, and both that case and AlLimpiar take the next annex number through
 * Siguiente.
 */
#include "formulario/detalles/anexos_sector/frmdetallehidrocarburos.h"

#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/detalles/anexos_sector/calculo.h"
#include "formulario/shell/estado.h"

namespace detalles {

namespace an = sector::anexo;

namespace {
// Blank text counts as 0, so "" gives "1" and " 3" gives "4".
QString Siguiente(const QString& n) {
    return QString::number(qlonglong(texto::Val(texto::Trim(n))) + 1);
}

// A box missing from the map reads as empty, and the map is not changed by the lookup.
QString T(const an::Textos& c, int i) {
    const auto it = c.find(i);
    return it == c.end() ? QString() : it->second;
}

}  // namespace

frmDetalleHidrocarburos::frmDetalleHidrocarburos(QWidget* padre)
    : RegistroAnexo(an::Hidrocarburos(), padre) {
    setObjectName(QStringLiteral("frmDetalleHidrocarburos"));
}

void frmDetalleHidrocarburos::RecibeEntradas(const despachador::Valores& valores) {
    RegistroFila::RecibeEntradas(valores);
    NroAnexo = Entrada(QStringLiteral("NroAnexo"));
    NroLote = Entrada(QStringLiteral("NroLote"));
    AplicaREI = valores.valor(QStringLiteral("AplicaREI")).toBool();
    ConOtrosContratos = valores.valor(QStringLiteral("ConOtrosContratos")).toBool();
}

void frmDetalleHidrocarburos::rotula() { lblTab2->setCaption("Anexo " + NroAnexo); }

bool frmDetalleHidrocarburos::Form_Load() {
    // Stepped before CargaAnexo because nothing later in this method redefines the key.
    if (NroLote.isEmpty()) NroAnexo = Siguiente(NroAnexo);
    if (!CargaAnexo()) return false;
    rotula();
    if (!AplicaREI)
        for (int i : {11, 12}) Apaga(i);
    if (!ConOtrosContratos) Apaga(17);
    return true;
}

void frmDetalleHidrocarburos::AlLimpiar() {
    RegistroAnexo::AlLimpiar();
    NroAnexo = Siguiente(NroAnexo);
    rotula();
    // The key has to be defined again once NroAnexo has changed, or it would still carry the
    // previous number.
    defineClave(Clave());
}

bool frmDetalleHidrocarburos::AplicaSistema(const an::Textos& c) const {
    return sector::calculo::SistemaPerdidaAplica(T(c, 21), T(c, 22), T(c, 4),
                                                 mkeFecVigencia->Text(), estado::Ejercicio, Util());
}

}  // namespace detalles
