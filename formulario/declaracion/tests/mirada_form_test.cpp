// A reopened declaration only looked at, as its user looks: every page and
// sub-page opened by its tab, a cell clicked in every grid with rows, every
// section's dialog opened by Nuevo and by Modificar and left with Escape.
// Nothing of the database changes, Salir asks nothing and a save right after
// stores the rows it had; a typed key or a row changed through a section
// still makes Salir ask.
#include <gtest/gtest.h>

#include <QDir>
#include <QListWidgetItem>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariantMap>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "comun/spool/spool.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/carpetas.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/tests/usuario_forma.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/recuperar.h"
#include "pruebas/archivos.h"
#include "pruebas/fallas.h"
#include "pruebas/filas.h"
#include "suite/demo.h"
#include "suite/envio.h"

using namespace declaracion;

namespace {

using prueba::kRucDemo;

constexpr auto L = &texto::u;

const QString kPregunta = L("¿La declaración ha sido modificada, desea guardar los cambios?");

// The ways out of a window that only looked.
enum class Sale { Escape, Boton, Cierre };
const Sale kSalidas[] = {Sale::Escape, Sale::Boton, Sale::Cierre};

arnes::Usuario::Trato Salida(Sale como) {
    return [como](QWidget* w) {
        arnes::Usuario d(w);
        if (como == Sale::Escape) {
            d.TeclaAlFoco(Qt::Key_Escape);
        } else if (como == Sale::Boton) {
            controles::BotonComando* cancela = nullptr;
            for (auto* b : w->findChildren<controles::BotonComando*>())
                if (b->Cancel() && d.Impedimento(b).isEmpty()) cancela = b;
            ASSERT_NE(cancela, nullptr) << w->objectName().toStdString();
            EXPECT_TRUE(d.Clic(cancela));
        }
        // Cierre: the driver closes it as the title bar's button does
    };
}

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
    std::vector<const char*> sectores = {};  // "FKYIMINERIA", "FKXOHIDROCAR": two rows each
    // files of the demo suite imported through the windows their buttons
    // open, as "button=file" ("cmdImportar", the trial balance's)
    std::vector<const char*> importa = {};
    bool cuentas = false;         // sales, costs and credits through their windows
    bool complementaria = false;  // every other question of the general information answered
    // on the reopening, before its save: "box:cell=value,..." typed into the
    // box's window and accepted, or an answer clicked
    std::vector<const char*> ventanas = {};
    std::vector<const char*> guarda = {};  // "box=value" rows the saves stored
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
        for (const FrmKXI::Lanzador& l : FrmKXI::Lanzadores())
            for (int k = 0; k < 2; ++k) {
                ++n;
                prueba::Siembra(l, n,
                                L(l.tabla) == "TMPFKZANODOMIC"
                                    ? QVariantMap{{"semana", 0},
                                                  {"mto_no_retencion", QString::number(1000 * n)}}
                                    : QVariantMap{});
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

    // The domicile's place chosen in the location window, as its user does:
    // Loreto, Maynas, Iquitos (160101).
    void ubigeo() {
        if (db().escalar("SELECT COUNT(*) FROM PARAM WHERE Argumento = '160101'").toInt() == 0)
            for (auto [g, a, f] : {std::tuple{"030", "16", "LORETO"},
                                   {"031", "1601", "MAYNAS"},
                                   {"001", "160101", "IQUITOS"}})
                pruebas::InsertaFila(db(), "PARAM",
                                     {{"Numero", g}, {"Argumento", a}, {"Funcion", f}});
        const auto a = abre([&] { EXPECT_TRUE(u->Clic("CmdZona1")); },
                            [](QWidget* w) {
                                arnes::Usuario d(w);
                                for (auto [lista, lugar] : {std::pair{"cboDepartamento", "LORETO"},
                                                            {"cboProvincia", "MAYNAS"},
                                                            {"cboDistrito", "IQUITOS"}}) {
                                    auto* l = arnes::Busca<controles::ListaDesplegable>(w, lista);
                                    int i = 0;
                                    while (i < l->ListCount() - 1 && !l->List(i).contains(lugar))
                                        ++i;
                                    EXPECT_TRUE(d.Elige(lista, i)) << lista;
                                }
                                EXPECT_TRUE(d.Clic("cmdAccion(0)"));
                            });
        ASSERT_EQ(a.nombre, "frmUbigeo");
        ASSERT_EQ(arnes::TextoDe(u->Control("TxtUbigeo")).trimmed(), "160101");
    }

    // Every question of the general information still open answered, "Si"
    // where it can be.
    void complementaria() {
        ASSERT_TRUE(u->Pestana("SSTab1", 5));
        ASSERT_TRUE(u->Pestana("SSTab4", 0));
        for (auto* o : form->SSTab4->Pagina(0)->findChildren<controles::BotonOpcion*>()) {
            const QString familia = controles::ArregloDeNombre(o->objectName());
            if (form->Opciones(familia)->Seleccionado() >= 0) continue;
            for (int i : {1, 0, 2}) {
                const QString nombre = controles::NombreElemento(familia, i);
                if (!form->findChild<QWidget*>(nombre) || !u->Impedimento(nombre).isEmpty())
                    continue;
                EXPECT_TRUE(u->Clic(nombre)) << nombre.toStdString();
                break;
            }
        }
    }

    // A box's window opened by Enter, its boxes typed in and accepted.
    static arnes::Usuario::Trato escribe(std::vector<std::pair<QString, QString>> cajas,
                                         const char* acepta) {
        return [=](QWidget* w) {
            arnes::Usuario d(w);
            for (const auto& [caja, valor] : cajas) {
                EXPECT_TRUE(d.Escribe(caja, valor)) << caja.toStdString();
                d.TeclaAlFoco(Qt::Key_Tab);
            }
            EXPECT_TRUE(d.Clic(acepta));
        };
    }
    // The box's window opened by Enter and handled; the box shows `muestra`
    // after, or any value when that is null.
    void monto(int caja, const char* clase, const char* muestra,
               const arnes::Usuario::Trato& trato) {
        SCOPED_TRACE(caja);
        const QString nombre = QString("txtValor(%1)").arg(caja);
        const auto a = abre([&] { EXPECT_TRUE(u->Tecla(nombre, Qt::Key_Return)); }, trato);
        if (clase) {
            EXPECT_EQ(a.nombre, clase) << esc.textos().join('|').toStdString();
        } else {
            EXPECT_FALSE(a.nombre.isEmpty()) << esc.textos().join('|').toStdString();
        }
        if (muestra) {
            EXPECT_EQ(arnes::TextoDe(u->Control(nombre)), muestra);
        } else {
            EXPECT_NE(arnes::TextoDe(u->Control(nombre)).trimmed(), "") << "written back";
        }
    }

    // Sales of 2,400,000 through box 461's window and costs of 2,380,000
    // through 464's;
    // box 127 through its detail (202 6,500, 203 2,000), 128's payments of
    // 3,000 a month through its assistant: the credits leave a balance in
    // favour, which 137 "2" applies.
    void cuentas() {
        monto(461, "frmPerGan2015", "2,400,000",
              escribe({{"txtmonto(0)", "2400000"}}, "CmdGrabar"));
        monto(464, "frmcostos", nullptr, escribe({{"txtmonto(755)", "2380000"}}, "CmdGrabar"));
        monto(127, "frmSaldoFavorEjercAnt", nullptr,
              escribe({{"txtValor(202)", "6500"}, {"txtValor(203)", "2000"}}, "cmdAccion(0)"));
        std::vector<std::pair<QString, QString>> pagos;
        for (int mes = 1; mes <= 12; ++mes)
            pagos.push_back({QString("TxtPagos(%1)").arg(mes), "3000"});
        monto(128, "FrmAnexo128", nullptr, escribe(pagos, "CmdGrabar"));
        ASSERT_TRUE(u->Escribe("txtValor(137)", "2"));
        u->TeclaAlFoco(Qt::Key_Tab);
    }

    // A demo file imported through the window its button opens: the file
    // clicked in the list, then Transferir; every line taken.
    void importa(const QString& boton, const QString& archivo) {
        const auto [transferidos, rechazados] = transfiere(boton, archivo);
        EXPECT_TRUE(rechazados.startsWith("0 ")) << rechazados.toStdString();
        EXPECT_FALSE(transferidos.startsWith("0 ")) << transferidos.toStdString();
    }
    // The same, whatever it takes: the window's counts of the lines taken
    // and refused, as it shows them.
    std::pair<QString, QString> transfiere(const QString& boton, const QString& archivo) {
        SCOPED_TRACE(boton.toStdString());
        std::pair<QString, QString> cuentas;
        const auto a =
            abre([&] { EXPECT_TRUE(u->Clic(boton)); },
                 [&](QWidget* w) {
                     auto* archivos = arnes::Busca<controles::ListaArchivos>(w, "flFiles");
                     // the trial balance's list shows the one file it reads
                     if (archivos->isEnabled()) {
                         int i = 0;
                         while (i < archivos->ListCount() && !archivos->List(i).endsWith(archivo))
                             ++i;
                         ASSERT_LT(i, archivos->ListCount());
                         QListWidgetItem* item = archivos->item(i);
                         archivos->scrollToItem(item);
                         QTest::mouseClick(archivos->viewport(), Qt::LeftButton, {},
                                           archivos->visualItemRect(item).center());
                     }
                     arnes::Usuario d(w);
                     // a report with refused lines opens in its preview, closed
                     arnes::Usuario::Abre([&] { EXPECT_TRUE(d.Clic("cmdTransferir")); });
                     cuentas = {arnes::Busca<controles::Etiqueta>(w, "lblTransferidos")->Caption(),
                                arnes::Busca<controles::Etiqueta>(w, "lblRechazados")->Caption()};
                 });
        EXPECT_FALSE(a.nombre.isEmpty()) << esc.textos().join('|').toStdString();
        return cuentas;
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
                ubigeo();
                continue;
            }
            if (!paso.contains('=')) {
                ASSERT_TRUE(u->Clic(paso)) << p << " " << esc.textos().join('|').toStdString();
                continue;
            }
            // a box by its number, another text box by its name
            const QString caja = paso.section('=', 0, 0);
            ASSERT_TRUE(u->Escribe(caja.front().isDigit() ? "txtValor(" + caja + ")" : caja,
                                   paso.section('=', 1)))
                << p;
            u->TeclaAlFoco(Qt::Key_Tab);
        }
        // every section answered "Si"
        for (const FrmKXI::MiembroSeccion& m : FrmKXI::Secciones())
            if (!m.interruptores.empty() && u->Impedimento(L(m.familia) + "(1)").isEmpty()) {
                EXPECT_TRUE(u->Clic(L(m.familia) + "(1)"));
            }
        if (c.complementaria) complementaria();
        if (c.balance) balanceConMulta();
        if (c.cuentas) cuentas();
        if (!c.importa.empty()) {
            QString error;
            ASSERT_TRUE(suite::EscribeImportaciones(suite().carpeta(), LIBRO_DEMO, nullptr, &error))
                << error.toStdString();
            controles::RecuerdaCarpetaImportacion(suite().carpeta() + "IMPORTAR");
            for (const char* i : c.importa) importa(L(i).section('=', 0, 0), L(i).section('=', 1));
            controles::RecuerdaCarpetaImportacion(QString());
        }
        siembra();
        sectores(c);
        mensajes([&] { EXPECT_TRUE(u->Clic("CmdGrabar")); }, mensajes::vbYes);
        ASSERT_GT(db().escalar("SELECT COUNT(*) FROM FKZEvehic").toInt(), 0) << "saved";
        cierra();
        if (c.plan1) db().ejecuta("UPDATE DET SET i_valor = '1' WHERE casilla = '870'");
        // saved once more after a reopening, which completes what the first
        // save of a new declaration left out
        guardada();
        for (const char* v : c.ventanas) {
            const QString paso = L(v);
            if (!paso.contains(':')) {
                ASSERT_TRUE(u->Clic(paso)) << v << " " << esc.textos().join('|').toStdString();
                continue;
            }
            std::vector<std::pair<QString, QString>> cajas;
            for (const QString& celda : paso.section(':', 1).split(','))
                cajas.push_back({celda.section('=', 0, 0), celda.section('=', 1)});
            monto(paso.section(':', 0, 0).toInt(), nullptr, nullptr, escribe(cajas, "CmdGrabar"));
        }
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

