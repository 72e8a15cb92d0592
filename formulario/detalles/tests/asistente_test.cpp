// The assistants' frame on a small assistant of this file, on an installed
// suite: its ways out (Aceptar, and Cancelar, the close box and Escape as one
// path, with and without a write of its own), a failing write rolled back and
// shown once with the dialog open, the sent declaration's rule, and the
// dispatcher's values.
#include "formulario/detalles/marco/asistente.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/esquema/filas.h"
#include "comun/mensajes/mensajes.h"
#include "comun/sentencias/sentencias.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/puntero.h"
#include "formulario/shell/estado.h"
#include "pruebas/suite_programa.h"

using detalles::DialogoAsistente;

namespace {

// Tests compare this with the title of the box a failing check shows; a failing write shows its
// own title instead.
const QString kTitulo = QStringLiteral("Asistente de Prueba");

// Writes one TMPACTA row of kind "4" per month given, after deleting the
// kind's rows: the shape of the payments assistants' save.
bool GrabaMeses(datos::Base& base, const QStringList& meses, const QString& monto,
                bool porElEjecutor) {
    // Deleting first makes a second save replace the months instead of adding to them. It also
    // removes the 201712 row of the set-up, so that row coming back is the sign of a rollback.
    const QString borra = "DELETE FROM TMPACTA WHERE tipo_asist = '4'";
    // The flag chooses how a failure leaves this function: as an exception from the plain call, or
    // as a false answer from the runner. The frame has to undo the work in both cases.
    if (porElEjecutor) {
        if (!sentencias::EjecutaSQL(base, borra)) return false;
    } else {
        base.ejecuta(borra);
    }
    // The months go in one by one, in the order given, so a refusal of the second finds the delete
    // and the first insert already done.
    for (const QString& mes : meses) {
        const datos::Fila f{{"per_pag", mes}, {"saluti", monto}, {"tipo_asist", "4"}};
        if (porElEjecutor) {
            const esquema::Sentencia s = esquema::sqlInserta("TMPACTA", f);
            if (!sentencias::EjecutaSQL(base, s.sql, s.parametros)) return false;
        } else {
            esquema::inserta(base, "TMPACTA", f);
        }
    }
    return true;
}

// The boxes are created before describe() is called, because the description holds pointers to
// them and functions that read them later. CmdGrabar and CmdCancelar are inherited and are only
// placed in the layout here.
class AsistentePrueba : public DialogoAsistente {
public:
    controles::CajaMonto* txtmonto;
    controles::CajaMonto* txtVista;  // kept usable on a sent declaration
    controles::CajaTexto* txtTotal;  // a total the program fills
    controles::CajaTexto* txtNota;   // no label
    // Read when a save runs, not when the dialog is built, so a test can still set it after
    // construction.
    bool porElEjecutor = false;

    explicit AsistentePrueba(bool escrituraAlCancelar) {
        setWindowTitle(kTitulo);
        auto* l = new QVBoxLayout(this);
        // The second argument becomes the object name, index included; the tests find the focused
        // box by it.
        txtmonto = new controles::CajaMonto(this, "txtmonto(0)");
        txtVista = new controles::CajaMonto(this, "txtmonto(1)");
        txtTotal = new controles::CajaTexto(this, "TxtTotal");
        txtNota = new controles::CajaTexto(this, "txtNota");
        l->addWidget(new controles::Etiqueta("Monto :", this));
        l->addWidget(txtmonto);
        // A label made of digits is a box number: the messages say "casilla 837". A worded label
        // is quoted without its colon, so "Total :" gives "Total".
        l->addWidget(new controles::Etiqueta("837", this));
        l->addWidget(txtVista);
        l->addWidget(new controles::Etiqueta("Total :", this));
        l->addWidget(txtTotal);
        l->addWidget(txtNota);
        // A text box is not an amount by itself. This call puts the total under the number and
        // 15-digit checks of the amount boxes.
        CuentaComoImporte(txtTotal);
        Descripcion d;
        // A rule's condition is true when the check fails. An empty txtmonto therefore shows the
        // message and receives the focus.
        d.reglas = {
            {[this] { return txtmonto->Text().isEmpty(); }, "Debe ingresar el monto", txtmonto}};
        d.graba = [this](datos::Base& b) {
            return GrabaMeses(b, {"201801", "201802"}, txtmonto->Text(), porElEjecutor);
        };
        d.resultado = [this] { return txtmonto->Text(); };
        // Without this function Cancelar writes nothing, not even the CAB header; with it,
        // Cancelar replaces the months by the single row 201812=1.
        if (escrituraAlCancelar)
            d.grabaCancelar = [this](datos::Base& b) {
                return GrabaMeses(b, {"201812"}, "1", porElEjecutor);
            };
        // Looked up when the dialog is cancelled, because the entries arrive through
        // RecibeEntradas after construction. What the user typed plays no part: 800 in txtmonto
        // still gives back "1,234".
        d.resultadoCancelar = [this] { return Entrada("ValorActual"); };
        // Boxes left out of this list, such as txtmonto, are disabled on a sent declaration.
        d.usablesEnviada = {txtVista};
        // Asks for the declarant's CAB row along with the write. Both stand or fall together: one
        // row after a good save, none after a failed one.
        d.cabecera = true;
        describe(d);
        l->addWidget(CmdGrabar);
        l->addWidget(CmdCancelar);
    }
};

class Asistente : public pruebas::SuitePrograma {
protected:
    // CAB is listed too because the tests count its rows, and a header left by an earlier save
    // would spoil the count.
    QStringList aVaciar() const override { return {"TMPACTA", "CAB"}; }
    void SetUp() override {
        SuitePrograma::SetUp();
        // A row the writes delete: a rolled-back step leaves it.
        fila("TMPACTA", {{"per_pag", "201712"}, {"saluti", "9"}, {"tipo_asist", "4"}});
    }
    void TearDown() override {
        // Dropped here as well so that a test which stops early does not leave its trigger
        // refusing inserts. IF EXISTS covers the tests that create none.
        db().ejecuta("DROP TRIGGER IF EXISTS rehusa");
        SuitePrograma::TearDown();
    }

