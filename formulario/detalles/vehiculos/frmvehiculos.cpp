/*
 * Shows the declaration's vehicles as a list below two total counts and checks one count against
 * the other. The constructor builds the controls; Form_Load then describes the table, its query
 * and its hooks to RegistroLista, lets the base class load, and only afterwards fills the counts.
 * Adding a vehicle first passes ValidaNumeroVehiculos, deleting one recalculates a dependent
 * expense box, and Aceptar stores the counts and closes. The focus handler leaves the counts with
 * separators, so comparing them as numbers goes through Numero.
 */
#include "formulario/detalles/vehiculos/frmvehiculos.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <cmath>

#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/clave.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/vb.h"
#include "formulario/declaracion/logica/vehiculos.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/detalles/vehiculos/filas_vehiculo.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/estado.h"

namespace detalles {

using controles::CajaTexto;

namespace {

using texto::u;

const QString kTabla = QStringLiteral("TMPFKZEvehic");

const controles::DialogoLista::Nombres kNombres{
    .grilla = "grdVehiculos", .datos = "dtaVehiculos", .botones = "cmdVehiculos"};

// A count as typed: separators understood, blank 0.
double Numero(const QString& t) {
    if (texto::Trim(t).isEmpty()) return 0;
    // Format drops separators and decimals before Val reads the digits: "1,250" becomes "1250" and
    // then 1250.
    return texto::Val(texto::Format(QVariant(t), QStringLiteral("##############0")));
}

// Shared by the check before a new vehicle and the one on Aceptar, so both refuse with the same
// words.
const char* const kInferior =
    "Sr. Contribuyente el número de vehículos totales de su propiedad y/o posesión no puede ser "
    "inferior al número de vehículos que está informando, por favor revise y corrija";

}  // namespace

frmVehiculos::frmVehiculos(QWidget* padre) : RegistroLista(kNombres, padre) {
    setObjectName(QStringLiteral("frmVehiculos"));
    setWindowTitle(u("Información de Vehículos"));

    auto* cuentas = new QGridLayout;
    const char* rotulos[] = {
        "Número TOTAL de Vehículos de propiedad y/o en posesión de la Empresa ",
        "Número total de Vehículos asignados a actividades de dirección, representación y "
        "Administración (Deducibles o no deducibles) "};
    // Serves both as the grid row and as the index into rotulos, so the order 710, 711 must match
    // the order of the labels.
    int fila = 0;
    for (int casilla : {710, 711}) {
        auto* r = new controles::Etiqueta(u(rotulos[fila]), this);
        auto* n = new controles::Etiqueta(QString::number(casilla), this);
        n->setObjectName(controles::NombreElemento(QStringLiteral("lblCasilla"), casilla));
        QFont f = n->font();
        f.setPointSizeF(f.pointSizeF() * 0.8);
        n->setFont(f);
        auto* c =
            new CajaTexto(this, controles::NombreElemento(QStringLiteral("txtValor"), casilla));
        c->setAlignment(Qt::AlignRight);
        c->setMaxLength(15);
        c->setFixedWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("0,000,000,000")) + 12);
        // casilla is captured by value because the loop variable is gone by the time a key
        // arrives.
        c->KeyPress = [this, casilla](int& k) { txtValor_KeyPress(casilla, k); };
        connect(c, &CajaTexto::LostFocus, this, [this, casilla] { txtValor_LostFocus(casilla); });
        txtValor[casilla] = c;
        cuentas->addWidget(r, fila, 0);
        cuentas->addWidget(n, fila, 1, Qt::AlignRight);
        cuentas->addWidget(c, fila, 2);
        ++fila;
    }
    cuentas->setColumnStretch(0, 1);
    // The counts go before the grid in the focus order, the frame after them.
    fraVehiculos = static_cast<controles::Marco*>(
        defineMarco({.nombre = "fraVehiculos",
                     .titulo = u("Detalle de los vehículos asignados a actividades de dirección, "
                                 "representación y Administración ")})
            .cuerpo);
    // The cast is unchecked and relies on the base class having installed a QVBoxLayout. Index 0
    // puts the counts above what that layout already holds.
    auto* capa = static_cast<QVBoxLayout*>(layout());
    capa->insertLayout(0, cuentas);

    CmdGrabar = new controles::BotonComando(QStringLiteral("&Aceptar"), this);
    CmdGrabar->setObjectName(QStringLiteral("CmdGrabar"));
    CmdCancelar = new controles::BotonComando(QStringLiteral("&Cancelar"), this);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    CmdCancelar->setCancel(true);  // the list has no Salir: Escape is Cancelar
    PermiteEnSoloLectura(CmdCancelar);
    connect(CmdGrabar, &controles::BotonComando::Click, this, [this] { CmdGrabar_Click(); });
    connect(CmdCancelar, &controles::BotonComando::Click, this, [this] { Descarga(); });
    disposicion::FilaBotones(capa, {CmdGrabar, CmdCancelar}, true);

    // The second name of each pair is a field of the query in Form_Load, aliases cc and fecha
    // included, so a name changed there must change here. Position matters too: the calls below
    // address columns by index.
    const char* columnas[][2] = {
        {"Categoría de Vehículo", "cod_categ"},
        {"Centímetros Cúbicos (cc)", "cc"},
        {"Placa", "des_placa"},
        {"Fecha de Ingreso al patrimonio", "fecha"},
        {"Costo de Aqduisición", "mto_adq"},
        {"Condición", "cod_condicion"},
        {"Actividad", "cod_actividad"},
        {"Gastos de  Alquiler", "mto_alquiler"},
        {"Gastos de Depreciación", "mto_dep"},
        {"Gastos de Combustible", "mto_com"},
        {"Otros Gastos de Funcionamiento", "mto_otros"},
        {"Gastos Contabilizados", "mto_gasto"},
        {"¿Identifica a este vehículo a efectos de deducción de Gastos?", "ind_ded_gasto"},
        {"¿El vehículo identificado ha sido sustituido?", "ind_sustitucion"},
    };
    for (const auto& c : columnas) grdLista->AgregaColumna(u(c[0]), QString::fromLatin1(c[1]));
    // Gives a column the text to show for each stored code; the code in the table stays as it is.
    auto valores = [this](int columna,
                          std::initializer_list<std::pair<const char*, const char*>> l) {
        for (const auto& [valor, texto] : l)
            grdLista->Columna(columna).AgregaValor(QString::fromLatin1(valor), u(texto));
    };
    // Columns 0 and 1 both read cod_categ, but only column 1 gets texts: a row with A3 shows the
    // bare code first and "De 1,501 a 2,000 cc." beside it.
    valores(1, {{"A2", "De 1,051 a 1,500 cc."},
                {"A3", "De 1,501 a 2,000 cc."},
                {"A4", "Mas de 2,000 cc."}});
    valores(5, {{"1", "Propio"}, {"2", "Alquilado"}, {"3", "Cedido en Uso"}});
    valores(6, {{"1", "DIRECCION"}, {"2", "ADMINISTRACION"}, {"3", "REPRESENTACION"}});
    valores(12, {{"1", "SI"}, {"0", "NO"}});
    valores(13, {{"1", "SI"}, {"0", "NO"}});
    // One width per column, in the order of columnas. A new column needs a width here and a higher
    // limit in the loop, and unless it comes last it shifts the indexes used for texts and
    // alignment.
    const int anchos[] = {1000, 2500, 1300, 1300, 1400, 1200, 2100,
                          1300, 1300, 1300, 1500, 1400, 2300, 2300};
    for (int i = 0; i < 14; ++i) grdLista->Columna(i).setWidth(anchos[i]);
    // The amount columns, mto_adq and then mto_alquiler to mto_gasto; the two code columns between
    // them keep their alignment.
    for (int i : {4, 7, 8, 9, 10, 11}) grdLista->Columna(i).setAlignment(Qt::AlignRight);
    resize(960, 460);
}

