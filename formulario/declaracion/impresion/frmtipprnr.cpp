/*
 * Lists the declarations of the current period and form, either sent or stored, and prints the
 * chosen one. Loading the window picks a layout and a query for the mode and fills the grid. A
 * button, a double click or Enter leads to the same click handler, which copies the row into the
 * program's shared state, writes the report to a spool file and opens a preview of it, directly or
 * through the page-range dialog. The row's position is remembered so that it can be selected again
 * once the list has been refreshed.
 */
#include "formulario/declaracion/impresion/frmtipprnr.h"

#include <optional>

#include "comun/datos/datos.h"
#include "comun/impresion/estado_impresion.h"
#include "comun/mensajes/avance.h"
#include "comun/spool/spool.h"
#include "comun/texto/texto.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/puntero.h"
#include "formulario/controles/vb.h"
#include "formulario/declaracion/impresion/crece.h"
#include "formulario/declaracion/impresion/frmimpxpag.h"
#include "formulario/declaracion/logica/impresion/secuencia.h"
#include "formulario/declaracion/logica/impresion/trabajo.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/mdifrm.h"
#include "formulario/shell/objetos.h"
#include "formulario/shell/ventanas.h"

namespace {

struct ColumnaLista {
    const char* caption;
    const char* campo;
};
// The order is relied on by number elsewhere: the click handler reads columns 0 to 3, 6 and 7,
// Form_Load widens column 1 and shows or hides 4 to 7. A column added in the middle shifts all of
// these.
const ColumnaLista kColumnas[] = {
    {"RUC", "doc_id_d"},          {"Razón Social", "Nombre"}, {"Periodo", "Periodo"},
    {"Formulario", "Formulario"}, {"N.Orden", "norden"},      {"Fecha Env.", "fec_env"},
    {"Control", "Control"},       {"Corr", "Correl"},
};

// The window by mode: the sent declarations keep the design, the stored ones
// a narrower window.
struct Disposicion {
    const char* caption;
    const char* marco;
    // Widths and button positions are in twips.
    int ancho;
    int anchoMarco;
    int anchoGrilla;
    int botones[3];
    int anchoRazon;  // column 1; 0 keeps the design width
    bool columnasEnvio;
    int ayuda;
    // The query stops before WHERE, and Form_Load adds the shared conditions between it and the
    // order.
    const char* consulta;
    const char* orden;
};
// Within a taxpayer the latest sending comes first.
const Disposicion kEnviadas{
    "Imprimir Declaraciones Enviadas",
    "Declaraciones Enviadas",
    8985,
    8760,
    8475,
    {4920, 6215, 7550},
    0,
    true,
    1040,
    "SELECT A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, A.NORDEN, A.FEC_ENV, A.CONTROL, "
    "A.CORREL FROM HCAB AS A, CONT AS B",
    " ORDER BY A.DOC_ID_D ASC, A.FEC_ENV DESC"};
// This query returns only the first four columns' fields, which is why the sending columns are
// hidden in this mode.
const Disposicion kRegistradas{"Imprimir Declaraciones",
                               "Declaraciones Registradas",
                               7000,
                               6600,
                               6300,
                               {2710, 4045, 5380},
                               3300,
                               false,
                               1039,
                               "SELECT A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO FROM CAB AS "
                               "A, CONT AS B",
                               " ORDER BY A.DOC_ID_D ASC"};

constexpr int kAlto = 4500;

}  // namespace

