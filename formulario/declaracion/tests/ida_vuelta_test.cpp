// A declaration filled by the user on every page, saved, closed and opened
// again: every control shows what it showed before the save, and every
// stored row is what it was (the boxes the opening computes again listed
// with the reason).
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/lista.h"
#include "formulario/declaracion/logica/impresion/trabajo.h"
#include "formulario/declaracion/tests/usuario_forma.h"
#include "formulario/shell/estado.h"

using namespace declaracion;

namespace {

using Mapa = QMap<QString, QString>;

// What the reopened declaration shows otherwise than the form before the
// save, and why.
const QMap<QString, const char*> kDeLaApertura = {
    {"CmbRuc", "a stored declaration shows its taxpayer in txtNumRUC, the list hidden"},
    {"txtNumRUC", "the same"},
    {"TxtRazon",
     "a new declaration's name is the list item's, three blanks before it; a stored one "
     "shows the taxpayer's name"},
    {"TxtAyuda", "the help line of the control with the focus"},
};
// The box rows a second save writes otherwise (none).
const QStringList kOtraGrabacion = {};
// The copy of the box rows the opening makes.
const QString kCopiaDeApertura = "TMPFKZEDET";
// An address's kilometre, block and lot: left empty, its number given.
const QSet<QString> kOtraSenal = {"txtValor(112)", "txtValor(113)", "txtValor(116)"};
// A valid RUC other than the declarant's.
const QString kOtroRuc = QStringLiteral("20512345671");

// A row dialog filled as a user fills it: each option family's first
// enabled answer, each list's first item (a document type: the RUC), each
// date and box typed into, again while a choice opens further fields; then
// its Grabar (or Aceptar).
void LlenaFila(QWidget* w) {
    arnes::Usuario a(w);
    int dia = 0;
    QSet<QString> familias;
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (!c->isVisibleTo(w) || !c->isEnabled() || !a.Impedimento(c).isEmpty()) continue;
            const QString n = c->objectName();
            if (auto* o = qobject_cast<controles::BotonOpcion*>(c)) {
                const QString familia = controles::ArregloDeNombre(n);
                if (familias.contains(familia) || o->Value()) continue;
                familias << familia;
                a.Clic(c);
            } else if (auto* l = qobject_cast<controles::ListaDesplegable*>(c)) {
                if (l->ListIndex() >= 0 || l->ListCount() == 0) continue;
                int i = 0;
                while (i < l->ListCount() - 1 && l->List(i).trimmed().isEmpty()) ++i;
                for (int k = i; k < l->ListCount(); ++k)
                    if (l->List(k).startsWith("06  -")) i = k;
                a.Elige(n, i);
            } else if (qobject_cast<controles::FechaMascara*>(c)) {
                auto* f = static_cast<controles::CajaTexto*>(c);
                if (f->Text().contains(QRegularExpression("[0-9]"))) continue;
                // nine days apart: a destruction at least eight after its notice
                a.Escribe(n, QString("%1/06/2018").arg(1 + 9 * dia++, 2, 10, QChar('0')));
                a.TeclaAlFoco(Qt::Key_Tab);
            } else if (auto* t = qobject_cast<controles::CajaTexto*>(c)) {
                if (t->Locked() || !t->Text().isEmpty() || kOtraSenal.contains(n)) continue;
                const QString m = n.toLower();
                const bool monto = m.contains("import") || m.contains("monto") ||
                                   m.contains("gasto") || m.contains("costo");
                // a non-domiciled payment above three UIT
                a.Escribe(n, n == "txtSinRetencion"                         ? QString("20000")
                             : monto                                        ? QString("100")
                             : m.contains("numdoc") || m.contains("numruc") ? kOtroRuc
                             : m.contains("placa")                          ? QString("ABC123")
                             : m.contains("accion")                         ? QString("10")
                             : (m.contains("des") && !m.startsWith("txtdes(")) ||
                                     m.contains("nom") || m.contains("juzgado")
                                 ? QString("ROJAS")
                                 : QString("100"));
                a.TeclaAlFoco(Qt::Key_Tab);
            }
        }
    for (auto* b : w->findChildren<controles::BotonComando*>()) {
        const QString t = b->Caption().remove('&');
        if (b->isVisibleTo(w) && (t == "Grabar" || t == "Aceptar")) {
            a.Clic(b);
            break;
        }
    }
}

