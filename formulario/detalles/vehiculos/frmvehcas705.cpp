/*
 * Works out box 705 as 707 less 708 less 709, never below zero, and stores the four boxes. A
 * change in one of the three parts runs Calcular705, and leaving 708 or 709 goes through sale,
 * which puts the amount in parentheses. Those parentheses mark a deduction, so Vale takes the
 * absolute value before subtracting. Form_Load fills the boxes from the stored rows, and saving
 * deletes those rows and writes them anew.
 */
#include "formulario/detalles/vehiculos/frmvehcas705.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <cmath>

#include "comun/texto/colores.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/puntero.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/detalles/vehiculos/filas_vehiculo.h"
#include "formulario/shell/estado.h"

namespace detalles {

using controles::CajaMonto;
using controles::Etiqueta;

namespace {

// The order on screen and of writing. The labels in construye are matched by position, so a box
// added or moved here needs its label at the same place.
constexpr int kCasillas[] = {707, 708, 709, 705};

bool EsDeduccion(int casilla) { return casilla == 708 || casilla == 709; }

controles::PoliticaMonto PoliticaDe(int casilla) {
    if (casilla == 707) {
        controles::PoliticaMonto p{15, QStringLiteral("##############0"), 15,
                                   QStringLiteral("###,###,###,##0")};
        // Of the three typed boxes just 707 is given a sign, and Vale keeps it; 708 and 709 lose
        // theirs there.
        p.signo = true;
        return p;
    }
    // 708 and 709 are put in parentheses by the window ("0" stays "0").
    if (EsDeduccion(casilla)) {
        controles::PoliticaMonto p{14, QStringLiteral("###########0"), 21, {}};
        p.parentesis = true;
        return p;
    }
    // 705 keeps its plain form after the focus, until the next computation.
    return {12, QStringLiteral("###########0"), 0, {}};
}

}  // namespace

frmvehcas705::frmvehcas705(QWidget* padre) : DialogoAsistente(padre) {
    setObjectName(QStringLiteral("frmvehcas705"));
    setWindowTitle(QStringLiteral("Detalle de la casilla 705"));
    construye();
}

void frmvehcas705::construye() {
    auto* raiz = new QVBoxLayout(this);
    Frame1 = new controles::Marco(QString(), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(Frame1);
    const QString rotulos[] = {
        QStringLiteral("Ingresos Netos Anuales devengados en el ejercicio anterior"),
        QString::fromUtf8("(-)  Ingresos Netos provenientes de la enajenación de activos fijos"),
        QStringLiteral("(-) Ingresos NO habituales al giro del negocio (Ingresos "
                       "Extraordinarios u Otros Ingresos)"),
        QStringLiteral("Total de Ingresos Netos Anuales"),
    };
    const int ancho = fontMetrics().horizontalAdvance(QStringLiteral("(000,000,000,000,000)")) + 12;
    int fila = 0;
    for (int casilla : kCasillas) {
        auto* numero = new Etiqueta(QString::number(casilla), Frame1);
        numero->setObjectName(controles::NombreElemento(QStringLiteral("lblCasilla"), casilla));
        QFont chica = numero->font();
        chica.setPointSizeF(chica.pointSizeF() * 0.85);
        numero->setFont(chica);
        auto* rotulo = new Etiqueta(rotulos[fila], Frame1);
        rotulo->setObjectName(controles::NombreElemento(QStringLiteral("Label1"), fila));
        rotulo->setWordWrap(true);
        auto* caja =
            new CajaMonto(Frame1, controles::NombreElemento(QStringLiteral("txtValor"), casilla),
                          PoliticaDe(casilla));
        caja->setAlignment(Qt::AlignRight);
        caja->setFixedWidth(ancho);
        if (casilla == 705) {
            QFont negrita = rotulo->font();
            negrita.setBold(true);
            rotulo->setFont(negrita);
            caja->setLocked(true);
            caja->setBackColor(texto::vbButtonFace);
            // The read-only box: no filter, and Enter stays there.
            caja->Filtro = [](int k) { return k == 13 ? 0 : k; };
        } else {
            // Form_Load's setText on the parts also ends up here. Calcular705 writes to 705 alone,
            // which has no such connection, so the computation does not set itself off again.
            connect(caja, &CajaMonto::Change, this, [this] { Calcular705(); });
            // The box number is captured by copy, as the loop variable is gone by the time the
            // signal arrives.
            connect(caja, &CajaMonto::LostFocus, this, [this, casilla] { sale(casilla); });
        }
        txtValor[casilla] = caja;
        g->addWidget(numero, fila, 0, Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(rotulo, fila, 1);
        g->addWidget(caja, fila, 2, Qt::AlignVCenter);
        ++fila;
    }
    g->setColumnStretch(1, 1);
    g->setColumnMinimumWidth(1, fontMetrics().horizontalAdvance(rotulos[1]) + 8);
    raiz->addWidget(Frame1);

    Descripcion d;
    // 705 needs no rule, being computed from these three. A part that does not apply must be
    // filled with 0, because a blank counts as missing.
    for (int casilla : {707, 708, 709})
        d.reglas.push_back({[this, casilla] { return vacio(casilla); },
                            QString::fromUtf8("Debe ingresar algún valor en la casilla ") +
                                QString::number(casilla) + u' ',
                            txtValor[casilla]});
    d.estilo = mensajes::vbCritical;
    d.titulo = QString();  // the program's title
    d.graba = [this](datos::Base& b) {
        const esquema::ClaveDeclaracion k = clave();
        // Deleting comes first because GrabaCasillaDet writes nothing for a blank value: without
        // it, the old row of a box now blank would remain.
        vehiculos::BorrarCasillaDet(b, vehiculos::InstanciaDe(vehiculos::Dialogo::Cas705));
        for (int casilla : kCasillas)
            vehiculos::GrabaCasillaDet(b, QString::number(casilla), txtValor[casilla]->Text(), k);
        return true;
    };
    d.resultado = [this] {
        // The caller gets the total without thousands separators: "1,234" goes back as "1234".
        return QVariant(texto::NumeroATexto(texto::Val(
            texto::Format(QVariant(txtValor[705]->Text()), QStringLiteral("#########0")))));
    };
    // Cancelling returns the value the dialog was opened with, whatever was typed.
    d.resultadoCancelar = [this] { return QVariant(Entrada(QStringLiteral("ValorActual"))); };
    describe(d);

    disposicion::FilaBotones(raiz, {CmdGrabar, CmdCancelar}, true);
}

esquema::ClaveDeclaracion frmvehcas705::clave() const {
    return {texto::Trim(Contexto.RucDeclarante), estado::Ejercicio, estado::Formulario, {}};
}

bool frmvehcas705::vacio(int casilla) const {
    return texto::Trim(txtValor.at(casilla)->Text()).isEmpty();
}

// The amount of a box as a number, with a blank as 0. Format removes the separators before Val
// reads the digits. A deduction shown as "(300)" reads as -300, and the absolute value makes it
// 300, so typing it with or without a sign gives the same total.
double frmvehcas705::Vale(int casilla) const {
    const QString t = txtValor.at(casilla)->Text();
    if (texto::Trim(t).isEmpty()) return 0;
    const double v = texto::Val(texto::Format(QVariant(t), QStringLiteral("##############0")));
    return EsDeduccion(casilla) ? std::fabs(v) : v;
}

// Gives a total its display form: Calcular705 leaves a plain "1500" in the box and it becomes
// "1,500". Text that is not a number is cleared.
void frmvehcas705::Forma(int casilla) {
    CajaMonto* c = txtValor[casilla];
    const QString t = c->Text();
    if (!texto::EsNumerico(t)) {
        c->setText(QString());
        return;
    }
    const double v = texto::Val(texto::Format(QVariant(t), QStringLiteral("##############0")));
    c->setText(v < 0 ? texto::Format(std::fabs(v), QStringLiteral("(###,###,###,##0)"))
                     : texto::Format(v, QStringLiteral("###,###,###,##0")));
}

void frmvehcas705::Calcular705() {
    CajaMonto* total = txtValor[705];
    // Three blank parts give a blank total, not 0; once one is filled, the blank ones count as 0.
    if (vacio(707) && vacio(708) && vacio(709)) {
        total->setText(QString());
        return;
    }
    // Example: 707 at 1,000, 708 at (300) and 709 at (200) give 500. With 707 at 400 the result is
    // -100 and the box shows 0.
    const double v = Vale(707) - Vale(708) - Vale(709);
    total->setText(texto::NumeroATexto(v <= 0 ? 0 : v));
    Forma(705);
}

// Puts a deduction in parentheses when the focus leaves it. Box 707, a blank and a plain "0" stay
// as they are.
void frmvehcas705::sale(int casilla) {
    if (!EsDeduccion(casilla)) return;
    CajaMonto* c = txtValor[casilla];
    const QString t = texto::Trim(c->Text());
    if (t.isEmpty() || t == QLatin1String("0")) return;
    // The minus is taken off first, as the parentheses stand for it: "-300" and "300" both end as
    // "(300)".
    const QString sinSigno = t.startsWith(u'-') ? t.mid(1) : t;
    if (texto::EsNumerico(sinSigno))
        c->setText(texto::Format(QVariant(sinSigno), QStringLiteral("(#,###,###,##0)")));
}

bool frmvehcas705::Form_Load() {
    return Resguarda([this] {
        controles::PunteroOcupado reloj;
        // The result starts as the value passed in, before anything is read from the database.
        Contexto.Resultado = Entrada(QStringLiteral("ValorActual"));
        // The stored total last, so it shows over the recomputation of its parts.
        QString total;
        // Tells a stored total from none, even if its text is empty. Without a row for 705, the
        // total computed from the parts stays.
        bool conTotal = false;
        for (const auto& [casilla, valor] : vehiculos::CargaCasillaDet(
                 Base(), vehiculos::InstanciaDe(vehiculos::Dialogo::Cas705), clave())) {
            if (casilla == 705) {
                total = valor;
                conTotal = true;
                continue;
            }
            // Uses find because the map's [] would insert a null pointer for a box that has no
            // control here.
            if (auto it = txtValor.find(casilla); it != txtValor.end()) it->second->setText(valor);
        }
        if (conTotal) txtValor[705]->setText(total);
    });
}

}  // namespace detalles
