// The location window in its two modes, on a suite database with a few
// places, the lookup installed as the program installs it.
#include "formulario/controles/ubigeo.h"

#include <gtest/gtest.h>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/frmubigeo.h"
#include "pruebas/suite_prueba.h"

namespace {

// Stored in ERROR under 0039 by the fixture and expected word for word in the message box.
const QString kError39 = "Debe seleccionar el Ubigeo.";

// One database serves all the tests, since they change only estado and never the tables. What is
// global, estado and the lookup, is reset around each test.
class Ubigeo : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        suite_ = new pruebas::SuitePrueba;
        datos::Base& db = suite_->base();  // opened while KOLPA_INI names the suite
        // The catalogue rows are replaced, so that counts and list positions are known. The codes
        // nest: 15 is a department, 1501 a province in it and 150122 a district in that.
        db.ejecuta("DELETE FROM PARAM WHERE Numero IN ('030', '031', '001')");
        const QStringList filas[] = {{"030", "15", "LIMA"},        {"030", "04", "AREQUIPA"},
                                     {"031", "1501", "LIMA"},      {"031", "0401", "AREQUIPA"},
                                     {"001", "150101", "LIMA"},    {"001", "150122", "MIRAFLORES"},
                                     {"001", "040101", "AREQUIPA"}};
        for (const QStringList& f : filas)
            db.ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                       {f[0], f[1], f[2]});
        db.ejecuta("DELETE FROM ERROR WHERE CodError = '0039'");
        db.ejecuta("INSERT INTO ERROR (CodError, DescError) VALUES ('0039', ?)", {kError39});
    }
    static void TearDownTestSuite() {
        delete suite_;
        suite_ = nullptr;
    }
    void SetUp() override {
        estado::Reinicia();
        estado::BaseDatos = &suite_->base();
    }
    void TearDown() override {
        // The lookup belongs to the UbigeoQVR class and not to a window, so it would otherwise
        // stay installed for the next test.
        controles::UbigeoQVR::EstableceConsulta({});
        estado::Reinicia();
    }
    // Button 0 accepts the choice and button 1 leaves without changing it.
    static controles::BotonComando* boton(frmUbigeo& v, int i) { return (*v.cmdAccion)[i]; }

    arnes::Escenario esc_;
    static inline pruebas::SuitePrueba* suite_ = nullptr;
};

TEST_F(Ubigeo, DireccionMuestraElCodigoDelLlamadorYDevuelveElElegido) {
    estado::UbigeoDireccion = true;
    estado::UbigeoCodigo = "150101";
    estado::UbigeoDescripcion = "LIMA-LIMA-LIMA";
    frmUbigeo v;
    arnes::Muestra(&v);
    EXPECT_EQ(v.windowTitle(), " ");
    EXPECT_EQ(v.UbigeoQVR1->codigoubigeo(), "150101");
    // LIMA and AREQUIPA, the two rows stored under 030.
    EXPECT_EQ(v.UbigeoQVR1->cboDepartamento->ListCount(), 2);

    // Index 1 is MIRAFLORES, the second of the two districts stored under 1501.
    arnes::Elige(v.UbigeoQVR1->cboDistrito, 1);
    arnes::Clic(boton(v, 0));
    EXPECT_TRUE(esc_.textos().isEmpty());
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(estado::UbigeoCodigo, "150122");
    // The label is rebuilt from the three names, so it has to change together with the code.
    EXPECT_EQ(estado::UbigeoDescripcion, "LIMA-LIMA-MIRAFLORES");
}

TEST_F(Ubigeo, UnaEleccionVaciaSeRechazaYDejaElCodigoDelLlamador) {
    estado::UbigeoDireccion = true;
    estado::UbigeoCodigo = "150101";
    estado::UbigeoDescripcion = "LIMA-LIMA-LIMA";
    frmUbigeo v;
    arnes::Muestra(&v);
    arnes::Elige(v.UbigeoQVR1->cboDepartamento, 0);  // AREQUIPA: no district yet
    arnes::Clic(boton(v, 0));
    ASSERT_EQ(esc_.textos(), QStringList{kError39});
    EXPECT_EQ(esc_.cajas()[0].estilo, mensajes::vbCritical);
    // A refusal leaves the window open so that the user can finish the choice.
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(estado::UbigeoCodigo, "150101") << "code and label keep agreeing";
    arnes::Clic(boton(v, 1));
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(estado::UbigeoCodigo, "150101");
    EXPECT_EQ(estado::UbigeoDescripcion, "LIMA-LIMA-LIMA");
}

TEST_F(Ubigeo, ZonaDaAlSelectorSusAjustesYDevuelveElCodigoDeZona) {
    struct Caso {
        QString zona, mascara, frontera, amazonia;
    };
    // The mask has a 1 at the position of the zone and 0 elsewhere: zone 1 gives 1000000000, zone
    // 2 gives 0100000000. No zone leaves all the settings empty.
    const Caso casos[] = {
        {"1", "1000000000", "A", "T"}, {"2", "0100000000", "A", "A"}, {"", "", "", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.zona.toStdString());
        estado::UbigeoDireccion = false;
        estado::UbigeoZona = c.zona;
        estado::UbigeoCodigoZona = c.zona.isEmpty() ? "" : "040101";
        frmUbigeo v;
        // Set before showing because the error box takes its title from the window, as checked for
        // the empty zone.
        v.setWindowTitle("Ubigeo Zona " + c.zona);
        arnes::Muestra(&v);
        EXPECT_EQ(v.UbigeoQVR1->zonafrontera(), c.mascara);
        EXPECT_EQ(v.UbigeoQVR1->regionamazonia(), c.mascara);
        EXPECT_EQ(v.UbigeoQVR1->selfrontera(), c.frontera);
        EXPECT_EQ(v.UbigeoQVR1->selamazonia(), c.amazonia);
        EXPECT_EQ(v.UbigeoQVR1->codigoubigeo(), estado::UbigeoCodigoZona);
        // Without a zone there is no starting code, so accepting is first refused; then LIMA, its
        // only province and its first district are chosen, which gives 150101.
        if (c.zona.isEmpty()) {
            esc_.limpia();
            arnes::Clic(boton(v, 0));
            EXPECT_EQ(esc_.textos(), QStringList{kError39});
            EXPECT_EQ(esc_.cajas()[0].titulo, "Ubigeo Zona ");
            arnes::Elige(v.UbigeoQVR1->cboDepartamento, 1);
            arnes::Elige(v.UbigeoQVR1->cboProvincia, 0);
            arnes::Elige(v.UbigeoQVR1->cboDistrito, 0);
        }
        // With a zone nothing was chosen, so the caller's 040101 must come back unchanged.
        arnes::Clic(boton(v, 0));
        EXPECT_FALSE(v.isVisible());
        EXPECT_EQ(estado::UbigeoCodigoZona, c.zona.isEmpty() ? "150101" : "040101");
    }
}

}  // namespace