class IdaVuelta : public prueba::FormaUsuario {
protected:
    // What the user saw before the save and after reopening, and the
    // working rows before the save.
    struct Vuelta {
        Mapa antes, despues, trabajo;
    };
    // Saves, closes and reopens the declaration: every control shows what it
    // showed, every working row is back, and a second save, unchanged,
    // writes every stored row as the first wrote it.
    Vuelta vuelta(const QMap<QString, const char*>& tambien = {},
                  const QStringList& otrasFilas = {}) {
        esc.limpia();
        Vuelta v{pantalla(), {}, guardado()};
        if (!u->Clic("CmdGrabar")) return v;
        const Mapa tablas = guardado();
        const QStringList avisos = esc.textos();
        EXPECT_EQ(cierra(), QStringList()) << "Salir after the save";
        guardada();

        // every control as before the save
        v.despues = pantalla();
        QStringList difieren;
        for (auto it = v.antes.begin(); it != v.antes.end(); ++it)
            if (v.despues.value(it.key()) != it.value() && !kDeLaApertura.contains(it.key()) &&
                !tambien.contains(it.key()))
                difieren << it.key() + ": " + it.value() + " -> " + v.despues.value(it.key());
        EXPECT_EQ(difieren, QStringList()) << avisos.join("\n").toStdString();

        // the working rows of the assistants and registers as before the save
        const Mapa reabierta = guardado();
        for (auto it = v.trabajo.begin(); it != v.trabajo.end(); ++it)
            if (it.key().startsWith("TMP") && it.key() != kCopiaDeApertura) {
                EXPECT_EQ(reabierta.value(it.key()), it.value()) << it.key().toStdString();
            }

        // saved again unchanged, every stored row as the first save wrote it
        if (!u->Clic("CmdGrabar")) return v;
        const Mapa otraVez = guardado();
        for (const QString& t : tablas.keys() + otraVez.keys()) {
            if (t == kCopiaDeApertura) continue;
            const QStringList a = tablas.value(t).split('\n'), b = otraVez.value(t).split('\n');
            QStringList solo;
            auto anota = [&](const QStringList& de, const QStringList& en, const char* signo) {
                for (const QString& f : de)
                    if (!en.contains(f) &&
                        !(t == "DET" && (kOtraGrabacion.contains(f.section('|', 5, 5)) ||
                                         otrasFilas.contains(f.section('|', 5, 5)))))
                        solo << signo + f;
            };
            anota(a, b, "- ");
            anota(b, a, "+ ");
            EXPECT_EQ(solo, QStringList()) << t.toStdString();
        }
        return v;
    }
    // What the user sees: every box placed on a page, every other text box,
    // list, option, check button and label (a caption the form sets).
    Mapa pantalla() const {
        Mapa m;
        for (int n : form->casillas.Numeros()) {
            const FilaCasilla* f = FilaDeCasilla(n);
            if (f && *f->tira) m[QString("txtValor(%1)").arg(n)] = form->txtValor[n].Text();
        }
        for (const QString& n : form->NombresControles()) {
            if (n.startsWith("txtValor(")) continue;
            QWidget* w = form->ControlSiHay(n);
            if (auto* c = qobject_cast<controles::CajaTexto*>(w))
                m[n] = c->Text();
            else if (auto* l = qobject_cast<controles::ListaDesplegable*>(w))
                m[n] = l->Text();
            else if (auto* o = qobject_cast<controles::BotonOpcion*>(w))
                m[n] = o->Value() ? "1" : "0";
            else if (auto* v = qobject_cast<controles::CasillaVerificacion*>(w))
                m[n] = QString::number(int(v->Value()));
            else if (auto* e = qobject_cast<controles::Etiqueta*>(w))
                m[n] = e->Caption();
            else if (auto* g = qobject_cast<controles::GrillaDatos*>(w)) {
                QStringList filas;
                for (int i = 0; i < g->Filas(); ++i) {
                    QStringList celdas;
                    for (int c = 0; c < g->Columnas(); ++c)
                        celdas << (g->Columna(c).DataField().compare("cnumero", Qt::CaseInsensitive)
                                       ? g->TextoCelda(i, c)
                                       : QString());
                    filas << celdas.join('|');
                }
                m[n] = filas.join('\n');
            }
        }
        return m;
    }
    // Every row of the declaration's tables, the working ones too, by table;
    // a working row without its control value, which only the save computes
    // (as it copies the row into its stored table).
    Mapa guardado() const {
        Mapa m;
        for (const QString& t : TablasDeclaracion(true)) {
            QStringList filas;
            const datos::Recordset rs = db().abre("SELECT * FROM " + t);
            const bool control = t.startsWith("TMP") && !rs.nombres().isEmpty() &&
                                 !rs.nombres().last().compare("cnumero", Qt::CaseInsensitive);
            for (const QVariantList& r : rs.filas()) {
                QStringList campos;
                for (const QVariant& v : r) campos << v.toString();
                if (control) campos.removeLast();
                filas << campos.join('|');
            }
            filas.sort();
            if (!filas.isEmpty()) m[t] = filas.join('\n');
        }
        return m;
    }

    // One row added through its Nuevo in each register of the form, the
    // section's "Si" clicked first; the working tables that received them.
    QStringList unaFilaEnCadaRegistro() {
        QStringList tablas;
        for (const FrmKXI::Lanzador& l : FrmKXI::Lanzadores()) {
            const QString arreglo = QString::fromUtf8(l.arreglo);
            if (arreglo == "cmdExportaciones") continue;  // its page is hidden
            SCOPED_TRACE(arreglo.toStdString());
            for (const FrmKXI::MiembroSeccion& m : FrmKXI::Secciones())
                for (const FrmKXI::InterruptorSeccion& i : m.interruptores)
                    if (arreglo == QString::fromUtf8(i.botones)) {
                        EXPECT_TRUE(u->Clic(QString::fromUtf8(m.familia) + "(1)"));
                    }
            const QString tabla = QString::fromUtf8(l.tabla);
            const QString cuenta = "SELECT COUNT(*) FROM " + tabla;
            const int filas = db().escalar(cuenta).toInt();
            esc.limpia();
            abre([&] { EXPECT_TRUE(u->Clic(controles::NombreElemento(arreglo, l.nuevo))); },
                 LlenaFila);
            EXPECT_EQ(db().escalar(cuenta).toInt(), filas + 1)
                << esc.textos().join('|').toStdString();
            tablas << tabla;
        }
        return tablas;
    }
    // The gesture in `abre`, a window it opens closed again.
    void sinVentana(const std::function<void()>& gesto) { abre(gesto); }

