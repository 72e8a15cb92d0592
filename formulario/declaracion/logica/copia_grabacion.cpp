// The copy-back of the working detail tables into the stored ones, as a
// table of blocks run in order by the schema's copier inside the save's one
// operation: each block says when its stored rows are deleted, when it
// copies (its guard, read from the form when it runs), how the working rows
// are read and which columns do not take the working value unchanged. The
// row control value is computed for every stored row. The check before any
// write refuses annex numbers the stored tables cannot hold.
#include <QSet>
#include <memory>
#include <utility>

#include "comun/datos/control.h"
#include "comun/esquema/clave.h"
#include "comun/esquema/copiador.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/texto/texto.h"
#include "formulario/declaracion/logica/anexos.h"
#include "formulario/declaracion/logica/grabacion_pasos.h"
#include "formulario/declaracion/logica/validacion_consultas.h"

namespace declaracion::grabacion {

namespace {

using esquema::Borrado;
using esquema::DescripcionCopia;
using esquema::ReglaColumna;

// The annex tables the save numbers 1, 2, 3 ... in reading order.
bool Consecutiva(const QString& tabla) {
    static const QSet<QString> k = {"FKXOHIDROCAR", "FKYIADMINH", "FKXODISLEG", "FKZAOTRGAS",
                                    "FKYIDEMINH"};
    return k.contains(tabla.toUpper());
}

// The annex tables the save renumbers: those and the mining concessions.
bool Renumera(const QString& tabla) {
    return Consecutiva(tabla) ||
           tabla.compare(QLatin1String("FKYIMINERIA"), Qt::CaseInsensitive) == 0;
}

// A block with the common rules: the working table read whole, in its key
// order (insertion order when it has none), cNumero computed.
DescripcionCopia Bloque(const char* tabla, std::function<bool()> guarda = {}) {
    DescripcionCopia d{.tabla = QString::fromLatin1(tabla)};
    d.control = esquema::Control::Calcula;
    d.origenEntero = true;
    d.guarda = std::move(guarda);
    const esquema::Tabla* t = esquema::trabajoDe(d.tabla);
    d.orden = t && t->tieneClave() ? t->clave : QStringList{QStringLiteral("rowid")};
    return d;
}

DescripcionCopia SoloBorra(const char* tabla) {
    DescripcionCopia d{.tabla = QString::fromLatin1(tabla)};
    d.soloBorra = true;
    return d;
}

ReglaColumna AnexoConsecutivo() {
    return ReglaColumna::numerada(
        QStringLiteral("nro_anexo"),
        [](const datos::Fila&, int i) { return QVariant(anexos::AnexoConsecutivo(i)); }, {});
}

// The trial balance's result account ("891"/"89" by the plan), boxes 240-243.
void GrabaCuentaResultado(datos::Base& base, const EntradaGrabacion& e, const Casillas& cas,
                          const FormularioGrabacion& f) {
    const QString plan = f.PlanContable();
    const QString cuenta = plan == QLatin1String("1")   ? QStringLiteral("891")
                           : plan == QLatin1String("2") ? QStringLiteral("89")
                                                        : QString();
    if (cuenta.isEmpty()) return;
    const esquema::Tabla& t = esquema::tabla(QStringLiteral("FKZABALANCE"));
    esquema::ClaveDeclaracion clave;
    clave.docId = e.ruc;
    clave.periodo = e.ejercicio;
    clave.formulario = e.formulario;
    const datos::Recordset rs = base.abre("SELECT * FROM " + esquema::ident(t.nombre) + " WHERE " +
                                              clave.condicion() + " AND codigo = ?",
                                          clave.parametros() << cuenta);
    const bool nueva = rs.vacio();
    datos::Fila fila;
    if (nueva) {
        fila = clave.fila();
        fila.pon("codigo", cuenta);
    } else {
        fila = rs.fila();
    }
    // the box texts as the boxes show them
    fila.pon("cuenta_bal_a", cas.txtValor[240].Text());
    fila.pon("cuenta_bal_p", cas.txtValor[241].Text());
    fila.pon("result_nat_p", cas.txtValor[242].Text());
    fila.pon("result_nat_g", cas.txtValor[243].Text());
    fila.pon("cnumero", QVariant());
    fila.pon("cnumero", datos::CalculaControl(EnOrden(t, fila), t.columnasControl));
    if (nueva) {
        esquema::inserta(base, t.nombre, fila);
    } else {
        datos::Fila cambios;
        for (const char* c :
             {"cuenta_bal_a", "cuenta_bal_p", "result_nat_p", "result_nat_g", "cnumero"})
            cambios.pon(c, fila.valor(c));
        esquema::actualiza(base, t.nombre, cambios, fila.solo(t.clave));
    }
}

// The copy-back's blocks in their order; their guards read the form when
// the copier runs them.
std::vector<DescripcionCopia> BloquesCopia(datos::Base& base, const EntradaGrabacion& e,
                                           const Casillas& cas, const FormularioGrabacion& f) {
    const auto renta = [&f] { return GuardaRenta(f); };
    const auto sector = [&f] {
        return f.Modelo().Mineria() == calculo::SiNo::Si ||
               f.Modelo().Hidrocarburos() == calculo::SiNo::Si;
    };
    std::vector<DescripcionCopia> b;

    // ---- financial-statement details, donations, non-domiciled, trial balance, by taxpayer
    b.push_back(Bloque("FKXECASEF", renta));
    b.push_back(Bloque("FKZIDONAC", [&f, &cas] {
        return GuardaRenta(f) && f.Modelo().Elegido(ModeloRespuestas::Familia::Donaciones, 1) &&
               !texto::Trim(cas.txtValor[227].Text()).isEmpty() && cas.txtValor[227].Enabled();
    }));
    b.push_back(Bloque("FKXEGNDOMRRTA", renta));
    {
        DescripcionCopia d = Bloque("FKZABALANCE", [&f] {
            return GuardaRenta(f) && f.Modelo().BalanceComprobacion() == calculo::SiNo::Si;
        });
        // the working trial balance has no key of its own
        esquema::ClaveDeclaracion clave;
        clave.docId = e.ruc;
        clave.periodo = e.ejercicio;
        clave.formulario = e.formulario;
        d.reglas = esquema::ReglasDeClave(clave);
        d.reglas.push_back(ReglaColumna::literal(QStringLiteral("indica"), QVariant()));
        d.despues = [&base, &e, &cas, &f] { GrabaCuentaResultado(base, e, cas, f); };
        b.push_back(std::move(d));
    }
    {
        DescripcionCopia d = Bloque("FKXEDETVAR", renta);
        d.reglas.push_back(ReglaColumna::literal(QStringLiteral("doc_id_d"), e.ruc));
        b.push_back(std::move(d));
    }

    // ---- mining concessions and hydrocarbon lots
    {
        auto inicio = std::make_shared<int>(1);
        DescripcionCopia d = Bloque("FKYIMINERIA", [&base, &f, inicio] {
            if (f.Modelo().Mineria() != calculo::SiNo::Si || !GuardaRenta(f)) return false;
            *inicio = anexos::InicioMineria(validacion::CuentaMineras(base, QStringLiteral("1")));
            return true;
        });
        d.orden.prepend(QStringLiteral("nro_anexo"));
        d.reglas.push_back(ReglaColumna::numerada(
            QStringLiteral("nro_anexo"),
            [inicio](const datos::Fila& f, int i) {
                const QVariant v = f.valor(QStringLiteral("nro_anexo"));
                return QVariant(anexos::AnexoMineria(v.isNull() ? -1 : v.toInt(), *inicio, i));
            },
            {QStringLiteral("nro_anexo")}));
        b.push_back(std::move(d));
    }
    {
        DescripcionCopia d = Bloque("FKXOHIDROCAR", [&f] {
            return f.Modelo().Hidrocarburos() == calculo::SiNo::Si && GuardaRenta(f) &&
                   f.Identificacion().Habilitada(calculo::Pregunta::Hidrocarburos);
        });
        b.push_back(std::move(d));
    }

    // ---- additions and deductions, per-record details
    b.push_back(SoloBorra("FKYIADMINH"));
    b.push_back(SoloBorra("FKXODISLEG"));
    b.push_back(Bloque("FKYAADICDEDUC", [sector] { return !sector(); }));
    b.push_back(SoloBorra("FKXUOTRAS"));
    {
        // one guard for these four, tested once
        auto guarda = std::make_shared<bool>(false);
        DescripcionCopia d = Bloque("FKYIADMINH", [guarda, sector, renta] {
            *guarda = sector() && renta();
            return *guarda;
        });
        d.borrado = Borrado::Ninguno;
        b.push_back(std::move(d));
        const auto misma = [guarda] { return *guarda; };
        d = Bloque("FKXODISLEG", misma);
        d.borrado = Borrado::Ninguno;
        b.push_back(std::move(d));
        d = Bloque("FKXUOTRAS", misma);
        d.borrado = Borrado::Ninguno;
        b.push_back(std::move(d));
        d = Bloque("FKZAOTRGAS", misma);
        d.borrado = Borrado::BajoGuarda;
        b.push_back(std::move(d));
    }
    {
        DescripcionCopia d = Bloque("FKYIDEMINH", [sector, renta] { return sector() && renta(); });
        b.push_back(std::move(d));
    }

    // ---- assets out of use, reorganised companies, credits, partners, shrinkage
    b.push_back(Bloque("FKXUDESUSO", renta));
    b.push_back(Bloque("FKXUREOEMP", renta));
    {
        DescripcionCopia d = Bloque("FKZECREDITOS", renta);
        // the text of the value, a missing one "" (a text column holds texts or NULL)
        d.reglas.push_back(ReglaColumna::sql(QStringLiteral("det_credito"),
                                             "coalesce(CAST(det_credito AS TEXT), '')"));
        b.push_back(std::move(d));
    }
    b.push_back(Bloque("FKXESOCIOS", renta));
    b.push_back(Bloque("FKXEMERMAS", renta));

    // ---- impairment, royalties, losses, contracts, representation, monthly bases
    {
        DescripcionCopia d = Bloque("FKXEDESMEDROS", renta);
        // a notary's destruction keeps 1 in the key's justice-of-the-peace column
        d.reglas.push_back(ReglaColumna::sql(
            QStringLiteral("id_juzg_paz"),
            "CASE WHEN ind_destruccion IS NOT NULL AND val(ind_destruccion) = 2 THEN id_juzg_paz "
            "ELSE '1' END"));
        b.push_back(std::move(d));
    }
    b.push_back(Bloque("FKXEREGALIAS", renta));
    b.push_back(Bloque("FKXEPEREXTRA", renta));
    b.push_back(Bloque("FKXUOPERFIN", renta));
    b.push_back(Bloque("FKYUGASREP", renta));
    {
        DescripcionCopia d = Bloque("FKYUDETBAS", renta);
        d.origenEntero = false;  // the rows of the declaration's key only
        // the kinds of the assistants' monthly rows, case counting (the
        // column compares without case; its text does not)
        d.condicionOrigen = QStringLiteral("CAST(tipo AS TEXT) COLLATE BINARY IN ('T', 'P', 'V')");
        b.push_back(std::move(d));
    }
    for (DescripcionCopia& d : b)
        if (!d.soloBorra && Consecutiva(d.tabla)) d.reglas.push_back(AnexoConsecutivo());
    return b;
}

}  // namespace

void CopiaDetalles(datos::Base& base, const EntradaGrabacion& e, const Casillas& cas,
                   const FormularioGrabacion& f) {
    esquema::Copiador c(esquema::ContextoDeclaracion::Para(base, e.ruc, e.ejercicio, e.formulario));
    for (const DescripcionCopia& d : BloquesCopia(base, e, cas, f))
        c.copia(d, esquema::Sentido::Grabacion);
}

}  // namespace declaracion::grabacion

