// The detail and partners imports under a failing disk and an interrupt,
// at every failure point: the run ends "Error Número n - ..." with no row, no
// SPOOL row and no report of it left, or stands whole; the next run completes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "comun/datos/datos.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/importacion/consultas.h"
#include "formulario/importacion/importador.h"
#include "formulario/importacion/modos.h"
#include "formulario/shell/validaciones.h"
#include "pruebas/archivos.h"
#include "pruebas/fallas_operacion.h"
#include "pruebas/filas.h"
#include "pruebas/suite_prueba.h"

using namespace importacion;

namespace {

const QString kRuc = QStringLiteral("20100000009");
using pruebas::Ruc;

struct Clase {
    const char* nombre;
    const Modo& modo;
    QStringList lineas;
};

// Mode 3, whose check asks by inserting, with a refused line; partners of 1%
// each under their cap.
std::vector<Clase> Clases() {
    QStringList gastos{"|malo|1|"};
    for (int i = 0; i < 120; ++i)
        gastos << Ruc(2060000000LL + i) + "|Cliente " + QString::number(i) + "|" +
                      QString::number(100 + i) + "|";
    QStringList socios{"02|6|20600000005|||||01/01/2010|"};
    for (int i = 0; i < 40; ++i)
        socios << "02|6|" + Ruc(2070000000LL + i) + "|Socio " + QString::number(i) +
                      "|||1|01/01/2010|";
    return {{"gastos", *BuscaModo("3"), gastos}, {"socios", ModoSocios(), socios}};
}

Resultado Importa(const QString& ruta, const Clase& c, const std::function<void()>& arma) {
    const QString carpeta = QFileInfo(ruta).absolutePath();
    datos::Base base(ruta);
    // a small cache: pages reach the file before the commit, as a large import's do
    base.ejecuta("PRAGMA cache_size = 8");
    utilitario::Utilitario util;
    ConsultasBase consultas(base, util, comunes::ValidaDireccion);
    const QString nombre = NombreTexto(c.modo, "0KZO", kRuc, QString());
    QByteArray bytes;
    for (const QString& l : c.lineas) bytes += texto::A1252(l) + "\r\n";
    pruebas::EscribeArchivo(carpeta + "/" + nombre, bytes);
    const Dueno dueno{kRuc, "2018", "0KZO", QString()};
    Peticion p{.modo = c.modo,
               .carpeta = carpeta,
               .seleccionado = nombre,
               .dueno = dueno,
               .usuario = "USUARIO",
               .rutaReportes = carpeta + "/RPT",
               .uit = "4150"};
    if (&c.modo == &ModoSocios()) p.admite = LimiteSocios(base, dueno, 100);
    arma();
    return ImportarArchivo(base, consultas, p);
}

TEST(ImportacionFallas, CadaFallaDejaLoGuardadoYLoDice) {
    pruebas::SuitePrueba suite({.instalar = true});
    suite.base().ejecuta("PRAGMA wal_checkpoint(TRUNCATE)");
    const QString plantilla = suite.archivoBase();
    suite.cierraBase();
    for (const Clase& c : Clases()) {
        SCOPED_TRACE(c.nombre);
        const QString carpeta = suite.temporal() + c.nombre;
        QDir(carpeta).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(carpeta + "/RPT"));
        pruebas::OperacionConFallas o;
        o.plantilla = plantilla;
        o.carpeta = carpeta;
        // SPOOL's date is the time the report was made: a run that stands
        // differs there alone from the clean one
        o.foto = [](const QString& ruta) {
            return pruebas::Huellas(ruta, {{.tabla = "SPOOL", .columna = "Fecha"}});
        };
        o.corre = [&](const QString& ruta, const std::function<void()>& arma) {
            QDir rpt(carpeta + "/RPT");
            for (const QString& a : rpt.entryList(QDir::Files | QDir::Hidden)) rpt.remove(a);
            const Resultado r = Importa(ruta, c, arma);
            if (r.fin != Resultado::Fin::Terminada) {
                EXPECT_TRUE(r.mensaje.startsWith("Error Número ")) << r.mensaje.toStdString();
            }
            return pruebas::Intento{.completa = r.fin == Resultado::Fin::Terminada,
                                    .fallida = r.fin == Resultado::Fin::Error};
        };
        o.revisa = [&](const QString& ruta, const pruebas::Intento& i) {
            datos::Base base(ruta);
            const int spool = base.escalar("SELECT COUNT(*) FROM SPOOL").toInt();
            EXPECT_EQ(spool, i.completa ? 1 : 0);
            // every report has its row and no temporary one stays
            QStringList nombrados;
            for (const auto& f : base.abre("SELECT Archivo FROM SPOOL")) nombrados << f.texto(0);
            QDir rpt(carpeta + "/RPT");
            QStringList sobran;
            for (const QString& a : rpt.entryList(QDir::Files | QDir::Hidden))
                if (!nombrados.contains(a)) sobran << a;
            EXPECT_TRUE(sobran.isEmpty()) << sobran.join(' ').toStdString();
        };
        pruebas::PruebaConFallas(o);
    }
}

}  // namespace
