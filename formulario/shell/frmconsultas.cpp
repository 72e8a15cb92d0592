/*
 * Shows one of three lookups on the PARAM table, chosen by estado::OpcionMenu. Form_Load takes the
 * title, headings and query from kConsultas, gives the query and the database file to the data
 * control Dta1, and refreshes the grid bound to it. OpcionMenu and ArchivoBase must therefore be
 * set before the window is loaded.
 */
#include "formulario/shell/frmconsultas.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "formulario/controles/botones.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/puntero.h"
#include "formulario/controles/vb.h"
#include "formulario/shell/estado.h"

namespace {

// One lookup. Its query has to return the fields codigo and descrip, because the grid's two
// columns are bound to those names. The UIT query reorders the date: an ARGUMENTO starting with
// 20180315 is listed as 15/03/2018.
struct Consulta {
    const char* titulo;
    const char* columna0;
    const char* columna1;
    const char* sql;
};

// By OpcionMenu. The dates of the UIT rows are joined with "||" (SQLite's
// concatenation).
const Consulta kConsultas[] = {
    {"Bancos", "Código", "Descripción",
     "SELECT MID(ARGUMENTO,1,2) as codigo,mid(FUNCION,1,36) as descrip "
     "FROM PARAM "
     "WHERE NUMERO='004' AND TRIM(ARGUMENTO)<> '00'"},
    {"Paises", "Código", "Descripción",
     "SELECT MID(ARGUMENTO,1,4) as codigo,mid(FUNCION,1,36) as descrip "
     "FROM PARAM "
     "WHERE NUMERO='976' ORDER BY 2"},
    {"UIT", "Fecha", "Valor",
     "SELECT mid(ARGUMENTO,7,2) || '/' || mid(ARGUMENTO,5,2)|| '/' || left(ARGUMENTO,4) as "
     "codigo, val(mid(FUNCION,1,12)) as descrip "
     "FROM PARAM "
     "WHERE NUMERO='404' ORDER BY 1 DESC"},
};

}  // namespace

FrmConsultas::FrmConsultas(QWidget* padre) : Ventana(padre) {
    setObjectName("FrmConsultas");
    HelpContextID = 1036;
    Dta1 = new controles::ControlDatos(this, "Dta1");
    grdBancos = new controles::GrillaDatos(this, "grdBancos");
    // The second argument is the bound field. The headings are only initial ones: Form_Load
    // replaces them, for example Código with Fecha for UIT.
    grdBancos->AgregaColumna("Código", "Codigo");
    grdBancos->AgregaColumna("Descripción", "descrip");
    grdBancos->setDataSource(Dta1);
    CmdSalir = new controles::BotonComando("&Salir", this);
    CmdSalir->setObjectName("CmdSalir");
    connect(CmdSalir, &controles::BotonComando::Click, this, &FrmConsultas::CmdSalir_Click);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(CmdSalir);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(grdBancos, 1);
    capa->addLayout(botones);
}

bool FrmConsultas::Form_Load() {
    // 7065 x 4140 twips.
    resize(controles::TwipsAPixeles(7065), controles::TwipsAPixeles(4140));
    CentrarForm();
    controles::PunteroOcupado ocupado;
    const int opcion = estado::OpcionMenu;
    QString sql;
    if (opcion >= 1 && opcion <= 3) {
        // Options count from 1 and the array from 0, so option 3 takes kConsultas[2]. Outside 1 to
        // 3 the title and headings stay unchanged and sql stays empty.
        const Consulta& c = kConsultas[opcion - 1];
        setWindowTitle(c.titulo);
        grdBancos->Columna(0).setCaption(c.columna0);
        grdBancos->Columna(1).setCaption(c.columna1);
        sql = c.sql;
    }
    Dta1->setRecordSource(sql);
    Dta1->setDatabaseName(estado::ArchivoBase);
    Dta1->Refresh();
    if (Dta1->RecordCount() > 0) {
        Dta1->MoveLast();
        Dta1->MoveFirst();
    } else {
        // Disabling the grid also keeps Form_Activate from giving it the focus.
        grdBancos->setEnabled(false);
    }
    grdBancos->Refresh();
    return true;
}

void FrmConsultas::Form_Activate() {
    if (grdBancos->Enabled()) grdBancos->setFocus();
    HelpContextID = 1036;
}

void FrmConsultas::CmdSalir_Click() { Descarga(); }
