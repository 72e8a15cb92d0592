/*
 * Lays out a grid of yearly loss balances and compensations, keeps its totals current and runs the
 * rules of perdidas on it. The boxes themselves hold the state: Textos() takes a copy of their
 * texts for checking, adding up and saving, while cajas() lends the boxes so that the rules can
 * work on them directly. RecibeEntradas has to come before Form_Load, which compares the two
 * received amounts with zero. From then on an edit goes through recalcula and a choice of system
 * through cambiaSistema. Accepting checks the boxes, stores them and returns the amount for the
 * calling form.
 */
#include "formulario/detalles/asistentes/frmanexo108.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comun/mensajes/mensajes.h"
#include "comun/texto/colores.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/puntero.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/shell/estado.h"

namespace detalles {

using controles::CajaMonto;
using controles::CajaTexto;
using controles::Etiqueta;

namespace {

// The labels of the deduction frame, one array.
QString Nombre117(int i) { return controles::NombreElemento(QStringLiteral("lbl117"), i); }

CajaTexto* Vista(QWidget* padre, const QString& nombre, int ancho) {
    auto* c = new CajaTexto(padre, nombre);
    c->setEnabled(false);
    c->setBackColor(texto::vbScrollBars);
    c->setAlignment(Qt::AlignRight);
    c->setFixedWidth(ancho);
    return c;
}

}  // namespace

FrmAnexo108::FrmAnexo108(QWidget* padre) : DialogoAsistente(padre) {
    setObjectName(QStringLiteral("FrmAnexo108"));
    setWindowTitle(QString::fromUtf8("Asistente de Cálculo de Casilla 108"));
    construye();
}

// Every box from 0 to kCajas - 1 must be created here, because Textos() and cajas() go through the
// whole array and Textos() dereferences each pointer.
void FrmAnexo108::construye() {
    auto* raiz = new QVBoxLayout(this);

    auto* filaSistema = new QHBoxLayout;
    Label1 =
        new Etiqueta(QString::fromUtf8("Sistema de arrastre de pérdidas del ejercicio 2018"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(false);
    optsisAnt = new controles::FamiliaOpciones(QStringLiteral("optsisAnt"), this);
    filaSistema->addWidget(Label1);
    filaSistema->addSpacing(16);
    // The indexes matter: sistema(), cambiaSistema() and Form_Load all take 0 as system A and 1 as
    // B.
    filaSistema->addWidget(optsisAnt->agrega(0, QStringLiteral("A"), this));
    filaSistema->addWidget(optsisAnt->agrega(1, QStringLiteral("B"), this));
    filaSistema->addStretch(1);
    raiz->addLayout(filaSistema);

    fraDeduccion = new controles::Marco(QString(), this);
    fraDeduccion->setObjectName(QStringLiteral("fraDeduccion"));
    auto* g = new QGridLayout(fraDeduccion);
    Label2 = new Etiqueta(QStringLiteral("DETERMINACION DE LA PERDIDA COMPENSABLE"), fraDeduccion);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    QFont negrita = Label2->font();
    negrita.setBold(true);
    Label2->setFont(negrita);
    g->addWidget(Label2, 0, 0, 1, 3);
    // Wide enough for ten digits with their commas plus 16 pixels; the totals use the same width
    // and so line up with the columns.
    const int ancho = fontMetrics().horizontalAdvance(QStringLiteral("0,000,000,000")) + 16;
    Etiqueta* ejercicio =
        disposicion::Rotulo(QStringLiteral("Ejercicio"), fraDeduccion, Nombre117(11));
    // The caption stops after "31/12/" on purpose: Form_Load adds the exercise.
    lblSaldo = disposicion::Rotulo(QString::fromUtf8(" Saldo de pérdidas  al 31/12/"), fraDeduccion,
                                   Nombre117(10));
    Etiqueta* compensacion = disposicion::Rotulo(QString::fromUtf8("Compensación de Pérdidas"),
                                                 fraDeduccion, Nombre117(12));
    for (Etiqueta* e : {ejercicio, lblSaldo, compensacion}) {
        e->setFont(negrita);
        e->setAlignment(Qt::AlignCenter);
    }
    g->addWidget(ejercicio, 1, 0);
    g->addWidget(lblSaldo, 1, 1);
    g->addWidget(compensacion, 1, 2);
    int fila = 2;
    // One grid row for each year, starting at 2 because the title and the headings take rows 0 and
    // 1. The year labels are numbered from 20, so the first year, on row 2, is lbl117(20).
    for (const perdidas::Anio& a : perdidas::Anios()) {
        auto* anio =
            disposicion::Rotulo(QString::number(a.anio), fraDeduccion, Nombre117(20 + fila - 2));
        anio->setAlignment(Qt::AlignCenter);
        g->addWidget(anio, fila, 0);
        for (int i : {a.saldo, a.compensacion}) {
            auto* c = new CajaMonto(fraDeduccion,
                                    controles::NombreElemento(QStringLiteral("txtmonto"), i));
            c->setAlignment(Qt::AlignRight);
            c->setFixedWidth(ancho);
            // As designed: balances open, compensations locked on the scroll-bar grey.
            if (!perdidas::EsSaldo(i)) {
                c->setLocked(true);
                c->setBackColor(texto::vbScrollBars);
            }
            // Stored by the box's own index, not by order of creation, as a year's two indexes
            // need not be neighbours.
            txtmonto[size_t(i)] = c;
            // No text may be set inside this loop: a Change would run recalcula while later boxes
            // and both totals are still null.
            connect(c, &CajaMonto::Change, this, [this] { recalcula(); });
            g->addWidget(c, fila, i == a.saldo ? 1 : 2, Qt::AlignHCenter);
        }
        ++fila;
    }
    g->addWidget(disposicion::Rotulo(QStringLiteral("Total"), fraDeduccion, Nombre117(13)), fila, 0,
                 Qt::AlignCenter);
    TxtTotal = Vista(fraDeduccion, QStringLiteral("TxtTotal"), ancho);
    TxtTotalCP = Vista(fraDeduccion, QStringLiteral("TxtTotalCP"), ancho);
    g->addWidget(TxtTotal, fila, 1, Qt::AlignHCenter);
    g->addWidget(TxtTotalCP, fila, 2, Qt::AlignHCenter);
    raiz->addWidget(fraDeduccion);

    connect(optsisAnt, &controles::FamiliaOpciones::Click, this,
            [this](int indice) { cambiaSistema(indice); });

    Descripcion d;
    // A rule that returns true refuses the accept.
    d.reglas = {{[this] {
                    // a box the program filled (a stored row) holding no amount
                    int i = -1;
                    // The index is filled in by the call and is used only when there is a message;
                    // the initial -1 would be no valid position in txtmonto.
                    const QString m = perdidas::ImporteQueNoCabe(Textos(), i);
                    if (m.isEmpty()) return false;
                    Rehusa(m, txtmonto[size_t(i)]);
                    return true;
                }},
                {[this] { return !valida(); }}};
    d.graba = [this](datos::Base& b) {
        // Stores the texts as they stand on screen, with the system chosen at that moment.
        perdidas::Graba(b, clave(), Textos(), sistema());
        return true;
    };
    d.resultado = [this] {
        // The form reads the system once the rows stand.
        estado::SistemaArrastre108 = perdidas::TextoSistema(sistema());
        return QVariant(perdidas::TotalCasilla(Textos(), casillas()));
    };
    d.cabecera = true;
    d.estilo = mensajes::vbCritical;
    d.ayuda = 1069;
    describe(d);

    disposicion::FilaBotones(raiz, {CmdGrabar, CmdCancelar}, true);

    // The focus order as designed.
    std::vector<QWidget*> orden;
    // Tab follows this list and not the box numbers: 18 comes after 8, and the two buttons come
    // between box 19 and box 20. Taken together, the three lists name each box from 0 to 31 once.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 18, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19})
        orden.push_back(txtmonto[size_t(i)]);
    orden.push_back(CmdGrabar);
    orden.push_back(CmdCancelar);
    for (int i : {20, 21, 23, 22, 24, 25}) orden.push_back(txtmonto[size_t(i)]);
    orden.push_back((*optsisAnt)[0]);
    orden.push_back((*optsisAnt)[1]);
    for (int i : {27, 26, 28, 29, 31, 30}) orden.push_back(txtmonto[size_t(i)]);
    // Each call ties one control to the one before it, so the pairs have to be set from first to
    // last.
    for (size_t k = 1; k < orden.size(); ++k) setTabOrder(orden[k - 1], orden[k]);
}

// An amount that does not convert to a number becomes 0, and when both are 0 Form_Load clears the
// compensations.
void FrmAnexo108::RecibeEntradas(const despachador::Valores& valores) {
    DialogoAsistente::RecibeEntradas(valores);
    ImporteCasilla106 = valores.valor(QStringLiteral("ImporteCasilla106")).toDouble();
    ImporteCasilla107 = valores.valor(QStringLiteral("ImporteCasilla107")).toDouble();
}

// Read from the option buttons each time, so there is no second copy to keep in step; with neither
// chosen it gives Ninguno.
perdidas::Sistema FrmAnexo108::sistema() const {
    switch (optsisAnt->Seleccionado()) {
        case 0:
            return perdidas::Sistema::A;
        case 1:
            return perdidas::Sistema::B;
        default:
            return perdidas::Sistema::Ninguno;
    }
}

perdidas::Textos FrmAnexo108::Textos() const {
    perdidas::Textos t;
    for (int i = 0; i < perdidas::kCajas; ++i) t[size_t(i)] = txtmonto[size_t(i)]->Text();
    return t;
}

perdidas::Cajas FrmAnexo108::cajas() const {
    perdidas::Cajas c;
    for (int i = 0; i < perdidas::kCajas; ++i) c[size_t(i)] = txtmonto[size_t(i)];
    return c;
}

perdidas::Casillas FrmAnexo108::casillas() const { return {ImporteCasilla106, ImporteCasilla107}; }

// Only a sent declaration, open for reading, adds its Correlativo; an open one is found by the
// other three parts alone.
esquema::ClaveDeclaracion FrmAnexo108::clave() const {
    return {texto::Trim(Contexto.RucDeclarante), estado::Ejercicio, estado::Formulario,
            SoloLectura() ? Contexto.Correlativo : QString()};
}

void FrmAnexo108::totaliza() {
    const perdidas::Textos t = Textos();
    TxtTotal->setText(perdidas::Muestra(perdidas::TotalSaldos(t)));
    TxtTotalCP->setText(perdidas::Muestra(perdidas::TotalCompensaciones(t)));
}

// The totals come from the texts as they are now. If the recalculation then changes a box, that
// box's Change leads back here and the totals are taken again.
void FrmAnexo108::recalcula() {
    totaliza();
    perdidas::Recalcula(cajas(), sistema(), casillas());
}

// Enables the whole frame, so anything that must keep it disabled has to run after the system is
// set.
void FrmAnexo108::cambiaSistema(int indice) {
    fraDeduccion->setEnabled(true);
    perdidas::CambiaSistema(cajas(), indice == 0 ? perdidas::Sistema::A : perdidas::Sistema::B,
                            casillas());
}

// Shows every broken rule in turn, not just the first.
bool FrmAnexo108::valida() {
    const QStringList mensajes = perdidas::Incumplidas(Textos(), sistema(), casillas());
    for (const QString& m : mensajes) Rehusa(m);
    return mensajes.isEmpty();
}

bool FrmAnexo108::Form_Load() {
    return Resguarda([this] {
        // Shows the busy pointer until the lambda ends, on any way out.
        controles::PunteroOcupado reloj;
        lblSaldo->setCaption(QString::fromUtf8(" Saldo de pérdidas  al 31/12/") +
                             estado::Ejercicio);
        const bool enviada = SoloLectura();
        const perdidas::Filas filas = perdidas::Lee(Base(), clave());
        // The system first: A's switch puts "0" in the boxes of 2002 to 2013,
        // which the amounts read then replace.
        if (filas.sistema) {
            // A stored text that names neither system leaves both options unchosen, and the boxes
            // are disabled further down.
            const perdidas::Sistema s = perdidas::SistemaDe(*filas.sistema);
            if (s != perdidas::Sistema::Ninguno)
                (*optsisAnt)[s == perdidas::Sistema::A ? 0 : 1]->setValue(true);
        }
        // An open declaration without rows starts with zeros. With rows, only the boxes that were
        // stored are filled, as in 1234567 shown as "1,234,567", and blanks become "0" only while
        // the declaration is open; a sent one shows its gaps as they were.
        if (!enviada && filas.vacio()) {
            for (CajaMonto* c : txtmonto) c->setText(QStringLiteral("0"));
        } else {
            for (int i = 0; i < perdidas::kCajas; ++i)
                if (const auto& v = filas.cajas[size_t(i)])
                    txtmonto[size_t(i)]->setText(
                        texto::Format(QVariant(*v), QStringLiteral("#,###,###,##0")));
            if (!enviada)
                for (CajaMonto* c : txtmonto)
                    if (texto::Trim(c->Text()).isEmpty()) c->setText(QStringLiteral("0"));
        }
        // Has to follow the choice of system above, since cambiaSistema enables the frame again.
        if (enviada) {
            for (CajaMonto* c : txtmonto) {
                c->setEnabled(false);
                c->setBackColor(texto::vbButtonFace);
            }
            fraDeduccion->setEnabled(false);
            CmdGrabar->setEnabled(false);
        }
        const perdidas::Sistema s = sistema();
        if (s == perdidas::Sistema::Ninguno)
            for (CajaMonto* c : txtmonto) {
                c->setEnabled(false);
                c->setBackColor(texto::vbButtonFace);
            }
        // Only the colour changes here; the boxes are neither locked nor disabled by this line.
        if (s == perdidas::Sistema::A)
            for (int i = 9; i <= 23; ++i) txtmonto[size_t(i)]->setBackColor(texto::vbButtonFace);
        // With no amount in box 106 or 107 there is nothing to compensate. This runs after the
        // read, so it replaces on screen whatever the rows held: boxes 9 to 17 go blank and the
        // odd ones from 19 to 31 show "0".
        if (ImporteCasilla106 == 0 && ImporteCasilla107 == 0) {
            for (int i = 9; i <= 17; ++i) txtmonto[size_t(i)]->setText(QString());
            for (int i = 19; i <= 31; i += 2) {
                txtmonto[size_t(i)]->setText(QStringLiteral("0"));
                txtmonto[size_t(i)]->setBackColor(texto::vbButtonFace);
            }
        }
        // Totals even when no text changed (a sent declaration's boxes as read).
        totaliza();
    });
}

}  // namespace detalles
