// Leaving the declaration form: the cancel button's mark of a changed tax
// box, its question, the removal of a never-saved new declaration, and the
// order number that a sent declaration receives instead of a save.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>

#include "comun/datos/control.h"
#include "comun/esquema/esquema.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/tests/forma_prueba.h"
#include "formulario/shell/estado.h"
#include "pruebas/filas.h"
#include "pruebas/suite_prueba.h"

using namespace controles;
using namespace declaracion;
using Fin = FrmKXI::FinGrabacion;

namespace {

// Drives the form's cancel and save buttons against real tables and checks what is left in them,
// which message boxes appeared and whether the form may close. The Salida fixture writes the rows
// a declaration in progress would have, opens a form on them and presses cancel; NumeroOrden
// builds on it for sent declarations, where the save button registers an order number in the
// history tables. The message recorder is shared by all the tests, so answers are queued before a
// press and old boxes are cleared before the step under test.
const QString kRuc = QStringLiteral("20100000001");
const QString kOtro = QStringLiteral("20999999999");
const QString kPregunta =
    QStringLiteral("¿La declaración ha sido modificada, desea guardar los cambios?");
// The tables a never-saved declaration is removed from.
const char* const kNuncaGrabada[] = {"CAB",           "DET",         "ACTA",
                                     "FKYAADICDEDUC", "FKXEMOV_IME", "FKXEMOVDA_IME"};

// Base fixture for leaving the form. The rows written by empezada and the count made by filasDe
// cover the same six tables, so a full set counts 6 and a removed declaration 0.
class Salida : public prueba::SuiteFormulario {
public:
    void SetUp() override {
        SuiteFormulario::SetUp();
        // Forgets the boxes raised while the base fixture prepared itself, so the assertions see
        // just those of the test.
        esc.limpia();
    }
    // The table name is joined into the text because SQL cannot bind one as a parameter; the
    // taxpayer is bound.
    static int cuenta(const QString& tabla, const QString& ruc) {
        return db().escalar("SELECT count(*) FROM " + tabla + " WHERE doc_id_d=?", {ruc}).toInt();
    }
    // What the box assistants leave of a declaration they started: the
    // header with the marker (or a computed value) and a row in each table.
    static void empezada(const QString& ruc, const QString& cnumero) {
        // The marker goes in the header's cnumero: "0" stands for a declaration never saved, while
        // another value, such as "A1B2C3", makes the exit keep the rows.
        fila("CAB", {{"doc_id_d", ruc}, {"cnumero", cnumero}, {"estado", 0}});
        fila("DET", {{"doc_id_d", ruc}, {"casilla", "128"}, {"i_valor", "5"}});
        fila("ACTA", {{"doc_id_d", ruc}, {"per_pag", "201801"}, {"tipo_asist", "4"}});
        fila("FKYAADICDEDUC", {{"doc_id_d", ruc}, {"anexo", "1"}, {"casilla", "103"}});
        fila("FKXEMOV_IME", {{"doc_id_d", ruc}});
        fila("FKXEMOVDA_IME", {{"doc_id_d", ruc}});
    }
    static int filasDe(const QString& ruc) {
        int n = 0;
        for (const char* t : kNuncaGrabada) n += cuenta(QString::fromLatin1(t), ruc);
        return n;
    }

    // A new declaration with the taxpayer chosen in the combo.
    std::unique_ptr<FrmKXI> nueva(const QString& ruc) {
        // The checks here are EXPECT and not ASSERT because a fatal assertion does a plain return,
        // which does not compile in a function that returns a value.
        auto f = std::make_unique<FrmKXI>();
        EXPECT_TRUE(f->Carga());
        auto* combo = f->Control<ListaDesplegable>("CmbRuc");
        combo->AddItem(ruc + " EMPRESA SAC");
        combo->setCurrentIndex(combo->count() - 1);
        // Calls the combo's handler directly, so the taxpayer is taken up by the form at this
        // point, whatever the index change has already triggered.
        f->CmbRuc_Click();
        return f;
    }
    // A stored declaration opened from the list.
    static void responde(FrmKXI& f) {
        // Gives the form the answers the save demands; the question test later takes the OptITF
        // one away to make that save stop.
        elige(f, "OptRectifica", 0);
        elige(f, "OptITF", 0);
        elige(f, "OptPlan", 1);
        declaracion::prueba::Consistente(f);
    }