// Lays the window out as for sent declarations; Form_Load sets it again for the mode in use. The
// data control is bound here but gets its query only on loading.
FrmTipPrnR::FrmTipPrnR(QWidget* padre) : Ventana(padre) {
    setObjectName("FrmTipPrnR");
    ChkAnexo = new controles::CasillaVerificacion("Con Anexos", this);
    ChkAnexo->setObjectName("ChkAnexo");
    Frame1 = new controles::Marco("Declaraciones Enviadas", this);
    Frame1->setObjectName("Frame1");
    Label1 = new controles::Etiqueta("Seleccione la Declaración que desea imprimir :", Frame1);
    Label1->setObjectName("Label1");
    Dta1 = new controles::ControlDatos(this, "Dta1");
    grdContrib = new controles::GrillaDatos(Frame1, "grdContrib");
    for (const ColumnaLista& c : kColumnas) grdContrib->AgregaColumna(c.caption, c.campo);
    grdContrib->setDataSource(Dta1);
    CmdImprimir = new controles::ArregloBotones("CmdImprimir", this);
    const char* captions[] = {"&Preliminar", "&Imprimir", "&Salir"};
    for (int i = 0; i < 3; ++i) CmdImprimir->agrega(i, captions[i], this);

    connect(CmdImprimir, &controles::ArregloBotones::Click, this, &FrmTipPrnR::CmdImprimir_Click);
    connect(grdContrib, &controles::GrillaDatos::DblClick, this, &FrmTipPrnR::grdContrib_DblClick);
    connect(grdContrib, &controles::GrillaDatos::RowColChange, this,
            [this](int, int) { grdContrib_RowColChange(); });
    grdContrib->KeyPress = [this](int& k) { grdContrib_KeyPress(k); };

    controles::MueveTwips(Frame1, 120, 100, 8760, 3615);
    controles::MueveTwips(Label1, 120, 300, 6000, 255);
    controles::MueveTwips(grdContrib, 120, 720, 8475, 2625);
    controles::MueveTwips(ChkAnexo, 240, 4020, 1800, 255);
    for (int i = 0; i < 3; ++i)
        controles::MueveTwips((*CmdImprimir)[i], kEnviadas.botones[i], 3900, 1305, 375);
    setTabOrder(ChkAnexo, grdContrib);
    setTabOrder(grdContrib, (*CmdImprimir)[0]);
    setTabOrder((*CmdImprimir)[0], (*CmdImprimir)[1]);
    setTabOrder((*CmdImprimir)[1], (*CmdImprimir)[2]);
    setFixedSize(controles::TwipsAPixeles(8985), controles::TwipsAPixeles(kAlto));
}

