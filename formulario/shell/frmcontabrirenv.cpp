/*
 * Lists the sent declarations and opens, restores or deletes the selected one. Form_Load chooses
 * the wording from estado::ModoRecuperar first and estado::OpcionMenu second, and principal tests
 * them in the same order, so both places must change together. Registering and viewing share
 * abreSeleccionada, which opens the sending in the declaration form; restoring passes the row's
 * values to FrmRecuperar. The actions read the selected row through the grid columns set up in the
 * constructor.
 */
#include "formulario/shell/frmcontabrirenv.h"

#include "comun/mensajes/mensajes.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/puntero.h"
#include "formulario/controles/vb.h"
#include "formulario/shell/borrado.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/objetos.h"
#include "formulario/shell/ventanas.h"

namespace {

// Disabled while the window opened from it is up; enabled again however it ends.
class Deshabilitada {
public:
    explicit Deshabilitada(QWidget* w) : w_(w) { w_->setEnabled(false); }
    ~Deshabilitada() { w_->setEnabled(true); }

private:
    // Not owned: the widget has to outlive this guard, because the destructor uses the pointer
    // without a test.
    QWidget* w_;
};

}  // namespace

FrmContAbrirEnv::FrmContAbrirEnv(QWidget* padre)
    : ListaDeclaraciones({.marco = "Declaraciones Enviadas",
                          .ayuda = 1040,
                          .consulta = "SELECT A.DOC_ID_D, B.NOMBRE, A.PERIODO, A.FORMULARIO, "
                                      "A.NORDEN, A.FEC_ENV, A.CONTROL, A.CORREL FROM HCAB",
                          .orden = "A.DOC_ID_D ASC, A.FEC_ENV DESC",
                          .enfocaLista = true},
                         padre) {
    setObjectName("FrmContAbrirEnv");

    // The order matters, because two columns are also addressed by number: Form_Load hides column
    // 7, CORREL, and recupera reads column 5, FEC_ENV. Inserting a column ahead of them shifts
    // both.
    const char* columnas[][2] = {{"RUC", "DOC_ID_D"},    {"Razón Social", "NOMBRE"},
                                 {"Periodo", "PERIODO"}, {"Formulario", "FORMULARIO"},
                                 {"N. Orden", "NORDEN"}, {"Fecha Env.", "FEC_ENV"},
                                 {"Control", "CONTROL"}, {"Correl", "CORREL"}};
    for (const auto& c : columnas) grdContrib->AgregaColumna(c[0], c[1]);

    // The order matters here too: Form_Load reaches the third button, &Visualizar, as index 2 of
    // CmdOpciones and shows it only in restore mode.
    defineBotones({
        {.caption = "&Registrar",
         .accion = [this] { principal(); },
         .escribe = true,
         .deFila = true,
         .pideFila = true},
        {.caption = "&Salir", .accion = [this] { sale(); }},
        {.caption = "&Visualizar", .accion = [this] { visualiza(); }, .pideFila = true},
    });
}

bool FrmContAbrirEnv::Form_Load() {
    // 9,195 x 4,530 twips.
    resize(controles::TwipsAPixeles(9195), controles::TwipsAPixeles(4530));
    controles::PunteroOcupado ocupado;
    CentrarForm();
    static const Modo registrar{"Registrar número de orden", "&Registrar",
                                "Seleccione la Declaración en la que desea registrar el número "
                                "de orden asignado por VORKA :"};
    static const Modo eliminar{"Eliminar Declaraciones Enviadas", "&Eliminar",
                               "Seleccione la Declaración que desea eliminar :"};
    static const Modo recuperar{"Recuperar Declaraciones Enviadas", "&Recuperar",
                                "Seleccione la Declaración que desea recuperar :"};
    // ModoRecuperar wins over OpcionMenu: with it true and OpcionMenu at 3, the window offers to
    // restore, not to delete. With neither a match, the mode is null and principal does nothing.
    aplicaModo(estado::ModoRecuperar     ? &recuperar
               : estado::OpcionMenu == 1 ? &registrar
               : estado::OpcionMenu == 3 ? &eliminar
                                         : nullptr);
    // The correlative is hidden from the user but must stay a column, since opening, restoring and
    // deleting take it from the selected row.
    grdContrib->Columna(7).setVisible(false);
    (*CmdOpciones)[2]->setVisible(estado::ModoRecuperar);
    // A list that cannot be read leaves the window open, empty.
    Resguarda([this] { cargaLista(); });
    return true;
}

void FrmContAbrirEnv::principal() {
    controles::PunteroOcupado ocupado;
    Resguarda([this] {
        if (estado::ModoRecuperar)
            recupera();
        else if (estado::OpcionMenu == 1)
            registra();
        else if (estado::OpcionMenu == 3)
            elimina();
    });
}

// Has no error handling of its own: registra is covered by the Resguarda in principal, and
// visualiza brings its own. The position is stored before the form opens.
void FrmContAbrirEnv::abreSeleccionada() {
    PosicionActual = FilaActual();
    objetos::AbreDeclaracion(
        1, {Ruc(), Nombre(), true, TextoFila("CORREL"), TextoFila("CONTROL").trimmed()});
}

void FrmContAbrirEnv::registra() {
    Deshabilitada d(this);
    abreSeleccionada();
}

// Called straight from its button and not through principal, so it sets up the busy pointer and
// Resguarda itself.
void FrmContAbrirEnv::visualiza() {
    controles::PunteroOcupado ocupado;
    Resguarda([this] { abreSeleccionada(); });
}

void FrmContAbrirEnv::recupera() {
    Deshabilitada d(this);
    PosicionActual = FilaActual();
    controles::Ventana* v = ventanas::Nueva("FrmRecuperar");
    // Without a window there is nothing to show; leaving here also runs the guard's destructor,
    // which enables the list again.
    if (!v) return;
    // What the restore window shows and restores: the selected sending.
    v->Contexto.Parametros = {TextoFila("DOC_ID_D"), TextoFila("NOMBRE"), TextoFila("NORDEN"),
                              grdContrib->Texto(5), TextoFila("CORREL")};
    // Shown only once Parametros is filled. The five values go by position: number, name, order
    // number, sending date and correlative.
    ventanas::MuestraModal(v);
}

void FrmContAbrirEnv::elimina() {
    // Number and correlative as listed: the rows are deleted by their values.
    const QString ruc = TextoFila("DOC_ID_D");
    const QString correl = TextoFila("CORREL");
    ConfirmaYElimina(
        {.texto = "¿Confirma que va a eliminar la declaración seleccionada?",
         .estilo = mensajes::vbYesNo + mensajes::vbQuestion + mensajes::vbDefaultButton2},
        [&] {
            // The same number can appear on several rows, which is why the list is also sorted by
            // sending date; the correlative tells BorraEnvio which sending is meant.
            borrado::BorraEnvio(estado::Base(), ruc, estado::Ejercicio, estado::Formulario, correl);
            SeleccionaFila(0);  // the list starts again from its first row
        });
}
