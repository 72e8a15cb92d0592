#include "formulario/detalles/adiciones/frmadicdeducotros.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comun/datos/datos.h"
#include "comun/texto/colores.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/adiciones/lineas.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"

namespace detalles {

using controles::CajaMonto;
using controles::CasillaVerificacion;
using controles::Etiqueta;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

bool Vacia(const CajaMonto* c) { return texto::Trim(c->Text()).isEmpty(); }

esquema::ClaveDeclaracion Clave(const QString& ruc) {
    return adiciones::ClaveDe(ruc, estado::Ejercicio, estado::Formulario);
}

Etiqueta* Rotulo(const QString& caption, QWidget* padre, const QString& nombre) {
    auto* e = new Etiqueta(caption, padre);
    e->setObjectName(nombre);
    e->setWordWrap(false);
    return e;
}

}  // namespace

frmAdicDeducOtros::frmAdicDeducOtros(QWidget* padre) : DialogoAsistente(padre) {
    setObjectName(QStringLiteral("frmAdicDeducOtros"));
    setWindowTitle(QStringLiteral("Adiciones y Deducciones"));
    construye();
}

void frmAdicDeducOtros::construye() {
    auto* raiz = new QVBoxLayout(this);
    lblBienes = new Etiqueta(QString(), this);
    lblBienes->setObjectName(QStringLiteral("lblBienes"));
    lblBienes->setMinimumWidth(560);
    // Room for a description and a legal basis that wrap.
    lblBienes->setMinimumHeight(3 * lblBienes->fontMetrics().lineSpacing() + 4);
    lblBienes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    raiz->addWidget(lblBienes);

    // The frame's boxes show digits only while edited, their length as it is.
    const CajaMonto::Politica marco{0, QStringLiteral("###########0"), 13,
                                    QStringLiteral("#,###,###,##0")};
    Frame1 = new controles::Marco(QString(), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* gf = new QGridLayout(Frame1);
    for (int i = 0; i < 4; ++i) {
        lblEti[size_t(i)] = Rotulo(QString(), Frame1, QStringLiteral("lblEti(%1)").arg(i));
        lblcosto[size_t(i)] = Rotulo(QString(), Frame1, QStringLiteral("lblcosto(%1)").arg(i));
        txtmonto1[size_t(i)] = new CajaMonto(Frame1, QStringLiteral("txtmonto1(%1)").arg(i), marco);
        txtmonto1[size_t(i)]->setAlignment(Qt::AlignRight);
        gf->addWidget(lblEti[size_t(i)], i, 0);
        gf->addWidget(lblcosto[size_t(i)], i, 1);
        gf->addWidget(txtmonto1[size_t(i)], i, 2);
        connect(txtmonto1[size_t(i)], &CajaMonto::Change, this, [this] { calculaLimite(); });
    }
    gf->setColumnStretch(1, 1);
    for (CajaMonto* c : {txtmonto1[2], txtmonto1[3]}) c->setBackColor(texto::vbButtonFace);
    txtmonto1[1]->KeyPress = [this](int& k) { teclaGasto(k); };
    raiz->addWidget(Frame1);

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
        connect(txtmonto[size_t(i)], &CajaMonto::Change, this, [this] { cambioInferior(); });
    }
    Label1[3] = new Etiqueta(QStringLiteral("ELEGIR\nTemporal / Permanente"), fraDeduccion);
    Label1[3]->setObjectName(QStringLiteral("Label1(3)"));
    Label1[3]->setAlignment(Qt::AlignCenter);
    g->addWidget(Label1[3], 0, 3);
    auto* elegir = new QHBoxLayout;
    const char* tipos[] = {"Temporal", "Permanente"};
    for (int i = 0; i < 2; ++i) {
        ChkElegir[size_t(i)] = new CasillaVerificacion(QString::fromUtf8(tipos[i]), fraDeduccion);
        ChkElegir[size_t(i)]->setObjectName(QStringLiteral("ChkElegir(%1)").arg(i));
        elegir->addWidget(ChkElegir[size_t(i)]);
        connect(ChkElegir[size_t(i)], &CasillaVerificacion::Click, this, [this, i] { clic(i); });
    }
    g->addLayout(elegir, 1, 3);
    raiz->addWidget(fraDeduccion);
    txtmonto[0]->setEnabled(false);
    txtmonto[1]->setEnabled(false);
    txtmonto[2]->setLocked(true);
    txtmonto[2]->setBackColor(texto::vbButtonFace);

    Descripcion d;
    d.reglas = {{[this] { return !aceptable(); }}};
    d.graba = [this](datos::Base& b) {
        const esquema::ClaveDeclaracion clave = Clave(Contexto.RucDeclarante);
        const QString tipo = ChkElegir[0]->Value() == 1   ? QStringLiteral("T")
                             : ChkElegir[1]->Value() == 1 ? QStringLiteral("P")
                                                          : QString();
        if (!tipo.isEmpty()) sTipo = tipo;
        adiciones::GrabaLinea(b, clave, Anexo, Contexto.Casilla, tipo, txtmonto[0]->Text(),
                              txtmonto[1]->Text(), txtmonto[2]->Text());
        if (!txtmonto[2]->Text().isEmpty())
            adiciones::RetipaBases(b, clave, {Anexo, Contexto.Casilla, sTipo});
        return true;
    };
    // The store follows once the rows stand.
    d.resultado = [this] {
        const int fila = es731() ? 731 : 540;
        for (int i = 0; i < 4; ++i)
            estado::DetalleCasillas464.Pon(fila, primeraCasilla() + i,
                                           txtmonto1[size_t(i)]->Text());
        return QVariant(txtmonto[2]->Text());
    };
    d.resultadoCancelar = [this] { return adiciones::ValorAlCancelar(ValorActual); };
    d.nombreCancelar = QStringLiteral("cmdCancelar");
    d.ayuda = 1069;
    describe(d);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdGrabar);
    botones->addWidget(CmdCancelar);
    botones->addStretch();
    raiz->addLayout(botones);

    // The frame from the bottom up: Enter on the income moves to the kind.
    setTabOrder(ChkElegir[0], ChkElegir[1]);
    setTabOrder(ChkElegir[1], CmdGrabar);
    setTabOrder(CmdGrabar, CmdCancelar);
    setTabOrder(CmdCancelar, txtmonto[2]);
    setTabOrder(txtmonto[2], txtmonto1[3]);
    setTabOrder(txtmonto1[3], txtmonto1[2]);
    setTabOrder(txtmonto1[2], txtmonto1[1]);
    setTabOrder(txtmonto1[1], txtmonto1[0]);
    ChkElegir[0]->setFocus();
}

