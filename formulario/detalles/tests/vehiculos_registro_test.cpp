// The vehicle record and the vehicle it replaced, offscreen, on an installed
// suite with dbinstall's parameter rows (groups 404, 600, 601, 606) and the
// clock fixed on 20/12/2018: every column written, the rules with their
// texts and focus, the deduction limits, the early save of box 712's field,
// a sent declaration and a write failing midway.
#include <gtest/gtest.h>

#include <QDateTime>
#include <functional>
#include <map>
#include <memory>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/texto/texto.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/tests/registro_prueba.h"
#include "formulario/detalles/vehiculos/frmdetvehiculos.h"
#include "formulario/detalles/vehiculos/frmdetvehiculossus.h"
#include "formulario/detalles/vehiculos/frmvehiculos.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/ventanas.h"

namespace {

using namespace detalles;
using controles::CajaTexto;
namespace v = detalles::vehiculos;

// Exercises the vehicle editor, the editor of the vehicle it replaced and the list of vehicles,
// checking them against TMPFKZEvehic and boxes 710 to 712 of TMPFKZEDET. Vehiculo stores a ready
// row, Abre or Lista opens a window through despachador, Llena and Responde fill an editor, and
// Fila and Casilla read back what was saved. A window opened from another one goes through the
// function set in SetUp, which runs the script kept in guion under its object name, so a test must
// fill guion before the click. The date rules depend on the fixed clock.
const QString kRuc = QStringLiteral("20100000001");
using texto::u;

class Registro : public detalles::prueba::RegistroPrueba {
protected:
    static void SetUpTestSuite() {
        // The base comes first because creaSiFalta works on db(). The vehicle table is created
        // only if it is absent, once for the whole suite.
        RegistroPrueba::SetUpTestSuite();
        esquema::creaSiFalta(db(), esquema::tabla("TMPFKZEvehic"));
    }
    QStringList aVaciar() const override { return {"TMPFKZEvehic", "TMPFKZEDET"}; }
    void SetUp() override {
        RegistroPrueba::SetUp();
        // On 20 December eleven days of 2018 are still to come, so the rule against future dates
        // can be told from the rule against dates after 31/12/2018.
        texto::EstableceReloj([] { return QDateTime(QDate(2018, 12, 20), QTime(10, 0)); });
        // Child windows are really shown here, run through their script and closed if the script
        // left them open, so the click that opened one returns. A window without a script is just
        // opened and closed, but its name is recorded all the same.
        ventanas::EstableceMostrador([this](controles::Ventana* w) {
            abiertas << w->objectName();
            arnes::Muestra(w);
            // find is used because operator[] would insert an empty function for a window without
            // a script, and calling an empty std::function throws.
            if (auto it = guion.find(w->objectName()); it != guion.end()) it->second(*w);
            if (w->isVisible()) w->close();
            return 0;
        });
    }
    void TearDown() override {
        // The fixed clock is taken off so that what runs afterwards does not believe it is
        // 20/12/2018.
        texto::EstableceReloj({});
        RegistroPrueba::TearDown();
    }

    template <class T>
    static std::unique_ptr<T> Abre(const QString& clave, short accion, const QString& categoria,
                                   const QString& placa, bool enviada = false) {
        auto w = std::make_unique<T>();
        // The RUC is padded with a blank on each side. A test compares the saved doc_id_d with the
        // bare number, so the blanks must not reach the table. Category and plate are positional
        // and form the key of the registered vehicle.
        const despachador::Argumentos a{.Ruc = " " + kRuc + " ",
                                        .Modo = accion,
                                        .Clave = clave,
                                        .DesdeHistorico = enviada,
                                        .Correlativo = enviada ? "002" : "",
                                        .Parametros = {categoria, placa}};
        despachador::Entrega(*w, despachador::Convierte(*despachador::BuscaClave(clave), a));
        arnes::Muestra(w.get());
        return w;
    }
    static std::unique_ptr<frmDetVehiculos> Registro_(short accion = 1, const QString& cat = {},
                                                      const QString& placa = {},
                                                      bool enviada = false) {
        // Modo 1 adds a vehicle and 2 modifies the one stored under the given category and plate.
        // The defaults open an empty editor for a new vehicle.
        return Abre<frmDetVehiculos>("frmDetVehiculos", accion, cat, placa, enviada);
    }
    static std::unique_ptr<frmDetVehiculosSus> Sustituto(const QString& cat, const QString& placa) {
        // The key is that of the registered vehicle, not of the one it replaced. Modo is 1 even
        // when a replaced vehicle is already stored.
        return Abre<frmDetVehiculosSus>("frmDetVehiculosSus", 1, cat, placa);
    }
    static CajaTexto* Monto(const v::ControlesVehiculo& c, int i) { return (*c.txtMonto)[i]; }
    // A complete vehicle as a user types it: category, plate, date, cost,
    // lists (by code) and the four amounts.
    static void Llena(const v::ControlesVehiculo& c, int categoria, const QString& placa,
                      const QString& fecha = "10052018", const QString& costo = "50000",
                      const QStringList& montos = {"100", "200", "300", "400"}) {
        // Fills the controls that both editors share through ControlesVehiculo. The date is typed
        // as digits only, "10052018" becoming 10/05/2018. Item 0 of the condition list is saved as
        // code "1" and item 1 of the activity list as code "2".
        arnes::Clic((*c.optCategVeh)[categoria]);
        arnes::Escribe(c.txtPlaca, placa);
        arnes::Escribe(c.mkeFecIng, fecha);
        arnes::Escribe(c.txtcosto, costo);
        arnes::Elige(c.cboCondicion, 0);
        arnes::Elige(c.cboActividad, 1);
        // montos is given in this order, whatever the positions in the control array. It needs
        // four entries, as the loop reads montos[0] to montos[3]. The default amounts add up to
        // 1,000.
        const int orden[] = {v::kAlquiler, v::kDepreciacion, v::kCombustible, v::kOtros};
        for (int i = 0; i < 4; ++i) arnes::Escribe(Monto(c, orden[i]), montos[i]);
    }
    static void Responde(frmDetVehiculos& w, int gastos, int sustituido = -1) {
        // In both pairs 1 is Yes and 0 is No. The deduction is answered first because its No also
        // answers the substitution and disables the Yes there. With -1 the substitution is left
        // alone.
        arnes::Clic((*w.OptGastos)[gastos]);
        if (sustituido >= 0) arnes::Clic((*w.optSustituido)[sustituido]);
    }
    static datos::Fila Fila(const QString& cat, const QString& placa) {
        // Category and plate together are the key. A missing row comes back as an empty Fila, so a
        // test can check with vacia() that a vehicle is gone.
        const datos::Recordset rs = db().abre(
            "SELECT * FROM TMPFKZEvehic WHERE cod_categ = ? AND des_placa = ?", {cat, placa});
        return rs.vacio() ? datos::Fila{} : (*rs.begin()).fila();
    }
    static int Filas() { return db().escalar("SELECT COUNT(*) FROM TMPFKZEvehic").toInt(); }
    static QVariant Casilla(const QString& c) {
        // Without a row the QVariant is invalid, which tells a box that is not stored from one
        // stored as "0".
        return db().escalar("SELECT i_valor FROM TMPFKZEDET WHERE casilla = ?", {c});
    }
    static void Vehiculo(const QString& cat, const QString& placa, const QVariantMap& mas = {}) {
        // A consistent stored vehicle: 10 + 20 + 30 + 40 = 100 in mto_gasto, identified for the
        // deduction and replacing none.
        QVariantMap m{{"semana", 0},          {"cod_categ", cat},
                      {"des_placa", placa},   {"fec_ing", "2017-03-01"},
                      {"mto_adq", "60000"},   {"cod_condicion", "2"},
                      {"cod_actividad", "3"}, {"mto_alquiler", "10"},
                      {"mto_dep", "20"},      {"mto_com", "30"},
                      {"mto_otros", "40"},    {"mto_gasto", "100"},
                      {"ind_ded_gasto", "1"}, {"ind_sustitucion", "0"},
                      {"cod_motivo", ""},     {"cnumero", "000000"}};
        // An entry of mas replaces the default of the same name or adds a column, such as
        // des_placa_sus.
        for (auto it = mas.begin(); it != mas.end(); ++it) m[it.key()] = it.value();
        fila("TMPFKZEvehic", m);
    }