    static void Prepara(AsistentePrueba& v, bool enviada = false) {
        v.Contexto.RucDeclarante = "20100047218";
        v.Contexto.DesdeHistorico = enviada;
        // "previo" is a marker. If it is still there afterwards, the dialog closed or stayed open
        // without giving a result.
        v.Contexto.Resultado = QString("previo");
        despachador::Valores x;
        x.agrega("ValorActual", QString("1,234"));
        v.RecibeEntradas(x);
    }
    static QStringList Meses() {
        QStringList r;
        // Month and amount are joined, as in "201712=9", and sorted by month, so one list
        // comparison checks which rows exist and what they hold.
        for (const auto& f : db().abre("SELECT per_pag, saluti FROM TMPACTA WHERE tipo_asist = '4' "
                                       "ORDER BY per_pag"))
            r << f.texto(0) + "=" + f.texto(1);
        return r;
    }

    // The CAB rows of the declarant (the header guarantee of a new declaration).
    static int Cabeceras() {
        return db().escalar("SELECT count(*) FROM CAB WHERE doc_id_d = '20100047218'").toInt();
    }

    // Records the message boxes shown. GoogleTest builds a new fixture for each test, so it starts
    // empty; within a test, limpia() separates one step from the next.
    arnes::Escenario esc;
};

TEST_F(Asistente, AceptarValidaGrabaDaElResultadoYCierra) {
    AsistentePrueba v(false);
    Prepara(v);
    arnes::Muestra(&v);
    // A failing check: its message, the dialog open, nothing written.
    arnes::Clic(v.CmdGrabar);
    // Fatal on purpose: the lines below read the first box and text, which must exist.
    ASSERT_EQ(esc.cajas().size(), 1u);
    EXPECT_EQ(esc.textos()[0], "Debe ingresar el monto");
    EXPECT_EQ(esc.cajas()[0].titulo, kTitulo);
    EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbExclamation);
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(arnes::ConFoco(&v), v.txtmonto);
    EXPECT_EQ(Meses(), QStringList{"201712=9"});
    EXPECT_EQ(v.Contexto.Resultado.toString(), "previo");

    esc.limpia();
    arnes::Escribe(v.txtmonto, "15a00");  // the utility's filter drops the letter
    arnes::Clic(v.CmdGrabar);
    EXPECT_TRUE(esc.textos().isEmpty());
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.Contexto.Resultado.toString(), "1,500");
    // The two new months replace 201712, and they store the formatted text: "15a00" is typed, 1500
    // remains, and "1,500" is saved.
    EXPECT_EQ(Meses(), (QStringList{"201801=1,500", "201802=1,500"}));
    EXPECT_EQ(Cabeceras(), 1);
}