void frmAdicDeducOtros::RecibeEntradas(const despachador::Valores& valores) {
    DialogoAsistente::RecibeEntradas(valores);
    ValorActual = Entrada(QStringLiteral("ValorActual"));
    Anexo = Entrada(QStringLiteral("Anexo"));
    DescripcionCasilla = Entrada(QStringLiteral("DescripcionCasilla"));
    MontoBase = Entrada(QStringLiteral("MontoBase"));
    ValorUIT = Entrada(QStringLiteral("ValorUIT"));
    MontoBaseAlterno = Entrada(QStringLiteral("MontoBaseAlterno"));
}

bool frmAdicDeducOtros::es731() const { return int(texto::Val(Contexto.Casilla)) == 731; }

bool frmAdicDeducOtros::Form_Load() {
    const bool recreativos = es731();
    const int fila = recreativos ? 731 : 540, primera = primeraCasilla();
    const QStringList rotulos = {
        recreativos ? u("Ingresos Netos") : u("Ingresos Brutos"),
        recreativos ? u("Gastos de Recreativos") : u("Gastos de Representación"),
        u("Límite del 0.5% o 40 UIT"), u("Exceso al límite")};
    for (int i = 0; i < 4; ++i) {
        lblEti[size_t(i)]->setCaption(QString::number(primera + i));
        lblcosto[size_t(i)]->setCaption(rotulos[i]);
    }
    // 731's expense is the monthly bases' total; 540's is typed.
    txtmonto1[1]->setLocked(recreativos);
    txtmonto1[1]->setBackColor(recreativos ? texto::vbCyan : texto::vbWhite);
    const QString ingreso = estado::DetalleCasillas464(fila, primera);
    txtmonto1[0]->setText(ingreso.isEmpty() ? MontoBase : ingreso);
    for (int i = 1; i < 4; ++i)
        txtmonto1[size_t(i)]->setText(estado::DetalleCasillas464(fila, primera + i));
    lblBienes->setCaption(DescripcionCasilla);
    if (const auto linea =
            adiciones::CargaLinea(Base(), Clave(Contexto.RucDeclarante), Anexo, Contexto.Casilla)) {
        if (linea->tipo == "T")
            ChkElegir[0]->setValue(1);
        else if (linea->tipo == "P")
            ChkElegir[1]->setValue(1);
        txtmonto[0]->setText(linea->baseContable);
        txtmonto[1]->setText(linea->baseTributaria);
        txtmonto[2]->setText(linea->monto.isEmpty() ? QStringLiteral("0") : linea->monto);
    }
    return true;
}

