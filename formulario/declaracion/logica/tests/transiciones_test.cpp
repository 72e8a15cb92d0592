// The identification's transitions without a window: what each answer
// switches, given in several orders (the Amazon page is a latch: the same
// answers in another order leave it otherwise), and the load's replay.
#include "formulario/declaracion/logica/transiciones.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace declaracion;
using calculo::Pregunta;
using Fa = ModeloRespuestas::Familia;
using Li = ModeloRespuestas::Lista;
using Ve = ModeloRespuestas::Verificacion;
using Parte = ModeloIdentificacion::Parte;

namespace {

// The lists the window would show open, and the effects asked, in order.
struct Efectos final : EfectosIdentificacion {
    bool cargando = false;
    std::set<Li> abiertas;
    std::vector<std::string> pedidos;
    bool Cargando() const override { return cargando; }
    void AbreLista(Li l) override { abiertas.insert(l); }
    void CierraLista(Li l) override { abiertas.erase(l); }
    void Reaccion(Fa f, int i) override {
        pedidos.push_back(std::string(FamiliaDe(f)) + "=" + std::to_string(i));
    }
};

// An answer as a user gives it: on an enabled question (or an open list),
// its click running the transition only when it changes the answer. The
// domicile has no enabled button: the load gives it (`carga`).
struct Clic {
    enum Tipo { Opcion, Familia, Lista, Marca, Carga } tipo;
    Pregunta pregunta = {};
    int indice = 0;
    const char* codigo = "";
    Fa familia = {};
    Ve marca = {};
};
Clic O(Pregunta p, int i) { return {Clic::Opcion, p, i}; }
Clic C(Pregunta p, int i) { return {Clic::Carga, p, i}; }
Clic Itf(int i) { return {.tipo = Clic::Familia, .indice = i, .familia = Fa::Itf}; }
Clic Lista(const char* codigo) { return {.tipo = Clic::Lista, .codigo = codigo}; }
Clic Marca(Ve v, bool m) { return {.tipo = Clic::Marca, .indice = m ? 1 : 0, .marca = v}; }

struct Formulario {
    ModeloRespuestas r;
    ModeloIdentificacion m;
    Casillas cas;
    Efectos e;
    TransicionesIdentificacion t{r, m, cas, e};

    // as the form is built and opened
    explicit Formulario(bool construido = true) {
        if (!construido) return;
        for (const auto& [p, i] :
             {std::pair{Pregunta::Rectifica, 0}, std::pair{Pregunta::Domiciliado, 1},
              std::pair{Pregunta::BalanceComprobacion, 0}, std::pair{Pregunta::Exonerado, 0},
              std::pair{Pregunta::Inafecto, 0}, std::pair{Pregunta::ConvenioEstabilidad, 0},
              std::pair{Pregunta::Plan, 2}})
            r.Elige(p, i);
        r.setPaginaAmazonia(true);
    }

