/*
 * Checks how a key and its arguments become the named values of a dialog, and how the dialog's
 * outcome returns to the caller. The table and conversion tests go through BuscaClave and
 * Convierte and open no window. The Despachador tests run AbreFormulario from end to end: they
 * register Prueba under the class names the table gives and replace the showing of windows with a
 * function that records the context and then acts as the user. Since a dialog is gone when the
 * call returns, Prueba leaves its traces in static members. The last test covers reading values by
 * name.
 */
#include "formulario/shell/despachador.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSet>
#include <stdexcept>
#include <vector>

#include "comun/datos/datos.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/ventana.h"
#include "formulario/shell/ventanas.h"

namespace {

using namespace despachador;

// Gives the names in the order Valores holds them, so a comparison checks which conditional values
// are present as well as their order.
QStringList nombres(const Valores& v) {
    QStringList n;
    for (const auto& [nombre, valor] : v.todos()) n << nombre;
    return n;
}

// Converts without opening anything. The arguments come by value, so setting the key does not
// touch the caller's copy, which the tests reuse. A key with no row throws logic_error, which
// NumeroError does not catch, so a mistyped key cannot pass for a conversion error.
Valores De(const QString& clave, Argumentos a) {
    a.Clave = clave;
    const Fila* f = BuscaClave(clave);
    if (!f) throw std::logic_error("sin fila");
    return Convierte(*f, a);
}

// Turns an expected error into a number to compare. 0 means that nothing was thrown; exceptions of
// other types go through and fail the test.
int NumeroError(const std::function<void()>& f) {
    try {
        f();
    } catch (const datos::ErrorBase& e) {
        return e.numero();
    }
    return 0;
}

TEST(TablaDeClaves, ClavesExactasYUnicas) {
    QSet<QString> claves;
    for (const Fila& f : Tabla()) {
        EXPECT_FALSE(claves.contains(f.clave)) << f.clave.toStdString();
        claves.insert(f.clave);
    }
    // The number of rows is fixed here on purpose: adding or removing a key has to change this
    // line too.
    EXPECT_EQ(claves.size(), 57);
    // Keys are matched with their exact case. "frmanexo128" finds its row, but "FrmAnexo128", the
    // name of the dialog itself, does not.
    EXPECT_EQ(BuscaClave("frmanexo128")->dialogo, "FrmAnexo128");
    EXPECT_EQ(BuscaClave("FrmAnexo128"), nullptr);
    // A key need not resemble its dialog: this one opens a class with quite another name.
    EXPECT_EQ(BuscaClave("frmAnexo127")->dialogo, "frmSaldoFavorEjercAnt");
    EXPECT_EQ(BuscaClave("frasiscasillasef")->caja, "TxtTotalImp");
    EXPECT_EQ(BuscaClave("frmrentaInternacional")->dialogo, "frmRentaInternacional");
    EXPECT_EQ(BuscaClave("frmImportarU41"), nullptr);
}

TEST(Conversiones, EntradasCondicionales) {
    // Each case starts again from this copy, so no entry of one case can leak into the next.
    const Argumentos base{.Ruc = "20100070970", .Correlativo = "002"};
    Argumentos a = base;
    // Parametros is empty here. Casilla "125" adds no conditional values, so the missing entries
    // are not asked for and raise no error.
    a.Casilla = "125";  // no entries needed
    EXPECT_EQ(
        nombres(De("frmAnexo136", a)),
        QStringList({"RucDeclarante", "ModoApertura", "DesdeHistorico", "Correlativo", "Casilla"}));
    // The blanks around "1" do not prevent the match, and the three entries become NroAnexo,
    // NumConcLote and Regimen in that order.
    a.Casilla = " 1 ";
    a.Parametros = {"3", "LOTE-7", "2"};
    const Valores mina = De("frmAnexo136", a);
    EXPECT_EQ(nombres(mina),
              QStringList({"RucDeclarante", "ModoApertura", "DesdeHistorico", "Correlativo",
                           "Casilla", "NroAnexo", "NumConcLote", "Regimen"}));
    EXPECT_EQ(mina.texto("NumConcLote"), "LOTE-7");

    a = base;
    a.Parametros = {"1", "Desc", "100", "4150", "90"};
    // Unlike the case above, the comparison here is exact: " 539" with its leading blank does not
    // count as "539".
    for (const char* c : {"540", "731", " 539"}) {
        a.Casilla = c;
        EXPECT_FALSE(De("frmAdicDeducOtros", a).tiene("MontoBaseAlterno")) << c;
    }
    a.Casilla = "539";
    // Taken from entry 4, the last of the five.
    EXPECT_EQ(De("frmAdicDeducOtros", a).texto("MontoBaseAlterno"), "90");

    a = base;
    // The blank does not stop " 2" from selecting the case with the extra values, yet Casilla
    // passes on the text as it came.
    a.Texto = " 2";
    a.Parametros = {"N", "1", "x", "9", "4", "LOTE", "H"};
    const Valores credito = De("frmDetalleCredReinversIng", a);
    EXPECT_EQ(credito.texto("Casilla"), " 2");
    EXPECT_EQ(credito.texto("DetCredito"), "x");
    EXPECT_EQ(credito.texto("NroAnexo"), "4");
    EXPECT_EQ(credito.texto("NumConcLote"), "LOTE");
    EXPECT_EQ(credito.texto("Regimen"), "H");
    a.Texto = "125";
    // Drops entries 4 to 6. With Texto "125" they are not needed, so their absence must not raise
    // an error.
    a.Parametros.resize(4);
    const Valores deCasilla = De("frmDetalleCredReinversIng", a);
    EXPECT_FALSE(deCasilla.tiene("NroAnexo"));
    EXPECT_FALSE(deCasilla.tiene("Regimen"));
}

TEST(Conversiones, ValoresConvertidos) {
    Argumentos a{.Ruc = "20100070970", .Modo = 1};
    // Every entry is different, so each check below shows which position its value was read from:
    // 5000 is entry 1, 7000 entry 2 and 300 entry 3.
    a.Parametros = {"100", "5000", "7000", "300", "1"};
    const Valores anexo103 = De("frmAnexo103", a);
    // 731's limit takes the net income, 540's the gross one.
    EXPECT_EQ(anexo103.texto("BaseLimite1"), "5000");
    EXPECT_EQ(anexo103.texto("BaseLimite2"), "7000");
    EXPECT_EQ(anexo103.texto("ValorCasilla101"), "300");

    // A number loses its thousands comma and is rounded to a whole one, so "1250.6" gives "1251".
    // Empty text and text that is no number pass unchanged.
    const std::vector<std::pair<QString, QString>> formatos = {
        {"1250", "1250"}, {"", ""}, {"abc", "abc"}, {"1250.6", "1251"}, {"1,250", "1250"}};
    for (const auto& [t, esperado] : formatos) {
        a.Texto = t;
        EXPECT_EQ(De("frmAnexo127", a).valor("TotalCasilla"), QVariant(esperado))
            << t.toStdString();
    }

    // Text with blanks around it and a real number are both accepted, and both come out as
    // doubles.
    a.Parametros = {" 1500 ", 2.5, "0"};
    const Valores anexo108 = De("frmAnexo108", a);
    EXPECT_EQ(anexo108.valor("ImporteCasilla106"), QVariant(1500.0));
    EXPECT_EQ(anexo108.valor("ImporteCasilla107"), QVariant(2.5));
    a.Parametros = {"x", "1", "2"};
    EXPECT_EQ(NumeroError([&] { De("frmAnexo108", a); }), 13);

    // The same call turns one entry into a short and the other into text, whatever type each
    // arrived with.
    a.Parametros = {"120", 4150.5};
    const Valores veh = De("frmvehcas706", a);
    EXPECT_EQ(veh.valor("DiasActividad"), QVariant(short(120)));
    EXPECT_EQ(veh.valor("ValorActual"), QVariant("4150.5"));
    // 40000 is above 32767, the largest short, so it is refused rather than wrapped to a negative
    // number. The second entry is present so that the error cannot come from a missing one.
    a.Parametros = {"40000", ""};
    EXPECT_EQ(NumeroError([&] { De("frmvehcas706", a); }), 6);
    // One entry where the row reads two: a missing entry has its own error, different from a bad
    // value.
    a.Parametros = {"12"};
    EXPECT_EQ(NumeroError([&] { De("frmvehcas706", a); }), 9);

    // Just the leading digits count, so "385 casilla" gives 385, and empty text gives 0 instead of
    // an error.
    a.Texto = "385 casilla";
    a.Parametros = {"0", "1", "2", "3"};
    EXPECT_EQ(De("frmpergan", a).valor("CasillaDetalle"), QVariant(short(385)));
    a.Texto = "";
    EXPECT_EQ(De("frmpergan", a).valor("CasillaDetalle"), QVariant(short(0)));
    // The two assistants of the per-block family also take the opening mode
    // and the correlative.
    {
        Argumentos b = a;
        b.Modo = 1;
        b.Correlativo = "004";
        for (const char* clave : {"frmpergan", "frmMinOtros"}) {
            EXPECT_EQ(De(clave, b).valor("ModoApertura"), QVariant(short(1))) << clave;
            EXPECT_EQ(De(clave, b).valor("Correlativo"), QVariant("004")) << clave;
        }
    }

    // A number other than zero is true, "-1" included, and a null value is false. Text that is
    // neither a number nor a truth word raises an error, as checked after the loop.
    const std::vector<std::pair<QVariant, bool>> banderas = {
        {"1", true}, {"0", false}, {true, true}, {"True", true}, {"-1", true}, {QVariant(), false}};
    for (const auto& [v, esperado] : banderas) {
        a.Parametros = {"1", "C", "", v};
        EXPECT_EQ(De("frmDetalleMineras", a).valor("NoVinculada"), QVariant(esperado));
    }
    a.Parametros = {"1", "C", "", "abc"};
    EXPECT_EQ(NumeroError([&] { De("frmDetalleMineras", a); }), 13);
    // Whether the record's result from exposure to inflation applies: entry 2.
    for (const char* clave : {"frmDetalleMineras", "frmDetalleHidrocarburos"})
        for (const auto& [v, esperado] :
             std::vector<std::pair<QVariant, bool>>{{"1", true}, {"0", false}, {"", false}}) {
            a.Parametros = {"1", "C", v, "0"};
            EXPECT_EQ(De(clave, a).valor("AplicaREI"), QVariant(esperado)) << clave;
        }
    // This flag is compared as text with "1": the integer 1 passes because it reads as "1", but
    // "01" does not, although it is the same number.
    for (const auto& [v, esperado] :
         std::vector<std::pair<QVariant, bool>>{{"1", true}, {"01", false}, {1, true}}) {
        a.Parametros = {"1", "L", "", v};
        EXPECT_EQ(De("frmDetalleHidrocarburos", a).valor("ConOtrosContratos"), QVariant(esperado));
    }

    a.Modo = 2;
    EXPECT_EQ(De("frmVehiculos", a).valor("Accion"), QVariant(short(2)));
    // Both dialogs give Accion as a short, but frmVehiculos refuses 300 while frmNoDomic takes it.
    // The accepted range belongs to the row, not to the type of the result.
    a.Modo = 300;
    EXPECT_EQ(NumeroError([&] { De("frmVehiculos", a); }), 6);
    EXPECT_EQ(De("frmNoDomic", a).valor("Accion"), QVariant(short(300)));
}

// A dialog that records what it was given.
class Prueba : public controles::Ventana, public ConEntradas {
public:
    // The box is created under the name the table gives for reading a total, so the dispatcher can
    // find it in this dialog.
    Prueba() {
        total = new controles::CajaTexto(this, "TxtTotalImp");
        ++creadas;
        ultima = this;
    }
    // Notes whether the window was already loaded when the values arrived; they have to come first
    // so that the load can use them.
    void RecibeEntradas(const Valores& v) override {
        entradas = v;
        cargadaAlRecibir = Cargada();
    }
    bool Form_Load() override { return !fallaCarga; }
    controles::CajaTexto* total;
    // Static, because a test has no dialog in hand to set it on: AbreFormulario creates the object
    // itself.
    static inline bool fallaCarga = false;
    Valores entradas;
    // Starts as true so that a check for false passes only if RecibeEntradas was really called.
    bool cargadaAlRecibir = true;
    static inline int creadas = 0;
    // A QPointer becomes null when its object is destroyed, which is how the tests see that the
    // dialog was released.
    static inline QPointer<Prueba> ultima;
};

class Despachador : public ::testing::Test {
protected:
    void SetUp() override {
        Prueba::creadas = 0;
        Prueba::fallaCarga = false;
        // The context is copied before alMostrar runs, so contextos holds what the dialog was
        // given and not what the test wrote into it.
        ventanas::EstableceMostrador([this](controles::Ventana* v) {
            contextos.push_back(v->Contexto);
            if (alMostrar) alMostrar(*v);
            return int(QDialog::Accepted);
        });
    }
    // The function set above captures this and must not outlive the fixture. The classes are
    // withdrawn as well, since another test relies on a dialog that is not registered.
    void TearDown() override {
        ventanas::EstableceMostrador({});
        for (const QString& c : registradas) ventanas::Registra(c, {});
    }
    void registra(const QString& clase) {
        ventanas::Registra(clase, [] { return new Prueba; });
        registradas << clase;
    }

