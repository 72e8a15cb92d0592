// A reopened declaration only looked at, as its user looks: every page and
// sub-page opened by its tab, a cell clicked in every grid with rows, every
// section's dialog opened by Nuevo and by Modificar and left with Escape.
// Nothing of the database changes, Salir asks nothing and a save right after
// stores the rows it had; a typed key or a row changed through a section
// still makes Salir ask.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/tests/usuario_forma.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/recuperar.h"
#include "pruebas/fallas.h"
#include "pruebas/filas.h"
#include "suite/envio.h"

using namespace declaracion;

namespace {

using prueba::kRucDemo;

constexpr auto L = &texto::u;

const QString kPregunta = L("¿La declaración ha sido modificada, desea guardar los cambios?");

// The stored tables (the working ones are made again at every opening).
QStringList Guardadas(const std::map<QString, QByteArray>& a,
                      const std::map<QString, QByteArray>& b) {
    QStringList r;
    for (const QString& t : pruebas::Diferentes(a, b)) {
        const esquema::Tabla* d = esquema::busca(t);
        if (!d || d->clase != esquema::Clase::Trabajo) r << t;
    }
    return r;
}

// A kind of declaration: what its user answers and types before the first
// save; whether it comes back from a sending.
struct Clase {
    const char* nombre;
    std::vector<const char*> antes;  // answers clicked before the identification's gate
    const char* convenio = nullptr;  // box 224, the stability agreement's number
    bool plan1 = false;              // stored with the earlier plan of accounts
    // after it, in order: an answer clicked, or "n=text" typed into box n
    std::vector<const char*> pasos;
    bool balance = false;  // the trial balance typed
    bool recuperada = false;
    std::vector<const char*> sectores;  // "FKYIMINERIA", "FKXOHIDROCAR": two rows each
};

class MiradaForm : public prueba::FormaUsuario {
public:
    // A table's rows, each as its values joined, sorted.
    QStringList filas(const QString& tabla) {
        QStringList r;
        const datos::Recordset rs = db().abre("SELECT * FROM " + tabla);
        for (const auto& f : rs) {
            QStringList v;
            for (int c = 0; c < rs.columnas(); ++c) v << f.texto(c);
            r << v.join('|');
        }
        r.sort();
        return r;
    }
    QStringList mensajes(const std::function<void()>& gesto,
                         mensajes::Respuesta respuesta = mensajes::vbNo) {
        esc.limpia();
        esc.responde(respuesta);
        arnes::Usuario::Abre(gesto);
        return esc.textos();
    }

    // Two rows in each section's working table, as its dialog adds them;
    // sections sharing a table get rows of their own numbers.
    void siembra() {
        int n = 0;
        for (const FrmKXI::Lanzador& l : FrmKXI::Lanzadores()) {
            for (int k = 0; k < 2; ++k) {
                ++n;
                QVariantMap v{{"doc_id_d", kRucDemo}};
                if (l.filtro) v[L(l.filtro).section(" = ", 0, 0)] = L(l.filtro).section(" = ", 1);
                if (L(l.tabla) == "TMPFKZEGASINV") v["ind_beneficio"] = L(l.fijas.at(0).second);
                if (l.columnaParo) v[L(l.columnaParo)] = n;
                for (const FrmKXI::ClaveFila& c : l.claves)
                    v[L(c.columna)] =
                        c.tipo == FrmKXI::TipoClave::Numero ? QVariant(n)
                        : c.tipo == FrmKXI::TipoClave::Texto
                            ? QVariant(QString("T%1").arg(n))
                            : QVariant(QString("2018-01-%1").arg(n, 2, 10, QChar('0')));
                if (L(l.tabla) == "TMPFKZANODOMIC") {
                    v["semana"] = 0;
                    v["mto_no_retencion"] = QString::number(1000 * n);
                }
                pruebas::InsertaFila(db(), L(l.tabla), v);
            }
        }
    }
    void sectores(const Clase& c) {
        for (const char* s : c.sectores)
            for (int n : {1, 2}) {
                QVariantMap v{{"doc_id_d", kRucDemo}, {"nro_anexo", n}};
                v[L(s) == "TMPFKYIMINERIA" ? "nro_concesion" : "nro_lote"] = QString("L%1").arg(n);
                pruebas::InsertaFila(db(), L(s), v);
            }
    }

