// The declaration form's load: seven stages, in order, for a new, a stored
// and a sent declaration. Every working table is refilled inside one
// all-or-nothing operation, from the first delete to the end of the finish:
// a failure rolls the whole refill back, is told once after the rollback, and
// the form is not shown. Messages raised meanwhile wait for the end.
#include <QBoxLayout>
#include <QGridLayout>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "comun/parametros/parametros.h"
#include "comun/sentencias/sentencias.h"
#include "comun/texto/texto.h"
#include "formulario/controles/puntero.h"
#include "formulario/controles/vb.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/logica/balance/totales.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/llenado.h"

namespace declaracion {

namespace {

using controles::ControlDatos;
using controles::GrillaDatos;

// The sixteen amounts of the trial balance, in column order.
const char* const kImportes[16] = {"saldos_ini_d", "saldos_ini_h", "mov_ejerci_d", "mov_ejerci_h",
                                   "suma_mayor_d", "suma_mayor_h", "saldo_deudor", "saldo_acreed",
                                   "tran_cance_d", "tran_cance_h", "cuenta_bal_a", "cuenta_bal_p",
                                   "result_nat_p", "result_nat_g", "impli_niif_d", "impli_niif_h"};

}  // namespace

// ------------------------------------------------------------------ copies

esquema::ContextoDeclaracion FrmKXI::contextoCarga(const QString& ruc, bool historico) const {
    esquema::ClaveDeclaracion k;
    k.docId = ruc;
    k.periodo = estado::Ejercicio;
    k.formulario = estado::Formulario;
    if (historico) k.correl = Correlativo();
    return {estado::Base(),     k,         estado::Ejercicio,
            estado::Formulario, historico, historico ? Correlativo() : QString()};
}

void FrmKXI::CopiaTablaDetalle(const QString& tabla, int sentido, const QString& ruc) {
    const bool carga = sentido == 1;
    // a save reads the working table only
    esquema::Copiador c(contextoCarga(ruc, carga && DesdeHistorico()));
    c.copia(DescripcionCarga(tabla, carga && DesdeHistorico()),
            carga ? esquema::Sentido::Carga : esquema::Sentido::Grabacion);
}

void FrmKXI::CopiaCasillasDET(const QString& tabla, int sentido, const QString& ruc,
                              FiltroCasillas filtro) {
    const bool carga = sentido == 1;
    const esquema::Tabla* t = esquema::almacenadaDe(tabla);
    if (!t || t->nombre.compare(QLatin1String("DET"), Qt::CaseInsensitive) != 0)
        throw datos::ErrorBase(datos::ErrTablaNoExiste,
                               "No se encuentra la tabla de casillas '" + tabla + "'.");
    esquema::DescripcionCopia d{.tabla = QStringLiteral("DET")};
    if (!carga) {
        d.condicion = CondicionCasillas(filtro);
        d.parametrosCondicion = ParametrosCasillas(filtro);
    }
    esquema::Copiador c(contextoCarga(ruc, carga && DesdeHistorico()));
    c.copia(d, carga ? esquema::Sentido::Carga : esquema::Sentido::Grabacion);
}

// ------------------------------------------------------------ grids, lists

void FrmKXI::RefrescaGrilla(const QString& tabla, ControlDatos& dc, GrillaDatos& grilla) {
    // The data control counts its rows when it refreshes: one refresh shows
    // them all (the toolkit's extra moves and refreshes change nothing here).
    comunes::RefrescaData(dc, "SELECT * FROM " + esquema::ident(esquema::tabla(tabla).nombre),
                          grilla);
}

void FrmKXI::enlaza(Enlace enlace, const QString& datos, const QString& grilla,
                    const QString& fuente) {
    ControlDatos* dc = Datos(datos);
    auto* g = GrillaConstruida(grilla) ? Control<GrillaDatos>(grilla) : nullptr;
    if (!dc || (!g && GrillaConstruida(grilla)))
        throw datos::ErrorBase(datos::ErrCampoNoExiste,
                               "Elemento no encontrado en esta colección: " + grilla);
    (void)enlace;  // both ways end showing every row of the record source
    if (GrillaConstruida(grilla)) {
        comunes::RefrescaData(*dc, fuente, *g);
        return;
    }
    // A grid not built yet is bound to the refreshed control when it is.
    dc->setRecordSource(fuente);
    dc->setDatabaseName(estado::ArchivoBase);
    dc->Refresh();
}

void FrmKXI::cargaLista(const ListaCarga& l) {
    const QString grilla = QString::fromLatin1(l.grilla);
    if (GrillaConstruida(grilla) && !Control<GrillaDatos>(grilla))
        throw datos::ErrorBase(datos::ErrCampoNoExiste,
                               "Elemento no encontrado en esta colección: " + grilla);
    const auto lee = [l] {
        datos::Base& base = estado::Base();
        switch (l.servicio) {
            case Servicio::TipDoc:
                return parametros::EntradasTipDoc(base);
            case Servicio::Param:
                return parametros::EntradasParam(base, QString::fromLatin1(l.lista), 1, l.largo,
                                                 l.numerico);
            case Servicio::Ubigeos:
                break;
        }
        return parametros::EntradasUbigeos(base, QString::fromLatin1(l.lista));
    };
    const QString columna = QString::fromLatin1(l.columna);
    // The places of a working table's rows are read now, as the load finds
    // them; added when the grid is built.
    if (GrillaConstruida(grilla) || l.servicio == Servicio::Ubigeos) {
        enGrilla(grilla, [columna, entradas = lee()](GrillaDatos& g) {
            llenado::AgregaValores(g, columna, entradas);
        });
        return;
    }
    // PARAM's lists are read when the grid is built: the form writes nothing
    // to PARAM.
    enGrilla(grilla, [lee, columna](GrillaDatos& g) {
        try {
            llenado::AgregaValores(g, columna, lee());
        } catch (const datos::ErrorBase& e) {
            // the grid stands without this column's texts
            sentencias::MuestraErrorSQL(e);
        }
    });
}

void FrmKXI::CargaTipoDocGrilla() {
    // The disuse grid: its columns are bound by the opening's set-up.
    const auto lee = [] {
        const datos::Recordset rs = estado::Base().abre(
            "Select funcion,argumento From param Where numero='044' Order by val(argumento)");
        std::vector<std::pair<QVariant, QString>> valores;
        for (const auto& r : rs) {
            const QString funcion = r.texto("funcion");
            if (texto::Mid(funcion, 88, 1) == QLatin1String("1"))
                valores.emplace_back(texto::Val(r.texto("argumento")), texto::Mid(funcion, 32, 12));
        }
        return valores;
    };
    const auto agrega = [](GrillaDatos& g, const std::vector<std::pair<QVariant, QString>>& v) {
        controles::ColumnaGrilla* c = g.Columna(QStringLiteral("tip_documento"));
        if (!c) return;
        for (const auto& [valor, texto] : v) c->AgregaValor(valor, texto);
    };
    const QString grilla = QStringLiteral("grdDesuso");
    if (GrillaConstruida(grilla)) {
        agrega(*Control<GrillaDatos>(grilla), lee());
        return;
    }
    // read when the grid is built, as the load's value lists
    enGrilla(grilla, [lee, agrega](GrillaDatos& g) {
        try {
            agrega(g, lee());
        } catch (const datos::ErrorBase& e) {
            sentencias::MuestraErrorSQL(e);
        }
    });
}

// --------------------------------------------------------------------- UIT

void FrmKXI::ObtieneUIT(const QString& anio) {
    UITAnterior = parametros::ObtieneUIT(estado::Base(), anio);
}

void FrmKXI::ObtieneUITPeriodo() {
    UITPeriodo = parametros::ObtieneUIT(estado::Base(), estado::Ejercicio);
}

// ----------------------------------------------------------- trial balance

void FrmKXI::ConstruyeBalance() { ConstruyeBalance(RucCarga); }

void FrmKXI::ConstruyeBalance(const QString& ruc) {
    datos::Base& base = estado::Base();
    datos::DentroDeTodoONada op(base);
    base.ejecuta(QStringLiteral("DELETE FROM TMPFKZABALANCE"));
    const bool plan1 = opcion("OptPlan", 1);
    const QString plan = plan1 ? QStringLiteral("1") : QStringLiteral("2");
    const QString resultado = plan1 ? QStringLiteral("891") : QStringLiteral("89");

    // The chart's accounts of the plan, in text order of the code, in one
    // statement (the chart's key holds each code of a plan once); blanks
    // trimmed as texto::Trim does.
    base.ejecuta(
        "INSERT INTO TMPFKZABALANCE (codigo, descrip) SELECT ifnull(codigo, ''), "
        "substr(trim(ifnull(descrip, ''), ' '), 1, 80) FROM FKYABALCUEN WHERE codigo <> ? AND "
        "plan = ? AND formulario = ? ORDER BY codigo COLLATE BINARY",
        {resultado, plan, estado::Formulario});

    // the declaration's amounts, on the accounts the chart holds (exact code)
    const bool historico = DesdeHistorico();
    const esquema::ContextoDeclaracion ctx = contextoCarga(ruc, historico);
    const esquema::Tabla& fuente = historico ? *esquema::historiaDe(QStringLiteral("FKZABALANCE"))
                                             : esquema::tabla(QStringLiteral("FKZABALANCE"));
    const datos::Recordset montos =
        base.abre("SELECT * FROM " + esquema::ident(fuente.nombre) + " WHERE " +
                      ctx.Clave.condicion() + " AND codigo <> ?",
                  ctx.Clave.parametros() + datos::Parametros{resultado});
    QSet<QString> cuentas;
    if (!montos.vacio())
        for (const auto& r : base.abre(QStringLiteral("SELECT codigo FROM TMPFKZABALANCE")))
            cuentas.insert(r.texto(0));
    QStringList asignaciones;
    for (const char* c : kImportes) asignaciones << QString::fromLatin1(c) + " = ?";
    const QString actualiza =
        "UPDATE TMPFKZABALANCE SET " + asignaciones.join(", ") + " WHERE codigo = ? COLLATE BINARY";
    QStringList perdidas;  // stored accounts the chart lacks
    bool conMontos = false;
    for (const auto& r : montos) {
        const QString codigo = r.texto("codigo");
        if (!cuentas.contains(codigo)) {
            if (codigo != QLatin1String("89") && codigo != QLatin1String("891")) perdidas << codigo;
            continue;
        }
        datos::Parametros v;
        for (const char* c : kImportes) v << r.valor(QString::fromLatin1(c));
        v << codigo;
        base.ejecuta(actualiza, v);
        conMontos = true;
    }

    // Told once, also by a load that builds the chart twice; inside the load
    // the box waits for the commit.
    if (!perdidas.isEmpty()) {
        const QString aviso = QStringLiteral(
                                  "Las siguientes cuentas del balance grabado no existen en "
                                  "el plan de cuentas y no fueron cargadas: ") +
                              perdidas.join(QStringLiteral(", "));
        if (avisoCuentasCarga_ != aviso) mensajes::MsgBox(aviso, mensajes::vbInformation);
        if (avisoCuentasCarga_) avisoCuentasCarga_ = aviso;
    }
    enlaza(Enlace::Grilla, QStringLiteral("dtaBalanceAPP"), QStringLiteral("grdBalanceAPP"),
           QStringLiteral("SELECT * FROM TMPFKZABALANCE "));

    // A chart no stored amount reached holds no amount: its totals are zero.
    RefrescaTotalesBalance(conMontos ? balance::SumasBalance(base) : balance::Sumas{});
    op.confirma();
}

// --------------------------------------------------------- payment control

void FrmKXI::construyePago() {
    QWidget* marco = contenedor(QStringLiteral("Frame1(4)"));
    auto* pago = new controles::FormaDePagoQVR(marco ? marco : this);
    FormaDePagoQVR1.control = pago;
    registra(pago);
}

void FrmKXI::colocaPago() {
    auto* pago = FormaDePagoQVR1.control;
    QWidget* marco = pago->parentWidget();
    if (marco == this) return;
    // under the debt boxes (their rows kept already), across the frame
    if (auto* g = qobject_cast<QGridLayout*>(marco->layout()))
        g->addWidget(pago, g->rowCount(), 0, 1, std::max(1, g->columnCount()));
    else if (auto* l = qobject_cast<QBoxLayout*>(marco->layout()))
        l->addWidget(pago);
    // its controls in the focus chain where the user reads them
    for (QWidget* c : pago->findChildren<QWidget*>())
        if (c->focusPolicy() != Qt::NoFocus && c->window() == this) encadena(c);
}

// ------------------------------------------------------------ hooks filled elsewhere

// --------------------------------------------------------------- the load

void FrmKXI::rastreaCarga(const char* etapa) {
    if (rastroCarga_) rastroCarga_->append(QString::fromLatin1(etapa));
}

bool FrmKXI::Form_Load() {
    ocupado_.emplace();
    avisoCuentasCarga_.emplace();
    struct FinCarga {
        std::optional<QString>& aviso;
        ~FinCarga() { aviso.reset(); }
    } fin{avisoCuentasCarga_};
    try {
        // the load writes nothing to PARAM: each list group is read once
        const parametros::GruposLeidosUnaVez grupos;
        datos::TodoONada op(estado::Base());
        CargaPreparacion();
        CargaCabecera();
        CargaIdentificacion();
        CargaSegundaPasada();
        CargaRegistros();
        CargaBalance();
        CargaFinal();
        ocupado_.reset();
        op.confirma();
    } catch (const datos::ErrorBase& e) {
        // rolled back by now; the message comes after it
        ocupado_.reset();
        sentencias::MuestraErrorSQL(e);
        return false;
    }
    if (DesdeHistorico()) {
        // the form's own read-only view stands, not the window base's
        for (QWidget* w : findChildren<QWidget*>()) PermiteEnSoloLectura(w);
    }
    return true;
}

void FrmKXI::corre(const std::vector<RegistroCarga>& registros) {
    for (const RegistroCarga& r : registros) {
        if (r.tabla) {
            const QString tabla = QString::fromLatin1(r.tabla);
            if (r.soloVacia) {
                estado::Base().ejecuta("DELETE FROM " +
                                       esquema::ident(esquema::trabajoDe(tabla)->nombre));
            } else {
                CopiaTablaDetalle(
                    tabla, 1,
                    r.clave == ClaveCarga::Declarante ? texto::Trim(RucDeclarante()) : RucCarga);
            }
        }
        if (r.listasAntes)
            for (const ListaCarga& l : r.listas) cargaLista(l);
        if (r.enlace != Enlace::Ninguno)
            enlaza(r.enlace, QString::fromLatin1(r.datos), QString::fromLatin1(r.grilla),
                   QString::fromLatin1(r.fuente));
        if (!r.listasAntes)
            for (const ListaCarga& l : r.listas) cargaLista(l);
        if (r.paso != PasoCarga::Ninguno) pasoCarga(r.paso);
    }
}

}  // namespace declaracion
