/*
 * Builds two composite controls, a place picker of three dependent lists and a payment panel, on
 * lookups that are shared by the whole process and can be replaced. The place lists fill
 * downwards, each from the code chosen in the one above, and only the district's code counts as
 * the control's value. The departments are read in the constructor, so their lookup has to be
 * installed before a picker is created. In both controls silencio_ is raised while code changes
 * the lists or options, so that their signals are not taken for the user's choices.
 */
#include "formulario/controles/ubigeo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comun/datos/datos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"

namespace controles {

namespace {

// Items read "code name"; the code is the text before the first blank.
QString itemDe(const Opcion& o) { return o.codigo + QLatin1Char(' ') + o.nombre; }

// A local static exists from the first call on, whatever the order in which static objects are
// initialized. It starts as an empty function, which llena checks before calling.
ConsultaUbigeo& consultaUbigeo() {
    static ConsultaUbigeo c;
    return c;
}

ConsultaBancos& consultaBancos() {
    static ConsultaBancos c;
    return c;
}

// The query must give the code in column 0 and the name in column 1. Both are trimmed, so padding
// in the table reaches neither the item's text nor the code comparisons. No rows give an empty
// list.
Opciones lee(datos::Base& base, const QString& sql, const datos::Parametros& p) {
    Opciones r;
    datos::Recordset rs = base.abre(sql, p);
    for (rs.primero(); !rs.eof(); rs.siguiente())
        r.push_back({rs.texto(0).trimmed(), rs.texto(1).trimmed()});
    return r;
}

}  // namespace

// The returned function keeps a reference to the base, not a copy, so the base must outlive it,
// also while it is installed as the shared lookup.
ConsultaUbigeo ConsultaUbigeoParam(datos::Base& base) {
    return [&base](NivelUbigeo nivel, const QString& superior) {
        switch (nivel) {
            case NivelUbigeo::Departamento:
                return lee(base,
                           "SELECT substr(Argumento, 1, 2), substr(Funcion, 1, 25) FROM PARAM "
                           "WHERE Numero = '030' ORDER BY 1",
                           {});
            case NivelUbigeo::Provincia:
                // Codes nest by prefix: department 15 selects the provinces whose first two
                // characters are 15, such as 1501, and 1501 in turn selects districts such as
                // 150122.
                return lee(base,
                           "SELECT substr(Argumento, 1, 4), substr(Funcion, 1, 30) FROM PARAM "
                           "WHERE Numero = '031' AND substr(Argumento, 1, 2) = ? ORDER BY 1",
                           {superior});
            // Leaves the switch for the district query below, which is also the return for a value
            // outside the enumeration.
            case NivelUbigeo::Distrito:
                break;
        }
        return lee(base,
                   "SELECT substr(Argumento, 1, 6), substr(Funcion, 1, 30) FROM PARAM "
                   "WHERE Numero = '001' AND substr(Argumento, 1, 4) = ? ORDER BY 1",
                   {superior});
    };
}

// Holds the base by reference as the place lookup does. The row whose trimmed code is 00 is left
// out of the list.
ConsultaBancos ConsultaBancosParam(datos::Base& base) {
    return [&base] {
        return lee(base,
                   "SELECT substr(Argumento, 1, 2), substr(Funcion, 1, 36) FROM PARAM "
                   "WHERE Numero = '004' AND trim(Argumento) <> '00' ORDER BY 1",
                   {});
    };
}

// ---------------------------------------------------------------------------

namespace {
// A location's code, a blank and the longest names of the places.
constexpr int kCaracteresLugar = 36;
}  // namespace

UbigeoQVR::UbigeoQVR(QWidget* parent, const QString& nombre) : ControlVB(parent) {
    setObjectName(nombre);
    cboDepartamento = new ListaDesplegable(this, QStringLiteral("cboDepartamento"));
    cboProvincia = new ListaDesplegable(this, QStringLiteral("cboProvincia"));
    cboDistrito = new ListaDesplegable(this, QStringLiteral("cboDistrito"));
    auto* capa = new QGridLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    const char* rotulos[] = {"Departamento", "Provincia", "Distrito"};
    ListaDesplegable* listas[] = {cboDepartamento, cboProvincia, cboDistrito};
    for (int i = 0; i < 3; ++i) {
        capa->addWidget(new Etiqueta(QString::fromLatin1(rotulos[i]), this), i, 0);
        capa->addWidget(listas[i], i, 1);
        listas[i]->AjustaAnchoLista();
        // the code and a place's name in full ("150122 MIRAFLORES"), not the
        // toolkit's least size of a list
        listas[i]->setMinimumWidth(kCaracteresLugar * listas[i]->AnchoPromedioCaracter() +
                                   listas[i]->sizeHint().width());
    }
    capa->setColumnStretch(1, 1);
    // A new department empties the districts, so the control has no code until a province and a
    // district are chosen again; avisa reports that loss if there was a code before.
    connect(cboDepartamento, &ListaDesplegable::Click, this, [this] {
        if (silencio_) return;
        llena(cboProvincia, NivelUbigeo::Provincia, codigoDe(cboDepartamento));
        cboDistrito->Clear();
        avisa();
    });
    connect(cboProvincia, &ListaDesplegable::Click, this, [this] {
        if (silencio_) return;
        llena(cboDistrito, NivelUbigeo::Distrito, codigoDe(cboProvincia));
        avisa();
    });
    connect(cboDistrito, &ListaDesplegable::Click, this, [this] {
        if (!silencio_) avisa();
    });
    llena(cboDepartamento, NivelUbigeo::Departamento, QString());
}

// Hands back the lookup it replaces, so that a caller can restore it. Pickers already open keep
// their departments and use the new lookup the next time they fill provinces or districts.
ConsultaUbigeo UbigeoQVR::EstableceConsulta(ConsultaUbigeo c) {
    ConsultaUbigeo anterior = std::move(consultaUbigeo());
    consultaUbigeo() = std::move(c);
    return anterior;
}

// The list is cleared before the checks, so without a lookup or a code above it ends up empty
// instead of keeping the items of an earlier choice.
void UbigeoQVR::llena(ListaDesplegable* lista, NivelUbigeo nivel, const QString& superior) {
    lista->Clear();
    if (!consultaUbigeo() || (nivel != NivelUbigeo::Departamento && superior.isEmpty())) return;
    for (const Opcion& o : consultaUbigeo()(nivel, superior)) lista->AddItem(itemDe(o));
}

QString UbigeoQVR::codigoDe(const ListaDesplegable* lista) {
    return lista->Text().section(QLatin1Char(' '), 0, 0);
}

// Compares whole codes, not beginnings, and takes the first match. When nothing matches it also
// removes the selection, so an earlier choice never survives an unknown code.
bool UbigeoQVR::elige(ListaDesplegable* lista, const QString& codigo) {
    for (int i = 0; i < lista->ListCount(); ++i)
        if (lista->List(i).section(QLatin1Char(' '), 0, 0) == codigo) {
            lista->setListIndex(i);
            return true;
        }
    lista->setListIndex(-1);
    return false;
}

QString UbigeoQVR::codigoubigeo() const { return codigoDe(cboDistrito); }

// Walks down the levels by prefix: 150122 chooses 15, fills the provinces, chooses 1501, fills the
// districts and chooses 150122. A shorter or unknown code stops where it no longer matches and
// leaves no district chosen, so codigoubigeo then reads empty: 1501 chooses department and
// province only.
void UbigeoQVR::setCodigoubigeo(const QString& codigo) {
    const QString c = codigo.trimmed();
    ++silencio_;
    if (elige(cboDepartamento, c.left(2)) && c.size() >= 2) {
        llena(cboProvincia, NivelUbigeo::Provincia, c.left(2));
        if (elige(cboProvincia, c.left(4)) && c.size() >= 4) {
            llena(cboDistrito, NivelUbigeo::Distrito, c.left(4));
            elige(cboDistrito, c);
        } else {
            cboDistrito->Clear();
        }
    } else {
        cboProvincia->Clear();
        cboDistrito->Clear();
    }
    // Lowered before avisa, so the whole walk gives at most one Change, sent when the three lists
    // agree.
    --silencio_;
    avisa();
}

// Drops the code before the first blank and keeps the blanks inside a name: "15 LIMA", "1501 LIMA"
// and "150122 SAN ISIDRO" give "LIMA-LIMA-SAN ISIDRO".
QString UbigeoQVR::descripcionubigeo() const {
    if (codigoubigeo().isEmpty()) return QString();
    QStringList nombres;
    for (const ListaDesplegable* l : {cboDepartamento, cboProvincia, cboDistrito})
        nombres << l->Text().section(QLatin1Char(' '), 1).trimmed();
    return nombres.join(QLatin1Char('-'));
}

void UbigeoQVR::avisa() {
    const QString c = codigoubigeo();
    if (c == ultimo_) return;
    // Stored before the signal, so a handler that sets the same code again does not cause a second
    // Change.
    ultimo_ = c;
    emit Change();
}

// ---------------------------------------------------------------------------

FormaDePagoQVR::FormaDePagoQVR(QWidget* parent, const QString& nombre) : ControlVB(parent) {
    setObjectName(nombre);
    optFormaPago = new FamiliaOpciones(QStringLiteral("optFormaPago"), this);
    // access keys no other control of the declaration form takes
    BotonOpcion* cheque = optFormaPago->agrega(0, QStringLiteral("C&heque"), this);
    BotonOpcion* efectivo = optFormaPago->agrega(1, QStringLiteral("Efec&tivo"), this);
    cboBanco = new ListaDesplegable(this, QStringLiteral("cboBanco"));
    txtNumCheque = new CajaTexto(this, QStringLiteral("txtNumCheque"));
    lblImporte = new Etiqueta(QString(), this);
    lblImporte->setObjectName(QStringLiteral("lblImporte"));
    lblImporte->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* capa = new QGridLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    auto* formas = new QHBoxLayout;
    formas->addWidget(cheque);
    formas->addWidget(efectivo);
    formas->addStretch(1);
    capa->addLayout(formas, 0, 0, 1, 2);
    capa->addWidget(new Etiqueta(QStringLiteral("Banco"), this), 1, 0);
    capa->addWidget(cboBanco, 1, 1);
    capa->addWidget(new Etiqueta(QStringLiteral("Nro. Cheque"), this), 2, 0);
    capa->addWidget(txtNumCheque, 2, 1);
    capa->addWidget(new Etiqueta(QStringLiteral("Importe"), this), 3, 0);
    capa->addWidget(lblImporte, 3, 1);
    capa->setColumnStretch(1, 1);

    // Index is the number given to agrega above: 0 is the cheque, the other one cash.
    connect(optFormaPago, &FamiliaOpciones::Click, this, [this](int Index) {
        if (silencio_) return;
        formapago_ = Index == 0 ? QStringLiteral("C") : QStringLiteral("E");
        muestraForma();
        emit Change();
    });
    connect(cboBanco, &ListaDesplegable::Click, this, [this] {
        if (!silencio_) emit Change();
    });
    connect(txtNumCheque, &CajaTexto::Change, this, [this] {
        if (!silencio_) emit Change();
    });
    CargaBancos();
    muestraForma();
}

ConsultaBancos FormaDePagoQVR::EstableceConsultaBancos(ConsultaBancos c) {
    ConsultaBancos anterior = std::move(consultaBancos());
    consultaBancos() = std::move(c);
    return anterior;
}

// Reloads the banks and keeps the chosen one where it can. With none chosen the fill is handed to
// the list for later; otherwise it runs at once, since the selection has to be found among the new
// items.
void FormaDePagoQVR::CargaBancos() {
    // a list still waiting for its banks has none chosen
    const QString elegido = cboBanco->LlenadoPendiente() ? QStringLiteral("XX") : banco();
    // the lookup installed now, run when the list is first needed
    auto llena = [this, consulta = consultaBancos()](ListaDesplegable& l) {
        ++silencio_;
        l.Clear();
        if (consulta)
            for (const Opcion& o : consulta()) l.AddItem(itemDe(o));
        l.AjustaAnchoLista();
        --silencio_;
    };
    if (elegido == QLatin1String("XX")) {
        // items and width replace all an earlier fill would set
        cboBanco->CambiaLlenado(std::move(llena));
        return;
    }
    llena(*cboBanco);
    // The fill cleared the selection, which is why the code was read at the start. A bank missing
    // from the new items leaves none chosen.
    setBanco(elegido);
}

// Changes only what can be edited: a bank and a cheque number already entered stay when cash is
// chosen.
void FormaDePagoQVR::muestraForma() {
    const bool cheque = formapago_ == QLatin1String("C");
    cboBanco->setEnabled(cheque);
    txtNumCheque->setEnabled(cheque);
}

// Any value but C or E unmarks both options, yet is stored as given and disables the cheque
// fields.
void FormaDePagoQVR::setFormapago(const QString& v) {
    ++silencio_;
    if (v == QLatin1String("C"))
        (*optFormaPago)[0]->setValue(true);
    else if (v == QLatin1String("E"))
        (*optFormaPago)[1]->setValue(true);
    else
        optFormaPago->Ninguno();
    --silencio_;
    // Compared before formapago_ is overwritten; setting the same value again sends no Change.
    const bool cambia = v != formapago_;
    formapago_ = v;
    muestraForma();
    if (cambia) emit Change();
}

// XX stands for no bank chosen, so callers never get an empty code.
QString FormaDePagoQVR::banco() const {
    const QString c = cboBanco->Text().section(QLatin1Char(' '), 0, 0);
    return c.isEmpty() ? QStringLiteral("XX") : c;
}

// A code not in the list, normally XX among them, removes the selection.
void FormaDePagoQVR::setBanco(const QString& codigo) {
    const QString c = codigo.trimmed();
    int elegido = -1;
    for (int i = 0; i < cboBanco->ListCount() && elegido < 0; ++i)
        if (cboBanco->List(i).section(QLatin1Char(' '), 0, 0) == c) elegido = i;
    cboBanco->setListIndex(elegido);
}

QString FormaDePagoQVR::numcheque() const { return txtNumCheque->Text(); }

void FormaDePagoQVR::setNumcheque(const QString& v) { txtNumCheque->setText(v); }

// The amount is shown as the text it comes in, and setting it sends no Change.
void FormaDePagoQVR::setImporte(const QString& v) {
    importe_ = v;
    lblImporte->setCaption(v);
}

}  // namespace controles