    arnes::Escenario esc;
    QStringList abiertas;
    // Keyed by object name. A script receives the base class and casts it to the dialog that the
    // name stands for, so a script under the wrong key would cast to the wrong type.
    std::map<QString, std::function<void(controles::Ventana&)>> guion;
};

TEST_F(Registro, AgregaUnVehiculoColumnaPorColumna) {
    auto w = Registro_();
    EXPECT_EQ(w->windowTitle(), u("Detalle de Vehículos"));
    EXPECT_EQ(w->HelpContextID, 1062);
    EXPECT_EQ(w->BotonAceptar()->Caption(), "&Aceptar");
    EXPECT_EQ(w->BotonSalir()->Caption(), "&Salir");
    EXPECT_EQ(w->c.cboCondicion->ListCount(), 3);
    EXPECT_EQ(w->c.cboActividad->ListCount(), 3);
    EXPECT_EQ(w->cboSustitucion->ListCount(), 3);
    // -1 means that no item is chosen. The rules for condition and activity refuse to save while a
    // list is in this state.
    EXPECT_EQ(w->c.cboCondicion->ListIndex(), -1);
    EXPECT_FALSE(w->fraSustitucion->isEnabled());
    EXPECT_FALSE(w->txtSustituido->isEnabled());
    EXPECT_EQ((*w->c.optCategVeh)[4]->text(),
              u("B1.4:  Otras camionetas, distintas a pick up y  sus derivados, con tracción en "
                "las cuatro ruedas (4x4) hasta de 4,000 kg de peso bruto vehicular"));

    // Index 3 is category B.13. The cost of 123456 stays under the 124500 limit, so the deduction
    // can be answered Yes without a message.
    Llena(w->c, 3, "abc-123", "10052018", "123456");
    EXPECT_EQ(w->c.txtPlaca->Text(), "ABC-123") << "upper case, the dash kept";
    EXPECT_EQ(w->c.txtcosto->Text(), "123,456");
    EXPECT_EQ(w->c.lblCondicion->Caption(), "Propio");
    EXPECT_EQ(w->c.lblactividad->Caption(), u("Administración"));
    EXPECT_EQ(Monto(w->c, v::kTotal)->Text(), "1,000");
    Responde(*w, 1, 1);
    EXPECT_TRUE(w->fraSustitucion->isEnabled());
    EXPECT_EQ(w->txtSustituido->BackColor(), texto::RGB(0, 255, 255));
    arnes::Elige(w->cboSustitucion, 1);
    EXPECT_EQ(w->lblSustitucion->Caption(), u("Vehículo ha sido enajenado"));
    // The change back to No undoes what the first Yes turned on, so the vehicle saved below has no
    // substitution: cod_motivo and mto_gasto_sus are empty.
    Responde(*w, 1, 0);
    EXPECT_EQ(w->cboSustitucion->ListIndex(), -1) << "No clears the reason";
    EXPECT_FALSE(w->txtSustituido->isEnabled());
    EXPECT_EQ(w->txtSustituido->BackColor(), controles::vbButtonFace);

    arnes::Clic(w->BotonAceptar());
    EXPECT_EQ(esc.textos(), QStringList{});
    EXPECT_FALSE(w->isVisible());
    const datos::Fila f = Fila("B.13", "ABC-123");
    ASSERT_FALSE(f.vacia());
    // Amounts are stored plain, 123456 for the 123,456 shown, and dates as year, month and day.
    // mto_gasto is the computed total of 1000. The category and plate are not listed because the
    // lookup of the row has already proved them.
    const std::map<QString, QString> esperado{
        {"tip_doc_d", "6"},        {"doc_id_d", kRuc},     {"periodo", "2018"},
        {"formulario", "0KZO"},    {"semana", "0"},        {"mto_adq", "123456"},
        {"fec_ing", "2018-05-10"}, {"cod_condicion", "1"}, {"cod_actividad", "2"},
        {"mto_alquiler", "100"},   {"mto_dep", "200"},     {"mto_com", "300"},
        {"mto_otros", "400"},      {"mto_gasto", "1000"},  {"ind_ded_gasto", "1"},
        {"ind_sustitucion", "0"},  {"cod_motivo", ""},     {"mto_gasto_sus", ""},
        {"cnumero", "000000"}};
    // Date columns are cut to ten characters, so a time part after the day makes no difference.
    for (const auto& [col, val] : esperado)
        EXPECT_EQ(col.startsWith("fec_") ? f.texto(col).left(10) : f.texto(col), val)
            << col.toStdString();
    // The missing date must be a real null, where the missing reason and amount above are compared
    // as empty text.
    EXPECT_TRUE(f.valor("fec_ing_sus").isNull());
    EXPECT_FALSE(Casilla("712").isValid()) << "adding writes no box 712";
}

TEST_F(Registro, LasReglasEnOrdenConSuTextoYFoco) {
    struct Caso {
        // Each case spoils an otherwise complete vehicle. rompe does the damage, texto is the one
        // message expected, and foco returns the field that must receive the focus, or is null
        // where the focus is not checked.
        const char* nombre;
        std::function<void(frmDetVehiculos&)> rompe;
        QString texto;
        std::function<QWidget*(frmDetVehiculos&)> foco;
    };
    auto fecha = [](const char* t) {
        // t is captured by value because the returned function outlives this call; the pointer
        // stays valid as it refers to a literal.
        return [t](frmDetVehiculos& w) { w.c.mkeFecIng->setText(QString::fromLatin1(t)); };
    };
    auto focoFecha = [](frmDetVehiculos& w) -> QWidget* { return w.c.mkeFecIng; };
    // 01/01/2019 and 21/12/2018 both lie after the fixed clock, yet the first gets the year-end
    // text, so that rule is tested before the one on today's date. 31/12/1949 is a real calendar
    // day and is still refused.
    const Caso casos[] = {
        {"categoria", [](frmDetVehiculos& w) { w.c.optCategVeh->Ninguno(); },
         u("Debe Seleccionar la Categoría del Vehículo."), nullptr},
        {"placa", [](frmDetVehiculos& w) { w.c.txtPlaca->setText(""); },
         u("Debe Ingresar la placa del Vehículo"),
         [](frmDetVehiculos& w) -> QWidget* { return w.c.txtPlaca; }},
        {"incompleta", fecha("10/05/20__"), u("Registre correctamente la fecha ."), focoFecha},
        {"imposible", fecha("31/02/2018"), u("La Fecha registrada no es Válida."), focoFecha},
        {"1949", fecha("31/12/1949"), u("La fecha registrada no es Válida."), focoFecha},
        {"siguiente", fecha("01/01/2019"),
         u("La fecha de ingreso al patrimonio no puede ser mayor al 31/12/2018"), focoFecha},
        {"futura", fecha("21/12/2018"),
         u("La fecha de ingreso al patrimonio no puede ser mayor a la fecha actual"), focoFecha},
        {"costo cero", [](frmDetVehiculos& w) { w.c.txtcosto->setText("0"); },
         u("El costo de adquisición debe ser mayor  a cero 0. "),
         [](frmDetVehiculos& w) -> QWidget* { return w.c.txtcosto; }},
        {"condicion", [](frmDetVehiculos& w) { w.c.cboCondicion->setListIndex(-1); },
         u("Debe seleccionar la condición del bien"),
         [](frmDetVehiculos& w) -> QWidget* { return w.c.cboCondicion; }},
        {"actividad", [](frmDetVehiculos& w) { w.c.cboActividad->setListIndex(-1); },
         u("Debe seleccionar la actividad a la que esta asignado"),
         [](frmDetVehiculos& w) -> QWidget* { return w.c.cboActividad; }},
        {"deduccion", [](frmDetVehiculos& w) { w.OptGastos->Ninguno(); },
         u("Debe indicar si identifica a este vehículo a efectos de deducción de Gastos "),
         nullptr},
        {"motivo", [](frmDetVehiculos& w) { arnes::Clic((*w.optSustituido)[1]); },
         u("Debe seleccionar el motivo de sustitución"),
         [](frmDetVehiculos& w) -> QWidget* { return w.cboSustitucion; }},
        {"otros vacio", [](frmDetVehiculos& w) { Monto(w.c, v::kOtros)->setText(""); },
         u("Los Otros Gastos de funcionamiento (lubricantes, Mantenimiento, seguros, reparación "
           "y similares) deben ser mayor o igual a cero 0. "),
         nullptr},
        {"total largo",
         [](frmDetVehiculos& w) {
             // With the fuel and other expenses from Llena the sum is 999,999,999,999,999 + 1 +
             // 300 + 400 = 1,000,000,000,000,700, sixteen digits where the largest single amount
             // has fifteen.
             Monto(w.c, v::kAlquiler)->setText("999999999999999");
             Monto(w.c, v::kDepreciacion)->setText("1");
         },
         u("El total de gastos contabilizados excede el máximo permitido "), nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto w = Registro_();
        Llena(w->c, 0, "PQR-1");
        Responde(*w, 1, 0);
        // With the focus on the exit button the last typed field has been left, and a focus found
        // later on the faulty field must come from the refusal.
        arnes::Enfoca(w->BotonSalir());
        esc.limpia();
        c.rompe(*w);
        arnes::Clic(w->BotonAceptar());
        // One click gives one text: the checks stop at the first rule broken.
        EXPECT_EQ(esc.textos(), QStringList{c.texto});
        ASSERT_FALSE(esc.cajas().empty());
        EXPECT_EQ(esc.cajas().back().titulo, u("Detalle de Vehículos"));
        if (c.foco) {
            EXPECT_EQ(arnes::ConFoco(w.get()), c.foco(*w));
        }
        EXPECT_TRUE(w->isVisible());
        // A refused vehicle must leave no row, whichever rule stopped it.
        EXPECT_EQ(Filas(), 0);
    }
}

TEST_F(Registro, UnaClaveGuardadaSeRehusaAlAgregar) {
    Vehiculo("A2", "ABC-123");
    auto w = Registro_();
    // Index 0 is category A2, so this is exactly the stored key. The typed cost is 50000, which is
    // how the 60000 checked below shows that the row was not touched.
    Llena(w->c, 0, "ABC-123");
    Responde(*w, 0);
    arnes::Clic(w->BotonAceptar());
    EXPECT_EQ(esc.textos(), QStringList{u("Ya se registró el dato.")});
    EXPECT_EQ(arnes::ConFoco(w.get()), w->c.txtPlaca);
    EXPECT_EQ(Fila("A2", "ABC-123").texto("mto_adq"), "60000") << "never overwritten";
    // The exit's Yes runs the same test.
    esc.limpia();
    // Yes leads to the same save as Aceptar, so its refusal also keeps the window open and the
    // user's data in it.
    esc.responde(mensajes::vbYes);
    arnes::Clic(w->BotonSalir());
    EXPECT_EQ(esc.textos(), (QStringList{u("¿El formulario ha sido modificado, desea guardar los "
                                           "cambios?"),
                                         u("Ya se registró el dato.")}));
    EXPECT_TRUE(w->isVisible());
    // The same plate in another category is another vehicle.
    arnes::Clic((*w->c.optCategVeh)[1]);
    // Index 1 is A3. One differing part of the key is enough, so the same plate is now added as a
    // second row.
    arnes::Clic(w->BotonAceptar());
    EXPECT_EQ(Filas(), 2);
}

TEST_F(Registro, LimitesDelCostoYDelCupo) {
    const QString costo =
        u("Sr. Contribuyente el Costo de Adquisición o Valor de Ingreso al "
          "Patrimonio es superior a 30 UIT. En estas condiciones no podrá "
          "identificar este vehículo. Si desea continuar dar clic en NO");
    auto w = Registro_();
    // The limit of 124500 is 30 x 4150, so 124501 is the smallest whole cost above it.
    Llena(w->c, 0, "UIT-1", "10052018", "124501");
    arnes::Clic((*w->OptGastos)[1]);
    EXPECT_EQ(esc.textos(), QStringList{costo});
    EXPECT_EQ(esc.cajas().back().estilo, int(mensajes::vbInformation));
    EXPECT_NE(esc.cajas().back().titulo, u("Detalle de Vehículos")) << "the program's title";
    // The refusal leaves the question unanswered, -1, and does not turn it into a No. The user has
    // to answer again before saving.
    EXPECT_EQ(w->OptGastos->Seleccionado(), -1);
    esc.limpia();
    w->c.txtcosto->setText("124500");  // exactly 30 UIT of 2018
    arnes::Clic((*w->OptGastos)[1]);
    EXPECT_EQ(esc.textos(), QStringList{});
    EXPECT_EQ(w->OptGastos->Seleccionado(), 1);
    // The cost changed after the answer: the accept tests it again.
    w->c.txtcosto->setText("124501");
    arnes::Clic((*w->optSustituido)[0]);
    arnes::Clic(w->BotonAceptar());
    EXPECT_EQ(esc.textos(), QStringList{costo});
    EXPECT_EQ(w->OptGastos->Seleccionado(), -1);
    EXPECT_EQ(Filas(), 0);

    // Income 0: a quota of one, taken by the stored vehicle.
    Vehiculo("A3", "YA-1");
    esc.limpia();
    auto x = Registro_();
    // 50000 is below the cost limit, so only the quota can object. YA-1 is identified for the
    // deduction by the defaults of Vehiculo and takes the single place.
    Llena(x->c, 0, "OTRO-1");
    arnes::Clic((*x->OptGastos)[1]);
    ASSERT_EQ(esc.textos().size(), 1);
    EXPECT_TRUE(esc.textos()[0].startsWith(u("Sr. Contribuyente, de acuerdo a su nivel de")));
    EXPECT_EQ(x->OptGastos->Seleccionado(), -1);
    // Modifying that vehicle itself: it is not counted against itself.
    esc.limpia();
    auto y = Registro_(2, "A3", "YA-1");
    // The loaded answer is already Yes. Going to No and back makes the Yes a new choice, which is
    // tested against the quota again.
    arnes::Clic((*y->OptGastos)[0]);
    arnes::Clic((*y->OptGastos)[1]);
    EXPECT_EQ(esc.textos(), QStringList{});
    EXPECT_EQ(y->OptGastos->Seleccionado(), 1);
    // The No in between had disabled this option, so the new Yes must enable it again.
    EXPECT_TRUE((*y->optSustituido)[1]->isEnabled());
}

TEST_F(Registro, LaCasilla712GuardaAbreElSustitutoYLaClaveSeMueve) {
    auto w = Registro_();
    Llena(w->c, 0, "NUE-1");
    Responde(*w, 1, 1);
    // With a reason chosen, the missing replaced vehicle is the only rule still broken.
    arnes::Elige(w->cboSustitucion, 0);
    arnes::Clic(w->BotonAceptar());
    EXPECT_EQ(esc.textos(), QStringList{u("Debe ingresar el vehículo  que sustituye.")});
    EXPECT_EQ(Filas(), 0);

    esc.limpia();
    // Runs inside the key press below, while the editor is still open. The child gets the key of
    // the row just saved, A2 and NUE-1, and its expenses of 1 + 2 + 3 + 4 = 10 come back to the
    // field of the editor.
    guion["frmDetVehiculosSus"] = [](controles::Ventana& s) {
        auto& sus = static_cast<frmDetVehiculosSus&>(s);
        EXPECT_EQ(sus.CodCateg, "A2");
        EXPECT_EQ(sus.DesPlaca, "NUE-1");
        Llena(sus.c, 2, "VIE-9", "01012015", "30000", {"1", "2", "3", "4"});
        arnes::Clic(sus.BotonAceptar());
    };
    // Enter must save the new vehicle before opening the child, because the replaced vehicle is
    // stored in columns of that same row.
    arnes::Tecla(w->txtSustituido, Qt::Key_Return);
    EXPECT_EQ(abiertas, QStringList{"frmDetVehiculosSus"});
    EXPECT_EQ(esc.textos(), QStringList{});
    EXPECT_EQ(w->txtSustituido->Text(), "10");
    EXPECT_EQ(Fila("A2", "NUE-1").texto("des_placa_sus"), "VIE-9") << "stored before it opened";

    // The key typed since moves that row, its replaced vehicle with it.
    w->c.txtPlaca->setText("NUE-2");
    // The vehicle is already stored as NUE-1, so this accept has to move the row to the new plate.
    // Inserting instead would leave two rows, with the replaced vehicle on the old one.
    arnes::Clic(w->BotonAceptar());
    EXPECT_EQ(esc.textos(), QStringList{});
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Filas(), 1);
    const datos::Fila f = Fila("A2", "NUE-2");
    EXPECT_EQ(f.texto("des_placa_sus"), "VIE-9");
    EXPECT_EQ(f.texto("mto_gasto_sus"), "10");
    EXPECT_EQ(f.texto("ind_sustitucion"), "1");
    EXPECT_EQ(f.texto("cod_motivo"), "01");
    // Even with a replaced vehicle and 10 in the field, adding leaves box 712 without a row.
    EXPECT_FALSE(Casilla("712").isValid());
}

TEST_F(Registro, ModificaCargaBloqueaYGrabaLa712ConLaFila) {
    // The row's own 75 and the 500 stored in box 712 differ, so the field shows which of them is
    // loaded.
    Vehiculo("B.14", "MOD-1",
             {{"ind_ded_gasto", "0"},
              {"des_placa_sus", "SUS-1"},
              {"cod_categ_sus", "A2"},
              {"mto_gasto_sus", "75"},
              {"ind_sustitucion", "0"}});
    fila("TMPFKZEDET", {{"semana", 0}, {"casilla", "712"}, {"i_valor", "500"}});
    auto w = Registro_(2, "B.14", "MOD-1");
    EXPECT_EQ(w->c.optCategVeh->Seleccionado(), 4);
    // Category and plate are locked when modifying, so the row is saved under the key it was
    // loaded by.
    EXPECT_FALSE((*w->c.optCategVeh)[4]->isEnabled());
    EXPECT_FALSE(w->c.txtPlaca->isEnabled());
    EXPECT_EQ(w->c.txtcosto->Text(), "60000");
    EXPECT_EQ(w->c.mkeFecIng->Text(), "01/03/2017");
    EXPECT_EQ(w->c.lblCondicion->Caption(), "Alquilado");
    EXPECT_EQ(Monto(w->c, v::kOtros)->Text(), "40");
    EXPECT_EQ(Monto(w->c, v::kTotal)->Text(), "100");
    EXPECT_EQ(w->OptGastos->Seleccionado(), 0);
    EXPECT_FALSE((*w->optSustituido)[1]->isEnabled()) << "a vehicle not identified";
    EXPECT_EQ(w->txtSustituido->Text(), "500") << "the stored box over the sum";
    // Loading sets the same controls as a user does, and this must not count as a change, or the
    // exit would ask about saving.
    EXPECT_FALSE(w->Modificado);
    EXPECT_EQ(esc.textos(), QStringList{});

    // The box holds 10 and the 5 is typed after it, giving 105. The new total is 105 + 20 + 30 +
    // 40 = 195.
    arnes::Escribe(Monto(w->c, v::kAlquiler), "5");
    EXPECT_TRUE(w->Modificado);
    arnes::Clic(w->BotonAceptar());
    EXPECT_EQ(esc.textos(), QStringList{});
    EXPECT_FALSE(w->isVisible());
    const datos::Fila f = Fila("B.14", "MOD-1");
    EXPECT_EQ(f.texto("mto_alquiler"), "105");
    EXPECT_EQ(f.texto("mto_gasto"), "195");
    EXPECT_EQ(f.texto("des_placa_sus"), "SUS-1") << "the replaced vehicle's key stays";
    EXPECT_EQ(f.texto("mto_gasto_sus"), "") << "emptied with the answer No";
    // The box keeps the 500 of the field although the row's own mto_gasto_sus has been emptied.
    EXPECT_EQ(Casilla("712"), QVariant("500"));

    // A row that is gone: the dialog closes unseen.
    frmDetVehiculos x;
    // Loaded by hand and not shown: a false from Carga tells the caller that there is nothing to
    // open.
    despachador::Entrega(
        x,
        despachador::Convierte(
            *despachador::BuscaClave("frmDetVehiculos"),
            {.Ruc = kRuc, .Modo = 2, .Clave = "frmDetVehiculos", .Parametros = {"A2", "NO-HAY"}}));
    EXPECT_FALSE(x.Carga());
}

TEST_F(Registro, LaSalidaPreguntaSoloTrasTeclear) {
    auto w = Registro_();
    // Choosing a category, a date, a condition or the deduction answer does not set Modificado, so
    // the exit closes with no question. Typing a plate, as below, or an amount does set it.
    arnes::Clic((*w->c.optCategVeh)[1]);
    arnes::Escribe(w->c.mkeFecIng, "01012018");
    arnes::Elige(w->c.cboCondicion, 1);
    arnes::Clic((*w->OptGastos)[0]);
    EXPECT_EQ(w->optSustituido->Seleccionado(), 0) << "No answers the substitution too";
    EXPECT_FALSE((*w->optSustituido)[1]->isEnabled());
    EXPECT_FALSE(w->Modificado);
    arnes::Clic(w->BotonSalir());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(esc.textos(), QStringList{});

    auto x = Registro_();
    arnes::Escribe(x->c.txtPlaca, "Q");
    EXPECT_TRUE(x->Modificado);
    // No closes the window and saves nothing; with Yes the exit would run the same checks as
    // Aceptar.
    esc.responde(mensajes::vbNo);
    arnes::Clic(x->BotonSalir());
    EXPECT_FALSE(x->isVisible());
    EXPECT_EQ(Filas(), 0);
}

TEST_F(Registro, EnviadaNoEscribe) {
    Vehiculo("A2", "ENV-1", {{"ind_sustitucion", "1"}, {"cod_motivo", "02"}});
    auto w = Registro_(2, "A2", "ENV-1", true);
    EXPECT_FALSE(w->BotonAceptar()->isEnabled());
    EXPECT_TRUE(w->BotonSalir()->isEnabled());
    // A locked window is still filled from the row: reason "02" selects the second item.
    EXPECT_EQ(w->cboSustitucion->ListIndex(), 1);
    arnes::Clic(w->BotonSalir());
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(Casilla("712").isValid());
}

// A stored one-digit reason, as a row written elsewhere may hold it, finds
// its two-digit item ("2" is "02") and adds none.
TEST_F(Registro, UnMotivoDeUnDigitoEligeSuItem) {
    for (const auto& [guardado, indice] :
         std::vector<std::pair<QString, int>>{{"1", 0}, {"2", 1}, {"02", 1}}) {
        SCOPED_TRACE(guardado.toStdString());
        // Each round stores the same key, so the row of the round before has to go first.
        db().ejecuta("DELETE FROM TMPFKZEvehic");
        Vehiculo("A2", "MOT-1", {{"ind_sustitucion", "1"}, {"cod_motivo", guardado}});
        auto w = Registro_(2, "A2", "MOT-1");
        EXPECT_EQ(w->cboSustitucion->ListIndex(), indice);
        // Three items show that the code was matched to an existing item and not added as a
        // fourth.
        EXPECT_EQ(w->cboSustitucion->ListCount(), 3);
    }
}

TEST_F(Registro, UnaEscrituraQueFallaNoDejaNada) {
    Vehiculo("A2", "ROL-1");
    auto w = Registro_(2, "A2", "ROL-1");
    // Typing 9 after the stored 10 gives 109, the amount the trigger waits for, so this update and
    // no other is refused.
    arnes::Escribe(Monto(w->c, v::kAlquiler), "9");
    // This amount goes to box 712 in the same save. The box had no row before, so its absence
    // afterwards proves that the first write was undone too.
    w->txtSustituido->setText("44");
    // Box 712 goes first; the row's own update then fails.
    db().ejecuta(
        "CREATE TRIGGER falla_vehic BEFORE UPDATE ON TMPFKZEvehic "
        "WHEN NEW.mto_alquiler = '109' BEGIN SELECT RAISE(ABORT, 'falla'); END");
    arnes::Clic(w->BotonAceptar());
    db().ejecuta("DROP TRIGGER falla_vehic");
    // ASSERT stops the test here, because back() must not be called on an empty list.
    ASSERT_FALSE(esc.textos().isEmpty());
    EXPECT_EQ(esc.cajas().back().titulo, "Error al Ejecutar Sentencia SQL");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Fila("A2", "ROL-1").texto("mto_alquiler"), "10");
    EXPECT_FALSE(Casilla("712").isValid()) << "rolled back with the row";
}

