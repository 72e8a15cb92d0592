/*
 * Opens and clears a mining concession's annex record, which is either linked to a stabilized
 * investment under a numbered annex or unlinked under annex "0". Form_Load settles the number, the
 * captions and the key, and hides the agreement controls for an unlinked concession. AlLimpiar
 * moves on to another number and turns an unlinked form back into a linked one. Both define the
 * key again after NroAnexo changes, so the two must stay in step.
 */
#include "formulario/detalles/anexos_sector/frmdetallemineras.h"

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/vb.h"
#include "formulario/shell/estado.h"

namespace detalles {

namespace an = sector::anexo;

namespace {

using texto::u;

}  // namespace

frmDetalleMineras::frmDetalleMineras(QWidget* padre) : RegistroAnexo(an::Mineras(), padre) {
    setObjectName(QStringLiteral("frmDetalleMineras"));
}

void frmDetalleMineras::RecibeEntradas(const despachador::Valores& valores) {
    RegistroFila::RecibeEntradas(valores);
    NroAnexo = Entrada(QStringLiteral("NroAnexo"));
    NroConcesion = Entrada(QStringLiteral("NroConcesion"));
    AplicaREI = valores.valor(QStringLiteral("AplicaREI")).toBool();
    NoVinculada = valores.valor(QStringLiteral("NoVinculada")).toBool();
}

// Hides or shows the two dates, box 4 and their labels as one group; it leaves their contents and
// enabled state alone.
void frmDetalleMineras::acuerdo(bool visible) {
    for (QWidget* w : std::initializer_list<QWidget*>{mkeFecFirma, mkeFecVigencia, Caja(4),
                                                      lblFirma, lblVigencia, lblValor[4]})
        w->setVisible(visible);
}

bool frmDetalleMineras::Form_Load() {
    // A new concession takes the next number with a leading space, "2" becoming " 3", which is why
    // the later conversions trim it first.
    if (NroConcesion.isEmpty())
        NroAnexo = " " + QString::number(qlonglong(texto::Val(texto::Trim(NroAnexo))) + 1);
    if (!CargaAnexo()) return false;
    lblTab2->setCaption("Anexo " + NroAnexo + " Vinculadas  con Inversiones Estabilizadas");
    if (NoVinculada) {
        // Replaces any number stepped above, so a new unlinked concession stays on annex 0.
        NroAnexo = QStringLiteral("0");
        lblTab2->setCaption(
            QStringLiteral(" Anexo de Concesiones no vinculadas con Inversiones Estabilizadas "));
    } else {
        lblValor[0]->setCaption(u("N° de Código de la Inversión Estabilizada o UEA "));
        lblValor[1]->setCaption(u("Nombre de la Inversión Estabilizada o UEA"));
    }
    // The annex number a new row takes follows what was set above.
    defineClave(Clave());
    if (!AplicaREI)
        for (int i : {11, 12}) Apaga(i);
    if (NoVinculada) acuerdo(false);
    return true;
}

void frmDetalleMineras::AlLimpiar() {
    // "0" is the mark Form_Load leaves on an unlinked concession; any other number simply goes up
    // by one.
    if (NroAnexo != QLatin1String("0")) {
        NroAnexo = QString::number(qlonglong(texto::Val(texto::Trim(NroAnexo))) + 1);
    } else {
        NroAnexo = QString::number(CuentaTotMineras());
        for (controles::CajaTexto* c :
             {static_cast<controles::CajaTexto*>(mkeFecFirma),
              static_cast<controles::CajaTexto*>(mkeFecVigencia), Caja(4)}) {
            // acuerdo changes visibility only, so the enabled state and the background are
            // restored here separately.
            c->setEnabled(true);
            c->setBackColor(controles::vbWindowBackground);
        }
        acuerdo(true);
        NoVinculada = false;
    }
    // The credit frame's boxes up to 33 empty too; 34 to 36 follow them.
    for (int i : {270, 28, 29, 30, 31, 32, 33}) Caja(i)->setText(QString());
    RegistroAnexo::AlLimpiar();
    lblTab2->setCaption("Anexo " + NroAnexo + " vinculadas con Inversiones estabilizadas.");
    defineClave(Clave());
}

// Counts the declaration's rows whatever their annex number, linked and unlinked together.
int frmDetalleMineras::CuentaTotMineras() const {
    const esquema::Sentencia d = esquema::sqlDonde("TMPFKYIMINERIA", Duenos());
    return Base()
        .escalar("SELECT count(*) FROM " + esquema::ident("TMPFKYIMINERIA") + d.sql, d.parametros)
        .toInt();
}

// Both conditions are needed: a blank number or "0" converts to 0 and counts as unlinked even
// while NoVinculada is false.
bool frmDetalleMineras::Vinculada() const {
    return !NoVinculada && texto::Val(texto::Trim(NroAnexo)) != 0;
}

bool frmDetalleMineras::AplicaSistema(const an::Textos& c) const {
    // The answer is also kept in SistemaAplica, so each call refreshes that member as well as
    // returning the result.
    SistemaAplica =
        an::SistemaMineras(c, mkeFecVigencia->Text(), estado::Ejercicio, NoVinculada, Util());
    return SistemaAplica;
}

}  // namespace detalles
