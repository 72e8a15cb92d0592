#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <algorithm>
#include <cerrno>

#include "comun/impresion/escritor.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/mensajes/avance.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/impresion/frmpreview.h"
#include "formulario/impresion/impresora.h"
#include "formulario/impresion/lienzos.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/objetos.h"
#include "formulario/shell/ventanas.h"
#include "formulario/ventanas_programa.h"
#include "pruebas/disco_que_falla.h"
#include "pruebas/pdf.h"
#include "pruebas/sincronia_que_falla.h"

using namespace impresion;

namespace {

// Stands in for the printers of the machine and the user's print dialog.
class ImpresoraFalsa : public ServicioImpresora {
public:
    bool hayImpresora() override { return hay; }
    bool eligeImpresora(QPrinter& p, QWidget*) override {
        ++dialogos;
        documento = p.docName();
        papelDelDialogo = p.pageLayout().pageSize().id();
        if (!acepta) return false;
        // A queue whose paper is Letter: the dialog hands it on.
        if (carta) p.setPageSize(QPageSize(QPageSize::Letter));
        if (!aCola) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(salida);
        }
        return true;
    }
    // What a queue would receive: the file, kept where the test reads it.
    bool envia(const QPrinter&, const QString& archivo) override {
        enviados << QFileInfo(archivo).fileName();
        QFile::remove(salida);
        return QFile::copy(archivo, salida);
    }
    bool hay = true;
    bool acepta = true;
    bool carta = false;
    bool aCola = false;  // the dialog leaves the printer, not a file
    QString salida;
    int dialogos = 0;
    QString documento;
    QPageSize::PageSizeId papelDelDialogo = QPageSize::Custom;
    QStringList enviados;
};

class VistaPrevia : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaEstado();
        estado::RutaReportes = reportes_;  // for the opener
        ASSERT_TRUE(QDir().mkpath(reportes_));
        auto f = std::make_unique<ImpresoraFalsa>();
        falsa_ = f.get();
        falsa_->salida = esc_.carpeta() + "impreso.pdf";
        anterior_ = instalaServicioImpresora(std::move(f));
    }
    void TearDown() override {
        instalaServicioImpresora(std::move(anterior_));
        estado::RutaReportes.clear();
        ReiniciaEstado();
    }
    QString ruta(const QString& archivo) const { return reportes_ + "/" + archivo; }
    // A report written with the writers of the system.
    void escribe(const QString& archivo, const std::function<void()>& cuerpo) {
        ASSERT_TRUE(AbreReporte(ruta(archivo)));
        cuerpo();
        ASSERT_TRUE(CierraReporte());
    }
    void escribeLineas(const QString& archivo, const QStringList& lineas) {
        QFile f(ruta(archivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString& l : lineas) f.write(l.toLatin1() + "\r\n");
    }

    arnes::Escenario esc_;
    const QString reportes_ = esc_.carpeta() + "RPT";
    ImpresoraFalsa* falsa_ = nullptr;
    std::unique_ptr<ServicioImpresora> anterior_;
};

QString pos(int pagina, const QString& t) {
    return QStringLiteral("pPos|300|%1|%2|False|10|%3|").arg(300 + 200 * pagina).arg(t).arg(pagina);
}

// "portrait" or "landscape" for each page of a PDF.
QStringList orientaciones(const QString& pdf) {
    if (!QFile::exists(pdf)) return {};
    QStringList r;
    for (const QSizeF& t : pruebas::pdf::Tamanos(pdf))
        r << (t.width() > t.height() ? "landscape" : "portrait");
    if (r.isEmpty()) ADD_FAILURE() << pdf.toStdString();
    return r;
}