// ---- the vehicle it replaced

TEST_F(Registro, SustitutoVacioLlenoYRecargado) {
    // The row has no replaced vehicle yet. The editor must therefore open blank and not with the
    // data of the registered one.
    Vehiculo("A2", "REG-1");
    auto s = Sustituto("A2", "REG-1");
    EXPECT_EQ(s->windowTitle(), u("Detalle del vehículo sustituido"));
    EXPECT_EQ(s->c.optCategVeh->Seleccionado(), -1);
    EXPECT_EQ(s->c.txtPlaca->Text(), "");
    EXPECT_EQ(s->c.mkeFecIng->Text(), "__/__/____");
    EXPECT_EQ(s->c.cboCondicion->ListIndex(), -1);
    EXPECT_EQ(s->c.lblactividad->Caption(), "");
    EXPECT_EQ(Monto(s->c, v::kTotal)->Text(), "0");
    EXPECT_TRUE(s->c.txtPlaca->isEnabled());

    // The registered vehicle itself is refused; the same plate in another
    // category passes.
    Llena(s->c, 0, "REG-1", "15062016", "45000", {"1000", "0", "2500", "0"});
    // Category A2 with plate REG-1 is the key of the registered vehicle itself.
    arnes::Clic(s->BotonAceptar());
    EXPECT_EQ(esc.textos(), QStringList{u("El vehículo que se sustituye no de debe ser el mismo "
                                          "que el sustituido")});
    EXPECT_EQ(arnes::ConFoco(s.get()), s->c.txtPlaca);
    esc.limpia();
    arnes::Clic((*s->c.optCategVeh)[4]);
    // Now the category is B.14 and the plate is unchanged; as with stored keys, one differing part
    // makes it another vehicle.
    arnes::Clic(s->BotonAceptar());
    EXPECT_EQ(esc.textos(), QStringList{});
    EXPECT_FALSE(s->isVisible());
    const datos::Fila f = Fila("A2", "REG-1");
    // The replaced vehicle goes into the _sus columns of the registered row, with 1000 + 0 + 2500
    // + 0 = 3500 as its total. ind_sustitucion turns from 0 to 1, and the registered cost of 60000
    // stays.
    const std::map<QString, QString> esperado{
        {"cod_categ_sus", "B.14"},  {"des_placa_sus", "REG-1"},   {"fec_ing_sus", "2016-06-15"},
        {"mto_adq_sus", "45000"},   {"ind_sustitucion", "1"},     {"cod_condicion_sus", "1"},
        {"cod_actividad_sus", "2"}, {"mto_alquiler_sus", "1000"}, {"mto_dep_sus", "0"},
        {"mto_com_sus", "2500"},    {"mto_otros_sus", "0"},       {"mto_gasto_sus", "3500"},
        {"mto_adq", "60000"},       {"cnumero", "000000"}};
    for (const auto& [col, val] : esperado)
        EXPECT_EQ(col.startsWith("fec_") ? f.texto(col).left(10) : f.texto(col), val)
            << col.toStdString();

    auto r = Sustituto("A2", "REG-1");
    EXPECT_EQ(r->c.optCategVeh->Seleccionado(), 4);
    EXPECT_EQ(r->c.txtPlaca->Text(), "REG-1");
    EXPECT_EQ(r->c.mkeFecIng->Text(), "15/06/2016");
    EXPECT_EQ(Monto(r->c, v::kAlquiler)->Text(), "1000") << "as stored until left";
    // Unlike the single amounts, the total gets its separator as soon as the window is loaded.
    EXPECT_EQ(Monto(r->c, v::kTotal)->Text(), "3,500");
    EXPECT_EQ(r->c.lblactividad->Caption(), u("Administración"));
    EXPECT_FALSE(r->Modificado);
}