bool frmVehiculos::Form_Load() {
    // Trimmed first, since the delete hook and the key of the counts use this value as it stands.
    Contexto.RucDeclarante = texto::Trim(Contexto.RucDeclarante);
    // Must come before RegistroLista::Form_Load, which works from this description. strftime turns
    // a stored 2016-03-05 into 05/03/2016 for the grid. cod_categ and des_placa together pick out
    // the vehicle, both when it is opened for a change and when it is deleted.
    defineRegistro({.base = &Base(),
                    .tabla = kTabla,
                    .duenos = Duenos(),
                    .columnas = "cod_categ, cod_categ AS cc, des_placa, strftime('%d/%m/%Y', "
                                "fec_ing) AS fecha, mto_adq, cod_condicion, cod_actividad, "
                                "mto_alquiler, mto_dep, mto_com, mto_otros, mto_gasto, "
                                "ind_ded_gasto, ind_sustitucion",
                    .editor = QStringLiteral("frmDetVehiculos"),
                    .entradasModifica =
                        [this] {
                            return QVariantList{TextoFila("cod_categ"), TextoFila("des_placa")};
                        },
                    .entradasNuevo = 2,
                    .columnasBorrado = {"cod_categ", "des_placa"},
                    .vuelveAFila = true,
                    .dobleClic = Registro::DobleClic::Ninguno,
                    .sinSalir = true,
                    .antesDeNuevo = [this] { return ValidaNumeroVehiculos(); },
                    // Box 712 never keeps a deleted vehicle's expenses.
                    .alBorrar =
                        [this] {
                            declaracion::GrabaGastoSustituido(Base(), Contexto.RucDeclarante,
                                                              estado::Ejercicio,
                                                              estado::Formulario);
                        },
                    .primeraTrasNo = true});
    // If the list does not load, the counts stay unread and the caller gets false.
    if (!RegistroLista::Form_Load()) return false;
    return Resguarda([this] {
        const esquema::ClaveDeclaracion k{
            Contexto.RucDeclarante, estado::Ejercicio, estado::Formulario, {}};
        // A row whose box has no control here is skipped, and a count without a row stays blank.
        for (const auto& [casilla, valor] : vehiculos::CargaCasillaDet(
                 Base(), vehiculos::InstanciaDe(vehiculos::Dialogo::Vehiculos), k))
            if (auto it = txtValor.find(casilla); it != txtValor.end()) it->second->setText(valor);
    });
}