// A box the program filled (a stored row, another dialog's result) with a
// NUL, an amount box or a written total with no amount (SQL text, an
// exponent) or with more digits than the amount columns hold is refused on
// Aceptar naming it as the window labels it (its box number, else its
// control name); nothing is written. Fifteen digits fit.
TEST_F(Asistente, UnaCajaQueNoCabeSeRehusaNombrandola) {
    struct Caso {
        QString vista, total, nota;
        QString mensaje;
        const char* foco;
    };
    // The NUL is appended as a QChar because a C string literal would end at it and leave just
    // "1".
    const QString nulo = QString("1") + QChar(u'\0');
    // Signs and separators do not count towards the 15: "-1,234,567,890,123,456" is refused for
    // its 16 digits.
    const std::vector<Caso> casos = {
        {"1e400", "", "", "El campo casilla 837 debe ser un número.", "txtmonto(1)"},
        {"1'; DROP TABLE CAB;--", "", "", "El campo casilla 837 debe ser un número.",
         "txtmonto(1)"},
        {"1234567890123456", "", "", "El campo casilla 837 admite como máximo 15 caracteres.",
         "txtmonto(1)"},
        {"", "-1,234,567,890,123,456", "", "El campo Total admite como máximo 15 caracteres.",
         "TxtTotal"},
        {"", "", nulo, "El campo txtNota contiene un carácter nulo.", "txtNota"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje.toStdString());
        esc.limpia();
        AsistentePrueba v(false);
        Prepara(v);
        arnes::Muestra(&v);
        // Satisfies the required-amount rule, so the refusal can come only from one of the three
        // boxes filled below.
        v.txtmonto->setText("100");
        v.txtVista->setText(c.vista);
        v.txtTotal->setText(c.total);
        v.txtNota->setText(c.nota);
        arnes::Clic(v.CmdGrabar);
        EXPECT_EQ(esc.textos(), QStringList{c.mensaje});
        EXPECT_TRUE(v.isVisible());
        // With no focused box this compares an empty name, so the case fails instead of
        // dereferencing null.
        EXPECT_EQ(arnes::ConFoco(&v) ? arnes::ConFoco(&v)->objectName() : QString(), c.foco);
        EXPECT_EQ(Meses(), QStringList{"201712=9"});
        EXPECT_EQ(Cabeceras(), 0);
    }
    esc.limpia();
    AsistentePrueba v(false);
    Prepara(v);
    arnes::Muestra(&v);
    v.txtmonto->setText("100");
    // Fifteen digits with their commas pass, and so does the 14-digit amount in parentheses below.
    v.txtVista->setText("999,999,999,999,999");
    v.txtTotal->setText("(99,999,999,999,999)");
    arnes::Clic(v.CmdGrabar);
    EXPECT_TRUE(esc.textos().isEmpty()) << esc.textos().join("|").toStdString();
    EXPECT_EQ(Cabeceras(), 1);
}

TEST_F(Asistente, UnaEscrituraQueFallaSeDeshaceSeDiceUnaVezYElDialogoSigue) {
    // The trigger spares 201801, so there is work to undo when 201802 fails. ABORT cancels just
    // the failing statement and leaves the transaction open; the earlier delete and insert
    // disappear only if the frame rolls back.
    db().ejecuta(
        "CREATE TEMP TRIGGER rehusa BEFORE INSERT ON TMPACTA WHEN NEW.per_pag = '201802' "
        "BEGIN SELECT RAISE(ABORT, 'mes rehusado'); END");
    // A statement that throws, and one the runner reports and answers false.
    for (const bool porElEjecutor : {false, true}) {
        SCOPED_TRACE(porElEjecutor ? "EjecutaSQL" : "excepcion");
        esc.limpia();
        AsistentePrueba v(false);
        v.porElEjecutor = porElEjecutor;
        Prepara(v);
        arnes::Muestra(&v);
        v.txtmonto->setText("700");
        arnes::Clic(v.CmdGrabar);
        ASSERT_EQ(esc.cajas().size(), 1u);
        EXPECT_EQ(esc.cajas()[0].titulo, "Error al Ejecutar Sentencia SQL");
        EXPECT_TRUE(esc.textos()[0].startsWith("Error Número : "));
        EXPECT_TRUE(esc.textos()[0].contains("mes rehusado"));
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(v.txtmonto->Text(), "700");
        EXPECT_EQ(v.Contexto.Resultado.toString(), "previo");
        EXPECT_EQ(Meses(), QStringList{"201712=9"}) << "the delete and the first month undone";
        EXPECT_EQ(Cabeceras(), 0) << "the header guarantee undone with them";
        // The waiting pointer has to be restored on the failing path too, since the dialog stays
        // in use.
        EXPECT_FALSE(controles::PunteroEnEspera());
    }
}

