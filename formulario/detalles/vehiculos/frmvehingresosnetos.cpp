/*
 * Lets the start date of activities decide which income figure applies, and returns that figure.
 * EvaluaFechaInicio turns the date into days, enables box 705 or 706 and blanks the other;
 * AbreAsistente opens the enabled box's own dialog and shows what it returns. Those dialogs store
 * their own rows, so accepting here writes just the date, as box 713, and clears the previous
 * year's rows when activity began in the tax year. DiasActividad links these steps and follows the
 * date only through EvaluaFechaInicio, on load and when the date loses focus.
 */
#include "formulario/detalles/vehiculos/frmvehingresosnetos.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "comun/mensajes/mensajes.h"
#include "comun/texto/colores.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/puntero.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/detalles/vehiculos/filas_vehiculo.h"
#include "formulario/detalles/vehiculos/limites_vehiculo.h"
#include "formulario/shell/estado.h"

namespace detalles {

using controles::CajaTexto;

namespace {

constexpr texto::ColorVB kCian = texto::RGB(0, 255, 255);
// Inclusive: at 365 days the previous year's rows are dropped on acceptance and 706 is filled from
// the monthly sum.
constexpr qint32 kUnAnio = 365;
// From this many days on ValidaFechaIngresos looks at 705, below it at 706: 730 gives 706, 731
// gives 705. The choice has to agree with CasillaDeDias, or the question would look at a box that
// was blanked.
constexpr qint32 kDosAnios = 731;

// Gives the digits without separators, "1,500" as "1500", which is the form passed to the
// assistants and read by total.
QString Plano(const QString& t) { return texto::Format(QVariant(t), QStringLiteral("#########0")); }

// Blank and "0" are treated alike: either one makes ValidaFechaIngresos ask before going on.
bool SinIngreso(const CajaTexto* c) {
    const QString t = texto::Trim(c->Text());
    return t.isEmpty() || t == QLatin1String("0");
}

}  // namespace

frmVehIngresosNetos::frmVehIngresosNetos(QWidget* padre) : DialogoAsistente(padre) {
    setObjectName(QStringLiteral("frmVehIngresosNetos"));
    setWindowTitle(QString::fromUtf8("Determinación de Ingresos Netos Anuales"));
    construye();
}

void frmVehIngresosNetos::construye() {
    auto* raiz = new QVBoxLayout(this);
    auto* marco = new controles::Marco(QString(), this);
    marco->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(marco);
    auto* rotuloFecha =
        new controles::Etiqueta(QStringLiteral("Fecha de Inicio de Actividades"), marco);
    rotuloFecha->setObjectName(QStringLiteral("Label1"));
    rotuloFecha->setWordWrap(false);
    mkeFecIni = new controles::FechaMascara(marco, QStringLiteral("mkeFecIni"));
    mkeFecIni->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    // Runs inside Resguarda because the evaluation may read the database for the monthly sum.
    connect(mkeFecIni, &CajaTexto::LostFocus, this,
            [this] { Resguarda([this] { EvaluaFechaInicio(); }); });
    g->addWidget(rotuloFecha, 0, 1);
    g->addWidget(mkeFecIni, 0, 2);
    const QString rotulos[] = {
        QStringLiteral("Ingresos Netos Anuales del Ejercicio Anterior "),
        QString::fromUtf8("Ingresos de Empresas que recién inician actividades, se encuentran en "
                          "etapa operativa o no tuvieron ingresos en todos los meses del "
                          "ejercicio anterior "),
    };
    const int ancho = fontMetrics().horizontalAdvance(QStringLiteral("000,000,000,000,000")) + 12;
    // Grid row counted from 1, so fila - 1 picks the label text and numbers Label2: 705 takes
    // index 0 and 706 index 1.
    int fila = 1;
    for (int casilla : {705, 706}) {
        auto* numero = new controles::Etiqueta(QString::number(casilla), marco);
        numero->setObjectName(controles::NombreElemento(QStringLiteral("lblCasilla"), casilla));
        QFont chica = numero->font();
        chica.setPointSizeF(chica.pointSizeF() * 0.85);
        numero->setFont(chica);
        auto* rotulo = new controles::Etiqueta(rotulos[fila - 1], marco);
        rotulo->setObjectName(controles::NombreElemento(QStringLiteral("Label2"), fila - 1));
        rotulo->setWordWrap(true);
        auto* c =
            new CajaTexto(marco, controles::NombreElemento(QStringLiteral("txtValor"), casilla));
        c->setAlignment(Qt::AlignRight);
        c->setFixedWidth(ancho);
        c->setLocked(true);
        c->setBackColor(kCian);
        c->KeyPress = [this, casilla](int& k) {
            // The key has to be read before it is zeroed. Zeroing drops whatever was pressed, and
            // Enter alone opens the assistant.
            const bool enter = k == 13;
            k = 0;
            if (enter) AbreAsistente(casilla);
        };
        connect(c, &CajaTexto::DblClick, this, [this, casilla] {
            // False limits the call to the date checks; asking about missing income would be
            // pointless just before the user enters it.
            if (ValidaFechaIngresos(false)) AbreAsistente(casilla);
        });
        txtValor[casilla] = c;
        g->addWidget(numero, fila, 0, Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(rotulo, fila, 1);
        g->addWidget(c, fila, 2, Qt::AlignVCenter);
        ++fila;
    }
    g->setColumnStretch(1, 1);
    g->setColumnMinimumWidth(1, fontMetrics().horizontalAdvance(rotulos[0]) * 3 / 2);
    raiz->addWidget(marco);

    Descripcion d;
    // A rule answers true to refuse, hence the negation.
    d.reglas = {{[this] { return !ValidaFechaIngresos(true); }}};
    d.graba = [this](datos::Base& b) {
        const esquema::ClaveDeclaracion k = clave();
        // The activity began in the tax year: the previous year's income goes.
        if (DiasActividad <= kUnAnio) {
            for (int casilla : {707, 708, 709, 705}) vehiculos::BorrarCasilla(b, casilla);
            vehiculos::borromeses(b, k, QStringLiteral("715"));
        }
        // Form_Load reads this date back to choose the active box again.
        vehiculos::GrabaCasillaDet(b, QStringLiteral("713"), mkeFecIni->Text(), k);
        return true;
    };
    d.resultado = [this] { return QVariant(total()); };
    // With a blank date the caller gets an empty text. Otherwise the current total goes back even
    // on Cancelar, since an assistant accepted meanwhile has already stored its rows.
    d.resultadoCancelar = [this] { return QVariant(mkeFecIni->Vacio() ? QString() : total()); };
    describe(d);

    disposicion::FilaBotones(raiz, {CmdGrabar, CmdCancelar}, true);
}

esquema::ClaveDeclaracion frmVehIngresosNetos::clave() const {
    return {texto::Trim(Contexto.RucDeclarante), estado::Ejercicio, estado::Formulario, {}};
}

// 705 is used unless blank, which works because EvaluaFechaInicio blanks the inactive box. A "0"
// in 705 is not blank and still wins; with 705 blank and 706 at "24,000" the result is "24000".
QString frmVehIngresosNetos::total() const {
    const CajaTexto* c =
        texto::Trim(txtValor.at(705)->Text()).isEmpty() ? txtValor.at(706) : txtValor.at(705);
    return texto::NumeroATexto(texto::Val(Plano(c->Text())));
}

void frmVehIngresosNetos::EvaluaFechaInicio() {
    const std::optional<qint32> dias =
        vehiculos::DiasActividad(mkeFecIni->Text(), estado::Ejercicio);
    // Without a day count neither box can be chosen: both are disabled with their texts kept, and
    // DiasActividad holds its former value.
    if (!dias) {
        for (auto& [casilla, c] : txtValor) {
            c->setEnabled(false);
            c->setBackColor(texto::vbButtonFace);
        }
        return;
    }
    DiasActividad = *dias;
    const int activa = vehiculos::CasillaDeDias(DiasActividad);
    for (auto& [casilla, c] : txtValor) {
        const bool si = casilla == activa;
        c->setEnabled(si);
        // The active box is enabled but locked: it takes focus, Enter and double-click, while its
        // amount comes from the assistant or the monthly sum.
        c->setLocked(si);
        c->setBackColor(si ? kCian : texto::vbButtonFace);
        // An amount left in an inactive 705 would mislead total, which looks at 705 first.
        if (!si) c->setText(QString());
    }
    // Replaces whatever Form_Load or an assistant put in 706 with the current sum of the monthly
    // rows of 716.
    if (DiasActividad <= kUnAnio)
        txtValor[706]->setText(
            texto::NumeroATexto(vehiculos::Sumameses(Base(), clave(), QStringLiteral("716"))));
}

// The tests stop at the first message: a mask character still in the date, an impossible date,
// then a date after the tax year. For 2016 the limit is 31/12/2016, so 01/01/2017 passes the
// second test and fails the third.
bool frmVehIngresosNetos::ValidaFechaIngresos(bool pregunta) {
    const QString f = mkeFecIni->Text();
    const QString fin = "31/12/" + estado::Ejercicio;
    QString mensaje;
    if (f.contains(u'_'))
        mensaje = QStringLiteral("Registre correctamente la fecha de inicio de actividades .");
    else if (!Util().ValidaFecha(f, {}, {}))
        mensaje = QString::fromUtf8("La fecha de inicio de actividades no es Válida.");
    else if (!Util().ValidaFecha(f, {}, fin))
        mensaje = QStringLiteral(
            "La Fecha de inicio de actividades no puede ser mayor al 31 de diciembre del "
            "ejercicio que corresponde la declaración.");
    if (!mensaje.isEmpty()) {
        mensajes::MsgBox(mensaje, mensajes::vbCritical, windowTitle());
        mkeFecIni->setFocus();
        return false;
    }
    if (!pregunta) return true;
    // Depends on DiasActividad, so EvaluaFechaInicio must have run for the date now in the box.
    const CajaTexto* aplica = txtValor[DiasActividad >= kDosAnios ? 705 : 706];
    if (SinIngreso(aplica)) {
        const mensajes::Respuesta r = mensajes::MsgBox(
            QString::fromUtf8("Estimado contribuyente no ha registrado ningún ingreso. ¿Está "
                              "seguro de continuar?"),
            mensajes::vbOKCancel | mensajes::vbInformation, windowTitle());
        // Missing income is not an error in itself; only Cancel in the question stops the
        // acceptance.
        if (r == mensajes::vbCancel) return false;
    }
    return true;
}

void frmVehIngresosNetos::AbreAsistente(int casilla) {
    // A disabled box is one the start date rules out, or there is no valid day count yet, so
    // nothing opens.
    if (!txtValor[casilla]->isEnabled()) return;
    Resguarda([&] {
        const QString valor = Plano(txtValor[casilla]->Text());
        // The two forms take different inputs: 705 gets only its amount, 706 gets the day count
        // first, which it needs to rule out the earlier year, and then the amount.
        const QVariantList p =
            casilla == 705 ? QVariantList{valor} : QVariantList{DiasActividad, valor};
        const QVariant r =
            despachador::AbreFormulario({.Ruc = Contexto.RucDeclarante,
                                         .Modo = Contexto.ModoApertura,
                                         .Clave = casilla == 705 ? QStringLiteral("frmvehcas705")
                                                                 : QStringLiteral("frmvehcas706"),
                                         .DesdeHistorico = Contexto.DesdeHistorico,
                                         .Parametros = p});
        // An invalid result keeps the amount already shown.
        if (r.isValid()) txtValor[casilla]->setText(r.toString());
    });
}

bool frmVehIngresosNetos::Form_Load() {
    return Resguarda([this] {
        controles::PunteroOcupado reloj;
        for (const auto& [casilla, valor] : vehiculos::CargaCasillaDet(
                 Base(), vehiculos::InstanciaDe(vehiculos::Dialogo::IngresosNetos), clave())) {
            if (casilla == 713)
                mkeFecIni->setText(valor);
            else if (auto it = txtValor.find(casilla); it != txtValor.end())
                it->second->setText(valor);
        }
        // Comes last because it needs the date from 713 and has to blank the loaded amount of the
        // box that date rules out.
        EvaluaFechaInicio();
    });
}

}  // namespace detalles