    // Every box that opens its own window, opened by Enter and by a double
    // click and left by Escape, by its cancel or exit button and by the
    // title bar's close: nothing is marked after any of them. The windows
    // that opened.
    int abreCasillas() {
        int abiertas = 0;
        for (int n = 100; n < 1000; ++n) {
            if (!FrmKXI::EsCasillaDetalle(n) || !form->casillas.Existe(n)) continue;
            const QString caja = QString("txtValor(%1)").arg(n);
            if (!u->Impedimento(caja).isEmpty()) continue;
            for (bool doble : {false, true})
                for (Sale como : kSalidas) {
                    SCOPED_TRACE(QString("%1 %2 %3")
                                     .arg(caja, doble ? "doble clic" : "Enter")
                                     .arg(int(como))
                                     .toStdString());
                    esc.limpia();
                    esc.responde(mensajes::vbNo);
                    const auto a = arnes::Usuario::Abre(
                        [&] {
                            EXPECT_TRUE(doble ? u->DobleClic(caja)
                                              : u->Tecla(caja, Qt::Key_Return));
                        },
                        Salida(como));
                    if (!a) continue;  // a box whose answer is missing tells so
                    ++abiertas;
                    EXPECT_EQ(esc.textos().filter(L("guardar")), QStringList());
                    EXPECT_FALSE(form->Modificado) << a.nombre.toStdString();
                }
        }
        return abiertas;
    }