    void da(const Clic& c) {
        switch (c.tipo) {
            case Clic::Opcion:
                ASSERT_TRUE(m.Habilitada(c.pregunta)) << FamiliaDe(c.pregunta) << " disabled";
                [[fallthrough]];
            case Clic::Carga:
                if (r.Eleccion(c.pregunta) == c.indice) return;
                r.Elige(c.pregunta, c.indice);
                ASSERT_TRUE(t.Corre(c.pregunta, c.indice));
                return;
            case Clic::Familia:
                ASSERT_TRUE(m.Habilitada(c.familia));
                if (r.Eleccion(c.familia) == c.indice) return;
                r.Elige(c.familia, c.indice);
                t.Itf(c.indice);
                return;
            case Clic::Lista:
                ASSERT_TRUE(e.abiertas.count(Li::Beneficio)) << "the benefit's list is closed";
                r.setCodigoLista(Li::Beneficio, QString::fromLatin1(c.codigo));
                t.ListaBeneficio();
                return;
            case Clic::Marca:
                r.setMarcada(c.marca, c.indice == 1);
                if (c.marca == Ve::Renta)
                    t.Renta();
                else
                    t.ItfMarcada();
                return;
        }
    }
    // the main strip's parts switched off
    std::set<Parte> apagadas() const {
        std::set<Parte> s;
        for (int i = 0; i < ModeloIdentificacion::kPartes; ++i)
            if (!m.Encendida(Parte(i))) s.insert(Parte(i));
        return s;
    }
};

std::string Nombre(const std::vector<Clic>& clics) {
    std::string s;
    for (const Clic& c : clics)
        s += (c.tipo == Clic::Lista     ? std::string("lista")
              : c.tipo == Clic::Familia ? std::string("OptITF")
              : c.tipo == Clic::Marca   ? std::string(ControlDe(c.marca))
                                        : std::string(FamiliaDe(c.pregunta))) +
             "=" + (c.tipo == Clic::Lista ? std::string(c.codigo) : std::to_string(c.indice)) + " ";
    return s;
}

// ------------------------------------------------------------ each answer

TEST(Transiciones, CadaRespuestaEncendiendoYApagando) {
    struct Caso {
        std::vector<Clic> clics;
        bool pagina;
        std::set<Parte> apagadas;
        std::set<Pregunta> inhabilitadas;  // of those the table looks at
    };
    const std::set<Pregunta> kVistas = {
        Pregunta::Exonerado,          Pregunta::Inafecto, Pregunta::ConvenioEstabilidad,
        Pregunta::Beneficio,          Pregunta::Mineria,  Pregunta::Hidrocarburos,
        Pregunta::BalanceComprobacion};
    using P = Pregunta;
    const std::set<P> kSectores = {P::Mineria, P::Hidrocarburos};
    const Caso casos[] = {
        {{}, true, {}, kSectores},
        // exoneration: the non-taxability, agreement and benefit locked
        {{O(P::Exonerado, 1)},
         false,
         {},
         {P::Inafecto, P::ConvenioEstabilidad, P::Beneficio, P::Mineria, P::Hidrocarburos}},
        // its "No" opens them again, but the page stays: they are unanswered
        {{O(P::Exonerado, 1), O(P::Exonerado, 0)}, false, {}, kSectores},
        // non-taxability: no income tax, credits, debt or ITF
        {{O(P::Inafecto, 1)},
         false,
         {Parte::Renta, Parte::Creditos, Parte::Deuda, Parte::Itf},
         {P::Exonerado, P::ConvenioEstabilidad, P::Beneficio, P::Mineria, P::Hidrocarburos}},
        {{O(P::Inafecto, 1), O(P::Inafecto, 0)}, false, {Parte::Itf}, kSectores},
        // the agreement opens the hydrocarbon question, not the mining one
        {{O(P::ConvenioEstabilidad, 1)}, false, {}, {P::Beneficio, P::Mineria}},
        {{O(P::ConvenioEstabilidad, 1), O(P::ConvenioEstabilidad, 0)}, true, {}, kSectores},
        {{O(P::ConvenioEstabilidad, 1), O(P::Hidrocarburos, 1)},
         false,
         {Parte::Renta},
         {P::Beneficio, P::Mineria}},
        {{O(P::ConvenioEstabilidad, 1), O(P::Hidrocarburos, 0), O(P::Mineria, 1)},
         false,
         {Parte::Renta},
         {P::Beneficio, P::Hidrocarburos}},
        {{O(P::ConvenioEstabilidad, 1), O(P::Hidrocarburos, 0), O(P::Mineria, 1), O(P::Mineria, 0)},
         false,
         {},
         {P::Beneficio}},
        // a benefit: the agrarian one (1) closes the page, any other keeps it
        {{O(P::Beneficio, 1)}, true, {}, kSectores},
        {{O(P::Beneficio, 1), Lista("1")}, false, {}, kSectores},
        {{O(P::Beneficio, 1), Lista("1"), Lista("9")}, true, {}, kSectores},
        {{O(P::Beneficio, 1), Lista("1"), O(P::Beneficio, 0)}, true, {}, kSectores},
        // the domicile, as the load gives it
        {{C(P::Domiciliado, 0)},
         false,
         {},
         {P::Exonerado, P::Inafecto, P::ConvenioEstabilidad, P::Beneficio, P::Mineria,
          P::Hidrocarburos}},
        {{C(P::Domiciliado, 0), C(P::Domiciliado, 1)}, false, {}, kSectores},
        // a rectification: the ITF's part closed until its check; the
        // income tax's parts follow their check
        {{O(P::Rectifica, 1)},
         true,
         {Parte::Itf},
         {P::Mineria, P::Hidrocarburos, P::BalanceComprobacion}},
        {{O(P::Rectifica, 1), Marca(Ve::Renta, true)}, true, {Parte::Itf}, kSectores},
        {{O(P::Rectifica, 1), Marca(Ve::Renta, true), Marca(Ve::Renta, false)},
         false,
         {Parte::EstadosFinancieros, Parte::Renta, Parte::Creditos, Parte::Complementaria,
          Parte::Itf},
         {P::Mineria, P::Hidrocarburos, P::BalanceComprobacion}},
        {{O(P::Rectifica, 1), Marca(Ve::Itf, true)},
         false,
         {Parte::EstadosFinancieros, Parte::Renta, Parte::Creditos, Parte::Complementaria,
          Parte::Itf},
         {P::Mineria, P::Hidrocarburos, P::BalanceComprobacion}},
        {{O(P::Rectifica, 1), Marca(Ve::Itf, true), Itf(1)},
         false,
         {Parte::EstadosFinancieros, Parte::Renta, Parte::Creditos, Parte::Complementaria},
         {P::Mineria, P::Hidrocarburos, P::BalanceComprobacion}},
        {{O(P::Rectifica, 1), Marca(Ve::Itf, true), Itf(1), Marca(Ve::Renta, true)},
         true,
         {},
         kSectores},
        {{O(P::Rectifica, 1), Marca(Ve::Itf, true), Itf(1), Marca(Ve::Itf, false)},
         false,
         {Parte::EstadosFinancieros, Parte::Renta, Parte::Creditos, Parte::Complementaria,
          Parte::Itf},
         {P::Mineria, P::Hidrocarburos, P::BalanceComprobacion}},
        {{O(P::Rectifica, 1), Marca(Ve::Itf, true), O(P::Rectifica, 0)},
         true,
         {Parte::Itf},
         kSectores},
        // the ITF balance question outside a rectification
        {{Itf(1)}, true, {}, kSectores},
        {{Itf(1), Itf(0)}, true, {Parte::Itf}, kSectores},
    };
    for (const Caso& c : casos) {
        Formulario f;
        for (const Clic& k : c.clics) f.da(k);
        const std::string d = Nombre(c.clics);
        EXPECT_EQ(f.r.PaginaAmazonia(), c.pagina) << d;
        EXPECT_EQ(f.apagadas(), c.apagadas) << d;
        std::set<Pregunta> inhabilitadas;
        for (Pregunta p : kVistas)
            if (!f.m.Habilitada(p)) inhabilitadas.insert(p);
        EXPECT_EQ(inhabilitadas, c.inhabilitadas) << d;
    }
}

// ------------------------------------------------------------ order

// The same answers in other orders: the page is what the last answer that
// looked at it left.
TEST(Transiciones, LaPaginaDeLaAmazoniaSigueElOrden) {
    using P = Pregunta;
    struct Caso {
        std::vector<Clic> clics;
        bool pagina;
    };
    const Caso casos[] = {
        // "Domiciliado" does not look at the agreement: given last it opens
        // the page under an agreement "Si"
        {{C(P::Exonerado, 0), C(P::Inafecto, 0), C(P::ConvenioEstabilidad, 1), C(P::Beneficio, 0),
          C(P::Domiciliado, 1)},
         true},
        // the exoneration's "No" does: given last the page stays closed
        {{C(P::Inafecto, 0), C(P::Domiciliado, 1), C(P::ConvenioEstabilidad, 1), C(P::Beneficio, 0),
          C(P::Exonerado, 0)},
         false},
        {{C(P::Exonerado, 0), C(P::Inafecto, 0), C(P::Domiciliado, 1), C(P::ConvenioEstabilidad, 1),
          C(P::Beneficio, 0)},
         false},
        // a user's: the benefit's "Si" opens the page the exoneration closed,
        // and its "No" leaves it open; straight to "No", it stays closed
        {{O(P::Exonerado, 1), O(P::Exonerado, 0), O(P::Beneficio, 1), O(P::Beneficio, 0)}, true},
        {{O(P::Exonerado, 1), O(P::Exonerado, 0), O(P::Beneficio, 0)}, false},
    };
    for (const Caso& c : casos) {
        Formulario f(c.clics.front().tipo == Clic::Opcion);
        for (const Clic& k : c.clics) f.da(k);
        EXPECT_EQ(f.r.PaginaAmazonia(), c.pagina) << Nombre(c.clics);
    }
}

// A selection a step makes runs that answer's transition there; the
// reactions the window keeps are asked in their order.
TEST(Transiciones, UnaSeleccionDeUnPasoCorreSuTransicion) {
    Formulario f;
    f.da(O(Pregunta::ConvenioEstabilidad, 1));
    f.da(O(Pregunta::Hidrocarburos, 1));
    f.e.abiertas.insert(Li::Beneficio);
    f.r.setCodigoLista(Li::Beneficio, "3");
    f.e.pedidos.clear();
    // the non-taxability's "Si": its agreement "No" runs both sector "No"s
    f.da(O(Pregunta::ConvenioEstabilidad, 0));
    EXPECT_EQ(f.r.Eleccion(Pregunta::Hidrocarburos), -1);
    EXPECT_TRUE(f.m.Encendida(Parte::Renta));
    EXPECT_EQ(f.r.CodigoLista(Li::Beneficio), "");  // the list closed
    f.da(O(Pregunta::Inafecto, 1));
    EXPECT_EQ(f.e.pedidos,
              (std::vector<std::string>{"OptReorganizacion=0", "OptItan=0", "OptDonaciones=0"}));
    EXPECT_EQ(f.r.Eleccion(Fa::Reorganizacion), 0);
    EXPECT_EQ(f.r.Eleccion(Fa::Itf), 0);
    EXPECT_FALSE(f.m.Habilitada(Fa::Itf));
    EXPECT_EQ(f.r.Eleccion(Pregunta::Exonerado), -1);
    EXPECT_FALSE(f.cas.txtValor[144].Enabled());
}

// A legal basis "other" opens the box that names it; the list cleared by
// the answer's "No" runs the list's reaction, which empties it.
TEST(Transiciones, LaBaseLegalOtraAbreSuCasilla) {
    Formulario f;
    f.da(O(Pregunta::Exonerado, 1));
    ASSERT_TRUE(f.e.abiertas.count(Li::BaseLegalExonera));
    f.r.setCodigoLista(Li::BaseLegalExonera, "5");
    f.t.BaseLegal(Li::BaseLegalExonera);
    EXPECT_TRUE(f.cas.txtValor[216].Enabled());
    f.cas.txtValor[216].setText("LEY 123");
    f.da(O(Pregunta::Exonerado, 0));
    EXPECT_FALSE(f.e.abiertas.count(Li::BaseLegalExonera));
    EXPECT_EQ(f.r.CodigoLista(Li::BaseLegalExonera), "");
    EXPECT_FALSE(f.cas.txtValor[216].Enabled());
    EXPECT_EQ(f.cas.txtValor[216].Text(), "");
}

// ------------------------------------------------------------ the load

// The load chooses the answers from their kept codes by box, in its order;
// the rectification's button and checks come with the box rows before.
TEST(Transiciones, LaCargaReproduceLasRespuestasEnSuOrden) {
    using P = Pregunta;
    struct Caso {
        const char* nombre;
        std::vector<std::pair<int, const char*>> codigos;
        int rectifica = -1;
        bool renta = false, itf = false;  // the rectification's checks
        bool pagina;
        std::set<Parte> apagadas;
        bool hidrocarburos;  // its question enabled
    };
    const Caso casos[] = {
        {"nada", {{878, "0"}}, -1, false, false, true, {Parte::Itf}, false},
        // the sector's "Si" left the other unanswered
        {"mineria bajo convenio",
         {{804, "1"}, {822, "1"}, {878, "0"}},
         -1,
         false,
         false,
         false,
         {Parte::Renta, Parte::Itf},
         false},
        {"hidrocarburos bajo convenio",
         {{804, "1"}, {820, "1"}, {878, "0"}},
         -1,
         false,
         false,
         false,
         {Parte::Renta, Parte::Itf},
         true},
        {"solo el ITF",
         {{805, "1"}, {878, "1"}},
         1,
         false,
         true,
         false,
         {Parte::EstadosFinancieros, Parte::Renta, Parte::Creditos, Parte::Complementaria},
         false},
        {"renta e ITF", {{805, "1"}, {878, "1"}}, 1, true, true, true, {}, false},
        {"renta sola", {{805, "1"}, {878, "1"}}, 1, true, false, true, {Parte::Itf}, false},
        {"no domiciliado", {{807, "0"}, {878, "0"}}, -1, false, false, false, {Parte::Itf}, false},
        // the exoneration's "Si" closes the page, the agreement's "No"
        // after it opens it again
        {"exonerado", {{803, "1"}, {804, "0"}, {802, "0"}}, -1, false, false, true, {}, false},
        {"exonerado sin convenio", {{803, "1"}, {802, "0"}}, -1, false, false, false, {}, false},
    };
    for (const Caso& c : casos) {
        ModeloRespuestas cargadas;
        ModeloIdentificacion id;
        for (const auto& [n, codigo] : c.codigos) cargadas.setIdentificacion(n, codigo);
        cargadas.Elige(P::Rectifica, c.rectifica);
        cargadas.setRentaRectificada(c.renta);
        cargadas.setMarcada(Ve::Itf, c.itf);
        ReproduceCarga(cargadas, id);
        std::set<Parte> apagadas;
        for (int i = 0; i < ModeloIdentificacion::kPartes; ++i)
            if (!id.Encendida(Parte(i))) apagadas.insert(Parte(i));
        EXPECT_EQ(cargadas.PaginaAmazonia(), c.pagina) << c.nombre;
        EXPECT_EQ(apagadas, c.apagadas) << c.nombre;
        EXPECT_EQ(id.Habilitada(P::Hidrocarburos), c.hidrocarburos) << c.nombre;
        // the loaded answers stay as they are
        EXPECT_EQ(cargadas.Eleccion(P::Rectifica), c.rectifica) << c.nombre;
    }
}

}  // namespace
