/*
 * Builds the dialog for one export and describes its row: the shipment date, and the number and
 * amount of a DAM and of an invoice. Both box arrays use the same index, 0 for the DAM and 1 for
 * the invoice, and the columns, lengths and checks rely on that pairing. The constructor lays out
 * the controls; Form_Load turns the opener's values into the key, ties the boxes to their columns,
 * lists the checks and then hands over to the base. Amounts may carry separators on screen, but
 * are read and compared without them.
 */
#include "formulario/detalles/contrapartes/frmdetalleexportaciones.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/validaciones.h"

namespace detalles {

using controles::CajaTexto;
using controles::DialogoFila;
using controles::Etiqueta;

namespace {

using texto::u;

// An amount as typed or shown with its separators, as a number's text.
QString SinSeparadores(const QString& t) { return texto::Trim(t).remove(QLatin1Char(',')); }

}  // namespace

frmDetalleExportaciones::frmDetalleExportaciones(QWidget* padre) : RegistroFila(padre) {
    setObjectName(QStringLiteral("frmDetalleExportaciones"));
    setWindowTitle(QStringLiteral("Registro de Detalle de Exportaciones"));

    auto* raiz = new QVBoxLayout(this);
    Frame1 = new controles::Marco(QString(), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(Frame1);
    mkeFecInfTecnico = new controles::FechaMascara(Frame1, QStringLiteral("mkeFecInfTecnico"));
    mkeFecInfTecnico->setFixedWidth(
        mkeFecInfTecnico->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    txtNum = new controles::ArregloCajas(QStringLiteral("txtNum"), this);
    txtMontoMerma = new controles::ArregloCajas(QStringLiteral("txtMontoMerma"), this);
    const int ancho = mkeFecInfTecnico->fontMetrics().horizontalAdvance(QString(20, '0')) + 12;
    g->addWidget(disposicion::Rotulo("Fecha de Embarque", Frame1, "lblFecha"), 0, 0);
    g->addWidget(mkeFecInfTecnico, 0, 1, Qt::AlignLeft);
    // One entry per row of the grid: `monto` picks the array and `indice` the box within it. The
    // order of the entries is also the tab order.
    const struct {
        const char* etiqueta;
        bool monto;
        int indice;
    } filas[] = {{"Número de DAM :", false, 0},
                 {"Importe de la DAM :", true, 0},
                 {"Número de Factura :", false, 1},
                 {"Importe de la Factura", true, 1}};
    int fila = 1;
    // setTabOrder links two widgets at a time, so the last one has to be carried along. The chain
    // ends at the invoice's amount, where Form_Load takes it up.
    QWidget* anterior = mkeFecInfTecnico;
    for (const auto& f : filas) {
        CajaTexto* c = (f.monto ? txtMontoMerma : txtNum)->agrega(f.indice, Frame1);
        c->setBackColor(controles::vbWhite);
        c->setFixedWidth(ancho);
        if (f.monto) c->setAlignment(Qt::AlignRight);
        g->addWidget(disposicion::Rotulo(f.etiqueta, Frame1, QString("lblFila(%1)").arg(fila)),
                     fila, 0);
        g->addWidget(c, fila, 1, Qt::AlignLeft);
        QWidget::setTabOrder(anterior, c);
        anterior = c;
        ++fila;
    }
    g->setColumnStretch(2, 1);
    raiz->addWidget(Frame1);
    // Connected after the loop, which creates box 1. The DAM's number has no such handler, as it
    // must be typed in full.
    connect((*txtNum)[1], &CajaTexto::LostFocus, this, [this] { txtNum_LostFocus(1); });
}

void frmDetalleExportaciones::RecibeEntradas(const despachador::Valores& valores) {
    RegistroFila::RecibeEntradas(valores);
    NumDam = Entrada(QStringLiteral("NumDam"));
    NumFactura = Entrada(QStringLiteral("NumFactura"));
}

// Fills the invoice's number up to 8 places with zeros, so that a number typed short is keyed in
// its full form. An empty box stays empty, or the check for a missing number would never refuse
// it.
void frmDetalleExportaciones::txtNum_LostFocus(int Index) {
    if (Index != 1 || Limpiando()) return;
    CajaTexto* c = (*txtNum)[1];
    const QString t = texto::Trim(c->Text());
    if (!t.isEmpty()) c->setText(Util().RellenaCeros(t, 8, QStringLiteral("0")));
}

bool frmDetalleExportaciones::Form_Load() {
    using C = DialogoFila::Codificacion;
    using S = DialogoFila::Sucio;
    using M = DialogoFila::Manejo;
    using R = DialogoFila::Regla;
    // Done before anything else here, so that what follows finds the context's number without
    // blanks.
    Contexto.RucDeclarante = texto::Trim(Contexto.RucDeclarante);
    const utilitario::Utilitario* util = &Util();

    DialogoFila::Descripcion d;
    d.base = &Base();
    d.tabla = QStringLiteral("TMPFKZAEXPORTA");
    d.clave = Duenos();
    // Modifying, the DAM and the invoice together pick the row, trimmed as the boxes' own values
    // are. Adding, the key starts with the owners alone.
    if (!NumDam.isEmpty()) {
        d.clave.pon(QStringLiteral("num_dam"), texto::Trim(NumDam));
        d.clave.pon(QStringLiteral("num_factura"), texto::Trim(NumFactura));
    }
    // Designated initialisers must keep the order in which Campo declares its members; a new one
    // can't be put just anywhere.
    d.campos.push_back({.control = mkeFecInfTecnico,
                        .columna = QStringLiteral("fec_embarque"),
                        .sucio = S::Nunca,
                        .manejo = M::Fecha});
    const char* columnasNum[] = {"num_dam", "num_factura"};
    const char* columnasMonto[] = {"mto_dam", "mto_factura"};
    for (int i = 0; i < 2; ++i) {
        // The 18 goes with the check below that refuses a shorter DAM number, so only one of
        // exactly 18 passes; the 8 goes with the padding in txtNum_LostFocus. Change them in
        // pairs.
        d.campos.push_back({.control = (*txtNum)[i],
                            .columna = QString::fromLatin1(columnasNum[i]),
                            .codificacion = C::Recortado,
                            .sucio = S::Nunca,
                            .manejo = M::Digito,
                            .largo = i == 0 ? 18 : 8,
                            .esClave = true});
        // A pointer of this turn of the loop, captured by copy below, so each field reads and
        // writes its own box.
        CajaTexto* monto = (*txtMontoMerma)[i];
        d.campos.push_back(
            {.control = monto,
             .columna = QString::fromLatin1(columnasMonto[i]),
             .sucio = S::Nunca,
             .manejo = M::Digito,
             .largo = 12,
             .mascaraVista = QStringLiteral("#,###,###,##0"),
             .largoVista = 13,
             .lee = [monto]() -> QVariant {
                 // The commas go before formatting: "1,250" is read as 1250.
                 return texto::Format(QVariant(SinSeparadores(monto->Text())),
                                      QStringLiteral("###########"));
             },
             // Shown as stored until the field is left.
             .pon =
                 [monto](const QVariant& v) { monto->setText(v.isNull() ? "" : v.toString()); }});
    }

    auto fecha = [this] { return mkeFecInfTecnico->Text(); };
    auto vacio = [](controles::ArregloCajas* a, int i) {
        return texto::Trim((*a)[i]->Text()).isEmpty();
    };
    // Text without a number counts as zero too, so the check for a missing amount stands before
    // this one to give the clearer message.
    auto cero = [this](int i) {
        return texto::Val(SinSeparadores((*txtMontoMerma)[i]->Text())) == 0;
    };
    // A test gives true to refuse the row. The date is checked in steps: no mask place left open
    // ("_"), a real date, not after today, within the year; the later steps can thus count on a
    // complete date.
    d.reglas = {
        R{[=] { return fecha().contains(QLatin1Char('_')); },
          u("Registre correctamente la fecha ."), mkeFecInfTecnico},
        R{[this] { return !mkeFecInfTecnico->Fecha().isValid(); },
          u("La Fecha de embarque no es Válida."), mkeFecInfTecnico},
        R{[=] { return !comunes::FechaNoPosterior(fecha()); },
          u("La fecha de embarque  no puede ser mayor a la fecha actual"), mkeFecInfTecnico},
        // Within the declaration's tax year.
        R{[=] {
              // The limits are put together when the test runs: a year of "2020" gives 01/01/2020
              // to 31/12/2020.
              return !util->ValidaFecha(fecha(), "01/01/" + estado::Ejercicio,
                                        "31/12/" + estado::Ejercicio);
          },
          u("La fecha de embarque  no es Válida."), mkeFecInfTecnico},
        R{[=, this] { return vacio(txtNum, 0); }, u("Registre el número de DAM."), (*txtNum)[0]},
        R{[this] { return texto::Trim((*txtNum)[0]->Text()).size() < 18; },
          u("El número de documento de DAM es incorrecto."), (*txtNum)[0]},
        R{[=, this] { return vacio(txtNum, 1); }, u("Registre el número de la factura."),
          (*txtNum)[1]},
        R{[=, this] { return vacio(txtMontoMerma, 0); }, u("Registre el importe de la DAM"),
          (*txtMontoMerma)[0]},
        R{[=] { return cero(0); }, u("El importe de la DAM debe ser mayor a 0."),
          (*txtMontoMerma)[0]},
        R{[=, this] { return vacio(txtMontoMerma, 1); }, u("Registre el importe de la factura"),
          (*txtMontoMerma)[1]},
        R{[=] { return cero(1); }, u("El importe de la factura debe ser mayor a 0."),
          (*txtMontoMerma)[1]},
    };

    auto& p = d.politica;
    // Only a row named by the opener is loaded; without a DAM number the dialog starts empty.
    p.cargaSi = [this] { return !NumDam.isEmpty(); };
    p.salida = DialogoFila::Politica::Salida::Cierra;
    p.ayuda = 3004;
    describe(std::move(d));

    disposicion::Botones(*this, static_cast<QVBoxLayout*>(layout()));
    QWidget::setTabOrder((*txtMontoMerma)[1], BotonAceptar());
    QWidget::setTabOrder(BotonAceptar(), BotonSalir());
    // Last, because the base works from the description given above.
    return RegistroFila::Form_Load();
}

}  // namespace detalles
