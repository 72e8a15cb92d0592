/*
 * Edits twelve monthly amounts and hands their total, or for box 716 an annualised average, to the
 * assistant that opened it. RecibeEntradas supplies the key parts of the rows and Form_Load then
 * loads them, after replacing those parts for the vehicle boxes. While the user types, the box
 * events recompute the total through the functions of lineas.h. Aceptar checks the months with
 * mesesValidos, saves them and returns the new figure; Cancelar returns the figure as it stood on
 * loading, so both have to be kept apart.
 */
#include "formulario/detalles/adiciones/frmexesorem.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/colores.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/detalles/adiciones/lineas.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/shell/estado.h"

namespace detalles {

using controles::CajaMonto;
using controles::CajaTexto;
using controles::Etiqueta;

namespace {

esquema::ClaveDeclaracion Clave(const QString& ruc) {
    return adiciones::ClaveDe(ruc, estado::Ejercicio, estado::Formulario);
}

// A read-only box for a computed figure, right aligned like the amounts above it.
CajaTexto* Vista(QWidget* padre, const QString& nombre) {
    auto* c = new CajaTexto(padre, nombre);
    c->setLocked(true);
    c->setBackColor(texto::vbButtonFace);
    c->setAlignment(Qt::AlignRight);
    return c;
}

// The one name every caption of the window shares.
const QString kRotulo = QStringLiteral("lblA131");

}  // namespace

frmExesoRem::frmExesoRem(QWidget* padre) : DialogoAsistente(padre) {
    setObjectName(QStringLiteral("frmExesoRem"));
    setWindowTitle(QStringLiteral("Detalle de la Casilla 103"));
    construye();
}

void frmExesoRem::construye() {
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(disposicion::Rotulo(QStringLiteral("MES"), this, kRotulo), 0, 0);
    lblImporte = disposicion::Rotulo(QStringLiteral("BASE CONTABLE"), this, kRotulo);
    lblImporte->setAlignment(Qt::AlignCenter);
    g->addWidget(lblImporte, 0, 1);
    const char* meses[] = {"ENERO", "FEBRERO", "MARZO",     "ABRIL",   "MAYO",      "JUNIO",
                           "JULIO", "AGOSTO",  "SETIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    // The month number is also the grid row and the index in TxtMontoBase, whose slot 0 stays
    // null; lblMes counts from 0 instead.
    for (int mes = 1; mes <= 12; ++mes) {
        lblMes[size_t(mes - 1)] =
            disposicion::Rotulo(QString::fromUtf8(meses[mes - 1]), this, kRotulo);
        auto* c = new CajaMonto(this, QStringLiteral("TxtMontoBase(%1)").arg(mes),
                                CajaMonto::Politica::SinFormato(13));
        c->setAlignment(Qt::AlignRight);
        c->setMinimumWidth(150);
        TxtMontoBase[size_t(mes)] = c;
        g->addWidget(lblMes[size_t(mes - 1)], mes, 0);
        g->addWidget(c, mes, 1);
        connect(c, &CajaMonto::Change, this, [this, mes] { cambioMes(mes); });
        connect(c, &CajaMonto::GotFocus, this, [this] { TxtTotal->setText(CalcularMonto()); });
        connect(c, &CajaMonto::LostFocus, this, [this] {
            if (es716()) TxtTotal->setText(CalcularPromedios());
        });
        // Refreshes the total and leaves the key as it is, so typing goes on normally.
        c->KeyPress = [this](int&) { TxtTotal->setText(CalcularMonto()); };
    }
    lblTotal = disposicion::Rotulo(QStringLiteral("TOTAL"), this, kRotulo);
    TxtTotal = Vista(this, QStringLiteral("TxtTotal"));
    g->addWidget(lblTotal, 13, 0);
    g->addWidget(TxtTotal, 13, 1);
    // Box 716's average lies over the total row.
    fraPro = new controles::Marco(QString(), this);
    fraPro->setObjectName(QStringLiteral("fraPro"));
    auto* gp = new QGridLayout(fraPro);
    txtProIng = Vista(fraPro, QStringLiteral("txtProIng"));
    txtTotalProIng = Vista(fraPro, QStringLiteral("txtTotalProIng"));
    gp->addWidget(disposicion::Rotulo(QStringLiteral("Promedio de Ingresos"), fraPro, kRotulo), 0,
                  0);
    gp->addWidget(txtProIng, 0, 1);
    gp->addWidget(disposicion::Rotulo(QStringLiteral("Total (Promedio * 12)"), fraPro, kRotulo), 1,
                  0);
    gp->addWidget(txtTotalProIng, 1, 1);
    fraPro->setVisible(false);
    g->addWidget(fraPro, 14, 0, 1, 2);
    // box 716's averages are stored as months 13 and 14
    CuentaComoImporte(txtProIng);
    CuentaComoImporte(txtTotalProIng);
    raiz->addLayout(g);

    Descripcion d;
    // mesesValidos answers true for good months, while a rule answers true to refuse.
    d.reglas = {{[this] { return !mesesValidos(); }}};
    d.graba = [this](datos::Base& b) {
        const adiciones::Meses meses = Meses();
        std::optional<adiciones::Promedio> promedio;
        // With an average present GrabaBasesMes writes fourteen rows, without it twelve.
        if (es716()) promedio = adiciones::Promedio{txtProIng->Text(), txtTotalProIng->Text()};
        adiciones::GrabaBasesMes(b, Clave(Contexto.RucDeclarante),
                                 {CasillaAdicion, Contexto.Casilla, TipoBase}, meses, promedio);
        return true;
    };
    d.resultado = [this] {
        const adiciones::Meses meses = Meses();
        // Twelve blank months hand back an empty text rather than 0, in step with GrabaBasesMes,
        // which deletes the rows in that case.
        if (adiciones::MesesEnBlanco(meses)) return QVariant(QString());
        return QVariant(es716() ? txtTotalProIng->Text() : TxtTotal->Text());
    };
    // Answers with what the rows held on opening, whatever was typed since. The sum is made
    // unsigned as in TotalMeses: loaded months of -300 and 100 give 200. Box 716 returns its
    // stored annual figure and not the plain sum.
    d.resultadoCancelar = [this] {
        if (es716()) return QVariant(anualInicial_);
        return QVariant(adiciones::Muestra(sumaInicial_.abs(), QStringLiteral("################")));
    };
    d.estilo = mensajes::vbCritical;
    d.titulo = QString();
    d.nombreCancelar = QStringLiteral("cmdCerrar");
    d.ayuda = 1069;
    describe(d);

    disposicion::FilaBotones(raiz, {CmdGrabar, CmdCancelar}, true);
}

// Form_Load uses both values to find the rows, so they must be in place before it runs.
void frmExesoRem::RecibeEntradas(const despachador::Valores& valores) {
    DialogoAsistente::RecibeEntradas(valores);
    CasillaAdicion = Entrada(QStringLiteral("CasillaAdicion"));
    TipoBase = Entrada(QStringLiteral("TipoBase"));
}

std::array<QString, 12> frmExesoRem::Meses() const {
    adiciones::Meses meses;
    for (int mes = 1; mes <= 12; ++mes) meses[size_t(mes - 1)] = TxtMontoBase[size_t(mes)]->Text();
    return meses;
}

int frmExesoRem::casilla() const { return int(texto::Val(Contexto.Casilla)); }

QString frmExesoRem::CalcularMonto() const {
    const adiciones::Meses meses = Meses();
    return adiciones::TotalMeses(meses);
}

// Has a side effect that CalcularMonto lacks: it fills both average boxes. The text it returns is
// still the plain total of the months, not the average.
QString frmExesoRem::CalcularPromedios() {
    const adiciones::Meses meses = Meses();
    const adiciones::Promedio p = adiciones::Promedios(meses);
    txtProIng->setText(p.promedio);
    txtTotalProIng->setText(p.anual);
    return adiciones::TotalMeses(meses);
}

// Emptying a month blanks the total instead of showing a partial sum. It comes back with the next
// recalculation, for instance when another month gets the focus. For 716 the averages stay as they
// were until the box loses the focus.
void frmExesoRem::cambioMes(int mes) {
    if (TxtMontoBase[size_t(mes)]->Text().isEmpty())
        TxtTotal->setText(QString());
    else
        TxtTotal->setText(es716() ? CalcularPromedios() : CalcularMonto());
}

bool frmExesoRem::Form_Load() {
    switch (casilla()) {
        case 731:
            setWindowTitle(QStringLiteral("Exceso de gastos recreativos "));
            break;
        case 539:
            setWindowTitle(QStringLiteral("Exceso de remuneraciones al Directorio "));
            break;
        case 715:
        case 716:
            setWindowTitle(QStringLiteral("Detalle de ingresos "));
            lblImporte->setCaption(QStringLiteral("Importe de Ingresos"));
            // The vehicle boxes store their rows under this fixed pair, whatever the caller
            // passed. It has to be set before CargaBasesMes and is used again by the save.
            CasillaAdicion = QStringLiteral("706");
            TipoBase = QStringLiteral("V");
            break;
        default:
            break;
    }
    if (es716()) {
        fraPro->setVisible(true);
        lblTotal->setVisible(false);
        TxtTotal->setVisible(false);
    }
    // Months 13 and 14, the average and the annual total, are asked for only on 716; slot 0 of the
    // result is unused.
    const std::array<QString, 15> filas =
        adiciones::CargaBasesMes(Base(), Clave(Contexto.RucDeclarante),
                                 {CasillaAdicion, Contexto.Casilla, TipoBase}, es716() ? 14 : 12);
    // Taken from the rows and not from the boxes, so later typing cannot alter what Cancelar
    // returns.
    sumaInicial_ = adiciones::SumaMeses(filas);
    // A month without a stored amount leaves its box untouched, so it stays blank and does not
    // turn into 0.
    for (int mes = 1; mes <= 12; ++mes)
        if (!filas[size_t(mes)].isEmpty()) TxtMontoBase[size_t(mes)]->setText(filas[size_t(mes)]);
    if (es716()) {
        // Comes after the months, since filling those recomputes both averages; in this order the
        // stored figures are the ones shown. anualInicial_ is read last and so holds the stored
        // annual total when there is one.
        if (!filas[13].isEmpty()) txtProIng->setText(filas[13]);
        if (!filas[14].isEmpty()) txtTotalProIng->setText(filas[14]);
        anualInicial_ = txtTotalProIng->Text();
    }
    return true;
}

// All or nothing: twelve blank months pass and lead to the rows being deleted, twelve filled ones
// pass and are saved, and a mixture is refused. January with 500 and the rest empty is refused;
// with 0 typed in the other eleven it passes.
bool frmExesoRem::mesesValidos() {
    const adiciones::Meses meses = Meses();
    if (adiciones::MesesEnBlanco(meses)) return true;
    for (const QString& m : meses)
        if (texto::Trim(m).isEmpty())
            return Rehusa(esVehiculo()
                              ? QStringLiteral("Debe ingresar importe de ingresos en todos "
                                               "los meses, en caso contrario consigne 0.")
                              : QStringLiteral("Debe ingresar la base contable para "
                                               "todos los meses"));
    return true;
}

}  // namespace detalles