    // A box's amount: its own number; the accountant's RUC and the legal
    // representative's DNI (the DNI chosen as his document) valid ones.
    static QString valor(int n) {
        return n == 208   ? prueba::kRucDemo
               : n == 226 ? QStringLiteral("40506070")
                          : QString::number(n);
    }
    // Types into every box the user can reach and type in (the boxes with an
    // assistant apart), the box's own number as its amount, until no box
    // opens any more; returns how many were typed.
    int llenaCajas() {
        QSet<int> hechas;
        for (bool nuevas = true; nuevas;) {
            nuevas = false;
            for (int n : form->casillas.Numeros()) {
                const FilaCasilla* f = FilaDeCasilla(n);
                if (hechas.contains(n) || !f || !*f->tira || FrmKXI::EsCasillaDetalle(n)) continue;
                const auto c = form->txtValor[n];
                if (!c.Enabled() || c.Locked() || !c.Text().isEmpty()) continue;
                const QString nombre = QString("txtValor(%1)").arg(n);
                if (!u->Impedimento(nombre).isEmpty()) continue;
                hechas << n;
                nuevas = true;
                sinVentana([&] {
                    u->Escribe(nombre, valor(n));
                    u->TeclaAlFoco(Qt::Key_Tab);
                });
            }
        }
        return int(hechas.size());
    }
    // Every other empty text box and unchosen list the user can reach.
    int llenaOtros() {
        int k = 0;
        for (const QString& n : form->NombresControles()) {
            // a grid not made yet is neither, and its page makes it
            if (n.startsWith("txtValor(") || n == "CmbRuc" || !form->GrillaConstruida(n)) continue;
            QWidget* w = form->ControlSiHay(n);
            auto* c = qobject_cast<controles::CajaTexto*>(w);
            auto* l = qobject_cast<controles::ListaDesplegable*>(w);
            const bool fecha = qobject_cast<controles::FechaMascara*>(w);
            if (c && (c->Locked() || (fecha ? c->Text().contains(QRegularExpression("[0-9]"))
                                            : !c->Text().trimmed().isEmpty())))
                continue;
            if (l && (l->ListIndex() >= 0 || l->ListCount() < 2)) continue;
            if ((!c && !l) || !u->Impedimento(n).isEmpty()) continue;
            ++k;
            sinVentana([&] {
                if (l) {
                    int i = 1;
                    if (n == "cboTipDocRepLegal")
                        while (i < l->ListCount() - 1 && !l->List(i).startsWith("01")) ++i;
                    u->Elige(n, i);
                    return;
                }
                const QString t = fecha                                       ? "15/06/2018"
                                  : n.contains("correo", Qt::CaseInsensitive) ? "ana@correo.pe"
                                  : n.contains("Tel", Qt::CaseInsensitive)    ? "014445566"
                                  : n.contains("Total")                       ? "100"
                                                                              : "ROJAS";
                // a date typed from its first position, wherever the click
                // put the caret
                u->Enfoca(n);
                if (fecha) u->TeclaAlFoco(Qt::Key_Home);
                u->EscribeAlFoco(t);
                u->TeclaAlFoco(Qt::Key_Tab);
            });
        }
        return k;
    }
    // A box's register list: one row added through its Nuevo, then Salir.
    static void lista(QWidget* w) {
        arnes::Usuario a(w);
        EXPECT_TRUE(arnes::Usuario::Abre([&] { EXPECT_TRUE(a.Clic("cmdAccion(0)")); }, LlenaFila));
        EXPECT_TRUE(a.Clic("cmdAccion(3)"));
    }
    // An annex of amounts: 100 typed into one box, then its accepting button.
    static arnes::Usuario::Trato monto(const char* caja, const char* boton) {
        return [=](QWidget* w) {
            arnes::Usuario a(w);
            EXPECT_TRUE(a.Escribe(caja, "100"));
            a.TeclaAlFoco(Qt::Key_Tab);
            EXPECT_TRUE(a.Clic(boton));
        };
    }
    // An assistant opened from its box with Enter, handled by `trato`;
    // the window's class.
    QString asistente(int n, const arnes::Usuario::Trato& trato) {
        return abre([&] { u->Tecla(QString("txtValor(%1)").arg(n), Qt::Key_Return); }, trato).clase;
    }
    // The balance assistants of boxes 317 and 328 (and their revised-plan
    // boxes 380 to 383): an opening balance typed and saved.
    static void saldoInicial(QWidget* w, const QString& saldo) {
        arnes::Usuario a(w);
        EXPECT_TRUE(a.Escribe("txtSaldoIni(1)", saldo));
        a.TeclaAlFoco(Qt::Key_Tab);
        EXPECT_TRUE(a.Clic("CmdGrabar"));
    }
    // An annex of lines (103, 105): line `linea`'s assistant opened with
    // Enter, a permanent addition of 200 typed, then the annex accepted.
    static arnes::Usuario::Trato lineas(const char* linea) {
        return [=](QWidget* w) {
            arnes::Usuario a(w);
            const auto d =
                arnes::Usuario::Abre([&] { EXPECT_TRUE(a.Tecla(linea, Qt::Key_Return)); },
                                     [](QWidget* e) {
                                         arnes::Usuario b(e);
                                         EXPECT_TRUE(b.Clic("ChkElegir(1)"));
                                         EXPECT_TRUE(b.Escribe("txtmonto(1)", "200"));
                                         b.TeclaAlFoco(Qt::Key_Tab);
                                         EXPECT_TRUE(b.Clic("CmdGrabar"));
                                     });
            EXPECT_EQ(d.nombre, "frmAdicDeduc");
            EXPECT_TRUE(a.Clic("CmdGrabar"));
        };
    }
    // The vehicles of box 877: three, two of them assigned.
    static void vehiculos(QWidget* w) {
        arnes::Usuario a(w);
        for (auto [caja, cuantos] : {std::pair{"txtValor(710)", "3"}, {"txtValor(711)", "2"}}) {
            EXPECT_TRUE(a.Escribe(caja, cuantos));
            a.TeclaAlFoco(Qt::Key_Tab);
        }
        EXPECT_TRUE(a.Clic("CmdGrabar"));
    }
    // One counterpart added in a financial-statement box's list.
    static void contraparte(QWidget* w) {
        arnes::Usuario l(w);
        const auto fila = arnes::Usuario::Abre(
            [&] { l.Clic("cmdAccion(0)"); },
            [](QWidget* e) {
                arnes::Usuario a(e);
                auto* tipo = arnes::Busca<controles::ListaDesplegable>(e, "cboDocumento");
                int i = 0;
                while (i < tipo->ListCount() - 1 && !tipo->List(i).startsWith("01")) ++i;
                EXPECT_TRUE(a.Elige("cboDocumento", i));
                EXPECT_TRUE(a.Escribe("txtNumDoc", "87654321"));
                EXPECT_TRUE(a.Escribe("TxtApePat", "ROJAS"));
                EXPECT_TRUE(a.Escribe("txtNombre1", "ANA"));
                EXPECT_TRUE(a.Escribe("txtSaldo", "12451"));
                EXPECT_TRUE(a.Clic("cmdAccion(0)"));
                EXPECT_TRUE(a.Clic("cmdAccion(1)"));
            });
        EXPECT_EQ(fila.nombre, "frmAsisCasillasEFIng");
        EXPECT_TRUE(l.Clic("cmdAccion(3)"));
    }
};

