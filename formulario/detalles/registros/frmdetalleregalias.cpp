/*
 * Builds the royalty dialog and describes its table row to the base dialog. The constructor
 * creates the controls and sets a Documento over the type list, the number and its description
 * box. RecibeEntradas then keeps the key entries, and Form_Load turns them into a key, a list of
 * fields and a list of refusal rules, handed to describe before the base Form_Load runs. An empty
 * NumDocumento stands for a new row; with a number, the stored row is keyed and loaded.
 */
#include "formulario/detalles/registros/frmdetalleregalias.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/detalles/marco/documento.h"
#include "formulario/shell/estado.h"

namespace detalles {

using controles::CajaTexto;
using controles::ListaDesplegable;
using Campo = controles::DialogoFila::Campo;
using Regla = controles::DialogoFila::Regla;

namespace {

const QString kTabla = QStringLiteral("TMPFKXEREGALIAS");

using texto::u;
// Text made of blanks counts as empty, so a name of three spaces is refused by the rules below
// just like a missing one.
bool Vacia(const CajaTexto* c) { return texto::Trim(c->Text()).isEmpty(); }

}  // namespace

frmDetalleRegalias::frmDetalleRegalias(QWidget* padre) : RegistroFila(padre) {
    setObjectName(QStringLiteral("frmDetalleRegalias"));
    setWindowTitle(u("Registro de Detalle de Regalías a Beneficiarios Domiciliados"));

    const disposicion::Cuerpo c =
        disposicion::CuerpoEnMarco(this, u("Regalía a Beneficiario Domiciliado"));
    Frame1 = c.marco;
    disposicion::PiezasDocumento d;
    // Lineas writes the new controls through the addresses given here, so mkeFecContrato and the
    // other two members stay null until it has run. The three document controls come back in d and
    // are copied to their members afterwards.
    disposicion::Lineas(
        c.grilla, Frame1,
        {{&mkeFecContrato, "mkeFecContrato", u("Fecha de Contrato :"), "Label1", 12},
         {&d, {.rotuloTipo = "Label2", .rotuloNumero = "Label3"}},
         {&txtNomBeneficiario, "txtNomBeneficiario", u("Nombre Beneficiario Domiciliado :"),
          "Label4", 0, 2},
         {&txtMontoDevengado, "txtMontoDevengado", u("Monto Devengado ( S/ ) :"), "Label5", 16, 1,
          true}});
    cboTipoDoc = d.lista;
    txtDescDoc = d.nombre;
    txtNumDoc = d.numero;
    c.grilla->setColumnStretch(2, 1);

    // Has to follow the copies above: the pointers are passed as they stand, and built any earlier
    // the Documento would be given nulls.
    documento = new Documento(this, cboTipoDoc, txtNumDoc, txtDescDoc, OpcionesTercero(0));
    disposicion::OrdenTab(
        {mkeFecContrato, cboTipoDoc, txtNumDoc, txtNomBeneficiario, txtMontoDevengado});
    resize(620, 240);
}

void frmDetalleRegalias::RecibeEntradas(const despachador::Valores& valores) {
    RegistroFila::RecibeEntradas(valores);
    TipDocumento = Entrada(QStringLiteral("TipDocumento"));
    NumDocumento = Entrada(QStringLiteral("NumDocumento"));
    FecContrato = Entrada(QStringLiteral("FecContrato"));
}

bool frmDetalleRegalias::Form_Load() {
    // The taxpayer as the opener gave it, trimmed once.
    Contexto.RucDeclarante = texto::Trim(Contexto.RucDeclarante);
    using C = controles::DialogoFila::Codificacion;
    using S = controles::DialogoFila::Sucio;
    using M = controles::DialogoFila::Manejo;
    // A failure while the document list fills ends the opening here, before any field or rule is
    // described.
    if (!Resguarda([this] { documento->Llena(); })) return false;

    // Without a number the key holds the owner columns alone. With one, the type goes in as a
    // number, "06" giving 6, and the dd/mm/yyyy date is turned into its ISO form.
    datos::Fila clave = Duenos();
    if (!NumDocumento.isEmpty()) {
        clave.pon(QStringLiteral("tip_documento"), int(texto::Val(TipDocumento)));
        clave.pon(QStringLiteral("num_documento"), NumDocumento);
        clave.pon(QStringLiteral("fec_contrato"), disposicion::FechaIso(FecContrato));
    }

    std::vector<Campo> campos;
    campos.push_back({.control = mkeFecContrato,
                      .columna = QStringLiteral("fec_contrato"),
                      .sucio = S::Salida,
                      .manejo = M::Fecha,
                      .esClave = true});
    campos.push_back({.control = txtNomBeneficiario,
                      .columna = QStringLiteral("des_ape_nom"),
                      .codificacion = C::Recortado,
                      .sucio = S::TeclaYEnter,
                      .manejo = M::Nombre,
                      .largo = 40});
    campos.push_back({.control = txtMontoDevengado,
                      .columna = QStringLiteral("mto_regalia"),
                      .codificacion = C::Val,
                      .sucio = S::TeclaYEnter,
                      .manejo = M::Digito,
                      .largo = 12});

    // Compared as a number, so the codes "6" and "06" both count as a RUC.
    const auto esRuc = [this] { return texto::Val(documento->Codigo()) == 6; };
    // A tax year of 2023 gives "31/12/2023". The rule below captures the text by copy because it
    // is run after this local has gone.
    const QString fin = "31/12/" + estado::Ejercicio;
    // Each lambda answers true when the entry must be refused; the message and the control
    // concerned follow it.
    std::vector<Regla> reglas{
        Regla{[this] { return !mkeFecContrato->Completo(); },
              u("Registre correctamente la fecha ."), mkeFecContrato},
        Regla{[this] { return !mkeFecContrato->Fecha().isValid(); },
              u("La fecha registrada no es Válida."), mkeFecContrato},
        Regla{
            [this, fin] { return !Util().ValidaFecha(mkeFecContrato->Text(), "01/01/1900", fin); },
            u("La fecha registrada no es Válida."), mkeFecContrato},
        Regla{[this] { return documento->SinTipo(); }, u("Debe seleccionar el tipo de documento."),
              cboTipoDoc},
        Regla{[this] { return Vacia(txtNumDoc); }, u("Registre el número de documento."),
              txtNumDoc},
        Regla{[this] {
                  // Going through int and back drops a leading zero, so "06" is looked up as "6".
                  return !parametros::DatosTipoDoc(
                      Base(), Util(), QString::number(int(texto::Val(documento->Codigo()))),
                      txtNumDoc->Text());
              },
              u("El número de documento es incorrecto."), txtNumDoc},
        Regla{
            [this, esRuc] { return esRuc() && !Util().ValidaRuc(texto::Trim(txtNumDoc->Text())); },
            u("El número de RUC es incorrecto."), txtNumDoc},
        Regla{[this, esRuc] {
                  // Both sides are trimmed so that a stray blank cannot make the declarant's own
                  // RUC look different. Other document types skip this comparison.
                  return esRuc() &&
                         texto::Trim(txtNumDoc->Text()) == texto::Trim(Contexto.RucDeclarante);
              },
              u("El número de RUC no puede ser igual al del declarante."), txtNumDoc},
        Regla{[this] { return Vacia(txtNomBeneficiario); },
              u("Registre el nombre del beneficiario."), txtNomBeneficiario},
        Regla{[this] { return Vacia(txtMontoDevengado); }, u("Registre el monto devengado."),
              txtMontoDevengado},
        Regla{[this] { return texto::Val(txtMontoDevengado->Text()) == 0; },
              u("El monto devengado debe ser mayor a 0."), txtMontoDevengado},
    };

    controles::DialogoFila::Politica politica;
    // The same test that completes the key above. The two must agree, or a load would run on the
    // owner columns alone.
    politica.cargaSi = [this] { return !NumDocumento.isEmpty(); };
    politica.focoTrasAlta = mkeFecContrato;
    politica.cierreComoSalida = true;
    politica.ayuda = 1077;

    controles::DialogoFila::Descripcion d{.base = &Base(),
                                          .tabla = kTabla,
                                          .clave = clave,
                                          .campos = std::move(campos),
                                          .reglas = std::move(reglas),
                                          .politica = std::move(politica)};
    // The document's type and number come from this block and not from campos, so it has to be
    // added before d is moved into describe.
    d.bloques.push_back(documento->bloque());
    describe(std::move(d));
    disposicion::Botones(*this, static_cast<QVBoxLayout*>(layout()));
    // Joins the accept button to the end of the order set in the constructor.
    QWidget::setTabOrder(txtMontoDevengado, BotonAceptar());
    return RegistroFila::Form_Load();
}

// Neither the row nor the found flag is looked at: the type list is locked in both cases.
void frmDetalleRegalias::AlCargar(const datos::Fila&, bool) {
    disposicion::BloqueaLista(cboTipoDoc);
}

}  // namespace detalles
