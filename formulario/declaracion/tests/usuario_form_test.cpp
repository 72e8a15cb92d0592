// The form as a user drives it, on a shown form of a demo taxpayer: every
// launcher clicked (the answers that enable it clicked first, its page opened
// through its tabs) and the window it opens, or the message it shows, checked;
// a sent declaration's boxes; what marks a declaration modified. The real
// windows open; each is closed again at once.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QVariantMap>
#include <functional>
#include <string>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/carpetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/marco/dialogo_fila.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/controles/ventana.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/tests/usuario_forma.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "pruebas/archivos.h"
#include "pruebas/filas.h"

using namespace declaracion;

namespace {

using prueba::kRucDemo;

constexpr auto L = &texto::u;  // u names the test user here

// Whether a row dialog asks before leaving once changed (a row editor
// whose exit does not simply close).
bool Pregunta(const controles::Ventana* v) {
    const auto* editor = dynamic_cast<const controles::DialogoFila*>(v);
    return editor && editor->descripcion().politica.salida !=
                         controles::DialogoFila::Politica::Salida::Cierra;
}

// The window class a dispatcher key opens.
QString Dialogo(const char* clave) {
    const despachador::Fila* f = despachador::BuscaClave(L(clave));
    return f ? f->dialogo : L(clave);
}

class UsuarioForm : public prueba::FormaUsuario {
public:
    // What one click gave: the window opened (its object name) or the
    // messages shown.
    struct Efecto {
        QString ventana;
        QStringList mensajes;
    };
    Efecto efecto(const std::function<void()>& gesto) {
        esc.limpia();
        const arnes::Usuario::Abierta a = arnes::Usuario::Abre(gesto);
        return {a.nombre, esc.textos()};
    }
    // The same on a row seeded with its keys only, which its dialog completes
    // as it loads it: closed by its title bar, the dialog asks whether to
    // save the changes, and the user answers No.
    Efecto efectoSinGuardar(const std::function<void()>& gesto) {
        esc.limpia();
        const arnes::Usuario::Abierta a =
            arnes::Usuario::Abre(gesto, [&](QWidget*) { esc.responde(mensajes::vbNo); });
        return {a.nombre, esc.textos()};
    }
};

// Each section's buttons after its "Si": on the empty section Modificar opens
// nothing and Eliminar shows its message (the non-domiciled section says
// nothing); Nuevo opens the row dialog, and the row it adds shows, so that
// Modificar opens the dialog on it and Eliminar asks before deleting it;
// Importar opens the importer. The exports page is hidden at every
// activation of the form, so its buttons are out of the user's reach.
TEST_F(UsuarioForm, CadaSeccionPorSusBotones) {
    nueva();
    pasaIdentificacion();
    int sembradas = 0;
    for (const FrmKXI::Lanzador& l : FrmKXI::Lanzadores()) {
        const QString arreglo = L(l.arreglo);
        SCOPED_TRACE(arreglo.toStdString());
        const auto boton = [&](int i) { return controles::NombreElemento(arreglo, i); };
        const auto clic = [&](int i) { return efecto([&] { EXPECT_TRUE(u->Clic(boton(i))); }); };
        if (arreglo == "cmdExportaciones") {
            EXPECT_EQ(u->Impedimento(boton(0)),
                      "tab 12 \"Detalle de las exportaciones embarcadas\" of SSTab4 is hidden");
            continue;
        }
        for (const FrmKXI::MiembroSeccion& m : FrmKXI::Secciones())
            for (const FrmKXI::InterruptorSeccion& i : m.interruptores)
                if (arreglo == L(i.botones)) {
                    EXPECT_TRUE(u->Clic(L(m.familia) + "(1)"));
                }

        Efecto e = clic(l.modifica);
        EXPECT_EQ(e.ventana, QString()) << "Modificar";
        EXPECT_LE(e.mensajes.size(), 1) << "Modificar";
        e = clic(l.elimina);
        EXPECT_EQ(e.ventana, QString()) << "Eliminar";
        EXPECT_EQ(e.mensajes.size(), l.callaSinFilas ? 0 : 1)
            << "Eliminar " << e.mensajes.join('|').toStdString();

        const int filas = estado::Base().escalar("SELECT COUNT(*) FROM " + L(l.tabla)).toInt();
        prueba::Siembra(l, ++sembradas);
        e = clic(l.nuevo);
        EXPECT_EQ(e.ventana, Dialogo(l.clave)) << "Nuevo " << e.mensajes.join('|').toStdString();
        EXPECT_TRUE(u->ClicFila(L(l.grilla), 0));
        e = efectoSinGuardar([&] { EXPECT_TRUE(u->Clic(boton(l.modifica))); });
        EXPECT_EQ(e.ventana, Dialogo(l.clave))
            << "Modificar " << e.mensajes.join('|').toStdString();
        // the grids whose double click modifies the row
        for (const FrmKXI::ReaccionGrilla& r : FrmKXI::ReaccionesGrilla())
            if (arreglo == L(r.arreglo)) {
                e = efectoSinGuardar([&] { EXPECT_TRUE(u->ClicFila(L(l.grilla), 0, true)); });
                EXPECT_EQ(e.ventana, Dialogo(l.clave)) << "double click on the row";
            }
        // answered No: the row stays
        e = efecto([&] {
            esc.responde(mensajes::vbNo);
            EXPECT_TRUE(u->Clic(boton(l.elimina)));
        });
        EXPECT_EQ(e.ventana, QString()) << "Eliminar";
        EXPECT_EQ(e.mensajes, QStringList{L(l.confirmacion)}) << "Eliminar";
        EXPECT_EQ(estado::Base().escalar("SELECT COUNT(*) FROM " + L(l.tabla)).toInt(), filas + 1);
        if (l.importa >= 0) {
            e = clic(l.importa);
            EXPECT_EQ(e.ventana, Dialogo(l.claveImporta))
                << "Importar " << e.mensajes.join('|').toStdString();
        }
    }
}

// Each section's row dialog, opened by Nuevo and by Modificar on a stored
// row and only looked at, closes on Escape and on its title bar with no
// question and leaves the section's rows as they were; a key the user typed
// brings the question.
TEST_F(UsuarioForm, UnaFilaSoloMiradaSeCierraSinPreguntar) {
    nueva();
    pasaIdentificacion();
    enum class Gesto { Escape, Cierre, TeclaYEscape };
    const auto pregunta = [](const QStringList& m) {
        return m.filter(L("desea guardar los cambios")).size();
    };
    bool pide = false;  // the dialog asks once changed
    const auto trato = [this, &pide](Gesto g) {
        return [this, g, &pide](QWidget* w) {
            auto* v = qobject_cast<controles::Ventana*>(w);
            ASSERT_NE(v, nullptr);
            EXPECT_FALSE(v->Modificado) << "opened";
            arnes::Usuario d(w);
            pide = Pregunta(v);
            if (g == Gesto::TeclaYEscape && pide) {
                // the first box in the focus order that a typed key marks
                QWidget* c = arnes::ConFoco(w);
                for (int i = 0; c && i < 60 && !v->Modificado; ++i, c = c->nextInFocusChain()) {
                    auto* caja = qobject_cast<controles::CajaTexto*>(c);
                    if (!caja || !caja->isEnabled() || !caja->isVisibleTo(w) || caja->Locked())
                        continue;
                    d.Clic(caja);
                    d.EscribeAlFoco("1");
                    if (!v->Modificado) d.EscribeAlFoco("A");
                }
                EXPECT_TRUE(v->Modificado) << "no typed key marks it";
                esc.limpia();
                esc.responde(mensajes::vbNo);
            }
            if (g != Gesto::Cierre) d.TeclaAlFoco(Qt::Key_Escape);
        };
    };
    int sembradas = 0;
    for (const FrmKXI::Lanzador& l : FrmKXI::Lanzadores()) {
        const QString arreglo = L(l.arreglo);
        if (arreglo == "cmdExportaciones") continue;  // its page is hidden
        SCOPED_TRACE(arreglo.toStdString());
        for (const FrmKXI::MiembroSeccion& m : FrmKXI::Secciones())
            for (const FrmKXI::InterruptorSeccion& i : m.interruptores)
                if (arreglo == L(i.botones)) {
                    EXPECT_TRUE(u->Clic(L(m.familia) + "(1)"));
                }
        const auto boton = [&](int i) { return controles::NombreElemento(arreglo, i); };
        const auto filas = [&] {
            QStringList r;
            const datos::Recordset rs = db().abre("SELECT * FROM " + L(l.tabla));
            for (const auto& f : rs)
                for (int c = 0; c < rs.columnas(); ++c) r << f.texto(c);
            return r;
        };
        for (bool modifica : {false, true}) {
            if (modifica) {
                prueba::Siembra(l, ++sembradas);
                // the row shows once a Nuevo has closed
                efecto([&] { EXPECT_TRUE(u->Clic(boton(l.nuevo))); });
            }
            for (Gesto g : {Gesto::Escape, Gesto::Cierre, Gesto::TeclaYEscape}) {
                SCOPED_TRACE((modifica ? "Modificar " : "Nuevo ") + std::to_string(int(g)));
                if (modifica) {
                    EXPECT_TRUE(u->ClicFila(L(l.grilla), 0));
                }
                const QStringList antes = filas();
                esc.limpia();
                const arnes::Usuario::Abierta a = arnes::Usuario::Abre(
                    [&] { EXPECT_TRUE(u->Clic(boton(modifica ? l.modifica : l.nuevo))); },
                    trato(g));
                EXPECT_EQ(a.nombre, Dialogo(l.clave));
                EXPECT_EQ(pregunta(esc.textos()), g == Gesto::TeclaYEscape && pide ? 1 : 0)
                    << esc.textos().join('|').toStdString();
                EXPECT_EQ(filas(), antes) << "stored";
            }
        }
    }
}

// The sector sections, reached as the answers open them: the stability
// agreement's "Si" opens the hydrocarbon question; a hydrocarbon "No" opens
// the mining one. Each sector's "Si" makes its page of the statements one the
// user can open, its buttons visible and enabled.
TEST_F(UsuarioForm, SeccionesDeMineriaEHidrocarburos) {
    nueva();
    ASSERT_TRUE(u->Clic("OptConvEstab(1)"));
    ASSERT_TRUE(u->Escribe("txtValor(224)", "12345678"));
    pasaIdentificacion();
    struct Sector {
        const char* si;
        std::vector<const char*> cajas;
        const char* botones;
        const char* dialogo;
        const char* grilla;
        const char* tabla;
        const char* numero;  // the record's concession or lot
    };
    const Sector sectores[] = {
        {"OptHidrocarburos(1)",
         {"txtValor(275)", "txtValor(276)", "txtValor(277)"},
         "cmdHidrocarburos",
         "frmDetalleHidrocarburos",
         "grdHidrocarburos",
         "TMPFKXOHIDROCAR",
         "nro_lote"},
        {"OptMineria(1)",
         {"txtValor(228)", "txtValor(238)"},
         "cmdMineria",
         "frmDetalleMineras",
         "grdMineria",
         "TMPFKYIMINERIA",
         "nro_concesion"},
    };
    for (const Sector& s : sectores) {
        SCOPED_TRACE(s.si);
        if (QString(s.si).startsWith("OptMineria")) {
            EXPECT_TRUE(u->Clic("OptHidrocarburos(0)"));
        }
        ASSERT_TRUE(u->Clic(s.si));
        for (const char* c : s.cajas) EXPECT_TRUE(u->Escribe(c, "1"));
        const QString arreglo = L(s.botones);
        Efecto e = efecto([&] { EXPECT_TRUE(u->Clic(arreglo + "(0)")); });
        EXPECT_EQ(e.ventana, Dialogo(s.dialogo)) << e.mensajes.join('|').toStdString();
        // on the empty section: messages, no window
        for (int i : {1, 2}) {
            e = efecto([&] { EXPECT_TRUE(u->Clic(controles::NombreElemento(arreglo, i))); });
            EXPECT_EQ(e.ventana, QString()) << i;
            EXPECT_FALSE(e.mensajes.isEmpty()) << i;
        }
        // with a record (shown once Nuevo's dialog closes), Modificar and a
        // double click on it open the dialog
        pruebas::InsertaFila(estado::Base(), L(s.tabla),
                             {{"doc_id_d", kRucDemo}, {"nro_anexo", 1}, {L(s.numero), "L1"}});
        efecto([&] { EXPECT_TRUE(u->Clic(arreglo + "(0)")); });
        EXPECT_TRUE(u->ClicFila(L(s.grilla), 0));
        e = efectoSinGuardar([&] { EXPECT_TRUE(u->Clic(arreglo + "(1)")); });
        EXPECT_EQ(e.ventana, Dialogo(s.dialogo)) << e.mensajes.join('|').toStdString();
        e = efectoSinGuardar([&] { EXPECT_TRUE(u->ClicFila(L(s.grilla), 0, true)); });
        EXPECT_EQ(e.ventana, Dialogo(s.dialogo)) << e.mensajes.join('|').toStdString();
    }
    // the sector answered "No" cannot be reached any more
    EXPECT_EQ(u->Impedimento("cmdHidrocarburos(0)"), "tab 5 \"Hidrocarburos\" of SSTab3 is hidden");
    EXPECT_TRUE(u->Clic("OptMineria(0)"));
    EXPECT_EQ(u->Impedimento("cmdMineria(0)"), "tab 4 \"Minería\" of SSTab3 is hidden");
}

// A stored declaration whose hydrocarbon question was answered "Si": its
// page can be opened again after reopening.
TEST_F(UsuarioForm, SectorGuardadoSeAlcanzaAlReabrir) {
    for (const auto& [c, v] : {std::pair{"805", "0"},
                               {"213", "1"},
                               {"870", "2"},
                               {"804", "1"},
                               {"224", "12345678"},
                               {"820", "1"},
                               {"275", "1"},
                               {"276", "1"},
                               {"277", "1"}})
        fila("DET", {{"doc_id_d", kRucDemo}, {"casilla", c}, {"i_valor", v}});
    guardada();
    pasaIdentificacion();
    const Efecto e = efecto([&] { EXPECT_TRUE(u->Clic("cmdHidrocarburos(0)")); });
    EXPECT_EQ(e.ventana, Dialogo("frmDetalleHidrocarburos")) << e.mensajes.join('|').toStdString();
    EXPECT_EQ(u->Impedimento("cmdMineria(0)"), "tab 4 \"Minería\" of SSTab3 is hidden");
}

// Every box with a window behind it: Enter, a digit and a double click each
// open the box's dialog (box 464 opens on Enter and the double click only),
// after the answers that open the box (and what the box waits for in another
// box's window), on a declaration of the plan whose statements show it.
struct Caja {
    int n;
    const char* clave;
    std::vector<const char*> antes;  // answers clicked first
    void (prueba::FormaUsuario::*previo)() = nullptr;
};

class CasillasConVentana : public UsuarioForm {
public:
    // A new declaration takes the business plan (2); a stored one keeps the
    // plan it was saved with.
    void prueba(int plan, const std::vector<Caja>& lista) {
        if (plan == 2) {
            nueva();
        } else {
            for (const auto& [c, v] : {std::pair{"805", "0"}, {"213", "1"}, {"870", "1"}})
                fila("DET", {{"doc_id_d", kRucDemo}, {"casilla", c}, {"i_valor", v}});
            guardada();
        }
        ASSERT_EQ(form->Opciones("OptPlan")->Seleccionado(), plan);
        pasaIdentificacion();
        for (const Caja& c : lista) {
            const QString caja = QStringLiteral("txtValor(%1)").arg(c.n);
            SCOPED_TRACE(caja.toStdString());
            for (const char* o : c.antes) EXPECT_TRUE(u->Clic(L(o)));
            if (c.previo) (this->*c.previo)();
            const QString esperada = Dialogo(c.clave);
            Efecto e = efecto([&] { EXPECT_TRUE(u->Tecla(caja, Qt::Key_Return)); });
            EXPECT_EQ(e.ventana, esperada) << "Enter " << e.mensajes.join('|').toStdString();
            e = efecto([&] { EXPECT_TRUE(u->Escribe(caja, "5")); });
            EXPECT_EQ(e.ventana, c.n == 464 ? QString() : esperada)
                << "digit " << e.mensajes.join('|').toStdString();
            e = efecto([&] { EXPECT_TRUE(u->DobleClic(caja)); });
            EXPECT_EQ(e.ventana, esperada) << "double click " << e.mensajes.join('|').toStdString();
        }
    }
};

TEST_F(CasillasConVentana, DelPlanEmpresarial) {
    prueba(2, {
                  {876, "frmVehIngresosNetos", {"optAutos(1)"}},
                  // once 876 holds the net income
                  {877, "frmVehiculos", {}, &prueba::FormaUsuario::ingresosNetos},
                  {128, "frmanexo128", {}},
                  {123, "frmAnexo123", {}},
                  {127, "frmAnexo127", {}},
                  {130, "frmAnexo130", {}},
                  {125, "frmAnexo136", {}},
                  {129, "frmAnexo136", {}},
                  {136, "frmAnexo136", {}},
                  {361, "frasiscasillasef", {}},
                  {362, "frasiscasillasef", {}},
                  {364, "frasiscasillasef", {}},
                  {365, "frasiscasillasef", {}},
                  {367, "frasiscasillasef", {}},
                  {404, "frasiscasillasef", {}},
                  {405, "frasiscasillasef", {}},
                  {407, "frasiscasillasef", {}},
                  {408, "frasiscasillasef", {}},
                  {103, "frmAnexo103", {}},
                  {105, "frmAnexo105", {}},
                  {108, "frmAnexo108", {}},
                  {380, "frmanexo317A", {}},
                  {381, "frmanexo317A", {}},
                  {382, "frmanexo317A", {}},
                  {383, "frmanexo328B", {}},
                  {477, "frmpergan", {}},
                  {486, "frmpergan", {}},
                  {461, "frmpergan2015", {}},
                  {473, "frmpergan2015", {}},
                  {475, "frmpergan2015", {}},
                  {476, "frmpergan2015", {}},
                  {464, "frmcostos", {}},
                  // last: their boxes, empty, hold the user on the identification
                  {131, "frmAnexo131", {"OptItan(1)", "OptItanAnexo(0)"}},
                  {126, "frmAnexo126", {"OptItanAnexo(1)", "chkItanPagos(1)"}},
                  {227, "frmAnexo227", {"OptDonaciones(1)"}},
                  {278, "frmAnexo278", {"OptReorganizacion(1)"}},
              });
}

TEST_F(CasillasConVentana, DelPlanRevisado) {
    prueba(1, {
                  {301, "frasiscasillasef", {}},
                  {303, "frasiscasillasef", {}},
                  {304, "frasiscasillasef", {}},
                  {335, "frasiscasillasef", {}},
                  {337, "frasiscasillasef", {}},
                  {317, "frmanexo317A", {}},
                  {328, "frmanexo328B", {}},
              });
}

// The trial balance's buttons, once the user says he must declare it: the
// detail of the row clicked (its button or a double click on the row) and
// the importer open their windows; the deletion asks first; the export says
// where it wrote the file.
TEST_F(UsuarioForm, BotonesDelBalanceDeComprobacion) {
    nueva();
    ASSERT_TRUE(u->Clic("OptActEco(1)"));
    pasaIdentificacion();
    ASSERT_TRUE(u->Clic("grdBalanceAPP"));
    EXPECT_EQ(efecto([&] { EXPECT_TRUE(u->Clic("cmdDetalleBalance")); }).ventana,
              "frmDetalleBalance");
    EXPECT_EQ(efecto([&] { EXPECT_TRUE(u->DobleClic("grdBalanceAPP")); }).ventana,
              "frmDetalleBalance");
    EXPECT_EQ(efecto([&] { EXPECT_TRUE(u->Clic("cmdImportar")); }).ventana, "frmTransferencia");
    Efecto e = efecto([&] { EXPECT_TRUE(u->Clic("CmdEliminar")); });
    EXPECT_EQ(e.ventana, QString());
    ASSERT_EQ(e.mensajes.size(), 1);
    EXPECT_TRUE(e.mensajes[0].startsWith("¿Confirma que va a eliminar"))
        << e.mensajes[0].toStdString();
    e = efecto([&] { EXPECT_TRUE(u->Clic("cmdArchivo")); });
    EXPECT_EQ(e.ventana, QString());
    ASSERT_EQ(e.mensajes.size(), 1);
    EXPECT_TRUE(e.mensajes[0].startsWith("La declaración se encuentra en el directorio"))
        << e.mensajes[0].toStdString();
}

// An account's amount typed in the trial balance's editor: the grid shows it
// and its column's total with thousands separators, as its other amounts;
// the stored text and the year's result boxes 240 to 243 stay plain.
TEST_F(UsuarioForm, ElBalanceMuestraImportesYTotalesConSeparadores) {
    nueva();
    ASSERT_TRUE(u->Clic("OptActEco(1)"));
    pasaIdentificacion();
    ASSERT_TRUE(u->Clic("grdBalanceAPP"));
    const auto detalle = abre(
        [&] { EXPECT_TRUE(u->Clic("cmdDetalleBalance")); },
        [](QWidget* w) {
            arnes::Usuario a(w);
            auto* cuentas = arnes::Busca<controles::ListaDesplegable>(w, "cboCuentas");
            int i = 0;
            while (i < cuentas->ListCount() - 1 && !cuentas->List(i).trimmed().startsWith("101 "))
                ++i;
            EXPECT_TRUE(a.Elige("cboCuentas", i));
            EXPECT_TRUE(a.Escribe("txtSaldoIni(0)", "1234567"));
            a.TeclaAlFoco(Qt::Key_Tab);
            EXPECT_TRUE(a.Clic("CmdGrabar"));
        });
    ASSERT_EQ(detalle.nombre, "frmDetalleBalance");
    EXPECT_EQ(
        db().escalar("SELECT saldos_ini_d FROM TMPFKZABALANCE WHERE codigo = '101'").toString(),
        "1234567");
    auto* g = form->Control<controles::GrillaDatos>("grdBalanceAPP");
    int fila = 0;
    while (fila < g->Filas() && g->TextoCelda(fila, 0) != "101") ++fila;
    ASSERT_LT(fila, g->Filas());
    for (const char* columna : {"saldos_ini_d", "cuenta_bal_a"}) {
        SCOPED_TRACE(columna);
        controles::ColumnaGrilla* c = g->Columna(L(columna));
        EXPECT_EQ(g->TextoCelda(fila, c->Index()), "1,234,567");
        EXPECT_EQ(c->FooterText(), "1,234,567");
    }
    EXPECT_EQ(g->Columna(L("cuenta_bal_p"))->FooterText(), "0");
    EXPECT_EQ(form->txtValor[241].Text(), "1234567");
}

// The trial-balance answer as the user leaves it: the opening's "No",
// untouched, is the "No" clicked after a "Si", on a new and on a reopened
// declaration: Validar lists nothing of the trial balance and Grabar shows no
// reconciliation of its sub-accounts. A "Si" keeps its rules.
TEST_F(UsuarioForm, ElNoDelBalanceDeComprobacionSinTocarEsUnNo) {
    const QString sinDatos = L("Debe ingresar información en el balance de comprobación histórico");
    struct Caso {
        const char* nombre;
        bool reabierta;
        std::vector<const char*> clics;
        bool reglas;
    } casos[] = {
        {"nueva, sin tocar", false, {}, false},
        {"nueva, Si y luego No", false, {"OptActEco(1)", "OptActEco(0)"}, false},
        {"nueva, Si", false, {"OptActEco(1)"}, true},
        {"reabierta, sin tocar", true, {}, false},
        {"reabierta, Si", true, {"OptActEco(1)"}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        vacia(aVaciar());
        nueva();
        if (c.reabierta) {
            pasaIdentificacion();
            efecto([&] { EXPECT_TRUE(u->Clic("CmdGrabar")); });
            cierra();
            guardada();
        }
        for (const char* o : c.clics) EXPECT_TRUE(u->Clic(L(o)));
        pasaIdentificacion();
        EXPECT_EQ(u->Impedimento("grdBalanceAPP").isEmpty(), c.reglas)
            << u->Impedimento("grdBalanceAPP").toStdString();
        QString listado;
        abre([&] { EXPECT_TRUE(u->Clic("CmdValidar")); },
             [&](QWidget* w) {
                 listado = arnes::Busca<QPlainTextEdit>(w, "TxtPreliminar")->toPlainText();
             });
        EXPECT_EQ(listado.contains(sinDatos), c.reglas) << listado.toStdString();
        if (!c.reglas) {
            EXPECT_FALSE(listado.contains(L("balance de comprobación"), Qt::CaseInsensitive))
                << listado.toStdString();
        }
        const Efecto e = efecto([&] { EXPECT_TRUE(u->Clic("CmdGrabar")); });
        if (!c.reglas) {
            EXPECT_FALSE(e.mensajes.join('|').contains(L("divisionarias")))
                << e.mensajes.join('|').toStdString();
        }
        cierra();
    }
}

// A loss year as the user types it (an administrative expense of 5,000 and
// no income): box 111 carries the earlier losses plus this one, less the
// exempt income of box 120, in parentheses; the save stores it.
TEST_F(UsuarioForm, ElSaldoDePerdidasDeUnAnoConPerdida) {
    struct Caso {
        const char* nombre;
        const char* anteriores;  // the balance of earlier losses
        const char* c120;
        const char* c111;
        const char* guardada;
    } casos[] = {
        {"sin perdidas anteriores", "", "", "(5,000)", "-5000"},
        {"con perdidas anteriores", "20000", "", "(25,000)", "-25000"},
        {"con ingresos exonerados", "20000", "2000", "(23,000)", "-23000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        vacia(aVaciar());
        nueva();
        pasaIdentificacion();
        // the balance box 108's assistant keeps (the new declaration's
        // opening empties the working rows)
        if (*c.anteriores)
            fila("TMPFKZEDET",
                 {{"doc_id_d", kRucDemo}, {"casilla", "881"}, {"i_valor", c.anteriores}});
        ASSERT_TRUE(u->Escribe("txtValor(469)", "5000"));
        u->TeclaAlFoco(Qt::Key_Tab);
        if (*c.c120) {
            ASSERT_TRUE(u->Escribe("txtValor(120)", L(c.c120)));
            u->TeclaAlFoco(Qt::Key_Tab);
        }
        EXPECT_EQ(arnes::TextoDe(u->Control("txtValor(107)")), "(5,000)");
        EXPECT_EQ(arnes::TextoDe(u->Control("txtValor(111)")), L(c.c111));
        const Efecto e = efecto([&] { EXPECT_TRUE(u->Clic("CmdGrabar")); });
        EXPECT_EQ(db().escalar("SELECT i_valor FROM DET WHERE casilla = '111'").toString(),
                  L(c.guardada))
            << e.mensajes.join('|').toStdString();
        cierra();
    }
}

// A declaration of each regime, with and without credits, saved and opened
// again from the stored list: the debt boxes 504 and 506 and the balance 146
// show what they showed before the save, computed from the boxes as they
// were typed, and the next save stores them so.
TEST_F(UsuarioForm, LaDeudaDeUnaDeclaracionReabiertaSigueASusCasillas) {
    struct Caso {
        const char* nombre;
        const char* regimen;
        const char* ingreso;  // through box 477's window, the year's only result
        const char* c126;     // box 126's assistant, the April 2019 row
        const char* c134;
        const char* c113;
        const char* c504;
    } casos[] = {
        {"MYPE con dos creditos", "OpRegRenta(2)", "100000", "2000", "1500", "17,361", "13,861"},
        {"MYPE con el credito de 126", "OpRegRenta(2)", "100000", "2000", "", "17,361", "15,361"},
        {"MYPE con el credito de 134", "OpRegRenta(2)", "100000", "", "1500", "17,361", "15,861"},
        {"MYPE sin creditos", "OpRegRenta(2)", "100000", "", "", "17,361", "17,361"},
        {"MYPE hasta 15 UIT", "OpRegRenta(2)", "50000", "2000", "1500", "5,000", "1,500"},
        {"general con creditos", "OpRegRenta(1)", "100000", "2000", "1500", "29,500", "26,000"},
    };
    const int deuda[] = {113, 504, 506, 146};
    const auto textos = [&] {
        QStringList t;
        for (int n : deuda) t << form->txtValor[n].Text();
        return t;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        vacia(aVaciar());
        nueva();
        ASSERT_TRUE(u->Clic(L(c.regimen)));
        pasaIdentificacion();
        const auto venta = abre([&] { EXPECT_TRUE(u->Tecla("txtValor(477)", Qt::Key_Return)); },
                                [&](QWidget* w) {
                                    arnes::Usuario b(w);
                                    EXPECT_TRUE(b.Escribe("txtmonto(0)", L(c.ingreso)));
                                    b.TeclaAlFoco(Qt::Key_Tab);
                                    EXPECT_TRUE(b.Clic("CmdGrabar"));
                                });
        EXPECT_EQ(venta.nombre, "frmPerGan");
        if (*c.c126) {
            for (const char* o : {"OptItan(1)", "OptItanAnexo(1)", "chkItanPagos(1)"})
                EXPECT_TRUE(u->Clic(L(o)));
            const auto a = abre([&] { EXPECT_TRUE(u->Tecla("txtValor(126)", Qt::Key_Return)); },
                                [&](QWidget* w) {
                                    arnes::Usuario b(w);
                                    EXPECT_TRUE(b.Escribe("TxtUtilSaldo(16)", L(c.c126)));
                                    b.TeclaAlFoco(Qt::Key_Tab);
                                    EXPECT_TRUE(b.Clic("CmdGrabar"));
                                });
            EXPECT_EQ(a.nombre, "FrmAnexo126");
        }
        if (*c.c134) {
            ASSERT_TRUE(u->Escribe("txtValor(134)", L(c.c134)));
            u->TeclaAlFoco(Qt::Key_Tab);
        }
        const QStringList tecleada = textos();
        EXPECT_EQ(tecleada.mid(0, 2), (QStringList{L(c.c113), L(c.c504)}));
        efecto([&] { EXPECT_TRUE(u->Clic("CmdGrabar")); });
        cierra();
        guardada();
        EXPECT_EQ(textos(), tecleada) << "reopened";
        efecto([&] { EXPECT_TRUE(u->Clic("CmdGrabar")); });
        for (int i : {1, 2})
            EXPECT_EQ(texto::Format(QVariant(db().escalar(QString("SELECT i_valor FROM DET "
                                                                  "WHERE casilla = '%1'")
                                                              .arg(deuda[i]))),
                                    "###,###,###,##0"),
                      tecleada[i])
                << "stored " << deuda[i];
        cierra();
    }
}

// Box 877, whose window waits for the net income of box 876; and Ubigeo,
// once the Amazon answers open the zone.
TEST_F(UsuarioForm, VehiculosYUbigeo) {
    nueva();
    pasaIdentificacion();
    ASSERT_TRUE(u->Clic("optAutos(1)"));
    const Efecto e = efecto([&] { EXPECT_TRUE(u->Tecla("txtValor(877)", Qt::Key_Return)); });
    EXPECT_EQ(e.ventana, QString());
    EXPECT_EQ(e.mensajes, QStringList{"Primero debe determinar sus ingresos netos anuales"});

    for (const char* o : {"OptLeyAmazonia(1)", "OptDomFiscal(1)", "OptZona(0)"})
        EXPECT_TRUE(u->Clic(L(o)));
    EXPECT_EQ(efecto([&] { EXPECT_TRUE(u->Clic("CmdZona1")); }).ventana, "frmUbigeo");
}

// The representation expenses: each row the dialog adds shows in the
// section's grid behind it while the dialog stays open. Nothing names the
// form for the dialog to find: the refresh is the one its launcher handed.
TEST_F(UsuarioForm, GastoAgregadoSeVeEnLaGrillaConElDialogoAbierto) {
    nueva();
    pasaIdentificacion();
    estado::FrmDeclaracion = nullptr;
    auto* grilla = form->Control<controles::GrillaDatos>("grdgastosPresent");
    const QStringList rucs = {pruebas::Ruc(2060000001), pruebas::Ruc(2060000002)};
    QList<int> filasVistas;  // the grid's rows after each add, the dialog open
    const arnes::Usuario::Abierta a =
        arnes::Usuario::Abre([&] { EXPECT_TRUE(u->Clic("cmdgastopresent(1)")); },
                             [&](QWidget* w) {
                                 arnes::Usuario d(w);
                                 for (const QString& ruc : rucs) {
                                     EXPECT_TRUE(d.Escribe("txtNumDoc", ruc));
                                     EXPECT_TRUE(d.Escribe("txtDesNomRazon", "EMPRESA SAC"));
                                     EXPECT_TRUE(d.Escribe("txtgasto", "1500"));
                                     EXPECT_TRUE(d.Clic("CmdGrabar"));
                                     EXPECT_TRUE(w->isVisible());
                                     filasVistas << grilla->Tabla()->model()->rowCount();
                                 }
                                 EXPECT_TRUE(d.Clic("CmdCancelar"));
                             });
    EXPECT_EQ(a.nombre, "frmDetalleGastoPresentacion");
    EXPECT_EQ(esc.textos(), QStringList()) << esc.textos().join('|').toStdString();
    EXPECT_EQ(filasVistas, (QList<int>{1, 2}));
    QStringList enGrilla;
    for (int f = 0; f < grilla->Tabla()->model()->rowCount(); ++f)
        for (int c = 0; c < grilla->Columnas(); ++c)
            if (rucs.contains(grilla->TextoCelda(f, c))) enGrilla << grilla->TextoCelda(f, c);
    enGrilla.sort();
    EXPECT_EQ(enGrilla, rucs);
}

// The representation expenses' import: the imported row shows in the
// section's grid before the importer closes, through the refresh its
// launcher handed, not through a lookup of the form.
TEST_F(UsuarioForm, GastoImportadoSeVeEnLaGrillaAntesDeCerrar) {
    nueva();
    pasaIdentificacion();
    estado::FrmDeclaracion = nullptr;
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    pruebas::EscribeArchivo(carpeta.filePath("0KZO" + kRucDemo + "GASTOSREP.TXT"),
                            "20600000005|Cliente|1500|\r\n");
    controles::RecuerdaCarpetaImportacion(carpeta.path());
    auto* grilla = form->Control<controles::GrillaDatos>("grdgastosPresent");
    int filasAlImportar = -1;
    const arnes::Usuario::Abierta a =
        arnes::Usuario::Abre([&] { EXPECT_TRUE(u->Clic("cmdgastopresent(0)")); },
                             [&](QWidget* w) {
                                 arnes::Usuario d(w);
                                 EXPECT_TRUE(d.ClicFila("flFiles", 0));
                                 EXPECT_TRUE(d.Clic("cmdTransferir"));
                                 filasAlImportar = grilla->Tabla()->model()->rowCount();
                             });
    controles::RecuerdaCarpetaImportacion(QString());
    EXPECT_EQ(a.nombre, "frmImportarGastoPresent");
    EXPECT_EQ(esc.textos(), QStringList{"Carga satisfactoria"});
    EXPECT_EQ(filasAlImportar, 1);
    EXPECT_EQ(grilla->Tabla()->model()->rowCount(), 1);
}

// The non-domiciled payments' total is written by their register only: a
// row clicked in the grid shows the payments' sum, and what the user types
// into the box changes nothing.
TEST_F(UsuarioForm, ElTotalDeNoDomiciliadosSoloLoEscribeSuRegistro) {
    nueva();
    pasaIdentificacion();
    pruebas::InsertaFila(estado::Base(), "TMPFKZANODOMIC",
                         {{"doc_id_d", kRucDemo},
                          {"tipo_doc", "1"},
                          {"nro_doc", "X1"},
                          {"tip_renta", "1"},
                          {"mto_no_retencion", "20000"},
                          {"semana", 0}});
    // the grid shows the row once the section's Nuevo has closed
    efecto([&] { EXPECT_TRUE(u->Clic("cmdNoDomic(0)")); });
    EXPECT_TRUE(u->ClicFila("grdGastos", 0));
    auto* total = form->Control<controles::CajaTexto>("txtTotalNoSujeto");
    EXPECT_EQ(total->Text(), "20,000");
    EXPECT_TRUE(u->Escribe("txtTotalNoSujeto", "100"));
    u->TeclaAlFoco(Qt::Key_Tab);
    EXPECT_EQ(total->Text(), "20,000");
    EXPECT_TRUE(u->Tecla("txtTotalNoSujeto", Qt::Key_Backspace));
    EXPECT_EQ(total->Text(), "20,000");
}

// Validar on a declaration with inconsistencies lists them in their window.
TEST_F(UsuarioForm, ValidarMuestraLasInconsistencias) {
    nueva();
    pasaIdentificacion();
    const Efecto e = efecto([&] { EXPECT_TRUE(u->Clic("CmdValidar")); });
    EXPECT_EQ(e.ventana, "FrmConsist") << e.mensajes.join('|').toStdString();
}

// A sent declaration is read-only: each box is locked and stays enabled, so
// that a digit on box 227, made only when the user opens its page after the
// load, still opens the donations list; the digit edits nothing.
TEST_F(UsuarioForm, EnviadaCasilla227AbreLasDonaciones) {
    fila("HCAB", {{"doc_id_d", kRucDemo}, {"correl", "001"}, {"norden", 0}});
    for (const auto& [c, v] :
         {std::pair{"805", "0"}, {"213", "1"}, {"870", "2"}, {"819", "1"}, {"227", "500"}})
        fila("HDET", {{"doc_id_d", kRucDemo}, {"correl", "001"}, {"casilla", c}, {"i_valor", v}});
    fila("HFKZIDONAC", {{"doc_id_d", kRucDemo},
                        {"correl", "001"},
                        {"tip_donacion", "1"},
                        {"num_documento", "D1"},
                        {"mto_donacion", 500}});
    guardada("001");
    ASSERT_EQ(form->findChild<QWidget*>("txtValor(227)"), nullptr) << "made before its page opened";
    EXPECT_EQ(u->Impedimento("txtValor(227)"), QString());
    EXPECT_TRUE(form->Control<controles::CajaTexto>("txtValor(227)")->Locked());
    const QString antes = arnes::TextoDe(u->Control("txtValor(227)"));
    const Efecto e = efecto([&] { EXPECT_TRUE(u->Escribe("txtValor(227)", "5")); });
    EXPECT_EQ(e.ventana, Dialogo("frmAnexo227")) << e.mensajes.join('|').toStdString();
    EXPECT_EQ(antes, "500");
    EXPECT_EQ(arnes::TextoDe(u->Control("txtValor(227)")), antes) << "the list's total";
    // Enter and a double click open it only on a declaration that was not sent
    EXPECT_EQ(efecto([&] { EXPECT_TRUE(u->Tecla("txtValor(227)", Qt::Key_Return)); }).ventana,
              QString());
    EXPECT_EQ(efecto([&] { EXPECT_TRUE(u->DobleClic("txtValor(227)")); }).ventana, QString());
}

// Only looking at a stored declaration changes nothing: after every page and
// sub-page has been opened by its tab (the register grids with a row each),
// Salir closes the form without asking whether to save.
TEST_F(UsuarioForm, MirarNoModifica) {
    nueva();
    pasaIdentificacion();
    efecto([&] { EXPECT_TRUE(u->Clic("CmdGrabar")); });
    ASSERT_GT(db().escalar("SELECT COUNT(*) FROM DET").toInt(), 0);
    form.reset();
    // the registers whose grid marks the declaration on a row change
    fila("FKZEvehic", {{"doc_id_d", kRucDemo}, {"cod_categ", "A2"}, {"des_placa", "ABC-123"}});
    fila("FKXUDESUSO", {{"doc_id_d", kRucDemo}, {"cod_activo", "1"}, {"num_documento", "D1"}});
    fila("FKZACOLCAB", {{"doc_id_d", kRucDemo}, {"cod_contrato", "1"}});
    guardada();
    ASSERT_FALSE(form->Modificado);
    recorrePaginas();
    for (const char* g : {"grdVehiculos", "grdDesuso", "grdColabEmpresarial"})
        EXPECT_EQ(form->Control<controles::GrillaDatos>(L(g))->Filas(), 1) << g;
    EXPECT_EQ(efecto([&] { EXPECT_TRUE(u->Clic("CmdCancelar")); }).mensajes, QStringList());
    EXPECT_FALSE(form->isVisible());
}

// The accountant's registration number typed with letters of other
// alphabets keeps each as its plain letters, two for one where it stands for
// two, and the declaration stores and shows again what the box showed.
TEST_F(UsuarioForm, NingunaLetraSePierdeEnLaCasilla211) {
    nueva();
    pasaIdentificacion();
    EXPECT_TRUE(u->Escribe("txtValor(211)", L("Łódź")));
    EXPECT_EQ(arnes::TextoDe(u->Control("txtValor(211)")), "LODZ");
    u->EscribeAlFoco(L("Æßø"));
    EXPECT_EQ(arnes::TextoDe(u->Control("txtValor(211)")), "LODZAESSO");
    efecto([&] { EXPECT_TRUE(u->Clic("CmdGrabar")); });
    EXPECT_EQ(db().escalar("SELECT i_valor FROM DET WHERE casilla = '211'").toString(),
              "LODZAESSO");
    form.reset();
    guardada();
    EXPECT_EQ(arnes::TextoDe(u->Control("txtValor(211)")), "LODZAESSO");
}

// A stored declaration of the mining sector with two concessions, walked
// through its pages, one concession opened by Modificar and closed
// untouched: neither the concession nor the declaration asks to be saved.
TEST_F(UsuarioForm, UnaMinaReabiertaSoloMiradaNoModifica) {
    nueva();
    ASSERT_TRUE(u->Clic("OptConvEstab(1)"));
    ASSERT_TRUE(u->Escribe("txtValor(224)", "12345678"));
    pasaIdentificacion();
    ASSERT_TRUE(u->Clic("OptHidrocarburos(0)"));
    ASSERT_TRUE(u->Clic("OptMineria(1)"));
    for (const char* c : {"txtValor(228)", "txtValor(238)"}) EXPECT_TRUE(u->Escribe(c, "1"));
    efecto([&] { EXPECT_TRUE(u->Clic("CmdGrabar")); });
    form.reset();
    for (int n : {1, 2}) fila("FKYIMINERIA", prueba::ConcesionDemo(n));
    guardada();
    ASSERT_FALSE(form->Modificado);
    recorrePaginas();
    ASSERT_TRUE(u->ClicFila("grdMineria", 1));
    const Efecto e = efecto([&] { EXPECT_TRUE(u->Clic("cmdMineria(1)")); });
    EXPECT_EQ(e.ventana, Dialogo("frmDetalleMineras"));
    EXPECT_EQ(e.mensajes, QStringList());
    EXPECT_FALSE(form->Modificado) << "the concession closed untouched";
    EXPECT_EQ(efecto([&] { EXPECT_TRUE(u->Clic("CmdCancelar")); }).mensajes, QStringList());
    EXPECT_FALSE(form->isVisible());
}

// A page whose reaction changes what the save would store marks the
// declaration, where one that only looks does not: a stored declaration
// outside the hydrocarbon sector keeps a box 145 from an earlier version,
// which the debt page's rules empty when the user opens it; Salir then asks.
TEST_F(UsuarioForm, UnaPaginaQueCambiaUnValorMarcaLaDeclaracion) {
    nueva();
    pasaIdentificacion();
    efecto([&] { EXPECT_TRUE(u->Clic("CmdGrabar")); });
    form.reset();
    fila("DET", {{"doc_id_d", kRucDemo}, {"casilla", "145"}, {"i_valor", "50"}});
    guardada();
    ASSERT_FALSE(form->Modificado);
    ASSERT_EQ(form->txtValor[145].Text(), "50");
    EXPECT_TRUE(u->Pestana("SSTab2", 1));
    EXPECT_FALSE(form->Modificado) << "only looked";
    EXPECT_TRUE(u->Pestana("SSTab1", 4));
    EXPECT_EQ(form->txtValor[145].Text(), "");
    EXPECT_TRUE(form->Modificado);
    const Efecto e = efecto([&] {
        esc.responde(mensajes::vbNo);
        EXPECT_TRUE(u->Clic("CmdCancelar"));
    });
    EXPECT_EQ(e.mensajes,
              QStringList{"¿La declaración ha sido modificada, desea guardar los cambios?"});
    EXPECT_FALSE(form->isVisible());
}

}  // namespace
