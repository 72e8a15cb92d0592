// Box 328's depreciation annex (asset class 6, "Equipos diversos", stored as
// casilla 594) and box 464's cost of sales (its "Otros Conceptos" 791 to 797)
// on one stored declaration, typed by the user through their windows in one
// sitting or in several: each amount comes back where it was typed, box 464
// is what its window computes, the stored rows, the printout's cost block and
// the annex's page hold each one's own amounts, and the host's check and
// summary pass. A declaration stored earlier, with a negative other concept
// under its number less 200, opens with it in its own box and is stored anew
// under its own number.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <optional>
#include <utility>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/texto/texto.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/declaracion/logica/impresion/trabajo.h"
#include "formulario/declaracion/tests/usuario_forma.h"
#include "pruebas/entorno.h"
#include "suite/presentacion.h"

using namespace declaracion;

namespace {

using Montos = std::vector<std::pair<int, QString>>;

// What the user does in a sitting, in order: box 328's annex with 1,000 as
// class 6's opening balance, or box 464's window (what it shows as it
// opens, then the amounts typed, an empty one emptying its box, and Aceptar).
struct Paso {
    enum Tipo { Clase6, Costos } tipo;
    Montos muestra = {};
    Montos montos = {};
};

struct Caso {
    const char* nombre;
    Montos guardadas;                         // DET rows stored before (the earlier rule)
    std::vector<std::vector<Paso>> sesiones;  // each saved, then the form closed
    // after the last sitting, the declaration reopened
    QString c464;                // box 464
    QStringList det;             // the stored rows of 328, 464 and of both windows
    Montos ventana;              // box 464's window
    QString otros792, otros794;  // the cost block's "Otros Conceptos" of 792 and 794
};

const Paso kClase6{Paso::Clase6};

class CostosYDepreciacion : public prueba::FormaUsuario {
protected:
    // The stored declaration of the first plan, with the answers it needs.
    void declaracion(const Montos& filas) {
        fila("CAB", {{"doc_id_d", prueba::kRucDemo}, {"estado", 0}, {"rectifica", "0"}});
        Montos todas = {{870, "1"}, {878, "0"}, {805, "0"}, {213, "1"}};
        todas.insert(todas.end(), filas.begin(), filas.end());
        for (const auto& [c, v] : todas)
            fila("DET",
                 {{"doc_id_d", prueba::kRucDemo}, {"casilla", QString::number(c)}, {"i_valor", v}});
    }
    static QString Texto(QWidget* w, int casilla) {
        return arnes::Busca<controles::CajaTexto>(w, QString("txtmonto(%1)").arg(casilla))->Text();
    }
    // Box 464's window opened with Enter, handled by `trato`.
    void ventana464(const arnes::Usuario::Trato& trato) {
        const auto v = abre([&] { EXPECT_TRUE(u->Tecla("txtValor(464)", Qt::Key_Return)); }, trato);
        EXPECT_EQ(v.clase, "frmcostos");
    }
    void paso(const Paso& p) {
        if (p.tipo == Paso::Clase6) {
            const auto v = abre([&] { EXPECT_TRUE(u->Tecla("txtValor(328)", Qt::Key_Return)); },
                                [](QWidget* w) {
                                    arnes::Usuario a(w);
                                    EXPECT_TRUE(a.Escribe("txtSaldoIni(6)", "1000"));
                                    a.TeclaAlFoco(Qt::Key_Tab);
                                    EXPECT_TRUE(a.Clic("CmdGrabar"));
                                });
            EXPECT_EQ(v.clase, "FrmAnexo328B");
            return;
        }
        ventana464([&](QWidget* w) {
            for (const auto& [c, t] : p.muestra) EXPECT_EQ(Texto(w, c), t) << c << " as it opens";
            arnes::Usuario a(w);
            for (const auto& [c, t] : p.montos) {
                const QString caja = QString("txtmonto(%1)").arg(c);
                EXPECT_TRUE(a.Enfoca(caja));
                a.TeclaAlFoco(Qt::Key_Home);
                a.TeclaAlFoco(Qt::Key_End, Qt::ShiftModifier);
                if (t.isEmpty())
                    a.TeclaAlFoco(Qt::Key_Delete);
                else
                    a.EscribeAlFoco(t);
                a.TeclaAlFoco(Qt::Key_Tab);
            }
            EXPECT_TRUE(a.Clic("CmdGrabar"));
            EXPECT_FALSE(w->isVisible()) << esc.textos().join('|').toStdString();
        });
    }
    // The stored rows of boxes 328 and 464 and of their windows' ranges.
    QStringList det() const {
        QStringList r;
        for (const auto& f :
             db().abre("SELECT casilla, i_valor FROM DET WHERE casilla IN ('328', '464') OR "
                       "val(casilla) BETWEEN 511 AND 516 OR val(casilla) BETWEEN 591 AND 597 OR "
                       "val(casilla) BETWEEN 755 AND 778 OR val(casilla) BETWEEN 791 AND 797 "
                       "ORDER BY casilla"))
            r << f.texto(0) + "=" + f.texto(1);
        return r;
    }
    // The printout with its annexes, its lines.
    QStringList imprime() {
        impresion::RucReporte = prueba::kRucDemo;
        impresion::RazonSocialReporte = prueba::kRazonDemo;
        impresion::ModoReporte = 2;
        impresion::ConAnexos = true;
        const QTemporaryDir rpt;
        EXPECT_TRUE(impresion_declaracion::ImprimeReporte(
            {db(), false, "2018", "0KZO", rpt.path(), "00000001.PRN"}));
        QFile archivo(rpt.filePath("00000001.PRN"));
        EXPECT_TRUE(archivo.open(QIODevice::ReadOnly));
        return texto::De1252(archivo.readAll()).split("\r\n");
    }
};

// The text at (x, y), trimmed, on the page where `rotulo` stands at (xr,
// yr); any y when y is negative. None when there is no such page.
std::optional<QString> EnPagina(const QStringList& l, const QString& rotulo, int xr, int yr, int x,
                                int y) {
    static const QRegularExpression pPos(
        "^pPos\\|(\\d+)\\|(\\d+)\\|(.*)\\|(True|False)\\|\\d+\\|(\\d+)\\|$");
    QString pagina;
    for (const QString& s : l) {
        const auto m = pPos.match(s);
        if (m.hasMatch() && m.captured(1).toInt() == xr && m.captured(2).toInt() == yr &&
            m.captured(3) == rotulo)
            pagina = m.captured(5);
    }
    if (pagina.isEmpty()) return std::nullopt;
    for (const QString& s : l) {
        const auto m = pPos.match(s);
        if (m.hasMatch() && m.captured(5) == pagina && m.captured(1).toInt() == x &&
            (y < 0 || m.captured(2).toInt() == y))
            return m.captured(3).trimmed();
    }
    return QString();
}

TEST_F(CostosYDepreciacion, CadaMontoEnSuCasilla) {
    const Caso casos[] = {
        {"la clase 6, luego el costo en otra sesión",
         {},
         {{kClase6}, {{Paso::Costos, {{794, ""}, {768, ""}}, {{755, "10"}}}}},
         "(10)",
         {"328=-1000", "464=-10", "594=1000", "755=10", "758=10"},
         {{755, "10"}, {794, ""}, {768, ""}},
         "",
         ""},
        {"el costo, luego la clase 6 en otra sesión",
         {},
         {{{Paso::Costos, {}, {{755, "100"}}}}, {kClase6}},
         "(100)",
         {"328=-1000", "464=-100", "594=1000", "755=100", "758=100"},
         {{755, "100"}, {794, ""}},
         "",
         ""},
        {"ambos en una sesión, 794 negativo",
         {},
         {{kClase6, {Paso::Costos, {}, {{755, "100"}, {759, "500"}, {794, "-200"}}}}},
         "(400)",
         {"328=-1000", "464=-400", "594=1000", "755=100", "758=100", "759=500", "762=500",
          "765=500", "768=300", "771=300", "794=-200"},
         {{794, "(200)"}, {768, "300"}, {771, "300"}},
         "",
         "(200)"},
        {"guardada antes con 592 negativo",
         {{464, "-300"},
          {759, "500"},
          {592, "-200"},
          {762, "300"},
          {765, "300"},
          {768, "300"},
          {771, "300"}},
         {{{Paso::Costos, {{792, "(200)"}, {762, "300"}}}, kClase6}},
         "(300)",
         {"328=-1000", "464=-300", "594=1000", "759=500", "762=300", "765=300", "768=300",
          "771=300", "792=-200"},
         {{792, "(200)"}, {771, "300"}},
         "(200)",
         ""},
        {"guardada antes con 594 negativo",
         {{464, "-300"},
          {762, "0"},
          {765, "0"},
          {766, "500"},
          {594, "-200"},
          {768, "300"},
          {771, "300"}},
         {{{Paso::Costos, {{794, "(200)"}, {768, "300"}}}}, {kClase6}},
         "(300)",
         {"328=-1000", "464=-300", "594=1000", "762=0", "765=0", "766=500", "768=300", "771=300",
          "794=-200"},
         {{794, "(200)"}, {771, "300"}},
         "",
         "(200)"},
        {"todo vaciado",
         {{464, "-450"},
          {755, "100"},
          {758, "100"},
          {762, "0"},
          {765, "0"},
          {766, "500"},
          {794, "-200"},
          {768, "300"},
          {771, "300"},
          {511, "50"},
          {513, "50"},
          {516, "50"}},
         {{kClase6,
           {Paso::Costos,
            {{794, "(200)"}, {511, "50"}},
            {{755, ""}, {766, ""}, {794, ""}, {511, ""}}}}},
         "",
         {"328=-1000", "594=1000"},
         {{755, ""}, {794, ""}, {511, ""}, {516, ""}},
         "",
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        vacia(aVaciar());
        declaracion(c.guardadas);
        for (const auto& sesion : c.sesiones) {
            guardada();
            pasaIdentificacion();
            for (const Paso& p : sesion) paso(p);
            ASSERT_TRUE(u->Clic("CmdGrabar"));
            EXPECT_EQ(cierra(), QStringList()) << "Salir after the save";
        }
        EXPECT_EQ(det(), c.det);

        guardada();
        EXPECT_EQ(form->txtValor[464].Text(), c.c464);
        EXPECT_EQ(form->txtValor[328].Text(), "(1,000)");
        ventana464([&](QWidget* w) {
            for (const auto& [n, t] : c.ventana) EXPECT_EQ(Texto(w, n), t) << n;
            arnes::Usuario(w).Clic("CmdCancelar");
        });
        cierra();

        // the cost block's other concepts of the production, and the
        // annex's class 6 and total
        const QStringList l = imprime();
        EXPECT_EQ(EnPagina(l, "Inventario Final de Materia Prima", 300, 1160, 6500, 890),
                  c.otros792);
        EXPECT_EQ(EnPagina(l, "Inventario Inicial de Productos en Proceso", 300, 2780, 6500, 3050),
                  c.otros794);
        EXPECT_EQ(EnPagina(l,
                           "X .-  ASISTENTE DE LA CASILLA 328 (MOV. DE LA DEPREC. ACUMULADA "
                           "INMUEBLES, MAQUINARIA Y  EQUIPO)",
                           350, 620, 7550, -1),
                  "1,000");

        // the host's check and summary of what is stored
        const pruebas::Entorno ini("KOLPA_INI", suite().ini().toUtf8());
        const suite::ResultadoEnvio r =
            suite::VerificaYResume(PROGRAMAS, suite().carpeta(),
                                   {prueba::kRucDemo, prueba::kRazonDemo, "2018"}, "00000042");
        EXPECT_EQ(r.verificacion, 0) << r.mensajes.toStdString() << r.contenido.toStdString();
        EXPECT_EQ(r.resumen, 0) << r.mensajes.toStdString();
    }
}

}  // namespace
