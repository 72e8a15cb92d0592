// Every dialog of the dispatcher's table that is part of the program, given
// its row's values as the dispatcher gives them and loaded unseen: each value
// of the row arrives (a shared role through the Contexto, the dialog's own
// ones read by it), with a conditional value passed and withheld. Then what
// the dialogs share as their user meets them: a point refused in an amount,
// Escape as the click on the way out.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/marco/dialogo_fila.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/controles/ventana.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/ventanas.h"
#include "formulario/tests/dialogos_prueba.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/suite_instalada.h"

namespace {

using despachador::Argumentos;
using despachador::Cuando;
using namespace prueba_dialogos;

// Every row of the dispatcher opens a dialog the program registers: a row
// whose dialog is missing from ventanas_programa.cpp fails here, by name.
TEST_F(Dialogos, CadaFilaDelDespachadorTieneSuDialogo) {
    // Rows the program keeps without a dialog of its own, each with its reason.
    const std::set<QString> excepciones{};
    QStringList faltan;
    for (const despachador::Fila& fila : despachador::Tabla())
        if (!ventanas::Disponible(fila.dialogo) && !excepciones.count(fila.clave))
            faltan << fila.clave + " -> " + fila.dialogo;
    EXPECT_TRUE(faltan.isEmpty()) << "sin diálogo registrado: " << faltan.join(", ").toStdString();
}

TEST_F(Dialogos, CadaValorDeSuFilaLlegaAlDialogo) {
    int abiertos = 0;
    for (const despachador::Fila& fila : despachador::Tabla()) {
        if (!ventanas::Disponible(fila.dialogo)) continue;
        // Siempre stands for "no condition holds".
        std::set<Cuando> casos{Cuando::Siempre};
        for (const despachador::Propiedad& p : fila.propiedades) casos.insert(p.cuando);
        for (Cuando caso : casos) {
            const Argumentos a = ArgumentosDe(fila, caso);
            const QString donde = fila.clave + " (condición " + QString::number(int(caso)) + ")";
            SCOPED_TRACE(donde.toStdString());
            const despachador::Valores valores = despachador::Convierte(fila, a);
            std::unique_ptr<controles::Ventana> v(ventanas::Crea(fila.dialogo));
            ASSERT_NE(v, nullptr);
            try {
                despachador::Entrega(*v, valores);
                v->Carga();
            } catch (const datos::ErrorBase& e) {
                ADD_FAILURE() << e.numero() << " " << e.descripcion().toStdString();
            }
            for (const auto& [nombre, valor] : valores.todos())
                EXPECT_TRUE(despachador::EsRolCompartido(nombre) ||
                            valores.leidos().contains(nombre))
                    << "no leído: " << nombre.toStdString();
            esc.limpia();
            ++abiertos;
        }
    }
    EXPECT_GT(abiertos, 0);
}

// "12.50" typed into a box of whole soles: the point is dropped, as the
// filters say, and the help line's words show beside the box, whichever
// window's key handling refused it; a box of years says nothing.
TEST_F(Dialogos, UnPuntoEnUnImporteSeDiceJuntoALaCaja) {
    struct Caso {
        const char* clave;
        const char* caja;
        bool aviso;
    };
    const Caso casos[] = {
        {"frmDetalleAlquileres", "txtMontoAnual", true},        // a filter of its own
        {"frmDetalleGastoPresentacion", "txtgasto", true},      // a filter that marks
        {"frmrentaInternacional", "txtDes(0)", true},           // a 12-digit filter
        {"frmNoDomic", "txtSinRetencion", true},                // a filter and masks
        {"frmDetalleMermas", "txtMontoMerma", true},            // the frame's digits
        {"frmDetalleExportaciones", "txtMontoMerma(0)", true},  // digits with a mask
        {"frmDetalleHidrocarburos", "txtValor(5)", true},       // may be negative
        {"frmDetalleMineras", "txtValor(6)", true},             // the sector's digits
        {"frmDetalleHidrocarburos", "txtValor(4)", false},      // years
        {"frmDetalleBalance", "txtSaldoIni(0)", true},          // the account editor
        {"frmAdicDeduc", "txtmonto(0)", true},                  // an assistant's box
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.clave) + " " + c.caja);
        std::unique_ptr<controles::Ventana> v = Abre(QString::fromLatin1(c.clave));
        auto* caja = arnes::Busca<QWidget>(v.get(), QString::fromLatin1(c.caja));
        arnes::Escribe(caja, "12.50");
        arnes::Procesa();
        EXPECT_EQ(arnes::TextoDe(caja).remove(QLatin1Char(',')), c.aviso ? "1250" : "12");
        auto* aviso = qobject_cast<QLabel*>(controles::AvisoSinCentimosVisible());
        EXPECT_EQ(aviso != nullptr, c.aviso);
        if (aviso) {
            EXPECT_EQ(aviso->text(), "Anotar los importes en soles sin considerar céntimos.");
            // beside the box or, at the screen's edge, under it
            const QRect r(caja->mapToGlobal(QPoint()), caja->size());
            EXPECT_TRUE(aviso->x() > r.right() || aviso->y() > r.bottom())
                << aviso->x() << "," << aviso->y();
            aviso->hide();
        }
        v->Descarga();
        esc.limpia();
    }
}