TEST_F(Asistente, CancelarCajaDeCierreYEscapeSonUnCamino) {
    struct Camino {
        const char* nombre;
        std::function<void(AsistentePrueba&)> cierra;
    };
    const std::vector<Camino> caminos = {
        {"Cancelar", [](AsistentePrueba& v) { arnes::Clic(v.CmdCancelar); }},
        {"caja de cierre", [](AsistentePrueba& v) { v.close(); }},
        {"Escape", [](AsistentePrueba& v) { arnes::Tecla(v.txtmonto, Qt::Key_Escape); }},
    };
    // Each of the three ways out runs with and without a write, six rounds in all, and must leave
    // the same result and messages.
    for (const bool conEscritura : {false, true})
        for (const Camino& c : caminos) {
            SCOPED_TRACE(std::string(c.nombre) + (conEscritura ? " con escritura" : ""));
            // SetUp runs once per test, not once per round, and a round with a write removes the
            // 201712 row; the starting rows are therefore rebuilt here.
            vacia({"TMPACTA", "CAB"});
            fila("TMPACTA", {{"per_pag", "201712"}, {"saluti", "9"}, {"tipo_asist", "4"}});
            AsistentePrueba v(conEscritura);
            Prepara(v);
            arnes::Muestra(&v);
            v.txtmonto->setText("800");
            c.cierra(v);
            EXPECT_FALSE(v.isVisible());
            EXPECT_EQ(v.Contexto.Resultado.toString(), "1,234");
            EXPECT_EQ(Meses(), conEscritura ? QStringList{"201812=1"} : QStringList{"201712=9"});
            EXPECT_EQ(Cabeceras(), conEscritura ? 1 : 0);
            EXPECT_TRUE(esc.textos().isEmpty());
        }
}

TEST_F(Asistente, LaEscrituraDelCancelarQueFallaDejaElDialogoAbierto) {
    // There is no WHEN clause, so any insert is refused, including the single month Cancelar
    // writes.
    db().ejecuta(
        "CREATE TEMP TRIGGER rehusa BEFORE INSERT ON TMPACTA "
        "BEGIN SELECT RAISE(ABORT, 'mes rehusado'); END");
    AsistentePrueba v(true);
    Prepara(v);
    arnes::Muestra(&v);
    v.close();
    EXPECT_TRUE(v.isVisible());
    ASSERT_EQ(esc.cajas().size(), 1u);
    EXPECT_EQ(esc.cajas()[0].titulo, "Error al Ejecutar Sentencia SQL");
    EXPECT_EQ(v.Contexto.Resultado.toString(), "previo");
    EXPECT_EQ(Meses(), QStringList{"201712=9"});
    // With the cause removed, the same dialog can be cancelled: the earlier failure has not left
    // it stuck.
    db().ejecuta("DROP TRIGGER rehusa");
    arnes::Clic(v.CmdCancelar);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(Meses(), QStringList{"201812=1"});
}

TEST_F(Asistente, EnUnaDeclaracionEnviadaSoloSeMiraYSeSaleSinEscribir) {
    // Built with a write on Cancelar, to show that a sent declaration suppresses that write as
    // well.
    AsistentePrueba v(true);
    Prepara(v, true);
    arnes::Muestra(&v);
    EXPECT_FALSE(v.CmdGrabar->isEnabled());
    EXPECT_FALSE(v.txtmonto->isEnabled());
    EXPECT_TRUE(v.txtVista->isEnabled());
    EXPECT_TRUE(v.CmdCancelar->isEnabled());
    v.txtmonto->setText("900");
    // Called directly because a click on the disabled button would never reach it; the refusal
    // must not rest on the button alone.
    EXPECT_FALSE(v.Acepta());
    EXPECT_TRUE(v.isVisible());
    arnes::Clic(v.CmdCancelar);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.Contexto.Resultado.toString(), "1,234");
    EXPECT_EQ(Meses(), QStringList{"201712=9"}) << "nothing written on either path";
    EXPECT_EQ(Cabeceras(), 0);
}

TEST_F(Asistente, ValoresDelDespachadorYFiltroDeLasCajas) {
    AsistentePrueba v(false);
    Prepara(v);
    EXPECT_EQ(v.Entrada("ValorActual"), "1,234");
    // A name the dispatcher did not pass raises an error instead of reading as empty, so a
    // misspelt entry cannot go unnoticed.
    EXPECT_THROW(v.Entrada("NoEstaEnLaFila"), datos::ErrorBase);
    EXPECT_EQ(v.Duenos().valor("doc_id_d").toString(), "20100047218");
    // Every amount box filters through the suite utility.
    ASSERT_TRUE(v.txtVista->Filtro);
    EXPECT_EQ(v.txtVista->Filtro('7'), '7');
    EXPECT_EQ(v.txtVista->Filtro('x'), 0);
    // Code 13 is the Enter key; answering 0 drops it, as with a letter.
    EXPECT_EQ(v.txtVista->Filtro(13), 0);
}

}  // namespace
