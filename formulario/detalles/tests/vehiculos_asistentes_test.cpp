// The vehicle income assistants offscreen on an installed suite: what each
// way out leaves in the working box rows and hands back, the refusals with
// their texts and focus, a sent declaration and a write failing midway.
#include <gtest/gtest.h>

#include <memory>

#include "comun/datos/datos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/detalles/vehiculos/frmvehcas705.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "pruebas/suite_programa.h"

namespace {

using namespace detalles;

const QString kRuc = QStringLiteral("20100000001");

class Vehiculos705 : public pruebas::SuitePrograma {
protected:
    QStringList aVaciar() const override { return {"TMPFKZEDET", "CAB"}; }

    static void casilla(const QString& c, const QString& v) {
        fila("TMPFKZEDET", {{"semana", 0}, {"casilla", c}, {"i_valor", v}});
    }
    // "casilla=i_valor" of every working box row, in box order.
    static QStringList Filas() {
        QStringList r;
        for (const auto& f : db().abre("SELECT casilla, i_valor FROM TMPFKZEDET ORDER BY 1"))
            r << f.texto(0) + "=" + f.texto(1);
        return r;
    }
    static std::unique_ptr<frmvehcas705> Abre(const QString& valor, bool enviada = false) {
        auto v = std::make_unique<frmvehcas705>();
        const despachador::Argumentos a{.Ruc = " " + kRuc + " ",
                                        .Modo = 1,
                                        .Clave = "frmvehcas705",
                                        .DesdeHistorico = enviada,
                                        .Correlativo = enviada ? "002" : "",
                                        .Parametros = {valor}};
        despachador::Entrega(*v, despachador::Convierte(*despachador::BuscaClave(a.Clave), a));
        arnes::Muestra(v.get());
        return v;
    }
    // Typed into a box and left, as a user does.
    static void Teclea(frmvehcas705& v, int c, const QString& t) {
        arnes::Enfoca(v.txtValor[c]);
        v.txtValor[c]->setText(t);
        arnes::Enfoca(v.CmdCancelar);
    }