// Each box's assistant or list: the answer that opens the box, the
// window, what the user does in it, the working table it writes.
struct Asistente {
    int caja;
    std::vector<const char*> si;
    const char* clase;
    arnes::Usuario::Trato trato;
    const char* tabla;
};

TEST_F(IdaVuelta, TodaLaDeclaracion) {
    // a country, a kind of zone and of road for the non-domiciled
    // register's lists
    for (auto [g, a, f] : {std::tuple{"976", "9101", "ALEMANIA"},
                           {"059", "01", "URBANIZACION"},
                           {"058", "01", "AVENIDA"}})
        fila("PARAM", {{"Numero", g}, {"Argumento", a}, {"Funcion", f}});
    nueva();
    // a trial balance to declare
    ASSERT_TRUE(u->Clic("OptActEco(1)"));
    pasaIdentificacion();
    const QStringList registros = unaFilaEnCadaRegistro();
    // the taxpayer's telephone, its leading 0 kept
    ASSERT_TRUE(u->Escribe("txtTelefono", "014445566"));
    u->TeclaAlFoco(Qt::Key_Tab);
    const int otros = llenaOtros();
    const int cajas = llenaCajas();
    EXPECT_GT(cajas, 50);
    EXPECT_GT(otros, 8);
    const Asistente asistentes[] = {
        {108, {}, "FrmAnexo108", prueba::PerdidaAnterior, "TMPACTA"},
        {380, {}, "FrmAnexo317A", [](QWidget* w) { saldoInicial(w, "1000"); }, nullptr},
        {383, {}, "FrmAnexo328B", [](QWidget* w) { saldoInicial(w, "400"); }, nullptr},
        {361, {}, "frmAsisCasillasEF", contraparte, "TMPFKXECASEF"},
        {362, {}, "frmAsisCasillasEF", contraparte, nullptr},
        {364, {}, "frmAsisCasillasEF", contraparte, nullptr},
        {365, {}, "frmAsisCasillasEF", contraparte, nullptr},
        {367, {}, "frmAsisCasillasEF", contraparte, nullptr},
        {404, {}, "frmAsisCasillasEF", contraparte, nullptr},
        {405, {}, "frmAsisCasillasEF", contraparte, nullptr},
        {407, {}, "frmAsisCasillasEF", contraparte, nullptr},
        {408, {}, "frmAsisCasillasEF", contraparte, nullptr},
        {381, {}, "FrmAnexo317A", [](QWidget* w) { saldoInicial(w, "300"); }, nullptr},
        {382, {}, "FrmAnexo317A", [](QWidget* w) { saldoInicial(w, "200"); }, nullptr},
        {103, {}, "FrmAnexo103", lineas("txtmonto(16)"), nullptr},
        {105, {}, "FrmAnexo105", lineas("txtmonto(4)"), nullptr},
        {125, {}, "frmLstDetalleCredReinvers", lista, nullptr},
        {129, {}, "frmLstDetalleCredReinvers", lista, nullptr},
        {461, {}, "frmPerGan2015", monto("txtmonto(0)", "CmdGrabar"), nullptr},
        {473, {}, "frmPerGan2015", monto("txtmonto(0)", "CmdGrabar"), nullptr},
        {475, {}, "frmPerGan2015", monto("txtmonto(0)", "CmdGrabar"), nullptr},
        {476, {}, "frmPerGan2015", monto("txtmonto(0)", "CmdGrabar"), nullptr},
        {477, {}, "frmPerGan", monto("txtmonto(0)", "CmdGrabar"), nullptr},
        {486, {}, "frmPerGan", monto("txtmonto(0)", "CmdGrabar"), nullptr},
        {464, {}, "frmcostos", monto("txtmonto(755)", "CmdGrabar"), nullptr},
        {876,
         {"optAutos(1)"},
         "frmVehIngresosNetos",
         prueba::FormaUsuario::ingresoAnterior,
         nullptr},
        {877, {}, "frmVehiculos", vehiculos, nullptr},
        {128, {}, "FrmAnexo128", monto("TxtUtilSaldo(1)", "CmdGrabar"), nullptr},
        {130, {}, "FrmAnexo130", monto("TxtUtilSaldo(1)", "CmdGrabar"), nullptr},
        {127, {}, "frmSaldoFavorEjercAnt", monto("txtValor(202)", "cmdAccion(0)"), nullptr},
        {123, {}, "frmLstDetFuenteExt", lista, "TMPFKZARTAFTEEXT"},
        {136, {}, "frmLstDetalleCredReinvers", lista, "TMPFKZECREDITOS"},
        // each box, empty, holds the user on the identification (box 131,
        // of the other answer on the ITAN annex, is in the first plan's)
        {126,
         {"OptItan(1)", "OptItanAnexo(1)", "chkItanPagos(1)"},
         "FrmAnexo126",
         monto("TxtUtilSaldo(1)", "CmdGrabar"),
         nullptr},
        {227, {"OptDonaciones(1)"}, "frmListDetDonaciones", lista, "TMPFKZIDONAC"},
        {278, {"OptReorganizacion(1)"}, "frmListaDetEmpReorg", lista, "TMPFKXUREOEMP"},
    };
    for (const Asistente& a : asistentes) {
        SCOPED_TRACE(a.caja);
        for (const char* o : a.si) EXPECT_TRUE(u->Clic(o));
        esc.limpia();
        EXPECT_EQ(asistente(a.caja, a.trato), a.clase);
    }
    // what the answers opened (the kind of reorganisation)
    EXPECT_GT(llenaOtros(), 0);
    balanceConMulta();

    const Vuelta v = vuelta();
    EXPECT_EQ(v.antes.value("txtTelefono"), "014445566");
    EXPECT_EQ(v.despues.value("txtTelefono"), "014445566");
    EXPECT_EQ(db().escalar("SELECT i_valor FROM DET WHERE casilla = '028'").toString(),
              "014445566");
    for (const Asistente& a : asistentes) {
        EXPECT_NE(v.antes.value(QString("txtValor(%1)").arg(a.caja)), "") << a.caja;
        if (a.tabla) {
            EXPECT_TRUE(v.trabajo.contains(a.tabla)) << a.tabla;
        }
    }
    EXPECT_TRUE(v.trabajo.contains("TMPFKZABALANCE"));
    for (const QString& t : registros) EXPECT_TRUE(v.trabajo.contains(t)) << t.toStdString();
}