// Escape in every dialog the dispatcher opens does what a click on its way
// out does: the same messages, the same result, the window closed alike.
TEST_F(Dialogos, EscapeHaceLoQueSuBotonDeSalida) {
    struct Desenlace {
        bool abierta;
        QStringList textos;
        QString resultado;
    };
    const auto tras = [this](const QString& clave, bool escape) {
        std::unique_ptr<controles::Ventana> v = Abre(clave);
        EXPECT_TRUE(v->isVisible()) << "no se abrió";
        QAbstractButton* salida = BotonDeSalida(v.get());
        EXPECT_NE(salida, nullptr) << "sin un botón de salida";
        esc.limpia();
        // No to a question on the way out: leave without saving
        esc.responde(mensajes::vbNo);
        if (escape) {
            QWidget* foco = arnes::ConFoco(v.get());
            arnes::Tecla(foco ? foco : v.get(), Qt::Key_Escape);
        } else if (salida) {
            arnes::Clic(salida);
        }
        arnes::Procesa();
        Desenlace d{v->isVisible(), esc.textos(), v->Contexto.Resultado.toString()};
        if (v->isVisible()) v->Descarga();
        esc.limpia();
        return d;
    };
    int filas = 0;
    for (const despachador::Fila& fila : despachador::Tabla()) {
        if (!ventanas::Disponible(fila.dialogo)) continue;
        SCOPED_TRACE(fila.clave.toStdString());
        const Desenlace escape = tras(fila.clave, true);
        const Desenlace clic = tras(fila.clave, false);
        EXPECT_FALSE(clic.abierta);
        EXPECT_EQ(escape.abierta, clic.abierta);
        EXPECT_EQ(escape.textos, clic.textos);
        EXPECT_EQ(escape.resultado, clic.resultado);
        ++filas;
    }
    EXPECT_GT(filas, 50);
}

// The controls of a shown window the focus can stand on, in its Tab order:
// no piece of another (a list's line, a grid's editor).
std::vector<QWidget*> Paradas(QWidget* v) {
    std::vector<QWidget*> r;
    QWidget* inicio = v->focusWidget() ? v->focusWidget() : v;
    QWidget* w = inicio;
    do {
        bool parte = false;
        for (QWidget* p = w->parentWidget(); p && p != v; p = p->parentWidget())
            if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractItemView*>(p) ||
                qobject_cast<QAbstractSpinBox*>(p))
                parte = true;
        if (w != v && w->window() == v && !parte && (w->focusPolicy() & Qt::TabFocus) &&
            w->isEnabled() && w->isVisible() && std::find(r.begin(), r.end(), w) == r.end())
            r.push_back(w);
        w = w->nextInFocusChain();
    } while (w && w != inicio);
    return r;
}

