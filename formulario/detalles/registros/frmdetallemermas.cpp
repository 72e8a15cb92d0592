/*
 * Builds the dialog for one loss backed by a technical report and describes it to the shared row
 * dialog. The document's type, number and name are handled by a Documento object, which fills its
 * own list and adds its own block to the description, while the remaining fields are declared
 * here. RecibeEntradas must run before Form_Load, which completes the key only if a document
 * number came in. The chosen preparer governs the rest: it opens or locks the registration number
 * and is compared with the rows already stored for the same document.
 */
#include "formulario/detalles/registros/frmdetallemermas.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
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
#include "formulario/shell/llenado.h"
#include "formulario/shell/validaciones.h"

namespace detalles {

using controles::CajaTexto;
using controles::ListaDesplegable;
using Campo = controles::DialogoFila::Campo;
using Regla = controles::DialogoFila::Regla;

namespace {

const QString kTabla = QStringLiteral("TMPFKXEMERMAS");

using texto::u;
// A box with nothing but blanks is empty for the rules below.
bool Vacia(const CajaTexto* c) { return texto::Trim(c->Text()).isEmpty(); }

}  // namespace

frmDetalleMermas::frmDetalleMermas(QWidget* padre) : RegistroFila(padre) {
    setObjectName(QStringLiteral("frmDetalleMermas"));
    setWindowTitle(QStringLiteral("Registro de Detalle de Mermas"));

    const disposicion::Cuerpo c = disposicion::CuerpoEnMarco(this, QStringLiteral("Merma"));
    Frame1 = c.marco;
    disposicion::PiezasDocumento d;
    // Lineas receives the addresses of the member pointers and of d, and fills them as it creates
    // the controls. None of them can be used before this call.
    disposicion::Lineas(
        c.grilla, Frame1,
        {{&cboInformeElabPor, "cboInformeElabPor", u("Informe Técnico Elaborado por :"), "Label1",
          54, 2},
         {&txtNumInforme, "txtNumInforme", u("N° de Informe Técnico :"), "Label2", 18},
         {&mkeFecInfTecnico, "mkeFecInfTecnico", u("Fecha de Informe Técnico :"), "Label3", 12},
         {&d, {.rotuloTipo = "Label4", .rotuloNumero = "Label5"}},
         {&txtDesNomRazon, "txtDesNomRazon", u("Apellidos y nombres / Razón Social :"), "Label6", 0,
          2},
         {&txtNumColegiatura, "txtNumColegiatura", u("Nro. Colegiatura :"), "Label7", 18},
         {&txtMontoMerma, "txtMontoMerma", u("Importe de la Merma en S/   :"), "Label8", 16, 1,
          true}});
    // Copied after Lineas has filled d, and before Documento is built on these three controls.
    cboTipoDoc = d.lista;
    txtDescDoc = d.nombre;
    txtNumDoc = d.numero;
    // No preparer is chosen at first, so the box starts locked. cboInformeElabPor_Click opens it
    // for code "1".
    txtNumColegiatura->setLocked(true);
    txtNumColegiatura->setBackColor(controles::vbButtonFace);
    c.grilla->setColumnStretch(2, 1);

    documento = new Documento(this, cboTipoDoc, txtNumDoc, txtDescDoc, OpcionesTercero(0));
    connect(cboInformeElabPor, &ListaDesplegable::Click, this,
            [this] { cboInformeElabPor_Click(); });
    // The chain ends at the amount because the accept button does not exist yet; Form_Load links
    // it once the buttons are made.
    disposicion::OrdenTab({cboInformeElabPor, txtNumInforme, mkeFecInfTecnico, cboTipoDoc,
                           txtNumDoc, txtDesNomRazon, txtNumColegiatura, txtMontoMerma});
    resize(620, 330);
}

void frmDetalleMermas::RecibeEntradas(const despachador::Valores& valores) {
    RegistroFila::RecibeEntradas(valores);
    // These four values complete the key of an existing row. For a new one NumDocumento stays
    // empty, and Form_Load goes by that.
    IndInfTecnico = Entrada(QStringLiteral("IndInfTecnico"));
    NumInfTecnico = Entrada(QStringLiteral("NumInfTecnico"));
    TipDocumento = Entrada(QStringLiteral("TipDocumento"));
    NumDocumento = Entrada(QStringLiteral("NumDocumento"));
}

QString frmDetalleMermas::CodigoElaborador() const {
    // The code lies within the last ten characters of the item: nine blanks and a "1" give "1".
    // With nothing chosen the result is empty.
    return texto::Trim(texto::Right(cboInformeElabPor->Text(), 10));
}

// The registration number applies to preparer "1" alone, and the rules in Form_Load demand it in
// that case.
void frmDetalleMermas::cboInformeElabPor_Click() {
    const bool colegiado = CodigoElaborador() == QLatin1String("1");
    txtNumColegiatura->setLocked(!colegiado);
    txtNumColegiatura->setBackColor(colegiado ? controles::vbWhite : controles::vbButtonFace);
    // A number typed before the preparer was changed would otherwise stay in the locked box and be
    // stored with the row.
    if (!colegiado) txtNumColegiatura->setText(QString());
}

// Tells whether this document already has a row under another preparer. For example, with "1"
// stored and "2" chosen it returns true; with no rows, or with "1" chosen as well, it returns
// false. The policy in Form_Load asks it for new rows only, so a row being changed is not compared
// with itself.
bool frmDetalleMermas::ExisteMermaOtraElaboracion() const {
    // The report's number and preparer are left out of the condition on purpose, so that all the
    // reports of the document are found and not just one.
    datos::Fila clave = Duenos();
    clave.pon(QStringLiteral("tip_documento"), int(texto::Val(documento->Codigo())));
    clave.pon(QStringLiteral("num_documento"), texto::Trim(txtNumDoc->Text()));
    const esquema::Sentencia d = esquema::sqlDonde(kTabla, clave);
    // A null preparer is read as an empty text, which differs from any chosen code and so counts
    // as another preparer. Trimming lets the stored value be compared directly with
    // CodigoElaborador.
    const datos::Recordset rs = Base().abre(
        "SELECT ifnull(trim(ind_inf_tecnico), '') FROM " + esquema::ident(kTabla) + d.sql,
        d.parametros);
    // One row with a different preparer is enough, so the search ends there.
    for (const auto& f : rs)
        if (f.texto(0) != CodigoElaborador()) return true;
    return false;
}

bool frmDetalleMermas::Form_Load() {
    // The taxpayer as the opener gave it, trimmed once.
    Contexto.RucDeclarante = texto::Trim(Contexto.RucDeclarante);
    using C = controles::DialogoFila::Codificacion;
    using S = controles::DialogoFila::Sucio;
    using M = controles::DialogoFila::Manejo;
    // Both lists are filled before the base class loads the row, since placing a value means
    // selecting an item. A false result ends the load.
    if (!Resguarda([this] {
            documento->Llena();
            llenado::LlenaComboParam(*cboInformeElabPor, "838", parametros::Condicion::Ninguna(),
                                     45, 1, 1, 0, 1);
            // Nothing is selected in advance, so a preparer that was never chosen is caught by the
            // first rule.
            cboInformeElabPor->setListIndex(-1);
        }))
        return false;

    datos::Fila clave = Duenos();
    // The document number decides whether the key is completed, the same test as cargaSi below.
    // The two codes go in as whole numbers and the two numbers as text, because a report number
    // may contain hyphens.
    if (!NumDocumento.isEmpty()) {
        clave.pon(QStringLiteral("ind_inf_tecnico"), int(texto::Val(IndInfTecnico)));
        clave.pon(QStringLiteral("num_inf_tecnico"), NumInfTecnico);
        clave.pon(QStringLiteral("tip_documento"), int(texto::Val(TipDocumento)));
        clave.pon(QStringLiteral("num_documento"), NumDocumento);
    }

    // The document's type and number are part of the key but are not declared in this list; the
    // block from documento is added to the description further down.
    std::vector<Campo> campos;
    Campo elaborador{.control = cboInformeElabPor,
                     .columna = QStringLiteral("ind_inf_tecnico"),
                     .sucio = S::Nunca,
                     .esClave = true};
    // Stored as a whole number, though the list gives it as text. No choice becomes null and not
    // 0.
    elaborador.lee = [this]() -> QVariant {
        const QString c = CodigoElaborador();
        return c.isEmpty() ? QVariant() : QVariant(int(texto::Val(c)));
    };
    elaborador.pon = [this](const QVariant& v) {
        // With no value, or with a list that has no items, nothing is selected and the search is
        // skipped.
        if (v.isNull() || !v.isValid() || cboInformeElabPor->ListCount() == 0)
            return cboInformeElabPor->setListIndex(-1);
        // Compares one character at the right end, so it relies on preparer codes of a single
        // digit.
        llenado::SeleccionaComboDer(*cboInformeElabPor, v.toString(), 1);
    };
    campos.push_back(std::move(elaborador));
    campos.push_back({.control = txtNumInforme,
                      .columna = QStringLiteral("num_inf_tecnico"),
                      .codificacion = C::Recortado,
                      .sucio = S::Nunca,
                      .filtro = [this](int k) { return disposicion::FiltroCodigoGuion(Util(), k); },
                      .largo = 15,
                      .esClave = true});
    campos.push_back({.control = mkeFecInfTecnico,
                      .columna = QStringLiteral("fec_inf_tecnico"),
                      .sucio = S::Salida,
                      .manejo = M::Fecha});
    campos.push_back({.control = txtDesNomRazon,
                      .columna = QStringLiteral("des_nom_razon"),
                      .codificacion = C::ComoEscrito,
                      .sucio = S::TeclaYEnter,
                      .manejo = M::Nombre,
                      .largo = 40});
    // Not part of the key, so it can be corrected in an existing row as long as the preparer is
    // "1".
    campos.push_back({.control = txtNumColegiatura,
                      .columna = QStringLiteral("num_colegiatura"),
                      .codificacion = C::ComoEscrito,
                      .sucio = S::Nunca,
                      .filtro = [this](int k) { return disposicion::FiltroCodigoGuion(Util(), k); },
                      .largo = 15});
    campos.push_back({.control = txtMontoMerma,
                      .columna = QStringLiteral("mto_merma"),
                      .codificacion = C::Val,
                      .sucio = S::TeclaYEnter,
                      .manejo = M::Digito,
                      .largo = 12});

    // Both helpers read the controls when a rule runs, not when it is declared. Comparing the
    // document code as a number makes "6" and "06" equal.
    const auto fecha = [this] { return mkeFecInfTecnico->Text(); };
    const auto esRuc = [this] { return texto::Val(documento->Codigo()) == 6; };
    std::vector<Regla> reglas{
        Regla{[this] { return cboInformeElabPor->ListIndex() < 0; },
              u("Debe seleccionar quién elaboró el informe técnico."), cboInformeElabPor},
        Regla{[this] { return Vacia(txtNumInforme); }, u("Registre el número del informe técnico."),
              txtNumInforme},
        Regla{[this] {
                  // Refuses a report number made of hyphens alone, which the blank test before it
                  // would let through.
                  return Util().RepiteCaracter(texto::Trim(txtNumInforme->Text()), 20, "-") ==
                         QString(20, '-');
              },
              u("El número del informe técnico es inválido."), txtNumInforme},
        Regla{[this] { return !mkeFecInfTecnico->Completo(); },
              u("Registre correctamente la fecha ."), mkeFecInfTecnico},
        Regla{[this] { return !mkeFecInfTecnico->Fecha().isValid(); },
              u("La registrada Fecha no es Válida."), mkeFecInfTecnico},
        Regla{[this, fecha] { return !Util().ValidaFecha(fecha(), "01/01/1950", "01/01/2500"); },
              u("La registrada Fecha no es Válida."), mkeFecInfTecnico},
        Regla{[fecha] { return !comunes::FechaNoPosterior(fecha()); },
              u("La fecha del informe técnico  no puede ser mayor a la fecha actual"),
              mkeFecInfTecnico},
        Regla{[this] { return documento->SinTipo(); }, u("Debe seleccionar el tipo de documento."),
              cboTipoDoc},
        Regla{[this] { return Vacia(txtNumDoc); }, u("Registre el número de documento."),
              txtNumDoc},
        Regla{[this] {
                  // This check applies to every document type, and the RUC rules after it add to
                  // it. The code passes through a number first, so "06" is sent as "6".
                  return !parametros::DatosTipoDoc(
                      Base(), Util(), QString::number(int(texto::Val(documento->Codigo()))),
                      txtNumDoc->Text());
              },
              u("El número de documento es incorrecto."), txtNumDoc},
        Regla{
            [this, esRuc] { return esRuc() && !Util().ValidaRuc(texto::Trim(txtNumDoc->Text())); },
            u("El número de RUC es incorrecto."), txtNumDoc},
        Regla{[this, esRuc] {
                  // The declarant cannot be named as the preparer of the report. Both sides are
                  // trimmed, so stray blanks do not hide a match.
                  return esRuc() &&
                         texto::Trim(txtNumDoc->Text()) == texto::Trim(Contexto.RucDeclarante);
              },
              u("El número de RUC no debe ser igual al RUC del declarante."), txtNumDoc},
        Regla{[this] { return Vacia(txtDesNomRazon); }, u("Registre los nombres o razón social ."),
              txtDesNomRazon},
        Regla{
            [this] { return CodigoElaborador() == QLatin1String("1") && Vacia(txtNumColegiatura); },
            u("Debe registrar el número de colegiatura ."), txtNumColegiatura},
        Regla{[this] { return Vacia(txtMontoMerma); }, u("Registre el monto de la merma."),
              txtMontoMerma},
        Regla{[this] { return texto::Val(txtMontoMerma->Text()) == 0; },
              u("El monto de la merma debe ser mayor a 0."), txtMontoMerma},
    };

    controles::DialogoFila::Politica politica;
    politica.cargaSi = [this] { return !NumDocumento.isEmpty(); };
    // One document, one kind of preparer (a new row only).
    politica.antesDeGrabar = {
        Regla{[this] { return Agregando() && ExisteMermaOtraElaboracion(); },
              u("Ya se registró el mismo tipo y número de documento para otro tipo elaboración "
                "del informe técnico.")}};
    politica.focoTrasAlta = cboInformeElabPor;
    politica.cierreComoSalida = true;
    politica.ayuda = 1074;

    controles::DialogoFila::Descripcion d{.base = &Base(),
                                          .tabla = kTabla,
                                          .clave = clave,
                                          .campos = std::move(campos),
                                          .reglas = std::move(reglas),
                                          .politica = std::move(politica)};
    // Added before the description is moved into describe; after that call d must not be used.
    d.bloques.push_back(documento->bloque());
    describe(std::move(d));
    disposicion::Botones(*this, static_cast<QVBoxLayout*>(layout()));
    // Possible only now, as Botones has just created the accept button. It closes the tab chain
    // begun in the constructor.
    QWidget::setTabOrder(txtMontoMerma, BotonAceptar());
    return RegistroFila::Form_Load();
}

void frmDetalleMermas::AlCargar(const datos::Fila&, bool) {
    // The preparer and the document type belong to the key, so both lists are locked on loading,
    // whether or not the row was found.
    disposicion::BloqueaLista(cboInformeElabPor);
    disposicion::BloqueaLista(cboTipoDoc);
}

}  // namespace detalles