// Contexto must say which list is wanted before the window loads, because the layout, the help
// topic and the query all follow from it.
bool FrmTipPrnR::Form_Load() {
    const Disposicion& d = Contexto.ImprimirEnviadas ? kEnviadas : kRegistradas;
    setWindowTitle(d.caption);
    Frame1->setTitle(d.marco);
    setFixedSize(controles::TwipsAPixeles(d.ancho), controles::TwipsAPixeles(kAlto));
    controles::MueveTwips(Frame1, 120, 100, d.anchoMarco, 3615);
    controles::MueveTwips(grdContrib, 120, 720, d.anchoGrilla, 2625);
    for (int i = 0; i < 3; ++i)
        controles::MueveTwips((*CmdImprimir)[i], d.botones[i], 3900, 1305, 375);
    // Under a larger desktop font the texts take the room they need: the
    // heading pushes the grid down, the frame the buttons, the window grows.
    namespace iv = impresion_ventanas;
    // Unwrapped, the heading reports the width of its whole text, which the next step needs.
    Label1->setWordWrap(false);
    iv::CreceEnFila({Label1});
    // The designed gap: the grid starts at 720 and the heading ends at 300 + 255 = 555.
    iv::Debajo(grdContrib, Label1, controles::TwipsAPixeles(720 - 555));
    Frame1->resize(iv::Alcance(Frame1, controles::TwipsAPixeles(120)));
    // The frame is designed to end at 100 + 3615 = 3715. The buttons keep 185 twips below it and
    // the check box 305.
    const int hueco = controles::TwipsAPixeles(3900 - 3715);
    iv::Debajo(ChkAnexo, Frame1, controles::TwipsAPixeles(4020 - 3715));
    for (int i = 0; i < 3; ++i) iv::Debajo((*CmdImprimir)[i], Frame1, hueco);
    iv::CreceEnFila({ChkAnexo, (*CmdImprimir)[0], (*CmdImprimir)[1], (*CmdImprimir)[2]});
    // Starts from the fixed size set above for the mode, and grows it only if a child reaches
    // further.
    setFixedSize(iv::Alcance(this, 0));
    if (d.anchoRazon) grdContrib->Columna(1).setWidth(d.anchoRazon);
    for (int i = 4; i < 8; ++i) grdContrib->Columna(i).setVisible(d.columnasEnvio);
    HelpContextID = d.ayuda;

    QString sql = QString(d.consulta) +
                  " WHERE A.DOC_ID_D=B.DOC_ID_D AND A.TIP_DOC_D=6 AND B.TIP_DOC_D=6 AND"
                  " A.PERIODO=? AND A.FORMULARIO=?";
    // The values go in the order of the question marks: period, form, then the user when that
    // condition is added.
    datos::Parametros valores{estado::Ejercicio, estado::Formulario};
    // Users of type "0" see every taxpayer's declarations; the others only those of taxpayers
    // recorded under their own user.
    if (comunes::TipoUsuario() != "0") {
        sql += " AND B.USUARIO=?";
        valores << estado::UsuarioSistema;
    }
    sql += d.orden;
    CentrarForm();
    try {
        // A database error is shown and the window still opens.
        comunes::RefrescaData(*Dta1, sql, *grdContrib, valores);
    } catch (const datos::ErrorBase& e) {
        comunes::MuestraErrorSQL(e);
    }
    if (Dta1->RecordCount() > 0) {
        Dta1->MoveLast();
        // Going to the first row comes last, so the list opens at its top.
        Dta1->MoveFirst();
    } else {
        // The disabled grid also serves as a sign for Form_Activate, which then skips the refresh
        // and the focus.
        grdContrib->setEnabled(false);
    }
    return true;
}

// The list is read again on activation, so the remembered row has to be selected after the refresh
// and not before.
void FrmTipPrnR::Form_Activate() {
    if (grdContrib->Enabled()) {
        refresca();
        grdContrib->setFocus();
    }
    if (Dta1->RecordCount() > 0) vuelveAFila();
}

void FrmTipPrnR::refresca() {
    try {
        Dta1->Refresh();
        grdContrib->Refresh();
    } catch (const datos::ErrorBase& e) {
        comunes::MuestraErrorSQL(e);
    }
}

void FrmTipPrnR::vuelveAFila() {
    const int n = Dta1->RecordCount();
    if (n == 0) return;
    // Positions count from 0. If row 7 was remembered and only 5 rows remain, row 4, the last, is
    // selected.
    Dta1->setAbsolutePosition(std::min(filaRecordada_, n - 1));
}

