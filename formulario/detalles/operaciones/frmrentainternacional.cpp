/*
 * Edits one international income row by describing it to the base row dialog. The constructor
 * builds three lists, each with a text box beside it, and an amount box. Form_Load then fills the
 * lists, hands over the fields, rules and key that descripcion_ and the entries provide, and only
 * after that runs the base load. Choosing an item copies its text to the box beside it; country
 * "999" instead opens that box for typing. That box's lock also decides whether a country name is
 * stored, so the click handler and the field readers depend on each other.
 */
#include "formulario/detalles/operaciones/frmrentainternacional.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/shell/llenado.h"

namespace detalles {

using controles::CajaTexto;
using controles::DialogoFila;
using controles::ListaDesplegable;

namespace {

using texto::u;

// The first three are both the parameter groups the lists are filled from and the indexes of their
// controls. kMonto has a text box but no list, so it must not be used to index cboInternacional:
// at() would throw.
constexpr int kTipo = 864, kPais = 450, kConvenio = 865, kMonto = 0;
constexpr int kMaxDigitos = 12;

// Trimming lets shorter codes work: an item starting "P1 " gives "P1", one starting "999" gives
// "999".
QString codigo3(const ListaDesplegable* l) { return texto::Trim(texto::Left(l->Text(), 3)); }

// Counts digits only, so the separators do not use up the limit: "1,234,567" counts as 7.
int digitos(const QString& s) {
    int n = 0;
    for (const QChar c : s)
        if (c.isDigit()) ++n;
    return n;
}

}  // namespace

frmRentaInternacional::frmRentaInternacional(QWidget* padre) : RegistroFila(padre) {
    setObjectName(QStringLiteral("frmRentaInternacional"));
    setWindowTitle(u("Renta Internacional"));
    construye();
}

// Has to run before the load: CorrelRenta goes into the row's key, and an empty one means there is
// no row to read.
void frmRentaInternacional::RecibeEntradas(const despachador::Valores& valores) {
    RegistroFila::RecibeEntradas(valores);
    CorrelRenta = Entrada(QStringLiteral("CorrelRenta"));
}

// Builds one grid row per table entry, in the table's order. List rows take three columns (title,
// list, text); the amount box spans the last two.
void frmRentaInternacional::construye() {
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    txtDes = new controles::ArregloCajas(QStringLiteral("txtDes"), this);
    const struct {
        int indice;
        const char* titulo;
    } filas[] = {{kTipo, "Tipos de Renta"},
                 {kPais, "País de origen de la renta"},
                 {kConvenio, "¿Aplica convenio?"},
                 {kMonto, "Monto en  S/  de la renta"}};
    int r = 0;
    for (const auto& f : filas) {
        auto* e = new controles::Etiqueta(u(f.titulo), this);
        e->setObjectName(QStringLiteral("lblTitulo(%1)").arg(f.indice));
        e->setWordWrap(false);
        lblTitulo[f.indice] = e;
        g->addWidget(e, r, 0);
        CajaTexto* caja = txtDes->agrega(f.indice, this);
        if (f.indice == kMonto) {
            caja->setAlignment(Qt::AlignRight);
            caja->setBackColor(controles::vbWhite);
            caja->setFixedWidth(controles::TwipsAPixeles(2000));
            g->addWidget(caja, r, 1, 1, 2, Qt::AlignLeft);
        } else {
            auto* lista =
                new ListaDesplegable(this, QStringLiteral("cboInternacional(%1)").arg(f.indice));
            // Narrow: the code shows, the text is in the box beside it.
            lista->setFixedWidth(lista->fontMetrics().horizontalAdvance(QString(6, 'X')) + 24);
            // The map gets its entries here and the rest of the class reads them with at(), so a
            // new list has to be registered in this loop before it is used.
            cboInternacional[f.indice] = lista;
            caja->setMinimumWidth(caja->fontMetrics().horizontalAdvance(QString(40, 'X')));
            g->addWidget(lista, r, 1);
            g->addWidget(caja, r, 2);
            // Every text box beside a list starts closed; only the country's is ever opened again,
            // by choosing "999".
            DescasillaInt(f.indice);
            // The index is captured by value because f is gone once the loop ends.
            connect(lista, &ListaDesplegable::Click, this,
                    [this, i = f.indice] { cboInternacional_Click(i); });
        }
        ++r;
    }
    (*txtDes)[kPais]->setMaxLength(50);
    raiz->addLayout(g);
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    // The amount: separators on leaving, at most 12 digits typed.
    CajaTexto* monto = (*txtDes)[kMonto];
    // The limit is set before the formatted text goes in: 15 places hold twelve digits and three
    // commas, as in 999,999,999,999. An empty box stays empty instead of turning into a 0, so the
    // rule for a missing amount still applies.
    connect(monto, &CajaTexto::LostFocus, this, [monto] {
        monto->setMaxLength(15);
        if (!monto->Text().isEmpty())
            monto->setText(texto::Format(QVariant(monto->Text()), "###,###,###,##0"));
    });
}

// Joins each control to its column with a reader (lee) and a writer (pon) where the default is not
// enough, then adds the entry rules and the opening and closing policy. The lambdas hold control
// pointers or this, so they are valid only while the dialog lives.
DialogoFila::Descripcion frmRentaInternacional::descripcion_() {
    DialogoFila::Descripcion d;
    d.base = &Base();
    d.tabla = QStringLiteral("TMPFKZIIDERTA");
    using S = DialogoFila::Sucio;

    // Shared shape of the three list fields; only the index, the column and the two conversions
    // differ.
    auto lista = [this](int i, const QString& columna, std::function<QVariant()> lee,
                        std::function<void(const QVariant&)> pon) {
        DialogoFila::Campo c;
        c.control = cboInternacional.at(i);
        c.columna = columna;
        c.sucio = S::Cambio;  // the user's choice
        c.lee = std::move(lee);
        c.pon = std::move(pon);
        return c;
    };
    ListaDesplegable* tipo = cboInternacional.at(kTipo);
    ListaDesplegable* pais = cboInternacional.at(kPais);
    ListaDesplegable* convenio = cboInternacional.at(kConvenio);
    // A null value leaves nothing chosen. With an empty list nothing is selected, and otherwise
    // the item is looked up by its first three characters.
    auto selecciona = [](ListaDesplegable* l, const QVariant& v, const QString& prefijo) {
        if (v.isNull())
            l->setListIndex(-1);
        else if (l->ListCount() > 0)
            llenado::SeleccionaCombo(*l, prefijo + v.toString(), 3);
    };
    d.campos.push_back(lista(
        kTipo, QStringLiteral("cod_renta"), [tipo]() -> QVariant { return codigo3(tipo); },
        [=](const QVariant& v) { selecciona(tipo, v, QString()); }));
    // The column holds the number without its leading zeros while the list shows three places. An
    // item starting "001" is stored as "1", and loading puts "00" before it to find "001" again.
    // This round trip holds for one-digit codes only.
    d.campos.push_back(lista(
        kConvenio, QStringLiteral("ind_convenio"),
        [convenio]() -> QVariant {
            return texto::NumeroATexto(texto::Val(texto::Left(convenio->Text(), 3)));
        },
        [=](const QVariant& v) { selecciona(convenio, v, QStringLiteral("00")); }));
    d.campos.push_back(lista(
        kPais, QStringLiteral("cod_pais"), [pais]() -> QVariant { return codigo3(pais); },
        [=](const QVariant& v) { selecciona(pais, v, QString()); }));

    CajaTexto* nombrePais = (*txtDes)[kPais];
    DialogoFila::Campo desPais{
        .control = nombrePais, .columna = QStringLiteral("des_pais"), .sucio = S::Tecla};
    // A locked box means a listed country, whose name is only a copy of the list's text, so an
    // empty text is stored. A typed name is kept up to 50 characters.
    desPais.lee = [nombrePais]() -> QVariant {
        return nombrePais->Locked() ? QString() : texto::Trim(texto::Left(nombrePais->Text(), 50));
    };
    // Depends on the country list already showing its code when this runs. For any code but "999"
    // the stored value is ignored, so it cannot replace the text copied from the list.
    desPais.pon = [pais, nombrePais](const QVariant& v) {
        if (codigo3(pais) == QLatin1String("999")) nombrePais->setText(v.toString());
    };
    // FiltraTeclaCorreo only decides whether the key passes; what goes into the box is the
    // upper-case key, not the filter's result.
    desPais.filtro = [this](int k) {
        k = Util().ConvierteMayuscula(k);
        return Util().FiltraTeclaCorreo(k) == 0 ? 0 : k;
    };
    d.campos.push_back(std::move(desPais));
    CajaTexto* monto = (*txtDes)[kMonto];
    DialogoFila::Campo importe{
        .control = monto, .columna = QStringLiteral("mto_renta"), .sucio = S::Tecla};
    // Undoes the display format: "1,234,567" is stored as "1234567". An empty box stays an empty
    // text rather than becoming 0.
    importe.lee = [monto]() -> QVariant {
        QString t = texto::Trim(monto->Text());
        t.remove(QLatin1Char(','));
        return t.isEmpty() ? QString() : texto::Format(QVariant(t), "########0");
    };
    // Selected digits are subtracted because typing replaces them: with 12 digits in the box and 2
    // selected, the count is 10 and the key is accepted.
    importe.filtro = [this, monto](int k) {
        k = Util().ConvierteMayuscula(k);
        k = Util().FiltraTecla(k, false, false, false);
        // A 13th digit is dropped (the separators do not count).
        if (k >= '0' && k <= '9' &&
            digitos(monto->Text()) - digitos(monto->SelText()) >= kMaxDigitos)
            return 0;
        return k;
    };
    d.campos.push_back(std::move(importe));

    using R = DialogoFila::Regla;
    // Each condition is true when the entry is wrong, and each rule names the control concerned.
    // The name is demanded only for country "999"; the missing amount has its own message ahead of
    // the test for a value above 0.
    d.reglas = {
        R{[tipo] { return tipo->ListIndex() < 0; }, u("Elija el Tipo de Renta"), tipo},
        R{[pais] { return pais->ListIndex() < 0; }, u("Elija el País Origen de la Renta"), pais},
        R{[pais, nombrePais] {
              return texto::Left(pais->Text(), 3) == QLatin1String("999") &&
                     texto::Trim(nombrePais->Text()).isEmpty();
          },
          u("Debe ingresar la descripción del país"), nombrePais},
        R{[convenio] { return convenio->ListIndex() < 0; }, u("Elija si aplica convenio o no"),
          convenio},
        R{[monto] { return texto::Trim(monto->Text()).isEmpty(); },
          u("Ingrese el monto en  S/  de la renta"), monto},
        R{[monto] { return !(texto::Val(texto::Trim(monto->Text())) > 0); },
          u("El Monto en  S/  de la renta debe ser mayor a 0."), monto},
    };

    auto& p = d.politica;
    // Without a correlative there is nothing to load and the dialog opens on an empty row.
    p.cargaSi = [this] { return !CorrelRenta.isEmpty(); };
    p.cierraTrasAlta = true;
    p.salida = DialogoFila::Politica::Salida::Propia;
    // Asked once the user changed something, as the other registers ask;
    // never in a sent declaration.
    p.preguntaSalida = [this] { return !SoloLectura() && Modificado; };
    p.captionAceptar = QStringLiteral("&Aceptar");
    return d;
}

// The lists are filled before the base load because the field writers can only select items that
// already exist. If filling them fails, the method returns before anything is described or loaded.
bool frmRentaInternacional::Form_Load() {
    if (!Resguarda([this] {
            // Takes the whole group ("*"), reading 90 characters of each text from the first one,
            // with no blank item on top.
            CargaComboPais(*cboInternacional.at(kPais), QStringLiteral("450"), QStringLiteral("*"),
                           90, 1, false);
            for (int g : {kTipo, kConvenio}) {
                llenado::LlenaComboParam(*cboInternacional.at(g), QString::number(g),
                                         llenado::Condicion::Ninguna(), 100, 1, 0, 0, 1);
                // Leaves nothing chosen, so the rules that test for an index below 0 make the user
                // decide.
                cboInternacional.at(g)->setListIndex(-1);
            }
            llenado::AnchoListaCombo(this, *cboInternacional.at(kPais), 47);
            llenado::AnchoListaCombo(this, *cboInternacional.at(kTipo), 50);
            llenado::AnchoListaCombo(this, *cboInternacional.at(kConvenio), 50);
        }))
        return false;
    DialogoFila::Descripcion d = descripcion_();
    // The key is the owner columns, week 0 and the correlative. The correlative is part of it when
    // adding too, so the opener must pass a usable number.
    d.clave = Duenos();
    d.clave.pon(QStringLiteral("semana"), 0);
    d.clave.pon(QStringLiteral("correl_rta"), qlonglong(texto::Val(CorrelRenta)));
    describe(std::move(d));
    // The cast is unchecked and relies on construye having made a QVBoxLayout the dialog's layout.
    disposicion::Botones(*this, static_cast<QVBoxLayout*>(layout()));
    // The four entries come first, then the texts beside the lists, then exit ahead of accept.
    QWidget* orden[] = {cboInternacional.at(kTipo),
                        cboInternacional.at(kPais),
                        cboInternacional.at(kConvenio),
                        (*txtDes)[kMonto],
                        (*txtDes)[kTipo],
                        (*txtDes)[kPais],
                        (*txtDes)[kConvenio],
                        BotonSalir(),
                        BotonAceptar()};
    // Pairs are linked from first to last, since each call places the second widget right after
    // the first; another sequence would break the chain.
    for (size_t i = 1; i < std::size(orden); ++i) QWidget::setTabOrder(orden[i - 1], orden[i]);
    const bool bien = RegistroFila::Form_Load();
    // Set after the base load so that reopening a row with country "999" does not show the message
    // meant for a user's choice.
    Cargado = true;
    return bien;
}

// Each item starts with the code padded to 12 places and five spaces, so the name begins at
// position 18. codigo3 and cboInternacional_Click cut the item by position, so a change of layout
// here has to be matched there.
void frmRentaInternacional::CargaComboPais(ListaDesplegable& lista, const QString& grupo,
                                           const QString& patron, int largo, int inicio,
                                           bool blanco) {
    const utilitario::Utilitario& ut = Util();
    lista.Clear();
    if (blanco) lista.AddItem(QString(75, ' '));
    // The start, length and group are bound in the order of their placeholders; the pattern, when
    // there is one, follows as the fourth.
    QString sql = "SELECT Argumento, substr(Funcion, ?, ?) AS texto FROM " +
                  esquema::ident("PARAM") + " WHERE Numero = ?";
    datos::Parametros p{inicio, largo, grupo};
    // A pattern other than "*" has its asterisks turned into SQL wildcards: "P*" becomes "P%".
    if (patron != QLatin1String("*")) {
        sql += " AND Argumento LIKE ?";
        QString like = patron;
        like.replace(QLatin1Char('*'), QLatin1Char('%'));
        p << like;
    }
    // Sorts by the second selected column, the text.
    sql += " ORDER BY 2";
    for (const auto& r : Base().abre(sql, p)) {
        const QString t = r.texto(1);
        QString item = ut.RellenaTexto(r.texto(0), 12) + QString(5, ' ');
        // A text whose first 15 characters are blank leaves the code alone in the item. Otherwise
        // 15 spaces are put after character 59, which keeps the rest of the text apart from the
        // visible name.
        if (!texto::Trim(texto::Left(t, 15)).isEmpty())
            item += texto::Mid(t, 1, 59) + QString(15, ' ') + texto::Mid(t, 60);
        lista.AddItem(item);
    }
    const struct {
        const char* codigo;
        const char* nombre;
        int ancho;
    } fijos[] = {{"P1", "ALDERNEY", 59},
                 {"P2", "LABUAN", 59},
                 {"P3", "MADEIRA", 59},
                 {"P4", "SAN CRISTOBAL Y NIEVES", 59},
                 {"999", "OTROS", 55}};
    for (const auto& f : fijos)
        lista.AddItem(ut.RellenaTexto(QString::fromLatin1(f.codigo), 12) + QString(5, ' ') +
                      ut.RellenaTexto(QString::fromLatin1(f.nombre), f.ancho) + "1");
}

// Unlocking does more than allow typing: the reader of des_pais stores the name only while this
// box is unlocked.
void frmRentaInternacional::HabcasillaInt(int Index) {
    CajaTexto* c = (*txtDes)[Index];
    c->setEnabled(true);
    c->setBackColor(controles::vbWhite);
    c->setLocked(false);
}

// The lock set here also makes the reader of des_pais store an empty text.
void frmRentaInternacional::DescasillaInt(int Index) {
    CajaTexto* c = (*txtDes)[Index];
    c->setEnabled(false);
    c->setBackColor(controles::vbButtonFace);
    c->setLocked(true);
}

// Keeps the text box in step with its list. Going from "999" back to a listed country closes the
// box and replaces the typed name with the list's text.
void frmRentaInternacional::cboInternacional_Click(int Index) {
    ListaDesplegable* l = cboInternacional.at(Index);
    // The box is opened and emptied, so a name left by the previous country cannot be stored as
    // the typed one. A stored name therefore has to be written after this has run.
    if (Index == kPais && texto::Left(l->Text(), 3) == QLatin1String("999")) {
        HabcasillaInt(kPais);
        (*txtDes)[kPais]->setText(QString());
        if (Cargado)
            mensajes::MsgBox(u("Verifique en la lista de  países el nombre del País a declarar"),
                             mensajes::vbInformation);
        return;
    }
    if (Index == kPais) DescasillaInt(kPais);
    (*txtDes)[Index]->setText(texto::Trim(texto::Mid(l->Text(), 5, 50)));
    (*txtDes)[Index]->setCursorPosition(0);
}

}  // namespace detalles
