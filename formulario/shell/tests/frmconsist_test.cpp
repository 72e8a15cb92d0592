/*
 * Checks the inconsistency listing at two levels. The first two tests pass lines straight to
 * DibujaInconsistencias with a canvas that records the calls, so texts, positions and page breaks
 * can be compared. The third writes a spool file, opens FrmConsist over it, prints to PDF with no
 * printer present, and accepts. The clock, the printer service and the estado fields are set
 * before that window is built; clock, service and PDF filter are process-wide and are put back
 * after use.
 */
#include "formulario/shell/frmconsist.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>

#include "comun/impresion/lector.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/impresion/impresora.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/inconsistencias.h"
#include "pruebas/archivos.h"
#include "pruebas/disco_que_falla.h"
#include "pruebas/pdf.h"

namespace {

// What a page of the printout holds, element by element.
struct Grabado {
    int hoja;
    bool cuadro;
    // A text has one point, so x2 and y2 stay 0; a box uses both corners.
    int x, y, x2, y2;
    QString texto;
    bool negrita;
    int tamano;
};

// Keeps what is drawn in call order, which lets the tests find a heading, a line or the box by its
// index. A change in drawing order shifts these indexes even if the printed page looks the same.
class LienzoGrabador : public impresion::Lienzo {
public:
    void nuevaHoja(int hoja, impresion::Orientacion, quint32) override { hojas.push_back(hoja); }
    void fondo(int, quint32) override {}
    void texto(int hoja, int x, int y, const QString& t, bool negrita, int tamano) override {
        elementos.push_back({hoja, false, x, y, 0, 0, t, negrita, tamano});
    }
    void cuadro(int hoja, int x1, int y1, int x2, int y2) override {
        elementos.push_back({hoja, true, x1, y1, x2, y2, {}, false, 0});
    }
    std::vector<Grabado> de(int hoja) const {
        std::vector<Grabado> r;
        for (const auto& e : elementos)
            if (e.hoja == hoja) r.push_back(e);
        return r;
    }
    std::vector<int> hojas;
    std::vector<Grabado> elementos;
};

// Reports no printer, which sends the print button to a PDF file beside the listing.
class SinImpresora : public impresion::ServicioImpresora {
public:
    bool hayImpresora() override { return false; }
};

// Day, month, hour and minute are below 10, so a missing leading zero would show in 07/03/2019 or
// 09:05:30.
const QDateTime kMomento(QDate(2019, 3, 7), QTime(9, 5, 30));

QStringList Lineas(int n) {
    QStringList l;
    for (int i = 1; i <= n; ++i) l << QString("Regla %1").arg(i);
    return l;
}

}  // namespace

TEST(Inconsistencias, UnaLineaConEncabezadoCuentaYRecuadro) {
    LienzoGrabador l;
    inconsistencias::DibujaInconsistencias(l, {"La casilla 100 está vacía"}, kMomento, "2018");
    ASSERT_EQ(l.hojas, std::vector<int>{0});
    const auto& e = l.elementos;
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0].texto, "07/03/2019");
    EXPECT_EQ((std::pair{e[0].x, e[0].y}), (std::pair{400, 300}));
    EXPECT_EQ(e[1].texto, "INCONSISTENCIAS DETECTADAS ");
    EXPECT_EQ((std::pair{e[1].x, e[1].y}), (std::pair{4500, 300}));
    EXPECT_EQ(e[2].texto, "09:05:30");
    EXPECT_EQ((std::pair{e[2].x, e[2].y}), (std::pair{400, 570}));
    EXPECT_EQ(e[3].texto, "DECLARACIÓN PAGO ANUAL IMPUESTO A LA RENTA 3RA. CAT. 2018");
    EXPECT_EQ((std::pair{e[3].x, e[3].y}), (std::pair{3500, 570}));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(e[i].negrita);
    EXPECT_EQ(e[4].texto, " 1. La casilla 100 está vacía");
    EXPECT_EQ((std::pair{e[4].x, e[4].y}), (std::pair{400, 1000}));
    EXPECT_EQ(e[5].texto, " Inconsistencias Detectadas :  1");
    EXPECT_EQ((std::pair{e[5].x, e[5].y}), (std::pair{500, 1270}));
    EXPECT_FALSE(e[4].negrita || e[5].negrita);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(e[i].tamano, 8);
    EXPECT_TRUE(e[6].cuadro);
    // Rows are 270 apart from y = 1000 and the box closes one step below the last: the rule at
    // 1000 and the count at 1270 give 1000 + 2 * 270 = 1540.
    EXPECT_EQ((std::vector{e[6].x, e[6].y, e[6].x2, e[6].y2}),
              (std::vector{300, 720, 10000, 1540}));
}