// Blank counts as 0: a blank 710 against 3 in 711 is below, two blanks are not. Equal counts pass.
bool frmVehiculos::menor() const {
    return Numero(txtValor.at(710)->Text()) < Numero(txtValor.at(711)->Text());
}

// Reports one problem at a time, in the order of the tests. The comparison runs first, so a blank
// 710 beside "3" in 711 gets the kInferior message and not the request to enter 710.
bool frmVehiculos::ValidaNumeroVehiculos() {
    // The zero tests compare the text itself. They can do so because txtValor_LostFocus has
    // already turned an entry such as "000" into "0".
    const QString t710 = txtValor[710]->Text();
    const QString t711 = txtValor[711]->Text();
    const char* falla = nullptr;
    if (menor())
        falla = kInferior;
    else if (t710 == QLatin1String("0"))
        falla =
            "El número TOTAL de Vehículos de propiedad y/o en posesión de la Empresa debe ser "
            "mayor a cero ";
    else if (t710.isEmpty())
        falla = "Ingrese el número TOTAL de Vehículos de propiedad y/o en posesión de la Empresa ";
    else if (t711 == QLatin1String("0"))
        falla =
            "El número total de Vehículos asignados a actividades de dirección, representación y "
            "Administración (Deducibles o no deducibles) debe ser mayor a cero ";
    else if (t711.isEmpty())
        falla =
            "Ingrese el número total de Vehículos asignados a actividades de dirección, "
            "representación y Administración (Deducibles o no deducibles)";
    if (!falla) return true;
    mensajes::MsgBox(u(falla), mensajes::vbCritical, windowTitle());
    return false;
}

void frmVehiculos::GrabaCasillas() {
    datos::Base& base = Base();
    const esquema::ClaveDeclaracion k{
        Contexto.RucDeclarante, estado::Ejercicio, estado::Formulario, {}};
    // The delete and both writes belong together, so confirma comes last: a failure in between
    // must not leave the old counts deleted with no new ones.
    datos::TodoONada todo(base);
    vehiculos::BorrarCasillaDet(base, vehiculos::InstanciaDe(vehiculos::Dialogo::Vehiculos));
    for (int casilla : {710, 711})
        vehiculos::GrabaCasillaDet(base, QString::number(casilla), txtValor[casilla]->Text(), k);
    todo.confirma();
}

// Repeats only the comparison of the counts and then requires at least one vehicle in the list;
// the zero and blank checks belong to adding a vehicle.
void frmVehiculos::CmdGrabar_Click() {
    if (menor()) {
        mensajes::MsgBox(u(kInferior), mensajes::vbCritical, windowTitle());
        return;
    }
    // A return inside the lambda leaves only the lambda, so this flag carries the outcome out. It
    // turns true once GrabaCasillas has returned; otherwise the dialog stays open.
    bool hecho = false;
    Resguarda([&] {
        if (dtaLista->RecordCount() <= 0) {
            mensajes::MsgBox(QStringLiteral("Sr. Contribuyente debe ingresar algún vehículo "),
                             mensajes::vbCritical, windowTitle());
            return;
        }
        GrabaCasillas();
        hecho = true;
    });
    if (hecho) Descarga();
}

// KeyAscii goes back to the control by reference: a key the filter accepts is replaced by the
// filtered code, a rejected one becomes 0 and is dropped. In a locked box the key is left
// unchanged.
void frmVehiculos::txtValor_KeyPress(int casilla, int& KeyAscii) {
    if (txtValor[casilla]->Locked()) return;
    const int k = Util().ConvierteMayuscula(KeyAscii);
    const int r = Util().FiltraTecla(k, false, false, false);
    if (r != 0) {
        KeyAscii = r;
        return;
    }
    // Return acts as TAB when the filter gives 0 for it, and is then dropped like the other
    // rejected keys.
    if (KeyAscii == controles::vbKeyReturn) comunes::EnviaTab(QStringLiteral("TAB"));
    KeyAscii = 0;
}

// Rewrites the count with separators and without its sign: "-1250" becomes "1,250".
void frmVehiculos::txtValor_LostFocus(int casilla) {
    CajaTexto* c = txtValor[casilla];
    // Fifteen digits take four separators, 19 characters in all, so the limit is raised before the
    // new text is set.
    c->setMaxLength(19);
    // A blank stays blank and does not turn into "0", since ValidaNumeroVehiculos has a different
    // message for each.
    if (texto::Trim(c->Text()).isEmpty()) return;
    // Read through its separators, so that leaving it again keeps the count.
    c->setText(texto::Format(std::fabs(Numero(c->Text())), QStringLiteral("#,###,###,##0")));
}

}  // namespace detalles