    arnes::Escenario esc;
    std::vector<controles::ContextoDialogo> contextos;
    // What the user does while the dialog is open. Left empty, the dialog is simply closed.
    std::function<void(controles::Ventana&)> alMostrar;
    QStringList registradas;
};

// Two different refusals: a key with no row returns nothing in silence, while a row whose dialog
// is not registered also tells the user, by the dialog's name and not the key.
TEST_F(Despachador, ClaveDesconocidaONoConstruida) {
    EXPECT_FALSE(AbreFormulario({.Clave = "frmImportarU41"}).isValid());
    EXPECT_FALSE(AbreFormulario({.Clave = "FrmAnexo128"}).isValid());
    EXPECT_TRUE(esc.textos().isEmpty());
    EXPECT_FALSE(DialogoConstruido("frmImportarU41"));

    EXPECT_FALSE(DialogoConstruido("frmanexo128"));
    EXPECT_FALSE(AbreFormulario({.Clave = "frmanexo128"}).isValid());
    EXPECT_EQ(esc.textos(), QStringList({"La ventana \"FrmAnexo128\" aún no está disponible en "
                                         "esta versión del programa."}));
    EXPECT_TRUE(contextos.empty());
}

TEST_F(Despachador, DaElContextoYLeeElResultado) {
    registra("frmSaldoFavorEjercAnt");
    EXPECT_TRUE(DialogoConstruido("frmAnexo127"));
    alMostrar = [](controles::Ventana& v) {
        EXPECT_EQ(v.Contexto.Resultado, QVariant("1250"));  // preset before the load
        // Plays the user changing the total; this value, not the preset one, must come back.
        v.Contexto.Resultado = "1300";
    };
    const QVariant r = AbreFormulario({.Ruc = "20100070970",
                                       .Modo = 1,
                                       .Clave = "frmAnexo127",
                                       .Texto = "1250",
                                       .Casilla = "127",
                                       .DesdeHistorico = true,
                                       .Correlativo = "003"});
    EXPECT_EQ(r, QVariant("1300"));
    ASSERT_EQ(contextos.size(), 1u);
    const controles::ContextoDialogo& c = contextos[0];
    EXPECT_EQ(c.RucDeclarante, "20100070970");
    EXPECT_EQ(c.ModoApertura, 1);
    EXPECT_TRUE(c.DesdeHistorico);
    EXPECT_EQ(c.Correlativo, "003");
    // The call passes Casilla "127", but the row does not list it, so it must not reach the
    // context.
    EXPECT_EQ(c.Casilla, "");  // not a value of this dialog
    EXPECT_EQ(c.Accion, 0);
    EXPECT_TRUE(Prueba::ultima.isNull());  // released when the call returns
}

// Covers three ways of returning: the text of a box, an empty text for a row dialog, and nothing
// at all. The first two calls also set Resultado to show that it is ignored.
TEST_F(Despachador, ResultadosDeCajaDeFilaYNinguno) {
    registra("frmAsisCasillasEF");
    registra("frmDetVehiculos");
    registra("frmcabEmpresarial");
    alMostrar = [](controles::Ventana& v) {
        auto& p = dynamic_cast<Prueba&>(v);
        EXPECT_FALSE(p.cargadaAlRecibir);
        // The total comes back exactly as typed, comma included.
        p.total->setText("15,300");
        v.Contexto.Resultado = "no se lee";
    };
    const QVariant total = AbreFormulario(
        {.Ruc = "1", .Clave = "frasiscasillasef", .Parametros = {"480", "Caja y bancos"}});
    EXPECT_EQ(total, QVariant("15,300"));
    EXPECT_EQ(contextos.back().Casilla, "480");

    const QVariant fila = AbreFormulario(
        {.Ruc = "1", .Modo = 2, .Clave = "frmDetVehiculos", .Parametros = {"A", "ABC-123"}});
    // The answer is a valid empty string and not an invalid value, so the caller can tell it from
    // a dialog that never opened.
    EXPECT_EQ(fila.typeId(), QMetaType::QString);
    EXPECT_EQ(fila.toString(), "");
    EXPECT_EQ(contextos.back().Accion, 2);

    alMostrar = [](controles::Ventana& v) {
        // For this dialog the contract code is taken from the Correlativo argument, "017".
        EXPECT_EQ(dynamic_cast<Prueba&>(v).entradas.texto("CodContrato"), "017");
    };
    EXPECT_FALSE(
        AbreFormulario(
            {.Clave = "frmcabEmpresarial", .Correlativo = "017", .Parametros = {"Consorcio"}})
            .isValid());
}

// The row reads three entries and gets two. The conversion comes before the dialog is created, so
// the error reaches the caller with no window built and no message shown.
TEST_F(Despachador, LosErroresDeConversionLleganAlLlamador) {
    registra("FrmAnexo108");
    EXPECT_EQ(NumeroError([] {
                  AbreFormulario({.Clave = "frmAnexo108", .Parametros = {"1", "2"}});
              }),
              9);
    EXPECT_EQ(Prueba::creadas, 0);  // nothing created
    EXPECT_TRUE(contextos.empty());
    EXPECT_TRUE(esc.textos().isEmpty());
}

// What fails once the dialog exists (a statement of its load, a value its
// row lacks) is reported and the caller gets nothing, as from a failed load.
TEST_F(Despachador, LosErroresDelDialogoSeInforman) {
    registra("frmSaldoFavorEjercAnt");
    const Argumentos a{.Clave = "frmAnexo127", .Texto = "1250", .Casilla = "127"};
    // Throwing from here makes the error appear while the dialog exists, after the conversion has
    // succeeded.
    alMostrar = [](controles::Ventana&) { throw datos::ErrorBase(3078, "falla"); };
    EXPECT_FALSE(AbreFormulario(a).isValid());
    EXPECT_EQ(esc.textos(), QStringList{"Error Número : 3078\nfalla"});
    ASSERT_EQ(esc.cajas().size(), 1u);
    EXPECT_EQ(esc.cajas()[0].titulo, "Error al Ejecutar Sentencia SQL");
    EXPECT_TRUE(Prueba::ultima.isNull());

    esc.limpia();
    alMostrar = [](controles::Ventana& v) {
        // The misspelled name throws, so the line after it is never reached. The message names the
        // class and the value asked for, which is enough to find the mistake.
        dynamic_cast<Prueba&>(v).entradas.texto("TotalCasila");
        v.Contexto.Resultado = "no llega";
    };
    EXPECT_FALSE(AbreFormulario(a).isValid());
    EXPECT_EQ(esc.textos(),
              QStringList{"Error Número : 3265\nElemento no encontrado en esta colección: "
                          "frmSaldoFavorEjercAnt.TotalCasila"});

    // The same arguments work afterwards: the two failures leave nothing behind that affects the
    // next call.
    esc.limpia();
    alMostrar = [](controles::Ventana& v) { v.Contexto.Resultado = "1300"; };
    EXPECT_EQ(AbreFormulario(a), QVariant("1300"));
    EXPECT_TRUE(esc.textos().isEmpty());
}

// A dialog whose load fails gives nothing whatever its row reads (the
// caller's box keeps its text); one closed without a total gives "".
TEST_F(Despachador, UnaCargaFallidaNoDaResultado) {
    struct Caso {
        const char* clase;
        Argumentos a;
    };
    // One dialog for each way of giving a result: Resultado, a box, a row and none. A failed load
    // must look the same for all four.
    const std::vector<Caso> casos = {
        {"frmSaldoFavorEjercAnt", {.Clave = "frmAnexo127", .Texto = "1250"}},
        {"frmAsisCasillasEF", {.Clave = "frasiscasillasef", .Parametros = {"480", "Caja"}}},
        {"frmDetVehiculos", {.Modo = 2, .Clave = "frmDetVehiculos", .Parametros = {"A", "B"}}},
        {"frmcabEmpresarial", {.Clave = "frmcabEmpresarial", .Parametros = {"Consorcio"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clase);
        registra(c.clase);
        Prueba::fallaCarga = true;
        // If the window were shown in spite of the failed load, this would give the call a result
        // and the check below would fail.
        alMostrar = [](controles::Ventana& v) { v.Contexto.Resultado = "no llega"; };
        EXPECT_FALSE(AbreFormulario(c.a).isValid());
        Prueba::fallaCarga = false;
    }
    EXPECT_TRUE(contextos.empty()) << "nothing shown";
    EXPECT_TRUE(esc.textos().isEmpty()) << "a failed load has told the user itself";

    // Here the load works and nobody sets a total, so the caller gets a valid empty string, unlike
    // the invalid value of a failed load.
    registra("frmVehIngresosNetos");
    alMostrar = {};
    const QVariant sinTotal = AbreFormulario({.Clave = "frmVehIngresosNetos"});
    EXPECT_EQ(sinTotal.typeId(), QMetaType::QString);
    EXPECT_EQ(sinTotal.toString(), "");
}

TEST(Valores, NombreDesconocidoLanzaYCondicionalAusenteLeeVacio) {
    // Casilla "540" leaves MontoBaseAlterno out, although entry 4 is there to fill it.
    Argumentos a{.Ruc = "20100070970", .Casilla = "540"};
    a.Parametros = {"1", "Desc", "100", "4150", "90"};
    const Valores v = De("frmAdicDeducOtros", a);
    EXPECT_FALSE(v.tiene("MontoBaseAlterno"));
    // The row knows this name, so its absence reads as an empty value. A name the row does not
    // know throws instead.
    EXPECT_EQ(v.valor("MontoBaseAlterno"), QVariant());
    EXPECT_EQ(v.texto("Anexo"), "1");
    // One letter wrong, the wrong case, an empty name, and a name that belongs to another dialog's
    // row.
    for (const char* nombre : {"MontoBaseAlterna", "montobasealterno", "", "TotalCasilla"}) {
        try {
            v.valor(nombre);
            ADD_FAILURE() << "sin error: " << nombre;
        } catch (const datos::ErrorBase& e) {
            EXPECT_EQ(e.numero(), datos::ErrCampoNoExiste);
            EXPECT_TRUE(e.descripcion().endsWith(": frmAdicDeducOtros." + QString(nombre)))
                << e.descripcion().toStdString();
        }
        // Asking whether a value is present is just as strict: a misspelled name throws instead of
        // answering false, which would hide the mistake.
        EXPECT_EQ(NumeroError([&] { v.tiene(nombre); }), datos::ErrCampoNoExiste) << nombre;
    }
    // What was asked for, by the object and its copies, each name once.
    const Valores copia = v;
    copia.texto("Anexo");
    copia.texto("DescripcionCasilla");
    // MontoBaseAlterno and Anexo were each asked for twice and appear once, in the order of the
    // first request. The names that threw are not listed.
    EXPECT_EQ(v.leidos(), QStringList({"MontoBaseAlterno", "Anexo", "DescripcionCasilla"}));
}

}  // namespace
