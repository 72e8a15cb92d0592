#include "formulario/importacion/leeexcel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ostream>

#include "comun/texto/texto.h"
#include "formulario/importacion/tests/libros_reales.h"
#include "pruebas/entorno.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using importacion::ErrorExcel;
using importacion::LeeExcel;

namespace {

QString Libro(const QString& nombre) { return QStringLiteral(LIBROS_PRUEBA "/") + nombre; }

QStringList Lineas(const QString& libro, const QString& tipo) {
    auto texto = LeeExcel(Libro(libro), tipo, "2018");
    QStringList lineas;
    EXPECT_TRUE(texto::LeeLineas1252(texto->ruta(), lineas));
    return lineas;
}

}  // namespace

struct CasoExcel {
    const char* libro;
    const char* tipo;
    QStringList lineas;
};

TEST(LeeExcel, EscribeLasLineasDeCadaTipo) {
    const std::vector<CasoExcel> casos = {
        // Empty rows are skipped, not the end; numbers lose trailing zeros;
        // a text that is no number gives an empty field.
        {"tipo3.xls",
         "3",
         {"Cliente uno|Gasto|1500.5|", "Dos|x||", "Tres||250|", "Cuatro||7|", "Cinco||-0.25|",
          "Seis ñandú|||"}},
        // TOTAL in any case is left out, unless a blank comes first.
        {"tipo5.xls", "5", {"A1|B1|10|d|2.5|", "total||10|||"}},
        // Items 1, 2, 10, 3..9: the tenth item's line is always long enough.
        {"tipo6.xls", "6", {"1|100|101|102|103|104|105|106|107|108|", "10||||||||||"}},
        {"tipo7.xls", "7", {"1|1|2|3|4|5|6|7|8|10|", "10||||||||||"}},
        {"tipo9.xls", "9", {"201803|250|"}},
        {"tipo9.xls", "10", {"201803|250|"}},
        // The flag: F empty gives 1; F with C, D, E empty gives 0; "99" gives
        // 0 and two characters of C; a line starting "||" is dropped.
        {"tipo4.xls",
         "4",
         {"01|b|1|cc|d|||1|", "02|b|0||||f|3.5|", "03|b|1|c|||f||", "99|b|0|AB|d||f||"}},
        {"tipo1.xls", "1", {"RU|06|20100000001|Socio|05/03/2018|1234|g|12|", "x||||||||"}},
        {"tipo11.xls", "11", {"AA|BBB||DD|EE|FFF|GGG|HH|III|JJ|KKK|LLL|MMM|NNN|OOO|PPP|QQQ|RRR|"}},
        {"tipo12.xls", "12", {"AAA|BBB|CC|DDD|EEE|FFF|G|"}},
        {"tipo3.xls", "2", {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.libro) + " tipo " + caso.tipo);
        EXPECT_EQ(Lineas(caso.libro, caso.tipo), caso.lineas);
    }
}

TEST(LeeExcel, TipoOchoEscribeLosDieciseisMeses) {
    const QStringList lineas = Lineas("tipo8.xls", "8");
    ASSERT_EQ(lineas.size(), 16);
    EXPECT_EQ(lineas[0], "201801||||||");
    EXPECT_EQ(lineas[1], "201802|Feb|1.1|||3|");
    EXPECT_EQ(lineas[11], "201812||||||");
    EXPECT_EQ(lineas[12], "201901||||||");
    EXPECT_EQ(lineas[15], "201904||||||");
}

TEST(LeeExcel, ArchivoPrivadoEn1252ConCrLfQueSeBorraAlTerminar) {
    QString ruta;
    {
        auto texto = LeeExcel(Libro("tipo3.xls"), "3", "2018");
        ruta = texto->ruta();
        EXPECT_FALSE(ruta.startsWith(LIBROS_PRUEBA));
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.permissions() & QFile::ReadOwner);
        EXPECT_FALSE(f.permissions() & (QFile::ReadOther | QFile::ReadGroup));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith("Cliente uno|Gasto|1500.5|\r\nDos|x||\r\n"));
        EXPECT_TRUE(
            bytes.endsWith("Seis \xF1"
                           "and\xFA|||\r\n"));
        // A second run gets a file of its own.
        auto otro = LeeExcel(Libro("tipo3.xls"), "3", "2018");
        EXPECT_NE(otro->ruta(), ruta);
    }
    EXPECT_FALSE(QFile::exists(ruta));
}

TEST(LeeExcel, UnLibroIlegibleSeInformaConSuNombre) {
    for (const QString nombre : {"noeslibro.xls", "noexiste.xls"}) {
        try {
            LeeExcel(Libro(nombre), "3", "2018");
            ADD_FAILURE() << nombre.toStdString();
        } catch (const ErrorExcel& e) {
            EXPECT_TRUE(e.mensaje().contains(nombre)) << e.what();
        }
    }
}

