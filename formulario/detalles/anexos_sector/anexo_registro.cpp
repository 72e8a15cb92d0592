/*
 * Runs the dialog of one annex record from the description in d_, which holds what differs between
 * a block and a concession. The constructor builds the boxes; CargaAnexo later hands the fields,
 * policies and rules to the base dialog and loads the row. A text change reaches cambio, which
 * runs the description's steps in order, and a step that writes a box sets off that box's own
 * steps. Keys pass through teclaCaja, which filters them or opens an assistant. The number box
 * ties the record to its detail rows, so it is locked once an assistant is about to open.
 */
#include "formulario/detalles/anexos_sector/anexo_registro.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/anexos_sector/familia.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"

namespace detalles {

using controles::CajaTexto;
using controles::DialogoFila;
namespace an = sector::anexo;
namespace ca = sector::calculo;

namespace {

using texto::u;

constexpr texto::ColorVB kCian = texto::RGB(0, 255, 255);

// Backspace counts as a digit so that the key filters let the user delete.
bool Digito(int k) { return (k >= '0' && k <= '9') || k == controles::vbKeyBack; }
// Capitals only: callers raise the key to upper case first.
bool Letra(int k) { return k >= 'A' && k <= 'Z'; }
// The letters of a name in the system's character set, upper case.
bool LetraNombre(int k) {
    return Letra(k) || (k != 0 && QStringView(u"ÑÁÉÍÓÚÜ").contains(QChar(k)));
}
// The size of an amount without its sign, so that a loss counts as an amount when a rule asks
// whether a box holds anything.
std::int64_t A(const QString& t) { return std::llabs(ca::Valor(t)); }

// A heading of the window: the label in bold.
controles::Etiqueta* Negrita(controles::Etiqueta* l) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

}  // namespace

// Only the widgets are made here. The row is described and loaded by CargaAnexo, because Clave
// needs the loaded number or the annex number by then.
RegistroAnexo::RegistroAnexo(const an::Descripcion& d, QWidget* padre)
    : RegistroFila(padre), d_(d) {
    setWindowTitle(u(d_.caption));
    construye();
}

// The argument is the box's index in the description, not its position in the list.
CajaTexto* RegistroAnexo::Caja(int i) const { return (*txtValor)[i]; }

// Makes the boxes in the description's order, places them in the grid, and connects the handlers
// last, so that setting up a box runs none of the record's steps.
void RegistroAnexo::construye() {
    auto* raiz = new QVBoxLayout(this);
    auto* marco = new controles::Marco(u(d_.marco), this);
    marco->setObjectName(QStringLiteral("frame1"));
    auto* g = new QGridLayout(marco);
    lblTab2 = Negrita(disposicion::Rotulo(QString(), marco));
    lblTab2->setObjectName(QStringLiteral("lblTab2(0)"));
    txtValor = new controles::ArregloCajas(QStringLiteral("txtValor"), this);
    mkeFecFirma = new controles::FechaMascara(marco, QStringLiteral("mkeFecFirma"));
    mkeFecVigencia = new controles::FechaMascara(marco, QStringLiteral("mkeFecVigencia"));
    for (auto* f : {mkeFecFirma, mkeFecVigencia}) f->setBackColor(controles::vbWhite);
    // Frame2 is null when the description lists no hidden boxes. A description with an Oculta box
    // must therefore fill ocultas too, since that box takes its parent and its grid from here.
    Frame2 = d_.ocultas.empty() ? nullptr : new controles::Marco(QString(), this);
    if (Frame2) Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* gOcultas = Frame2 ? new QGridLayout(Frame2) : nullptr;
    const int anchoMonto = controles::TwipsAPixeles(1700);
    for (const an::Caja& c : d_.cajas) {
        const bool oculta = c.origen == an::Origen::Oculta;
        QWidget* padre = oculta ? static_cast<QWidget*>(Frame2) : marco;
        CajaTexto* caja = txtValor->agrega(c.indice, padre);
        caja->setMaxLength(c.largo);
        auto* rotulo = disposicion::Rotulo(u(c.rotulo), padre);
        rotulo->setObjectName(QStringLiteral("lblValor(%1)").arg(c.indice));
        lblValor[c.indice] = rotulo;
        if (c.clase != an::Clase::Texto) {
            caja->setAlignment(Qt::AlignRight);
            caja->setFixedWidth(anchoMonto);
        }
        switch (c.origen) {
            case an::Origen::Usuario:
            case an::Origen::Oculta:
                caja->setBackColor(controles::vbWhite);
                break;
            case an::Origen::Detalle:
                caja->setBackColor(kCian);
                break;
            case an::Origen::Calculada:
                caja->setBackColor(controles::vbButtonFace);
                caja->setLocked(true);
                break;
            case an::Origen::Bloqueada:
                caja->setBackColor(controles::vbButtonFace);
                caja->setLocked(true);
                caja->setEnabled(false);
                break;
            // Starts closed; pinta opens it when the rule for the box allows it.
            case an::Origen::Opcional:
                caja->setBackColor(controles::vbButtonFace);
                caja->setEnabled(false);
                break;
        }
        if (oculta) {
            // The row is read once before adding, because the label itself raises the count and
            // the box would land one row lower.
            const int n = gOcultas->rowCount();
            gOcultas->addWidget(rotulo, n, 0);
            gOcultas->addWidget(caja, n, 1);
        }
    }
    // The detail boxes filled only from their assistant.
    for (const an::Detalle& x : d_.detalles)
        if (x.tecleo != an::Tecleo::Libre) Caja(x.caja)->setLocked(true);

    // The heading, the identification across the frame, then the balance and
    // the income statement on the left and the income and tax on the right.
    int fila = 0;
    // The grid has five columns: 0 and 1 hold the left label and box, 2 is the gap, 3 and 4 hold
    // the right pair.
    g->addWidget(lblTab2, fila++, 0, 1, 5);
    for (int i : {0, 1}) {
        g->addWidget(lblValor[i], fila, 0, 1, 2);
        g->addWidget(Caja(i), fila++, 2, 1, 3);
    }
    Caja(0)->setFixedWidth(controles::TwipsAPixeles(2200));
    lblFirma = disposicion::Rotulo(u("Fecha de Firma del Convenio"), marco);
    lblVigencia = disposicion::Rotulo(u("Fecha de Vigencia del Convenio"), marco);
    g->addWidget(lblFirma, fila, 0);
    g->addWidget(mkeFecFirma, fila, 1, Qt::AlignLeft);
    g->addWidget(lblVigencia, fila, 3);
    g->addWidget(mkeFecVigencia, fila++, 4, Qt::AlignLeft);
    // The row where both columns begin: the heading takes row 0, boxes 0 and 1 rows 1 and 2, the
    // dates row 3, so this is 4.
    const int inicio = fila;
    for (int i : d_.izquierda) {
        for (const auto& [antes, titulo] : d_.titulos)
            if (antes == i)
                g->addWidget(Negrita(disposicion::Rotulo(u(titulo), marco)), fila++, 0, 1, 2);
        g->addWidget(lblValor[i], fila, 0);
        g->addWidget(Caja(i), fila++, 1);
    }
    // With headings the right column starts one row lower, at 5 instead of 4, level with the first
    // left box when a heading stands above that one.
    fila = d_.titulos.empty() ? inicio : inicio + 1;
    for (int i : d_.derecha) {
        g->addWidget(lblValor[i], fila, 3);
        g->addWidget(Caja(i), fila++, 4);
    }
    g->setColumnMinimumWidth(2, 16);
    raiz->addWidget(marco);
    // Tab as the frame reads: the identification, the dates, the left
    // column, the right one, then the boxes out of sight.
    std::vector<QWidget*> orden{Caja(0), Caja(1), mkeFecFirma, mkeFecVigencia};
    for (const std::vector<int>* columna : {&d_.izquierda, &d_.derecha})
        for (int i : *columna) orden.push_back(Caja(i));
    // Adds just the boxes not yet listed, so that none enters the tab order twice.
    for (const an::Caja& c : d_.cajas)
        if (std::find(orden.begin(), orden.end(), Caja(c.indice)) == orden.end())
            orden.push_back(Caja(c.indice));
    disposicion::OrdenTab(orden);

    fraSistema = new controles::Marco(QString(), this);
    fraSistema->setObjectName(QStringLiteral("fraSistema"));
    optSistema = new controles::FamiliaOpciones(QStringLiteral("optSistema"), this);
    auto* ls = new QHBoxLayout(fraSistema);
    ls->addWidget(
        disposicion::Rotulo(u("Seleccionar sistema de arrastre de pérdidas A o B"), fraSistema));
    ls->addWidget(optSistema->agrega(0, QStringLiteral("A"), fraSistema));
    ls->addWidget(optSistema->agrega(1, QStringLiteral("B"), fraSistema));
    raiz->addWidget(fraSistema);
    // Nothing ever shows these frames: the user neither sees nor changes them.
    fraSistema->setVisible(false);
    // Starts with neither system chosen and the options disabled, until the rule or the load says
    // otherwise.
    sistema(false);
    if (Frame2) {
        raiz->addWidget(Frame2);
        Frame2->setVisible(false);
        // A description with hidden boxes must have a box 36. Regla36 may enable it again through
        // pinta.
        Caja(36)->setEnabled(false);
    }
    // The window keeps the size its layout asks for, so it also grows for the buttons that
    // CargaAnexo adds later.
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    connect(txtValor, &controles::ArregloCajas::Change, this, [this](int i) { cambio(i); });
    for (const an::Caja& c : d_.cajas) {
        CajaTexto* caja = Caja(c.indice);
        const int i = c.indice;
        // The key is passed by reference: teclaCaja may replace it, or set it to 0 to drop it.
        caja->KeyPress = [this, i](int& k) { teclaCaja(i, k); };
        // The box's own largoEdicion wins. Otherwise text and term go back to the design length,
        // amounts take 12, and a rate keeps its limit because teclaCaja sets that at each key.
        connect(caja, &CajaTexto::GotFocus, this, [caja, c] {
            if (c.largoEdicion > 0)
                caja->setMaxLength(c.largoEdicion);
            else if (c.clase == an::Clase::Texto || c.clase == an::Clase::Plazo)
                caja->setMaxLength(c.largo);
            else if (c.clase != an::Clase::Tasa)
                caja->setMaxLength(12);
            if (!caja->Text().isEmpty()) caja->setText(an::Edicion(caja->Text(), c.clase));
        });
        connect(caja, &CajaTexto::LostFocus, this, [caja, c] {
            // The view is worked out before the limit changes, and the limit is set before the
            // formatted text goes in, because separators lengthen it: the 12 digits 123456789012
            // become 123,456,789,012, which is 15 characters. The box's own largoVista wins over
            // the view's limit, and that over the design length.
            const an::Cargada v = an::Vista(caja->Text(), c.clase);
            caja->setMaxLength(c.largoVista > 0 ? c.largoVista : v.largo > 0 ? v.largo : c.largo);
            if (!caja->Text().isEmpty()) caja->setText(v.texto);
        });
        if (d_.detalle(i)) connect(caja, &CajaTexto::DblClick, this, [this, i] { abreDetalle(i); });
    }
    // A complete valid validity date decides the loss system again.
    connect(mkeFecVigencia, &CajaTexto::LostFocus, this, [this] {
        // An impossible date such as 31/02/2018 leaves the system as it was; a complete mask that
        // counts as empty passes without a valid date.
        if (mkeFecVigencia->Completo() &&
            (mkeFecVigencia->Vacio() || mkeFecVigencia->Fecha().isValid()))
            SistemaPerdida();
    });
}

// A loaded record is found by its own number, a new one by the annex number, both within the owner
// columns from Duenos. The loaded number is used rather than the box's text, so typing in the box
// does not change the key.
datos::Fila RegistroAnexo::Clave() const {
    datos::Fila k = Duenos();
    if (!NumeroCargado().isEmpty())
        k.pon(QString::fromLatin1(d_.columnaNumero), NumeroCargado());
    else
        k.pon(QStringLiteral("nro_anexo"), qlonglong(texto::Val(texto::Trim(NroAnexo))));
    return k;
}

// Tells the base dialog how each column is read from and written to its control. The boxes must
// exist already, since the fields keep pointers to them.
DialogoFila::Descripcion RegistroAnexo::describe_() {
    DialogoFila::Descripcion d;
    d.base = &Base();
    d.tabla = QString::fromLatin1(d_.tabla);
    d.clave = Clave();
    using S = DialogoFila::Sucio;
    auto campoCaja = [this](const an::Caja& c) {
        DialogoFila::Campo campo;
        CajaTexto* caja = Caja(c.indice);
        campo.control = caja;
        campo.columna = QString::fromLatin1(c.columna);
        campo.sucio = S::Nunca;  // the change reaction and the key reaction mark
        // Gives the stored form whatever the box shows at the moment, so an amount seen as 1,250
        // is saved as 1250. The box's description is captured by copy, because the lambda outlives
        // this call.
        campo.lee = [caja, c]() -> QVariant { return an::Guardada(caja->Text(), c.clase); };
        campo.pon = [caja, c](const QVariant& v) {
            const an::Cargada k = an::Cargar(v, c.carga);
            // The limit goes first, so that a stored value longer than the design length fits with
            // its separators and brackets. A limit of 0 leaves the present one.
            if (k.largo > 0) caja->setMaxLength(k.largo);
            caja->setText(k.texto);
        };
        return campo;
    };
    // The load's order: the number, the description, the dates, then the
    // boxes as the table lists them, the loss system last.
    DialogoFila::Campo numero = campoCaja(d_.caja(0));
    numero.esClave = true;
    d.campos.push_back(std::move(numero));
    d.campos.push_back(campoCaja(d_.caja(1)));
    for (auto [fecha, columna] :
         {std::pair{mkeFecFirma, "fec_firma_conv"}, std::pair{mkeFecVigencia, "fec_vigen_conv"}})
        d.campos.push_back({.control = fecha,
                            .columna = QString::fromLatin1(columna),
                            .sucio = S::Tecla,
                            .manejo = DialogoFila::Manejo::Fecha});
    // Boxes 0 and 1 are in the list already, and a box without a column is computed and not
    // stored.
    for (const an::Caja& c : d_.cajas)
        if (c.indice >= 4 && c.columna) d.campos.push_back(campoCaja(c));
    DialogoFila::Campo sistemaCampo;
    sistemaCampo.control = optSistema;
    sistemaCampo.columna = QStringLiteral("ind_sistema");
    sistemaCampo.sucio = S::Nunca;
    sistemaCampo.lee = [this]() -> QVariant {
        const int s = optSistema->Seleccionado();
        return s == 0 ? QStringLiteral("A") : s == 1 ? QStringLiteral("B") : QString();
    };
    // Any value other than A or B leaves both options unchosen.
    sistemaCampo.pon = [this](const QVariant& v) {
        const QString t = v.toString();
        if (t == QLatin1String("A"))
            (*optSistema)[0]->setValue(true);
        else if (t == QLatin1String("B"))
            (*optSistema)[1]->setValue(true);
        else
            optSistema->Ninguno();
    };
    // Must stay last: loading a box can run the Sistema step, which may clear both options, and a
    // choice loaded earlier would be lost.
    d.campos.push_back(std::move(sistemaCampo));

    auto& p = d.politica;
    // A new record has no loaded number, so there is no row to read.
    p.cargaSi = [this] { return !NumeroCargado().isEmpty(); };
    // A number may repeat in another declarant's, period's or form's record; it is a duplicate
    // only when all five columns match.
    p.columnasDuplicado = {QStringLiteral("tip_doc_d"), QStringLiteral("doc_id_d"),
                           QStringLiteral("periodo"), QStringLiteral("formulario"),
                           QString::fromLatin1(d_.columnaNumero)};
    p.textoDuplicado = u(d_.textoDuplicado);
    // nro_anexo is a byte.
    p.antesDeGrabar = {{[this] { return Agregando() && texto::Val(texto::Trim(NroAnexo)) > 255; },
                        u("No se puede registrar más de 255 anexos.")}};
    p.focoTrasAlta = Caja(0);
    p.cierreComoSalida = true;
    p.alNoGuardar = [this] { alNoGuardar(); };
    p.ayuda = d_.ayuda;
    // The rule table runs as one check: the first failure shows its text.
    d.reglas.push_back({[this] {
                            // The rules read the texts as they stand on screen. A result of true
                            // reports a failure, and a focus of -1 names no box.
                            const an::Falla f = an::Valida(*d_.reglas, registro(), Util());
                            if (f.numero == 0) return false;
                            MuestraFalla(f.mensaje, f.foco < 0 ? nullptr : Caja(f.foco));
                            return true;
                        },
                        QString()});
    return d;
}

// Call it once the loaded number or the annex number is set, because describe_ builds the key at
// once. The description has to be in place before Form_Load, which works from it.
bool RegistroAnexo::CargaAnexo() {
    HelpContextID = d_.ayuda;
    describe(describe_());
    if (auto* l = qobject_cast<QVBoxLayout*>(layout())) disposicion::Botones(*this, l);
    return RegistroFila::Form_Load();
}

// Closes a box as pinta does with false: the text goes first, so the steps that depend on it run
// without its amount.
void RegistroAnexo::Apaga(int i) {
    Caja(i)->setText(QString());
    Caja(i)->setEnabled(false);
    Caja(i)->setBackColor(controles::vbButtonFace);
}

// Opens the number box again, which abreDetalle may have locked for the previous record, and drops
// the system choice.
void RegistroAnexo::AlLimpiar() {
    // The fields (the dates among them) are cleared already.
    Caja(0)->setEnabled(true);
    Caja(0)->setBackColor(controles::vbWhite);
    sistema(false);
}

// Takes every box of the description, the hidden ones too. The steps read it with at, which throws
// for an index the description lacks, so a description may list a step only if it has the boxes
// that step reads.
an::Textos RegistroAnexo::textos() const {
    an::Textos t;
    for (const an::Caja& k : d_.cajas) t[k.indice] = Caja(k.indice)->Text();
    return t;
}

an::Registro RegistroAnexo::registro() const {
    an::Registro r;
    r.cajas = textos();
    r.vinculada = Vinculada();
    r.firma = mkeFecFirma->Text();
    r.vigencia = mkeFecVigencia->Text();
    r.ejercicio = estado::Ejercicio;
    return r;
}

// Takes a fresh copy of the texts for each step, so a step sees what the steps before it wrote.
// The Regla steps open or close a box, and the default branch computes and writes.
void RegistroAnexo::CorrePaso(an::Paso p, int i) {
    const an::Textos t = textos();
    const auto v = [&t](int k) { return ca::Valor(t.at(k)); };
    switch (p) {
        case an::Paso::ParExcluyente:
            // Does not ask while the form is being cleared. During a load it asks only if
            // ExcluyentesAlCargar allows it.
            if (!Limpiando() && (ExcluyentesAlCargar() || !Cargando())) excluyentes(i);
            return;
        case an::Paso::Sistema:
            SistemaPerdida();
            return;
        case an::Paso::Regla17:
            // An amount of either sign in box 16 empties and closes box 17: a loss of 500 gives
            // 500 here. With zero, box 17 opens if ConOtros holds and otherwise stays as it is.
            if (A(t.at(16)) != 0)
                pinta(17, false);
            else if (ConOtros())
                pinta(17, true);
            return;
        case an::Paso::Regla23:
            // Box 23 opens only above zero; at zero or with a loss it is emptied and closed.
            pinta(23, v(20) > 0);
            return;
        case an::Paso::Regla27:
            // Needs no amount in box 16 and no negative one in box 15, so zero in both opens box
            // 27.
            pinta(27, v(16) == 0 && v(15) >= 0);
            return;
        case an::Paso::Regla22:
            pinta(22, v(19) > 0);
            return;
        case an::Paso::Regla36:
            // Looks at whether there is text, not at the amount, so a 0 typed in box 11 or 12 also
            // opens box 36.
            pinta(36, !t.at(11).isEmpty() || !t.at(12).isEmpty());
            return;
        // All the pairs are computed from the texts taken on entry; a write that changes other
        // boxes does not alter the pairs still to be written.
        default:
            // Each write runs the written box's own steps at once.
            for (const auto& [caja, texto] : d_.calcula(p, t)) Caja(caja)->setText(texto);
    }
}

// Steps nest: when one writes a box, this runs again for that box and finishes before the next
// step here starts. The order in the description therefore decides which totals are up to date.
void RegistroAnexo::cambio(int i) {
    // The keys mark; the load's writes and the chain's own do not.
    for (an::Paso p : d_.cambio(i)) CorrePaso(p, i);
}

// Expects 11 or 12. With 300 in box 11 and 200 just put in box 12, Yes keeps box 12 and empties
// box 11, while No empties box 12 and goes back to box 11. If either amount is zero nothing is
// asked.
void RegistroAnexo::excluyentes(int i) {
    const int j = i == 11 ? 12 : 11;
    if (A(Caja(i)->Text()) <= 0 || A(Caja(j)->Text()) <= 0) return;
    const QString ni = u(d_.caja(i).rotulo), nj = u(d_.caja(j).rotulo);
    const int r =
        mensajes::MsgBox("Las casillas " + ni + " y " + nj + u(" son excluyentes.") + "\n" +
                             u("¿Desea registrar información en la casilla ") + ni + "?.",
                         mensajes::vbYesNo + mensajes::vbQuestion, windowTitle());
    const int vacia = r == mensajes::vbYes ? j : i;
    const int enfocada = r == mensajes::vbYes ? i : j;
    // the user's answer empties a box, while loading too: a change of his
    Modificado = true;
    Caja(vacia)->setText(QString());
    if (Caja(enfocada)->isEnabled()) Caja(enfocada)->setFocus();
}

// Closing empties the box first, which runs its own steps, so no amount stays behind in a box the
// user cannot reach. Opening keeps the text.
void RegistroAnexo::pinta(int i, bool habilitada) {
    CajaTexto* c = Caja(i);
    if (!habilitada) c->setText(QString());
    c->setEnabled(habilitada);
    c->setBackColor(habilitada ? controles::vbWhite : controles::vbButtonFace);
}

// Allowing the choice selects nothing and keeps the present option; refusing it clears both.
void RegistroAnexo::sistema(bool aplica) {
    if (!aplica) optSistema->Ninguno();
    fraSistema->setEnabled(aplica);
    optSistema->setEnabled(aplica);
}

// Decides from the texts of this moment, and a refusal also clears a choice already loaded.
void RegistroAnexo::SistemaPerdida() { sistema(AplicaSistema(textos())); }

// Filters one key in place, in a fixed order: Enter, then the boxes that open on a digit, then by
// class. The detail test comes before the class tests because such a box also has a class, whose
// filter would let digits in.
void RegistroAnexo::teclaCaja(int i, int& k) {
    const an::Detalle* detalle = d_.detalle(i);
    // Enter is consumed only in a detail box; elsewhere it goes on unchanged.
    if (k == controles::vbKeyReturn) {
        if (detalle) {
            k = 0;
            abreDetalle(i);
        }
        return;
    }
    const an::Caja& c = d_.caja(i);
    CajaTexto* caja = Caja(i);
    if (detalle && detalle->tecleo == an::Tecleo::DigitoAbre) {
        // A digit opens the assistant and is not typed; nothing else is.
        const bool digito = k >= '0' && k <= '9';
        // The key is dropped before the assistant opens, so the digit does not end up in the box.
        // Backspace is dropped as well.
        k = 0;
        Marca();
        if (digito) abreDetalle(i);
        return;
    }
    if (c.clase == an::Clase::Texto) {
        const bool nombre = i == 1 && d_.nombreAcentuado;
        // a box of the letters A to Z takes any other letter as its plain
        // letters (ß as SS: folded before the capital)
        if (!nombre) k = texto::LetraLlana(k, false);
        // Capitals come after the folding, so á becomes a and then A, while box 1 with
        // nombreAcentuado skips the folding and keeps Á.
        k = QChar(k).toUpper().unicode();
        // Digits and Backspace pass in both text boxes, but a space only in the description, box
        // 1.
        const bool vale = (nombre ? LetraNombre(k) : Letra(k)) || Digito(k) || (i == 1 && k == ' ');
        if (!vale) k = 0;
        Marca();
        return;
    }
    if (c.clase == an::Clase::Signo) {
        const QString t = caja->Text();
        // A full box (a stored value) takes a minus for any key.
        if (d_.signoQuince && t.size() == 15 && !t.contains(QLatin1Char('-')) &&
            k != controles::vbKeyBack) {
            k = '-';
            return;
        }
        // The minus goes in front wherever the cursor is: in a box with 1250 it gives -1250 and
        // the key itself is dropped. A second minus is dropped, and in a blank box it is simply
        // typed.
        if (k == '-') {
            if (t.contains(QLatin1Char('-'))) {
                k = 0;
            } else if (!texto::Trim(t).isEmpty()) {
                k = 0;
                caja->setText("-" + t);
            } else {
                Marca();
            }
            return;
        }
        // The typed key is kept because the filter overwrites it, and the notice needs both the
        // key and what became of it.
        const int tecla = k;
        k = Util().FiltraTecla(k, false, false, false);
        controles::AvisaSinCentimos(caja, tecla, k);
        Marca();
        return;
    }
    if (c.clase == an::Clase::Tasa) {
        if (k == '.' && caja->Text().contains(QLatin1Char('.'))) {
            k = 0;
            return;
        }
        k = Util().FiltraTecla(k, true, false, false);
        // Three characters hold 100 and six hold 100.00. The point is checked as a key too, since
        // it is not in the text yet and would find no room after three digits.
        caja->setMaxLength(caja->Text().contains(QLatin1Char('.')) || k == '.' ? 6 : 3);
        Marca();
        return;
    }
    if (!Digito(k)) {
        // the term is in years, the other boxes in whole soles
        if (c.clase != an::Clase::Plazo) controles::AvisaSinCentimos(caja, k, 0);
        k = 0;
    }
    Marca();
}

// Opens the box's assistant and puts the total it returns in the box. The number is required first
// because the detail rows are kept under it.
void RegistroAnexo::abreDetalle(int i) {
    const an::Detalle* detalle = d_.detalle(i);
    if (!detalle) return;
    CajaTexto* numeroCaja = Caja(0);
    const QString numero = numeroCaja->Text();
    if (texto::Trim(numero).isEmpty()) {
        MuestraFalla(u(detalle->sinNumero));
        return;
    }
    Resguarda([&] {
        // Else a new record would edit the details of a stored one.
        if (Agregando() && ExisteRegistro()) {
            MuestraFalla(u(d_.textoExiste));
            // Leaves the lambda only, not abreDetalle.
            return;
        }
        // Runs for the first assistant opened; afterwards the number box is disabled and this is
        // skipped. Without that test, opening a second assistant would delete the details just
        // entered in the first. It must also follow the check above, or the deletion could reach
        // the details of a stored record.
        if (numeroCaja->isEnabled()) {
            numeroCaja->setEnabled(false);
            numeroCaja->setBackColor(controles::vbButtonFace);
            // A new record never inherits the details a record left unsaved.
            if (Agregando()) sector::BorraHuerfanos(Base(), Contexto.RucDeclarante, numero);
        }
        despachador::Argumentos a{.Ruc = Contexto.RucDeclarante,
                                  .Modo = Contexto.Accion,
                                  .Clave = QString::fromLatin1(detalle->clave),
                                  .Texto = QString(),
                                  .Casilla = QString(),
                                  .DesdeHistorico = Contexto.DesdeHistorico,
                                  .Correlativo = Contexto.Correlativo};
        const QString regimen = QString::fromLatin1(d_.regimen);
        // The order of the parameters matters: the box's text, if the assistant takes it, comes
        // before the annex number, the record number and the regime.
        if (detalle->conValor)
            a.Parametros = {Caja(i)->Text(), NroAnexo, numero, regimen};
        else
            a.Parametros = {NroAnexo, numero, regimen};
        const bool construido = despachador::DialogoConstruido(a.Clave);
        const QVariant r = despachador::AbreFormulario(a);
        // An invalid result or the same total leaves the box alone, so closing an assistant
        // without changes does not mark the record as modified.
        if (construido && r.isValid() && Caja(i)->Text() != r.toString()) {
            Marca();
            Caja(i)->setText(r.toString());
        }
    });
    controles::DoEvents();
    CajaTexto* foco = Caja(detalle->focoTras);
    // A closed target cannot take the focus, so the box that opened the assistant takes it and the
    // Tab moves on from there.
    if (!foco->isEnabled()) foco = Caja(i);
    if (foco->isEnabled() && foco->isVisibleTo(this)) foco->setFocus();
    controles::DoEvents();
    comunes::EnviaTab(QStringLiteral("TAB"));
}

// Clears detail rows left without a saved record. A blank number means there is nothing to look
// for, since abreDetalle refuses to open an assistant without one.
void RegistroAnexo::alNoGuardar() {
    const QString numero = Caja(0)->Text();
    if (texto::Trim(numero).isEmpty()) return;
    datos::Base& base = Base();
    // A new record has no saved row to own its details, so all those under its number go.
    if (Agregando()) {
        sector::BorraHuerfanos(base, Contexto.RucDeclarante, numero);
        return;
    }
    // A stored record keeps the details whose box still shows a total.
    for (const an::Detalle& x : d_.detalles) {
        const QString clave = QString::fromLatin1(x.clave);
        // A box that still shows a total keeps its rows; an empty one has its rows deleted, for
        // the two keys below only.
        if (!Caja(x.caja)->Text().isEmpty()) continue;
        if (clave == QLatin1String("DetAdicionesMH"))
            sector::Borra(base, sector::Adiciones(), Contexto.RucDeclarante, numero);
        else if (clave == QLatin1String("DetDeduccionesMH"))
            sector::Borra(base, sector::Deducciones(), Contexto.RucDeclarante, numero);
    }
}

}  // namespace detalles
