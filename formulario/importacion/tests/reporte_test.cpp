// The import report's page headings keep their date and time texts from one
// page to the next only while the clock reads the same second: each page
// shows the clock as it was asked, across midnight and back to an earlier
// second too.
#include "formulario/importacion/reporte.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <ostream>
#include <vector>

#include "comun/texto/texto.h"
#include "pruebas/archivos.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST(ReporteImportacion, CadaCabeceraConLaHoraDelReloj) {
    const QDateTime base(QDate(2018, 12, 31), QTime(23, 59, 58));
    // The instant of each call: the same second twice, then a later one, a
    // day later, an earlier one.
    const std::vector<QDateTime> horas = {
        base,
        base,
        base,
        base,
        base.addSecs(1),
        base.addSecs(1),
        base.addSecs(3),
        base.addSecs(3),
        base.addSecs(1),
        base.addSecs(1),
        base.addDays(1),
        base.addDays(1),
    };
    size_t llamada = 0;
    texto::EstableceReloj([&] { return horas[std::min(llamada++, horas.size() - 1)]; });
    QTemporaryDir dir;
    const QString ruta = dir.filePath("reporte.txt");
    importacion::Reporte r;
    ASSERT_TRUE(r.abre(ruta, {.titulo = "T", .ruc = "R", .columnas = "C", .guiones = "-"}));
    for (int i = 0; i < 5 * 50; ++i) r.InsertaLineaRep("linea");
    ASSERT_TRUE(r.cierra());
    texto::EstableceReloj({});

    QStringList fechas, relojes, esperadasFechas, esperadosRelojes;
    for (const QString& l : texto::De1252(pruebas::LeeArchivo(ruta)).split("\r\n")) {
        const QStringList campos = l.split(u'|');
        if (campos.size() < 4 || campos[0] != "pPos") continue;
        const QString t = campos[3].mid(5);
        if (t.contains("Pag . ")) fechas << t;
        if (t.size() == 8 && t[2] == u':') relojes << t;
    }
    for (size_t k = 0; k + 1 < llamada; k += 2) {
        const int pagina = int(k / 2) + 1;
        esperadasFechas << texto::FormatFecha(horas[k].date(), "dd/mm/yyyy") + texto::Space(90) +
                               "Pag . " + QString::number(pagina);
        esperadosRelojes << texto::FormatFechaHora(horas[k + 1], "hh:mm:ss");
    }
    EXPECT_EQ(llamada, 12u);
    EXPECT_EQ(fechas, esperadasFechas);
    EXPECT_EQ(relojes, esperadosRelojes);
}

}  // namespace