    // The declaration made as its user makes it and saved; reopened by
    // Modificar (from a sending restored first, for the kind that says so).
    void prepara(const Clase& c) {
        vacia(aVaciar());
        nueva();
        for (const char* o : c.antes) {
            ASSERT_TRUE(u->Clic(L(o))) << o;
        }
        if (c.convenio) {
            ASSERT_TRUE(u->Escribe("txtValor(224)", L(c.convenio)));
        }
        pasaIdentificacion();
        for (const char* p : c.pasos) {
            const QString paso = L(p);
            if (paso == "CmdZona1") {
                // the location the window hands back as it closes
                arnes::Usuario::Abre([&] { EXPECT_TRUE(u->Clic(paso)); },
                                     [](QWidget*) { estado::UbigeoCodigoZona = "160101"; });
                continue;
            }
            if (!paso.contains('=')) {
                ASSERT_TRUE(u->Clic(paso)) << p << " " << esc.textos().join('|').toStdString();
                continue;
            }
            ASSERT_TRUE(
                u->Escribe("txtValor(" + paso.section('=', 0, 0) + ")", paso.section('=', 1)))
                << p;
            u->TeclaAlFoco(Qt::Key_Tab);
        }
        // every section answered "Si"
        for (const FrmKXI::MiembroSeccion& m : FrmKXI::Secciones())
            if (!m.interruptores.empty() && u->Impedimento(L(m.familia) + "(1)").isEmpty()) {
                EXPECT_TRUE(u->Clic(L(m.familia) + "(1)"));
            }
        if (c.balance) balanceConMulta();
        siembra();
        sectores(c);
        mensajes([&] { EXPECT_TRUE(u->Clic("CmdGrabar")); }, mensajes::vbYes);
        ASSERT_GT(db().escalar("SELECT COUNT(*) FROM FKZEvehic").toInt(), 0) << "saved";
        cierra();
        if (c.plan1) db().ejecuta("UPDATE DET SET i_valor = '1' WHERE casilla = '870'");
        // saved once more after a reopening, which completes what the first
        // save of a new declaration left out
        guardada();
        mensajes([&] { EXPECT_TRUE(u->Clic("CmdGrabar")); }, mensajes::vbYes);
        cierra();
        if (c.recuperada) {
            // sent as if its inconsistencies had been mended
            db().ejecuta("UPDATE CAB SET estado = 0");
            ASSERT_EQ(suite::RegistraEnvio(db(), kRucDemo, "2018", "12345678").rechazo, QString());
            esc.responde(mensajes::vbYes);
            ASSERT_TRUE(recuperar::RecuperaDeclaracion(db(), "0KZO", kRucDemo, "2018", "001"));
            esc.limpia();
        }
        guardada();
        ASSERT_FALSE(form->Modificado) << "opened";
    }

    // A cell of every grid with rows that the user can reach, the second row
    // and then the first, so that the current cell moves.
    int clicaGrillas() {
        int clicadas = 0;
        for (auto* g : form->findChildren<controles::GrillaDatos*>()) {
            const QString n = g->objectName();
            if (g->Filas() == 0 || !u->Impedimento(n).isEmpty()) continue;
            for (int f : {g->Filas() > 1 ? 1 : 0, 0}) {
                EXPECT_TRUE(u->ClicFila(n, f)) << n.toStdString();
                EXPECT_FALSE(form->Modificado) << n.toStdString() << " row " << f;
            }
            ++clicadas;
        }
        return clicadas;
    }