    arnes::Escenario esc;
};

TEST_F(Vehiculos705, CalculaGrabaYDevuelve) {
    casilla("710", "3");  // another dialog's box stays
    auto v = Abre("777");
    EXPECT_EQ(v->windowTitle(), "Detalle de la casilla 705");
    EXPECT_EQ(v->txtValor[705]->Text(), "");
    Teclea(*v, 707, "10000");
    EXPECT_EQ(v->txtValor[707]->Text(), "10,000");
    EXPECT_EQ(v->txtValor[705]->Text(), "10,000");
    Teclea(*v, 708, "3000");
    EXPECT_EQ(v->txtValor[708]->Text(), "(3,000)");
    Teclea(*v, 709, "2,500");
    EXPECT_EQ(v->txtValor[709]->Text(), "(2,500)");
    EXPECT_EQ(v->txtValor[705]->Text(), "4,500");
    // The deduction is edited plain and shown again in parentheses.
    arnes::Enfoca(v->txtValor[708]);
    EXPECT_EQ(v->txtValor[708]->Text(), "3000");
    arnes::Enfoca(v->txtValor[705]);
    EXPECT_EQ(v->txtValor[708]->Text(), "(3,000)");
    EXPECT_EQ(v->txtValor[705]->Text(), "4500") << "plain while focused";
    arnes::Enfoca(v->CmdCancelar);
    EXPECT_EQ(v->txtValor[705]->Text(), "4500") << "until the next computation";

    arnes::Clic(v->CmdGrabar);
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(v->Contexto.Resultado, QVariant("4500"));
    EXPECT_EQ(Filas(), (QStringList{"705=4500", "707=10000", "708=-3000", "709=-2500", "710=3"}));
    EXPECT_TRUE(esc.textos().isEmpty());

    // Reopened: the stored amounts, deductions in parentheses, the stored total.
    db().ejecuta("UPDATE TMPFKZEDET SET i_valor = '4400' WHERE casilla = '705'");
    auto w = Abre("4500");
    EXPECT_EQ(w->txtValor[707]->Text(), "10,000");
    EXPECT_EQ(w->txtValor[708]->Text(), "(3,000)");
    EXPECT_EQ(w->txtValor[709]->Text(), "(2,500)");
    EXPECT_EQ(w->txtValor[705]->Text(), "4,400");
}

TEST_F(Vehiculos705, NuncaNegativoYCeroSinParentesis) {
    struct Caso {
        const char *c707, *c708, *c709, *c705, *resultado;
    } casos[] = {
        {"1000", "3000", "0", "0", "0"},
        {"-5000", "0", "0", "0", "0"},
        {"5000", "0", "0", "5,000", "5000"},
        {"1,234,567", "0", "-1,000", "1,233,567", "1233567"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.c707);
        vacia({"TMPFKZEDET"});
        auto v = Abre("");
        Teclea(*v, 707, c.c707);
        Teclea(*v, 708, c.c708);
        Teclea(*v, 709, c.c709);
        EXPECT_EQ(v->txtValor[708]->Text(), QString(c.c708) == "0" ? "0" : "(3,000)");
        EXPECT_EQ(v->txtValor[705]->Text(), c.c705);
        arnes::Clic(v->CmdGrabar);
        EXPECT_EQ(v->Contexto.Resultado, QVariant(c.resultado));
    }
    EXPECT_EQ(Filas(), (QStringList{"705=1233567", "707=1234567", "708=0", "709=-1000"}));
    // A negative income is shown in parentheses once stored.
    vacia({"TMPFKZEDET"});
    casilla("707", "-5000");
    auto w = Abre("0");
    EXPECT_EQ(w->txtValor[707]->Text(), "(5,000)");
    EXPECT_EQ(w->txtValor[705]->Text(), "0");
}

TEST_F(Vehiculos705, RehusaSinMontosYCancelarNoToca) {
    casilla("707", "100");
    casilla("705", "100");
    auto v = Abre("100");
    v->txtValor[707]->setText("");
    EXPECT_EQ(v->txtValor[705]->Text(), "") << "all three blank";
    struct Paso {
        int llena;
        const char* falta;
    } pasos[] = {{0, "707"}, {707, "708"}, {708, "709"}};
    for (const Paso& p : pasos) {
        if (p.llena) v->txtValor[p.llena]->setText("0");
        esc.limpia();
        arnes::Clic(v->CmdGrabar);
        ASSERT_EQ(esc.cajas().size(), 1u);
        EXPECT_EQ(esc.cajas()[0].texto,
                  QString::fromUtf8("Debe ingresar algún valor en la casilla ") + p.falta + " ");
        EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbCritical);
        EXPECT_EQ(esc.cajas()[0].titulo, mensajes::tituloPrograma());
        EXPECT_EQ(arnes::ConFoco(v.get()), v->txtValor[QString(p.falta).toInt()]);
        EXPECT_TRUE(v->isVisible());
    }
    v->txtValor[707]->setText("999");
    arnes::Clic(v->CmdCancelar);
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(v->Contexto.Resultado, QVariant("100"));
    EXPECT_EQ(Filas(), (QStringList{"705=100", "707=100"}));
    // The close box is Cancelar.
    auto w = Abre("55");
    w->txtValor[707]->setText("1");
    w->close();
    EXPECT_EQ(w->Contexto.Resultado, QVariant("55"));
    EXPECT_EQ(Filas(), (QStringList{"705=100", "707=100"}));
}

TEST_F(Vehiculos705, EnviadaNoEscribeYFalloDeshaceTodo) {
    casilla("707", "100");
    auto v = Abre("100", true);
    EXPECT_FALSE(v->CmdGrabar->isEnabled());
    EXPECT_FALSE(v->txtValor[707]->isEnabled());
    arnes::Clic(v->CmdCancelar);
    EXPECT_EQ(v->Contexto.Resultado, QVariant("100"));
    EXPECT_EQ(Filas(), QStringList{"707=100"});

    db().ejecuta(
        "CREATE TRIGGER rehusa BEFORE INSERT ON TMPFKZEDET WHEN NEW.casilla = '705' "
        "BEGIN SELECT RAISE(ABORT, 'rehusada'); END");
    auto w = Abre("100");
    Teclea(*w, 707, "900");
    Teclea(*w, 708, "0");
    Teclea(*w, 709, "0");
    arnes::Clic(w->CmdGrabar);
    db().ejecuta("DROP TRIGGER rehusa");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(esc.cajas().size(), 1u) << "the failure, once";
    EXPECT_EQ(Filas(), QStringList{"707=100"}) << "the delete and the writes rolled back";
    EXPECT_EQ(w->txtValor[707]->Text(), "900");
}

}  // namespace