// The kind of control a user meets: its class, a read-only box apart.
QString ClaseDe(const QWidget* w) {
    const auto* linea = qobject_cast<const QLineEdit*>(w);
    return QString::fromLatin1(w->metaObject()->className()) +
           (linea && linea->isReadOnly() ? " (solo lectura)" : "");
}

// The program's own windows with rows in their lists: the stored and sent
// declarations' lists, the restore, the queries, the about box, the
// location, the notice every start shows.
class EscapeEnCadaControl : public Dialogos {
protected:
    QStringList aVaciar() const override { return {"CONT", "CAB", "HCAB"}; }
    void SetUp() override {
        Dialogos::SetUp();
        suite().agregaContribuyente("20100000001", "EMPRESA UNO", "USUARIO");
        pruebas::InsertaFila(db(), "CAB", {{"doc_id_d", "20100000001"}});
        pruebas::InsertaFila(
            db(), "HCAB",
            {{"doc_id_d", "20100000001"}, {"correl", "001"}, {"fec_env", "2019-01-10"}});
    }
    std::unique_ptr<controles::Ventana> AbrePropia(const QString& clase, short opcion) {
        estado::OpcionMenu = opcion;
        estado::ModoRecuperar = clase == "FrmContAbrirEnv" && opcion == 0;
        std::unique_ptr<controles::Ventana> v(ventanas::Crea(clase));
        v->Contexto.Opcion = opcion;
        if (clase == "FrmRecuperar")
            v->Contexto.Parametros = {"20100000001", "EMPRESA UNO", "123", "10/01/2019", "001"};
        arnes::Muestra(v.get());
        return v;
    }
};

// Escape closes a window wherever its focus stands: every window of the
// window table that Escape closes from its way out, with the focus on the
// first control of each kind it holds (a read-only box among them).
TEST_F(EscapeEnCadaControl, EscapeCierraDesdeCadaClaseDeControl) {
    struct Caso {
        QString nombre;
        std::function<std::unique_ptr<controles::Ventana>()> abre;
    };
    std::vector<Caso> casos;
    for (const despachador::Fila& fila : despachador::Tabla())
        if (ventanas::Disponible(fila.dialogo))
            casos.push_back({fila.clave, [this, clave = fila.clave] { return Abre(clave); }});
    const std::pair<const char*, short> propias[] = {
        {"FrmContAbrir", 1},    {"FrmContAbrir", 3}, {"FrmContAbrirEnv", 1},
        {"FrmContAbrirEnv", 0}, {"FrmRecuperar", 0}, {"FrmConsultas", 1},
        {"frmAcercade", 0},     {"frmUbigeo", 0},    {"Dialog_Inicial", 0}};
    for (const auto& [clase, opcion] : propias)
        casos.push_back({QStringLiteral("%1(%2)").arg(clase).arg(opcion),
                         [this, clase = QString::fromLatin1(clase), opcion = opcion] {
                             return AbrePropia(clase, opcion);
                         }});
    // Escape with the focus on a stop (its index; -1 the way out): closed.
    const auto cierra = [this](const Caso& c, int parada, QString* clase) {
        std::unique_ptr<controles::Ventana> v = c.abre();
        const std::vector<QWidget*> paradas = Paradas(v.get());
        // its way out: the exit button, else (an about box, a notice) its first stop
        QWidget* salida = BotonDeSalida(v.get());
        if (!salida && !paradas.empty()) salida = paradas.front();
        QWidget* control = parada < 0                     ? salida
                           : parada < int(paradas.size()) ? paradas[size_t(parada)]
                                                          : nullptr;
        bool cerrada = false;
        if (control) {
            if (clase) *clase = ClaseDe(control) + " " + control->objectName();
            arnes::Enfoca(control);
            esc.limpia();
            esc.responde(mensajes::vbNo);
            QWidget* foco = arnes::ConFoco(v.get());
            arnes::Tecla(foco ? foco : v.get(), Qt::Key_Escape);
            arnes::Procesa();
            cerrada = !v->isVisible();
        }
        if (v->isVisible()) v->Descarga();
        esc.limpia();
        return cerrada;
    };
    QStringList abiertas;
    int ventanasVistas = 0, clases = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre.toStdString());
        if (!cierra(c, -1, nullptr)) continue;  // Escape does not close it from its way out
        ++ventanasVistas;
        // the first stop of each kind
        std::vector<int> primeras;
        {
            std::unique_ptr<controles::Ventana> v = c.abre();
            QSet<QString> vistas;
            const std::vector<QWidget*> paradas = Paradas(v.get());
            for (size_t i = 0; i < paradas.size(); ++i)
                if (!vistas.contains(ClaseDe(paradas[i]))) {
                    vistas.insert(ClaseDe(paradas[i]));
                    primeras.push_back(int(i));
                }
            v->Descarga();
            esc.limpia();
        }
        for (int i : primeras) {
            QString clase;
            if (!cierra(c, i, &clase)) abiertas << c.nombre + ": " + clase;
            ++clases;
        }
    }
    estado::ModoRecuperar = false;
    EXPECT_GT(ventanasVistas, 50);
    EXPECT_GT(clases, 150);
    EXPECT_TRUE(abiertas.isEmpty()) << abiertas.join("\n").toStdString();
}

