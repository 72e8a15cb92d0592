#pragma once
// Readers of the parameter table PARAM (QtCore only). Rows are grouped by a
// three-digit Numero; Argumento is the code within the group and Funcion a
// fixed-column text read by character position from 1 (a slice that runs
// past the end is shorter, one that starts past it is empty).
//
// Groups read here: "030" departments (two-character code), "031" provinces
// (four), "001" districts (the six-character location code), "044" document
// types (130-character record: 1-30 long name, 32-42 short name, 46-47 number
// length, 56-57 display order, 59-103 use marks, 128 data-kind mark, 130
// length-rule mark), "404" tax-unit amounts by the date they hold from.
//
// Every call runs its own read on the database, unless a GruposPorTrabajo,
// a GruposLeidosUnaVez or a FilasRecordadas::Uso lives (below). Codes,
// groups and years are bound, never spliced. A failing read throws
// datos::ErrorBase; a missing row is no error.
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace datos {
class Base;
}
namespace utilitario {
class Utilitario;
}

namespace parametros {

// Names of the three levels of a location code, trimmed; "" when the row is
// missing. Department: positions 1-25 of "030" for the first two characters;
// province: 1-30 of "031" for the first four; district: 1-30 of "001" for the
// whole code as passed.
QString DescDepartamento(datos::Base& base, const QString& ubigeo);
QString DescProvincia(datos::Base& base, const QString& ubigeo);
QString DescDistrito(datos::Base& base, const QString& ubigeo);
// "department-province-district" (positions 1-26, 1-26 and 1-31, trimmed; a
// missing level gives an empty name between its dashes); "" for a blank code.
QString DescUbigeo(datos::Base& base, const QString& ubigeo);

// The tax-unit amount of the latest "404" year not after the given one,
// years compared as text ("201812" counts as 2018, "18" finds nothing), as a
// number's shortest text ("00004150.00" gives "4150"); "" when none holds.
QString ObtieneUIT(datos::Base& base, const QString& anio);

// Name of a document type (trimmed code): kind 1 the long name (1-30), any
// other kind the short one (32-42), with their blanks; "" when missing.
QString DescTipoDocumento(datos::Base& base, const QString& codigo, int tipo);

// The document type exists and, for a use position above 0, holds "1" there.
// The codes "2" and "3" are never allowed (no read).
bool TipoDocPermitido(datos::Base& base, const QString& codigo, int posicionUso);

// The row of the group (as passed) and the trimmed code exists.
bool ExisteParam(datos::Base& base, const QString& numero, const QString& codigo);

// The slice of Funcion of the row with the group and the code as passed,
// untrimmed; "" when missing. A "044" slice that reads "OTROS" gives "".
QString DescParam(datos::Base& base, const QString& numero, const QString& codigo, int largo,
                  int inicio);

// The document number fits the type: neither blank; the "044" row of the code
// read as a number ("06" finds "6", a non-number finds "0"); the length rule
// (mark 0: not longer than the length; any other: exactly it, counted on the
// trimmed number); the characters by the utility's ValidaNumeroDoc (data-kind
// mark 0, the number as passed) or ValidaNumeroDoc2.
bool DatosTipoDoc(datos::Base& base, const utilitario::Utilitario& util, const QString& codigo,
                  const QString& numero);
// The same rule on a "044" row already read (its Funcion), for callers that
// check many numbers of one type; the blank code and number are theirs.
bool NumeroSegunTipo(const utilitario::Utilitario& util, const QString& funcion,
                     const QString& numero);
// That row's rule read once (its length, exact or at most, and whether it
// takes digits only), for a check of many numbers without reading it again.
struct ReglaNumero {
    int largo = 0;
    bool exacto = false;
    bool soloDigitos = false;
};
ReglaNumero LeeReglaNumero(const QString& funcion);
bool NumeroSegunTipo(const utilitario::Utilitario& util, const ReglaNumero& regla,
                     const QString& numero);
// Funcion of the row with the group and the code as passed, untrimmed;
// nothing when the row is missing.
std::optional<QString> FuncionParam(datos::Base& base, const QString& numero,
                                    const QString& codigo);

// One entry of a grid column's value list: the stored value and the text
// shown in its place.
struct EntradaValor {
    QVariant valor;
    QString texto;
    bool operator==(const EntradaValor&) const = default;
};
using EntradasValor = std::vector<EntradaValor>;

// Every "044" row in the order of its code's number: the code's number (a
// code that is no number keeps its text, left-padded to two characters) and
// the short name with its blanks.
EntradasValor EntradasTipDoc(datos::Base& base);
// cod_ubigeo of every row of a table of the schema, in code order: the code
// and its DescUbigeo; a null code gives an empty value and text. A table
// outside the schema throws datos::ErrorBase(ErrTablaNoExiste).
EntradasValor EntradasUbigeos(datos::Base& base, const QString& tabla);
// Every row of the group in the order of its code's number: the code's number
// (numerico) or the code as read, and the slice of Funcion untrimmed.
EntradasValor EntradasParam(datos::Base& base, const QString& numero, int inicio, int largo,
                            bool numerico);

// While one lives, EntradasTipDoc and EntradasParam read each group of a base
// once and give the same rows again: for a window's load, which fills many
// lists from the same groups and writes nothing to PARAM. Nested ones share
// the outermost's rows.
class GruposLeidosUnaVez {
public:
    GruposLeidosUnaVez();
    ~GruposLeidosUnaVez();
    GruposLeidosUnaVez(const GruposLeidosUnaVez&) = delete;
    GruposLeidosUnaVez& operator=(const GruposLeidosUnaVez&) = delete;

private:
    bool propio_ = false;
};

// While one lives, a look-up of one row (the names of a location, of a
// document type, DescParam, ExisteParam, FuncionParam, DatosTipoDoc,
// TipoDocPermitido) reads the row's whole group once and answers from it,
// codes compared as the key compares them: for a printout job, which looks
// up a code on every printed row and writes nothing to PARAM. Nested ones
// share the outermost's groups.
class GruposPorTrabajo {
public:
    GruposPorTrabajo();
    ~GruposPorTrabajo();
    // One lives on this thread: a look-up above answers from its groups.
    static bool Vive();
    GruposPorTrabajo(const GruposPorTrabajo&) = delete;
    GruposPorTrabajo& operator=(const GruposPorTrabajo&) = delete;

private:
    bool propio_ = false;
};

// The rows a window's checks ask on every accept (its document type, its
// district), kept by the window: while an Uso of them lives, a look-up of
// one row (as GruposPorTrabajo lists them) reads a row not yet asked and
// answers a row asked before, its absence too, from what was read. A
// GruposPorTrabajo alive answers first. For a dialog, which writes nothing
// to PARAM.
class FilasRecordadas {
public:
    struct Filas;

    FilasRecordadas();
    ~FilasRecordadas();
    FilasRecordadas(const FilasRecordadas&) = delete;
    FilasRecordadas& operator=(const FilasRecordadas&) = delete;

    class Uso {
    public:
        explicit Uso(FilasRecordadas& filas);
        ~Uso();
        Uso(const Uso&) = delete;
        Uso& operator=(const Uso&) = delete;

    private:
        Filas* antes_;
    };

private:
    std::unique_ptr<Filas> filas_;
};

// A document-type code in two characters: a number formatted "00", any other
// text left-padded with blanks.
QString CodigoTipoDoc(const QString& argumento);

}  // namespace parametros