    // Each section's Nuevo, then Modificar on its first row, each dialog left
    // with Escape.
    void abreYSale() {
        std::vector<std::pair<QString, int>> botones;
        for (const FrmKXI::Lanzador& l : FrmKXI::Lanzadores())
            botones.push_back({L(l.arreglo), l.nuevo}),
                botones.push_back({L(l.arreglo), l.modifica});
        for (const char* s : {"cmdMineria", "cmdHidrocarburos"})
            botones.push_back({L(s), 0}), botones.push_back({L(s), 1});
        for (const auto& [arreglo, i] : botones) {
            const QString boton = controles::NombreElemento(arreglo, i);
            if (!u->Impedimento(boton).isEmpty()) continue;
            SCOPED_TRACE(boton.toStdString());
            esc.limpia();
            const auto a = arnes::Usuario::Abre([&] { EXPECT_TRUE(u->Clic(boton)); },
                                                [](QWidget* w) {
                                                    arnes::Usuario d(w);
                                                    d.TeclaAlFoco(Qt::Key_Escape);
                                                });
            EXPECT_FALSE(a.nombre.isEmpty()) << esc.textos().join('|').toStdString();
            EXPECT_EQ(esc.textos().filter(L("guardar")), QStringList());
            EXPECT_FALSE(form->Modificado);
        }
    }
};

const Clase kClases[] = {
    {.nombre = "general, plan 1, sin balance, minería, una fila en cada sección",
     .antes = {"OptConvEstab(1)"},
     .convenio = "12345678",
     .plan1 = true,
     .pasos = {"OptHidrocarburos(0)", "OptMineria(1)", "228=1", "238=1", "optAutos(1)", "134=2000"},
     .sectores = {"TMPFKYIMINERIA"}},
    {.nombre = "MYPE, plan 2, balance Si, créditos con saldo a favor",
     .antes = {"OpRegRenta(2)", "OptActEco(1)"},
     .pasos = {"optAutos(1)", "134=90000"},
     .balance = true,
     .sectores = {}},
    {.nombre = "general, plan 2, hidrocarburos, recuperada de un envío",
     .antes = {"OptConvEstab(1)"},
     .convenio = "12345678",
     .pasos = {"OptHidrocarburos(1)", "275=1", "276=1", "277=1", "optAutos(1)"},
     .recuperada = true,
     .sectores = {"TMPFKXOHIDROCAR"}},
};

// Looked at and left: nothing changes, Salir asks nothing; a save right after
// stores the same rows.
TEST_F(MiradaForm, SoloMiradaNoPreguntaNiCambiaFilas) {
    for (const Clase& c : kClases) {
        SCOPED_TRACE(c.nombre);
        prepara(c);
        if (HasFatalFailure()) return;
        const auto antes = pruebas::Huellas(db());
        const QStringList det = filas("DET");
        recorrePaginas();
        EXPECT_GE(clicaGrillas(), 4);
        abreYSale();
        EXPECT_EQ(pruebas::Diferentes(antes, pruebas::Huellas(db())), QStringList())
            << "only looked";
        mensajes([&] { EXPECT_TRUE(u->Clic("CmdGrabar")); }, mensajes::vbYes);
        EXPECT_EQ(Guardadas(antes, pruebas::Huellas(db())), QStringList()) << "saved again";
        EXPECT_EQ(filas("DET"), det);
        EXPECT_EQ(mensajes([&] { EXPECT_TRUE(u->Clic("CmdCancelar")); }), QStringList());
        EXPECT_FALSE(form->isVisible());
        cierra();
    }
}

// What changes what the save stores still makes Salir ask: a key typed in a
// box, a row added through a section's dialog, a row of each grid that marks
// deleted through its button.
TEST_F(MiradaForm, UnCambioHacePreguntar) {
    const Clase& c = kClases[0];
    const auto pregunta = [&](const std::function<void()>& cambio) {
        guardada();
        ASSERT_FALSE(form->Modificado);
        cambio();
        EXPECT_EQ(mensajes([&] { EXPECT_TRUE(u->Clic("CmdCancelar")); }), QStringList{kPregunta});
        cierra();
    };
    ASSERT_NO_FATAL_FAILURE(prepara(c));
    cierra();
    {
        SCOPED_TRACE("una tecla");
        pregunta([&] { EXPECT_TRUE(u->Escribe("txtValor(134)", "1")); });
    }
    {
        SCOPED_TRACE("un gasto de representación agregado");
        pregunta([&] {
            arnes::Usuario::Abre([&] { EXPECT_TRUE(u->Clic("cmdgastopresent(1)")); },
                                 [](QWidget* w) {
                                     arnes::Usuario d(w);
                                     EXPECT_TRUE(d.Escribe("txtNumDoc", "20600000005"));
                                     EXPECT_TRUE(d.Escribe("txtDesNomRazon", "EMPRESA SAC"));
                                     EXPECT_TRUE(d.Escribe("txtgasto", "1500"));
                                     EXPECT_TRUE(d.Clic("CmdGrabar"));
                                     EXPECT_TRUE(d.Clic("CmdCancelar"));
                                 });
        });
    }
    for (const char* arreglo : {"cmdDistribucion", "cmdVehiculos", "cmdColabEmp", "cmdNoDomic"}) {
        const FrmKXI::Lanzador* l = FrmKXI::BuscaLanzador(L(arreglo));
        SCOPED_TRACE(arreglo);
        pregunta([&] {
            EXPECT_TRUE(u->ClicFila(L(l->grilla), 0));
            EXPECT_EQ(
                mensajes(
                    [&] {
                        EXPECT_TRUE(u->Clic(controles::NombreElemento(L(arreglo), l->elimina)));
                    },
                    mensajes::vbYes),
                QStringList{L(l->confirmacion)});
        });
    }
}

}  // namespace
