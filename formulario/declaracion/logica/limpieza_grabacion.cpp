// The clean-up of the sections the answers switched off, before the save
// writes anything, and the late one after the copy-back. Each block is a
// condition and its steps, in order: clearing a box runs the engine (the
// boxes that depend on it may change again), so the order and the repeats
// are part of what a block does. Every statement runs inside the save's
// all-or-nothing operation; a failure throws to it.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/esquema.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/filas_casilla.h"
#include "formulario/declaracion/logica/grabacion_pasos.h"

namespace declaracion::grabacion {

namespace {

using Rango = RangoCasillas;

struct PasoLimpieza {
    enum class Tipo { Limpia, BorraDet, BorraTrabajo, BorraAsistente };
    Tipo tipo;
    std::vector<int> casillas;    // Limpia
    std::vector<Rango> rangos;    // BorraDet: VAL(CASILLA) in one of them
    const char* tabla = nullptr;  // BorraTrabajo
    QVariant casilla;             // BorraTrabajo: null for every row of the key
    std::vector<QString> tipos;   // BorraAsistente: TIPO_ASIST of TMPACTA
};

PasoLimpieza limpia(std::initializer_list<int> c) {
    return {PasoLimpieza::Tipo::Limpia, c, {}, nullptr, {}, {}};
}
PasoLimpieza borraDet(const std::vector<Rango>& r) {
    return {PasoLimpieza::Tipo::BorraDet, {}, r, nullptr, {}, {}};
}
PasoLimpieza borraTrabajo(const char* tabla, const QVariant& casilla = {}) {
    return {PasoLimpieza::Tipo::BorraTrabajo, {}, {}, tabla, casilla, {}};
}
PasoLimpieza borraAsistente(std::initializer_list<const char*> t) {
    std::vector<QString> tipos;
    for (const char* x : t) tipos.push_back(QString::fromLatin1(x));
    return {PasoLimpieza::Tipo::BorraAsistente, {}, {}, nullptr, {}, tipos};
}

// The financial-statement detail boxes (895 is not one of them) and the
// short list the hydrocarbon block deletes.
const std::vector<Rango> kDetalleEF = {{833, 838}, {861, 868}, {881, 894}, {896, 899}};
const std::vector<Rango> kDetalleEFCorta = {{861, 864}, {881, 894}, {896, 899}};

std::vector<PasoLimpieza> sectorSinRenta(const std::vector<Rango>& estados) {
    return {limpia({100, 101, 103, 105, 106, 107, 120, 110, 113, 111, 108}),
            limpia({686}),
            borraTrabajo("TMPFKXEDETVAR", QStringLiteral("150")),
            borraTrabajo("TMPFKZECREDITOS", QStringLiteral("105")),
            borraDet({{520, 554}}),
            borraDet({{727, 752}}),
            borraDet({{590, 590}, {600, 600}}),
            borraDet(estados),
            limpia({108, 110, 610, 686}),
            limpia({100, 101, 103, 105, 106, 107, 120, 110, 111, 108})};
}

using Parte = ModeloIdentificacion::Parte;

bool Apagada(const FormularioGrabacion& f, Parte p) { return !f.Identificacion().Encendida(p); }

const QString kClaveTrabajo =
    QStringLiteral("TIP_DOC_D=6 AND DOC_ID_D=? AND PERIODO=? AND FORMULARIO=?");

// A block's condition reads the answers, the pages and the boxes as they
// stand when it runs.
struct BloqueLimpieza {
    bool (*condicion)(const FormularioGrabacion&, const Casillas&);
    std::vector<PasoLimpieza> pasos;
};

const std::vector<BloqueLimpieza>& BloquesLimpieza() {
    static const std::vector<BloqueLimpieza> kBloques = {
        // A: no credits against the income tax, or income not subject to it
        {[](const FormularioGrabacion& f, const Casillas&) {
             return Apagada(f, Parte::Creditos) || f.Modelo().Inafecto() == calculo::SiNo::Si;
         },
         {limpia({100, 101, 106, 107}), borraDet({{520, 554}}), limpia({103, 105}),
          borraDet(kDetalleEF), limpia({108}), borraTrabajo("TMPFKXEDETVAR", QStringLiteral("150")),
          limpia({110, 113, 111}), borraTrabajo("TMPFKZARTAFTEEXT", 123), limpia({123}),
          borraTrabajo("TMPFKZECREDITOS"), limpia({136, 125, 134, 504}), borraDet({{202, 204}}),
          limpia({127}), borraAsistente({"4", "8"}),
          limpia({128, 130, 129, 124, 506, 131, 110, 610, 686})}},
        // B: hydrocarbons without the income-tax tab
        {[](const FormularioGrabacion& f, const Casillas&) {
             return f.Modelo().Hidrocarburos() == calculo::SiNo::Si && Apagada(f, Parte::Renta);
         },
         sectorSinRenta(kDetalleEFCorta)},
        // C: mining without the income-tax tab
        {[](const FormularioGrabacion& f, const Casillas&) {
             return f.Modelo().Mineria() == calculo::SiNo::Si && Apagada(f, Parte::Renta);
         },
         sectorSinRenta(kDetalleEF)},
        // D: mining without the credits tab. The rows go before the boxes:
        // clearing a box makes the engine total the rows again, and box 128
        // would come back from payment rows deleted right after it.
        {[](const FormularioGrabacion& f, const Casillas&) {
             return f.Modelo().Mineria() == calculo::SiNo::Si && Apagada(f, Parte::Creditos);
         },
         {borraTrabajo("TMPFKZECREDITOS", QStringLiteral("136")),
          borraTrabajo("TMPFKZECREDITOS", QStringLiteral("125")),
          borraTrabajo("TMPFKZECREDITOS", QStringLiteral("129")), borraAsistente({"4"}),
          borraAsistente({"8"}), borraAsistente({"9"}), borraTrabajo("TMPFKZARTAFTEEXT", 123),
          borraDet({{202, 202}}), borraDet({{203, 203}}), borraDet({{204, 204}}),
          limpia({123, 136, 134, 126, 125, 504, 127}),
          limpia({128, 130, 124, 129, 506, 131, 279})}},
        // E: no reorganised companies without box 278
        {[](const FormularioGrabacion&, const Casillas& cas) {
             return texto::Trim(cas.txtValor[278].Text()).isEmpty();
         },
         {borraTrabajo("TMPFKXUREOEMP", QStringLiteral("278"))}},
    };
    return kBloques;
}

const BloqueLimpieza& BloqueLimpiezaTardia() {
    static const BloqueLimpieza kTardio = {
        [](const FormularioGrabacion& f, const Casillas&) {
            return f.Modelo().Mineria() == calculo::SiNo::Si && Apagada(f, Parte::Renta);
        },
        {limpia({108}), borraDet(kDetalleEF), borraDet({{108, 108}})}};
    return kTardio;
}

void CorreLimpieza(datos::Base& base, const EntradaGrabacion& e, Casillas& cas,
                   const FormularioGrabacion& f, const BloqueLimpieza& bloque) {
    if (!bloque.condicion(f, cas)) return;
    for (const PasoLimpieza& p : bloque.pasos) {
        const datos::Parametros clave{e.ruc, e.ejercicio, e.formulario};
        switch (p.tipo) {
            case PasoLimpieza::Tipo::Limpia:
                // each box emptied runs its change before the next
                for (int n : p.casillas) cas.txtValor[n].setText(QString());
                break;
            case PasoLimpieza::Tipo::BorraDet:
                BorraCasillasDeRangos(base, e.ruc, e.ejercicio, e.formulario, p.rangos);
                break;
            case PasoLimpieza::Tipo::BorraTrabajo: {
                const QString tabla =
                    esquema::ident(esquema::tabla(QString::fromLatin1(p.tabla)).nombre);
                datos::Parametros v = clave;
                QString sql = "DELETE FROM " + tabla + " WHERE " + kClaveTrabajo;
                if (!p.casilla.isNull()) {
                    sql += QStringLiteral(" AND CASILLA=?");
                    v << p.casilla;
                }
                datos::EjecutaEscritura(base, sql, v);
                break;
            }
            case PasoLimpieza::Tipo::BorraAsistente: {
                // the working assistant rows belong to the open declaration only
                QStringList marcas;
                datos::Parametros v;
                for (const QString& t : p.tipos) {
                    marcas << QStringLiteral("?");
                    v << t;
                }
                datos::EjecutaEscritura(
                    base, "DELETE FROM TMPACTA WHERE TIPO_ASIST IN (" + marcas.join(",") + ")", v);
                break;
            }
        }
    }
}

}  // namespace

void LimpiaSecciones(datos::Base& base, const EntradaGrabacion& e, Casillas& cas,
                     const FormularioGrabacion& f) {
    for (const BloqueLimpieza& b : BloquesLimpieza()) CorreLimpieza(base, e, cas, f, b);
}

void LimpiaMineria(datos::Base& base, const EntradaGrabacion& e, Casillas& cas,
                   const FormularioGrabacion& f) {
    CorreLimpieza(base, e, cas, f, BloqueLimpiezaTardia());
}

}  // namespace declaracion::grabacion