TEST_F(Registro, SustitutoSinPlacaNoMuestraCodigosYSeAgregaSiFalta) {
    Vehiculo("A2", "REG-2", {{"cod_condicion_sus", "2"}});
    auto s = Sustituto("A2", "REG-2");
    // The code "2" is stored but there is no replaced plate. The plate decides whether there is a
    // vehicle to show, so the code is ignored.
    EXPECT_EQ(s->c.cboCondicion->ListIndex(), -1);
    // A stored plate with an empty code: no item chosen (none was stored).
    fila("TMPFKZEvehic", {{"semana", 0},
                          {"cod_categ", "A3"},
                          {"des_placa", "REG-3"},
                          {"des_placa_sus", "S-3"},
                          {"cod_condicion_sus", ""},
                          {"cod_actividad_sus", "3"}});
    // Here a plate is stored, so the codes count: activity "3" selects its item, while the empty
    // condition code selects none.
    auto t = Sustituto("A3", "REG-3");
    EXPECT_EQ(t->c.cboCondicion->ListIndex(), -1);
    EXPECT_EQ(t->c.lblactividad->Caption(), u("Representación"));

    // The registered row gone meanwhile: added again under its key.
    auto x = Sustituto("A4", "GONE-1");
    // No row exists for A4 and GONE-1, so there is nothing to update. The accept must insert one
    // that carries both the registered key and the replaced vehicle.
    Llena(x->c, 0, "S-4");
    arnes::Clic(x->BotonAceptar());
    EXPECT_EQ(esc.textos(), QStringList{});
    EXPECT_EQ(Fila("A4", "GONE-1").texto("des_placa_sus"), "S-4");
    EXPECT_EQ(Fila("A4", "GONE-1").texto("semana"), "0");
}

