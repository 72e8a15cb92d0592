// The answers model: a write of a new value tells once, the same value
// nothing, and the domain's questions read what was written.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "formulario/declaracion/logica/respuestas.h"

using namespace declaracion;
using calculo::Pregunta;
using calculo::SiNo;

namespace {

// Googletest builds a new fixture for each TEST_F, so every test here starts with an unanswered
// model and an empty list of notices. The tests share nothing, but the rows of a table inside one
// test share the same model.
struct Modelo : ::testing::Test {
    ModeloRespuestas r;
    std::vector<ModeloRespuestas::Aviso> avisos;
    void SetUp() override {
        // The notice arrives by reference, so a copy is kept for the test to inspect after the
        // write has returned.
        r.Cambio = [this](const ModeloRespuestas::Aviso& a) { avisos.push_back(a); };
    }
};

TEST_F(Modelo, UnaEscrituraAvisaUnaVezYLaMismaNada) {
    using D = ModeloRespuestas::Dato;
    // All rows write to the one model in turn, so each must write a value its answer does not hold
    // yet. A row repeating what an earlier one left would get no notice and fail.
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
        // ASSERT stops the test here because the next line reads the first notice, which would be
        // out of range on an empty list.
        ASSERT_EQ(avisos.size(), 1u);
        EXPECT_EQ(avisos[0].dato, c.dato);
        // The list is not cleared before this second write, so a count still at 1 shows that the
        // repeat added nothing.
        c.escribe(r);
        EXPECT_EQ(avisos.size(), 1u) << "the same value again tells nothing";
    }
    EXPECT_EQ(avisos.size(), 1u);
    // An empty code over none is no change; the code's box is told.
    avisos.clear();
    // The table wrote code 803 but not 805, so 805 is still unset and reads as empty.
    r.setIdentificacion(805, "");
    EXPECT_TRUE(avisos.empty());
    // Codigos gives indexed access to the same model: an assignment through it shows up in
    // Identificacion and raises the usual notice, with the box number in casilla. "0" is a code
    // like any other, not an empty one.
    ModeloRespuestas::Codigos codigos{r};
    codigos[805] = "0";
    EXPECT_EQ(r.Identificacion(805), "0");
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].casilla, 805);
}

TEST_F(Modelo, LasPreguntasLeenLoElegido) {
    EXPECT_EQ(r.Plan(), calculo::PlanCuentas::SinElegir);
    EXPECT_EQ(r.Mineria(), SiNo::SinRespuesta);
    // Elige takes the option's index and each question reads it in its own terms: index 1 is
    // Revisado for the plan and Dos for the zone, while for a yes/no question 0 is No and 1 is Si.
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
    // Eleccion gives back the raw index, not the enum value that Plan makes of it.
    EXPECT_EQ(r.Eleccion(Pregunta::Plan), 1);

    // The rectification switches: unanswered, an original, a rectification
    // with and without the income tax.
    struct Caso {
        int rectifica;
        bool renta;
        // The two switches differ only while the question is unanswered (-1), where the first is
        // open and the second is not. At 0 both hold, and at 1 both follow the income-tax check.
        bool abiertoPorSi, condicion;
    } casos[] = {{-1, false, true, false},
                 {0, false, true, true},
                 {1, false, false, false},
                 {1, true, true, true}};
    // Both inputs are written on every pass, so nothing from the previous row can affect the next.
    for (const Caso& c : casos) {
        r.Elige(Pregunta::Rectifica, c.rectifica);
        r.setRentaRectificada(c.renta);
        EXPECT_EQ(r.AbiertoPorSi(), c.abiertoPorSi) << c.rectifica << c.renta;
        EXPECT_EQ(r.CondicionRectifica(), c.condicion) << c.rectifica << c.renta;
    }
}

