// The mining and hydrocarbon pages: one annex record per concession group or
// lot, added and modified in its dialog, deleted here with the rows its
// assistants wrote; after each click the page's tax total, box 504 or box
// 142, and the loss carry-forward frame follow the records.
#include <QVariantList>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/clave.h"
#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/colores.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "formulario/controles/puntero.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/estado.h"

namespace declaracion {

using controles::ControlDatos;
using controles::GrillaDatos;

// What tells the two pages apart.
struct FrmKXI::Sector {
    const char* arreglo;
    const char* grilla;
    const char* datos;
    const char* clave;    // the record's dialog
    const char* tabla;    // the records
    const char* columna;  // the concession or lot number
    // Told when the data control lists no rows; the click still goes on to the page's
    // recomputation.
    const char* sinModificar;
    const char* sinEliminar;
    const char* confirmacion;
    bool pideSeleccion;  // an empty number stops the delete
    // Tables whose rows point back by num_conc_lote; borraConcesion empties them only once the
    // number is free in both sectors.
    std::vector<const char*> dependientes;
    // Builds the dialog's entries: 0 for a new record, 1 for the grid's current row.
    QVariantList (FrmKXI::*entradas)(int);
    void (FrmKXI::*recalcula)(bool);
};

// Values follow the order of Sector's members, so a member added there needs its place in both
// tables.
const FrmKXI::Sector FrmKXI::kMineria = {
    "cmdMineria",
    "grdMineria",
    "dtaMineria",
    "frmDetalleMineras",
    "TMPFKYIMINERIA",
    "nro_concesion",
    "No existen concesiones para modificar.",
    "No existen concesiones para eliminar.",
    "Desea eliminar los datos de la concesión ?",
    true,
    {"TMPFKYIADMINH", "TMPFKYIDEMINH", "TMPFKXUOTRAS", "TMPFKZAOTRGAS"},
    &FrmKXI::EntradasMineria,
    &FrmKXI::RecalculaMineria};

// No TMPFKZAOTRGAS here: deleting a lot never touches that table, even when its number is free
// everywhere.
const FrmKXI::Sector FrmKXI::kHidrocarburos = {"cmdHidrocarburos",
                                               "grdHidrocarburos",
                                               "dtaHidrocarburos",
                                               "frmDetalleHidrocarburos",
                                               "TMPFKXOHIDROCAR",
                                               "nro_lote",
                                               "No existen lotes para modificar.",
                                               "No existen lotes para eliminar.",
                                               "Desea eliminar los datos del lote ?",
                                               false,
                                               {"TMPFKYIADMINH", "TMPFKYIDEMINH", "TMPFKXUOTRAS"},
                                               &FrmKXI::EntradasHidrocarburos,
                                               &FrmKXI::RecalculaHidrocarburos};

namespace {

using texto::u;

// Every query here takes its condition and its bound values from this key, so both must come from
// the same object.
esquema::ClaveDeclaracion Clave(const QString& ruc) {
    return {.docId = texto::Trim(ruc),
            .periodo = estado::Ejercicio,
            .formulario = estado::Formulario,
            .correl = QString()};
}

// Records with previous-years losses and records with a loss.
struct Perdidas {
    int anteriores = 0;
    int conPerdida = 0;
};

// Each comparison yields 0 or 1, so the sums count records, not money: losses of -50, 0 and 20
// give 1 + 0 + 1 = 2. A null amount is read as an empty text.
Perdidas CuentaPerdidas(const QString& tabla, const esquema::ClaveDeclaracion& k) {
    const datos::Recordset rs = estado::Base().abre(
        "SELECT sum(val(ifnull(mto_per_ejer_a,'')) <> 0) AS anteriores, "
        "sum(abs(val(ifnull(mto_tot_perdida,''))) > 0) AS perdida FROM " +
            esquema::ident(tabla) + " WHERE " + k.condicion(),
        k.parametros());
    // With no matching record the sums come back null and toInt turns them into 0, the same answer
    // as this early return.
    if (rs.vacio()) return {};
    return {rs.valor(0).toInt(), rs.valor(1).toInt()};
}

}  // namespace

void FrmKXI::conectaConcesiones() {
    // The handlers capture the pointer by value; it points at a static table, so it stays valid
    // after the loop ends.
    for (const Sector* s : {&kMineria, &kHidrocarburos}) {
        if (auto* a = Botones(u(s->arreglo)))
            connect(a, &controles::ArregloBotones::Click, this,
                    [this, s](int Index) { reaccionUsuario([&] { concesion_Click(*s, Index); }); });
        // Connecting goes through enGrilla, so a grid whose page was never shown is not built just
        // for its double click.
        enGrilla(u(s->grilla), [this, s](GrillaDatos& g) {
            connect(&g, &GrillaDatos::DblClick, this, [this, s] {
                if (!DesdeHistorico()) reaccionUsuario([&] { concesion_Click(*s, 1); });
            });
        });
    }
}

// Direct entry with the same steps as the button's signal, but without the reaccionUsuario wrapper
// around them.
void FrmKXI::cmdMineria_Click(int Index) { concesion_Click(kMineria, Index); }
void FrmKXI::cmdHidrocarburos_Click(int Index) { concesion_Click(kHidrocarburos, Index); }

void FrmKXI::grdMineria_DblClick() {
    if (!DesdeHistorico()) cmdMineria_Click(1);
}
void FrmKXI::grdHidrocarburos_DblClick() {
    if (!DesdeHistorico()) cmdHidrocarburos_Click(1);
}

QVariantList FrmKXI::EntradasMineria(int Index) {
    const QString moneda = opcion("OptContMonExt", 0) ? QStringLiteral("1") : QStringLiteral("0");
    if (Index == 0) {
        const ControlDatos* dc = Datos(u(kMineria.datos));
        const int registros = dc ? dc->RecordCount() : 0;
        // Read from the stored concessions, not from the grid: it tells whether the record without
        // agreement already exists.
        const bool anexo0 = CuentaMineras(QStringLiteral("1")) > 0;
        // The record of the concessions without agreement comes first, once.
        if (casillas.Monto(228) > 0 && !anexo0) return {0, QString(), moneda, true};
        // Counts the records besides the one without agreement: three listed records give "2" when
        // it is among them and "3" when it is not.
        return {QString::number(anexo0 ? registros - 1 : registros), QString(), moneda, false};
    }
    const auto* g = Control<GrillaDatos>(u(kMineria.grilla));
    const QVariant anexo = g ? g->Valor(QStringLiteral("nro_anexo")) : QVariant();
    // The null test matters because a null value also converts to 0: without it, an empty row
    // would be flagged as the record without agreement.
    return {anexo, g ? g->Valor(QStringLiteral("nro_concesion")) : QVariant(), moneda,
            !anexo.isNull() && anexo.toInt() == 0};
}

// Same entry order as the mining page, but the fourth is a "1"/"0" text and a new record's annex
// is the plain record count, with no record set apart.
QVariantList FrmKXI::EntradasHidrocarburos(int Index) {
    const QString moneda = opcion("OptContMonExt", 0) ? QStringLiteral("1") : QStringLiteral("0");
    // Either box above zero is enough for "1".
    const QString contratos = casillas.Monto(275) > 0 || casillas.Monto(276) > 0
                                  ? QStringLiteral("1")
                                  : QStringLiteral("0");
    if (Index == 0) {
        const ControlDatos* dc = Datos(u(kHidrocarburos.datos));
        return {QString::number(dc ? dc->RecordCount() : 0), QString(), moneda, contratos};
    }
    const auto* g = Control<GrillaDatos>(u(kHidrocarburos.grilla));
    if (!g) return {QVariant(), QVariant(), moneda, contratos};
    return {g->Valor(QStringLiteral("nro_anexo")), g->Valor(QStringLiteral("nro_lote")), moneda,
            contratos};
}

// Runs one button's action and then the sector's recomputation. A database error from either is
// shown here and ends the click, so a failure in the action skips the recomputation.
void FrmKXI::concesion_Click(const Sector& s, int Index) {
    ControlDatos* dc = Datos(u(s.datos));
    auto* g = Control<GrillaDatos>(u(s.grilla));
    if (!dc || !g) return;
    try {
        // Taken before the action, since the dialog or the delete changes the count. Adding the
        // first record therefore recomputes with false, which clears the carry-forward choice.
        const bool conFilas = dc->RecordCount() > 0;
        if (accionConcesion(s, *dc, *g, Index)) (this->*s.recalcula)(conFilas);
    } catch (const datos::ErrorBase& e) {
        // The error may have left the busy pointer on; it is put back before the message waits for
        // the user.
        controles::PunteroNormal();
        comunes::MuestraErrorSQL(e);
    }
}

// True asks the caller to recompute the page, even when nothing was written; false comes only from
// the delete's two stops, no number selected or a refused confirmation.
bool FrmKXI::accionConcesion(const Sector& s, ControlDatos& dc, GrillaDatos& g, int Index) {
    // The data control is read again first, then the grid that displays its rows.
    const auto refresca = [&] {
        dc.Refresh();
        g.Refresh();
    };
    const QString columna = u(s.columna);
    switch (Index) {
        case 0:
            // The dialog hands back no result, so the page is read again however it was left.
            abreDetalle(u(s.clave), 1, (this->*s.entradas)(0), Correlativo());
            refresca();
            return true;
        case 1:
            if (dc.RecordCount() <= 0) {
                avisoLanzador(u(s.sinModificar));
                return true;
            }
            // A null number means there is no usable current row: no dialog opens, though the page
            // is still recomputed.
            if (g.Valor(columna).isNull()) return true;
            abreDetalle(u(s.clave), 2, (this->*s.entradas)(1), Correlativo());
            refresca();
            return true;
        case 2: {
            if (dc.RecordCount() <= 0) {
                avisoLanzador(u(s.sinEliminar));
                return true;
            }
            // A null cell becomes an empty text, which the selection test below relies on.
            const QString numero = g.Valor(columna).toString();
            if (s.pideSeleccion && numero.isEmpty()) {
                avisoLanzador(QStringLiteral("Tiene que seleccionar registro a eliminar."));
                return false;
            }
            if (mensajes::MsgBox(u(s.confirmacion), 292, windowTitle()) != mensajes::vbYes) {
                controles::PunteroNormal();
                return false;
            }
            // The annex is read from the grid before the refresh can move its current row.
            // borraConcesion reports its own errors, so the refresh and the recomputation follow a
            // failed delete too.
            borraConcesion(s, g.Valor(QStringLiteral("nro_anexo")), numero);
            refresca();
            return true;
        }
        default:
            return true;
    }
}

// Deletes one record, found by key, number and annex together, and then its dependent rows if the
// number is no longer used, all in one operation.
void FrmKXI::borraConcesion(const Sector& s, const QVariant& anexo, const QString& numero) {
    datos::Base& base = estado::Base();
    const esquema::ClaveDeclaracion k = Clave(RucDeclarante());
    datos::Parametros p = k.parametros();
    p << numero;
    // The record, and the rows its assistants wrote when no record of
    // either sector is left with its number: the save renumbers the annexes
    // per table, so the dependent rows are found by the number alone, and a
    // number still in use keeps them.
    try {
        // Leaving the block without confirma undoes every delete made in it.
        datos::TodoONada op(base);
        // Bound values go in the order of the question marks: key, number, annex. The copy keeps p
        // as key and number for the dependent tables.
        datos::Parametros pr = p;
        pr << anexo;
        const int borrados = datos::EjecutaEscritura(
            base,
            "DELETE FROM " + esquema::ident(u(s.tabla)) + " WHERE " + k.condicion() + " AND " +
                esquema::ident(u(s.columna)) + " = ? AND nro_anexo = ?",
            pr);
        // The count has two subqueries, each with its own key and number, so both are bound twice.
        datos::Parametros pu = p;
        pu << k.parametros() << numero;
        // Deleting nothing counts as in use, so the dependent rows stay. Otherwise both sectors
        // are counted: with concession 12 deleted and a lot 12 left, 0 + 1 is above zero and the
        // rows are kept.
        const bool enUso =
            borrados == 0 ||
            base.escalar("SELECT (SELECT COUNT(*) FROM TMPFKYIMINERIA WHERE " + k.condicion() +
                             " AND nro_concesion = ?) + (SELECT COUNT(*) FROM "
                             "TMPFKXOHIDROCAR WHERE " +
                             k.condicion() + " AND nro_lote = ?)",
                         pu)
                    .toInt() > 0;
        if (!enUso)
            for (const char* t : s.dependientes)
                datos::EjecutaEscritura(base,
                                        "DELETE FROM " + esquema::ident(u(t)) + " WHERE " +
                                            k.condicion() + " AND num_conc_lote = ?",
                                        p);
        // Reached also when the dependent rows are kept, so the record's own delete is committed
        // either way.
        op.confirma();
    } catch (const datos::ErrorBase& e) {
        // rolled back whole; the page is read again as after any delete
        comunes::MuestraErrorSQL(e);
    }
}

// Closing also clears the options, so a disabled frame holds no choice; opening leaves the choice
// as it was.
void FrmKXI::arrastreSector(const char* marco, const char* opciones, bool abre) {
    if (QWidget* m = Control(u(marco))) m->setEnabled(abre);
    if (!abre) quitaArrastre(opciones);
}

void FrmKXI::quitaArrastre(const char* opciones) {
    if (controles::FamiliaOpciones* f = Opciones(u(opciones))) f->Ninguno();
}

// The order matters: the total is worked out first, box 504 copies it, and the frame's rule then
// reads box 504.
void FrmKXI::RecalculaMineria(bool conFilas) {
    totalEn(QStringLiteral("txtTotalImpuestoRenta"), u(kMineria.tabla),
            QStringLiteral("mto_imp_renta"));
    txtValor[504].setText(textoControl("txtTotalImpuestoRenta"));
    // The frame opens only with no tax, no record with previous-years losses and at least one with
    // a loss: tax 0 with counts 0 and 1 opens it, counts 1 and 1 close it.
    const Perdidas p = CuentaPerdidas(u(kMineria.tabla), Clave(RucDeclarante()));
    arrastreSector(
        "FraArrastreMineria", "optArrastreMin",
        casillas.FormateaCasillaEntero(504) == 0 && p.anteriores == 0 && p.conPerdida > 0);
    // A page that was empty when the click began loses its choice even if the frame has just
    // opened.
    if (!conFilas) quitaArrastre("optArrastreMin");
}

// Unlike mining, the frame's rule reads the total's own text, and box 142 is only opened or closed
// here, never given an amount.
void FrmKXI::RecalculaHidrocarburos(bool conFilas) {
    const QString tabla = u(kHidrocarburos.tabla);
    const esquema::ClaveDeclaracion k = Clave(RucDeclarante());
    totalEn(QStringLiteral("txtTotalHidrocar"), tabla, QStringLiteral("mto_imp_renta"));

    // Box 142 is open while a lot has an inflation-exposure result.
    const auto c142 = txtValor[142];
    // Lowered first so that deleting the last lot with a result closes box 142 below; the flag is
    // shared program state.
    estado::HayReiHidrocarburos = false;
    const datos::Recordset rs =
        estado::Base().abre("SELECT mto_rei_positi, mto_rei_negati FROM " + esquema::ident(tabla) +
                                " WHERE " + k.condicion(),
                            k.parametros());
    for (const auto& r : rs) {
        // The test is for text, not amount: a stored "0" in either column is enough to open the
        // box.
        if (r.texto("mto_rei_positi").isEmpty() && r.texto("mto_rei_negati").isEmpty()) continue;
        estado::HayReiHidrocarburos = true;
        c142.setLocked(false);
        c142.setEnabled(true);
        c142.setBackColor(texto::vbWhite);
    }
    const Perdidas p = CuentaPerdidas(tabla, k);
    const bool abre =
        texto::Val(textoControl("txtTotalHidrocar")) == 0 && p.anteriores == 0 && p.conPerdida > 0;
    arrastreSector("fraArrastreHidrocarburos", "optArrastreHid", abre);
    // Runs after all lots were looked at, since one with a result keeps the box open. Closing
    // empties it too, so no earlier amount stays in a locked box.
    if (!estado::HayReiHidrocarburos) {
        c142.setText(QString());
        c142.setLocked(true);
        c142.setEnabled(false);
        c142.setBackColor(texto::vbButtonFace);
    }
    if (!conFilas) quitaArrastre("optArrastreHid");
}

}  // namespace declaracion