TEST(FuenteReporte, CourierNewEsLiberationMonoDePasoFijo) {
    for (bool negrita : {false, true}) {
        QFont f = FuenteReporte(negrita, 8);
        QFontInfo info(f);
        EXPECT_EQ(info.family(), "Liberation Mono");
        EXPECT_TRUE(info.fixedPitch());
        EXPECT_EQ(info.bold(), negrita);
        QFontMetricsF m(f);
        EXPECT_DOUBLE_EQ(m.horizontalAdvance("iiiii"), m.horizontalAdvance("WWWWW"));
    }
}

TEST_F(VistaPrevia, PaginasYNavegacion) {
    escribeLineas("00000001.PRN",
                  {pos(0, "a"), pos(0, "b"), "pNuevaHoja", pos(1, "c"), "pNuevaHoja", pos(2, "d")});
    frmPreview v;
    v.Contexto.RutaReportes = reportes_;
    v.Contexto.ArchivoSpool = "00000001.PRN";
    v.Carga();
    EXPECT_EQ(v.ModoVista, "PresPrevia");
    ASSERT_EQ(v.CantidadHojas(), 3);
    EXPECT_EQ(v.picPrevia[1]->elementos().at(0).texto, "c");
    EXPECT_EQ(v.HelpContextID, 1039);
    arnes::Muestra(&v);
    auto visibles = [&] {
        QList<int> r;
        for (int i = 0; i < v.CantidadHojas(); ++i)
            if (v.picPrevia[i]->isVisible()) r << i;
        return r;
    };
    EXPECT_EQ(visibles(), QList<int>{0});
    EXPECT_EQ(v.lblPagina->text(), QStringLiteral("Página 1 de 3"));
    v.pMostrar(-2);
    EXPECT_EQ(v.PaginaActual, 0);
    v.tlbPrevia_ButtonClick(3);
    v.findChild<QAction*>("tlbPrevia(3)")->trigger();
    EXPECT_EQ(v.PaginaActual, 2);
    EXPECT_EQ(visibles(), QList<int>{2});
    v.pMostrar(-1);
    EXPECT_EQ(v.PaginaActual, 2);
    EXPECT_EQ(v.lblPagina->text(), QStringLiteral("Página 3 de 3"));
    v.findChild<QAction*>("tlbPrevia(2)")->trigger();
    EXPECT_EQ(visibles(), QList<int>{1});

    // Scrolling: both vertical bars move together, the picture moves with them.
    ASSERT_GT(v.vsbPic[1]->maximum(), 100);
    ASSERT_GT(v.HScroll1->maximum(), 100);
    v.vsbPic[1]->setValue(100);
    EXPECT_EQ(v.vsbPic[0]->value(), 100);
    EXPECT_EQ(v.picPrevia[1]->y(), -100);
    v.HScroll1->setValue(50);
    EXPECT_EQ(v.picPrevia[1]->x(), -50);
    // A new page starts at its top, at the same horizontal position.
    v.pMostrar(-1);
    EXPECT_EQ(v.vsbPic[0]->value(), 0);
    EXPECT_EQ(v.vsbPic[1]->value(), 0);
    EXPECT_EQ(v.picPrevia[2]->pos(), QPoint(-50, 0));
    // The whole page can be brought into view.
    EXPECT_EQ(v.vsbPic[0]->maximum() + v.picFondo->height(), v.picPrevia[0]->height());
    EXPECT_EQ(v.HScroll1->maximum() + v.picFondo->width(), v.picPrevia[0]->width());

    v.tlbPrevia_ButtonClick(5);
    EXPECT_FALSE(v.isVisible());
    EXPECT_TRUE(esc_.textos().isEmpty());
}