    utilitario::Utilitario util;
};

// Presses cancel on an unmodified form. The rows of kRuc go just when the form was opened as new
// for kRuc and the header still holds "0"; in the other cases all six remain, even with the same
// marker.
TEST_F(Salida, NuncaGrabadaSeBorraSoloLaDeclaracionAbierta) {
    struct Caso {
        const char* nombre;
        std::function<std::unique_ptr<FrmKXI>(Salida&)> abre;
        QString marca;  // cnumero of kRuc's header
        bool borrada;
    };
    const std::vector<Caso> casos = {
        {"nueva empezada", [](Salida& s) { return s.nueva(kRuc); }, "0", true},
        {"nueva grabada una vez", [](Salida& s) { return s.nueva(kRuc); }, "A1B2C3", false},
        // the combo names a taxpayer already declared: refused, nothing to remove
        {"combo de otro rechazado",
         [](Salida& s) {
             // The header for kOtro exists before the combo names him, which is what makes the
             // choice a refused one.
             fila("CAB", {{"doc_id_d", kOtro}, {"cnumero", "0"}, {"estado", 0}});
             auto f = s.nueva(kOtro);
             s.esc.limpia();
             return f;
         },
         "0", false},
        {"abierta de la lista", [](Salida& s) { return s.abre(); }, "0", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // GoogleTest runs SetUp once for the whole test, so each row calls it again to start from
        // the prepared state.
        SetUp();
        // the taxpayer is chosen before an assistant starts his rows
        auto f = c.abre(*this);
        empezada(kRuc, c.marca);
        // Counted after the form is open, so the comparison further down covers just what the exit
        // does to the other taxpayer's rows.
        const int otrosAntes = filasDe(kOtro);
        // Puts the data control in its refreshed state; otherwise the checks that the exit
        // releases it and leaves no records would hold without the exit doing anything.
        f->Datos("dtaSocios")->Refresh();
        // A code that is not empty lets the test see that leaving resets this shared state.
        estado::UbigeoCodigoZona = "150101";
        f->Modificado = false;
        esc.limpia();
        EXPECT_TRUE(f->CmdCancelar_Click());
        EXPECT_FALSE(esc.textos().contains(kPregunta)) << "unmodified: no question";
        // Six is one row in each of the six tables, as empezada wrote them.
        EXPECT_EQ(filasDe(kRuc), c.borrada ? 0 : 6);
        EXPECT_EQ(filasDe(kOtro), otrosAntes);
        EXPECT_EQ(estado::UbigeoCodigoZona, "");
        EXPECT_FALSE(f->Datos("dtaSocios")->Refrescado());
        EXPECT_EQ(f->Datos("dtaSocios")->RecordCount(), 0);
    }
}

// Presses cancel on a modified form. Yes saves and closes, or stays open if the save is stopped;
// No removes the never-saved rows and closes; in recovery mode nothing is asked and the rows are
// removed.
TEST_F(Salida, PreguntaAntesDeSalir) {
    struct Caso {
        const char* nombre;
        bool recuperar;
        mensajes::Respuesta respuesta;
        bool grabable;  // the save gets past its checks
        bool cierra;
        // With -1 the rows are not counted, since a save rewrites some of them; the marker and one
        // started row are checked instead.
        int filas;  // kRuc's rows afterwards
    };
    const Caso casos[] = {
        // saved: header and box rows of the save, the started rows kept
        {"si", false, mensajes::vbYes, true, true, -1},
        {"si con grabacion detenida", false, mensajes::vbYes, false, false, 6},
        {"no", false, mensajes::vbNo, true, true, 0},
        {"recuperando", true, mensajes::vbYes, true, true, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        auto f = nueva(kRuc);
        empezada(kRuc, "0");
        responde(*f);
        // Takes away an answer the save requires, so the save stops at its checks, the form must
        // stay open and the six rows must survive.
        if (!c.grabable) f->Opciones("OptITF")->Ninguno();
        f->Modificado = true;
        estado::ModoRecuperar = c.recuperar;
        estado::UbigeoCodigoZona = "150101";
        esc.limpia();
        // Queued beforehand because the question is asked and answered inside the click. The
        // recovery row queues Yes as well, although no question is expected to use it.
        esc.responde(c.respuesta);
        EXPECT_EQ(f->CmdCancelar_Click(), c.cierra);
        if (c.recuperar) {
            EXPECT_FALSE(esc.textos().contains(kPregunta));
        } else {
            ASSERT_FALSE(esc.cajas().empty());
            // Looks at the first box alone, because a save that follows a Yes may show messages of
            // its own after the question.
            EXPECT_EQ(esc.cajas()[0].texto, kPregunta);
            EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbYesNo | mensajes::vbQuestion);
            EXPECT_EQ(esc.cajas()[0].titulo, f->windowTitle());
        }
        // The shared zone code is cleared by an exit that closes; a stopped one must keep it, as
        // the form is still in use.
        EXPECT_EQ(estado::UbigeoCodigoZona, c.cierra ? "" : "150101");
        if (c.filas >= 0) {
            EXPECT_EQ(filasDe(kRuc), c.filas);
        } else {
            // The "0" marker must be gone after a save, otherwise a later cancel would treat the
            // declaration as never saved.
            EXPECT_NE(db().escalar("SELECT cnumero FROM CAB").toString(), "0");
            EXPECT_EQ(cuenta("FKXEMOV_IME", kRuc), 1) << "a saved declaration loses nothing";
        }
    }
}

// Compares box 113 on the form with the stored 1500. A real difference sets the header's estado to
// 9 and renews its cnumero: "1600" and an empty text do, "1,500" is the same amount and does not.
// The last four rows change the amount too, but in situations where the header must stay as it
// was.
TEST_F(Salida, CasillaDelImpuestoCambiadaMarcaLaCabecera) {
    struct Caso {
        const char* nombre;
        const char* enForma;
        std::function<void(FrmKXI&)> prepara;
        bool marcada;
    };
    const std::function<void(FrmKXI&)> nada = [](FrmKXI&) {};
    const std::vector<Caso> casos = {
        {"cambiada", "1600", nada, true},
        {"igual con separadores", "1,500", nada, false},
        {"vacia", "", nada, true},
        {"solo itf", "1600",
         [](FrmKXI& f) {
             // A correction limited to ITF: ChkITF is set and ChkRenta is not, so the changed
             // income tax box does not mark the header.
             elige(f, "OptRectifica", 1);
             f.Control<CasillaVerificacion>("ChkITF")->setValue(1);
             f.Control<CasillaVerificacion>("ChkRenta")->setValue(0);
         },
         false},
        {"exonerado", "1600", [](FrmKXI& f) { elige(f, "OptTipoCont", 1); }, false},
        {"no es modificacion", "1600", [](FrmKXI&) { estado::OpcionMenu = 0; }, false},
        {"enviada", "1600", [](FrmKXI& f) { f.Contexto.DesdeHistorico = true; }, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        estado::OpcionMenu = 1;
        fila("CAB", {{"cnumero", "ABCDEF"}, {"estado", 0}, {"rectifica", "0"}});
        fila("DET", {{"casilla", "113"}, {"i_valor", "1500"}});
        auto f = abre();
        elige(*f, "OptRectifica", 0);
        elige(*f, "OptTipoCont", 0);
        // Runs after the common answers, so a row can replace them, and after the opening, so its
        // change of menu option or context does not affect the load.
        c.prepara(*f);
        f->txtValor[113].setText(c.enForma);
        // Clearing the flag after the edit keeps the question away and shows that the mark depends
        // on the amounts compared, not on this flag.
        f->Modificado = false;
        EXPECT_TRUE(f->CmdCancelar_Click());
        const datos::Recordset cab = db().abre("SELECT * FROM CAB");
        EXPECT_EQ(cab.valor("estado").toInt(), c.marcada ? 9 : 0);
        // The expected code is calculated from the row as read back, so it has to agree with what
        // was really stored; an unmarked header keeps its literal "ABCDEF".
        EXPECT_EQ(cab.texto("cnumero"), c.marcada ? datos::CalculaControl(cab, 5) : "ABCDEF");
    }
}

// ------------------------------------------------------------ order number

class NumeroOrden : public Salida {
protected:
    static constexpr const char* kControl = "CTRL0001";
    // A sent declaration, sending "002", opened from the list of sent ones.
    std::unique_ptr<FrmKXI> enviada() {
        // The context is filled in before Carga, because the load takes from it the mode, the
        // taxpayer and the sending to show.
        auto f = std::make_unique<FrmKXI>();
        f->Contexto.ModoApertura = 1;
        f->Contexto.RucDeclarante = kRuc;
        f->Contexto.DesdeHistorico = true;
        f->Contexto.Correlativo = "002";
        f->Contexto.ControlEnvio = kControl;
        EXPECT_TRUE(f->Carga());
        f->Control<CajaTexto>("txtNumRUC")->setText(kRuc);
        return f;
    }
    // Both sendings share the control text and the order 77, so a write that does not filter by
    // correl would show up on "001".
    static void sendings() {
        for (const char* c : {"001", "002"})
            fila("HCAB", {{"correl", c}, {"norden", 77}, {"control", kControl}});
    }
    static QVariant norden(const char* correl) {
        return db().escalar("SELECT norden FROM HCAB WHERE correl=?", {correl});
    }
    static datos::Recordset hdet806(const char* correl) {
        return db().abre("SELECT * FROM HDET WHERE casilla='806' AND correl=?", {correl});
    }
    static void ordena(FrmKXI& f, const QString& orden, const QString& segunda) {
        f.Control<CajaTexto>("TxtNumOrdenE(0)")->setText(orden);
        f.Control<CajaTexto>("TxtNumOrdenE(1)")->setText(segunda);
    }
    // The second part of an order number is derived from the sending's control and the first part;
    // the tests obtain it from the same function instead of fixing literals.
    static QString verificador(const QString& orden) {
        return utilitario::Utilitario::VerificadorOrden(kControl, orden);
    }
};

// Two ways to fail: a second part that does not match, and a matching one with no header for the
// sending. Either must show its message, return Detenida and leave the header, box 806 and the
// typed text untouched.
TEST_F(NumeroOrden, RechazadoONoEncontradoNoEscribeNada) {
    struct Caso {
        const char* nombre;
        bool conCabecera;
        bool valido;
        QString mensaje;
    };
    const Caso casos[] = {
        {"rechazado", true, false,
         "Número de Orden Ingresado No corresponde a la declaración enviada."},
        {"sin cabecera", false, true,
         "No se encontró la declaración enviada. El número de orden no fue registrado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        if (c.conCabecera) sendings();
        fila("HDET", {{"correl", "002"}, {"casilla", "806"}, {"i_valor", "11"}});
        auto f = enviada();
        const QString v = verificador(" 123 ");
        // Picks a second part that surely differs from the right one: "00", or "01" when the right
        // one happens to be "00".
        ordena(*f, " 123 ", c.valido ? v : (v == "00" ? "01" : "00"));
        esc.limpia();
        EXPECT_EQ(f->CmdGrabar_Click(), Fin::Detenida);
        ASSERT_EQ(esc.textos(), QStringList{c.mensaje});
        EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbInformation);
        EXPECT_EQ(esc.cajas()[0].titulo, f->windowTitle());
        if (c.conCabecera) {
            EXPECT_EQ(norden("002").toInt(), 77);
        }
        EXPECT_EQ(hdet806("002").texto("i_valor"), "11");
        EXPECT_EQ(f->Control<CajaTexto>("TxtNumOrdenE(0)")->Text(), " 123 ");
    }
}

// A valid number closes the form after one message and writes the header's norden and box 806 of
// sending "002". Leading zeros are dropped, so "0000004567" is stored as 4567, and a number made
// of zeros is stored as Null.
TEST_F(NumeroOrden, RegistraCabeceraYCasilla806DelEnvio) {
    struct Caso {
        const char* nombre;
        QString orden;
        bool con806;
        QVariant norden;  // null: Null stored
    };
    const Caso casos[] = {
        {"806 nueva", "123", false, 123},
        {"806 editada", "0000004567", true, 4567},
        {"numero cero", "0000000000", false, QVariant()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        sendings();
        // Gives both sendings a box 806, so the test can tell an edit of the shown one from an
        // edit of both.
        if (c.con806)
            for (const char* e : {"001", "002"})
                fila("HDET",
                     {{"correl", e}, {"casilla", "806"}, {"i_valor", "99"}, {"cnumero", "VIEJO1"}});
        auto f = enviada();
        const QString segunda = verificador(c.orden);
        ordena(*f, c.orden, segunda);
        // The form counts as modified, yet the message list is compared whole below, so the save
        // question must not appear on this path.
        f->Modificado = true;
        estado::UbigeoCodigoZona = "150101";
        esc.limpia();
        EXPECT_EQ(f->CmdGrabar_Click(), Fin::Cerrada);
        ASSERT_EQ(esc.textos(),
                  QStringList{"El número de orden fue registrado satisfactoriamente."});
        EXPECT_EQ(esc.cajas()[0].estilo, mensajes::vbExclamation);
        EXPECT_EQ(esc.cajas()[0].titulo, "Mensaje");
        EXPECT_EQ(estado::UbigeoCodigoZona, "");
        EXPECT_EQ(norden("002").isNull(), c.norden.isNull());
        if (!c.norden.isNull()) {
            EXPECT_EQ(norden("002").toLongLong(), c.norden.toLongLong());
        }
        EXPECT_EQ(norden("001").toInt(), 77) << "only the sending shown";
        const datos::Recordset r = hdet806("002");
        // One row proves that an existing box 806 was edited in place and not added a second time.
        ASSERT_EQ(r.cuenta(), 1);
        EXPECT_EQ(r.texto("i_valor"), segunda);
        if (c.con806) {
            // Editing changes the value but leaves the row's cnumero alone; the row created in the
            // other branch gets its own, calculated over the control columns of HDET.
            EXPECT_EQ(r.texto("cnumero"), "VIEJO1");
            EXPECT_EQ(hdet806("001").texto("i_valor"), "99");
        } else {
            EXPECT_EQ(r.texto("idcasilla"), "01");
            EXPECT_EQ(r.valor("estado").toInt(), 0);
            EXPECT_EQ(r.texto("cnumero"),
                      datos::CalculaControl(r, esquema::tabla("HDET").columnasControl));
        }
    }
}

TEST_F(NumeroOrden, SegundaParteVaciaBorraLaCasilla806) {
    // the suite component refuses an empty second part; the registration
    // itself drops the sending's box 806 for one
    sendings();
    for (const char* e : {"001", "002"})
        fila("HDET", {{"correl", e}, {"casilla", "806"}, {"i_valor", "99"}});
    auto f = enviada();
    // Calls the registration directly, without the button and its checks, since an empty second
    // part would not get past them.
    EXPECT_TRUE(f->RegistraNumeroOrden(kRuc, "55", ""));
    EXPECT_EQ(norden("002").toInt(), 55);
    EXPECT_EQ(hdet806("002").cuenta(), 0);
    EXPECT_EQ(hdet806("001").cuenta(), 1);
    // nothing to delete and nothing to add
    EXPECT_TRUE(f->RegistraNumeroOrden(kRuc, "56", ""));
    EXPECT_EQ(hdet806("002").cuenta(), 0);
}

}  // namespace
