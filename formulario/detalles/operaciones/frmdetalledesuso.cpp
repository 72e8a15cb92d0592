/*
 * Edits one row of TMPFKXUDESUSO: an asset type, a technical report, the document and name of its
 * author, and the value and date of the asset's retirement. The constructor builds the controls,
 * RecibeEntradas keeps the key of the row to open, and Form_Load fills the lists, describes fields
 * and rules to the frame and lets the frame load. The entries must therefore arrive before
 * Form_Load. A non-empty NumDocumento is what tells an existing row from a new one, both in the
 * key and in the load policy.
 */
#include "formulario/detalles/operaciones/frmdetalledesuso.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/detalles/marco/documento.h"
#include "formulario/detalles/operaciones/contraparte.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/llenado.h"
#include "formulario/shell/validaciones.h"

namespace detalles {

using controles::CajaTexto;
using controles::DialogoFila;

namespace {

using texto::u;

// Report and registration numbers: upper case, "-" always, else FiltraTecla2.
int filtroNumero(const utilitario::Utilitario& util, int k) {
    // The key is raised to upper case first, so the filter judges the letter that will be shown.
    // FiltraTecla2 serves only as a yes or no here: its result is compared with 0 and the raised
    // key is what goes back.
    k = util.ConvierteMayuscula(k);
    if (k == '-') return k;
    return util.FiltraTecla2(k) == 0 ? 0 : k;
}

}  // namespace

frmDetalleDesuso::frmDetalleDesuso(QWidget* padre) : RegistroFila(padre) {
    setObjectName(QStringLiteral("frmDetalleDesuso"));
    setWindowTitle(u("Registro de Detalle de Desuso u Obsolescencia "));
    construye();
}

// Keeps the dispatcher's values as text until Form_Load builds the key from them. The base call
// must come first because Entrada reads what it stores.
void frmDetalleDesuso::RecibeEntradas(const despachador::Valores& valores) {
    RegistroFila::RecibeEntradas(valores);
    CodActivo = Entrada(QStringLiteral("CodActivo"));
    NumInfTecnico = Entrada(QStringLiteral("NumInfTecnico"));
    TipDocumento = Entrada(QStringLiteral("TipDocumento"));
    NumDocumento = Entrada(QStringLiteral("NumDocumento"));
}

// Creates the controls and the document block, but no data: the lists stay empty until Form_Load.
// The buttons are added there too, under the grid laid here.
void frmDetalleDesuso::construye() {
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    const int ancho15 = controles::TwipsAPixeles(2000);
    cboInformeElabPor = new controles::ListaDesplegable(this, QStringLiteral("cboInformeElabPor"));
    cboInformeElabPor->setFixedWidth(
        cboInformeElabPor->fontMetrics().horizontalAdvance(QString(48, 'x')));
    txtNumInforme = new CajaTexto(this, QStringLiteral("txtNumInforme"));
    txtNumInforme->setAlignment(Qt::AlignRight);
    mkeFecInfTecnico = new controles::FechaMascara(this, QStringLiteral("mkeFecInfTecnico"));
    // The document's rows follow the report's three.
    const disposicion::PiezasDocumento d = FilaContraparte(g, 3, this);
    cboTipoDoc = d.lista;
    txtDescDoc = d.nombre;
    txtNumDoc = d.numero;
    txtDesNomRazon = new CajaTexto(this, QStringLiteral("txtDesNomRazon"));
    txtNumColegiatura = new CajaTexto(this, QStringLiteral("txtNumColegiatura"));
    txtBien = new CajaTexto(this, QStringLiteral("txtBien"));
    txtBien->setAlignment(Qt::AlignRight);
    mkeFecDesuso = new controles::FechaMascara(this, QStringLiteral("mkeFecDesuso"));
    // The casts give the braced list a single element type, as the date boxes are derived from
    // CajaTexto.
    for (CajaTexto* c : {txtNumInforme, static_cast<CajaTexto*>(mkeFecInfTecnico), txtDesNomRazon,
                         txtNumColegiatura, txtBien, static_cast<CajaTexto*>(mkeFecDesuso)})
        c->setBackColor(controles::vbWhite);
    for (CajaTexto* c : {txtNumInforme, txtNumColegiatura, txtBien}) c->setFixedWidth(ancho15);

    int fila = 0;
    // Puts a label and its control on the current row and moves on, so the order of the calls
    // below is the order on screen.
    auto renglon = [&](const char* caption, const char* nombre, QWidget* w) {
        g->addWidget(disposicion::Rotulo(caption, this, QString::fromLatin1(nombre)), fila, 0);
        g->addWidget(w, fila++, 1, Qt::AlignLeft);
    };
    renglon("Tipo de activo:", "lblActivo", cboInformeElabPor);
    renglon("N° de Informe Técnico :", "lblInforme", txtNumInforme);
    renglon("Fecha de Informe Técnico :", "lblFecInforme", mkeFecInfTecnico);
    // Rows 3 and 4 already hold the document's type and number, placed by FilaContraparte, so the
    // name goes on row 5. A change in the number of rows above must also change the 3 given there.
    fila += 2;
    renglon("Apellidos y nombres / Razón Social :", "lblNombre", txtDesNomRazon);
    txtDesNomRazon->setMinimumWidth(
        txtDesNomRazon->fontMetrics().horizontalAdvance(QString(40, 'X')));
    renglon("Nro. Colegiatura :", "lblColegiatura", txtNumColegiatura);
    renglon("Valor del bien  a la fecha del retiro :", "lblBien", txtBien);
    renglon("Fecha del desuso u obsolescencia :", "lblFecDesuso", mkeFecDesuso);
    raiz->addLayout(g);
    // The dialog follows the size its layout asks for and cannot be resized by the user; it also
    // grows when the buttons are added later.
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    // The block makes the dialog its QObject parent, so it is deleted with it. It needs the three
    // controls to exist already.
    documento = new Documento(this, cboTipoDoc, txtNumDoc, txtDescDoc, OpcionesContraparte());
}

// Builds the whole description on each call: fields, document block, checks and policy. The
// filters and checks capture this dialog and run later, so they read the controls as they are
// then.
DialogoFila::Descripcion frmDetalleDesuso::descripcion_() {
    DialogoFila::Descripcion d;
    d.base = &Base();
    d.tabla = QStringLiteral("TMPFKXUDESUSO");
    using S = DialogoFila::Sucio;
    using Cod = DialogoFila::Codificacion;

    d.campos.push_back({.control = cboInformeElabPor,
                        .columna = QStringLiteral("cod_activo"),
                        .grupoParametro = QStringLiteral("848"),
                        .sucio = S::Nunca,
                        .codigoAlFinal = true,
                        .esClave = true});
    DialogoFila::Campo informe{.control = txtNumInforme,
                               .columna = QStringLiteral("num_inf_tecnico"),
                               .codificacion = Cod::Recortado,
                               .sucio = S::Nunca,
                               .largo = 15,
                               .esClave = true};
    // Same filter as the registration number: hyphens pass, and other keys must get through
    // FiltraTecla2.
    informe.filtro = [this](int k) { return filtroNumero(Util(), k); };
    d.campos.push_back(std::move(informe));
    d.campos.push_back({.control = mkeFecInfTecnico,
                        .columna = QStringLiteral("fec_inf_tecnico"),
                        .sucio = S::Salida,
                        .manejo = DialogoFila::Manejo::Fecha});
    // Adds the document's type and number, which are also part of the row's key, together with the
    // asset type and the report number.
    d.bloques.push_back(BloqueContraparte(*documento));
    DialogoFila::Campo nombre{.control = txtDesNomRazon,
                              .columna = QStringLiteral("des_nom_razon"),
                              .codificacion = Cod::ComoEscrito,
                              .sucio = S::Tecla,
                              .largo = 40};
    // As in filtroNumero, the filter only decides whether the key passes; what is returned is the
    // upper-case key, or 0 to drop it.
    nombre.filtro = [this](int k) {
        k = Util().ConvierteMayuscula(k);
        return Util().FiltraTeclaCorreo(k) == 0 ? 0 : k;
    };
    d.campos.push_back(std::move(nombre));
    DialogoFila::Campo colegiatura{.control = txtNumColegiatura,
                                   .columna = QStringLiteral("num_colegiatura"),
                                   .codificacion = Cod::ComoEscrito,
                                   .sucio = S::Nunca,
                                   .largo = 15};
    colegiatura.filtro = [this](int k) { return filtroNumero(Util(), k); };
    d.campos.push_back(std::move(colegiatura));
    d.campos.push_back({.control = txtBien,
                        .columna = QStringLiteral("mto_bien"),
                        .codificacion = Cod::Val,
                        .sucio = S::Tecla,
                        .manejo = DialogoFila::Manejo::Digito,
                        .largo = 12});
    d.campos.push_back({.control = mkeFecDesuso,
                        .columna = QStringLiteral("fec_desuso"),
                        .sucio = S::Salida,
                        .manejo = DialogoFila::Manejo::Fecha});

    using R = DialogoFila::Regla;
    // Holds no state, so the checks can take a copy of it and still use it after this method has
    // returned.
    auto vacio = [](CajaTexto* c) { return texto::Trim(c->Text()).isEmpty(); };
    // A copy of the year taken now: the date check below keeps this year, while the declarant's
    // RUC is read again each time its check runs.
    const QString ej = estado::Ejercicio;
    const QString registrada = u("La fecha registrada no es Válida.");
    // Each rule is a test that is true when the data is wrong, its message and the control
    // concerned. The order goes from coarse to fine: a date is first complete, then a real date,
    // then within its range, then not in the future.
    d.reglas = {
        R{[this] { return cboInformeElabPor->ListIndex() < 0; },
          u("Debe seleccionar el tipo de activo."), cboInformeElabPor},
        R{[=, this] { return vacio(txtNumInforme); }, u("Registre el número del informe técnico."),
          txtNumInforme},
        R{[this] {
              // The key filter lets hyphens through, so a text such as "---" is not empty and gets
              // past the rule before this one.
              return Util().RepiteCaracter(texto::Trim(txtNumInforme->Text()), 20, "-") ==
                     QString(20, '-');
          },
          u("El número del informe técnico es inválido."), txtNumInforme},
        R{[this] { return !mkeFecInfTecnico->Completo(); }, u("Registre correctamente la fecha ."),
          mkeFecInfTecnico},
        R{[this] { return !mkeFecInfTecnico->Fecha().isValid(); },
          u("La Fecha registrada no es Válida."), mkeFecInfTecnico},
        R{[this] {
              // The range is wide on purpose of form only: a date such as 01/01/1949 fails here,
              // while one in the future is left to the next rule.
              return !Util().ValidaFecha(mkeFecInfTecnico->Text(), "01/01/1950", "01/01/2500");
          },
          registrada, mkeFecInfTecnico},
        R{[this] { return !comunes::FechaNoPosterior(mkeFecInfTecnico->Text()); },
          u("La fecha del informe técnico  no puede ser mayor a la fecha actual"),
          mkeFecInfTecnico},
    };
    // This local list hides the member of the same name, hence this->documento for the block. The
    // RUC comes through a lambda so that it is the context's value at the time of the check.
    const std::vector<R> documento = ReglasContraparte(*this->documento, cboTipoDoc, txtNumDoc,
                                                       [this] { return Contexto.RucDeclarante; });
    // The document's checks go between those of the report and those of the name, which keeps the
    // rules in the order of the rows on screen up to this point.
    d.reglas.insert(d.reglas.end(), documento.begin(), documento.end());
    const std::vector<R> resto = {
        R{[=, this] { return vacio(txtDesNomRazon); }, u("Registre los nombres o razón social ."),
          txtDesNomRazon},
        R{[=, this] { return vacio(txtNumColegiatura); },
          u("Debe registrar el número de colegiatura."), txtNumColegiatura},
        R{[this] { return !mkeFecDesuso->Completo(); }, u("Registre correctamente la fecha ."),
          mkeFecDesuso},
        R{[this] { return !mkeFecDesuso->Fecha().isValid(); },
          u("La registrada Fecha no es Válida."), mkeFecDesuso},
        R{[this, ej] {
              // The retirement must fall in the declared year: with "2023" the range is 01/01/2023
              // to 31/12/2023.
              return !Util().ValidaFecha(mkeFecDesuso->Text(), "01/01/" + ej, "31/12/" + ej);
          },
          registrada, mkeFecDesuso},
        R{[this] { return !comunes::FechaNoPosterior(mkeFecDesuso->Text()); },
          u(" La fecha del desuso u obsolescencia no puede ser mayor a la fecha actual "),
          mkeFecDesuso},
        R{[=, this] { return vacio(txtBien); },
          u("Registre el valor del bien a la fecha de retiro."), txtBien},
        R{[this] { return texto::Val(texto::Trim(txtBien->Text())) == 0; },
          u("El valor del bien a la fecha de retiro debe ser mayor a 0."), txtBien},
    };
    // The value is checked last, although its box stands above the date. Empty text and zero are
    // separate rules because each has its own message.
    d.reglas.insert(d.reglas.end(), resto.begin(), resto.end());

    auto& p = d.politica;
    // Must stay the same test as in Form_Load: the full key is only built when NumDocumento is
    // given, and a load with the owner columns alone would not point to one row.
    p.cargaSi = [this] { return !NumDocumento.isEmpty(); };
    p.focoTrasAlta = cboInformeElabPor;
    p.ayuda = 1052;
    return d;
}

// The order matters: the lists are filled before the frame loads, so that stored codes find their
// items, and the description with its key is given before the frame's own Form_Load runs. Returns
// false if the fill or the frame's load fails.
bool frmDetalleDesuso::Form_Load() {
    if (!Resguarda([this] {
            documento->Llena();
            llenado::LlenaComboParam(*cboInformeElabPor, QStringLiteral("848"),
                                     llenado::Condicion::Ninguna(), 170, 1, 1, 0, 1);
            // No asset type is chosen to begin with, so the first rule catches a user who never
            // picks one.
            cboInformeElabPor->setListIndex(-1);
            llenado::AnchoListaCombo(this, *cboInformeElabPor, 96);
        }))
        return false;
    DialogoFila::Descripcion d = descripcion_();
    // A new row has only the owner columns as its key; the four columns below are added for an
    // existing one.
    d.clave = Duenos();
    if (!NumDocumento.isEmpty()) {
        d.clave.pon(QStringLiteral("cod_activo"), CodActivo);
        d.clave.pon(QStringLiteral("num_inf_tecnico"), NumInfTecnico);
        // The type goes into the key as a number, as the block stores it: "06" becomes 6.
        d.clave.pon(QStringLiteral("tip_documento"), int(texto::Val(TipDocumento)));
        d.clave.pon(QStringLiteral("num_documento"), NumDocumento);
    }
    describe(std::move(d));
    // The cast holds because construye() installs a QVBoxLayout as the dialog's layout; another
    // kind of layout there would break this line.
    disposicion::Botones(*this, static_cast<QVBoxLayout*>(layout()));
    // Comes after Botones, which sets a tab order of its own for the two buttons, and gives the
    // full chain from the first control to the exit. The date of the retirement follows its value,
    // as on screen only in part: the value's row comes first.
    disposicion::OrdenTab({cboInformeElabPor, txtNumInforme, mkeFecInfTecnico, cboTipoDoc,
                           txtNumDoc, txtDesNomRazon, txtNumColegiatura, txtBien, mkeFecDesuso,
                           BotonAceptar(), BotonSalir()});
    if (!RegistroFila::Form_Load()) return false;
    // Applies when a row is opened or a document number was given. Only a list the frame has
    // disabled is painted in the button face, so one still open to the user keeps its colour.
    if (!Agregando() || !NumDocumento.isEmpty())
        for (controles::ListaDesplegable* l : {cboInformeElabPor, cboTipoDoc})
            if (!l->isEnabled()) l->setBackColor(controles::vbButtonFace);
    return true;
}

}  // namespace detalles