void FrmTipPrnR::CmdImprimir_Click(int Index) {
    using namespace impresion;
    if (Index == 2) {
        Descarga();
        // Leaving clears the taxpayer from the status bar and keeps the period and form.
        ActualizaBarraEstado("", "", estado::Ejercicio, estado::Formulario);
        return;
    }
    // Without a current row there is nothing to print.
    if (Dta1->AbsolutePosition() < 0) return;
    // Noted before anything else, because opening and closing other windows can activate this one
    // and refresh its list.
    filaRecordada_ = Dta1->AbsolutePosition();
    // The report takes its subject from this shared state, so it is all set before the report is
    // made. The period and form of the row also become the program's current ones.
    RucReporte = grdContrib->Texto(0);
    estado::Ejercicio = grdContrib->Texto(2);
    estado::Formulario = grdContrib->Texto(3);
    RazonSocialReporte = grdContrib->Texto(1);
    CorrelReporte = grdContrib->Texto(7);
    ControlReporte = grdContrib->Texto(6);
    ModoReporte = 2;
    DestinoImpresion = "ARCHIVO";
    ConAnexos = ChkAnexo->Value() != 0;
    // The report code depends on the annexes choice made just above.
    CodReporte = ConAnexos ? "RPJ098" : "RPJ096";

    bool completo = false;
    // One progress from the click: the report, then, for Imprimir, its sheets
    // (the page-range window of Preliminar is the user's, so it ends there).
    std::optional<mensajes::Avance> avance(std::in_place, windowTitle(),
                                           QStringLiteral("Páginas escritas: %1"));
    {
        // The busy pointer and the registration last only for this block. Both are released at its
        // end, and also when the catch returns early.
        controles::PunteroOcupado ocupado;
        // Held from the row's registration until the report has its name.
        std::optional<spool::ReporteEnCurso> enCurso;
        try {
            // Created inside the try so that a database failure here is shown like one in the
            // registration.
            enCurso.emplace(estado::Base(), estado::RutaReportes);
            estado::ArchivoSpool =
                enCurso->registra(CodReporte, 6, texto::Trim(RucReporte), estado::UsuarioSistema);
        } catch (const datos::ErrorBase& e) {
            comunes::MuestraErrorSQL(e);
            return;
        }
        // Built after the registration, since it takes the spool name that this yields.
        impresion_declaracion::Programa p{estado::Base(),       estado::ImprimirEnviadas,
                                          estado::Ejercicio,    estado::Formulario,
                                          estado::RutaReportes, estado::ArchivoSpool};
        completo = impresion_declaracion::ImprimeReporte(p);
    }
    // An unfinished report is neither named nor previewed.
    if (!completo) return;
    // The printer's job and the PDF go under the declaration's name.
    QString documento = estado::Formulario + " " + estado::Ejercicio + " - " +
                        texto::Trim(RucReporte) + " " + texto::Trim(RazonSocialReporte);
    // The name reads form, period, number and taxpayer, then the sending's correlative for a sent
    // declaration, then whether it has annexes.
    if (estado::ImprimirEnviadas) documento += " - Enviada " + texto::Trim(CorrelReporte);
    documento += ConAnexos ? " - Con Anexos" : " - Sin Anexos";
    NombraDocumento(estado::ArchivoSpool, documento, TotalPaginas);

    if (Index == 1) {
        objetos::AbreVistaPrevia(estado::ArchivoSpool, "xx");
        return;
    }
    avance.reset();
    // True only while the page-range dialog is open; the dialog is modal, so the flag is reset as
    // soon as it closes.
    ImprimirPorRango = true;
    {
        frmImpxPag rango(this);
        const QString paginas = QString::number(TotalPaginas);
        rango.setWindowTitle("Impresión de " + paginas + " páginas");
        rango.txtTotPaginas->setText(paginas);
        // The dialog previews the file in its own Contexto, so it has to be given the name before
        // it is shown.
        rango.Contexto.ArchivoSpool = estado::ArchivoSpool;
        ventanas::MuestraModal(&rango);
    }
    ImprimirPorRango = false;
    // The moves below change the current row, so the remembered one is selected again after them.
    if (filaRecordada_ >= 0) {
        impresion_declaracion::Cede();
        if (Dta1->RecordCount() > 0) {
            Dta1->MoveFirst();
            Dta1->MoveLast();
        }
        vuelveAFila();
    }
}

// Index 0 is "&Preliminar", so a double click, like Enter below, goes through the page-range
// dialog.
void FrmTipPrnR::grdContrib_DblClick() { CmdImprimir_Click(0); }

void FrmTipPrnR::grdContrib_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13) CmdImprimir_Click(0);
}

void FrmTipPrnR::grdContrib_RowColChange() {
    // Row changes that arrive while the window is disabled leave the status bar alone.
    if (!isEnabled()) return;
    ActualizaBarraEstado(texto::Trim(grdContrib->Texto(0)), texto::Trim(grdContrib->Texto(1)),
                         estado::Ejercicio, estado::Formulario);
}