// A sector's record, on a declaration of that sector (the stability
// agreement's "Si" opens the hydrocarbon question, its "No" the mining one;
// the sector's boxes, empty, hold the user on the identification): back as
// it was saved.
struct Sector {
    const char* no;  // the other sector's answer, first
    const char* si;
    std::vector<const char*> cajas;
    const char* boton;
    // the record's fields typed: its number and name, the dates and term of
    // the agreement, the balance's totals, a line of the income statement,
    // the tax rate
    std::vector<std::pair<const char*, const char*>> campos;
    const char* tabla;
};

// What a sector's declaration, its statements left empty, shows otherwise
// after reopening, and why.
const char* const kCalculoApertura =
    "loading the zero the save writes for the empty box 461 computes the empty statements' "
    "totals, and with them the income tax (the sector's figures are in its records)";
const QMap<QString, const char*> kDeUnSector = {
    {"OptLeyAmazonia(0)", "the sector's answers switch the Amazonía tab off: the save clears it"},
    {"OptUbicAmazonia(0)", "the same"},
    {"txtValor(100)", kCalculoApertura},
    {"txtValor(101)", kCalculoApertura},
    {"txtValor(106)", kCalculoApertura},
    {"txtValor(107)", kCalculoApertura},
    {"txtValor(463)", kCalculoApertura},
    {"txtValor(466)", kCalculoApertura},
    {"txtValor(467)", kCalculoApertura},
    {"txtValor(470)", kCalculoApertura},
    {"txtValor(471)", kCalculoApertura},
    {"txtValor(484)", kCalculoApertura},
    {"txtValor(485)", kCalculoApertura},
    {"txtValor(487)", kCalculoApertura},
    {"txtValor(489)", kCalculoApertura},
    {"txtValor(492)", kCalculoApertura},
    {"txtValor(493)", kCalculoApertura},
    {"txtValor(610)", "the advance-payment percentage, computed again with the income tax"},
    {"txtValor(240)",
     "the trial balance's result row, which the taxpayer choice empties and no amount of the "
     "trial balance computed again: the save and the opening compute it"},
    {"txtValor(241)", "the same"},
    {"txtValor(242)", "the same"},
    {"txtValor(243)", "the same"},
    {"txtValor(461)", "the save writes 0 into the empty box"},
    {"txtValor(473)", "the same"},
    {"txtValor(475)", "the same"},
    {"txtValor(476)", "the same"},
    {"txtValor(138)", "a credit box the opening writes again: stored 0 shows \"(0)\""},
};
// The box rows a second save writes otherwise: the statements' totals that
// loading box 461's zero computes (the first save writes that zero as a row
// only, its box left empty, so nothing computed them).
const QStringList kOtraGrabacionSector = {"463", "466", "467", "470", "471", "484",
                                          "485", "487", "489", "492", "493"};