// ---- box 877's list

std::unique_ptr<frmVehiculos> Lista(bool enviada = false) {
    // The list reads its rows on opening, so a test must store them before this call or use
    // Recarga afterwards.
    auto w = std::make_unique<frmVehiculos>();
    const despachador::Argumentos a{.Ruc = " " + kRuc + " ",
                                    .Modo = 1,
                                    .Clave = "frmVehiculos",
                                    .DesdeHistorico = enviada,
                                    .Correlativo = enviada ? "002" : "",
                                    .Parametros = {"", ""}};
    despachador::Entrega(*w, despachador::Convierte(*despachador::BuscaClave(a.Clave), a));
    arnes::Muestra(w.get());
    return w;
}

TEST_F(Registro, ListaMuestraLosVehiculosYGuardaLasCuentas) {
    // LIS-1 has a replaced vehicle and LIS-2 is not identified for the deduction; the SI and the
    // NO checked in the last columns come from these two values.
    Vehiculo("A3", "LIS-1", {{"ind_sustitucion", "1"}, {"mto_gasto_sus", "70"}});
    Vehiculo("B.13", "LIS-2", {{"ind_ded_gasto", "0"}});
    fila("TMPFKZEDET", {{"semana", 0}, {"casilla", "710"}, {"i_valor", "1234"}});
    fila("TMPFKZEDET", {{"semana", 0}, {"casilla", "711"}, {"i_valor", "2"}});
    auto w = Lista();
    EXPECT_EQ(w->windowTitle(), u("Información de Vehículos"));
    EXPECT_EQ(w->cmdAccion->elementos().size(), 3u) << "no Salir";
    EXPECT_EQ(w->txtValor[710]->Text(), "1,234");
    EXPECT_EQ(w->txtValor[711]->Text(), "2");
    EXPECT_EQ(w->grdLista->Filas(), 2);
    EXPECT_EQ(w->grdLista->Columna(4).Caption(), u("Costo de Aqduisición"));
    EXPECT_EQ(w->grdLista->Columna(7).Caption(), "Gastos de  Alquiler");
    EXPECT_EQ(w->grdLista->TextoCelda(0, 1), "De 1,501 a 2,000 cc.");
    EXPECT_EQ(w->grdLista->TextoCelda(1, 1), "B.13") << "translated for A2-A4 only";
    EXPECT_EQ(w->grdLista->TextoCelda(0, 3), "01/03/2017");
    EXPECT_EQ(w->grdLista->TextoCelda(0, 5), "Alquilado");
    EXPECT_EQ(w->grdLista->TextoCelda(0, 6), "REPRESENTACION");
    EXPECT_EQ(w->grdLista->TextoCelda(1, 12), "NO");
    EXPECT_EQ(w->grdLista->TextoCelda(0, 13), "SI");

    // A count is shown whole and positive, and leaving it again keeps it.
    arnes::Enfoca(w->txtValor[710]);
    // setText does not pass through the key filter, so the minus gets into the box and is removed
    // when the box is left.
    w->txtValor[710]->setText("-5");
    arnes::Enfoca(w->txtValor[711]);
    EXPECT_EQ(w->txtValor[710]->Text(), "5");
    // The box holds 2. The x is refused and the 1 is typed after it, giving 21.
    arnes::Escribe(w->txtValor[711], "x1");
    arnes::Enfoca(w->txtValor[710]);
    EXPECT_EQ(w->txtValor[711]->Text(), "21") << "letters refused";
    w->txtValor[711]->setText("3");
    // Moving the focus first lets box 711 finish its leave handling before the save. The counts 5
    // and 3 respect the rule that the total may not be below the assigned ones.
    arnes::Enfoca(w->CmdGrabar);
    arnes::Clic(w->CmdGrabar);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Casilla("710"), QVariant("5"));
    EXPECT_EQ(Casilla("711"), QVariant("3"));

    // Cancelar keeps the stored counts; blank counts on Aceptar remove them.
    auto x = Lista();
    x->txtValor[710]->setText("9");
    arnes::Clic(x->CmdCancelar);
    EXPECT_EQ(Casilla("710"), QVariant("5"));
    auto y = Lista();
    y->txtValor[710]->setText("");
    y->txtValor[711]->setText("");
    // With vehicles stored, two blank counts are accepted. Their rows are deleted, not kept with
    // an empty value.
    arnes::Clic(y->CmdGrabar);
    EXPECT_EQ(esc.textos(), QStringList{});
    EXPECT_FALSE(Casilla("710").isValid());
    EXPECT_FALSE(Casilla("711").isValid());
}