    // Enter on every ordinary box the user can reach only moves on.
    int enterEnCadaCaja() {
        int cajas = 0;
        for (int n : form->casillas.Numeros()) {
            const QString caja = QString("txtValor(%1)").arg(n);
            if (FrmKXI::EsCasillaDetalle(n) || !form->LugarDeControl(caja)) continue;
            if (!form->txtValor[n].Enabled() || !u->Impedimento(caja).isEmpty()) continue;
            EXPECT_TRUE(u->Tecla(caja, Qt::Key_Return)) << n;
            EXPECT_FALSE(form->Modificado) << n;
            ++cajas;
        }
        return cajas;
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
    {.nombre = "MYPE en la Amazonía, zona 1, balance importado, créditos con saldo a favor",
     .antes = {"OpRegRenta(2)", "OptActEco(1)"},
     .pasos = {"OptLeyAmazonia(1)", "OptDomFiscal(1)", "OptZona(0)", "CmdZona1", "TxtOfReg=IQUITOS",
               "TxtFicha=11-0234", "TxtFolio=12", "TxtAsiento=C-00012", "TxtActFijAmazonia=125000",
               "optAutos(1)"},
     .importa = {"cmdImportar=2018.TXT", "cmdgastopresent(0)=GASTOSREP.TXT",
                 "cmdAlquileres(3)=ALQUILERES.TXT", "cmdSocios(3)=SOCIOS.txt"},
     .cuentas = true,
     .complementaria = true,
     .guarda = {"213=2", "810=1", "860=1", "811=0", "812=160101", "280=IQUITOS", "821=1",
                "461=2400000", "202=6500", "203=2000", "137=2"}},
    {.nombre = "general en la Amazonía, zona 2, sin balance, socios importados",
     .antes = {},
     .pasos = {"OptLeyAmazonia(1)", "OptDomFiscal(1)", "OptZona(1)", "CmdZona1", "TxtOfReg=LIMA",
               "TxtFicha=11-0235", "TxtFolio=13", "TxtAsiento=C-00013", "TxtActFijAmazonia=80000",
               "optAutos(1)", "134=2000"},
     .importa = {"cmdSocios(3)=SOCIOS.txt", "cmdAlquileres(3)=ALQUILERES.TXT"},
     .guarda = {"213=1", "810=1", "811=1", "812=160101", "223=80000"}},
    {.nombre = "general, plan 1, activo fijo, retenciones, pagos, ITAN de la casilla 131",
     .antes = {},
     .plan1 = true,
     .pasos = {"optAutos(1)", "134=2000"},
     .ventanas = {"317:txtSaldoIni(1)=150000,TxtAdiCompMej(2)=20000,TxtAdiAportes(3)=5000",
                  "328:txtSaldoIni(1)=30000,TxtCarDPCompMej(1)=1500",
                  "130:TxtUtilSaldo(1)=800,TxtUtilSaldo(7)=900",
                  "128:TxtPagos(1)=2500,TxtPagos(2)=2500", "OptItan(1)", "OptItanAnexo(0)",
                  "131:TxtUtilSaldo(1)=400,TxtUtilSaldo(2)=400"},
     .guarda = {"870=1", "317=175000", "328=-31500", "130=-1700", "128=-5000", "131=-800"}},
    {.nombre = "general, plan 2, activo fijo, ITAN de la casilla 126, recuperada de un envío",
     .antes = {},
     .pasos = {"optAutos(1)", "134=2000"},
     .recuperada = true,
     .ventanas = {"380:txtSaldoIni(1)=90000,TxtAdiCosto(3)=4000",
                  "383:txtSaldoIni(1)=12000,TxtCarDPCompMej(1)=600", "OptItan(1)",
                  "OptItanAnexo(1)", "chkItanPagos(1)",
                  "126:TxtUtilSaldo(1)=600,TxtUtilSaldo(16)=300"},
     .guarda = {"380=94000", "383=-12600", "126=-900"}},
};

// Looked at and left: nothing changes, Salir asks nothing; a save right after
// stores the same rows.
TEST_F(MiradaForm, SoloMiradaNoPreguntaNiCambiaFilas) {
    for (const Clase& c : kClases) {
        SCOPED_TRACE(c.nombre);
        prepara(c);
        if (HasFatalFailure()) return;
        for (const char* g : c.guarda)
            EXPECT_EQ(
                db().escalar("SELECT i_valor FROM DET WHERE casilla = ?", {L(g).section('=', 0, 0)})
                    .toString(),
                L(g).section('=', 1))
                << g;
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

// Walked by the keyboard: every box's own window opened and left, Enter
// through every ordinary box. Nothing changes, Salir asks nothing; a save
// right after stores the same rows.
TEST_F(MiradaForm, VentanasDeCasillaYEnterNoMarcan) {
    for (const Clase& c : kClases) {
        SCOPED_TRACE(c.nombre);
        prepara(c);
        if (HasFatalFailure()) return;
        const auto antes = pruebas::Huellas(db());
        const QStringList det = filas("DET");
        EXPECT_GE(abreCasillas(), 60);
        EXPECT_GE(enterEnCadaCaja(), 40);
        EXPECT_EQ(pruebas::Diferentes(antes, pruebas::Huellas(db())), QStringList())
            << "only looked";
        EXPECT_EQ(mensajes([&] { EXPECT_TRUE(u->Clic("CmdCancelar")); }), QStringList());
        EXPECT_FALSE(form->isVisible());
        cierra();
        guardada();
        mensajes([&] { EXPECT_TRUE(u->Clic("CmdGrabar")); }, mensajes::vbYes);
        EXPECT_EQ(Guardadas(antes, pruebas::Huellas(db())), QStringList()) << "saved again";
        EXPECT_EQ(filas("DET"), det);
        cierra();
    }
}

// What changes what the save stores still makes Salir ask: a key typed in a
// box, a row added through a section's dialog (also where the section's grid
// marks nothing, as the shrinkage's), a row of each grid that marks deleted
// through its button.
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
        SCOPED_TRACE("un monto cambiado en la ventana de su casilla");
        pregunta([&] {
            const auto a = arnes::Usuario::Abre(
                [&] { EXPECT_TRUE(u->Tecla("txtValor(461)", Qt::Key_Return)); },
                [](QWidget* w) {
                    arnes::Usuario d(w);
                    EXPECT_TRUE(d.Escribe("txtmonto(0)", "2500000"));
                    d.TeclaAlFoco(Qt::Key_Tab);
                    EXPECT_TRUE(d.Clic("CmdGrabar"));
                });
            EXPECT_EQ(a.nombre, "frmPerGan2015");
        });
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
    {
        // a section whose grid marks nothing: its dialog's row alone
        SCOPED_TRACE("una merma agregada");
        pregunta([&] {
            const auto a = arnes::Usuario::Abre(
                [&] { EXPECT_TRUE(u->Clic("cmdMermas(0)")); },
                [](QWidget* w) {
                    arnes::Usuario d(w);
                    const auto elige = [&](const char* lista, const char* codigo, bool derecha) {
                        auto* l = arnes::Busca<controles::ListaDesplegable>(w, lista);
                        int i = 0;
                        while (i < l->ListCount() - 1 &&
                               (derecha ? l->List(i).right(10) : l->List(i).left(2)).trimmed() !=
                                   codigo)
                            ++i;
                        EXPECT_TRUE(d.Elige(lista, i)) << lista;
                    };
                    EXPECT_TRUE(d.Enfoca("mkeFecInfTecnico"));
                    d.TeclaAlFoco(Qt::Key_Home);
                    d.EscribeAlFoco("10/03/2018");
                    d.TeclaAlFoco(Qt::Key_Tab);
                    elige("cboInformeElabPor", "2", true);
                    EXPECT_TRUE(d.Escribe("txtNumInforme", "INF-9"));
                    elige("cboTipoDoc", "06", false);
                    for (auto [caja, valor] : {std::pair{"txtNumDoc", "20600000005"},
                                               {"txtDesNomRazon", "EMPRESA SAC"},
                                               {"txtMontoMerma", "150"}}) {
                        EXPECT_TRUE(d.Escribe(caja, valor)) << caja;
                        d.TeclaAlFoco(Qt::Key_Tab);
                    }
                    EXPECT_TRUE(d.Clic("CmdGrabar"));
                    EXPECT_TRUE(d.Clic("CmdCancelar"));
                });
            EXPECT_EQ(a.nombre, "frmDetalleMermas");
            EXPECT_EQ(
                db().escalar("SELECT COUNT(*) FROM TMPFKXEMERMAS WHERE num_inf_tecnico = 'INF-9'")
                    .toInt(),
                1)
                << esc.textos().join('|').toStdString();
        });
    }
    {
        SCOPED_TRACE("un archivo importado");
        QString error;
        ASSERT_TRUE(suite::EscribeImportaciones(suite().carpeta(), LIBRO_DEMO, nullptr, &error))
            << error.toStdString();
        controles::RecuerdaCarpetaImportacion(suite().carpeta() + "IMPORTAR");
        pregunta([&] { importa("cmdAlquileres(3)", "ALQUILERES.TXT"); });
        controles::RecuerdaCarpetaImportacion(QString());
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

// What stores nothing of the declaration leaves Salir silent on a reopened
// one: a rentals file whose every line is refused (a C1 character), also
// when the report folder's clean-up deletes a killed print's row first; an
// import that fails midway and is rolled back; a row of the trial balance
// accepted with the amounts its editor showed. One good line, or one amount
// changed in that editor, still makes it ask.
TEST_F(MiradaForm, LoQueNoGuardaNadaNoHacePreguntar) {
    const Clase& c = kClases[1];  // its trial balance typed
    ASSERT_NO_FATAL_FAILURE(prepara(c));
    cierra();
    const QString carpeta = suite().carpeta() + "IMPORTAR";
    ASSERT_TRUE(QDir().mkpath(carpeta));
    controles::RecuerdaCarpetaImportacion(carpeta);
    const QString archivo = "0KZO" + QString(kRucDemo) + "ALQUILERES.TXT";
    const QString buena = "1|12345678|500.0|1|1|abc1234|" + QString(12, u'|');
    const auto alquileres = [&](const QStringList& lineas) {
        QByteArray bytes;
        for (const QString& l : lineas) bytes += texto::A1252(l) + "\r\n";
        pruebas::EscribeArchivo(carpeta + "/" + archivo, bytes);
        return transfiere("cmdAlquileres(3)", archivo);
    };
    const auto salir = [&](const char* caso, bool pregunta, const std::function<void()>& gesto) {
        SCOPED_TRACE(caso);
        guardada();
        ASSERT_FALSE(form->Modificado);
        const QStringList antes = filas("TMPFKZAALQUILER");
        gesto();
        if (!pregunta) {
            EXPECT_EQ(filas("TMPFKZAALQUILER"), antes);
        }
        EXPECT_EQ(mensajes([&] { EXPECT_TRUE(u->Clic("CmdCancelar")); }),
                  pregunta ? QStringList{kPregunta} : QStringList());
        cierra();
    };
    salir("todas las líneas rechazadas", false, [&] {
        QString c1 = buena;
        c1.insert(c1.indexOf("abc") + 3, QChar(0x81));
        const auto [transferidos, rechazados] = alquileres({c1});
        EXPECT_TRUE(transferidos.startsWith("0 ")) << transferidos.toStdString();
        EXPECT_TRUE(rechazados.startsWith("1 ")) << rechazados.toStdString();
    });
    // a print killed after its report's row was registered leaves the row,
    // which the next import's clean-up of the report folder deletes
    spool::GrabaSpool(db(), "RPJ096", 6, kRucDemo, "PRUEBA");
    salir("todas las líneas rechazadas tras una impresión interrumpida", false, [&] {
        QString c1 = buena;
        c1.insert(c1.indexOf("abc") + 3, QChar(0x81));
        const auto [transferidos, rechazados] = alquileres({c1});
        EXPECT_TRUE(rechazados.startsWith("1 ")) << rechazados.toStdString();
        EXPECT_EQ(db().escalar("SELECT COUNT(*) FROM SPOOL WHERE CodRep = 'RPJ096'").toInt(), 0)
            << "the leftover row went";
    });
    salir("una importación que falla y se deshace", false, [&] {
        db().ejecuta(
            "CREATE TRIGGER falla BEFORE INSERT ON TMPFKZAALQUILER "
            "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
        alquileres({buena});
        db().ejecuta("DROP TRIGGER falla");
        EXPECT_TRUE(esc.textos().join('|').contains("disco lleno"))
            << esc.textos().join('|').toStdString();
    });
    salir("una línea buena", true, [&] {
        const auto [transferidos, rechazados] = alquileres({buena});
        EXPECT_TRUE(transferidos.startsWith("1 ")) << transferidos.toStdString();
    });
    controles::RecuerdaCarpetaImportacion(QString());
    // the trial balance's editor on the fine's account, accepted as it
    // shows it, or with its amount typed again
    const auto balance = [&](const char* monto) {
        ASSERT_TRUE(u->Clic("grdBalanceAPP"));
        const auto detalle =
            abre([&] { EXPECT_TRUE(u->Clic("cmdDetalleBalance")); },
                 [&](QWidget* w) {
                     arnes::Usuario a(w);
                     auto* cuentas = arnes::Busca<controles::ListaDesplegable>(w, "cboCuentas");
                     int i = 0;
                     while (i < cuentas->ListCount() - 1 &&
                            !cuentas->List(i).trimmed().startsWith("65921"))
                         ++i;
                     EXPECT_TRUE(a.Elige("cboCuentas", i));
                     if (monto) {
                         EXPECT_TRUE(a.Escribe("txtMovEjer(0)", monto));
                         a.TeclaAlFoco(Qt::Key_Tab);
                     }
                     EXPECT_TRUE(a.Clic("CmdGrabar"));
                     EXPECT_TRUE(a.Clic("cmdCerrar"));
                 });
        EXPECT_EQ(detalle.nombre, "frmDetalleBalance");
    };
    salir("el balance aceptado como estaba", false, [&] { balance(nullptr); });
    salir("un monto del balance cambiado", true, [&] { balance("200"); });
}

// The payment assistants of boxes 128, 130, 131 and 126 on a reopened
// declaration whose rows reach the last period (April of the next year):
// each window opened by Enter on its box and accepted by Aceptar with nothing
// typed writes its rows as the save left them, so Salir asks nothing.
TEST_F(MiradaForm, LosPagosAceptadosSinCambioNoMarcan) {
    const Clase clases[] = {
        {.nombre = "128, 130 y 131",
         .antes = {},
         .pasos = {"optAutos(1)", "134=2000"},
         .ventanas = {"130:TxtUtilSaldo(1)=800,TxtUtilSaldo(16)=900",
                      "128:TxtPagos(1)=2500,TxtPagos(16)=2500", "OptItan(1)", "OptItanAnexo(0)",
                      "131:TxtUtilSaldo(1)=400,TxtUtilSaldo(16)=400"}},
        {.nombre = "126",
         .antes = {},
         .pasos = {"optAutos(1)", "134=2000"},
         .ventanas = {"OptItan(1)", "OptItanAnexo(1)", "chkItanPagos(1)",
                      "126:TxtUtilSaldo(1)=600,TxtUtilSaldo(16)=300"}},
    };
    const std::vector<std::vector<std::pair<int, const char*>>> ventanas = {
        {{128, "FrmAnexo128"}, {130, "FrmAnexo130"}, {131, "FrmAnexo131"}}, {{126, "FrmAnexo126"}}};
    for (size_t i = 0; i < std::size(clases); ++i) {
        SCOPED_TRACE(clases[i].nombre);
        ASSERT_NO_FATAL_FAILURE(prepara(clases[i]));
        cierra();
        for (const auto& [caja, clase] : ventanas[i]) {
            SCOPED_TRACE(clase);
            guardada();
            ASSERT_FALSE(form->Modificado);
            const QString antes = arnes::TextoDe(u->Control(QString("txtValor(%1)").arg(caja)));
            monto(caja, clase, nullptr, [](QWidget* w) {
                arnes::Usuario d(w);
                EXPECT_TRUE(d.Clic("CmdGrabar"));
            });
            EXPECT_EQ(arnes::TextoDe(u->Control(QString("txtValor(%1)").arg(caja))), antes);
            EXPECT_EQ(mensajes([&] { EXPECT_TRUE(u->Clic("CmdCancelar")); }), QStringList());
            EXPECT_FALSE(form->isVisible());
            cierra();
        }
    }
}

// One of the windows that hold lines of their own: how the user opens it,
// its lines typed and accepted, one digit of a line changed and accepted.
struct ConLineas {
    const char* clase;
    std::function<arnes::Usuario::Abierta(const arnes::Usuario::Trato&)> abre;
    arnes::Usuario::Trato llena, cambia;
};

// The last digit of the box's amount typed again as 1.
void UnDigito(arnes::Usuario& d, const QString& caja) {
    EXPECT_TRUE(d.Enfoca(caja));
    d.TeclaAlFoco(Qt::Key_End);
    d.TeclaAlFoco(Qt::Key_Backspace);
    d.EscribeAlFoco("1");
    d.TeclaAlFoco(Qt::Key_Tab);
}

// A paged window's page, through its selector's keys.
void Pagina(arnes::Usuario& d, int pagina) {
    EXPECT_TRUE(d.TabHasta(d.Control("VScroll1")));
    d.TeclaAlFoco(Qt::Key_Home);
    for (int i = 1; i < pagina; ++i) d.TeclaAlFoco(Qt::Key_Down);
}

// An annex of lines (103, 105): each line (page, box) through its line
// assistant, a permanent amount of 200; or, with `cambia`, the first line's
// amount one digit changed. Then the annex accepted.
arnes::Usuario::Trato LineasDeAnexo(std::vector<std::pair<int, const char*>> lineas, bool cambia) {
    return [=](QWidget* w) {
        arnes::Usuario a(w);
        for (const auto& [pagina, casilla] : lineas) {
            if (pagina > 1) Pagina(a, pagina);
            const char* linea = casilla;  // clang 14 lets no lambda take a structured binding
            const auto d =
                arnes::Usuario::Abre([&] { EXPECT_TRUE(a.Tecla(linea, Qt::Key_Return)); },
                                     [&](QWidget* e) {
                                         arnes::Usuario b(e);
                                         if (cambia) {
                                             UnDigito(b, "txtmonto(1)");
                                         } else {
                                             EXPECT_TRUE(b.Clic("ChkElegir(1)"));
                                             EXPECT_TRUE(b.Escribe("txtmonto(1)", "200"));
                                             b.TeclaAlFoco(Qt::Key_Tab);
                                         }
                                         EXPECT_TRUE(b.Clic("CmdGrabar"));
                                     });
            EXPECT_EQ(d.nombre, "frmAdicDeduc") << linea;
            if (cambia) break;
        }
        EXPECT_TRUE(a.Clic("CmdGrabar"));
    };
}

// A window of amount boxes: the box typed (or, without a value, one digit of
// it changed), then its accepting button.
arnes::Usuario::Trato Importe(const char* caja, const char* valor, const char* acepta) {
    return [=](QWidget* w) {
        arnes::Usuario a(w);
        if (valor) {
            EXPECT_TRUE(a.Escribe(caja, valor));
            a.TeclaAlFoco(Qt::Key_Tab);
        } else {
            UnDigito(a, caja);
        }
        EXPECT_TRUE(a.Clic(acepta));
    };
}

// A reopened declaration whose windows that write their rows again (the
// annexes of boxes 103 and 105 on every way out, a concession's additions and
// deductions re-totalled on Cancelar) and whose assistants with rows of their
// own all hold lines: each window opened and left by Escape, by its cancel
// button and by its close changes no table, and Salir asks nothing; one digit
// changed in a line and accepted makes Salir ask.
TEST_F(MiradaForm, VentanasConLineasSoloMiradasNoMarcan) {
    using Trato = arnes::Usuario::Trato;
    const auto caja = [this](int n) {
        return [this, n](const Trato& t) {
            const QString nombre = QString("txtValor(%1)").arg(n);
            return abre([&] { EXPECT_TRUE(u->Tecla(nombre, Qt::Key_Return)); }, t);
        };
    };
    // a concession's box, from its record opened by Modificar; the record
    // left by Escape, its question answered as `registro` says
    mensajes::Respuesta registro = mensajes::vbNo;
    const auto concesion = [this, &registro](int n) {
        return [this, n, &registro](const Trato& t) {
            arnes::Usuario::Abierta dentro;
            EXPECT_TRUE(u->ClicFila("grdMineria", 0));
            const auto r = abre([&] { EXPECT_TRUE(u->Clic("cmdMineria(1)")); },
                                [&](QWidget* w) {
                                    arnes::Usuario d(w);
                                    const QString nombre = QString("txtValor(%1)").arg(n);
                                    dentro = arnes::Usuario::Abre(
                                        [&] { EXPECT_TRUE(d.Tecla(nombre, Qt::Key_Return)); }, t);
                                    esc.responde(registro);
                                    d.TeclaAlFoco(Qt::Key_Escape);
                                });
            EXPECT_EQ(r.nombre, "frmDetalleMineras");
            return dentro;
        };
    };
    const std::vector<std::pair<int, const char*>> adiciones = {{1, "txtmonto(16)"},
                                                                {1, "txtmonto(31)"},
                                                                {2, "txtmonto(39)"},
                                                                {3, "txtmonto(47)"},
                                                                {4, "txtmonto(27)"}};
    const std::vector<std::pair<int, const char*>> deducciones = {
        {1, "txtmonto(4)"}, {1, "txtmonto(9)"}, {1, "txtmonto(8)"}};
    // the sector switches the tax page off: its concession is a declaration
    // of its own
    struct Declaracion {
        const char* nombre;
        bool mineria;
        std::vector<ConLineas> ventanas;
    };
    const Declaracion declaraciones[] = {
        {"general",
         false,
         {
             {"FrmAnexo103", caja(103), LineasDeAnexo(adiciones, false),
              LineasDeAnexo(adiciones, true)},
             {"FrmAnexo105", caja(105), LineasDeAnexo(deducciones, false),
              LineasDeAnexo(deducciones, true)},
             {"FrmAnexo108", caja(108), prueba::PerdidaAnterior,
              Importe("txtmonto(30)", nullptr, "CmdGrabar")},
             {"FrmAnexo128", caja(128), Importe("TxtUtilSaldo(1)", "2500", "CmdGrabar"),
              Importe("TxtUtilSaldo(1)", nullptr, "CmdGrabar")},
             {"FrmAnexo130", caja(130), Importe("TxtUtilSaldo(1)", "800", "CmdGrabar"),
              Importe("TxtUtilSaldo(1)", nullptr, "CmdGrabar")},
             {"frmSaldoFavorEjercAnt", caja(127), Importe("txtValor(202)", "6500", "cmdAccion(0)"),
              Importe("txtValor(202)", nullptr, "cmdAccion(0)")},
             {"frmPerGan2015", caja(461), Importe("txtmonto(0)", "2400000", "CmdGrabar"),
              Importe("txtmonto(0)", nullptr, "CmdGrabar")},
             {"frmcostos", caja(464), Importe("txtmonto(755)", "2380000", "CmdGrabar"),
              Importe("txtmonto(755)", nullptr, "CmdGrabar")},
             {"FrmAnexo317A", caja(380), Importe("txtSaldoIni(1)", "1000", "CmdGrabar"),
              Importe("txtSaldoIni(1)", nullptr, "CmdGrabar")},
             {"FrmAnexo328B", caja(383), Importe("txtSaldoIni(1)", "400", "CmdGrabar"),
              Importe("txtSaldoIni(1)", nullptr, "CmdGrabar")},
         }},
        {"minera",
         true,
         {
             {"DetAdicionesMH", concesion(17), Importe("txtmonto(16)", "1500", "CmdGrabar"),
              Importe("txtmonto(16)", nullptr, "CmdGrabar")},
             {"DetDeduccionesMH", concesion(18), Importe("txtmonto(4)", "700", "CmdGrabar"),
              Importe("txtmonto(4)", nullptr, "CmdGrabar")},
         }},
    };
    for (const Declaracion& c : declaraciones) {
        SCOPED_TRACE(c.nombre);
        vacia(aVaciar());
        nueva();
        if (c.mineria) {
            ASSERT_TRUE(u->Clic("OptConvEstab(1)"));
            ASSERT_TRUE(u->Escribe("txtValor(224)", "12345678"));
        }
        pasaIdentificacion();
        if (c.mineria) {
            ASSERT_TRUE(u->Clic("OptHidrocarburos(0)"));
            ASSERT_TRUE(u->Clic("OptMineria(1)"));
            for (const char* b : {"txtValor(228)", "txtValor(238)"})
                EXPECT_TRUE(u->Escribe(b, "1"));
        }
        mensajes([&] { EXPECT_TRUE(u->Clic("CmdGrabar")); }, mensajes::vbYes);
        cierra();
        if (c.mineria) pruebas::InsertaFila(db(), "FKYIMINERIA", prueba::ConcesionDemo(1));
        guardada();
        registro = mensajes::vbYes;
        for (const ConLineas& v : c.ventanas) {
            SCOPED_TRACE(v.clase);
            esc.limpia();
            EXPECT_EQ(v.abre(v.llena).nombre, v.clase) << esc.textos().join('|').toStdString();
        }
        mensajes([&] { EXPECT_TRUE(u->Clic("CmdGrabar")); }, mensajes::vbYes);
        cierra();

        guardada();
        ASSERT_FALSE(form->Modificado);
        registro = mensajes::vbNo;
        const auto antes = pruebas::Huellas(db());
        for (const ConLineas& v : c.ventanas)
            for (Sale como : kSalidas) {
                SCOPED_TRACE(QString("%1 %2").arg(v.clase).arg(int(como)).toStdString());
                esc.limpia();
                EXPECT_EQ(v.abre(Salida(como)).nombre, v.clase);
                EXPECT_EQ(esc.textos().filter(L("guardar")), QStringList());
                EXPECT_FALSE(form->Modificado);
            }
        EXPECT_EQ(Guardadas(antes, pruebas::Huellas(db())), QStringList()) << "only looked";
        EXPECT_EQ(mensajes([&] { EXPECT_TRUE(u->Clic("CmdCancelar")); }), QStringList());
        EXPECT_FALSE(form->isVisible());
        cierra();
        guardada();
        mensajes([&] { EXPECT_TRUE(u->Clic("CmdGrabar")); }, mensajes::vbYes);
        EXPECT_EQ(Guardadas(antes, pruebas::Huellas(db())), QStringList()) << "saved again";
        cierra();

        for (const ConLineas& v : c.ventanas) {
            SCOPED_TRACE(v.clase);
            guardada();
            esc.limpia();
            EXPECT_EQ(v.abre(v.cambia).nombre, v.clase);
            EXPECT_EQ(mensajes([&] { EXPECT_TRUE(u->Clic("CmdCancelar")); }),
                      QStringList{kPregunta});
            cierra();
        }
    }
}

}  // namespace
