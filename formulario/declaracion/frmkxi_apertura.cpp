// The stages of the declaration form's load (see frmkxi_carga.cpp): set-up,
// header, identification hand-off and sent view, second pass, registers,
// trial balance, finish.
#include <algorithm>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/sentencias/sentencias.h"
#include "comun/texto/texto.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/vb.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/frmkxi_tablas.h"
#include "formulario/declaracion/logica/grabacion_casillas.h"
#include "formulario/declaracion/logica/reglas_respuestas.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/llenado.h"
#include "formulario/shell/ubicacion.h"

namespace declaracion {

namespace {

using controles::ColumnaGrilla;
using controles::GrillaDatos;
using controles::vbButtonFace;
using controles::vbCyan;
using controles::vbWhite;
using texto::Space;

// The boxes the read-only view walks, in order (143 after the second 120).
const std::vector<int>& Lista218() { return CasillasDeLista(); }

// True for the boxes that the general loop of VistaEnviada skips: 250 to 363, both ends included,
// and the loose numbers. So 364 and 365 are exempt but 366 is not. A box in this set that still
// has to be locked must be named there on its own, as 359, 360, 363 and 300 are.
bool ExentaDeVista(int n) {
    static const std::vector<int> sueltas = {103, 105, 108, 128, 364, 365, 367, 404,
                                             405, 407, 408, 473, 476, 477, 486};
    if (n >= 250 && n <= 363) return true;
    return std::find(sueltas.begin(), sueltas.end(), n) != sueltas.end();
}

// The grid's columns as the working table has them, for a grid designed on
// its record source that the set-up lays out before it is bound.
void ColumnasDeTabla(GrillaDatos* g, const QString& tabla) {
    // A grid that already has columns is left alone, so a second call adds no duplicates. Each
    // column takes the table's field name both as its field and as its caption, so a readable
    // caption has to be set afterwards.
    if (!g || g->Columnas() > 0) return;
    for (const QString& c : esquema::tabla(tabla).nombresColumnas()) g->AgregaColumna(c, c);
}

// The pointer is to the grid's own column and is not owned by the caller. An index past the last
// column, or a null grid, gives nullptr, which lets the layout helpers skip it. The index must be
// zero or more.
ColumnaGrilla* Col(GrillaDatos* g, int i) {
    return g && i < g->Columnas() ? &g->Columna(i) : nullptr;
}

// A total's first column as the box shows it, 0 with no rows.
QString TextoTotal(const datos::Recordset& rs) {
    // Two cases end up as 0: a recordset without rows, and the single row holding NULL that an SQL
    // sum gives over no rows. The mask groups by thousands and drops decimals, so 1234567 shows as
    // 1,234,567 and 0 shows as 0.
    const QVariant v = rs.vacio() ? QVariant() : rs.valor(0);
    return texto::Format(v.isNull() ? 0.0 : v.toDouble(), QStringLiteral("###,###,###,##0"));
}

}  // namespace

// ------------------------------------------------------------ 1. set-up

void FrmKXI::CargaPreparacion() {
    rastreaCarga("CargaPreparacion");
    ubicacion::UbicaForm(this, 80, 80, 8205, 10230);
    // the design's size at the font in use
    tamanoApertura();
    // These values live outside the form, so what an earlier opening left in them would carry
    // over. It matters most for HayReiHidrocarburos: the hydrocarbon total step raises it and does
    // not lower it, and while it is true box 142 is not closed.
    estado::TasaImpuesto.clear();
    estado::CierreConsistencia.clear();
    estado::EstadoGrabacion = 0;
    estado::HayReiHidrocarburos = false;
    SSTab1->setTab(0);
    Cede();
    // Stays true through the header stage and is lowered in CargaIdentificacion, so the second
    // pass, the registers and the finish run with it false.
    Cargando = true;
    PrimerCambioPestana = true;
    // CargaFinal writes this text over box 120 if it is not empty. Clearing it here means that an
    // amount kept from an earlier load cannot be written back.
    Casilla120Cargada.clear();
    ListaCasillas = Lista218();

    auto* repLegal = Control<controles::ListaDesplegable>(QStringLiteral("cboTipDocRepLegal"));
    auto* contador = Control<controles::ListaDesplegable>(QStringLiteral("cboContador"));
    // filled when first needed, as PARAM's lists below
    repLegal->LlenaAlLeer([this](controles::ListaDesplegable& l) {
        llenado::AnchoListaCombo(this, l, 15);
        // The error is shown inside the callback because the read happens later, when some other
        // code asks for the list. Letting it out would throw in that code instead of in the load.
        try {
            llenado::LlenaComboTipDocCorto(l, 82, true);
        } catch (const datos::ErrorBase& e) {
            sentencias::MuestraErrorSQL(e);
        }
    });
    contador->LlenaAlLeer([this](controles::ListaDesplegable& l) {
        llenado::AnchoListaCombo(this, l, 15);
        l.Clear();
        // The padding puts the trailing codes at the same position in every item. "06  -  RUC" is
        // 10 characters plus 57 spaces and "99  -  SIN DATOS" is 16 plus 51, both 67. Changing a
        // visible text means changing its padding by the same amount.
        l.AddItems({"06  -  RUC" + Space(57) + "11 5 1", "01  -  DNI" + Space(57) + "08 5 1",
                    "99  -  SIN DATOS" + Space(51) + "08 5 1"});
    });

    // A working copy, since the leading zeros are dropped for the title while estado::Formulario
    // keeps them: "0012" becomes "12". A code made of zeros alone ends as an empty text, which
    // also stops the loop.
    QString codigo = estado::Formulario;
    while (codigo.startsWith(u'0')) codigo.remove(0, 1);
    const QString anio = estado::Ejercicio;
    setWindowTitle(" " + codigo + " Declaración Pago Anual Impuesto a la Renta " + anio +
                   " 3ra. Categoría e ITF - v 1.0");

    auto etiqueta = [this](const QString& nombre, const QString& texto) {
        if (auto* e = Control<controles::Etiqueta>(nombre)) e->setCaption(texto);
    };
    // Looks the label up with find because the index operator of a standard map would add an empty
    // entry for a number that does not exist. A missing label is skipped without a message, as in
    // t2 below.
    auto l1 = [this](int i, const QString& texto) {
        if (auto it = Label1.find(i); it != Label1.end()) it->second->setCaption(texto);
    };
    auto t2 = [this](int i, const QString& texto) {
        if (auto it = lblTab2.find(i); it != lblTab2.end()) it->second->setCaption(texto);
    };
    l1(8, "¿Ha pagado usted alquiler por algún bien mueble o inmueble durante el ejercicio " +
              anio + "?");
    // Comes before the threshold is worked out, which reads UITPeriodo in the next statement.
    ObtieneUITPeriodo();
    // 300 times the UIT, grouped by thousands: a UIT of 5000 gives 1,500,000. The question below
    // also spells out the 300 as text, so the two have to be changed together.
    const QString umbral = texto::Format(
        texto::NumeroATexto(texto::Val(QStringLiteral("300")) * texto::Val(UITPeriodo)),
        QStringLiteral("#,###,###"));
    l1(25, "¿Ha obtenido ingresos al 31 de diciembre del " + anio + " iguales o superiores a S/  " +
               umbral + " ( " + "300" + " UIT) y se " +
               "encuentra obligado a declarar el Balance de Comprobación según la Resolución que "
               "aprueba el " +
               "presente formulario?");
    l1(24, "Monto de activos fijos al 31/12/" + anio + " ubicados en la Amazonía :");
    const QString balance = QStringLiteral("I. Balance general");
    t2(69, balance + Space(15) + "Valor histórico al 31 de dic." + anio);
    t2(246, balance + Space(16) + "Valor histórico al 31 de dic." + anio);
    t2(192, balance + Space(44) + "Valor histórico" + Space(76) + "al 31 de dic. " + anio);
    t2(68, balance + Space(44) + "Valor histórico" + Space(75) + "al 31 de dic. " + anio);
    t2(100, "II. Estado de ganancias y pérdidas" + Space(13) + "del 01/01 al 31/12 de " + anio);
    t2(90, balance + Space(44) + "Valor histórico" + Space(38) + "al 31 de dic. " + anio);
    t2(98, "II. Estado de ganancias y pérdidas" + Space(13) + "del 01/01 al 31/12 de " + anio);
    etiqueta(QStringLiteral("Label26(2)"), "Balance de Comprobación Histórico al 31/12/" + anio);

    // column layout of the detail grids, given to each when it is built
    auto oculta = [](GrillaDatos* g, int i) {
        if (auto* c = Col(g, i)) c->setVisible(false);
    };
    // Shows the column as well as placing it, so a column hidden by design appears once it is
    // given a position. The first number is the column's index and the second its place on screen.
    auto ordena = [](GrillaDatos* g, int i, int posicion) {
        if (auto* c = Col(g, i)) {
            c->setVisible(true);
            c->setOrder(posicion);
        }
    };
    // The year and the helper are captured by value because this runs when the grid is built,
    // which may be after this method has returned. References to its locals would then be
    // dangling.
    enGrilla(QStringLiteral("grdBalanceAPP"), [anio, ordena](GrillaDatos& grilla) {
        GrillaDatos* g = &grilla;
        // Has to come first: on a grid still without columns, Col would return nullptr for every
        // index below, and the captions and positions would be skipped silently.
        ColumnasDeTabla(g, QStringLiteral("TMPFKZABALANCE"));
        if (auto* c = Col(g, 4))
            c->setCaption("   Movimiento del" + Space(16) + "Ejercicio" + Space(9) + "Debe");
        if (auto* c = Col(g, 5))
            c->setCaption("   Movimiento del" + Space(16) + "Ejercicio" + Space(10) + "Haber");
        if (auto* c = Col(g, 8)) c->setCaption("Saldos al 31/12/" + anio + Space(16) + "Deudor");
        if (auto* c = Col(g, 9)) c->setCaption("Saldos al 31/12/" + anio + Space(13) + "Acreedor");
        ordena(g, 16, 12);
        ordena(g, 17, 13);
    });

    const QString arrastre = "Seleccionar sistema de arrastre de pérdidas del ejercicio " + anio;
    l1(26, arrastre);
    etiqueta(QStringLiteral("LblMin"), arrastre);
    etiqueta(QStringLiteral("lblHid"), arrastre);
    etiqueta(QStringLiteral("Label6"),
             "Seleccionar sistema de arrastre de perdidas del ejercicio " + anio);
    etiqueta(QStringLiteral("Label10"),
             "¿Ha realizado deducciones por desuso u obsolescencia en el ejercicio gravable " +
                 anio + "? ");
    l1(10,
       "¿ Ha sufrido pérdidas extraordinarias por caso fortuito, fuerza mayor o delitos cometidos "
       "en su perjuicio durante el " +
           anio + "? ");
    if (auto it = Frame1.find(0); it != Frame1.end())
        it->second->setCaption(
            "Detalle de gastos por alquileres de bienes muebles o inmuebles correspondientes al "
            "año " +
            anio + " pagados o no en dicho año ");
    l1(21, "¿ Ha deducido gastos por mermas en el ejercicio gravable " + anio + "? ");
    l1(16, "¿ Ha deducido gastos por desmedros en el ejercicio gravable " + anio + "? ");
    l1(77, "¿Durante el " + anio + " le han administrado sus operaciones financieras?");
    l1(78, "¿Durante el " + anio +
               " han administrado operaciones financieras que correspondan a terceros?");
    l1(2,
       "¿ Ha devengado Regalías a Beneficiarios Domiciliados durante el ejercicio " + anio + "? ");

    enGrilla(QStringLiteral("grdDirecto"), [oculta](GrillaDatos& g) {
        oculta(&g, 3);
        oculta(&g, 4);
        oculta(&g, 10);
    });
    enGrilla(QStringLiteral("grdIndirecto"), [ordena](GrillaDatos& g) { ordena(&g, 14, 0); });
    enGrilla(QStringLiteral("grdAlquileres"), [oculta, ordena](GrillaDatos& g) {
        // The indexes refer to the grid's column list, so inserting a field before one of them
        // shifts which column is shown, moved or hidden.
        ordena(&g, 4, 0);
        ordena(&g, 5, 1);
        ordena(&g, 6, 4);
        oculta(&g, 8);
        oculta(&g, 9);
        ordena(&g, 22, 8);
    });
    enGrilla(QStringLiteral("grdVehiculos"), [ordena](GrillaDatos& g) { ordena(&g, 2, 0); });
    enGrilla(QStringLiteral("grdGastos"), [ordena](GrillaDatos& g) { ordena(&g, 16, 4); });
    enGrilla(QStringLiteral("grdDesuso"), [](GrillaDatos& g) {
        ColumnasDeTabla(&g, QStringLiteral("TMPFKXUDESUSO"));
        // Found by field name, not by index, so this column keeps its caption and place even if
        // the table's fields change order. The columns must have been added by the line before
        // when the grid had none.
        if (ColumnaGrilla* c = g.Columna(QStringLiteral("num_colegiatura"))) {
            c->setCaption(QStringLiteral("Nro. de Colegiatura"));
            c->setVisible(true);
            c->setOrder(10);
        }
    });
    // an imported amount or percentage reads as a saved one: one number form
    // a column
    for (const GrillaDiseno& d : GrillasFrmKXI())
        enGrilla(QString::fromLatin1(d.grilla), controles::FormasDeNumero);

    BorrarArray();

    // One PARAM list and the box it fills. largo goes to the fill and ancho to the width of the
    // opened list, so they are independent of each other.
    struct Combo {
        const char* nombre;
        const char* lista;
        int largo;
        int ancho;
    };
    const Combo combos[] = {{"cboBaseLegalExonera", "861", 150, 93},
                            {"cboBaseLegalInafecta", "832", 160, 90},
                            {"cboBeneficiosTrib", "847", 130, 85},
                            {"cboTipoReorganizacion", "835", 40, 40}};
    // PARAM's lists are read when each list is first needed (the form writes
    // nothing to PARAM); one that cannot be read then is told and stands
    // without its items.
    for (const Combo& c : combos) {
        auto* combo = Control<controles::ListaDesplegable>(QString::fromLatin1(c.nombre));
        if (!combo) continue;
        // The entry is captured by copy, since the array is gone when the list is first needed.
        // Its char pointers remain good because they point to string literals, which last as long
        // as the program.
        combo->LlenaAlLeer([this, c](controles::ListaDesplegable& l) {
            const QString lista = QString::fromLatin1(c.lista);
            // List 847 alone is filtered: its entries 2, 5, 6 and 7 are left out. The other three
            // lists are loaded whole.
            const auto condicion = lista == QLatin1String("847")
                                       ? parametros::Condicion::Excluye({"2", "5", "6", "7"})
                                       : parametros::Condicion::Ninguna();
            try {
                llenado::LlenaComboParam(l, lista, condicion, c.largo, 1, 1, 1, 1);
            } catch (const datos::ErrorBase& e) {
                sentencias::MuestraErrorSQL(e);
            }
            // Outside the try block, so the width is set even when the read failed and the list
            // has no items.
            llenado::AnchoListaCombo(this, l, c.ancho);
        });
    }

    // the banks of the program's open database, read when the list is first
    // needed; a read that fails then is told and the list stands empty
    controles::FormaDePagoQVR::EstableceConsultaBancos([] {
        try {
            return controles::ConsultaBancosParam(estado::Base())();
        } catch (const datos::ErrorBase& e) {
            sentencias::MuestraErrorSQL(e);
            return controles::Opciones{};
        }
    });
    FormaDePagoQVR1->CargaBancos();
    FormaDePagoQVR1.formapago = QStringLiteral("X");

    EnciendePagina(3, false);
    SSTab2->setTabEnabled(3, false);
    EnciendePagina(4, false);
    EnciendePagina(5, false);
    SSTab2->setTabEnabled(6, false);
}

// ------------------------------------------------------------ 2. header

void FrmKXI::CargaCabecera() {
    rastreaCarga("CargaCabecera");
    // The order number frame has a use for a declaration opened from the history, whose number
    // CargaIdentificacion fills in. For the others it is hidden before the header registers run.
    if (!DesdeHistorico())
        if (QWidget* f = Control(QStringLiteral("fraNOrden"))) f->setVisible(false);
    corre(RegistrosCabecera());
}

// --------------------------------------- 3. identification, sent view, ITF

void FrmKXI::CargaIdentificacion() {
    rastreaCarga("CargaIdentificacion");
    short modo = ModoApertura();
    pCargaIdent(modo);
    // the identification answers may have changed the trial-balance question
    ReglaBalanceComprobacion();

    if (DesdeHistorico()) {
        // the sent declaration's order number, from its history header
        esquema::ClaveDeclaracion k = contextoCarga(texto::Trim(RucDeclarante()), true).Clave;
        // The condition and its parameters must come from the same key, since the values are bound
        // to the places the condition leaves for them.
        const datos::Recordset rs =
            estado::Base().abre("SELECT norden FROM HCAB WHERE " + k.condicion(), k.parametros());
        // Three cases leave the order number box empty: no header row, a blank number and a stored
        // "0".
        QString orden = rs.vacio() ? QString() : texto::Trim(rs.texto("norden"));
        if (orden == QLatin1String("0")) orden.clear();
        if (auto* t = Control<controles::CajaTexto>(QStringLiteral("TxtNumOrdenE(0)")))
            t->setText(orden);
    }
    // Lowered before the sent view and the ITF rule below. From here on, changes to boxes happen
    // with the flag off, which is why CargaFinal has to clear Modificado itself.
    Cargando = false;

    if (DesdeHistorico()) {
        VistaEnviada();
        return;  // a sent declaration's ITF boxes stay as loaded
    }
    ReglaCasillasItf(casillas, respuestas.Eleccion(ModeloRespuestas::Familia::Itf));
}

// Disables a control by name, in two tries: first the name as it stands, then as an element of an
// array. For "cmdSocios(3)" the second try splits off the index 3 and asks the array cmdSocios for
// it; an absent element is skipped, while a plain name that is not found goes to faltaNombre.
void FrmKXI::apaga(const QString& nombre) {
    if (QWidget* w = ControlSiHay(nombre)) {
        w->setEnabled(false);
        return;
    }
    // A launcher's array must exist; an element past its last may not (the
    // disuse launcher has three buttons, the list names four).
    const int i = controles::IndiceDeNombre(nombre);
    if (i < 0) faltaNombre(nombre);
    if (QWidget* w = Botones(controles::ArregloDeNombre(nombre))->elemento(i)) w->setEnabled(false);
}

void FrmKXI::VistaEnviada() {
    for (int n : ListaCasillas) {
        // Some numbers in the list may have no box on the form, hence the check for existence. The
        // short loop below has no such check, so each number added to it must have a box.
        if (ExentaDeVista(n) || !txtValor[n].Existe()) continue;
        // Boxes are locked and greyed, not disabled; the frames, options and buttons further down
        // are disabled instead.
        txtValor[n].setLocked(true);
        txtValor[n].setBackColor(vbButtonFace);
    }
    for (int n : {120, 359, 360, 363, 462, 464}) {
        txtValor[n].setLocked(true);
        txtValor[n].setBackColor(vbButtonFace);
    }
    static const char* const apagados[] = {"Frame17",
                                           "OptRectifica(0)",
                                           "OptRectifica(1)",
                                           "Frame1(4)",
                                           "Frame4",
                                           "Frame6",
                                           "Frame7",
                                           "Frame8",
                                           "Frame12",
                                           "Frame14",
                                           "Frame15",
                                           "Frame19",
                                           "Frame21",
                                           "Frame22",
                                           "Frame27",
                                           "Label1(27)",
                                           "OptITF(0)",
                                           "OptITF(1)",
                                           "OpRegRenta(1)",
                                           "OpRegRenta(2)",
                                           "cboContador",
                                           "Frame28",
                                           "Frame33",
                                           "OptDonaciones(0)",
                                           "OptDonaciones(1)",
                                           "Frame38",
                                           "Frame39",
                                           "OptReorganizacion(0)",
                                           "OptReorganizacion(1)",
                                           "cboTipoReorganizacion",
                                           "mkeFechaReorganiza",
                                           "Frame41",
                                           "TxtNombreA",
                                           "TxtNombreN",
                                           "cboTipDocRepLegal",
                                           "txtApellidoRL",
                                           "txtNombreRL"};
    for (const char* n : apagados) apaga(QString::fromLatin1(n));
    struct Arreglo {
        // hasta is the last index, included: cmdColabEmp with 3 gives the names (0) to (3), four
        // in all, and OptColab with 1 gives two.
        const char* nombre;
        int hasta;
    };
    for (const Arreglo& a :
         {Arreglo{"cmdNoDomic", 2}, Arreglo{"cmdVehiculos", 2}, Arreglo{"cmdColabEmp", 3},
          Arreglo{"cmdDistribucion", 3}, Arreglo{"cmdHidrocarburos", 2}, Arreglo{"cmdMineria", 2},
          Arreglo{"OptColab", 1}, Arreglo{"OptArrastre2005", 1}})
        for (int i = 0; i <= a.hasta; ++i)
            apaga(controles::NombreElemento(QString::fromLatin1(a.nombre), i));
    // Box 278 lies in the exempt range, so the loop above has not painted it. Cyan marks it when
    // it holds something other than blanks; otherwise its colour is left as it was.
    if (!texto::Trim(txtValor[278].Text()).isEmpty()) txtValor[278].setBackColor(vbCyan);
    txtValor[300].setLocked(true);
    txtValor[300].setBackColor(vbButtonFace);
    apaga(QStringLiteral("optAutos(0)"));
    apaga(QStringLiteral("optAutos(1)"));
    if (CmdValidar) CmdValidar->setEnabled(false);
    apaga(QStringLiteral("Frame50"));
}

// ------------------------------------------------------- 4. second pass

void FrmKXI::CargaSegundaPasada() {
    rastreaCarga("CargaSegundaPasada");
    // In mode 0 the RUC is taken from the first 11 characters of the combo's text, the length of a
    // RUC; in the other modes it comes from the declaration. The result is kept in RucCarga
    // because CargaFinal uses it again for boxes 103 and 105.
    if (ModoApertura() == 0) {
        auto* combo = Control<controles::ListaDesplegable>(QStringLiteral("CmbRuc"));
        RucCarga = combo ? texto::Trim(combo->Text().left(11)) : QString();
    } else {
        RucCarga = texto::Trim(RucDeclarante());
    }
    corre(RegistrosSegundaPasada());
}

// ---------------------------------------------------------- 5. registers

void FrmKXI::CargaRegistros() {
    rastreaCarga("CargaRegistros");
    corre(RegistrosDetalle());
}

// Sums one column of a working table over the rows of this declaration and shows it in a box. The
// amounts are read as text: ifnull turns NULL into an empty text before val converts it. Table and
// column names cannot be bound as parameters, so they pass through esquema::ident, while the key's
// values are bound.
void FrmKXI::totalEn(const QString& caja, const QString& tabla, const QString& columna) {
    const esquema::ClaveDeclaracion k = contextoCarga(texto::Trim(RucDeclarante()), false).Clave;
    const datos::Recordset rs = estado::Base().abre(
        "SELECT sum(val(ifnull(" + esquema::ident(columna) + ",''))) AS total FROM " +
            esquema::ident(tabla) + " WHERE " + k.condicion(),
        k.parametros());
    if (auto* t = Control<controles::CajaTexto>(caja)) t->setText(TextoTotal(rs));
}

void FrmKXI::pasoCarga(PasoCarga paso) {
    switch (paso) {
        case PasoCarga::Ninguno:
            break;
        case PasoCarga::TotalMineria:
            totalEn(QStringLiteral("txtTotalImpuestoRenta"), QStringLiteral("TMPFKYIMINERIA"),
                    QStringLiteral("mto_imp_renta"));
            break;
        case PasoCarga::TotalHidrocarburos: {
            // the lots' total and their REI in one reading
            const esquema::ClaveDeclaracion k =
                contextoCarga(texto::Trim(RucDeclarante()), false).Clave;
            // The second column is true if at least one row has text in either REI field. The
            // length is tested, not the amount, so a stored "0" counts: rows with '' and '0' give
            // 0 and 1, and the maximum is 1. With no rows, or with NULL fields throughout, the
            // result is NULL, which reads as false.
            const datos::Recordset rs = estado::Base().abre(
                "SELECT sum(val(ifnull(mto_imp_renta,''))) AS total, "
                "max(length(CAST(mto_rei_positi AS BLOB)) > 0 OR "
                "length(CAST(mto_rei_negati AS BLOB)) > 0) AS rei FROM TMPFKXOHIDROCAR WHERE " +
                    k.condicion(),
                k.parametros());
            if (auto* t = Control<controles::CajaTexto>(QStringLiteral("txtTotalHidrocar")))
                t->setText(TextoTotal(rs));
            // a sent declaration's box 142 stays locked with its value
            if (DesdeHistorico()) break;
            // one row with an REI amount (a text not empty) opens the box; the
            // others change nothing
            const bool rei = !rs.vacio() && rs.valor(1).toBool();
            if (rei) {
                estado::HayReiHidrocarburos = true;
                txtValor[142].setLocked(false);
                txtValor[142].setEnabled(true);
                txtValor[142].setBackColor(vbWhite);
            }
            // Tests the shared flag and not the local rei, so box 142 is left open if the flag was
            // already raised during this load. When it is closed, its text is cleared too, so no
            // amount remains in a box the user cannot reach.
            if (!estado::HayReiHidrocarburos) {
                txtValor[142].setText(QString());
                txtValor[142].setEnabled(false);
                txtValor[142].setBackColor(vbButtonFace);
            }
            break;
        }
        case PasoCarga::CasillasDET:
            CopiaCasillasDET(QStringLiteral("TMPFKZEDET"), 1, texto::Trim(RucDeclarante()));
            break;
        case PasoCarga::Calculo108:
            // Without a RUC there is no declaration to calculate for, so both the calculation and
            // the carry-over check are skipped.
            if (!texto::Trim(RucDeclarante()).isEmpty()) {
                Calcular108(QStringLiteral("108"));
                verificaarrastre();
            }
            break;
        case PasoCarga::TotalNoDomiciliados:
            // the payments' total shows with their rows, as before the save
            TotalNoSujeto();
            break;
        case PasoCarga::Correos: {
            // Each address is stored in pieces over six consecutive numbers, 252 to 257 for the
            // first and 258 to 263 for the second. They are joined in number order with nothing
            // between them, and a piece that is absent is passed over.
            auto junta = [this](int de) {
                QString s;
                for (int n = de; n < de + 6; ++n)
                    if (auto it = CorreoCasillas.find(n); it != CorreoCasillas.end())
                        s += it->second;
                return s;
            };
            if (auto* t = Control<controles::CajaTexto>(QStringLiteral("txtcorreo(0)")))
                t->setText(junta(252));
            if (auto* t = Control<controles::CajaTexto>(QStringLiteral("txtcorreo(1)")))
                t->setText(junta(258));
            break;
        }
    }
}

// ------------------------------------------------------ 6. trial balance

void FrmKXI::CargaBalance() {
    rastreaCarga("CargaBalance");
    ConstruyeBalance();
}

// ------------------------------------------------------------- 7. finish

void FrmKXI::CargaFinal() {
    rastreaCarga("CargaFinal");
    CargaTipoDocGrilla();
    Calcular128(128);
    Calcular131(131);
    BalanceCargado = false;
    // Cleared here and again at the end, because the calculations and box changes in between can
    // mark the form as modified.
    Modificado = false;
    ocupado_.reset();
    for (int i = 0; i < 3; ++i) Cede();
    Calcular113();
    // The stored amount of box 120 over what the recalculations left, shown
    // as the opening shows every amount (the raw text would lose its
    // thousands separators).
    if (!texto::Trim(Casilla120Cargada).isEmpty())
        txtValor[120].setText(texto::Format(QVariant(Casilla120Cargada), texto::MascaraDisplay));
    Activar120();
    // The restore of the answers ran box 113 before the regime was chosen,
    // and a credit's change then rewrote the debt from it: the debt follows
    // the boxes as loaded, and the mining total as its section writes it. A
    // debt that agrees already is written as it is. The lots' section writes
    // no debt: a hydrocarbon declaration keeps the one it was saved with.
    if (opcion("OptMineria", 1) || !opcion("OptHidrocarburos", 1)) {
        Calcular504();
        Calcular506();
    }

    auto* rectifica = Opciones(QStringLiteral("OptRectifica"));
    // A new declaration marked as rectifying may cover one of the two taxes. What belongs to the
    // unticked one is emptied here, after the calculations above, which could have filled it
    // again.
    if (!DesdeHistorico() && rectifica && rectifica->elemento(1) &&
        rectifica->elemento(1)->Value()) {
        auto* chkItf = Control<controles::CasillaVerificacion>(QStringLiteral("ChkITF"));
        auto* chkRenta = Control<controles::CasillaVerificacion>(QStringLiteral("ChkRenta"));
        if (chkItf && chkItf->Value() == 0) {
            // Three treatments in this branch: these four are closed but keep their text, 155 to
            // 160 are emptied and closed, and 161, 565 and 165 are just emptied.
            for (int n : {163, 181, 143, 164}) {
                txtValor[n].setBackColor(vbButtonFace);
                txtValor[n].setEnabled(false);
            }
            for (int n = 155; n <= 160; ++n) {
                txtValor[n].setText(QString());
                txtValor[n].setEnabled(false);
                txtValor[n].setBackColor(vbButtonFace);
            }
            for (int n : {161, 565, 165}) txtValor[n].setText(QString());
        } else if (chkRenta && chkRenta->Value() == 0) {
            for (int n : {137, 138, 139, 142, 505, 146, 141, 144, 145, 180})
                txtValor[n].setText(QString());
        }
    }

    if (DesdeHistorico()) {
        if (auto* m = Control<controles::CajaTexto>(QStringLiteral("txtmail"))) {
            m->setEnabled(false);
            m->setBackColor(vbButtonFace);
        }
        // Done after Calcular113 and the other calculations, so the box already shows its final
        // amount when it is closed.
        txtValor[113].setEnabled(false);
        txtValor[113].setBackColor(vbButtonFace);
        // Each option name is combined with each index, and the buttons run from 0 to hasta,
        // included. {"Opttecno", "Optmetodo"} with {0, 1} gives four names. A section without
        // buttons has a null name and hasta at -1: the loop then makes no turn, so the null
        // pointer is not used to build a name.
        struct Seccion {
            std::vector<const char*> opciones;
            std::vector<int> indices;
            const char* botones;
            int hasta;
        };
        const Seccion secciones[] = {
            {{"OptMermas"}, {0, 1}, "cmdMermas", 2},
            {{"OptDesmedros"}, {0, 1}, "cmdDesmedros", 2},
            {{}, {}, "cmdAlquileres", 3},
            {{}, {}, "cmdSocios", 3},
            {{"Opttecno", "Optmetodo"}, {0, 1}, nullptr, -1},
            {{"OptRegalias"}, {0, 1}, "cmdRegalias", 2},
            {{"OptPerdidaExtraord"}, {0, 1}, "cmdPerdidasExtraord", 2},
            {{"OptOperFinAdmin"}, {0, 1}, "cmdOperAdminis", 2},
            {{"OptOperAdminFin"}, {0, 1}, "cmdAdministradorOper", 2},
            {{"optDesuso"}, {1, 0}, nullptr, -1},
            {{"OptAlquileres"}, {1, 0}, nullptr, -1},
            {{"optRentasInternacionales"}, {1, 0}, "cmdInternacional", 3},
            {{}, {}, "cmdDirecto", 2},
            {{}, {}, "cmdIndirecto", 2},
            {{}, {}, "cmdgastopresent", 3},
        };
        for (const Seccion& s : secciones) {
            for (const char* o : s.opciones)
                for (int i : s.indices) apaga(controles::NombreElemento(QString::fromLatin1(o), i));
            for (int i = 0; i <= s.hasta; ++i)
                apaga(controles::NombreElemento(QString::fromLatin1(s.botones), i));
        }
        // In recovery mode saving is closed as well, together with the order number boxes and
        // their frame, which otherwise stay as the earlier stages left them.
        if (estado::ModoRecuperar) {
            if (CmdValidar) CmdValidar->setEnabled(false);
            if (CmdGrabar) CmdGrabar->setEnabled(false);
            apaga(QStringLiteral("TxtNumOrdenE(0)"));
            apaga(QStringLiteral("TxtNumOrdenE(1)"));
            apaga(QStringLiteral("fraNOrden"));
        }
    }

    OptPlan_Click(2);
    MuestraPlan();
    for (int i = 0; i < 3; ++i) Cede();
    enGrilla(QStringLiteral("grdMineria"), [](GrillaDatos& g) {
        // Columns 26 to 34 are hidden, stopping at the last one the grid has. The bound is needed
        // because Columna is called directly here, without the check that Col makes.
        for (int i = 26; i <= 34 && i < g.Columnas(); ++i) g.Columna(i).setVisible(false);
    });
    // Both calls rely on RucCarga, so CargaSegundaPasada must have run before this stage.
    ObtengoCas103(RucCarga);
    ObtengoCas105(RucCarga);
    HelpContextID = 1063;
    // the recalculations above are the load's, not the user's changes
    Modificado = false;
}

}  // namespace declaracion