void frmAdicDeducOtros::calculaLimite() {
    if (calculando_) return;
    calculando_ = true;
    const adiciones::Limite l =
        adiciones::CalculaLimite(txtmonto1[0]->Text(), txtmonto1[1]->Text(), ValorUIT);
    txtmonto1[2]->setText(l.limite);
    txtmonto1[3]->setText(l.exceso);
    txtmonto[0]->setText(l.baseContable);
    txtmonto[1]->setText(l.baseTributaria);
    txtmonto[2]->setText(l.adicion);
    calculando_ = false;
}

void frmAdicDeducOtros::cambioInferior() {
    if (ChkElegir[1]->Value() == 1) {
        txtmonto[0]->setBackColor(texto::vbWhite);
        if (es731()) txtmonto[0]->setLocked(true);
    } else if (ChkElegir[0]->Value() != 1 && txtmonto[0]->Text().isEmpty() &&
               txtmonto[1]->Text().isEmpty()) {
        txtmonto[2]->setText(QString());
    }
}

void frmAdicDeducOtros::clic(int indice) {
    if (silencio_ || ChkElegir[size_t(indice)]->Value() != 1) return;
    CasillaVerificacion* otra = ChkElegir[size_t(1 - indice)];
    if (otra->Value() == 1) {
        silencio_ = true;
        otra->setValue(0);
        silencio_ = false;
    }
    sTipo = indice == 0 ? QStringLiteral("T") : QStringLiteral("P");
}

void frmAdicDeducOtros::teclaGasto(int& KeyAscii) {
    if (!es731()) return;
    const int k = KeyAscii;
    if (k != controles::vbKeyReturn && k != controles::vbKeyBack && (k < '0' || k > '9')) return;
    KeyAscii = 0;
    Resguarda([this] { abreBases(); });
}

void frmAdicDeducOtros::abreBases() {
    const QVariant r = despachador::AbreFormulario({.Ruc = Contexto.RucDeclarante,
                                                    .Modo = Contexto.ModoApertura,
                                                    .Clave = QStringLiteral("frmExesoRem"),
                                                    .Texto = QString(),
                                                    .Casilla = Contexto.Casilla,
                                                    .DesdeHistorico = Contexto.DesdeHistorico,
                                                    .Correlativo = Contexto.Correlativo,
                                                    .Parametros = {Anexo, sTipo}});
    // A monthly bases window that could not open leaves the expense as it was.
    if (r.isValid()) txtmonto1[1]->setText(r.toString());
    controles::SiguienteCampo(txtmonto1[1]);
}

bool frmAdicDeducOtros::aceptable() {
    const bool sinTipo = ChkElegir[0]->Value() != 1 && ChkElegir[1]->Value() != 1;
    bool todoVacio = sinTipo;
    for (const CajaMonto* c : txtmonto1) todoVacio = todoVacio && Vacia(c);
    for (const CajaMonto* c : txtmonto) todoVacio = todoVacio && Vacia(c);
    if (todoVacio) return true;
    if (es731()) {
        if (Vacia(txtmonto1[0])) return Rehusa(u("Debe ingresar los ingresos brutos"));
        if (Vacia(txtmonto1[1])) return Rehusa(u("Debe ingresar los gastos recreativos"));
    } else {
        if (Vacia(txtmonto1[0])) return Rehusa(u("Debe ingresar los gastos brutos"));
        if (Vacia(txtmonto1[1])) return Rehusa(u("Debe ingresar los gastos de representación"));
    }
    if (sinTipo && !(Vacia(txtmonto[0]) && Vacia(txtmonto[1]) && Vacia(txtmonto[2])))
        return Rehusa(u("Si ha ingresado algun monto debe elegir entre Temporal o Permanente"));
    return true;
}

}  // namespace detalles
