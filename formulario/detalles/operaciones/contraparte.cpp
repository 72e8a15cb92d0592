/*
 * Sets up the shared document block for a counterparty: its two grid rows, its options, its fields
 * and its checks. The options and fields are adjusted so that neither the choice of type nor the
 * typing of the number marks the dialog modified. The rules keep pointers to the block and its
 * controls and read them when they run, so these must live as long as the rules do.
 */
#include "formulario/detalles/operaciones/contraparte.h"

#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/marco/registro.h"

namespace detalles {

using controles::DialogoFila;

disposicion::PiezasDocumento FilaContraparte(QGridLayout* g, int fila, QWidget* padre) {
    // The zero widths leave the sizes to this function, which sets them from the font and in twips
    // just below.
    const disposicion::PiezasDocumento d = disposicion::FilaDocumento(
        g, fila, padre, {.juntos = true, .anchoLista = 0, .anchoNombre = 0, .anchoNumero = 0});
    d.lista->setFixedWidth(d.lista->fontMetrics().horizontalAdvance(QString(6, 'X')) + 24);
    d.nombre->setMinimumWidth(d.nombre->fontMetrics().horizontalAdvance(QString(32, 'X')));
    d.numero->setBackColor(controles::vbWhite);
    d.numero->setFixedWidth(controles::TwipsAPixeles(2000));
    return d;
}

OpcionesDocumento OpcionesContraparte() {
    // With clicMarca off, Lista_Click still sets the length and the name but returns before the
    // focus and the mark. The option marca keeps its default of true, so bloque() would still let
    // the number's keys mark the dialog; BloqueContraparte turns that off.
    return {.posicionUso = 89,
            .blanco = false,
            .anchoLista = 40,
            .regla = ReglaTecla::LetrasConCero,
            .guarda = false,
            .largoNumero = 15,
            .columnaTipo = QStringLiteral("tip_documento"),
            .columnaNumero = QStringLiteral("num_documento"),
            .esClave = true,
            .anchoEnClic = true,
            .clicMarca = false};
}

DialogoFila::Bloque BloqueContraparte(Documento& documento) {
    DialogoFila::Bloque b = documento.bloque();
    // The number is found by its column name, so this must stay the same as columnaNumero in
    // OpcionesContraparte or the number would no longer be trimmed.
    for (DialogoFila::Campo& c : b.campos) {
        c.sucio = DialogoFila::Sucio::Nunca;
        if (c.columna == QLatin1String("num_documento"))
            c.codificacion = DialogoFila::Codificacion::Recortado;
    }
    return b;
}

std::vector<DialogoFila::Regla> ReglasContraparte(Documento& documento,
                                                  controles::ListaDesplegable* lista,
                                                  controles::CajaTexto* numero,
                                                  std::function<QString()> ruc) {
    using R = DialogoFila::Regla;
    // The lambdas copy this pointer, not the block, so they see the type chosen when the check
    // runs.
    Documento* d = &documento;
    // Only type "06" gets the two RUC checks; with "01", for example, both are passed over and the
    // number is judged by DatosTipoDoc alone.
    auto esRuc = [d] { return d->Codigo() == QLatin1String("06"); };
    return {
        R{[d] { return d->SinTipo(); }, QString::fromUtf8("Debe seleccionar el tipo de documento."),
          lista},
        R{[numero] { return texto::Trim(numero->Text()).isEmpty(); },
          QString::fromUtf8("Registre el número de documento."), numero},
        R{[d, numero] {
              return !parametros::DatosTipoDoc(BaseDe(d->dialogo()), d->dialogo().Util(),
                                               d->Codigo(), numero->Text());
          },
          QString::fromUtf8("El número de documento es incorrecto."), numero},
        R{[d, esRuc, numero] {
              return esRuc() && !d->dialogo().Util().ValidaRuc(texto::Trim(numero->Text()));
          },
          QString::fromUtf8("El número de RUC es incorrecto."), numero},
        R{[esRuc, numero, ruc] { return esRuc() && texto::Trim(numero->Text()) == ruc(); },
          QString::fromUtf8("El número de RUC no debe ser igual al RUC del declarante."), numero},
    };
}

}  // namespace detalles