TEST(LeeExcel, UnaCeldaConSeparadorOSaltoRechazaElLibroNombrandoHojaYCelda) {
    struct Caso {
        const char* libro;
        const char* tipo;
        const char* hoja;
        const char* celda;
    };
    const std::vector<Caso> casos = {
        {"separador.xls", "3", "Gastos 2018", "B5"},
        {"salto.xls", "12", "Hoja1", "A4"},
        {"retorno.xls", "12", "Hoja1", "D4"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.libro);
        try {
            LeeExcel(Libro(c.libro), c.tipo, "2018");
            ADD_FAILURE() << "importado";
        } catch (const ErrorExcel& e) {
            EXPECT_EQ(e.mensaje(), QString("El libro %1 no se puede importar: la celda %2 de la "
                                           "hoja %3 contiene el separador \"|\" o un salto de "
                                           "línea.")
                                       .arg(Libro(c.libro), c.celda, c.hoja));
        }
    }
    // A "|" the field's first characters leave out never reaches the text.
    EXPECT_EQ(Lineas("separador_cortado.xls", "12"), QStringList{"AA|AA|AB|AA|AA|AA|A|"});
}

// Workbooks saved by Calc and by Gnumeric: a formula cell gives the result
// its workbook keeps (a number, a text, a boolean as 1, an empty result), a
// date before 1900 the day it holds, and an error value on the second sheet
// refuses nothing.
TEST(LeeExcel, LosLibrosDeCalcYGnumericDanLoQueMuestranSusCeldas) {
    for (const auto& libro : pruebas_libros::LibrosReales()) {
        SCOPED_TRACE(libro.archivo.toStdString());
        EXPECT_EQ(Lineas(libro.archivo, libro.modo), libro.lineas);
    }
}

// An error value in a column the kind reads refuses the workbook, naming
// the cell and the error, as the spreadsheet's own reading fails on it.
TEST(LeeExcel, UnValorDeErrorRechazaElLibroNombrandoLaCelda) {
    for (const QString programa : {"calc", "gnumeric"}) {
        const QString libro = Libro("reales/" + programa + "_error.xls");
        try {
            LeeExcel(libro, "3", "2018");
            ADD_FAILURE() << "importado " << programa.toStdString();
        } catch (const ErrorExcel& e) {
            EXPECT_EQ(e.mensaje(), "El libro " + libro +
                                       " no se puede importar: la celda C5 de la hoja Gastos "
                                       "contiene el error #DIV/0!.");
        }
    }
}

// The workbooks on which the spreadsheet library reads past its buffers, and
// readers that hang, allocate without bound, crash or write without end: each
// ends only the reader's process, the import is refused with the workbook's
// name and no text file is left.
TEST(LeeExcel, UnLectorQueFallaOExcedeSusLimitesSoloRechazaElLibro) {
    struct Caso {
        QString libro;
        importacion::LimitesLector limites;
    };
    importacion::LimitesLector suplente;
    suplente.programa = LECTOR_SUPLENTE;
    suplente.segundos = 3;
    suplente.memoria = qint64(256) << 20;
    suplente.archivo = qint64(8) << 20;
    std::vector<Caso> casos = {
        {Libro("hostil_pila.xls"), {}}, {Libro("hostil_monticulo.xls"), {}},
        {"cuelga.xls", suplente},       {"choca.xls", suplente},
        {"inunda.xls", suplente},
    };
#if !defined(__SANITIZE_ADDRESS__)
    // Under the sanitizers the address space is not limited.
    casos.push_back({"memoria.xls", suplente});
#endif
    // A temporary folder of its own: other tests' readers run at the same time.
    QTemporaryDir temporal;
    ASSERT_TRUE(temporal.isValid());
    const pruebas::Entorno propio("TMPDIR", temporal.path().toUtf8());
    const QStringList antes = QDir::temp().entryList({"leeexcel_*"});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.libro.toStdString());
        try {
            LeeExcel(c.libro, "3", "2018", c.limites);
            ADD_FAILURE() << "leído";
        } catch (const ErrorExcel& e) {
            EXPECT_EQ(e.mensaje(), "No se pudo leer el libro " + c.libro);
        }
    }
    EXPECT_EQ(QDir::temp().entryList({"leeexcel_*"}), antes);
}

TEST(LeeExcel, SinLectorSeInformaQueNoSePudoIniciar) {
    importacion::LimitesLector sinLector;
    sinLector.programa = "/no/existe/leelibro";
    try {
        LeeExcel(Libro("tipo3.xls"), "3", "2018", sinLector);
        ADD_FAILURE() << "leído";
    } catch (const ErrorExcel& e) {
        EXPECT_TRUE(e.mensaje().startsWith("No se pudo leer el libro " + Libro("tipo3.xls")));
        EXPECT_TRUE(e.mensaje().contains("/no/existe/leelibro"));
    }
}
