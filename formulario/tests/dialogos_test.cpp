// Every dialog of the dispatcher's table that is part of the program, given
// its row's values as the dispatcher gives them and loaded unseen: each value
// of the row arrives (a shared role through the Contexto, the dialog's own
// ones read by it), with a conditional value passed and withheld. Then what
// the dialogs share as their user meets them: a point refused in an amount,
// Escape as the click on the way out.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "comun/datos/datos.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/marco/dialogo_fila.h"
#include "formulario/controles/pruebas/arnes.h"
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
