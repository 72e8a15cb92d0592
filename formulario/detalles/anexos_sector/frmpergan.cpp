/*
 * Lays out two dialogs that split an amount into its parts and hand the total back to the caller.
 * The constructors register callbacks for saving and for the result; RecibeEntradas must then
 * store the caller's values before Form_Load runs, because Form_Load chooses captions and data
 * from them. frmPerGan works on the in-memory cells of estado::DetalleCasillas430 or on a database
 * row, depending on Regimen; frmMinOtros uses a database row. Saving with no amounts deletes that
 * row. The text handed back comes from TxtTotal, so it depends on which boxes Cuenta selects.
 */
#include "formulario/detalles/anexos_sector/frmpergan.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/anexos_sector/familia.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/shell/estado.h"

namespace detalles {

using controles::Etiqueta;

namespace {

// The total line and the buttons under a frame.
void Pie(QVBoxLayout* raiz, QWidget* ventana, Etiqueta* rotulo, QWidget* total, QWidget* aceptar,
         QWidget* cancelar) {
    // The stretch comes first so that the label and the total sit together at the right edge,
    // under the amount column.
    auto* fila = new QHBoxLayout;
    fila->addStretch(1);
    fila->addWidget(rotulo);
    fila->addWidget(total);
    raiz->addLayout(fila);
    disposicion::FilaBotones(raiz, {aceptar, cancelar}, true);
    (void)ventana;
}

// Order matters: entry i captions box 434 + i, so the ACM line goes with 438, and the same index
// pairs it with item i of sector::Distribucion() when a record is loaded or saved.
const char* const kDistribucion[] = {
    "Participación de los Trabajadores",
    "Participación Comunidad Laboral",
    "Participación Patrimonial de los Trabajadores",
    "Investigación Científica y Tecnológica",
    "Distribución Legal de la Renta Neta, ACM ",
};

}  // namespace

// ------------------------------------------------------------------ frmPerGan

frmPerGan::frmPerGan(QWidget* padre) : AsistenteBloque(Forma{10, 13, "#,###,###,##0"}, padre) {
    setObjectName(QStringLiteral("frmPerGan"));
    setWindowTitle(QString::fromUtf8("Distribución Legal de la Renta"));
    auto* raiz = new QVBoxLayout(this);
    fraDeduccion = new controles::Marco(QString(), this);
    fraDeduccion->setObjectName(QStringLiteral("fraDeduccion"));
    auto* g = new QGridLayout(fraDeduccion);
    lblTip = {
        disposicion::Rotulo(QString::fromUtf8("Tipo de Distribución de la Renta"), fraDeduccion,
                            controles::NombreElemento(QStringLiteral("lblTip"), 0)),
        disposicion::Rotulo(QStringLiteral("Monto"), fraDeduccion,
                            controles::NombreElemento(QStringLiteral("lblTip"), 1))};
    for (Etiqueta* e : lblTip) {
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
    }
    g->addWidget(lblTip[0], 0, 1);
    g->addWidget(lblTip[1], 0, 2, Qt::AlignHCenter);
    // Sized up front because each pass of the loop fills two distant slots, i for the number and 5
    // + i for the text.
    lblCas.resize(10, nullptr);
    for (int i = 0; i < 5; ++i) {
        lblCas[size_t(i)] = disposicion::Rotulo(
            QString(), fraDeduccion, controles::NombreElemento(QStringLiteral("lblCas"), i));
        lblCas[size_t(5 + i)] = disposicion::Rotulo(
            QString(), fraDeduccion, controles::NombreElemento(QStringLiteral("lblCas"), 5 + i));
        // Keeps the number column four digits wide even when Form_Load leaves these captions empty
        // for a record.
        lblCas[size_t(i)]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")));
        g->addWidget(lblCas[size_t(i)], i + 1, 0);
        g->addWidget(lblCas[size_t(5 + i)], i + 1, 1);
        g->addWidget(CreaCaja(i, fraDeduccion), i + 1, 2);
    }
    g->setColumnStretch(1, 1);
    raiz->addWidget(fraDeduccion);

    Descripcion d;
    // The callbacks capture this and run when a button is pressed, so they see the inputs that
    // RecibeEntradas stores later; ValorActual is still empty at this point.
    d.graba = [this](datos::Base& b) { return graba(b); };
    d.resultado = [this] { return QVariant(resultado()); };
    d.resultadoCancelar = [this] { return QVariant(ValorActual); };
    d.ayuda = 1056;
    describe(d);
    lblTotal = new Etiqueta(QStringLiteral("Total"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    Pie(raiz, this, lblTotal, CreaTotal(this), CmdGrabar, CmdCancelar);
}

void frmPerGan::RecibeEntradas(const despachador::Valores& valores) {
    AsistenteBloque::RecibeEntradas(valores);
    // Text that is no number gives 0, so Es477 is false and the dialog takes the five-row layout.
    CasillaDetalle = valores.valor(QStringLiteral("CasillaDetalle")).toInt();
    ValorActual = valores.texto(QStringLiteral("ValorActual"));
    NroAnexo = valores.texto(QStringLiteral("NroAnexo"));
    NumConcLote = valores.texto(QStringLiteral("NumConcLote"));
    Regimen = valores.texto(QStringLiteral("Regimen"));
}

// The presence of a regime is what tells a record from the declaration form; which letter it holds
// is not looked at, and spaces alone count as blank.
bool frmPerGan::DesdeRegistro() const { return !texto::Trim(Regimen).isEmpty(); }

bool frmPerGan::Form_Load() {
    return Resguarda([this] {
        if (Es477()) {
            for (int i = 2; i < 5; ++i) {
                lblCas[size_t(i)]->hide();
                lblCas[size_t(5 + i)]->hide();
                txtmonto[size_t(i)]->hide();
            }
            // Restricts the total to the two visible rows, so text left in a hidden box cannot
            // reach the amount handed back.
            Cuenta({0, 1});
            setWindowTitle(QString::fromUtf8("Enajenación de Valores y Bienes Muebles"));
            for (Etiqueta* e : lblTip) e->hide();
            lblCas[0]->setCaption(QStringLiteral("432"));
            lblCas[1]->setCaption(QStringLiteral("433"));
            lblCas[5]->setCaption(QStringLiteral("Ingresos Afectos"));
            lblCas[6]->setCaption(QStringLiteral("Ingresos Exonerados"));
            // The total is not loaded here: it follows the boxes, so 1,000 in cell 432 and an
            // empty 433 show a total of 1,000.
            txtmonto[0]->setText(estado::DetalleCasillas430(477, 432));
            txtmonto[1]->setText(estado::DetalleCasillas430(477, 433));
            adjustSize();
        } else {
            for (int i = 0; i < 5; ++i) {
                lblCas[size_t(i)]->setCaption(QString::number(434 + i));
                lblCas[size_t(5 + i)]->setCaption(QString::fromUtf8(kDistribucion[i]));
            }
            setWindowTitle(QString::fromUtf8("Distribución Legal de la Renta"));
            if (DesdeRegistro()) {
                for (int i = 0; i < 5; ++i) lblCas[size_t(i)]->setCaption(QString());
                // The lookup goes by taxpayer and block number, without the annex, so a row is
                // found even when it was stored under another annex number. With no row the boxes
                // stay empty.
                if (const auto fila = sector::Lee(Base(), sector::Distribucion(),
                                                  Contexto.RucDeclarante, NumConcLote)) {
                    const QStringList items = sector::Items(Base(), sector::Distribucion());
                    // Bounded by both the five boxes and the items returned, since the two are
                    // paired by position.
                    for (int i = 0; i < 5 && i < items.size(); ++i)
                        CargaCaja(i, fila->valor(items[i]));
                    // Set after the boxes so that the stored total is the one left showing.
                    TxtTotal->setText(sector::Cargada(fila->valor(sector::Distribucion().total)));
                }
            } else {
                for (int i = 0; i < 5; ++i)
                    txtmonto[size_t(i)]->setText(estado::DetalleCasillas430(486, 434 + i));
            }
        }
        // Comes after loading, so a sent declaration shows its amounts although they can no longer
        // be saved.
        BloqueaEnviada();
    });
}

bool frmPerGan::graba(datos::Base& base) {
    if (!DesdeRegistro()) {
        // The cells hold the boxes as shown; the form stores them with the declaration.
        if (Es477()) {
            // The cells keep the grouped text, such as 1,000, while a database row gets 1000
            // through sector::Guardada. Emptied boxes are written too, otherwise an old amount
            // would remain in its cell.
            estado::DetalleCasillas430.Pon(477, 432, txtmonto[0]->Text());
            estado::DetalleCasillas430.Pon(477, 433, txtmonto[1]->Text());
        } else {
            for (int i = 0; i < 5; ++i)
                estado::DetalleCasillas430.Pon(486, 434 + i, txtmonto[size_t(i)]->Text());
        }
        return true;
    }
    const sector::Almacen& a = sector::Distribucion();
    // Decided before anything is written: a block with every box emptied loses its row instead of
    // keeping a blank one.
    if (!HayMontos()) {
        sector::Borra(base, a, Contexto.RucDeclarante, NumConcLote);
        return true;
    }
    QStringList items;
    // Relies on Textos() giving the boxes in the item order of the table. Guardada turns (400)
    // into -400 and leaves a blank as an empty string.
    for (const QString& t : Textos()) items << sector::Guardada(t);
    // NroAnexo serves for a row being added; an existing row, found by its number, keeps the annex
    // it has.
    sector::Escribe(base, a, Contexto.RucDeclarante, NroAnexo, NumConcLote, items,
                    sector::Guardada(TxtTotal->Text()));
    return true;
}

QString frmPerGan::resultado() const {
    const QString t = TxtTotal->Text();
    // Box 477 receives an explicit zero when both parts are blank; the distribution hands back the
    // empty text, so its caller's box is cleared.
    if (Es477() && t.isEmpty()) return QStringLiteral("0");
    return t;
}

// ---------------------------------------------------------------- frmMinOtros

frmMinOtros::frmMinOtros(QWidget* padre) : AsistenteBloque(Forma{12, 15, "#,###,###,##0"}, padre) {
    setObjectName(QStringLiteral("frmMinOtros"));
    setWindowTitle(QStringLiteral("Otros Gastos"));
    auto* raiz = new QVBoxLayout(this);
    fraDeduccion = new controles::Marco(QString(), this);
    fraDeduccion->setObjectName(QStringLiteral("fraDeduccion"));
    auto* g = new QGridLayout(fraDeduccion);
    auto* monto = disposicion::Rotulo(QStringLiteral("Monto"), fraDeduccion,
                                      controles::NombreElemento(QStringLiteral("lblTip"), 0));
    QFont negrita = monto->font();
    negrita.setBold(true);
    monto->setFont(negrita);
    g->addWidget(monto, 0, 1, Qt::AlignHCenter);
    // The order is that of the table's items: sales, direct expenses, indirect expenses.
    const char* const textos[] = {
        "a)\tImporte de ventas de sustancias mineras",
        "b)\tImporte de gastos atribuidos directamente.",
        "c)\tImporte de gastos atribuidos indirectamente.",
    };
    for (int i = 0; i < 3; ++i) {
        Etiqueta* e = disposicion::Rotulo(QString::fromUtf8(textos[i]), fraDeduccion,
                                          controles::NombreElemento(QStringLiteral("lblCas"), i));
        lblCas.push_back(e);
        g->addWidget(e, i + 1, 0);
        g->addWidget(CreaCaja(i, fraDeduccion), i + 1, 1);
    }
    g->setColumnStretch(0, 1);
    raiz->addWidget(fraDeduccion);
    // Row 0, the sales, stays out of the total: sales of 50,000 with expenses of 1,000 and 250
    // give 1,250.
    Cuenta({1, 2});

    Descripcion d;
    d.graba = [this](datos::Base& b) { return graba(b); };
    d.resultado = [this] { return QVariant(TxtTotal->Text()); };
    // Returned as received, so (1,500) keeps its parentheses instead of passing through the total
    // box.
    d.resultadoCancelar = [this] { return QVariant(ValorActual); };
    describe(d);
    auto* total = new Etiqueta(QStringLiteral("Total"), this);
    total->setObjectName(QStringLiteral("lblTotal"));
    Pie(raiz, this, total, CreaTotal(this), CmdGrabar, CmdCancelar);
}

void frmMinOtros::RecibeEntradas(const despachador::Valores& valores) {
    AsistenteBloque::RecibeEntradas(valores);
    CasillaDetalle = valores.valor(QStringLiteral("CasillaDetalle")).toInt();
    ValorActual = valores.texto(QStringLiteral("ValorActual"));
    NroAnexo = valores.texto(QStringLiteral("NroAnexo"));
    NumConcLote = valores.texto(QStringLiteral("NumConcLote"));
}

bool frmMinOtros::Form_Load() {
    return Resguarda([this] {
        const sector::Almacen& a = sector::OtrosGastos();
        if (const auto fila = sector::Lee(Base(), a, Contexto.RucDeclarante, NumConcLote)) {
            const QStringList items = sector::Items(Base(), a);
            for (int i = 0; i < 3 && i < items.size(); ++i) CargaCaja(i, fila->valor(items[i]));
            const QVariant total = fila->valor(a.total);
            // A blank stored total is skipped, so it does not overwrite what the boxes already
            // produced.
            if (!texto::Trim(total.toString()).isEmpty()) TxtTotal->setText(sector::Cargada(total));
        }
        BloqueaEnviada();
    });
}

bool frmMinOtros::graba(datos::Base& base) {
    const sector::Almacen& a = sector::OtrosGastos();
    // Sales count here although they are outside the total: a concession with sales alone keeps
    // its row, with an empty total.
    if (!HayMontos()) {
        sector::Borra(base, a, Contexto.RucDeclarante, NumConcLote);
        return true;
    }
    QStringList items;
    for (const QString& t : Textos()) items << sector::Guardada(t);
    sector::Escribe(base, a, Contexto.RucDeclarante, NroAnexo, NumConcLote, items,
                    sector::Guardada(TxtTotal->Text()));
    return true;
}

}  // namespace detalles
