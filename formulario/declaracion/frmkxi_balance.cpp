// The trial-balance tab: the plan options, the grid with its footers, boxes
// 240 to 243, the clear, the account editor, the import and the text
// listing; and what the validation and the save call.
#include <QFileInfo>
#include <QLayout>

#include "comun/datos/escritura.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/puntero.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/balance/columnas.h"
#include "formulario/declaracion/logica/balance/cruce.h"
#include "formulario/declaracion/logica/balance/exportacion_balance.h"
#include "formulario/declaracion/logica/balance/totales.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"

namespace declaracion {

using namespace mensajes;
using controles::BotonComando;
using controles::ControlDatos;
using controles::GrillaDatos;

namespace {

void MensajeError(const QString& texto) {
    if (estado::objUtilitario)
        estado::objUtilitario->Mensaje(texto, QStringLiteral("Error"));
    else
        MsgBox(texto, vbOKOnly, QStringLiteral("Error"));
}

// The trial balance's account column, in twips: at least about 40
// characters; as wide as the longest name within the grid's room beside
// the code, so that the amounts start right after the names.
constexpr int kAnchoCuentas = 4200;
// The amounts as shown, their totals too: what is stored stays plain.
const QString kFormatoImporte = QStringLiteral("###,###,###,##0");

// A frame shown while its form is still hidden has its layout worked out
// when the form shows, not now and again then.
void PoneVisible(QWidget* w, bool ver) {
    QLayout* l = w->layout();
    const bool aplaza = ver && l && l->isEnabled() && !w->window()->isVisible();
    if (aplaza) l->setEnabled(false);
    w->setVisible(ver);
    if (aplaza) l->setEnabled(true);
}

}  // namespace

void FrmKXI::conectaBalance() {
    enGrilla(QStringLiteral("grdBalanceAPP"), [this](GrillaDatos& g) {
        // The columns are the design's (codigo, descrip, the sixteen amounts).
        if (auto* c = g.Columna(QStringLiteral("descrip"))) {
            c->setFooterText(QStringLiteral("Sub Total Cuentas de Balance"));
            // room for an account's name, not its first dozen letters: the
            // names of the chart show whole at the form's size, a longer
            // one in the cell's tool tip
            c->setWidth(kAnchoCuentas);
            c->setLlenaEspacio(true);
        }
        for (const balance::Columna& col : balance::Tabla())
            if (auto* c = g.Columna(QString::fromLatin1(col.nombre))) {
                c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                c->setFormato(kFormatoImporte);
            }
        g.setColumnFooters(true);
        connect(&g, &GrillaDatos::DblClick, this,
                [this] { reaccionUsuario([&] { grdBalanceAPP_DblClick(); }); });
    });
    auto conecta = [this](const char* nombre, void (FrmKXI::*reaccion)()) {
        if (auto* b = Control<BotonComando>(QString::fromLatin1(nombre)))
            connect(b, &BotonComando::clicked, this,
                    [this, reaccion] { reaccionUsuario([&] { (this->*reaccion)(); }); });
    };
    conecta("CmdEliminar", &FrmKXI::CmdEliminar_Click);
    conecta("cmdDetalleBalance", &FrmKXI::cmdDetalleBalance_Click);
    conecta("cmdImportar", &FrmKXI::cmdImportar_Click);
    conecta("cmdArchivo", &FrmKXI::cmdArchivo_Click);
    // OptPlan_Click is run by the load (and is a no-op for the identification
    // loader's selection of a stored plan); the load leaves the options
    // disabled, so no user click reaches it.
    // Whoever selects a plan (the load, the loader, a user), its balance
    // sheet is the one shown, before any page receives the focus.
    if (auto* plan = Opciones(QStringLiteral("OptPlan")))
        for (const auto& [i, b] : plan->elementos())
            connect(b, &QAbstractButton::toggled, this, [this](bool on) {
                if (on) MuestraPlan();
            });
}

void FrmKXI::MuestraPlan() {
    const bool plan1 = opcion("OptPlan", 1);
    if (!plan1 && !opcion("OptPlan", 2)) return;
    for (const auto& [i, ver] : {std::pair{1, plan1}, {6, plan1}, {9, !plan1}, {5, !plan1}})
        if (auto it = Frame1.find(i); it != Frame1.end()) PoneVisible(it->second, ver);
}

// ------------------------------------------------------------ the plan

void FrmKXI::OptPlan_Click(int Index) {
    // A sent declaration: its trial balance is shown and exported only.
    if (DesdeHistorico())
        for (const char* b : {"cmdImportar", "CmdEliminar"})
            if (auto* w = Control<BotonComando>(QString::fromLatin1(b))) w->setEnabled(false);
    if (ModoApertura() != 0) return;
    if (auto* f = Marco(QStringLiteral("FraPlan"))) f->setEnabled(false);
    if (auto* plan = Opciones(QStringLiteral("OptPlan")))
        for (int i : {1, 2})
            if (auto* o = plan->elemento(i)) o->setEnabled(false);
    if (Index == 1)
        estado::PlanContable = QStringLiteral("1");
    else if (Index == 2)
        estado::PlanContable = QStringLiteral("2");
    ConstruyeBalance();
}

QString FrmKXI::PlanSeleccionado() const {
    if (opcion("OptPlan", 1)) return QStringLiteral("1");
    if (opcion("OptPlan", 2)) return QStringLiteral("2");
    return QString();
}

// ------------------------------------------------------------ totals

void FrmKXI::RefrescaTotalesBalance() {
    RefrescaTotalesBalance(balance::SumasBalance(estado::Base()));
}

void FrmKXI::RefrescaTotalesBalance(const balance::Sumas& s) {
    enGrilla(QStringLiteral("grdBalanceAPP"), [s](GrillaDatos& g) {
        for (int k = 0; k < balance::kColumnas; ++k)
            if (auto* c = g.Columna(QString::fromLatin1(balance::Tabla()[k].nombre)))
                c->setFooterText(c->TextoMostrado(texto::NumeroATexto(s[k])));
    });
    const std::array<QString, 4> r = balance::ResultadoEjercicio(s);
    for (int i = 0; i < 4; ++i) txtValor[240 + i].setText(r[i]);
}

void FrmKXI::TotalizaBalance() {
    const balance::Totales t = balance::SumaColumnas(estado::Base());
    TotalesBalance[0] = texto::Moneda();
    for (int k = 0; k < balance::kColumnas; ++k) TotalesBalance[k + 1] = t[k];
}

bool FrmKXI::BalanceConDatos() { return balance::BalanceConDatos(estado::Base()); }

// ------------------------------------------------------------ the buttons

void FrmKXI::CmdEliminar_Click() {
    ControlDatos* dc = Datos(QStringLiteral("dtaBalanceAPP"));
    if (!dc || dc->Eof()) {
        controles::PunteroNormal();
        return;
    }
    if (MsgBox(QString::fromUtf8(
                   "¿Confirma que va a eliminar la información ingresada en el balance?") +
                   "\n\n",
               vbYesNo + vbQuestion + vbDefaultButton2, windowTitle()) != vbYes) {
        controles::PunteroNormal();
        return;
    }
    try {
        balance::LimpiaBalance(estado::Base(), estado::Formulario, PlanSeleccionado());
    } catch (const datos::ErrorBase& e) {
        comunes::MuestraErrorSQL(e);
        return;
    }
    if (auto* g = Control<GrillaDatos>(QStringLiteral("grdBalanceAPP")))
        for (int k = 0; k < balance::kColumnas; ++k)
            if (auto* c = g->Columna(QString::fromLatin1(balance::Tabla()[k].nombre)))
                c->setFooterText(QStringLiteral("0"));
    for (int n = 240; n <= 243; ++n) txtValor[n].setText(QStringLiteral("0"));
    dc->Refresh();
}

void FrmKXI::grdBalanceAPP_DblClick() {
    if (!DesdeHistorico()) cmdDetalleBalance_Click();
}

void FrmKXI::cmdDetalleBalance_Click() {
    auto* g = Control<GrillaDatos>(QStringLiteral("grdBalanceAPP"));
    ControlDatos* dc = Datos(QStringLiteral("dtaBalanceAPP"));
    const QString codigo = g ? g->Valor(QStringLiteral("codigo")).toString() : QString();
    if (codigo.isEmpty() || !dc) {
        MensajeError(QStringLiteral("Tiene que seleccionar el registro a modificar."));
        return;
    }
    estado::CuentaBalanceActual = codigo;
    const int posicion = dc->AbsolutePosition();
    despachador::AbreFormulario({.Ruc = RucDeclarante(),
                                 .Clave = QStringLiteral("frmDetalleBalance"),
                                 .DesdeHistorico = DesdeHistorico(),
                                 .Parametros = {codigo}});
    RefrescaTotalesBalance();
    controles::PunteroNormal();
    dc->Refresh();
    g->Refresh();
    dc->setAbsolutePosition(posicion);
}

void FrmKXI::cmdImportar_Click() {
    if (BalanceConDatos()) BalanceImportado = true;
    if (BalanceImportado &&
        MsgBox(QString::fromUtf8("La información del balance de comprobación se modificará. "
                                 "¿Desea procesar el archivo?"),
               vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Confirmar")) != vbYes)
        return;
    // The taxpayer of this form: the status bar may already show another.
    QString razon;
    if (auto* t = Control<controles::CajaTexto>(QStringLiteral("TxtRazon")))
        razon = texto::Trim(t->Text());
    despachador::AbreFormulario({.Ruc = texto::Trim(RucDeclarante()),
                                 .Clave = QStringLiteral("frmTransferencia"),
                                 .Parametros = {razon}});
    controles::PunteroNormal();
    if (ControlDatos* dc = Datos(QStringLiteral("dtaBalanceAPP"))) dc->Refresh();
    if (auto* g = Control<GrillaDatos>(QStringLiteral("grdBalanceAPP"))) g->Refresh();
    BalanceImportado = true;
    RefrescaTotalesBalance();
}

void FrmKXI::ArchivoCabKXE(texto::Archivo1252& archivo) {
    for (const QString& l :
         balance::CabeceraExportacion(estado::Formulario, RucDeclarante(), estado::Ejercicio))
        archivo.escribeLinea(l);
}

void FrmKXI::ArchivoDetKXE(texto::Archivo1252& archivo) {
    balance::EscribeDetalleExportacion(estado::Base(), archivo);
}

void FrmKXI::cmdArchivo_Click() {
    ControlDatos* dc = Datos(QStringLiteral("dtaBalanceAPP"));
    if (!dc || dc->Eof()) {
        controles::PunteroNormal();
        return;
    }
    const int posicion = dc->AbsolutePosition();
    const QString nombre = balance::NombreExportacion(estado::Formulario, RucSeccion());
    const QString ruta = estado::RutaTemporal + nombre;
    bool escrito = false;
    try {
        texto::Archivo1252 archivo;
        if (archivo.abre(ruta)) {
            ArchivoCabKXE(archivo);
            ArchivoDetKXE(archivo);
            escrito = archivo.cierra();
        }
    } catch (const datos::ErrorBase& e) {
        comunes::MuestraErrorSQL(e);
        return;
    }
    if (!escrito) {
        MsgBox("No se pudo escribir el archivo " + ruta, vbCritical, windowTitle());
        return;
    }
    MsgBox(QString::fromUtf8("La declaración se encuentra en el directorio ") +
               estado::RutaTemporal + " con el nombre: " + nombre,
           vbInformation, windowTitle());
    controles::PunteroNormal();
    dc->Refresh();
    if (auto* g = Control<GrillaDatos>(QStringLiteral("grdBalanceAPP"))) g->Refresh();
    dc->setAbsolutePosition(posicion);
}

}  // namespace declaracion
