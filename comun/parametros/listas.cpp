/*
 * Builds drop-down item texts from the rows of a PARAM group. Most fillers read their rows through
 * Filas, which sorts in SQL, then drop the rows that fail a test made here and lay out the rest in
 * fixed columns. ItemsTipDoc runs its own query, because its use mark and its order lie at set
 * positions of Funcion. Rows keep the order of the query throughout.
 */
#include "comun/parametros/listas.h"

#include "comun/datos/datos.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"

namespace parametros {

using texto::Left;
using texto::Mid;
using texto::Trim;

namespace {

struct Fila {
    QString argumento;
    QString funcion;
};

// Rows of a group with an optional further SQL condition built here from
// bound values only, ordered by the sort column.
std::vector<Fila> Filas(datos::Base& base, const QString& numero, const QString& condicion,
                        datos::Parametros p, int inicio, int largo, int orden) {
    // condicion joins the statement as text, so it must hold placeholders and fixed words only;
    // the values travel in p.
    QString sql = "SELECT Argumento, Funcion FROM PARAM WHERE Numero = ?" + condicion;
    // Placeholders bind by position: numero first, then the values of condicion, then the two of
    // ORDER BY. Another order would bind the wrong values.
    p.prepend(numero);
    if (orden == OrdenDescripcion) {
        sql += " ORDER BY mid(Funcion, ?, ?) COLLATE NOCASE, Argumento";
        p << inicio << largo;
    } else {
        sql += " ORDER BY Argumento";
    }
    std::vector<Fila> filas;
    const datos::Recordset rs = base.abre(sql, p);
    for (const QVariantList& f : rs.filas())
        filas.push_back({datos::TextoDe(f.value(0)), datos::TextoDe(f.value(1))});
    return filas;
}

bool MismoCodigo(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

}  // namespace

QString ItemBlanco() { return QString(75, u' '); }

QString DescripcionMostrada(const QString& tramo) {
    // Only the first 15 characters decide: a slice whose text begins at the 16th counts as blank
    // and is lost whole. Any other slice comes back untrimmed.
    return Trim(Left(tramo, 15)).isEmpty() ? QString() : tramo;
}

QStringList ItemsTipDoc(datos::Base& base, const utilitario::Utilitario& util, int posicionUso,
                        NombreTipDoc nombre) {
    const datos::Recordset rs = base.abre(
        "SELECT Argumento, Funcion FROM PARAM WHERE Numero = '044' AND mid(Funcion, ?, 1) = '1' "
        "ORDER BY mid(Funcion, 56, 2), Argumento",
        {posicionUso});
    QStringList items;
    for (const QVariantList& f : rs.filas()) {
        const QString codigo = CodigoTipoDoc(datos::TextoDe(f.value(0)));
        const QString funcion = datos::TextoDe(f.value(1));
        // Compared after formatting, so a code stored as "2" is left out just as "02" is.
        if (codigo == "02" || codigo == "03") continue;
        if (nombre == NombreTipDoc::LargoSin07 && codigo == "07") continue;
        const QString tipoDoc =
            nombre == NombreTipDoc::Corto ? Mid(funcion, 32, 11) : Mid(funcion, 1, 30);
        // Both name lengths are filled to 60, so the columns behind them start at the same place:
        // 2 + 5 + 60 puts the number length at 68.
        items << codigo + "  -  " + util.RellenaTexto(tipoDoc, 60) + Trim(Mid(funcion, 46, 2)) +
                     " " + Trim(Mid(funcion, 128, 1)) + " " + Trim(Mid(funcion, 130, 1));
    }
    return items;
}

Condicion Condicion::Excluye(const QStringList& codigos) {
    Condicion c(Tipo::Excluye);
    c.codigos_ = codigos;
    return c;
}

// An empty list lets no row through here, while for Excluye it lets every row through.
Condicion Condicion::Solo(const QStringList& codigos) {
    Condicion c(Tipo::Solo);
    c.codigos_ = codigos;
    return c;
}

Condicion Condicion::NumeroIgual(double numero) {
    Condicion c(Tipo::Numero);
    c.numero_ = numero;
    return c;
}

bool Condicion::cumple(const QString& argumento) const {
    auto enLista = [&] {
        for (const QString& c : codigos_)
            if (MismoCodigo(c, argumento)) return true;
        return false;
    };
    switch (tipo_) {
        case Tipo::Ninguna:
            return true;
        case Tipo::Excluye:
            return !enLista();
        case Tipo::Solo:
            return enLista();
        case Tipo::Numericos:
            return texto::EsNumerico(argumento);
        case Tipo::Numero:
            // Compared as numbers, so "02" and "2" both meet 2.
            return texto::Val(argumento) == numero_;
    }
    return true;
}

QStringList ItemsParam(datos::Base& base, const utilitario::Utilitario& util, const QString& numero,
                       const Condicion& condicion, int largo, int inicio, bool codigoDerecha,
                       int orden, FormaParam forma) {
    QStringList items;
    // Filas takes inicio before largo, the reverse of this function's own parameters. Both are
    // int, so a swap would compile and cut the wrong slice.
    for (const Fila& f : Filas(base, numero, QString(), {}, inicio, largo, orden)) {
        if (!condicion.cumple(f.argumento)) continue;
        // A blank description does not drop the row: its item still carries the code.
        const QString desc = DescripcionMostrada(Mid(f.funcion, inicio, largo));
        if (codigoDerecha)
            items << util.RellenaTexto(desc, 170) + f.argumento;
        else if (forma == FormaParam::Primera)
            items << util.RellenaTexto(f.argumento, 15) + QString(5, u' ') + desc;
        else
            items << desc + QString(300, u' ') + Trim(f.argumento);
    }
    return items;
}

// The system's wildcards become those of LIKE, and characters that LIKE or the escape would treat
// as special are escaped to stand for themselves: "a*_?" gives "a%\__".
QString PatronLike(const QString& patron) {
    QString p;
    for (QChar c : patron) {
        if (c == u'*')
            p += u'%';
        else if (c == u'?')
            p += u'_';
        else if (c == u'%' || c == u'_' || c == u'\\')
            p += QString(u'\\') + c;
        else
            p += c;
    }
    return p;
}

QStringList ItemsParamLike(datos::Base& base, const utilitario::Utilitario& util,
                           const QString& numero, const QString& patron, int largo, int inicio,
                           int orden) {
    QStringList items;
    // The ESCAPE character must stay the backslash that PatronLike writes; the doubled one is a
    // single backslash in the SQL.
    for (const Fila& f : Filas(base, numero, " AND Argumento LIKE ? ESCAPE '\\'",
                               {PatronLike(patron)}, inicio, largo, orden))
        items << util.RellenaTexto(f.argumento, 12) + QString(5, u' ') +
                     DescripcionMostrada(Mid(f.funcion, inicio, largo));
    return items;
}

QStringList ItemsParamFiltro(datos::Base& base, const utilitario::Utilitario& util,
                             const QString& numero, const QString& filtro, int inicio, int largo,
                             int posicionFiltro, int largoFiltro, int orden) {
    if (orden == 0) orden = OrdenDescripcion;
    // Both must be 0 to choose the pattern; with just one of them 0 the slice is compared.
    const bool patron = posicionFiltro == 0 && largoFiltro == 0;
    const std::vector<Fila> filas = patron
                                        ? Filas(base, numero, " AND Funcion LIKE ? ESCAPE '\\'",
                                                {PatronLike(filtro)}, inicio, largo, orden)
                                        : Filas(base, numero, QString(), {}, inicio, largo, orden);
    QStringList items;
    for (const Fila& f : filas) {
        // The slice is not trimmed, so a filter shorter or longer than it matches nothing. In
        // pattern mode the query has already chosen the rows.
        if (!patron && !MismoCodigo(Mid(f.funcion, posicionFiltro, largoFiltro), filtro)) continue;
        const QString desc = DescripcionMostrada(Mid(f.funcion, inicio, largo));
        // Positions count within the description, not within Funcion: with inicio 10, the 6th
        // character is the 15th of Funcion. A blank description leaves only the code and the five
        // blanks.
        items << util.RellenaTexto(f.argumento, 2) + QString(5, u' ') +
                     Mid(desc, f.argumento == "12" ? 1 : 6, 22);
    }
    return items;
}

QStringList ItemsListaParam(datos::Base& base, const QString& numero, int largo, int inicio) {
    QStringList items;
    // Sorted by code, so inicio and largo do not reach the SQL. The slice skips
    // DescripcionMostrada, so one with a blank beginning is kept.
    for (const Fila& f : Filas(base, numero, QString(), {}, inicio, largo, OrdenCodigo))
        items << f.argumento + " " + Mid(f.funcion, inicio, largo);
    return items;
}

}  // namespace parametros