// By the keyboard alone: the bars take the focus and scroll a page taller
// than the window to its bottom and its right edge as their clicks do; the
// toolbar's buttons, reached by Tab, bring the next page on Space, print and
// close the window on Enter.
TEST_F(VistaPrevia, ElTecladoRecorreImprimeYCierra) {
    escribeLineas("00000001.PRN", {pos(0, "a"), "pNuevaHoja", pos(1, "b")});
    frmPreview v;
    v.Contexto.RutaReportes = reportes_;
    v.Contexto.ArchivoSpool = "00000001.PRN";
    v.Carga();
    arnes::Muestra(&v);
    ASSERT_EQ(v.CantidadHojas(), 2);
    PaginaPrevia* hoja = v.picPrevia[0];
    ASSERT_GT(hoja->height(), v.picFondo->height() + 100) << "taller than the window";
    const auto boton = [&](int i) {
        return v.tlbPrevia->widgetForAction(
            v.findChild<QAction*>(QStringLiteral("tlbPrevia(%1)").arg(i)));
    };
    arnes::Usuario u(&v);
    // the stops as the window reads, the first with the focus
    QList<QWidget*> ronda;
    for (int i = 0; i < 8; ++i) {
        ronda << u.Foco();
        u.TeclaAlFoco(Qt::Key_Tab);
    }
    EXPECT_EQ(ronda, (QList<QWidget*>{boton(2), boton(3), boton(4), boton(5), v.vsbPic[0],
                                      v.vsbPic[1], v.HScroll1, boton(2)}));
    ASSERT_TRUE(u.TabHasta(v.vsbPic[1]));
    u.TeclaAlFoco(Qt::Key_Down);
    EXPECT_EQ(hoja->y(), -v.vsbPic[1]->singleStep());
    u.TeclaAlFoco(Qt::Key_PageDown);
    u.TeclaAlFoco(Qt::Key_PageDown);
    EXPECT_EQ(hoja->y() + hoja->height(), v.picFondo->height()) << "the page's bottom in view";
    EXPECT_EQ(v.vsbPic[0]->value(), v.vsbPic[1]->value());
    ASSERT_TRUE(u.TabHasta(v.HScroll1));
    u.TeclaAlFoco(Qt::Key_End);
    EXPECT_EQ(hoja->x() + hoja->width(), v.picFondo->width()) << "the page's right edge in view";

    // The wheel moves the sheet, over the sheet and over a bar the focus is
    // not on: up from its bottom, and back
    ASSERT_TRUE(u.TabHasta(boton(2)));
    const int abajo = hoja->y();
    for (QWidget* sobre : {static_cast<QWidget*>(hoja), static_cast<QWidget*>(v.vsbPic[1])}) {
        arnes::Rueda(sobre, 1);
        EXPECT_GT(hoja->y(), abajo) << sobre->objectName().toStdString();
        EXPECT_EQ(v.vsbPic[0]->value(), v.vsbPic[1]->value());
        arnes::Rueda(sobre, -1);
        EXPECT_EQ(hoja->y(), abajo) << sobre->objectName().toStdString();
    }
    EXPECT_EQ(u.Foco(), boton(2));

    ASSERT_TRUE(u.TabHasta(boton(3)));
    u.TeclaAlFoco(Qt::Key_Space);
    EXPECT_EQ(v.PaginaActual, 1);
    EXPECT_TRUE(v.picPrevia[1]->isVisible());
    EXPECT_FALSE(hoja->isVisible());
    EXPECT_EQ(v.picPrevia[1]->y(), 0);
    ASSERT_TRUE(u.TabHasta(boton(4)));
    u.TeclaAlFoco(Qt::Key_Return);
    EXPECT_EQ(falsa_->dialogos, 1);
    EXPECT_EQ(orientaciones(falsa_->salida).size(), 2);
    EXPECT_EQ(esc_.textos(),
              QStringList{QStringLiteral("Reporte se imprimió satisfactoriamente.")});
    ASSERT_TRUE(u.TabHasta(boton(5)));
    u.TeclaAlFoco(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(v.isVisible());
}

TEST_F(VistaPrevia, RangoColorYArchivoInexistente) {
    escribeLineas("00000002.PRN", {"<!Color!>&H80000005&<!/Color!>", pos(0, "p0"), "pNuevaHoja",
                                   pos(1, "p1"), "pNuevaHoja", pos(2, "p2"), "pNuevaHoja",
                                   pos(3, "p3"), "<!Color!>&H0000FF00&<!/Color!>"});
    ImprimirPorRango = true;
    PagDesde = 2;
    PagHasta = 3;
    DeclaracionEnviada = true;
    frmPreview v;
    v.Contexto.RutaReportes = reportes_;
    v.Contexto.ArchivoSpool = "00000002.PRN";
    v.Carga();
    ASSERT_EQ(v.CantidadHojas(), 2);
    EXPECT_EQ(v.picPrevia[0]->elementos().at(0).texto, "p1");
    EXPECT_EQ(v.picPrevia[1]->elementos().at(0).texto, "p2");
    EXPECT_EQ(v.picPrevia[0]->fondo(), 0x0000FF00u);  // the tag at the end: first page only
    EXPECT_EQ(v.picPrevia[1]->fondo(), 0x80000005u);
    EXPECT_EQ(v.HelpContextID, 1040);

    frmPreview falta;
    falta.Contexto.RutaReportes = reportes_;
    falta.Contexto.ArchivoSpool = "00000099.PRN";
    falta.Carga();
    EXPECT_EQ(falta.CantidadHojas(), 1);
    EXPECT_EQ(esc_.textos(), QStringList{QStringLiteral("Archivo Físico del Reporte no Existe.")});
    EXPECT_EQ(esc_.cajas().at(0).titulo, "Error al Imprimir");
}

TEST_F(VistaPrevia, UnArchivoQueSaltaPaginasSeRechaza) {
    escribeLineas("00000003.PRN", {pos(0, "p0"), "pPos|300|300|lejos|False|10|32767|"});
    frmPreview v;
    v.Contexto.RutaReportes = reportes_;
    v.Contexto.ArchivoSpool = "00000003.PRN";
    v.Carga();
    EXPECT_EQ(v.CantidadHojas(), 1);
    ASSERT_EQ(esc_.cajas().size(), 1u);
    EXPECT_TRUE(esc_.textos()[0].contains(ruta("00000003.PRN"))) << esc_.textos()[0].toStdString();
    EXPECT_TRUE(esc_.textos()[0].contains("línea 2"));
    EXPECT_EQ(esc_.cajas().at(0).titulo, "Error al Imprimir");
}

// A small report as the printout pages write it: amounts right-aligned in 16
// positions under a fixed-pitch face, a landscape page after a break.
void reporteDePrueba() {
    ImprimePos(0, 0, "<!font!>Courier New<!/font!>", false, 8, 0);
    ImprimePos(1440, 1440, "BALANCE GENERAL", true, 10, 0);
    const char* filas[][2] = {
        {"CAJA Y BANCOS", "1,234,567"}, {"CLIENTES", "89"}, {"EXISTENCIAS", "(12,345)"}};
    int y = 2000;
    for (auto& f : filas) {
        ImprimePos(1440, y, f[0], false, 10, 0);
        QString monto = QString::fromLatin1(f[1]);
        ImprimePos(6000, y, RellenaIzq(monto, monto.startsWith('(') ? 17 : 16), false, 10, 0);
        y += 250;
    }
    ImprimeCuadro(1300, 1900, 9000, 2900, 0);
    ImprimePos(0, 0, "pNuevaHoja", false, 8, 0);
    ImprimePos(0, 0, "<!Orientacion!>H<!/Orientacion!>", false, 8, 0);
    ImprimePos(1440, 1440, "PAGINA HORIZONTAL", false, 10, 1);
    ImprimePos(14000, 1440, "DERECHA", false, 10, 1);
    ImprimePos(0, 0, "pNuevaHoja", false, 8, 0);
    ImprimePos(0, 0, "<!Orientacion!>V<!/Orientacion!>", false, 8, 0);
    ImprimePos(1440, 1440, "FIN", false, 10, 2);
    ImprimePos(0, 0, "pNuevaHoja", false, 8, 0);
    ImprimePos(0, 0, "<!nHojas!>3<!/nHojas!>", false, 8, 0);
    ImprimePos(0, 0, "<!Color!>&H00FFFFC0&<!/Color!>", false, 8, 0);
}

TEST_F(VistaPrevia, PdfConPaginasOrientacionYColumnas) {
    escribe("00000003.PRN", reporteDePrueba);
    QStringList lineas;
    ASSERT_TRUE(CargaReporte(ruta("00000003.PRN"), lineas));
    const QString pdf = esc_.carpeta() + "reporte.pdf";
    ResultadoLectura r;
    ASSERT_TRUE(ReporteAPdf(lineas, {}, pdf, &r));
    EXPECT_EQ(r.hojasImpresas, 3);
    EXPECT_EQ(orientaciones(pdf), (QStringList{"portrait", "landscape", "portrait"}));

    const QString pagina1 = pruebas::pdf::Texto(pdf, 1);
    static const QRegularExpression fila(
        QStringLiteral("^( *)(CAJA Y BANCOS|CLIENTES|EXISTENCIAS) +([\\d,()]+) *$"));
    QList<int> finales, etiquetas;
    for (const QString& l : pagina1.split('\n')) {
        auto m = fila.match(l);
        if (!m.hasMatch()) continue;
        etiquetas << m.capturedLength(1);
        // The digits of every amount end in the same column; ")" stands after them.
        finales << m.capturedEnd(3) - (m.captured(3).endsWith(')') ? 1 : 0);
    }
    ASSERT_EQ(finales.size(), 3) << pagina1.toStdString();
    EXPECT_EQ(finales[0], finales[1]);
    EXPECT_EQ(finales[1], finales[2]);
    EXPECT_EQ(etiquetas[0], etiquetas[1]);
    EXPECT_EQ(etiquetas[1], etiquetas[2]);
    EXPECT_TRUE(pagina1.contains("BALANCE GENERAL"));
    const QString p2 = pruebas::pdf::Texto(pdf, 2);
    EXPECT_TRUE(QRegularExpression("PAGINA HORIZONTAL +DERECHA").match(p2).hasMatch())
        << p2.toStdString();

    // A text stands below its y: the top of its cell is there, not its baseline.
    pruebas::pdf::Corre("pdftoppm", {"-r", "72", "-f", "3", "-l", "3", "-png", "-singlefile", pdf,
                                     esc_.carpeta() + "hoja3"});
    QImage img(esc_.carpeta() + "hoja3.png");
    ASSERT_FALSE(img.isNull());
    int primera = -1;
    for (int yy = 0; yy < img.height() && primera < 0; ++yy)
        for (int xx = 60; xx < 120; ++xx)
            if (qGray(img.pixel(xx, yy)) < 128) {
                primera = yy;
                break;
            }
    EXPECT_GE(primera, 72);  // y 1440 twips is one inch
    EXPECT_LE(primera, 72 + 10);
}

TEST_F(VistaPrevia, ImprimirDesdeLaVentana) {
    escribe("00000004.PRN", reporteDePrueba);
    frmPreview v;
    v.Contexto.RutaReportes = reportes_;
    v.Contexto.ArchivoSpool = "00000004.PRN";
    v.Carga();
    ASSERT_EQ(v.CantidadHojas(), 3);
    arnes::Muestra(&v);
    v.pMostrar(-1);

    v.tlbPrevia_ButtonClick(4);
    EXPECT_EQ(falsa_->dialogos, 1);
    EXPECT_EQ(v.ModoVista, "IMPRIMIR");
    EXPECT_EQ(esc_.textos(),
              QStringList{QStringLiteral("Reporte se imprimió satisfactoriamente.")});
    EXPECT_EQ(esc_.cajas().at(0).titulo, v.windowTitle());
    EXPECT_EQ(orientaciones(falsa_->salida).size(), 3);
    // The pages on screen and the page shown stay as they were.
    EXPECT_EQ(v.CantidadHojas(), 3);
    EXPECT_EQ(v.PaginaActual, 1);
    EXPECT_TRUE(v.isVisible());

    // Cancelled dialog: nothing printed, nothing said.
    esc_.limpia();
    falsa_->acepta = false;
    v.tlbPrevia_ButtonClick(4);
    EXPECT_TRUE(esc_.textos().isEmpty());

    // A print that does not finish is a failure, never a success.
    falsa_->acepta = true;
    falsa_->salida = esc_.carpeta() + "no/existe/x.pdf";
    v.tlbPrevia_ButtonClick(4);
    ASSERT_EQ(esc_.textos().size(), 1);
    EXPECT_TRUE(esc_.textos()[0].startsWith("No se pudo imprimir el reporte."))
        << esc_.textos()[0].toStdString();
    EXPECT_EQ(esc_.cajas()[0].icono(), mensajes::Icono::Critico);

    // With the range on, the window closes after printing the range.
    esc_.limpia();
    falsa_->salida = esc_.carpeta() + "rango.pdf";
    ImprimirPorRango = true;
    PagDesde = 2;
    PagHasta = 2;
    v.tlbPrevia_ButtonClick(4);
    EXPECT_EQ(orientaciones(falsa_->salida), QStringList{"landscape"});
    EXPECT_FALSE(v.isVisible());
}

TEST_F(VistaPrevia, SinImpresoraUnPdfJuntoAlReporte) {
    escribe("00000005.PRN", reporteDePrueba);
    falsa_->hay = false;
    frmPreview v;  // as the print opener uses it: never shown
    v.Contexto.RutaReportes = reportes_;
    v.Contexto.ArchivoSpool = "00000005.PRN";
    v.pDesencripta("00000005.PRN", "xx");
    EXPECT_EQ(v.ModoVista, "IMPRIMIR");
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(falsa_->dialogos, 0);
    const QString pdf = ruta("00000005.pdf");
    EXPECT_EQ(orientaciones(pdf).size(), 3);
    ASSERT_EQ(esc_.textos().size(), 1);
    EXPECT_TRUE(esc_.textos()[0].contains(QDir::toNativeSeparators(pdf)))
        << esc_.textos()[0].toStdString();

    // A range with no page of the report prints nothing and says so.
    esc_.limpia();
    ImprimirPorRango = true;
    PagDesde = 7;
    PagHasta = 9;
    v.pDesencripta("00000005.PRN", "xx");
    EXPECT_EQ(esc_.textos(),
              QStringList{QStringLiteral("El reporte no tiene páginas que imprimir.")});
    // A missing file: its message, no PDF.
    esc_.limpia();
    ImprimirPorRango = false;
    v.pDesencripta("00000098.PRN", "xx");
    EXPECT_EQ(esc_.textos(), QStringList{QStringLiteral("Archivo Físico del Reporte no Existe.")});
    EXPECT_FALSE(QFile::exists(ruta("00000098.pdf")));
}

// Through the opener of the preview, as the print chooser and the importers reach it.
TEST_F(VistaPrevia, ElAbridorMuestraOImprime) {
    escribe("00000007.PRN", reporteDePrueba);
    ventanas::RegistraTodas();
    int hojas = -1;
    QString titulo;
    auto anterior = ventanas::EstableceMostrador([&](QDialog* d) {
        d->show();  // loads the report
        hojas = qobject_cast<frmPreview*>(d)->CantidadHojas();
        titulo = d->windowTitle();
        d->close();
        return 0;
    });
    objetos::AbreVistaPrevia("00000007.PRN", "Vprevia");
    EXPECT_EQ(hojas, 3);
    EXPECT_EQ(titulo, QStringLiteral("Presentación Preliminar"));
    EXPECT_FALSE(QFile::exists(ruta("00000007.pdf")));

    hojas = -1;
    falsa_->hay = false;
    objetos::AbreVistaPrevia("00000007.PRN", "xx");
    EXPECT_EQ(hojas, -1);  // never shown
    EXPECT_EQ(orientaciones(ruta("00000007.pdf")).size(), 3);
    ventanas::EstableceMostrador(anterior);
}

// A queue whose paper is Letter still gets A4 sheets, and the job and its
// document go under the report's name, whether the dialog prints to a file
// or to the queue.
TEST_F(VistaPrevia, ImprimeEnA4BajoElNombreDelDocumento) {
    escribe("00000008.PRN", reporteDePrueba);
    NombraDocumento("00000008.PRN", "0KZO 2018 - 20100000001 EMPRESA UNO - Con Anexos");
    falsa_->carta = true;
    for (bool aCola : {false, true}) {
        SCOPED_TRACE(aCola ? "a la cola" : "a un archivo");
        falsa_->aCola = aCola;
        QFile::remove(falsa_->salida);
        EXPECT_EQ(ImprimeReporte(ruta("00000008.PRN"), {}, nullptr, "Imprimir",
                                 NombreDocumento("00000008.PRN")),
                  ResultadoImpresion::Impreso);
        EXPECT_EQ(falsa_->documento, "0KZO 2018 - 20100000001 EMPRESA UNO - Con Anexos");
        EXPECT_EQ(falsa_->papelDelDialogo, QPageSize::A4);
        EXPECT_EQ(pruebas::pdf::Info(falsa_->salida, "Title"),
                  "0KZO 2018 - 20100000001 EMPRESA UNO - Con Anexos");
        EXPECT_EQ(pruebas::pdf::Info(falsa_->salida, "Page size"), "595 x 842 pts (A4)");
    }
    EXPECT_EQ(falsa_->enviados,
              QStringList{"0KZO 2018 - 20100000001 EMPRESA UNO - Con Anexos.pdf"});
    // A report nobody named goes under its file's name.
    EXPECT_EQ(NombreDocumento("00000009.PRN"), "00000009.PRN");
}

// A long report written as many pages, each a line.
void escribeLargo(const QString& ruta, int paginas) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int p = 0; p < paginas; ++p)
        f.write(QStringLiteral("pPos|300|300|hoja %1|False|10|%1|\r\npNuevaHoja\r\n")
                    .arg(p)
                    .toLatin1());
}

