/*
 * Lays out the frame common to the line assistants and moves the line's values between the
 * dispatcher, the stored row and the boxes. A subclass calls ponDescripcion, ponMarco and
 * describeLinea while it builds itself, and each appends to the same vertical layout, so the order
 * of calls is the order on screen. The entries arrive later through RecibeEntradas, and cargaLinea
 * needs both: the widgets already made and the entries already read.
 */
#include "formulario/detalles/adiciones/asistente_linea.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/detalles/adiciones/lineas.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"

namespace detalles {

using controles::CajaMonto;
using controles::CasillaVerificacion;
using controles::Etiqueta;

AsistenteLinea::AsistenteLinea(const QString& nombre, QWidget* padre) : DialogoAsistente(padre) {
    setObjectName(nombre);
    setWindowTitle(QStringLiteral("Adiciones y Deducciones"));
}

void AsistenteLinea::RecibeEntradas(const despachador::Valores& valores) {
    // Goes first because Entrada is given only a name, not the table of values.
    DialogoAsistente::RecibeEntradas(valores);
    ValorActual = Entrada(QStringLiteral("ValorActual"));
    Anexo = Entrada(QStringLiteral("Anexo"));
    DescripcionCasilla = Entrada(QStringLiteral("DescripcionCasilla"));
}

void AsistenteLinea::ponDescripcion(QVBoxLayout* raiz, int ancho) {
    lblBienes = new Etiqueta(QString(), this);
    lblBienes->setObjectName(QStringLiteral("lblBienes"));
    lblBienes->setMinimumWidth(ancho);
    // Three text lines plus 4 pixels: with a line spacing of 15 the label is at least 49 high.
    lblBienes->setMinimumHeight(3 * lblBienes->fontMetrics().lineSpacing() + 4);
    lblBienes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    raiz->addWidget(lblBienes);
}

void AsistenteLinea::ponMarco(QVBoxLayout* raiz, const QString& elegir) {
    fraDeduccion = new controles::Marco(QString(), this);
    fraDeduccion->setObjectName(QStringLiteral("fraDeduccion"));
    auto* g = new QGridLayout(fraDeduccion);
    const char* titulos[] = {"BASE CONTABLE", "BASE TRIBUTARIA", "MONTO ADICION"};
    for (int i = 0; i < 3; ++i) {
        Label1[size_t(i)] = new Etiqueta(QString::fromUtf8(titulos[i]), fraDeduccion);
        Label1[size_t(i)]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1[size_t(i)]->setAlignment(Qt::AlignCenter);
        txtmonto[size_t(i)] = new CajaMonto(fraDeduccion, QStringLiteral("txtmonto(%1)").arg(i));
        txtmonto[size_t(i)]->setAlignment(Qt::AlignRight);
        g->addWidget(Label1[size_t(i)], 0, i);
        g->addWidget(txtmonto[size_t(i)], 1, i);
    }
    Label1[3] = new Etiqueta(elegir, fraDeduccion);
    Label1[3]->setObjectName(QStringLiteral("Label1(3)"));
    Label1[3]->setAlignment(Qt::AlignCenter);
    g->addWidget(Label1[3], 0, 3);
    auto* tipos = new QHBoxLayout;
    const char* nombres[] = {"Temporal", "Permanente"};
    for (int i = 0; i < 2; ++i) {
        ChkElegir[size_t(i)] = new CasillaVerificacion(QString::fromUtf8(nombres[i]), fraDeduccion);
        ChkElegir[size_t(i)]->setObjectName(QStringLiteral("ChkElegir(%1)").arg(i));
        tipos->addWidget(ChkElegir[size_t(i)]);
    }
    // Cell (1, 3) is a fixed place: frmAdicDeduc::centraElegir fetches this layout from there.
    g->addLayout(tipos, 1, 3);
    raiz->addWidget(fraDeduccion);
}

void AsistenteLinea::describeLinea(QVBoxLayout* raiz, Descripcion d) {
    // ValorActual is read when the user cancels, not now, as it is still empty while the window is
    // being built. The three settings here replace whatever the subclass put in `d`.
    d.resultadoCancelar = [this] { return adiciones::ValorAlCancelar(ValorActual); };
    d.nombreCancelar = QStringLiteral("cmdCancelar");
    d.ayuda = 1069;
    describe(std::move(d));

    disposicion::FilaBotones(raiz, {CmdGrabar, CmdCancelar}, true);
}

esquema::ClaveDeclaracion AsistenteLinea::claveLinea() const {
    return adiciones::ClaveDe(Contexto.RucDeclarante, estado::Ejercicio, estado::Formulario);
}

void AsistenteLinea::cargaLinea(const QString& sinMonto) {
    lblBienes->setCaption(DescripcionCasilla);
    const auto linea = adiciones::CargaLinea(Base(), claveLinea(), Anexo, Contexto.Casilla);
    // Without a stored row only the label changes and the boxes stay as they are.
    if (!linea) return;
    // The kind is ticked before the amounts go in because its click handlers in frmAdicDeduc can
    // empty the accounting base; ticked afterwards, it would wipe the loaded value. A kind other
    // than "T" or "P" ticks nothing.
    if (linea->tipo == "T")
        ChkElegir[0]->setValue(1);
    else if (linea->tipo == "P")
        ChkElegir[1]->setValue(1);
    txtmonto[0]->setText(linea->baseContable);
    txtmonto[1]->setText(linea->baseTributaria);
    txtmonto[2]->setText(linea->monto.isEmpty() ? sinMonto : linea->monto);
}

// The previous total is not sent along: Texto goes empty, and the caller decides what an invalid
// answer means.
QVariant AsistenteLinea::abreMeses(const QVariantList& parametros) {
    return despachador::AbreFormulario({.Ruc = Contexto.RucDeclarante,
                                        .Modo = Contexto.ModoApertura,
                                        .Clave = QStringLiteral("frmExesoRem"),
                                        .Texto = QString(),
                                        .Casilla = Contexto.Casilla,
                                        .DesdeHistorico = Contexto.DesdeHistorico,
                                        .Correlativo = Contexto.Correlativo,
                                        .Parametros = parametros});
}

// Blanks alone count as empty; a "0" does not.
bool AsistenteLinea::Vacia(const CajaMonto* c) { return texto::Trim(c->Text()).isEmpty(); }

}  // namespace detalles