TEST_F(Registro, ListaLasComprobacionesAntesDeNuevoYAceptar) {
    const QString inferior =
        u("Sr. Contribuyente el número de vehículos totales de su propiedad y/o posesión no puede "
          "ser inferior al número de vehículos que está informando, por favor revise y corrija");
    struct Caso {
        // c710 is the total and c711 the assigned count; an empty texto means that the editor
        // opens. A total of "0" is reported before the blank beside it. "1,200" with "900" passes
        // only when both are compared as whole numbers: as text, or read up to the comma, 1,200
        // would come out lower.
        const char *c710, *c711;
        QString texto;
    } casos[] = {
        {"3", "5", inferior},
        {"", "",
         u("Ingrese el número TOTAL de Vehículos de propiedad y/o en posesión de la "
           "Empresa ")},
        {"0", "",
         u("El número TOTAL de Vehículos de propiedad y/o en posesión de la Empresa debe "
           "ser mayor a cero ")},
        {"4", "0",
         u("El número total de Vehículos asignados a actividades de dirección, "
           "representación y Administración (Deducibles o no deducibles) debe ser "
           "mayor a cero ")},
        {"4", "",
         u("Ingrese el número total de Vehículos asignados a actividades de dirección, "
           "representación y Administración (Deducibles o no deducibles)")},
        {"1,200", "900", QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.c710);
        esc.limpia();
        abiertas.clear();
        auto w = Lista();
        w->txtValor[710]->setText(c.c710);
        w->txtValor[711]->setText(c.c711);
        // Button 0 is Nuevo. The counts are checked before the editor opens, so a refusal must
        // leave abiertas empty.
        arnes::Clic((*w->cmdAccion)[0]);
        if (c.texto.isEmpty()) {
            EXPECT_EQ(esc.textos(), QStringList{});
            // No script is set for the editor, so it is closed untouched, and an untouched editor
            // asks nothing.
            EXPECT_EQ(abiertas, QStringList{"frmDetVehiculos"});
        } else {
            EXPECT_EQ(esc.textos(), QStringList{c.texto});
            EXPECT_EQ(esc.cajas().back().titulo, w->windowTitle());
            EXPECT_TRUE(abiertas.isEmpty());
        }
    }
    // Aceptar: the counts' order first, then a vehicle is needed.
    esc.limpia();
    auto w = Lista();
    w->txtValor[710]->setText("3");
    w->txtValor[711]->setText("5");
    arnes::Clic(w->CmdGrabar);
    EXPECT_EQ(esc.textos(), QStringList{inferior});
    esc.limpia();
    // Aceptar lets the blank count pass, where Nuevo would refuse it. With no vehicle stored, the
    // only message left is the one asking for a vehicle.
    w->txtValor[711]->setText("");
    arnes::Clic(w->CmdGrabar);
    EXPECT_EQ(esc.textos(), QStringList{u("Sr. Contribuyente debe ingresar algún vehículo ")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(Casilla("710").isValid());
}

TEST_F(Registro, ListaNuevoYEliminarReescribeLa712) {
    Vehiculo("A2", "DEL-1", {{"ind_sustitucion", "1"}, {"mto_gasto_sus", "70"}});
    Vehiculo("A3", "DEL-2", {{"ind_sustitucion", "1"}, {"mto_gasto_sus", "30"}});
    fila("TMPFKZEDET", {{"semana", 0}, {"casilla", "712"}, {"i_valor", "100"}});
    // Adds NEW-1 in category A4 with No for the deduction. Neither the cost limit nor the quota
    // applies then, and as it replaces no vehicle the sum behind box 712 stays at 70 + 30 = 100.
    guion["frmDetVehiculos"] = [](controles::Ventana& e) {
        auto& r = static_cast<frmDetVehiculos&>(e);
        Llena(r.c, 2, "NEW-1");
        Responde(r, 0);
        arnes::Clic(r.BotonAceptar());
    };
    auto w = Lista();
    // Nuevo opens the editor only with valid counts, and 5 in total with 3 assigned passes.
    w->txtValor[710]->setText("5");
    w->txtValor[711]->setText("3");
    arnes::Clic((*w->cmdAccion)[0]);
    EXPECT_EQ(esc.textos(), QStringList{});
    EXPECT_EQ(w->grdLista->Filas(), 3) << "read again after the editor";
    EXPECT_EQ(w->FilaActual(), 0);

    w->grdLista->setRow(0);
    // The order of the grid is not assumed. The plate of row 0 is read before the deletion and
    // decides which row must vanish and which sum must remain.
    const QString borra = w->TextoFila("des_placa");
    esc.responde(mensajes::vbYes);
    arnes::Clic((*w->cmdAccion)[2]);
    EXPECT_EQ(esc.textos(), QStringList{u("¿ Esta seguro de eliminar el registro ? ")});
    EXPECT_TRUE(Fila(borra == "DEL-1" ? "A2" : borra == "DEL-2" ? "A3" : "A4", borra).vacia());
    // Box 712 must hold the expenses of the replaced vehicles that are left: 100 - 70 = 30 without
    // DEL-1, 100 - 30 = 70 without DEL-2, and the full 100 if NEW-1 goes.
    const double queda = borra == "DEL-1" ? 30 : borra == "DEL-2" ? 70 : 100;
    EXPECT_EQ(Casilla("712"), QVariant(QString::number(queda)));

    // Every substituted vehicle gone: box 712 stays, with "0".
    db().ejecuta("DELETE FROM TMPFKZEvehic WHERE des_placa <> 'NEW-1'");
    // The rows were deleted directly in the table, so the grid has to be read again before row 0
    // can stand for NEW-1.
    w->Recarga();
    w->grdLista->setRow(0);
    esc.responde(mensajes::vbYes);
    arnes::Clic((*w->cmdAccion)[2]);
    EXPECT_EQ(Filas(), 0);
    EXPECT_EQ(Casilla("712"), QVariant("0"));
}

TEST_F(Registro, ListaEnviadaSoloCancela) {
    Vehiculo("A2", "ENV-2");
    auto w = Lista(true);
    // On a sent declaration saving, adding and deleting are off. Cancelar stays enabled so that
    // the window can be closed.
    EXPECT_FALSE(w->CmdGrabar->isEnabled());
    EXPECT_FALSE((*w->cmdAccion)[0]->isEnabled());
    EXPECT_FALSE((*w->cmdAccion)[2]->isEnabled());
    EXPECT_TRUE(w->CmdCancelar->isEnabled());
    arnes::Clic(w->CmdCancelar);
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