TEST(Inconsistencias, CuarentaLineasPorPaginaConSuEncabezadoYRecuadro) {
    // Empty: the count line at the first line's place.
    LienzoGrabador vacio;
    inconsistencias::DibujaInconsistencias(vacio, {}, kMomento, "2018");
    ASSERT_EQ(vacio.elementos.size(), 6u);
    EXPECT_EQ(vacio.elementos[4].texto, " Inconsistencias Detectadas :  0");
    EXPECT_EQ(vacio.elementos[4].y, 1000);
    EXPECT_EQ(vacio.elementos[5].y2, 1270);

    // 39 rules plus the count line fill the 40 rows, so no second sheet opens.
    LienzoGrabador l39;
    inconsistencias::DibujaInconsistencias(l39, Lineas(39), kMomento, "2018");
    EXPECT_EQ(l39.hojas, std::vector<int>{0});

    LienzoGrabador l;
    inconsistencias::DibujaInconsistencias(l, Lineas(41), kMomento, "2018");
    ASSERT_EQ(l.hojas, (std::vector<int>{0, 1}));
    const auto p1 = l.de(0);
    // The full sheet has its four headings, 40 rules and its own box; the count waits for the last
    // sheet.
    ASSERT_EQ(p1.size(), 4u + 40 + 1);
    EXPECT_EQ(p1[43].texto, " 40. Regla 40");
    EXPECT_EQ(p1[43].y, 1000 + 39 * 270);
    EXPECT_TRUE(p1[44].cuadro);
    EXPECT_EQ(p1[44].y2, 1000 + 40 * 270);
    const auto p2 = l.de(1);
    // Positions start again on the new sheet while the numbering goes on: rule 41 at 1000, the
    // count at 1270, the box down to 1540.
    ASSERT_EQ(p2.size(), 4u + 1 + 2);
    EXPECT_EQ(p2[1].texto, "INCONSISTENCIAS DETECTADAS ");
    EXPECT_EQ(p2[4].texto, " 41. Regla 41");
    EXPECT_EQ(p2[4].y, 1000);
    EXPECT_EQ(p2[5].texto, " Inconsistencias Detectadas :  41");
    EXPECT_EQ(p2[5].y, 1270);
    EXPECT_EQ(p2[6].y2, 1540);
}