// Every named answer beyond the questions: a new value tells once and names
// what changed, the same value nothing, and each reads back what was
// written; the benefit's list and the rectification's income-tax check are
// the values the calculations read, told as before.
TEST_F(Modelo, LasRespuestasConNombreAvisanLoQueCambio) {
    using D = ModeloRespuestas::Dato;
    using Fa = ModeloRespuestas::Familia;
    using Tx = ModeloRespuestas::Texto;
    using Li = ModeloRespuestas::Lista;
    using Ve = ModeloRespuestas::Verificacion;
    // Before any write a choice reads -1, not 0, because 0 is already the first option.
    EXPECT_EQ(r.Eleccion(Fa::Itan), -1);
    EXPECT_EQ(r.Valor(Tx::Ficha), "");
    EXPECT_FALSE(r.Marcada(Ve::Itf));
    struct Caso {
        const char* nombre;
        std::function<void(ModeloRespuestas&)> escribe;
        // nombra checks that the notice identifies the answer that changed, lee that the model
        // returns it.
        std::function<bool(const ModeloRespuestas::Aviso&)> nombra;
        std::function<bool(const ModeloRespuestas&)> lee;
    } casos[] = {
        {"familia", [](ModeloRespuestas& r) { r.Elige(Fa::Itan, 0); },
         [](const auto& a) { return a.dato == D::Opcion && a.familia == Fa::Itan; },
         [](const ModeloRespuestas& r) {
             // The second half checks that a neighbouring answer stays untouched, as the next
             // readers do too.
             return r.Elegido(Fa::Itan, 0) && !r.Elegido(Fa::Itf, 0);
         }},
        {"texto", [](ModeloRespuestas& r) { r.setTexto(Tx::Ficha, "0012"); },
         [](const auto& a) { return a.dato == D::Texto && a.texto == Tx::Ficha; },
         [](const ModeloRespuestas& r) {
             return r.Valor(Tx::Ficha) == "0012" && r.Valor(Tx::Folio).isEmpty();
         }},
        {"lista", [](ModeloRespuestas& r) { r.setCodigoLista(Li::TipoReorganizacion, "2"); },
         [](const auto& a) { return a.dato == D::Lista && a.lista == Li::TipoReorganizacion; },
         [](const ModeloRespuestas& r) {
             // This row must stay ahead of the "beneficio" row, which sets the benefit code to "3"
             // and would make the isEmpty check fail.
             return r.CodigoLista(Li::TipoReorganizacion) == "2" && r.CodigoBeneficio().isEmpty();
         }},
        {"beneficio", [](ModeloRespuestas& r) { r.setCodigoLista(Li::Beneficio, "3"); },
         [](const auto& a) { return a.dato == D::Beneficio; },
         [](const ModeloRespuestas& r) { return r.CodigoBeneficio() == "3"; }},
        {"verificacion", [](ModeloRespuestas& r) { r.setMarcada(Ve::ItanPagos1, true); },
         [](const auto& a) {
             return a.dato == D::Verificacion && a.verificacion == Ve::ItanPagos1;
         },
         [](const ModeloRespuestas& r) {
             return r.Marcada(Ve::ItanPagos1) && !r.Marcada(Ve::ItanPagos0);
         }},
        {"renta", [](ModeloRespuestas& r) { r.setMarcada(Ve::Renta, true); },
         [](const auto& a) { return a.dato == D::Renta; },
         [](const ModeloRespuestas& r) { return r.RentaRectificada() && r.Marcada(Ve::Renta); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        avisos.clear();
        c.escribe(r);
        ASSERT_EQ(avisos.size(), 1u);
        EXPECT_TRUE(c.nombra(avisos[0]));
        EXPECT_TRUE(c.lee(r));
        c.escribe(r);
        EXPECT_EQ(avisos.size(), 1u) << "the same value again tells nothing";
    }
    // A value written back as it was tells again.
    avisos.clear();
    // The rows above left "0012" and option 0 here, so going back to the empty text and to -1 are
    // two real changes.
    r.setTexto(Tx::Ficha, "");
    r.Elige(Fa::Itan, -1);
    EXPECT_EQ(avisos.size(), 2u);
}

// The Amazonía page's answers emptied at once: its four questions and six
// texts, in that order, each told once; nothing else touched, and nothing
// told when they are empty already.
TEST_F(Modelo, VaciarAmazoniaVaciaSusRespuestasEnOrden) {
    using D = ModeloRespuestas::Dato;
    using Tx = ModeloRespuestas::Texto;
    // Domiciliado and Telefono do not belong to the page and are filled to show that they survive.
    // The answers given as 0 count as filled, since empty is -1.
    r.Elige(Pregunta::UbicadoAmazonia, 1);
    r.Elige(Pregunta::LeyAmazonia, 0);
    r.Elige(Pregunta::DomicilioAmazonia, 1);
    r.Elige(Pregunta::Zona, 0);
    r.Elige(Pregunta::Domiciliado, 1);
    for (Tx t : {Tx::Ubigeo, Tx::OficinaRegistral, Tx::Ficha, Tx::Folio, Tx::Asiento,
                 Tx::ActivoFijoAmazonia, Tx::Telefono})
        r.setTexto(t, "1");
    // Drops the twelve notices of the filling, so that only those of VaciaAmazonia are compared.
    avisos.clear();
    r.VaciaAmazonia();
    // Each notice is turned into its family or control name, and an unexpected kind into "?", so
    // one vector comparison checks the count, the order and the kind.
    std::vector<std::string> dichos;
    for (const auto& a : avisos)
        dichos.push_back(a.dato == D::Eleccion ? FamiliaDe(a.pregunta)
                         : a.dato == D::Texto  ? ControlDe(a.texto)
                                               : "?");
    EXPECT_EQ(dichos, (std::vector<std::string>{"OptLeyAmazonia", "OptUbicAmazonia", "OptDomFiscal",
                                                "OptZona", "TxtUbigeo", "TxtOfReg", "TxtFicha",
                                                "TxtFolio", "TxtAsiento", "TxtActFijAmazonia"}));
    EXPECT_EQ(r.Zona(), calculo::ZonaAmazonia::SinElegir);
    EXPECT_EQ(r.UbicadoAmazonia(), SiNo::SinRespuesta);
    EXPECT_EQ(r.Valor(Tx::Ficha), "");
    EXPECT_EQ(r.Domiciliado(), SiNo::Si) << "only the page's answers go";
    EXPECT_EQ(r.Valor(Tx::Telefono), "1");
    avisos.clear();
    r.VaciaAmazonia();
    EXPECT_TRUE(avisos.empty());
}

TEST(FamiliasDeRespuestas, CadaPreguntaTieneSuFamilia) {
    // The cast relies on the questions being numbered from 0 without gaps. Two questions sharing a
    // family name would fail here, since the name can lead back to only one of them.
    for (int i = 0; i < calculo::kPreguntas; ++i) {
        const auto p = Pregunta(i);
        EXPECT_EQ(PreguntaDe(QString::fromLatin1(FamiliaDe(p))), p) << FamiliaDe(p);
    }
    EXPECT_EQ(PreguntaDe(u"OptITF"), std::nullopt);
    // and no other answer names a question's family or a control twice
    std::set<std::string> nombres;
    // These inserts go unchecked because the round trip above has already shown the names to be
    // distinct.
    for (int i = 0; i < calculo::kPreguntas; ++i) nombres.insert(FamiliaDe(Pregunta(i)));
    // insert returns false in second for a name already present. The set keeps growing through the
    // four loops, so a clash is caught within a kind and between kinds.
    for (int i = 0; i < ModeloRespuestas::kFamilias; ++i)
        EXPECT_TRUE(nombres.insert(FamiliaDe(ModeloRespuestas::Familia(i))).second) << i;
    for (int i = 0; i < ModeloRespuestas::kTextos; ++i)
        EXPECT_TRUE(nombres.insert(ControlDe(ModeloRespuestas::Texto(i))).second) << i;
    for (int i = 0; i < ModeloRespuestas::kListas; ++i)
        EXPECT_TRUE(nombres.insert(ControlDe(ModeloRespuestas::Lista(i))).second) << i;
    for (int i = 0; i < ModeloRespuestas::kVerificaciones; ++i)
        EXPECT_TRUE(nombres.insert(ControlDe(ModeloRespuestas::Verificacion(i))).second) << i;
}

}  // namespace
