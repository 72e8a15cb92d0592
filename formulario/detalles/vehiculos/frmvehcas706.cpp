/*
 * Assigns one income amount to either of two years that exclude each other: ticking a year enables
 * its amount box and blanks the other's. The amount is not typed; a key or double-click in an
 * enabled box opens the monthly detail, whose result becomes the text. On acceptance the rules
 * check those texts, the graba lambda stores them and the resultado lambda returns the figure,
 * both preferring box 715. DiasActividad must be received before Form_Load, which uses it to rule
 * out the earlier year.
 */
#include "formulario/detalles/vehiculos/frmvehcas706.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "comun/texto/colores.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/puntero.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/detalles/vehiculos/filas_vehiculo.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/estado.h"

namespace detalles {

using controles::CajaTexto;
using controles::CasillaVerificacion;

namespace {

constexpr texto::ColorVB kCian = texto::RGB(0, 255, 255);

bool Vacia(const CajaTexto* c) { return texto::Trim(c->Text()).isEmpty(); }

// Reduces a shown amount to plain digits. Format reads it first because Val alone would stop at a
// separator, so "12,500" ends as "12500".
QString Plano(const QString& t) {
    return texto::NumeroATexto(
        texto::Val(texto::Format(QVariant(t), QStringLiteral("#########0"))));
}

}  // namespace

frmvehcas706::frmvehcas706(QWidget* padre) : DialogoAsistente(padre) {
    setObjectName(QStringLiteral("frmvehcas706"));
    setWindowTitle(QStringLiteral("Detalle el Ejercicio al cual corresponde los ingresos"));
    construye();
}

void frmvehcas706::construye() {
    auto* raiz = new QVBoxLayout(this);
    Frame1 = new controles::Marco(QString(), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(Frame1);
    auto* rotulo = new controles::Etiqueta(
        QStringLiteral("Ejercicio al cual corresponde los ingresos:"), Frame1);
    rotulo->setObjectName(QStringLiteral("Label1"));
    rotulo->setWordWrap(false);
    g->addWidget(rotulo, 0, 0, 1, 2);
    chk2015 = new CasillaVerificacion(QStringLiteral("2015"), Frame1);
    chk2015->setObjectName(QStringLiteral("chk2015"));
    chk2016 = new CasillaVerificacion(QStringLiteral("2016"), Frame1);
    chk2016->setObjectName(QStringLiteral("chk2016"));
    const int ancho = fontMetrics().horizontalAdvance(QStringLiteral("000,000,000,000,000")) + 12;
    int fila = 1;
    // Pairs 715 with chk2015 and 716 with chk2016; the rules below and marca depend on the same
    // pairing.
    for (auto [casilla, chk] : {std::pair{715, chk2015}, std::pair{716, chk2016}}) {
        auto* c =
            new CajaTexto(Frame1, controles::NombreElemento(QStringLiteral("txtValor"), casilla));
        c->setAlignment(Qt::AlignRight);
        c->setLocked(true);
        c->setFixedWidth(ancho);
        c->setBackColor(kCian);
        CuentaComoImporte(c);  // the monthly detail's total, stored
        const int n = casilla;
        // Zeroing the key discards it, so a key pressed in the box does nothing but open the
        // monthly detail.
        c->KeyPress = [this, n](int& k) {
            k = 0;
            DetalleMensual(n);
        };
        connect(c, &CajaTexto::DblClick, this, [this, n] { DetalleMensual(n); });
        connect(chk, &CasillaVerificacion::Click, this, [this, n] { marca(n); });
        txtValor[casilla] = c;
        g->addWidget(chk, fila, 0);
        g->addWidget(c, fila, 1);
        ++fila;
    }
    g->setColumnStretch(2, 1);
    raiz->addWidget(Frame1);

    Descripcion d;
    // The messages name the ticked year as its check box shows it.
    // copies: clang before 16 cannot capture a structured binding
    for (auto [numero, marca] : {std::pair{715, chk2015}, std::pair{716, chk2016}})
        d.reglas.push_back({[this, casilla = numero, chk = marca] {
            // True means refused: a ticked year needs an amount. An unticked year passes, even
            // when both are unticked.
            if (chk->Value() != 1 || !Vacia(txtValor[casilla])) return false;
            Rehusa("Ingrese el detalle de ingresos del " + chk->Caption(), chk);
            return true;
        }});
    d.estilo = mensajes::vbCritical;
    d.graba = [this](datos::Base& b) {
        const esquema::ClaveDeclaracion k = clave();
        // This dialog's rows go first, so an amount cleared on screen leaves no old row behind the
        // writes that follow.
        vehiculos::BorrarCasillaDet(b, vehiculos::InstanciaDe(vehiculos::Dialogo::Cas706));
        for (int casilla : {715, 716})
            vehiculos::GrabaCasillaDet(b, QString::number(casilla), txtValor[casilla]->Text(), k);
        // 715 wins over 716 as the source of 706. With 715 blank and 716 at "12,000", 706 is
        // written from 716 and the last loop drops the monthly rows of 715.
        const CajaTexto* fuente = !Vacia(txtValor[715])   ? txtValor[715]
                                  : !Vacia(txtValor[716]) ? txtValor[716]
                                                          : nullptr;
        // No amount: no stale 706 row is left to feed the vehicle quota.
        if (fuente)
            vehiculos::GrabaCasillaDet(b, QStringLiteral("706"), fuente->Text(), k);
        else
            vehiculos::BorrarCasilla(b, 706);
        for (int casilla : {715, 716})
            if (Vacia(txtValor[casilla])) vehiculos::borromeses(b, k, QString::number(casilla));
        return true;
    };
    d.resultado = [this] {
        // Same preference as in graba, so the returned figure agrees with the 706 row just stored.
        for (int casilla : {715, 716})
            if (!Vacia(txtValor[casilla])) return QVariant(Plano(txtValor[casilla]->Text()));
        return QVariant(QStringLiteral("0"));
    };
    d.resultadoCancelar = [this] { return QVariant(Entrada(QStringLiteral("ValorActual"))); };
    describe(d);

    disposicion::FilaBotones(raiz, {CmdGrabar, CmdCancelar}, true);
}

// Keeps the day count from the caller's inputs. A missing or non-numeric value becomes 0, which
// Form_Load treats like any count up to 365.
void frmvehcas706::RecibeEntradas(const despachador::Valores& valores) {
    DialogoAsistente::RecibeEntradas(valores);
    DiasActividad = qint32(valores.valor(QStringLiteral("DiasActividad")).toInt());
}

esquema::ClaveDeclaracion frmvehcas706::clave() const {
    return {texto::Trim(Contexto.RucDeclarante), estado::Ejercicio, estado::Formulario, {}};
}

// The enabled state of the box is itself the record of the active year. at() throws for a number
// other than 715 or 716.
bool frmvehcas706::Activa(int casilla) const { return txtValor.at(casilla)->isEnabled(); }

// Changes enabled state and colour together so that they agree. Pass only 715 or 716: for another
// number operator[] would add a null pointer, which the next line would use.
void frmvehcas706::activa(int casilla, bool si) {
    CajaTexto* c = txtValor[casilla];
    c->setEnabled(si);
    c->setBackColor(si ? kCian : texto::vbButtonFace);
}

// Keeps the two years exclusive after a click. Ticking 716 enables its box, disables and blanks
// 715 and clears the other check box; unticking 716 only disables its own box and keeps the text.
void frmvehcas706::marca(int casilla) {
    CasillaVerificacion* propia = casilla == 715 ? chk2015 : chk2016;
    CasillaVerificacion* otra = casilla == 715 ? chk2016 : chk2015;
    const int otraCasilla = casilla == 715 ? 716 : 715;
    if (propia->Value() == 1) {
        activa(casilla, true);
        activa(otraCasilla, false);
        txtValor[otraCasilla]->setText(QString());
        // Should this raise the other check box's Click, marca runs with value 0 and takes the
        // else branch, so the two calls cannot chase each other.
        otra->setValue(0);
    } else {
        activa(casilla, false);
    }
}

// Both years open the same form, and Casilla tells it which box the months belong to. A disabled
// box or a read-only dialog opens nothing.
void frmvehcas706::DetalleMensual(int casilla) {
    if (!Activa(casilla) || SoloLectura()) return;
    Resguarda([&] {
        const QVariant r = despachador::AbreFormulario({.Ruc = Contexto.RucDeclarante,
                                                        .Modo = Contexto.ModoApertura,
                                                        .Clave = QStringLiteral("frmExesoRem"),
                                                        .Texto = QStringLiteral("706"),
                                                        .Casilla = QString::number(casilla),
                                                        .DesdeHistorico = Contexto.DesdeHistorico,
                                                        .Correlativo = Contexto.Correlativo,
                                                        .Parametros = {"103", ""}});
        // A detail that failed to load leaves the box as it was.
        if (r.isValid()) txtValor[casilla]->setText(r.toString());
        // Focus returns to the box first, so that the TAB sent next moves on from there.
        txtValor[casilla]->setFocus();
        comunes::EnviaTab(QStringLiteral("TAB"));
    });
}

bool frmvehcas706::Form_Load() {
    return Resguarda([this] {
        controles::PunteroOcupado reloj;
        const int ejercicio = int(texto::Val(estado::Ejercicio));
        // The captions follow the tax year whatever the control names say: for 2018, chk2015 shows
        // 2017 and chk2016 shows 2018.
        chk2015->setCaption(QString::number(ejercicio - 1));
        chk2016->setCaption(QString::number(ejercicio));
        // Set before the rows are read, so the caller's value is already in place if the load
        // stops midway.
        Contexto.Resultado = Entrada(QStringLiteral("ValorActual"));
        // Inclusive limit: 365 days leaves only the tax year, 366 opens both.
        const bool soloActual = DiasActividad <= 365;
        if (soloActual) {
            activa(715, false);
            txtValor[715]->setText(QString());
            chk2015->setValue(0);
            chk2015->setEnabled(false);
        }
        // With both years stored, the one read last wins (key order: 716).
        for (const auto& [casilla, valor] : vehiculos::CargaCasillaDet(
                 Base(), vehiculos::InstanciaDe(vehiculos::Dialogo::Cas706), clave())) {
            // A stored 715 must not reach its box here, because graba and resultado would prefer
            // it to 716.
            if (soloActual && casilla == 715) continue;
            if (auto it = txtValor.find(casilla); it != txtValor.end()) {
                it->second->setText(valor);
                (casilla == 715 ? chk2015 : chk2016)->setValue(1);
            }
        }
    });
}

}  // namespace detalles