// Every text box of the identification and the general information that the
// save stores, typed key by key as a user types there (accents, ñ, blanks,
// signs the box refuses): after the save and the reopening the box shows what
// it showed, the stored row holds that text and the printout prints it.
TEST_F(IdaVuelta, LosTextosEscritosVuelvenSeGuardanYSeImprimen) {
    struct Caso {
        const char* caja;
        const char* escrito;
        const char* muestra;  // what the box keeps of it
        int casilla;          // its stored row (an e-mail: the first of its six)
    };
    // the identification's boxes first: its page holds the user until they
    // are filled
    const Caso casos[] = {
        // registry data: letters, digits and "-", no blank and no Ñ
        {"TxtOfReg", "Río Iñapari", "RioIapari", 280},
        {"TxtFicha", "Nº 11-0234", "N11-0234", 281},
        {"TxtFolio", "Fólio 3/B", "Folio3B", 282},
        {"TxtAsiento", "c-00012", "c-00012", 283},
        // the Amazon's fixed assets: digits only
        {"TxtActFijAmazonia", "1,250.00", "125000", 223},
        // names: a letter's accent goes, ñ comes back as Ñ, "-", "'" and "." go
        {"TxtNombreA", "Peña Ñahuí", "PeÑa Ñahui", 815},
        {"TxtNombreN", "José Ángel", "Jose Angel", 814},
        {"txtApellidoRL", "Núñez-D'Íaz.", "NuÑezDIaz", 817},
        {"txtNombreRL", "Zoë Inés Çé 2", "Zoe Ines Ce 2", 818},
        // e-mail: no blank, one "@", accents and ñ as typed
        {"txtcorreo(0)", "José.Peña_01@correo-uno.com.pe", "José.Peña_01@correo-uno.com.pe", 252},
        {"txtcorreo(1)", "ana maria@@otro.pe", "anamaria@otro.pe", 258},
        // telephones: digits only
        {"txtTelCon(0)", "(01) 444-5566", "014445566", 250},
        {"txtTelCon(1)", "987 654 321", "987654321", 251},
        // the accountant's and the representative's numbers
        {"txtValor(207)", "12345678", "12345678", 207},
        {"txtValor(211)", "04512", "04512", 211},
        {"txtValor(226)", "40506070", "40506070", 226},
    };
    // a place in the Amazon for the domicile
    for (auto [g, a, f] : {std::tuple{"030", "16", "LORETO"},
                           {"031", "1601", "MAYNAS"},
                           {"001", "160101", "IQUITOS"}})
        fila("PARAM", {{"Numero", g}, {"Argumento", a}, {"Funcion", f}});
    nueva();
    pasaIdentificacion();
    // the Amazon domicile opens the registry boxes
    for (const char* o : {"OptLeyAmazonia(1)", "OptDomFiscal(1)", "OptZona(0)"})
        ASSERT_TRUE(u->Clic(o)) << o;
    // the domicile's location: each list's first place
    const auto lugar =
        abre([&] { EXPECT_TRUE(u->Clic("CmdZona1")); },
             [](QWidget* w) {
                 arnes::Usuario a(w);
                 for (const char* l : {"cboDepartamento", "cboProvincia", "cboDistrito"}) {
                     auto* lista = arnes::Busca<controles::ListaDesplegable>(w, l);
                     int i = 0;
                     while (i < lista->ListCount() - 1 && lista->List(i).trimmed().isEmpty()) ++i;
                     EXPECT_TRUE(a.Elige(l, i)) << l;
                 }
                 EXPECT_TRUE(a.Clic("cmdAccion(0)"));
             });
    ASSERT_EQ(lugar.nombre, "frmUbigeo");
    ASSERT_FALSE(arnes::TextoDe(u->Control("TxtUbigeo")).isEmpty())
        << esc.textos().join('|').toStdString();
    for (const Caso& c : casos) {
        if (c.casilla == 226) {
            // the representative identified by his DNI
            auto* tipo = form->Control<controles::ListaDesplegable>("cboTipDocRepLegal");
            int dni = 0;
            while (dni < tipo->ListCount() - 1 && !tipo->List(dni).startsWith("01")) ++dni;
            EXPECT_TRUE(u->Elige("cboTipDocRepLegal", dni));
        }
        sinVentana([&] {
            EXPECT_TRUE(u->Escribe(c.caja, QString::fromUtf8(c.escrito))) << c.caja;
            u->TeclaAlFoco(Qt::Key_Tab);
        });
        EXPECT_EQ(arnes::TextoDe(u->Control(c.caja)), QString::fromUtf8(c.muestra)) << c.caja;
    }

    // the statements left empty, as a sector's are, computed on reopening
    // and by the second save (here the results too); the help line follows
    // the focus
    QMap<QString, const char*> tambien = kDeUnSector;
    tambien.remove("OptLeyAmazonia(0)");
    tambien.remove("OptUbicAmazonia(0)");
    tambien.insert("TxtAyuda1", "the help line of the control with the focus");
    const Vuelta v =
        vuelta(tambien, kOtraGrabacionSector + QStringList{"100", "101", "106", "107"});
    impresion::RucReporte = prueba::kRucDemo;
    impresion::RazonSocialReporte = prueba::kRazonDemo;
    impresion::ModoReporte = 2;
    impresion::ConAnexos = false;
    const QTemporaryDir rpt;
    EXPECT_TRUE(impresion_declaracion::ImprimeReporte(
        {db(), false, "2018", "0KZO", rpt.path(), "00000001.PRN"}));
    QFile archivo(rpt.filePath("00000001.PRN"));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QString impreso = texto::De1252(archivo.readAll());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caja);
        const QString muestra = QString::fromUtf8(c.muestra);
        EXPECT_EQ(v.antes.value(c.caja), muestra);
        EXPECT_EQ(v.despues.value(c.caja), muestra);
        const bool correo = QByteArray(c.caja).startsWith("txtcorreo");
        const QString guardado =
            db().escalar(
                    "SELECT group_concat(i_valor, '') FROM (SELECT i_valor FROM DET WHERE casilla "
                    "BETWEEN ? AND ? ORDER BY casilla)",
                    {QString("%1").arg(c.casilla, 3, 10, QChar('0')),
                     QString("%1").arg(c.casilla + (correo ? 5 : 0), 3, 10, QChar('0'))})
                .toString();
        EXPECT_EQ(guardado, muestra);
        EXPECT_TRUE(impreso.contains(
            QRegularExpression("\\| *" + QRegularExpression::escape(muestra) + " *\\|")))
            << muestra.toStdString();
    }
}

class IdaVueltaSector : public IdaVuelta, public testing::WithParamInterface<Sector> {};

TEST_P(IdaVueltaSector, UnRegistro) {
    const Sector& s = GetParam();
    nueva();
    ASSERT_TRUE(u->Clic("OptConvEstab(1)"));
    ASSERT_TRUE(u->Escribe("txtValor(224)", "12345678"));
    pasaIdentificacion();
    if (s.no) {
        ASSERT_TRUE(u->Clic(s.no));
    }
    ASSERT_TRUE(u->Clic(s.si));
    for (const char* c : s.cajas) {
        EXPECT_TRUE(u->Escribe(c, "1"));
        u->TeclaAlFoco(Qt::Key_Tab);
    }
    const auto registro = abre([&] { EXPECT_TRUE(u->Clic(s.boton)); },
                               [&](QWidget* w) {
                                   arnes::Usuario a(w);
                                   for (auto [campo, texto] : s.campos) {
                                       EXPECT_TRUE(a.Enfoca(campo));
                                       // from the first position (a date's)
                                       a.TeclaAlFoco(Qt::Key_Home);
                                       a.EscribeAlFoco(texto);
                                       a.TeclaAlFoco(Qt::Key_Tab);
                                   }
                                   EXPECT_TRUE(a.Clic("CmdGrabar"));
                               });
    EXPECT_TRUE(registro);
    EXPECT_EQ(db().escalar(QString("SELECT COUNT(*) FROM ") + s.tabla).toInt(), 1)
        << esc.textos().join('|').toStdString();
    EXPECT_TRUE(vuelta(kDeUnSector, kOtraGrabacionSector).trabajo.contains(s.tabla));
}

const Sector kHidrocarburos{nullptr,
                            "OptHidrocarburos(1)",
                            {"txtValor(275)", "txtValor(276)", "txtValor(277)"},
                            "cmdHidrocarburos(0)",
                            {{"txtValor(0)", "L1"},
                             {"txtValor(1)", "ROJAS"},
                             {"mkeFecFirma", "01/06/2018"},
                             {"mkeFecVigencia", "10/06/2018"},
                             {"txtValor(4)", "10"},
                             {"txtValor(5)", "100"},
                             {"txtValor(6)", "60"},
                             {"txtValor(7)", "40"},
                             {"txtValor(8)", "100"},
                             {"txtValor(25)", "30"}},
                            "TMPFKXOHIDROCAR"};
