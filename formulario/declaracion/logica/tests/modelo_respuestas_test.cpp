// The answers model: a write of a new value tells once, the same value
// nothing, and the domain's questions read what was written.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "formulario/declaracion/logica/respuestas.h"

using namespace declaracion;
using calculo::Pregunta;
using calculo::SiNo;

namespace {

struct Modelo : ::testing::Test {
    ModeloRespuestas r;
    std::vector<ModeloRespuestas::Aviso> avisos;
    void SetUp() override {
        r.Cambio = [this](const ModeloRespuestas::Aviso& a) { avisos.push_back(a); };
    }
};

TEST_F(Modelo, UnaEscrituraAvisaUnaVezYLaMismaNada) {
    using D = ModeloRespuestas::Dato;
    struct Caso {
        const char* nombre;
        std::function<void(ModeloRespuestas&)> escribe;
        D dato;
    } casos[] = {
        {"eleccion", [](ModeloRespuestas& r) { r.Elige(Pregunta::Mineria, 1); }, D::Eleccion},
        {"codigo", [](ModeloRespuestas& r) { r.setIdentificacion(803, "1"); }, D::Identificacion},
        {"beneficio", [](ModeloRespuestas& r) { r.setCodigoBeneficio("3"); }, D::Beneficio},
        {"pagina", [](ModeloRespuestas& r) { r.setPaginaAmazonia(true); }, D::PaginaAmazonia},
        {"sector",
         [](ModeloRespuestas& r) { r.setImpuestoSector(calculo::Sector::Hidrocarburos, "700"); },
         D::Sector},
        {"renta", [](ModeloRespuestas& r) { r.setRentaRectificada(true); }, D::Renta},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        avisos.clear();
        c.escribe(r);
        ASSERT_EQ(avisos.size(), 1u);
        EXPECT_EQ(avisos[0].dato, c.dato);
        c.escribe(r);
        EXPECT_EQ(avisos.size(), 1u) << "the same value again tells nothing";
    }
    EXPECT_EQ(avisos.size(), 1u);
    // An empty code over none is no change; the code's box is told.
    avisos.clear();
    r.setIdentificacion(805, "");
    EXPECT_TRUE(avisos.empty());
    ModeloRespuestas::Codigos codigos{r};
    codigos[805] = "0";
    EXPECT_EQ(r.Identificacion(805), "0");
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].casilla, 805);
}

TEST_F(Modelo, LasPreguntasLeenLoElegido) {
    EXPECT_EQ(r.Plan(), calculo::PlanCuentas::SinElegir);
    EXPECT_EQ(r.Mineria(), SiNo::SinRespuesta);
    r.Elige(Pregunta::Plan, 1);
    r.Elige(Pregunta::Regimen, 2);
    r.Elige(Pregunta::Zona, 1);
    r.Elige(Pregunta::Mineria, 0);
    r.Elige(Pregunta::Beneficio, 1);
    EXPECT_EQ(r.Plan(), calculo::PlanCuentas::Revisado);
    EXPECT_EQ(r.Regimen(), calculo::RegimenRenta::Mype);
    EXPECT_EQ(r.Zona(), calculo::ZonaAmazonia::Dos);
    EXPECT_EQ(r.Mineria(), SiNo::No);
    EXPECT_EQ(r.Beneficio(), SiNo::Si);
    EXPECT_EQ(r.Eleccion(Pregunta::Plan), 1);

    // The rectification switches: unanswered, an original, a rectification
    // with and without the income tax.
    struct Caso {
        int rectifica;
        bool renta;
        bool abiertoPorSi, condicion;
    } casos[] = {{-1, false, true, false},
                 {0, false, true, true},
                 {1, false, false, false},
                 {1, true, true, true}};
    for (const Caso& c : casos) {
        r.Elige(Pregunta::Rectifica, c.rectifica);
        r.setRentaRectificada(c.renta);
        EXPECT_EQ(r.AbiertoPorSi(), c.abiertoPorSi) << c.rectifica << c.renta;
        EXPECT_EQ(r.CondicionRectifica(), c.condicion) << c.rectifica << c.renta;
    }
}

TEST(FamiliasDeRespuestas, CadaPreguntaTieneSuFamilia) {
    for (int i = 0; i < calculo::kPreguntas; ++i) {
        const auto p = Pregunta(i);
        EXPECT_EQ(PreguntaDe(QString::fromLatin1(FamiliaDe(p))), p) << FamiliaDe(p);
    }
    EXPECT_EQ(PreguntaDe(u"OptITF"), std::nullopt);
}

}  // namespace