TEST(FrmConsist, MuestraElListadoLoImprimeEnPdfYAceptaConA) {
    arnes::Escenario esc;
    texto::EstableceReloj([] { return kMomento; });
    // The call hands back the service it replaces; anterior owns it until the end of the test.
    auto anterior = impresion::instalaServicioImpresora(std::make_unique<SinImpresora>());
    estado::Reinicia();
    estado::Ejercicio = "2018";
    estado::ArchivoSpool = esc.carpeta() + "Mens.txt";
    // Written in Windows-1252 with CRLF; the window must show the accents decoded and bare line
    // feeds.
    pruebas::EscribeArchivo(estado::ArchivoSpool,
                            texto::A1252("La razón social está vacía\r\nFalta el año\r\n"));
    estado::CierreConsistencia = "";
    {
        FrmConsist v;
        arnes::Muestra(&v);
        EXPECT_EQ(v.windowTitle(), "Inconsistencias detectadas");
        EXPECT_EQ(v.TxtPreliminar->toPlainText(),
                  QString("La razón social está vacía\nFalta el año\n"));

        // A long rule's line wraps at the window's width: nothing scrolls sideways.
        v.TxtPreliminar->setPlainText(QString(197, u'x').replace(QString(10, u'x'), "xxxxxxxxx "));
        // The text is 19 runs of nine x and a space, then 7 more x: 197 characters with places to
        // break.
        arnes::Procesa();
        EXPECT_EQ(v.TxtPreliminar->horizontalScrollBar()->maximum(), 0);
        // At half the width the same text must still fit, so the wrap follows the window and not a
        // fixed column.
        v.resize(v.width() / 2, v.height());
        arnes::Procesa();
        EXPECT_EQ(v.TxtPreliminar->horizontalScrollBar()->maximum(), 0);
        v.TxtPreliminar->setPlainText("La razón social está vacía\nFalta el año\n");

        arnes::Clic(v.cmdImprimir);
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(estado::CierreConsistencia, "");
        const QString pdf = esc.carpeta() + "Mens.pdf";
        ASSERT_TRUE(QFile::exists(pdf));
        ASSERT_EQ(esc.cajas().size(), 1u);
        EXPECT_EQ(esc.cajas()[0].titulo, "Impresión");
        EXPECT_TRUE(esc.textos()[0].contains("Mens.pdf"));
        const QString t = pruebas::pdf::Texto(pdf);
        EXPECT_TRUE(t.contains("INCONSISTENCIAS DETECTADAS")) << t.toStdString();
        EXPECT_TRUE(t.contains("1. La razón social está vacía")) << t.toStdString();
        EXPECT_TRUE(t.contains("2. Falta el año")) << t.toStdString();
        EXPECT_TRUE(t.contains(QRegularExpression("Inconsistencias Detectadas :\\s+2")))
            << t.toStdString();

        // A disk that fills half way leaves no PDF, and says so.
        esc.limpia();
        // Removed so that a PDF found after the second print could come from the failed one alone.
        ASSERT_TRUE(QFile::remove(pdf));
        auto filtro = impresion::ArchivoPdf::instalaFiltro([](QIODevice& archivo) {
            return std::make_unique<pruebas::DiscoQueFalla>(archivo, 2000, ENOSPC);
        });
        arnes::Clic(v.cmdImprimir);
        // The previous filter goes back right after the click, before the checks, so the failing
        // disk affects one print.
        impresion::ArchivoPdf::instalaFiltro(std::move(filtro));
        EXPECT_TRUE(v.isVisible());
        EXPECT_FALSE(QFile::exists(pdf));
        // The pattern would also catch a half-written or temporary file named after the listing.
        EXPECT_EQ(QDir(esc.carpeta()).entryList({"Mens*"}, QDir::Files), QStringList{"Mens.txt"});
        EXPECT_EQ(esc.textos(),
                  QStringList{"Error Técnico : ( 75) No se pudo escribir el archivo " +
                              QDir::toNativeSeparators(pdf) +
                              ". El disco está lleno: no hay espacio para escribir el archivo."});

        // Accepting closes the window and leaves "A" in CierreConsistencia, which printing had
        // left empty.
        arnes::Clic(v.CmdGrabar);
        EXPECT_FALSE(v.isVisible());
        EXPECT_EQ(estado::CierreConsistencia, "A");
    }
    // A listing that is missing is told, in the printout's title.
    esc.limpia();
    estado::ArchivoSpool = esc.carpeta() + "NoEsta.txt";
    ImprimeInconsistencias();
    ASSERT_EQ(esc.cajas().size(), 1u);
    EXPECT_EQ(esc.cajas()[0].titulo, "Impresión");
    EXPECT_TRUE(esc.textos()[0].startsWith("Error Técnico : ( 53)"));
    impresion::instalaServicioImpresora(std::move(anterior));
    texto::EstableceReloj({});
}