const Sector kMineria{"OptHidrocarburos(0)",
                      "OptMineria(1)",
                      {"txtValor(228)", "txtValor(238)"},
                      "cmdMineria(0)",
                      {{"txtValor(0)", "C1"},
                       {"txtValor(1)", "ROJAS"},
                       {"txtValor(5)", "100"},
                       {"txtValor(6)", "60"},
                       {"txtValor(7)", "40"},
                       {"txtValor(8)", "100"},
                       {"txtValor(24)", "30"}},
                      "TMPFKYIMINERIA"};

INSTANTIATE_TEST_SUITE_P(Sectores, IdaVueltaSector, testing::Values(kHidrocarburos, kMineria),
                         [](const testing::TestParamInfo<Sector>& i) {
                             return std::string(i.index ? "Mineria" : "Hidrocarburos");
                         });

// A kind of declaration by the way it works out the advance-payment
// coefficient (686) and percentage (610): its stored domicile condition (the
// form asks no question for it), the answers clicked before the
// identification's others and after them, the boxes typed (the net income,
// and the tax where the user types it), what 686 and 610 show and what the
// save stores for 686 (none: no row), and what the reopened form shows
// otherwise and the second save stores otherwise, with the reason.
struct Coeficiente {
    const char* nombre;
    const char* domiciliado;
    std::vector<const char*> antes = {}, despues = {};
    std::vector<std::pair<int, const char*>> cajas;
    const char *c686, *c610, *guardado686;
    QMap<QString, const char*> otras = {};
    QStringList otrasFilas = {};
};

// What every kind's reopened form shows otherwise: the statements are left
// empty, and the save writes 0 into their empty assistant boxes.
const QMap<QString, const char*> kDeLosCeros = [] {
    QMap<QString, const char*> m;
    for (int n : {138, 461, 463, 466, 467, 470, 471, 473, 475, 476}) {
        const QString c = QString("txtValor(%1)").arg(n);
        m[c] = kDeUnSector.value(c);
    }
    return m;
}();
// The box typed between the two saves, and the rows that follow from it:
// its balance total and the statements' totals that loading the zeros
// computes.
const QStringList kDeLaSegunda = QStringList{"300", "330"} + kOtraGrabacionSector;

const char* const k113Tecleada =
    "a typed tax keeps its digits as typed (leaving the box does not reformat it); the "
    "load shows it with separators, as every amount";
const char* const kRentaApagada =
    "the mining answer switches the income tax's part off: the save stores none of its "
    "boxes, and the reopened form shows them empty";

class IdaVueltaCoeficiente : public IdaVuelta, public testing::WithParamInterface<Coeficiente> {
protected:
    QStringList filasDet() const { return guardado().value("DET").split('\n'); }
};

// Typed and computed boxes saved and reopened: every box shows what it
// showed, and a Tab through box 113 leaves nothing to save; one unrelated
// box typed and saved again: every other stored row as the first save wrote
// it.
TEST_P(IdaVueltaCoeficiente, SeMuestraYSeGuardaComoSeGuardo) {
    const Coeficiente& k = GetParam();
    // a stored declaration of the first chart of accounts
    fila("CAB", {{"doc_id_d", prueba::kRucDemo}, {"estado", 0}, {"rectifica", "0"}});
    for (auto [c, v] :
         {std::pair{"870", "1"}, {"878", "0"}, {"805", "0"}, {"213", "1"}, {"807", k.domiciliado}})
        fila("DET", {{"doc_id_d", prueba::kRucDemo}, {"casilla", c}, {"i_valor", v}});
    guardada();
    for (const char* o : k.antes) ASSERT_TRUE(u->Clic(o)) << o;
    if (u->Impedimento("txtValor(224)").isEmpty()) {
        // the agreement's number
        ASSERT_TRUE(u->Escribe("txtValor(224)", "12345678"));
        u->TeclaAlFoco(Qt::Key_Tab);
    }
    pasaIdentificacion();
    for (const char* o : k.despues) ASSERT_TRUE(u->Clic(o)) << o;
    for (auto [n, t] : k.cajas) {
        ASSERT_TRUE(u->Escribe(QString("txtValor(%1)").arg(n), t)) << n;
        u->TeclaAlFoco(Qt::Key_Tab);
    }
    const Mapa antes = pantalla();
    EXPECT_EQ(antes.value("txtValor(686)"), k.c686);
    EXPECT_EQ(antes.value("txtValor(610)"), k.c610);
    ASSERT_TRUE(u->Clic("CmdGrabar"));
    const QStringList primera = filasDet();
    const QVariant det686 = db().escalar("SELECT i_valor FROM DET WHERE casilla = '686'");
    if (k.guardado686) {
        EXPECT_EQ(det686.toString(), k.guardado686);
    } else {
        EXPECT_FALSE(det686.isValid()) << det686.toString().toStdString();
    }
    EXPECT_EQ(cierra(), QStringList()) << "Salir after the save";

    guardada();
    const Mapa despues = pantalla();
    QStringList difieren;
    for (auto it = antes.begin(); it != antes.end(); ++it)
        if (despues.value(it.key()) != it.value() && !kDeLaApertura.contains(it.key()) &&
            !kDeLosCeros.contains(it.key()) && !k.otras.contains(it.key()))
            difieren << it.key() + ": " + it.value() + " -> " + despues.value(it.key());
    EXPECT_EQ(difieren, QStringList());
    if (u->Impedimento("txtValor(113)").isEmpty()) {
        ASSERT_TRUE(u->Enfoca("txtValor(113)"));
        u->TeclaAlFoco(Qt::Key_Tab);
    }
    EXPECT_EQ(cierra(), QStringList()) << "Salir after a Tab through 113";

    guardada();
    ASSERT_TRUE(u->Escribe("txtValor(300)", "200"));
    u->TeclaAlFoco(Qt::Key_Tab);
    ASSERT_TRUE(u->Clic("CmdGrabar"));
    const QStringList segunda = filasDet();
    QStringList solo;
    auto anota = [&](const QStringList& de, const QStringList& en, const char* signo) {
        for (const QString& f : de) {
            const QString casilla = f.section('|', 5, 5);
            if (!en.contains(f) && !kDeLaSegunda.contains(casilla) &&
                !k.otrasFilas.contains(casilla))
                solo << signo + f;
        }
    };
    anota(primera, segunda, "- ");
    anota(segunda, primera, "+ ");
    EXPECT_EQ(solo, QStringList());
}