// The rows of every table of the database, as one text: what a dialog
// stored shows as a difference.
QString Tablas(datos::Base& db) {
    QString r;
    for (const auto& t :
         db.abre("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY 1")) {
        const QString tabla = t.texto(0);
        r += tabla + ":" + db.escalar("SELECT COUNT(*) FROM " + tabla).toString() + " ";
        const datos::Recordset rs = db.abre("SELECT * FROM " + tabla + " LIMIT 50");
        for (const auto& f : rs)
            for (int c = 0; c < rs.columnas(); ++c) r += f.texto(c) + "|";
    }
    return r;
}

// A dialog of the dispatcher's table that was only looked at, opened to add
// and to modify, closes on Escape and on its title bar's close button with
// no question and stores nothing; a row editor that asks before leaving asks
// once a key the user typed changed it.
TEST_F(Dialogos, UnDialogoSoloMiradoSeCierraSinPreguntar) {
    enum class Gesto { Escape, Cierre, TeclaYEscape };
    const auto sale = [](controles::Ventana* v, Gesto g) {
        if (g == Gesto::Cierre) {
            v->windowHandle()->close();
        } else {
            QWidget* foco = arnes::ConFoco(v);
            arnes::Tecla(foco ? foco : v, Qt::Key_Escape);
        }
        arnes::Procesa();
    };
    // The first box in the focus order whose typed key marks the dialog.
    const auto tecleaHastaMarcar = [](controles::Ventana* v) {
        arnes::Usuario u(v);
        QWidget* w = arnes::ConFoco(v);
        for (int i = 0; w && i < 60 && !v->Modificado; ++i, w = w->nextInFocusChain()) {
            auto* caja = qobject_cast<controles::CajaTexto*>(w);
            if (!caja || !caja->isEnabled() || !caja->isVisibleTo(v) || caja->Locked()) continue;
            u.Clic(caja);
            u.EscribeAlFoco("1");
            if (!v->Modificado) u.EscribeAlFoco("A");
        }
        return v->Modificado;
    };
    // Dialogs whose boxes the opener's test values leave locked, with the reason.
    const std::set<QString> sinTecla{
        "frmDetEmpresasReorg",  // the given RUC locks its number; the names wait for a valid one
    };
    int vistos = 0, tecleados = 0;
    for (const despachador::Fila& fila : despachador::Tabla()) {
        if (!ventanas::Disponible(fila.dialogo)) continue;
        for (short modo : {1, 2})
            for (Gesto g : {Gesto::Escape, Gesto::Cierre, Gesto::TeclaYEscape}) {
                SCOPED_TRACE(QString("%1 modo %2 gesto %3")
                                 .arg(fila.clave)
                                 .arg(modo)
                                 .arg(int(g))
                                 .toStdString());
                const QString antes = Tablas(db());
                std::unique_ptr<controles::Ventana> v = Abre(fila.clave, modo);
                // a row to modify that is not there closes the vehicle's record at once
                if (!v->isVisible()) continue;
                auto* editor = dynamic_cast<controles::DialogoFila*>(v.get());
                const auto* politica = editor ? &editor->descripcion().politica : nullptr;
                // the question of a row editor's exit (the frame's, by default)
                const QString pregunta = politica ? politica->textoSalida
                                                  : controles::DialogoFila::Politica{}.textoSalida;
                if (g == Gesto::TeclaYEscape &&
                    (!politica ||
                     politica->salida == controles::DialogoFila::Politica::Salida::Cierra)) {
                    v->Descarga();
                    continue;
                }
                EXPECT_FALSE(v->Modificado) << "opened";
                if (g == Gesto::TeclaYEscape) {
                    if (!tecleaHastaMarcar(v.get())) {
                        EXPECT_TRUE(sinTecla.count(fila.clave)) << "no typed key marks it";
                        v->Descarga();
                        esc.limpia();
                        continue;
                    }
                    ++tecleados;
                }
                esc.limpia();
                esc.responde(mensajes::vbNo);
                sale(v.get(), g);
                EXPECT_EQ(esc.textos().contains(pregunta), g == Gesto::TeclaYEscape)
                    << esc.textos().join('|').toStdString();
                EXPECT_FALSE(v->isVisible()) << esc.textos().join('|').toStdString();
                if (v->isVisible()) v->Descarga();
                EXPECT_EQ(Tablas(db()), antes) << "stored";
                esc.limpia();
                ++vistos;
            }
    }
    EXPECT_GT(vistos, 100);
    EXPECT_GT(tecleados, 20);
}