// Cancelled on its third page: the preview does not open, the PDF for want
// of a printer is not left, nor the print to a file, and nothing is sent.
TEST_F(VistaPrevia, LoCanceladoNoDejaNada) {
    escribeLargo(ruta("00000010.PRN"), 40);
    auto grabadora = std::make_unique<mensajes::GrabadoraAvance>();
    mensajes::GrabadoraAvance* g = grabadora.get();
    auto anterior = mensajes::instalaAvance(std::move(grabadora));
    g->cancelaEn("Presentación Preliminar", 3);
    {
        frmPreview v;
        v.Contexto.RutaReportes = reportes_;
        v.Contexto.ArchivoSpool = "00000010.PRN";
        EXPECT_FALSE(v.Carga());
        EXPECT_EQ(v.CantidadHojas(), 1);
    }
    g->cancelaEn("Imprimir", 3);
    for (bool hay : {false, true})
        for (bool aCola : {false, true}) {
            falsa_->hay = hay;
            falsa_->aCola = aCola;
            EXPECT_EQ(ImprimeReporte(ruta("00000010.PRN"), {}, nullptr, "Imprimir"),
                      ResultadoImpresion::Cancelado);
        }
    const auto propia = mensajes::instalaAvance(std::move(anterior));
    EXPECT_EQ(g->operaciones(), (QStringList{"Presentación Preliminar: 3", "Imprimir: 3",
                                             "Imprimir: 3", "Imprimir: 3", "Imprimir: 3"}));
    EXPECT_FALSE(QFile::exists(ruta("00000010.pdf")));
    EXPECT_FALSE(QFile::exists(falsa_->salida));
    EXPECT_TRUE(falsa_->enviados.isEmpty());
    EXPECT_TRUE(esc_.textos().isEmpty()) << esc_.textos().join("\n").toStdString();
}