const Coeficiente kCoeficientes[] = {
    {.nombre = "Regimen",
     .domiciliado = "1",
     .cajas = {{481, "9000000"}},
     .c686 = "0.2950",
     .c610 = "29.50",
     .guardado686 = "0.2950"},
    // the tax typed, and the opening leaves the coefficient as loaded
    {.nombre = "Convenio",
     .domiciliado = "1",
     .antes = {"OptConvEstab(1)"},
     .despues = {"OptHidrocarburos(0)", "OptMineria(0)"},
     .cajas = {{481, "9000000"}, {113, "465000"}},
     .c686 = "0.0517",
     .c610 = "5.17",
     .guardado686 = "0.0517",
     .otras = {{"txtValor(113)", k113Tecleada}}},
    {.nombre = "NoDomiciliado",
     .domiciliado = "0",
     .cajas = {{481, "9000000"}, {113, "465000"}},
     .c686 = "0.0517",
     .c610 = "5.17",
     .guardado686 = "0.0517",
     .otras = {{"txtValor(113)", k113Tecleada}}},
    {.nombre = "Mineria",
     .domiciliado = "1",
     .antes = {"OptConvEstab(1)"},
     .despues = {"OptHidrocarburos(0)", "OptMineria(1)"},
     .cajas = {{228, "1"}, {238, "1"}, {481, "9000000"}},
     .c686 = "0",
     .c610 = "0",
     .guardado686 = nullptr,
     .otras = {{"txtValor(110)", kRentaApagada},
               {"txtValor(111)", kRentaApagada},
               {"txtValor(610)", kRentaApagada},
               {"txtValor(686)", kRentaApagada},
               {"txtValor(504)",
                "the opening shows the concessions' tax (none here), which the debt takes"}},
     .otrasFilas = {"504"}},
};

INSTANTIATE_TEST_SUITE_P(Clases, IdaVueltaCoeficiente, testing::ValuesIn(kCoeficientes),
                         [](const testing::TestParamInfo<Coeficiente>& i) {
                             return std::string(i.param.nombre);
                         });

// A stored declaration of the first chart of accounts: the balance boxes
// (one typed, 301 from its list of counterparts, 317 and 328 from their
// assistants), box 108 from its assistant, the loss of an earlier year
// wiping the year's profit out, and the ITAN of box 131 from its own, with
// the credits it leaves, show after reopening as before the save, and are
// stored as they show.
TEST_F(IdaVuelta, PrimerPlanYCaja108) {
    fila("CAB", {{"doc_id_d", prueba::kRucDemo}, {"estado", 0}, {"rectifica", "0"}});
    for (auto [c, v] : {std::pair{"870", "1"}, {"878", "0"}, {"805", "0"}, {"213", "1"}})
        fila("DET", {{"doc_id_d", prueba::kRucDemo}, {"casilla", c}, {"i_valor", v}});
    guardada();
    pasaIdentificacion();
    ASSERT_EQ(form->Opciones("OptPlan")->Seleccionado(), 1);
    sinVentana([&] {
        u->Escribe("txtValor(305)", "2500");
        u->TeclaAlFoco(Qt::Key_Tab);
    });
    sinVentana([&] {
        u->Escribe("txtValor(481)", "123");
        u->TeclaAlFoco(Qt::Key_Tab);
    });
    EXPECT_EQ(asistente(317, [](QWidget* w) { saldoInicial(w, "1000"); }), "FrmAnexo317A");
    EXPECT_EQ(asistente(328, [](QWidget* w) { saldoInicial(w, "400"); }), "FrmAnexo328B");
    EXPECT_EQ(asistente(301, contraparte), "frmAsisCasillasEF");
    // where the issue started: a profit of 123 before the earlier loss, no
    // loss of the year (0, shown as a loss)
    EXPECT_EQ(form->Control<controles::CajaTexto>("txtValor(106)")->Text(), "123");
    EXPECT_EQ(form->Control<controles::CajaTexto>("txtValor(107)")->Text(), "(0)");
    EXPECT_EQ(asistente(108, prueba::PerdidaAnterior), "FrmAnexo108");
    // the ITAN paid without the approved annex (the answer that closes box
    // 126, which the whole declaration's round trip gives its amount)
    for (const char* o : {"OptItan(1)", "OptItanAnexo(0)"}) EXPECT_TRUE(u->Clic(o));
    EXPECT_EQ(asistente(131, monto("TxtUtilSaldo(1)", "CmdGrabar")), "FrmAnexo131");
    u->TeclaAlFoco(Qt::Key_Tab);
    const Mapa antes = pantalla();
    EXPECT_EQ(antes.value("txtValor(131)"), "(100)");
    EXPECT_EQ(antes.value("txtValor(301)"), "12,451");
    EXPECT_EQ(antes.value("txtValor(108)"), "(0)");
    EXPECT_EQ(antes.value("txtValor(305)"), "2,500");
    EXPECT_EQ(antes.value("txtValor(317)"), "1,000");
    EXPECT_EQ(antes.value("txtValor(328)"), "(400)");
    ASSERT_TRUE(u->Clic("CmdGrabar"));
    EXPECT_EQ(cierra(), QStringList()) << "Salir after the save";
    guardada();
    const Mapa despues = pantalla();
    for (int n = 100; n <= 330; ++n) {
        const QString c = QString("txtValor(%1)").arg(n);
        EXPECT_EQ(despues.value(c), antes.value(c)) << c.toStdString();
    }
    // the stored rows are what the reopened form shows
    for (auto [n, guardado] : {std::pair{108, "0"}, {328, "-400"}, {301, "12451"}, {131, "-100"}}) {
        const QString c = QString("txtValor(%1)").arg(n);
        EXPECT_EQ(
            db().escalar(QString("SELECT i_valor FROM DET WHERE casilla = '%1'").arg(n)).toString(),
            guardado)
            << n;
        EXPECT_EQ(texto::Format(QVariant(despues.value(c)), texto::MascaraEdicion), guardado)
            << c.toStdString() << " shows " << despues.value(c).toStdString();
    }
}

}  // namespace
