// The workbook stream's own reading: the days FreeXL cannot write, and the
// streams the fuzz target keeps as regression inputs (their first byte 0
// marks a stream): a text result continued in a CONTINUE record, a chart's
// substream inside the sheet, a day before 1904, and streams that do not
// hold together.
#include "formulario/importacion/valores_libro.h"

#include <gtest/gtest.h>

#include <QFile>
#include <ostream>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using importacion::ClaseFormato;
using importacion::ValorCelda;
using importacion::ValoresLibro;

namespace {

std::optional<ValoresLibro> Flujo(const char* nombre) {
    QFile f(QStringLiteral(REGRESION_VALORES "/") + nombre);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nombre;
    return ValoresLibro::DeFlujo(f.readAll().mid(1));
}

}  // namespace

TEST(ValoresLibro, LosDiasComoLosNumeraElFormato) {
    const struct {
        double serie;
        ClaseFormato clase;
        const char* iso;
    } casos[] = {
        {1, ClaseFormato::Fecha, "1900-01-01"},
        {59, ClaseFormato::Fecha, "1900-02-28"},
        {60, ClaseFormato::Fecha, "1900-02-29"},  // the day that never was
        {61, ClaseFormato::Fecha, "1900-03-01"},
        {0, ClaseFormato::Fecha, "1899-12-31"},
        {-290, ClaseFormato::Fecha, "1899-03-16"},
        {43266.5, ClaseFormato::FechaHora, "2018-06-15 12:00:00"},
        {-0.25, ClaseFormato::FechaHora, "1899-12-30 18:00:00"},
        {0.75, ClaseFormato::Hora, "18:00:00"},
        {1e9, ClaseFormato::Fecha, ""},
    };
    const ValoresLibro v;
    for (const auto& c : casos) EXPECT_EQ(v.fechaIso(c.serie, c.clase), c.iso) << c.serie;
}

TEST(ValoresLibro, RegistrosDelFlujo) {
    const auto continuada = Flujo("cadena_continuada");
    ASSERT_TRUE(continuada);
    const ValorCelda* texto = continuada->celda(3, 1);
    ASSERT_TRUE(texto);
    EXPECT_EQ(texto->tipo, ValorCelda::Tipo::Texto);
    EXPECT_TRUE(texto->formula);
    EXPECT_EQ(texto->texto, QString("abcdeñandú"));

    const auto grafico = Flujo("grafico_anidado");
    ASSERT_TRUE(grafico);
    EXPECT_FALSE(grafico->celda(3, 0));
    ASSERT_TRUE(grafico->celda(3, 1));
    EXPECT_EQ(grafico->celda(3, 1)->tipo, ValorCelda::Tipo::Error);
    EXPECT_EQ(grafico->celda(3, 1)->texto, "#N/A");

    const auto dia = Flujo("dia_antes_de_1904");
    ASSERT_TRUE(dia);
    ASSERT_TRUE(dia->celda(3, 0));
    EXPECT_EQ(dia->celda(3, 0)->clase, ClaseFormato::Fecha);
    EXPECT_EQ(dia->fechaIso(dia->celda(3, 0)->numero, ClaseFormato::Fecha), "1903-12-26");

    EXPECT_FALSE(Flujo("hoja_fuera_del_flujo"));
    EXPECT_FALSE(Flujo("registro_cortado"));
    // no OLE container: FreeXL alone reads it
    const auto ninguno = ValoresLibro::DeBytes("no es un libro");
    ASSERT_TRUE(ninguno);
    EXPECT_TRUE(ninguno->todas().isEmpty());
}
