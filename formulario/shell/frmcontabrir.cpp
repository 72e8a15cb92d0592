/*
 * Lists the stored declarations and opens or deletes the selected one, according to
 * Contexto.Opcion. The constructor gives ListaDeclaraciones the query, columns and buttons;
 * Form_Load picks the wording and loads the rows. The first button runs principal, which reads the
 * option again and goes to modifica for 1 or elimina for 3, so the option must be set before
 * loading and must not change while the window is open.
 */
#include "formulario/shell/frmcontabrir.h"

#include "comun/mensajes/mensajes.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/puntero.h"
#include "formulario/shell/borrado.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/objetos.h"

// The query ends at CAB with the aliases A and B still undeclared: the base class has to complete
// it, and gets the sort order separately.
FrmContAbrir::FrmContAbrir(QWidget* padre)
    : ListaDeclaraciones(
          {.marco = "Declaraciones Registradas",
           .ayuda = 1039,
           .consulta = "SELECT A.DOC_ID_D AS Doc_id_d, B.NOMBRE AS Nombre, A.PERIODO "
                       "AS Periodo, A.FORMULARIO AS Formulario, A.ESTADO AS Estado "
                       "FROM CAB",
           .orden = "A.DOC_ID_D"},
          padre) {
    setObjectName("FrmContAbrir");
    setWindowTitle("Actualizar Declaraciones");

    grdContrib->AgregaColumna("RUC", "Doc_id_d");
    grdContrib->AgregaColumna("Razón Social", "Nombre");
    grdContrib->AgregaColumna("Periodo", "Periodo");
    grdContrib->AgregaColumna("Formulario", "Formulario");
    controles::ColumnaGrilla& estado = grdContrib->Columna(grdContrib->AgregaColumna("", "Estado"));
    estado.AgregaValor(0, "✔");  // passed the checks
    estado.AgregaValor(1, "✎");  // saved (a mark the desktops' common fonts carry)
    estado.AgregaValor(9, "✘");  // saved with inconsistencies

    defineBotones({
        {.caption = "&Modificar",
         .accion = [this] { principal(); },
         .escribe = true,
         .deFila = true,
         .pideFila = true},
        {.caption = "&Salir", .accion = [this] { sale(); }},
    });
}

bool FrmContAbrir::Form_Load() {
    controles::PunteroOcupado ocupado;
    CentrarForm();
    // Static, so the address handed to aplicaModo stays valid after Form_Load returns.
    static const Modo modificar{"Modificar Declaraciones", "&Modificar",
                                "Seleccione la Declaración que desea modificar :"};
    static const Modo eliminar{"Eliminar Declaraciones", "&Eliminar",
                               "Seleccione la Declaración que desea eliminar :"};
    const short opcion = Contexto.Opcion;
    // Any option other than 1 or 3 gives a null mode, and principal then does nothing.
    aplicaModo(opcion == 1 ? &modificar : opcion == 3 ? &eliminar : nullptr);
    // A list that cannot be read leaves the window open, empty.
    Resguarda([this] { cargaLista(); });
    return true;
}

void FrmContAbrir::principal() {
    controles::PunteroOcupado ocupado;
    Resguarda([this] {
        if (Contexto.Opcion == 1)
            modifica();
        else if (Contexto.Opcion == 3)
            elimina();
    });
}

void FrmContAbrir::modifica() {
    PosicionActual = FilaActual();
    // The false marks a declaration from this list; FrmContAbrirEnv passes true there, followed by
    // two more values that belong to a sending.
    objetos::AbreDeclaracion(1, {Ruc(), Nombre(), false});
}

void FrmContAbrir::elimina() {
    // The number as listed: the rows are deleted by the stored value.
    const QString ruc = TextoFila("Doc_id_d");
    // The deletion is handed over as a callable that captures ruc by reference, so it has to run
    // before elimina returns. With vbDefaultButton2 the preselected answer is No.
    ConfirmaYElimina(
        {.texto = "¿Confirma que va a eliminar la declaración de\n\n" + Nombre() + "?",
         .estilo = mensajes::vbYesNo + mensajes::vbQuestion + mensajes::vbDefaultButton2},
        [&] {
            borrado::BorraDeclaracion(estado::Base(), ruc, estado::Ejercicio, estado::Formulario);
            SeleccionaFila(0);  // the list starts again from its first row
        });
}
