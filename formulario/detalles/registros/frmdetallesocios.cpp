/*
 * Edits one partner of a declaration and keeps the partners' shares within 100%. The constructor
 * builds the controls and wires their signals; Form_Load describes key, fields and rules to the
 * base dialog and then hands over to it. The partner type drives the form: cboTipoSocio240_Click
 * opens or closes the document, country and dates, and CmbTipDoc245_Click refines that by document
 * type. Shares are added as whole hundredths, so 100% is 10000. The completeness rule excuses
 * several controls when disabled, so enabling code and rules must change together.
 */
#include "formulario/detalles/registros/frmdetallesocios.h"

#include <QDate>
#include <QGridLayout>
#include <QVBoxLayout>
#include <cmath>

#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/mensajes/mensajes.h"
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
#include "formulario/shell/mdifrm.h"
#include "formulario/shell/validaciones.h"

namespace detalles {

using controles::CajaTexto;
using controles::FechaMascara;
using controles::ListaDesplegable;
using Campo = controles::DialogoFila::Campo;
using Regla = controles::DialogoFila::Regla;

namespace {

const QString kTabla = QStringLiteral("TMPFKXESOCIOS");
// Number of the consolidated partner, the one with partner type 05 and document type 99. The form
// writes it itself and disables the box.
const QString kNumeroConsolidado = QStringLiteral("000000000000");
// Text of a date mask with nothing typed. Escrita compares against it exactly, so a half-typed
// date already counts as written.
const QString kVacia = QStringLiteral("__/__/____");

using texto::u;
bool Vacia(const CajaTexto* c) { return texto::Trim(c->Text()).isEmpty(); }

// These three messages are shared: the handlers show them while the user types or leaves a date,
// and the rules in Form_Load give the same texts on saving.
const QString kMaximo = u("La cantidad ingresada supera el máximo permitido.");
const QString kDecimales = u("El Porcentaje debe ser máximo con 2 decimales.");
const QString kMenorNacimiento =
    u("La Fecha en que se constituye como socio, asociado, participacionista u otro no puede "
      "ser menor que la fecha de nacimiento.");

// yyyymmdd of a dd/mm/yyyy text ("________" for the empty mask).
QString Ymd(const QString& f) {
    // Mid counts from 1, so "25/12/2023" gives "20231225" and two results compare as text in date
    // order. The underscore sorts above the digits, so an empty mask compares as later than any
    // typed date; callers have to allow for that.
    return texto::Mid(f, 7, 4) + texto::Mid(f, 4, 2) + texto::Mid(f, 1, 2);
}

// A partner's dates: from 1850 to today.
const QDate kPrimeraFecha(1850, 1, 1);

bool Escrita(const FechaMascara* f) { return f->Text() != kVacia; }
// Both limits are included, so a partner constituted today is accepted.
bool Valida(const FechaMascara* f) {
    const QDate d = f->Fecha();
    return d.isValid() && d >= kPrimeraFecha && d <= QDate::currentDate();
}

// More than two characters after the first ".".
bool MasDeDosDecimales(const QString& t) {
    // "12.345" leaves three characters after the point and is caught; "12.34" leaves two and
    // passes. Without a point indexOf gives -1 and the text passes.
    const qsizetype p = t.indexOf(QLatin1Char('.'));
    return p >= 0 && t.size() - p - 1 > 2;
}

// Rounds instead of cutting: 0.29 * 100 falls just below 29 in binary floating point, and cutting
// would give 28. Whole hundredths also let many shares be added without drift.
long Centesimas(const QString& t) { return std::lround(texto::Val(t) * 100); }

// The date masks are CajaTexto too, so the first cast also recolours them. A widget of any other
// kind is enabled or disabled without a change of colour.
void Habilita(QWidget* w, bool si) {
    w->setEnabled(si);
    if (auto* c = qobject_cast<CajaTexto*>(w))
        c->setBackColor(si ? controles::vbWhite : controles::vbButtonFace);
    else if (auto* l = qobject_cast<ListaDesplegable*>(w))
        l->setBackColor(si ? controles::vbWhite : controles::vbButtonFace);
}

}  // namespace

frmDetalleSocios::frmDetalleSocios(QWidget* padre) : RegistroFila(padre) {
    using disposicion::Rotulo;
    setObjectName(QStringLiteral("frmDetalleSocios"));
    setWindowTitle(QStringLiteral("Registro de Principales Socios"));

    // Form_Load casts layout() back to QVBoxLayout to place the buttons, so the root layout has to
    // stay of this type.
    auto* raiz = new QVBoxLayout(this);
    Frame1 = new controles::Marco(QStringLiteral("Registro de Principales Socios"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(Frame1);
    // Grid row in hand: each single entry moves it on by one, and the document pieces by two.
    int f = 0;
    g->addWidget(Rotulo(u("Tipo de Socio :"), Frame1, "Label1"), f, 0);
    cboTipoSocio240 = new ListaDesplegable(Frame1, QStringLiteral("cboTipoSocio240"));
    disposicion::Ancho(cboTipoSocio240, 36);
    g->addWidget(cboTipoSocio240, f++, 1, 1, 2, Qt::AlignLeft);
    const disposicion::PiezasDocumento d = disposicion::FilaDocumento(
        g, f, Frame1, {.lista = "CmbTipDoc245", .rotuloTipo = "Label2", .rotuloNumero = "Label3"});
    CmbTipDoc245 = d.lista;
    txtNumDoc = d.numero;
    // The name shows enabled here, locked and out of the focus order.
    txtDescDoc = d.nombre;
    txtDescDoc->setEnabled(true);
    txtDescDoc->setLocked(true);
    txtDescDoc->setFocusPolicy(Qt::NoFocus);
    f += 2;
    g->addWidget(Rotulo(u("Nombre o Razón Social :"), Frame1, "Label4"), f, 0);
    TxtAccion10 = new CajaTexto(Frame1, QStringLiteral("TxtAccion(10)"));
    g->addWidget(TxtAccion10, f++, 1, 1, 2);
    g->addWidget(Rotulo(u("Fecha de Nacimiento :"), Frame1, "Label5"), f, 0);
    MaskEdBox1 = new FechaMascara(Frame1, QStringLiteral("MaskEdBox1"));
    disposicion::Ancho(MaskEdBox1, 12);
    g->addWidget(MaskEdBox1, f++, 1, Qt::AlignLeft);
    g->addWidget(Rotulo(u("País de Residencia :"), Frame1, "Label6"), f, 0);
    cboPais260 = new ListaDesplegable(Frame1, QStringLiteral("cboPais260"));
    disposicion::Ancho(cboPais260, 36);
    g->addWidget(cboPais260, f++, 1, 1, 2, Qt::AlignLeft);
    g->addWidget(Rotulo(u("Porcentaje de Participación :"), Frame1, "Label7"), f, 0);
    TxtValor265 = new CajaTexto(Frame1, QStringLiteral("TxtValor(265)"));
    TxtValor265->setAlignment(Qt::AlignRight);
    disposicion::Ancho(TxtValor265, 9);
    g->addWidget(TxtValor265, f++, 1, Qt::AlignLeft);
    g->addWidget(Rotulo(u("Fecha en que se Constituye como Socio :"), Frame1, "Label8"), f, 0);
    MaskEdBox2 = new FechaMascara(Frame1, QStringLiteral("MaskEdBox2"));
    disposicion::Ancho(MaskEdBox2, 12);
    g->addWidget(MaskEdBox2, f++, 1, Qt::AlignLeft);
    g->setColumnStretch(2, 1);
    raiz->addWidget(Frame1);

    // The two column names are spelled out again in the key, the duplicate columns, the sum query
    // and AlGrabar, and must stay equal there.
    documento = new Documento(this, CmbTipDoc245, txtNumDoc, txtDescDoc,
                              {.posicionUso = 97,
                               .blanco = true,
                               .anchoLista = 40,
                               .regla = ReglaTecla::ValorCero,
                               .guarda = false,
                               .largoNumero = 15,
                               .columnaTipo = QStringLiteral("tipo_doc_socio"),
                               .columnaNumero = QStringLiteral("nro_doc_socio"),
                               .marca = false});
    // After the block's own reaction (width, length, number emptied, name).
    connect(CmbTipDoc245, &ListaDesplegable::Click, this, [this] { CmbTipDoc245_Click(); });
    connect(cboTipoSocio240, &ListaDesplegable::Click, this, [this] { cboTipoSocio240_Click(); });
    connect(TxtValor265, &CajaTexto::Change, this, [this] { TxtValor_Change(); });
    SigueFoco(MaskEdBox1);
    SigueFoco(MaskEdBox2);
    // Dates are checked on leaving the box because a half-typed one could not pass; the percentage
    // above is checked at each change.
    connect(MaskEdBox1, &CajaTexto::LostFocus, this, [this] { DejaFecha(MaskEdBox1); });
    connect(MaskEdBox2, &CajaTexto::LostFocus, this, [this] { DejaFecha(MaskEdBox2); });
    disposicion::OrdenTab({cboTipoSocio240, CmbTipDoc245, txtNumDoc, TxtAccion10, MaskEdBox1,
                           cboPais260, TxtValor265, MaskEdBox2});
    resize(640, 340);
}

void frmDetalleSocios::RecibeEntradas(const despachador::Valores& valores) {
    RegistroFila::RecibeEntradas(valores);
    TipoSocio = Entrada(QStringLiteral("TipoSocio"));
    TipoDocSocio = Entrada(QStringLiteral("TipoDocSocio"));
    NroDocSocio = Entrada(QStringLiteral("NroDocSocio"));
}

// The condition comes from the owner columns for this taxpayer, so partners stored for other
// owners are not counted.
int frmDetalleSocios::CuentaSocios(datos::Base& base, const QString& ruc) {
    const esquema::Sentencia d = esquema::sqlDonde(kTabla, detalles::Duenos(ruc));
    return base.escalar("SELECT count(*) FROM " + esquema::ident(kTabla) + d.sql, d.parametros)
        .toInt();
}

// Adds the stored shares in hundredths. A valid tipoDoc together with numero names one document to
// leave out, so that a row being changed is not counted with both its old and its new share; an
// invalid tipoDoc leaves out nothing. The stored number is trimmed before comparing, so numero
// must arrive trimmed.
long frmDetalleSocios::SumaCentesimas(datos::Base& base, const QString& ruc,
                                      const QVariant& tipoDoc, const QString& numero) {
    const esquema::Sentencia d = esquema::sqlDonde(kTabla, detalles::Duenos(ruc));
    const datos::Recordset rs = base.abre(
        "SELECT tipo_doc_socio, nro_doc_socio, porcentaje FROM " + esquema::ident(kTabla) + d.sql,
        d.parametros);
    long suma = 0;
    for (const auto& f : rs) {
        if (tipoDoc.isValid() && f.valor(0).toInt() == tipoDoc.toInt() &&
            texto::Trim(f.texto(1)) == numero)
            continue;
        suma += Centesimas(f.texto(2));
    }
    return suma;
}

// Adds the share on screen to the stored ones and compares with 100.00%. With 6000 hundredths
// stored for the others, 40.00 gives 10000 and passes, while 40.01 gives 10001 and exceeds. A new
// row has no stored share of its own, so no document is left out of the sum.
bool frmDetalleSocios::ExcedeLimite() const {
    const long escrito = Vacia(TxtValor265) ? 0 : Centesimas(TxtValor265->Text());
    const QString c = CodigoDocumento();
    const QVariant tipo = Agregando() ? QVariant() : QVariant(int(texto::Val(c)));
    return SumaCentesimas(Base(), Contexto.RucDeclarante, tipo, texto::Trim(txtNumDoc->Text())) +
               escrito >
           10000;
}

// The code sits at the right end of the item's text, after the description. With nothing chosen
// the result is empty, which the rules and the field reader use as the sign of no choice.
QString frmDetalleSocios::CodigoTipoSocio() const {
    return texto::Trim(texto::Right(cboTipoSocio240->Text(), 10));
}
QString frmDetalleSocios::CodigoDocumento() const { return documento->Codigo(); }
// Reads the code as CodigoTipoSocio does, but from the last four characters. It is also empty
// after vaciaPaises has cleared the list.
QString frmDetalleSocios::CodigoPais() const {
    return texto::Trim(texto::Right(cboPais260->Text(), 4));
}

// The list is filled afresh at each call, so a country chosen earlier has to be chosen again.
void frmDetalleSocios::llenaPaises() {
    Habilita(cboPais260, true);
    llenado::LlenaComboParam(*cboPais260, "976", parametros::Condicion::Ninguna(), 45, 1, 1, 0, 2);
}

// Disabling matters as much as clearing: the completeness rule accepts a missing country only
// while this list is disabled.
void frmDetalleSocios::vaciaPaises() {
    cboPais260->Clear();
    Habilita(cboPais260, false);
}

// Resets the form for the partner type just chosen. It does nothing while the form is silenced,
// and reaccionando_ keeps the selection changes made inside from starting it again.
void frmDetalleSocios::cboTipoSocio240_Click() {
    if (callado() || reaccionando_) return;
    reaccionando_ = true;
    Resguarda([this] {
        // Whatever the former type left is emptied and reopened first; the branches below then
        // close what the new type does not use. Run after them, these loops would undo their work.
        for (CajaTexto* c : {txtNumDoc, TxtAccion10}) {
            Habilita(c, true);
            c->setText(QString());
        }
        for (FechaMascara* m : {MaskEdBox1, MaskEdBox2}) {
            m->setText(QString());
            Habilita(m, true);
        }
        const QString tipo = CodigoTipoSocio();
        // Type 02 is tied to document 06 and has no country. The document list is locked yet
        // enabled, so the choice shows as active but cannot be changed.
        if (tipo == QLatin1String("02")) {
            documento->Selecciona(QStringLiteral("06"));
            CmbTipDoc245->setLocked(true);
            Habilita(CmbTipDoc245, true);
            vaciaPaises();
        } else if (tipo == QLatin1String("04")) {
            CmbTipDoc245->setLocked(false);
            CmbTipDoc245->setListIndex(0);  // the blank item
            CmbTipDoc245->setLocked(true);
            Habilita(CmbTipDoc245, false);
            llenaPaises();
        } else if (tipo == QLatin1String("05")) {
            const int cuenta = CuentaSocios();
            const double suma = texto::Val(comunes::TotalPorcentajeSocios().toString());
            // Refused only when both conditions fail: 100 partners holding 60% may add the
            // consolidated row, and so may 40 partners holding 85%, but 99 partners holding 79%
            // may not.
            if (cuenta < 100 && suma < 80) {
                mensajes::MsgBox(
                    u("La opción  consolidada solo se habilita cuando se han  completado los "
                      "100 primeros registros o cuando la relación de los socios, asociados y "
                      "otros ingresados  representen al menos el 80% de la participación. "),
                    mensajes::vbInformation, MDIFrm::Titulo());
                // Leaves no partner type chosen. The boxes emptied above stay empty, and Marca
                // below still runs.
                cboTipoSocio240->setListIndex(-1);
            } else {
                vaciaPaises();
                CmbTipDoc245->setLocked(false);
                // The document goes first and the lock after it, because CmbTipDoc245_Click, when
                // it runs, unlocks the list for types other than 02 and 04.
                documento->Selecciona(QStringLiteral("99"));
                CmbTipDoc245->setLocked(true);
                Habilita(CmbTipDoc245, true);
                txtNumDoc->setText(kNumeroConsolidado);
                TxtAccion10->setText(QStringLiteral("CONSOLIDADO OTROS SOCIOS"));
                Habilita(txtNumDoc, false);
                Habilita(TxtAccion10, false);
                for (FechaMascara* m : {MaskEdBox1, MaskEdBox2}) {
                    // Both dates get the first day of the tax year, "01/01/2023" for 2023. Being
                    // equal, they pass the rule that the birth may not come after the partner's
                    // date.
                    m->setText("01/01/" + estado::Ejercicio);
                    Habilita(m, false);
                }
            }
        } else {
            // For the remaining types, and for no type at all, the document is chosen freely. Of
            // these, 03 alone asks for a country.
            CmbTipDoc245->setLocked(false);
            Habilita(CmbTipDoc245, true);
            if (tipo == QLatin1String("03"))
                llenaPaises();
            else
                vaciaPaises();
        }
        Marca();
    });
    // Cleared outside the guarded block, so that a failure part way through does not leave the
    // handler shut for good.
    reaccionando_ = false;
}

// Fits the number, the name and the birth date to the document type. The part before callado()
// also runs while the form is silenced, so the number box follows the document then too; the rest,
// which empties fields and marks the form modified, does not.
void frmDetalleSocios::CmbTipDoc245_Click() {
    const bool hay = !texto::Left(CmbTipDoc245->Text(), 2).isEmpty();
    Habilita(txtNumDoc, hay);
    if (!hay) txtNumDoc->setText(QString());
    if (callado()) return;
    const QString tipo = CodigoTipoSocio();
    // Sets again the lock that goes with the partner type, so that a change of document cannot
    // free a list that types 02 and 04 keep fixed.
    CmbTipDoc245->setLocked(tipo == QLatin1String("02") || tipo == QLatin1String("04"));
    Habilita(CmbTipDoc245, tipo != QLatin1String("04"));
    const QString doc = CodigoDocumento();
    // Document 01 opens the birth date and 99 leaves it as it was; for the others it is emptied
    // and disabled, so no earlier birth date is kept for them.
    if (doc == QLatin1String("01")) {
        Habilita(MaskEdBox1, true);
    } else if (doc == QLatin1String("99")) {
        txtNumDoc->setText(kNumeroConsolidado);
        TxtAccion10->setText(QStringLiteral("CONSOLIDADO OTROS SOCIOS"));
        Habilita(txtNumDoc, false);
        Habilita(TxtAccion10, false);
    } else {
        MaskEdBox1->setText(QString());
        Habilita(MaskEdBox1, false);
    }
    Marca();
}

// Warns without changing the text; the rules in Form_Load do the refusing. The two tests are
// independent, so 250.123 brings both messages, while exactly 100 brings none.
void frmDetalleSocios::TxtValor_Change() {
    if (callado()) return;
    const QString t = TxtValor265->Text();
    if (texto::Val(t) > 100) MuestraFalla(kMaximo);
    if (MasDeDosDecimales(t)) MuestraFalla(kDecimales);
}

// Checks the date being left, first by itself and then against the other one. Each failure returns
// before Marca, so a refused date does not mark the form modified here.
void frmDetalleSocios::DejaFecha(FechaMascara* fecha) {
    if (!RevisaFecha(fecha, u("La Fecha no es Válida."), kPrimeraFecha, QDate::currentDate()))
        return;
    if (fecha->Completo()) {
        // The birth after the partner's date, once the other date is typed.
        const QString nacimiento = Ymd(MaskEdBox1->Text());
        const QString socio = Ymd(MaskEdBox2->Text());
        const QString otra = fecha == MaskEdBox1 ? socio : nacimiento;
        // The test for an empty mask is needed when the partner's date is left before a birth is
        // typed: "________" sorts above any digits and would pass for a later birth. Equal dates
        // are accepted.
        if (otra != QLatin1String("________") && nacimiento > socio) {
            mensajes::MsgBox(kMenorNacimiento, mensajes::vbCritical, windowTitle());
            return DevuelveFoco(fecha);
        }
    }
    if (CambioConFoco(fecha)) Marca();
}

bool frmDetalleSocios::Form_Load() {
    // The taxpayer as the opener gave it, trimmed once.
    Contexto.RucDeclarante = texto::Trim(Contexto.RucDeclarante);
    using C = controles::DialogoFila::Codificacion;
    using S = controles::DialogoFila::Sucio;
    using M = controles::DialogoFila::Manejo;
    // Both lists need their items before a row is loaded, because the field setters pick an item
    // by its code. A failure here stops the opening.
    if (!Resguarda([this] {
            llenado::LlenaComboParam(*cboTipoSocio240, "841", parametros::Condicion::Ninguna(), 35,
                                     1, 1, 0, 1);
            cboTipoSocio240->setListIndex(-1);
            documento->Llena();
        }))
        return false;

    // TipoSocio decides whether there is a row to change, but it is not part of the key: the row
    // is found by owner, document type as a number ("06" gives 6) and document number.
    datos::Fila clave = Duenos();
    if (!TipoSocio.isEmpty()) {
        clave.pon(QStringLiteral("tipo_doc_socio"), int(texto::Val(TipoDocSocio)));
        clave.pon(QStringLiteral("nro_doc_socio"), NroDocSocio);
    }

    std::vector<Campo> campos;
    // The partner type and the document type stay locked once a row is loaded.
    Campo tipo{.control = cboTipoSocio240,
               .columna = QStringLiteral("tipo_socio"),
               .sucio = S::Nunca,
               .bloqueaTrasCarga = true};
    // No choice is read as a null value, not as an empty text.
    tipo.lee = [this]() -> QVariant {
        const QString c = CodigoTipoSocio();
        return c.isEmpty() ? QVariant() : QVariant(c);
    };
    // A null value, or a list without items, leaves nothing selected; otherwise the item is found
    // by the two characters at its right end.
    tipo.pon = [this](const QVariant& v) {
        if (!v.isValid() || v.isNull() || cboTipoSocio240->ListCount() == 0)
            return cboTipoSocio240->setListIndex(-1);
        llenado::SeleccionaComboDer(*cboTipoSocio240, v.toString(), 2);
    };
    campos.push_back(std::move(tipo));
    // The document before the fields its reactions empty.
    controles::DialogoFila::Bloque doc = documento->bloque();
    // A partner not domiciled without a document type: type 0.
    doc.campos[0].lee = [this]() -> QVariant {
        // A chosen code is stored as a number, so "06" becomes 6. Without one, type 04 gives 0 and
        // the other partner types give null.
        const QString c = CodigoDocumento();
        if (!c.isEmpty()) return int(texto::Val(c));
        return CodigoTipoSocio() == QLatin1String("04") ? QVariant(0) : QVariant();
    };
    doc.campos[0].bloqueaTrasCarga = true;
    // Index 0 is the document type and index 1 the number; these adjustments rely on the block
    // listing them in that order.
    doc.campos[1].codificacion = C::Recortado;
    // The fields are moved into campos one by one, which puts them after the partner type and
    // before the name. doc must not be used afterwards.
    for (Campo& c : doc.campos) campos.push_back(std::move(c));
    campos.push_back({.control = TxtAccion10,
                      .columna = QStringLiteral("des_nom_razon"),
                      .codificacion = C::ComoEscrito,
                      .sucio = S::Tecla,
                      .manejo = M::Nombre,
                      .largo = 40});
    campos.push_back(
        {.control = MaskEdBox1, .columna = QStringLiteral("fec_nac_socio"), .sucio = S::Nunca});
    Campo pais{.control = cboPais260, .columna = QStringLiteral("cod_pais"), .sucio = S::Cambio};
    // Unlike the partner type, a missing country is read as an empty text and not as null.
    pais.lee = [this]() -> QVariant { return CodigoPais(); };
    pais.pon = [this](const QVariant& v) {
        if (!v.isValid() || v.isNull() || cboPais260->ListCount() == 0)
            return cboPais260->setListIndex(-1);
        llenado::SeleccionaComboDer(*cboPais260, v.toString(), 4);
    };
    campos.push_back(std::move(pais));
    // Six characters are just enough for the largest share, "100.00".
    campos.push_back({.control = TxtValor265,
                      .columna = QStringLiteral("porcentaje"),
                      .codificacion = C::Mascara,
                      .mascara = QStringLiteral("##0.#0"),
                      .sucio = S::Nunca,
                      .manejo = M::Decimal,
                      .largo = 6});
    campos.push_back(
        {.control = MaskEdBox2, .columna = QStringLiteral("fec_cosnt_socio"), .sucio = S::Nunca});

    const QString fin = "31/12/" + estado::Ejercicio;
    // All or nothing: an untouched form passes here and is left to the other rules, but once
    // anything is written the rest is required. The document type, number, country and birth date
    // are excused while their controls are disabled; the partner type, name, percentage and
    // partner's date never are.
    const auto completo = [this] {
        const bool algo = !texto::Trim(texto::Right(cboTipoSocio240->Text(), 2)).isEmpty() ||
                          !Vacia(TxtAccion10) || !CodigoDocumento().isEmpty() ||
                          !Vacia(txtNumDoc) || !CodigoPais().isEmpty() || !Vacia(TxtValor265) ||
                          Escrita(MaskEdBox1) || Escrita(MaskEdBox2);
        if (!algo) return true;
        return cboTipoSocio240->ListIndex() >= 0 && !Vacia(TxtAccion10) &&
               (!CodigoDocumento().isEmpty() || !CmbTipDoc245->isEnabled()) &&
               (!Vacia(txtNumDoc) || !txtNumDoc->isEnabled()) &&
               (!CodigoPais().isEmpty() || !cboPais260->isEnabled()) && !Vacia(TxtValor265) &&
               (Escrita(MaskEdBox1) || !MaskEdBox1->isEnabled()) && Escrita(MaskEdBox2);
    };
    const QString constituye = u("La fecha en que se constituye como socio no es Válida.");
    std::vector<Regla> reglas{
        Regla{[this] {
                  // Document 99 belongs to the consolidated partner alone, so with any partner
                  // type but 05 it is refused.
                  return CodigoTipoSocio() != QLatin1String("05") &&
                         CodigoDocumento() == QLatin1String("99");
              },
              u("El tipo de documento del socio es inválido")},
        Regla{[this] {
                  // An empty number is let through here, since the completeness rule already
                  // covers it.
                  if (CodigoDocumento() != QLatin1String("06") || Vacia(txtNumDoc)) return false;
                  return !parametros::DatosTipoDoc(Base(), Util(), "06", txtNumDoc->Text()) ||
                         !Util().ValidaRuc(texto::Trim(txtNumDoc->Text()));
              },
              u("El RUC no es Válido."), txtNumDoc},
        Regla{[this] {
                  // The length is taken from the text untrimmed, so blanks count, and an empty
                  // number fails as well.
                  return CodigoDocumento() == QLatin1String("01") && txtNumDoc->Text().size() != 8;
              },
              u("El DNI debe ser de 8 dígitos."), txtNumDoc},
        Regla{[completo] { return !completo(); },
              u("Debe consignar toda la información del principal socio, asociado, "
                "participacionista u otros."),
              cboTipoSocio240},
        Regla{[this] { return Escrita(MaskEdBox1) && !Valida(MaskEdBox1); },
              u("La Forma de ingresar la fecha es incorrecta."), MaskEdBox1},
        Regla{[this, fin] {
                  // A second range on top of Valida, which allows from 1850 to today: this one
                  // passes 01/01/1900 and the end of the tax year as limits.
                  return Escrita(MaskEdBox1) &&
                         (!Util().ValidaFecha(MaskEdBox1->Text(), "01/01/1900", fin));
              },
              u("La fecha de nacimiento registrada no es Válida."), MaskEdBox1},
        Regla{[this] { return Escrita(MaskEdBox2) && !Valida(MaskEdBox2); },
              u("La Fecha en que se constituye como socio no es Válida."), MaskEdBox2},
        Regla{[this, fin] { return !Util().ValidaFecha(MaskEdBox2->Text(), "01/01/1900", fin); },
              constituye, MaskEdBox2},
        Regla{[this] {
                  // An empty partner's date gives "________", which sorts above any typed birth,
                  // so this rule stays quiet and leaves the gap to the completeness rule.
                  return Escrita(MaskEdBox1) && Ymd(MaskEdBox1->Text()) > Ymd(MaskEdBox2->Text());
              },
              kMenorNacimiento},
        Regla{[this] { return texto::Val(TxtValor265->Text()) > 100; }, kMaximo},
        Regla{[this] { return Centesimas(TxtValor265->Text()) == 0; },
              u("El Porcentaje no puede ser 0%.")},
        Regla{[this] { return MasDeDosDecimales(TxtValor265->Text()); }, kDecimales},
        Regla{[this] {
                  // The consolidated row stands for the partners left after the main ones, so it
                  // may not hold the full 100% by itself.
                  return CodigoTipoSocio() == QLatin1String("05") &&
                         Centesimas(TxtValor265->Text()) == 10000;
              },
              u("Sr. Contribuyente, debe registrar de manera obligatoria a los 100 principales "
                "socios o a quienes representen el 80% de la participación.")},
    };

    controles::DialogoFila::Politica politica;
    // The same test that completes the key above; the two have to stay alike.
    politica.cargaSi = [this] { return !TipoSocio.isEmpty(); };
    politica.cargaConCargando = false;
    // The partner type is not among these columns, so one document cannot stand twice in a
    // declaration under two partner types.
    politica.columnasDuplicado = {"tip_doc_d",  "doc_id_d",       "periodo",
                                  "formulario", "tipo_doc_socio", "nro_doc_socio"};
    // The total depends on the other stored rows, so it is judged just before writing, apart from
    // the rules on the form's own entries.
    politica.antesDeGrabar = {Regla{[this] { return ExcedeLimite(); }, kMaximo}};
    politica.focoTrasAlta = cboTipoSocio240;
    politica.cierreComoSalida = true;
    politica.botones = controles::DialogoFila::Politica::Botones::Arreglo;
    politica.ayuda = 1072;

    describe({.base = &Base(),
              .tabla = kTabla,
              .clave = clave,
              .campos = std::move(campos),
              .reglas = std::move(reglas),
              .politica = std::move(politica)});
    disposicion::Botones(*this, static_cast<QVBoxLayout*>(layout()));
    QWidget::setTabOrder(MaskEdBox2, BotonAceptar());
    // Comes last because the base works from the description, rules and policy handed over above.
    return RegistroFila::Form_Load();
}

// The partner type goes on a new row only.
void frmDetalleSocios::AlGrabar(datos::Fila& fila) {
    // Looks for a stored row with the same owner and document as the one about to be written. The
    // extra conditions are appended to the owners' clause, so their two parameters must follow
    // d.parametros in the same order.
    const esquema::Sentencia d = esquema::sqlDonde(kTabla, Duenos());
    const bool existe = Base()
                            .escalar("SELECT count(*) FROM " + esquema::ident(kTabla) + d.sql +
                                         " AND tipo_doc_socio = ? AND nro_doc_socio = ?",
                                     d.parametros + datos::Parametros{fila.valor("tipo_doc_socio"),
                                                                      fila.valor("nro_doc_socio")})
                            .toInt() > 0;
    // With the column taken out, writing over an existing row leaves its stored partner type as it
    // was.
    if (existe) fila.quita(QStringLiteral("tipo_socio"));
}

}  // namespace detalles