// A PDF that cannot be written whole, failing at any byte, leaves neither a
// file under its name nor a temporary one, and the user is told why; one
// written whole holds the whole report. So for the PDF made for want of a
// printer, for the dialog's print to a file and for the one a queue gets,
// which is not sent.
TEST_F(VistaPrevia, UnPdfSeEscribeEnteroONoQuedaNada) {
    escribeLargo(ruta("00000011.PRN"), 40);
    const struct {
        const char* nombre;
        bool hay, aCola;
        QString pdf;
        ResultadoImpresion bien;
    } casos[] = {
        {"sin impresora", false, false, ruta("00000011.pdf"), ResultadoImpresion::GuardadoPdf},
        {"a un archivo", true, false, falsa_->salida, ResultadoImpresion::Impreso},
        {"a la cola", true, true, falsa_->salida, ResultadoImpresion::Impreso}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        falsa_->hay = c.hay;
        falsa_->aCola = c.aCola;
        falsa_->enviados.clear();
        const QDir carpeta = QFileInfo(c.pdf).dir();
        const QStringList antes = carpeta.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        ASSERT_EQ(ImprimeReporte(ruta("00000011.PRN"), {}, nullptr, "Imprimir"), c.bien);
        EXPECT_EQ(pruebas::pdf::Paginas(c.pdf), 40);
        const qint64 tamano = QFileInfo(c.pdf).size();
        ASSERT_GT(tamano, 1000);
        ASSERT_TRUE(QFile::remove(c.pdf));
        EXPECT_EQ(falsa_->enviados.size(), c.aCola ? 1 : 0);
        falsa_->enviados.clear();
        const auto fallida = [&](int error) {
            EXPECT_EQ(ImprimeReporte(ruta("00000011.PRN"), {}, nullptr, "Imprimir"),
                      ResultadoImpresion::Fallo);
            EXPECT_EQ(carpeta.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), antes);
            const QString causa =
                error == ENOSPC ? "El disco está lleno: no hay espacio para escribir el archivo."
                                : "Error de disco al escribir el archivo.";
            // The queue's file is the program's own: not named to the user.
            const QString archivo = c.aCola ? QString()
                                            : " No se pudo escribir el archivo " +
                                                  QDir::toNativeSeparators(c.pdf) + ".";
            EXPECT_EQ(esc_.textos(),
                      QStringList{"No se pudo imprimir el reporte." + archivo + " " + causa});
            EXPECT_TRUE(falsa_->enviados.isEmpty());
        };
        for (const qint64 n :
             {qint64(0), qint64(1), qint64(999), tamano / 3, tamano / 2, tamano - 1})
            for (const int error : {ENOSPC, EIO}) {
                SCOPED_TRACE(n);
                esc_.limpia();
                auto anterior = ArchivoPdf::instalaFiltro([n, error](QIODevice& archivo) {
                    return std::make_unique<pruebas::DiscoQueFalla>(archivo, n, error);
                });
                fallida(error);
                ArchivoPdf::instalaFiltro(std::move(anterior));
            }
        // Every byte taken, then the sync fails.
        for (const int error : {EIO, ENOSPC}) {
            SCOPED_TRACE("sincronia");
            esc_.limpia();
            pruebas::SincroniaQueFalla sincronia(error);
            fallida(error);
            EXPECT_EQ(sincronia.veces, 1);
        }
    }
}

}  // namespace
