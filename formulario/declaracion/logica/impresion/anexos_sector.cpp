// The sector annexes: the lote and concession pages from one line table,
// and the per-concession additions, deductions and legal distribution as
// the box-103, box-105 and section-XII blocks over each row.
#include "formulario/declaracion/logica/impresion/anexos_sector.h"

#include <cstdint>

#include "comun/impresion/escritor.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/declaracion/logica/impresion/anexos_sector_tablas.h"
#include "formulario/declaracion/logica/impresion/hoja.h"
#include "formulario/declaracion/logica/impresion/listado.h"
#include "formulario/declaracion/logica/impresion/marco_anexos.h"

namespace impresion_declaracion {

using namespace hoja;

namespace sector {

namespace {

const utilitario::Utilitario& util() {
    static const utilitario::Utilitario u;
    return u;
}

// ------------------------------------------------- lotes and concessions

// A line of the lote and concession pages from 50 above its text: the
// label and its box, the value at 4700 or 6500, the value's box.
const Tipo kLineaSeccion{F(Fuente::Etiqueta, 300, 50), C(150, 0, 8500, 270)};
const Tipo kLineaTexto{F(Fuente::Etiqueta, 300, 50), C(150, 0, 8500, 270),
                       F(Fuente::Dato, 4700, 50)};
const Tipo kLineaValor{F(Fuente::Etiqueta, 300, 50), C(150, 0, 8500, 270),
                       F(Fuente::Dato, 6500, 50), C(6400, 0, 8500, 270)};

void anexo(const esquema::ContextoDeclaracion& ctx, const char* tabla, const char* titulo,
           LineaAnexo LineaSector::*annex) {
    impresion::DeclaracionEnviada = ctx.DesdeHistorico;
    marco::CursorPagina cursor;
    const auto abre = [&] {
        cursor.nuevaHoja();
        impresion::ImprimePos(300, 350, QString::fromUtf8(titulo), true, 8, cursor.pagina());
    };
    abre();
    bool primera = true;
    marco::LecturaFilas filas(ctx, tabla);
    std::vector<int> columnas;  // each line's, -1 for a section title
    // Every page prints the same labels and boxes: one row a line, the
    // values read into them page after page.
    std::vector<Fila> lineas;
    Repeticion repeticion;
    int y = 620;
    for (const LineaSector& ls : kLineasSector) {
        const LineaAnexo& l = ls.*annex;
        if (!l.etiqueta) continue;
        const Tipo* tipo = l.clase == Clase::Seccion ? &kLineaSeccion
                           : l.clase == Clase::T     ? &kLineaTexto
                                                     : &kLineaValor;
        lineas.push_back({y - 50, tipo, QString::fromUtf8(l.etiqueta)});
        y += 270;
    }
    while (filas.siguiente()) {
        if (columnas.empty())
            for (const LineaSector& ls : kLineasSector) {
                const LineaAnexo& l = ls.*annex;
                if (!l.etiqueta) continue;
                columnas.push_back(l.clase != Clase::Seccion ? filas.columna(l.columna) : -1);
            }
        if (!primera) abre();
        primera = false;
        std::size_t k = 0;
        for (const LineaSector& ls : kLineasSector) {
            const LineaAnexo& l = ls.*annex;
            if (!l.etiqueta) continue;
            const int columna = columnas[k];
            Fila& f = lineas[k++];
            f.dato = l.clase != Clase::Seccion ? TextoSector(l.clase, filas.valor(columna))
                                               : std::nullopt;
        }
        repeticion.escribe(ctx, lineas, cursor.pagina());
    }
}

// ---------------------------------------------------------- additions

// The box-103 item block with the amount at 10100.
const Tipo kItemConcesion{F(Fuente::Lineas, 300, 50), B(150, 0, 11700), F(Fuente::Valor, 10100, 50),
                          B(10000, 0, 11700)};
const Tipo kCabeceraAdicion{
    F(Fuente::Etiqueta, 300, 50, true, 9), C(150, 0, 11700, 270),     C(150, 270, 11700, 270),
    T(11000, 320, "Monto", true),          C(10000, 270, 11700, 540),
};
const Tipo kTotalAdicion{T(300, 50, "TOTAL ADICIONES"), C(150, 0, 11700, 540),
                         F(Fuente::Valor, 10100, 50), C(10000, 0, 11700, 540)};

QString entero(const QString& valor) { return Formato(valor, "#,###,###,##0"); }

// ---------------------------------------------------------- deductions

const Tipo kCabeceraDeduccion{
    F(Fuente::Etiqueta, 300, 50, true, 9), C(150, 0, 11000, 270),    C(150, 270, 11000, 270),
    T(9400, 320, "    Monto", true),       C(8900, 270, 11000, 540),
};
const Tipo kTotalDeduccion{T(300, 50, "TOTAL DEDUCCIONES"), C(150, 0, 11000, 270),
                           F(Fuente::Valor, 9000, 50), C(8900, 0, 11000, 270)};

// ------------------------------------------------------- distribution

// The balance line without its number text.
Tipo lineaSinNumero() {
    Tipo t;
    for (const Elemento& e : kLinea)
        if (e.fuente != Fuente::Numero || e.cuadro) t.push_back(e);
    return t;
}

}  // namespace

std::optional<QString> TextoSector(Clase clase, const QVariant& valor) {
    const bool nulo = valor.isNull();
    const QString t = nulo ? QString() : datos::TextoDe(valor);
    switch (clase) {
        case Clase::Seccion:
            return std::nullopt;
        case Clase::L:
            return AlineaDerecha(t, 16);
        case Clase::T:
            return util().RellenaTexto(t.left(30), 30);
        case Clase::FN:
            if (nulo) return std::nullopt;
            [[fallthrough]];
        case Clase::F:
            return AlineaDerecha(listado::Fecha(valor), 16);
        case Clase::AN:
            if (nulo) return std::nullopt;
            [[fallthrough]];
        case Clase::A:
            return Aplica(Regla::Monto, t);
        case Clase::Tasa:
            if (nulo) return std::nullopt;
            return AlineaDerecha(texto::Format(QVariant(t), "##0.00"), 16);
    }
    return std::nullopt;
}

int ColumnaAdicion(int item) {
    for (const ItemAdicion& i : kItemsAdicion)
        if (i.item == item) return i.columna;
    return 0;
}

}  // namespace sector

using namespace sector;

void AnexoHidrocarburos(const esquema::ContextoDeclaracion& ctx) {
    anexo(ctx, "FKXOHIDROCAR", "Anexo de Hidrocarburos", &LineaSector::hidrocarburos);
}

void AnexoMineria(const esquema::ContextoDeclaracion& ctx) {
    anexo(ctx, "FKYIMINERIA", "Anexo de Minería", &LineaSector::mineria);
}

void AdicionesConcesion(const esquema::ContextoDeclaracion& ctx) {
    impresion::DeclaracionEnviada = ctx.DesdeHistorico;
    marco::CursorPagina cursor;
    // The items' lines are the same for every concession.
    std::vector<QStringList> lineas;
    for (const ItemAdicion& i : kItemsAdicion)
        lineas.push_back(
            marco::PartesAdicion(QString::fromUtf8(marco::DescAdiciones[i.item - 1].texto), false));
    marco::LecturaFilas filas(ctx, "FKYIADMINH");
    // The concession, each item's amount and the total: columns found once.
    std::vector<int> columnas;
    QString leido;  // each amount read into one buffer
    // One page's rows, their room kept from page to page; all but the
    // amounts and the concession the same bytes on every concession's pages.
    std::vector<Fila> bloque;
    Repeticion repeticion;
    bloque.reserve(kItemsAdicion.size() + 2);
    while (filas.siguiente()) {
        if (columnas.empty()) {
            columnas.push_back(filas.columna("num_conc_lote"));
            for (const ItemAdicion& i : kItemsAdicion)
                columnas.push_back(filas.columna(QString("mto_adicion_%1").arg(i.columna)));
            columnas.push_back(filas.columna("mto_adicion_tot"));
        }
        cursor.nuevaHoja();
        bloque.clear();
        bloque.push_back(
            {300, &kCabeceraAdicion, "ADICIONES CONCESION :" + filas.texto(columnas.front())});
        int top = 840;
        for (std::size_t n = 0; n < kItemsAdicion.size(); ++n) {
            const ItemAdicion& i = kItemsAdicion[n];
            Fila f{top, &kItemConcesion, {}, 0, 0, Regla::Entero16};
            filas.texto(columnas[n + 1], leido);
            f.dato = entero(leido);
            f.lineas = lineas[n];
            f.salto = i.salto;
            bloque.push_back(std::move(f));
            top = i.salto ? 300 : top + 270 * static_cast<int>(lineas[n].size());
        }
        Fila total{top, &kTotalAdicion, {}, 0, 0, Regla::Entero16};
        filas.texto(columnas.back(), leido);
        total.dato = entero(leido);
        bloque.push_back(std::move(total));
        repeticion.escribe(ctx, bloque, cursor.pagina());
    }
}

void DeduccionesConcesion(const esquema::ContextoDeclaracion& ctx) {
    marco::CursorPagina cursor;
    int bloques = 0;
    int top = 300;
    marco::LecturaFilas leidas(ctx, "FKYIDEMINH");
    // The concession and each deduction's amount (-1: none of its own).
    std::vector<int> columnas;
    QString valor;               // each amount read into one buffer
    std::vector<Fila> filas;     // one block's rows, their room kept
    Repeticion repeticiones[2];  // the upper and the lower block of a page
    while (leidas.siguiente()) {
        if (columnas.empty()) {
            columnas.push_back(leidas.columna("num_conc_lote"));
            for (const marco::Deduccion& d : marco::Deducciones())
                columnas.push_back(*d.columna ? leidas.columna(d.columna) : -1);
        }
        if (bloques++ % 2 == 0) {
            cursor.nuevaHoja();
            top = 300;
        }
        filas.clear();
        filas.push_back(
            {top, &kCabeceraDeduccion, "DEDUCCIONES CONCESION :" + leidas.texto(columnas.front())});
        top += 540;
        std::int64_t suma = 0;
        std::size_t k = 0;
        for (const marco::Deduccion& d : marco::Deducciones()) {
            const int columna = columnas[++k];
            if (columna < 0) continue;  // box 750 has no column of its own
            leidas.texto(columna, valor);
            Fila f{top, &marco::kBloqueDeduccion, {}, 0, 0, Regla::Entero16};
            f.dato = entero(valor);
            f.lineas = d.lineas;
            filas.push_back(std::move(f));
            suma += marco::Unidades(valor);
            top += 270 * static_cast<int>(d.lineas.size());
        }
        Fila total{top, &kTotalDeduccion, {}, 0, 0, Regla::Entero16};
        total.dato = marco::TextoUnidades(suma);
        filas.push_back(std::move(total));
        repeticiones[(bloques - 1) % 2].escribe(ctx, filas, cursor.pagina());
        top += 540;  // the next title two pitches below the total
    }
}

void DistribucionLegalConc(const esquema::ContextoDeclaracion& ctx) {
    static const Tipo kLineaDistribucion = lineaSinNumero();
    marco::CursorPagina cursor;
    int bloques = 0;
    int top = 300;
    marco::LecturaFilas leidas(ctx, "FKXODISLEG");
    std::vector<int> columnas;  // the concession, then each line's
    // Every block prints the same title and labels.
    const QString titulo = QString::fromUtf8("DISTRIBUCIÓN LEGAL DE LA RENTA: CONCESIÓN ");
    std::vector<Fila> filas;     // one block's rows, their room kept
    Repeticion repeticiones[4];  // a page's four blocks
    std::vector<QString> etiquetas;
    for (const LineaDistribucion& l : kDistribucion)
        etiquetas.push_back(QString::fromUtf8(l.etiqueta));
    while (leidas.siguiente()) {
        if (columnas.empty()) {
            columnas.push_back(leidas.columna("num_conc_lote"));
            for (const LineaDistribucion& l : kDistribucion)
                columnas.push_back(leidas.columna(l.columna));
        }
        if (bloques++ % 4 == 0) {
            cursor.nuevaHoja();
            top = 300;
        }
        filas.clear();
        filas.push_back({top, &marco::kTituloSeccion, titulo + leidas.texto(columnas.front())});
        for (std::size_t k = 0; k < etiquetas.size(); ++k) {
            top += 270;
            Fila f{top, &kLineaDistribucion, etiquetas[k]};
            f.dato = leidas.texto(columnas[k + 1]);
            filas.push_back(std::move(f));
        }
        repeticiones[(bloques - 1) % 4].escribe(ctx, filas, cursor.pagina());
        top += 540;  // the next title two pitches below the last line
    }
}

}  // namespace impresion_declaracion