// A row editor's message names a stored field as the window labels it: every
// field of every register has a name other than its column.
TEST_F(Dialogos, CadaCampoDeUnRegistroTieneSuNombreEnLaVentana) {
    QStringList sinNombre;
    int campos = 0;
    for (const despachador::Fila& fila : despachador::Tabla()) {
        if (!ventanas::Disponible(fila.dialogo)) continue;
        std::unique_ptr<controles::Ventana> v(ventanas::Crea(fila.dialogo));
        auto* registro = dynamic_cast<controles::DialogoFila*>(v.get());
        if (!registro) continue;
        try {
            despachador::Entrega(*registro,
                                 despachador::Convierte(fila, ArgumentosDe(fila, Cuando::Siempre)));
            registro->Carga();
        } catch (const datos::ErrorBase& e) {
            ADD_FAILURE() << fila.clave.toStdString() << ": " << e.descripcion().toStdString();
        }
        for (const controles::DialogoFila::Campo* c : registro->todos()) {
            const auto* w = qobject_cast<const QWidget*>(c->control);
            // a field the window does not show now, or that only the program fills
            if (c->columna.isEmpty() || !c->control || (w && !w->isVisibleTo(registro))) continue;
            ++campos;
            if (controles::DialogoFila::NombreDe(*c) == c->columna)
                sinNombre << fila.dialogo + "." + c->columna;
        }
        esc.limpia();
    }
    EXPECT_GT(campos, 0);
    EXPECT_TRUE(sinNombre.isEmpty()) << sinNombre.join(", ").toStdString();
}

}  // namespace
