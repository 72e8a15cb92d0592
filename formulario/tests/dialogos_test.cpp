// Every dialog of the dispatcher's table that is part of the program, given
// its row's values as the dispatcher gives them and loaded unseen: each value
// of the row arrives (a shared role through the Contexto, the dialog's own
// ones read by it), with a conditional value passed and withheld.
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <memory>
#include <set>

#include "comun/datos/datos.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/marco/dialogo_fila.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/ventana.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/suite_instalada.h"

namespace {

using despachador::Argumentos;
using despachador::Cuando;

class Dialogos : public pruebas::SuiteInstalada {
protected:
    void SetUp() override {
        SuiteInstalada::SetUp();
        estado::Reinicia();
        ventanas::RegistraTodas();
        estado::BaseDatos = &db();
        estado::ArchivoBase = db().ruta();
        estado::objUtilitario = &util;
        estado::Formulario = "0KZO";
        estado::Ejercicio = "2018";
        estado::RutaSistema = suite().carpeta();
        estado::RutaTemporal = suite().temporal();
        estado::RutaReportes = suite().reportes();
        estado::UsuarioSistema = "USUARIO";
        controles::InstalaProveedorBase([] { return estado::BaseDatos; });
        // A window a load opens in turn is recorded, not shown.
        ventanas::EstableceMostrador([](controles::Ventana*) { return int(QDialog::Rejected); });
    }
    void TearDown() override {
        ventanas::EstableceMostrador({});
        controles::InstalaProveedorBase(nullptr);
        estado::Reinicia();
    }

    arnes::Escenario esc;
    utilitario::Utilitario util;
};

// The arguments of a call with every entry the row takes, none of the
// conditions holding, or the one given holding.
Argumentos ArgumentosDe(const despachador::Fila& fila, Cuando cumplida) {
    int entradas = 0;
    for (const despachador::Propiedad& p : fila.propiedades)
        entradas = std::max(entradas, p.indice + 1);
    Argumentos a{.Ruc = "20100000001",
                 .Modo = 1,
                 .Clave = fila.clave,
                 .Texto = "100",
                 .Casilla = "100",
                 .Correlativo = "001"};
    for (int i = 0; i < entradas; ++i) a.Parametros << QString("1");
    switch (cumplida) {
        case Cuando::Siempre:
            break;
        case Cuando::Casilla539:
            a.Casilla = "539";
            break;
        case Cuando::CasillaMinaOLote:
            a.Casilla = "1";
            break;
        case Cuando::TextoMinaOLote:
            a.Texto = "1";
            break;
    }
    return a;
}

// Every row of the dispatcher opens a dialog the program registers: a row
// whose dialog is missing from ventanas_programa.cpp fails here, by name.
TEST_F(Dialogos, CadaFilaDelDespachadorTieneSuDialogo) {
    // Rows the program keeps without a dialog of its own, each with its reason.
    const std::set<QString> excepciones{};
    QStringList faltan;
    for (const despachador::Fila& fila : despachador::Tabla())
        if (!ventanas::Disponible(fila.dialogo) && !excepciones.count(fila.clave))
            faltan << fila.clave + " -> " + fila.dialogo;
    EXPECT_TRUE(faltan.isEmpty()) << "sin diálogo registrado: " << faltan.join(", ").toStdString();
}

TEST_F(Dialogos, CadaValorDeSuFilaLlegaAlDialogo) {
    int abiertos = 0;
    for (const despachador::Fila& fila : despachador::Tabla()) {
        if (!ventanas::Disponible(fila.dialogo)) continue;
        // Siempre stands for "no condition holds".
        std::set<Cuando> casos{Cuando::Siempre};
        for (const despachador::Propiedad& p : fila.propiedades) casos.insert(p.cuando);
        for (Cuando caso : casos) {
            const Argumentos a = ArgumentosDe(fila, caso);
            const QString donde = fila.clave + " (condición " + QString::number(int(caso)) + ")";
            SCOPED_TRACE(donde.toStdString());
            const despachador::Valores valores = despachador::Convierte(fila, a);
            std::unique_ptr<controles::Ventana> v(ventanas::Crea(fila.dialogo));
            ASSERT_NE(v, nullptr);
            try {
                despachador::Entrega(*v, valores);
                v->Carga();
            } catch (const datos::ErrorBase& e) {
                ADD_FAILURE() << e.numero() << " " << e.descripcion().toStdString();
            }
            for (const auto& [nombre, valor] : valores.todos())
                EXPECT_TRUE(despachador::EsRolCompartido(nombre) ||
                            valores.leidos().contains(nombre))
                    << "no leído: " << nombre.toStdString();
            esc.limpia();
            ++abiertos;
        }
    }
    EXPECT_GT(abiertos, 0);
}

// A row editor's message names a stored field as the window labels it: every
// field of every register has a name other than its column.
TEST_F(Dialogos, CadaCampoDeUnRegistroTieneSuNombreEnLaVentana) {
    QStringList sinNombre;
    int campos = 0;
    for (const despachador::Fila& fila : despachador::Tabla()) {
        if (!ventanas::Disponible(fila.dialogo)) continue;
        std::unique_ptr<controles::Ventana> v(ventanas::Crea(fila.dialogo));
        auto* registro = dynamic_cast<controles::DialogoFila*>(v.get());
        if (!registro) continue;
        try {
            despachador::Entrega(*registro,
                                 despachador::Convierte(fila, ArgumentosDe(fila, Cuando::Siempre)));
            registro->Carga();
        } catch (const datos::ErrorBase& e) {
            ADD_FAILURE() << fila.clave.toStdString() << ": " << e.descripcion().toStdString();
        }
        for (const controles::DialogoFila::Campo* c : registro->todos()) {
            const auto* w = qobject_cast<const QWidget*>(c->control);
            // a field the window does not show now, or that only the program fills
            if (c->columna.isEmpty() || !c->control || (w && !w->isVisibleTo(registro))) continue;
            ++campos;
            if (controles::DialogoFila::NombreDe(*c) == c->columna)
                sinNombre << fila.dialogo + "." + c->columna;
        }
        esc.limpia();
    }
    EXPECT_GT(campos, 0);
    EXPECT_TRUE(sinNombre.isEmpty()) << sinNombre.join(", ").toStdString();
}

}  // namespace