namespace declaracion {

bool AnexosValidos(datos::Base& base, const EntradaGrabacion& e, const Casillas& cas,
                   const FormularioGrabacion& f) {
    using namespace grabacion;
    // the annex tables that this save would copy, with their stored keys
    esquema::Copiador c(esquema::ContextoDeclaracion::Para(base, e.ruc, e.ejercicio, e.formulario));
    bool valida = true;
    for (const DescripcionCopia& d : BloquesCopia(base, e, cas, f)) {
        if (d.soloBorra || !Renumera(d.tabla) || (d.guarda && !d.guarda())) continue;
        const esquema::Tabla& t = esquema::tabla(d.tabla);
        const int anexo = t.clave.indexOf(QStringLiteral("nro_anexo"));
        if (anexo >= 0 && Consecutiva(d.tabla)) {
            // numbers 1 .. n in the key: no key repeats, the last number is the highest
            const int n = c.filasPrevistas(d, esquema::Sentido::Grabacion);
            if (n > 0 && anexos::AnexoConsecutivo(n - 1) > anexos::kMaximo) valida = false;
            if (!valida) break;
            continue;
        }
        const std::vector<QVariantList> claves = c.clavesPrevistas(d, esquema::Sentido::Grabacion);
        QSet<QString> vistas;
        vistas.reserve(static_cast<qsizetype>(claves.size()));
        for (const QVariantList& k : claves) {
            if (anexo >= 0 && k.value(anexo).toInt() > anexos::kMaximo) valida = false;
            // the stored key compares without case (the whole key upper-cased
            // at once: the separators have no case)
            QString clave;
            clave.reserve(64);
            for (const QVariant& v : k) {
                if (v.isNull())
                    clave += QChar(1);
                else
                    clave += v.toString();
                clave += QChar(0);
            }
            const qsizetype antes = vistas.size();
            vistas.insert(std::move(clave).toUpper());
            if (vistas.size() == antes) valida = false;
        }
        if (!valida) break;
    }
    return valida;
}

}  // namespace declaracion
