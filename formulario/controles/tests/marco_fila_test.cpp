// The row-editor frame driven as a user drives it: a small vehicle editor on
// the working vehicle table, under each policy its registers use, and the
// field kinds on a small editor of loose fields.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QVBoxLayout>

#include "comun/datos/control.h"
#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/marco/dialogo_fila.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/puntero.h"

using namespace controles;
using Politica = DialogoFila::Politica;

namespace {

// Every stored row in these tests carries these same values, also written out by hand in the
// INSERT statements of this file. Changing one here without the others would leave the editors
// unable to find the inserted rows.
const datos::Fila kDuenos{{"tip_doc_d", 6},
                          {"doc_id_d", "20100000001"},
                          {"periodo", "2018"},
                          {"formulario", "0KZO"},
                          {"semana", 0}};
// The texts are matched exactly against the boxes shown, and CadaPoliticaCadaFin also uses them to
// decide which button style a box must have.
const QString kPregunta = "¿El formulario ha sido modificado, desea guardar los cambios?";
const QString kDuplicado = "Ya se registró el dato.";
const QString kCategoria = "Debe Seleccionar la Categoría del Vehículo.";
const QString kTope = "La cantidad ingresada supera el máximo permitido.";
// LimpiaAlNo shows this in a box, so the run of a hook with no other visible effect appears in the
// list of texts, and in its place after the question.
const QString kLimpieza = "limpieza de lo no guardado";

// Editors receive a pointer to this object, so it is a function static: built on the first call,
// shared from then on, and still alive when the local editors are destroyed.
const utilitario::Utilitario& util() {
    static const utilitario::Utilitario u;
    return u;
}

// A complete register in miniature. Its constructor lays out the controls and describes them to
// DialogoFila; from there the base class does the loading, testing and saving, and calls back the
// four overridden hooks, which leave a trace for the tests to check.
class EditorPrueba : public DialogoFila {
public:
    FamiliaOpciones* optCategVeh;
    CajaTexto* txtPlaca;
    FechaMascara* mkeFecIng;
    CajaTexto* txtcosto;
    ListaDesplegable* cboCondicion;
    // describe copies this into the field descriptions, so a policy that wants it off (Proyecto)
    // has to change it before describe runs, which is why the adjustment comes first.
    bool conClaves = true;                       // the key fields are marked as such
    std::function<void(datos::Fila&)> alGrabar;  // the register's own write step
    QStringList pasos;                           // the register's hooks as they ran
    // Sampled inside AlGrabar, because a test regains control after the click has finished, when
    // the hourglass of a completed write can no longer be observed.
    bool relojAlGrabar = false;

    using Ajuste = std::function<void(Politica&, EditorPrueba&)>;
    // The order matters. The controls come before ajusta, because policies store pointers to them
    // (focoTrasAlta = cboCondicion); ajusta comes before describe, which takes the finished policy
    // and reads conClaves. An empty ajusta leaves the default policy.
    EditorPrueba(datos::Base& db, short accion, const Ajuste& ajusta = {},
                 const datos::Fila& clave = {}) {
        setWindowTitle("Detalle de Vehículos");
        Contexto.Accion = accion;
        // The parameter look-up answers for one code, 7 of group 099, which is absent from the
        // list built below. That lets a test load a row whose code has no item and see the text
        // found here; any other code gets an empty string.
        estableceServicios(
            {.util = &util(), .textoParametro = [](const QString& g, const QString& c) {
                 return g == "099" && c == "7" ? QString("7  Leasing") : QString();
             }});
        auto* capa = new QVBoxLayout(this);
        // The index given to agrega ties a button to its code: the describe call lists the codes
        // as A2, A3, so option 0 is stored as A2 and option 1 as A3. Reordering one list without
        // the other would save the wrong category.
        optCategVeh = new FamiliaOpciones("optCategVeh", this);
        capa->addWidget(optCategVeh->agrega(0, "A2", this));
        capa->addWidget(optCategVeh->agrega(1, "A3", this));
        // The messages about refused values name a field by its label, so this caption is expected
        // back as "Placa", and the one of the cost as "Costo de adquisición", without colon or
        // ampersand. The date and the list have no label of their own; the list is named by its
        // column.
        capa->addWidget(new Etiqueta("Placa :", this));
        capa->addWidget(txtPlaca = new CajaTexto(this, "txtPlaca"));
        capa->addWidget(mkeFecIng = new FechaMascara(this, "mkeFecIng"));
        capa->addWidget(new Etiqueta("Costo de &adquisición :", this));
        capa->addWidget(txtcosto = new CajaTexto(this, "txtcosto"));
        capa->addWidget(cboCondicion = new ListaDesplegable(this, "cboCondicion"));
        // The code sits in the first two characters of an item, as largoCodigo = 2 says: "2
        // Alquilado" gives "2 ", which reaches the column as "2".
        for (const char* item : {"1           Propio", "2           Alquilado"})
            cboCondicion->AddItem(item);

        Politica p;
        if (ajusta) ajusta(p, *this);
        // The key starts as the owner's columns and the caller's are laid over them. With an empty
        // clave, as when adding, it names no particular vehicle; with kFilaXYZ it gains the
        // category and plate that complete it.
        datos::Fila k = kDuenos;
        for (const auto& [c, v] : clave) k.pon(c, v);
        // The rules are tried in the order written and the first that holds stops the save with
        // its message: a form with just the plate filled reports the missing category and says
        // nothing of the date or cost. The amount has three forms: 2500 in the column and while
        // edited (up to 12 characters), 2,500 when shown (up to 15).
        describe({
            .base = &db,
            .tabla = "TMPFKZEvehic",
            .clave = k,
            .campos = {{.control = optCategVeh,
                        .columna = "cod_categ",
                        .codigos = {"A2", "A3"},
                        .esClave = conClaves},
                       {.control = txtPlaca,
                        .columna = "des_placa",
                        .manejo = Manejo::Codigo,
                        .recorta = true,
                        .largo = 8,
                        .esClave = conClaves},
                       {.control = mkeFecIng,
                        .columna = "fec_ing",
                        .sucio = Sucio::Salida,
                        .manejo = Manejo::Fecha},
                       {.control = txtcosto,
                        .columna = "mto_adq",
                        .mascara = "###########0",
                        .manejo = Manejo::Digito,
                        .mascaraEdicion = "###########0",
                        .largoEdicion = 12,
                        .mascaraVista = "###,###,###,##0",
                        .largoVista = 15},
                       {.control = cboCondicion,
                        .columna = "cod_condicion",
                        .largoCodigo = 2,
                        .grupoParametro = "099"}},
            .reglas = {{[this] { return optCategVeh->Seleccionado() < 0; }, kCategoria},
                       {[this] { return txtPlaca->Text().trimmed().isEmpty(); },
                        "Debe Ingresar la placa del Vehículo", txtPlaca},
                       {[this] { return !mkeFecIng->Completo(); },
                        "Registre correctamente la fecha .", mkeFecIng},
                       {[this] { return txtcosto->Text().isEmpty(); },
                        "El costo de adquisición debe ser mayor  a cero 0. ", txtcosto}},
            .politica = p,
        });
        // The buttons are asked for after describe because the policy decides which they are: the
        // CmdGrabar and CmdCancelar pair, or the two elements of cmdAccion.
        capa->addWidget(BotonAceptar());
        capa->addWidget(BotonSalir());
    }

protected:
    // Receives the row about to be written by reference, so alGrabar can still change a column or
    // run statements of its own. An exception in it would count as a failure of the whole write.
    void AlGrabar(datos::Fila& f) override {
        relojAlGrabar = PunteroEnEspera();
        if (alGrabar) alGrabar(f);
    }
    void TrasAlta() override { pasos << "TrasAlta"; }
    void AlLimpiar() override { pasos << "AlLimpiar"; }
    // Called both when the row was found and when it was not; the two texts let a test tell a real
    // load from a key with no row behind it.
    void AlCargar(const datos::Fila&, bool hallada) override {
        pasos << (hallada ? "AlCargar hallada" : "AlCargar sin fila");
    }
};

// What the user does before the ending step.
void Nueva(EditorPrueba& v, const QString& placa) {
    // Fills the five fields through real clicks and keys, so the field filters run too: "abc123"
    // is stored as ABC123, the eight digits become 15/03/2018, and item 1 of the list gives code
    // 2. It leaves the editor modified and unsaved.
    arnes::Clic((*v.optCategVeh)[0]);
    arnes::Escribe(v.txtPlaca, placa);
    arnes::Escribe(v.mkeFecIng, "15032018");
    arnes::Escribe(v.txtcosto, "700");
    arnes::Elige(v.cboCondicion, 1);
}
void NuevaABC(EditorPrueba& v) { Nueva(v, "abc123"); }
// After upper-casing, this is the category and plate of the row already stored, so under the
// common policy saving it while adding meets the duplicate test.
void NuevaXYZ(EditorPrueba& v) { Nueva(v, "xyz1"); }
// Leaves the category, date and cost empty. It is enough to mark the form as changed, but not
// enough to pass the rules.
void Incompleta(EditorPrueba& v) { arnes::Escribe(v.txtPlaca, "ABC123"); }
// The digit is added at the end of what the box holds: a loaded 2500 turns into 25001. The
// expected rows of the modifying cases rest on this.
void CambiaCosto(EditorPrueba& v) { arnes::Escribe(v.txtcosto, "1"); }
void Nada(EditorPrueba&) {}

// The policies of the registers, as the registers set them.
void Comun(Politica&, EditorPrueba&) {}
// Here action 0 adds and action 1 modifies, the reverse of what the other cases assume for 1; the
// loop below has to allow for it when it chooses the key. A nonzero numeroControl makes the save
// compute cnumero instead of leaving the zeros.
void NoDomiciliados(Politica& p, EditorPrueba&) {
    p.accionAlta = 0;
    p.textoDuplicado = "Ya se registró el gasto.";
    p.cierraTrasAlta = true;
    p.textoSalida = "¿Los datos han sido modificados, desea guardar los cambios?";
    p.botones = Politica::Botones::Arreglo;
    p.captionAceptar = "&Aceptar";
    p.reloj = false;
    p.numeroControl = 5;
    p.ayuda = 1060;
}
// The write step replaces the typed plate, as a register that numbers its own rows would. Typing
// the existing XYZ1 therefore ends as a new row ZZZ9, which works because duplicado = false skips
// the test on the typed key.
void CorrelativoNuevo(Politica& p, EditorPrueba& v) {
    p.duplicado = false;
    p.focoTrasAlta = v.cboCondicion;
    v.alGrabar = [](datos::Fila& f) { f.pon("des_placa", "ZZZ9"); };
}
// The control named to take the focus cannot take it. The matching case enables the list while the
// user picks an item and disables it again before accepting, and the focus then stays on the
// accept button.
void FocoDeshabilitado(Politica& p, EditorPrueba& v) {
    p.focoTrasAlta = v.cboCondicion;
    v.cboCondicion->setEnabled(false);
}
void CargaMarca(Politica& p, EditorPrueba& v) {
    p.marcaTrasCarga = true;
    p.focoTrasAlta = v.mkeFecIng;
}
void CargaSinCargando(Politica& p, EditorPrueba&) { p.cargaConCargando = false; }
// With Salida::Propia the question depends on preguntaSalida alone: a new row is asked about even
// if nothing was typed, and a modified existing row closes without a question, losing the change.
// The lambda holds the editor by reference and is called later, on exit.
void SoloNuevoPregunta(Politica& p, EditorPrueba& v) {
    p.salida = Politica::Salida::Propia;
    p.preguntaSalida = [&v] { return v.Agregando(); };
    p.textoSalida = "¿Desea guardar los cambios?";
    p.tituloSalida = "Confirma Salir";
    p.estiloSalida = mensajes::vbYesNo + mensajes::vbQuestion;
}
// As in the rules, a true condition refuses the save and shows the text. Format comes first
// because the box may hold its display form, such as 25,001. With a limit of 500, both the new 700
// and the edited 25001 are refused.
void Tope(Politica& p, EditorPrueba& v) {
    p.antesDeGrabar = {
        {[&v] { return texto::Val(texto::Format(QVariant(v.txtcosto->Text()), "0")) > 500; },
         kTope}};
}
void CierraSinPreguntar(Politica& p, EditorPrueba&) { p.salida = Politica::Salida::Cierra; }
// With no field marked as key nothing is locked after the load, and without the duplicate test
// saving over the loaded row is accepted even though the action is to add. The result is an
// update, 2500 to 25001, rather than a second row.
void Proyecto(Politica& p, EditorPrueba& v) {
    v.conClaves = false;
    p.duplicado = false;
    p.cargaSi = [] { return true; };  // the entry names a row
    p.salida = Politica::Salida::Cierra;
}
// The table is asked at the moment of leaving, so the state of the fields has no part in it: an
// untouched new form is questioned, while an edited row that already exists closes at once and its
// edit is dropped.
void HastaQueEsteEnLaTabla(Politica& p, EditorPrueba& v) {
    p.cierraTrasAlta = true;
    p.salida = Politica::Salida::Propia;
    p.preguntaSalida = [&v] { return !v.ExisteDato(); };
    p.nombreSalir = "cmdCancelar";
}
// By default the window's close box discards the changes without a question, as the case "caja de
// cierre" shows; with this flag it goes through the same question and save as the exit button.
void CierreComoSalida(Politica& p, EditorPrueba&) { p.cierreComoSalida = true; }
// The hook is combined with cierreComoSalida so that one policy covers both ways out, the exit
// button and the close box.
void LimpiaAlNo(Politica& p, EditorPrueba&) {
    p.cierreComoSalida = true;
    p.alNoGuardar = [] { mensajes::MsgBox(kLimpieza, mensajes::vbInformation); };
}

// The three ways a user can end the editing: the accept button, the exit button, and closing the
// window itself.
enum class Fin { Acepta, Sale, Cierra };

// One row of the table: how the editor is opened, what is done to it, and what must remain. The
// policy is a plain function pointer, not a std::function, because the loop compares it with
// NoDomiciliados and Proyecto to choose the key.
struct Caso {
    const char* nombre;
    void (*politica)(Politica&, EditorPrueba&);
    short accion;
    void (*usuario)(EditorPrueba&);
    // Several ends run in sequence on the same editor: {Acepta, Sale} proves that after an add the
    // cleared form counts as unmodified and leaves without a question.
    std::vector<Fin> fin;
    // Consumed in order by the questions that appear; a plain notice needs no entry here.
    std::vector<mensajes::Respuesta> respuestas;
    // Expected.
    QStringList textos;
    QStringList filas;  // "placa=costo" of every row, by plate
    bool abierta;
    QString placa = {};   // the plate box's text, when open
    QString titulo = {};  // the first box's title ("" the caption)
    QString foco = {};    // the focused control, when set
};

// Just the two key columns that kDuenos lacks. Together they identify the row inserted before each
// case.
const datos::Fila kFilaXYZ{{"cod_categ", "A2"}, {"des_placa", "XYZ1"}};
// The expected table when nothing was written. It is compared as a whole, so an extra row or a
// changed cost fails as well.
const QStringList kSoloXYZ{"XYZ1=2500"};
const QStringList kConABC{"ABC123=700", "XYZ1=2500"};

// Runs each case from opening to end in its own database and checks four results: the boxes shown,
// the rows stored, whether the window is still open, and, if it is, what it holds.
TEST(MarcoFilaPoliticas, CadaPoliticaCadaFin) {
    const std::vector<Caso> casos = {
        // The common cycle.
        {"alta", Comun, 1, NuevaABC, {Fin::Acepta}, {}, {}, kConABC, true, ""},
        {"alta de clave existente",
         Comun,
         1,
         NuevaXYZ,
         {Fin::Acepta},
         {},
         {kDuplicado},
         kSoloXYZ,
         true,
         "XYZ1"},
        {"alta incompleta",
         Comun,
         1,
         Incompleta,
         {Fin::Acepta},
         {},
         {kCategoria},
         kSoloXYZ,
         true,
         "ABC123"},
        {"alta y salir", Comun, 1, NuevaABC, {Fin::Acepta, Fin::Sale}, {}, {}, kConABC, false},
        {"modificar", Comun, 2, CambiaCosto, {Fin::Acepta}, {}, {}, {"XYZ1=25001"}, false},
        {"salir sin cambios", Comun, 1, Nada, {Fin::Sale}, {}, {}, kSoloXYZ, false},
        {"salir, Sí",
         Comun,
         1,
         NuevaABC,
         {Fin::Sale},
         {mensajes::vbYes},
         {kPregunta},
         kConABC,
         false},
        {"salir, No",
         Comun,
         1,
         NuevaABC,
         {Fin::Sale},
         {mensajes::vbNo},
         {kPregunta},
         kSoloXYZ,
         false},
        {"salir, Cancelar",
         Comun,
         1,
         NuevaABC,
         {Fin::Sale},
         {mensajes::vbCancel},
         {kPregunta},
         kSoloXYZ,
         true,
         "ABC123"},
        {"salir, Sí con clave existente",
         Comun,
         1,
         NuevaXYZ,
         {Fin::Sale},
         {mensajes::vbYes},
         {kPregunta, kDuplicado},
         kSoloXYZ,
         true,
         "XYZ1"},
        {"salir, Sí incompleta",
         Comun,
         1,
         Incompleta,
         {Fin::Sale},
         {mensajes::vbYes},
         {kPregunta, kCategoria},
         kSoloXYZ,
         true,
         "ABC123"},
        {"salir modificando, Sí",
         Comun,
         2,
         CambiaCosto,
         {Fin::Sale},
         {mensajes::vbYes},
         {kPregunta},
         {"XYZ1=25001"},
         false},
        {"caja de cierre", Comun, 1, NuevaABC, {Fin::Cierra}, {}, {}, kSoloXYZ, false},
        // The close box as the exit.
        // The clean-up of what was not saved runs on No only.
        {"limpieza, No",
         LimpiaAlNo,
         1,
         NuevaABC,
         {Fin::Sale},
         {mensajes::vbNo},
         {kPregunta, kLimpieza},
         kSoloXYZ,
         false},
        {"limpieza por el cierre, No",
         LimpiaAlNo,
         1,
         NuevaABC,
         {Fin::Cierra},
         {mensajes::vbNo},
         {kPregunta, kLimpieza},
         kSoloXYZ,
         false},
        {"limpieza, Cancelar",
         LimpiaAlNo,
         1,
         NuevaABC,
         {Fin::Sale},
         {mensajes::vbCancel},
         {kPregunta},
         kSoloXYZ,
         true,
         "ABC123"},
        {"limpieza, Sí",
         LimpiaAlNo,
         1,
         NuevaABC,
         {Fin::Sale},
         {mensajes::vbYes},
         {kPregunta},
         kConABC,
         false},
        {"cierre como salida, Cancelar",
         CierreComoSalida,
         1,
         NuevaABC,
         {Fin::Cierra},
         {mensajes::vbCancel},
         {kPregunta},
         kSoloXYZ,
         true,
         "ABC123"},
        {"cierre como salida, Sí con clave existente",
         CierreComoSalida,
         1,
         NuevaXYZ,
         {Fin::Cierra},
         {mensajes::vbYes},
         {kPregunta, kDuplicado},
         kSoloXYZ,
         true,
         "XYZ1"},
        {"cierre como salida, Sí",
         CierreComoSalida,
         1,
         NuevaABC,
         {Fin::Cierra},
         {mensajes::vbYes},
         {kPregunta},
         kConABC,
         false},
        // Adding with action 0, its own texts, closing after an add.
        {"acción 0, alta", NoDomiciliados, 0, NuevaABC, {Fin::Acepta}, {}, {}, kConABC, false},
        {"acción 0, clave existente",
         NoDomiciliados,
         0,
         NuevaXYZ,
         {Fin::Acepta},
         {},
         {"Ya se registró el gasto."},
         kSoloXYZ,
         true,
         "XYZ1"},
        {"acción 0, salir modificando, No",
         NoDomiciliados,
         1,
         CambiaCosto,
         {Fin::Sale},
         {mensajes::vbNo},
         {"¿Los datos han sido modificados, desea guardar los cambios?"},
         kSoloXYZ,
         false},
        // A fresh correlative: no duplicate test; the focus after an add.
        {"correlativo nuevo",
         CorrelativoNuevo,
         1,
         NuevaXYZ,
         {Fin::Acepta},
         {},
         {},
         {"XYZ1=2500", "ZZZ9=700"},
         true,
         "",
         "",
         "cboCondicion"},
        {"foco tras el alta deshabilitado",
         FocoDeshabilitado,
         1,
         [](EditorPrueba& v) {
             // The policy disabled the list during construction, so it must be enabled for
             // NuevaABC to choose an item, and disabled again so that it is so when the save looks
             // for where to put the focus.
             v.cboCondicion->setEnabled(true);
             NuevaABC(v);
             v.cboCondicion->setEnabled(false);
         },
         {Fin::Acepta},
         {},
         {},
         kConABC,
         true,
         "",
         "",
         "CmdGrabar"},
        // A loaded row is already a change; the focus on the date after an add.
        {"carga que marca, salir",
         CargaMarca,
         2,
         Nada,
         {Fin::Sale},
         {mensajes::vbCancel},
         {kPregunta},
         kSoloXYZ,
         true,
         "XYZ1"},
        {"carga que marca, alta",
         CargaMarca,
         1,
         NuevaABC,
         {Fin::Acepta},
         {},
         {},
         kConABC,
         true,
         "",
         "",
         "mkeFecIng"},
        // The date the load filled before the window's first focus came to it
        // is no change made while it had the focus: only looked at, the row
        // closes unasked.
        {"carga sin Cargando", CargaSinCargando, 2, Nada, {Fin::Sale}, {}, {}, kSoloXYZ, false},
        // The question only for a new row, with its own text, title and buttons.
        {"pregunta propia al agregar",
         SoloNuevoPregunta,
         1,
         Nada,
         {Fin::Sale},
         {mensajes::vbNo},
         {"¿Desea guardar los cambios?"},
         kSoloXYZ,
         false,
         "",
         "Confirma Salir"},
        {"pregunta propia al modificar",
         SoloNuevoPregunta,
         2,
         CambiaCosto,
         {Fin::Sale},
         {},
         {},
         kSoloXYZ,
         false},
        // A further test before saving, on accept and on the exit's Yes, adding or not.
        {"tope al agregar",
         Tope,
         1,
         NuevaABC,
         {Fin::Acepta},
         {},
         {kTope},
         kSoloXYZ,
         true,
         "ABC123"},
        {"tope al salir con Sí",
         Tope,
         1,
         NuevaABC,
         {Fin::Sale},
         {mensajes::vbYes},
         {kPregunta, kTope},
         kSoloXYZ,
         true,
         "ABC123"},
        {"tope al modificar",
         Tope,
         2,
         CambiaCosto,
         {Fin::Acepta},
         {},
         {kTope},
         kSoloXYZ,
         true,
         "XYZ1"},
        {"salir sin pregunta",
         CierraSinPreguntar,
         1,
         NuevaABC,
         {Fin::Sale},
         {},
         {},
         kSoloXYZ,
         false},
        // Loaded by its entry while adding; nothing locked; cleared after the save.
        {"proyecto cargado",
         Proyecto,
         1,
         CambiaCosto,
         {Fin::Acepta},
         {},
         {},
         {"XYZ1=25001"},
         true,
         ""},
        // Asked until the row is in the table, even unchanged.
        {"hasta que esté, salir",
         HastaQueEsteEnLaTabla,
         1,
         Nada,
         {Fin::Sale},
         {mensajes::vbCancel},
         {kPregunta},
         kSoloXYZ,
         true,
         ""},
        {"hasta que esté, alta",
         HastaQueEsteEnLaTabla,
         1,
         NuevaABC,
         {Fin::Acepta},
         {},
         {},
         kConABC,
         false},
        {"hasta que esté, modificar y salir",
         HastaQueEsteEnLaTabla,
         2,
         CambiaCosto,
         {Fin::Sale},
         {},
         {},
         kSoloXYZ,
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Directory, scenario, database and editor are declared in this order because they are
        // destroyed in reverse: the editor goes before the database it points to, and the database
        // before its directory. Being new on each turn, they carry nothing from one case to the
        // next.
        QTemporaryDir dir;
        arnes::Escenario esc;
        datos::Base db(dir.filePath("t.db"), true);
        esquema::creaSiFalta(db, esquema::tabla("TMPFKZEvehic"));
        // The one stored row: plate XYZ1 with cost 2500 and a key equal to kDuenos plus kFilaXYZ.
        // The duplicate cases collide with it and the modifying cases open it.
        db.ejecuta(
            "INSERT INTO TMPFKZEvehic (tip_doc_d, doc_id_d, periodo, formulario, semana, "
            "cod_categ, des_placa, fec_ing, mto_adq, cod_condicion, cnumero) "
            "VALUES (6, '20100000001', '2018', '0KZO', 0, 'A2', 'XYZ1', '2017-12-31', '2500', "
            "'1', '000000')");
        // Opened on the stored row unless adding (the project's entry names it).
        const bool agrega = c.politica == NoDomiciliados ? c.accion == 0 : c.accion == 1;
        // An empty key means a blank form. Which action adds depends on the policy, 0 for
        // NoDomiciliados and 1 for the rest, so "acción 0, salir modificando" with action 1 does
        // open the stored row.
        EditorPrueba v(db, c.accion, c.politica,
                       agrega && c.politica != Proyecto ? datos::Fila{} : kFilaXYZ);
        arnes::Muestra(&v);
        c.usuario(v);
        // The answers are queued before the ending click, because the question opens and is
        // answered while that click is still being handled.
        for (mensajes::Respuesta r : c.respuestas) esc.responde(r);
        for (Fin f : c.fin) {
            if (f == Fin::Acepta)
                arnes::Clic(v.BotonAceptar());
            else if (f == Fin::Sale)
                arnes::Clic(v.BotonSalir());
            else
                v.close();
        }
        // Both the number of boxes and their order count: {kPregunta, kDuplicado} means the exit
        // question came first and its Yes then ran into the duplicate test.
        EXPECT_EQ(esc.textos(), c.textos);
        for (const mensajes::Caja& caja : esc.cajas()) {
            // Boxes with other texts, such as a policy's own question, are not checked for style
            // here.
            if (caja.texto == kPregunta) {
                EXPECT_EQ(caja.estilo, mensajes::vbYesNoCancel + mensajes::vbQuestion)
                    << "Yes the default";
            } else if (caja.texto == kDuplicado || caja.texto == kCategoria ||
                       caja.texto == kTope) {
                EXPECT_EQ(caja.estilo, mensajes::vbCritical);
            }
        }
        // The title is compared for the first box alone; a case that gives none expects the
        // window's caption.
        if (!esc.cajas().empty()) {
            EXPECT_EQ(esc.cajas()[0].titulo, c.titulo.isEmpty() ? v.windowTitle() : c.titulo);
        }
        QStringList filas;
        // Sorted by plate so the comparison does not depend on the order of insertion; the
        // expected lists follow the same order, ABC123, XYZ1, ZZZ9.
        for (const auto& r : db.abre("SELECT des_placa, mto_adq FROM TMPFKZEvehic ORDER BY 1"))
            filas << r.texto(0) + "=" + r.texto(1);
        EXPECT_EQ(filas, c.filas);
        EXPECT_EQ(v.isVisible(), c.abierta);
        // The plate box stands for the form as a whole: empty means it was cleared after a save,
        // ABC123 or XYZ1 that a refusal or a Cancel left the fields as they were.
        if (c.abierta) {
            EXPECT_EQ(v.txtPlaca->Text(), c.placa) << "the fields as they stood";
        }
        if (c.abierta && !c.foco.isEmpty()) {
            // With no focused control the comparison is made with an empty name, so the case fails
            // with a readable message instead of dereferencing a null pointer.
            EXPECT_EQ(arnes::ConFoco(&v) ? arnes::ConFoco(&v)->objectName() : QString(), c.foco);
        }
    }
}

// A look-up's text as sqlDonde writes it for each shape of the key (a NULL
// value is "IS NULL" and binds nothing), the same again once known.
TEST(MarcoFilaConsulta, CadaFormaDeLaClaveDaSuTexto) {
    const QString tabla = QStringLiteral("TMPFKZEvehic");
    // One object serves the three calls below, so a text it keeps from an earlier key would show
    // up if it were wrongly reused for another.
    const controles::ConsultaPorClave consulta(tabla, QStringLiteral("1"), " LIMIT 1");
    datos::Fila llena, conNulo;
    llena.pon("des_placa", "ABC");
    llena.pon("semana", 0);
    conNulo.pon("des_placa", QVariant());
    conNulo.pon("semana", 1);
    // The sequence is the point of the test: first a key with values, then the same columns with a
    // NULL, whose text differs and has one parameter fewer, then the first again, which must get
    // back its own text and both parameters.
    for (const datos::Fila& f : {llena, conNulo, llena}) {
        // The expectation is built from sqlDonde itself, so the test fixes that both agree, not
        // the exact wording of the condition.
        const esquema::Sentencia d = esquema::sqlDonde(tabla, f);
        const esquema::Sentencia s = consulta(f);
        EXPECT_EQ(s.sql, "SELECT 1 FROM " + esquema::ident(tabla) + d.sql + " LIMIT 1");
        EXPECT_EQ(s.parametros, d.parametros);
    }
}

// A new fixture object is built for each test, so each starts with an empty vehicle table and no
// recorded boxes. The database is declared after its directory and is therefore closed before the
// directory is removed.
class MarcoFilaBase : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = std::make_unique<datos::Base>(dir_.filePath("t.db"), true);
        esquema::creaSiFalta(*db_, esquema::tabla("TMPFKZEvehic"));
    }
    // The columns not given as arguments match kDuenos and category A2, so an editor opened with
    // kFilaXYZ finds the row when the plate is XYZ1. The cost is 2500, the amount the later checks
    // start from.
    void inserta(const QString& placa, const QString& condicion = "1") {
        db_->ejecuta(
            "INSERT INTO TMPFKZEvehic (tip_doc_d, doc_id_d, periodo, formulario, semana, "
            "cod_categ, des_placa, fec_ing, mto_adq, cod_condicion, cnumero) "
            "VALUES (6, '20100000001', '2018', '0KZO', 0, 'A2', ?, '2017-12-31', '2500', ?, "
            "'000000')",
            {placa, condicion});
    }
    // Searches by plate alone, which is enough where a test stores a plate once. When there is no
    // such row it returns an empty Fila, so callers can test vacia() for "not written".
    datos::Fila fila(const QString& placa) {
        const datos::Recordset rs =
            db_->abre("SELECT * FROM TMPFKZEvehic WHERE des_placa = ?", {placa});
        return rs.vacio() ? datos::Fila{} : (*rs.begin()).fila();
    }
    QTemporaryDir dir_;
    arnes::Escenario esc_;
    std::unique_ptr<datos::Base> db_;
};

// Checks an added row column by column: the owner's key, the converted field values and the
// control number, first with the default policy and then with one that computes the number.
TEST_F(MarcoFilaBase, LaFilaEscritaLlevaSuClaveSusCamposYSuNumeroDeControl) {
    {
        EditorPrueba v(*db_, 1);
        arnes::Muestra(&v);
        NuevaABC(v);
        arnes::Clic(v.BotonAceptar());
        EXPECT_TRUE(v.relojAlGrabar) << "the hourglass while writing";
        // The order is part of the contract: TrasAlta runs while the saved values are still in the
        // fields, before the form is cleared for the next row.
        EXPECT_EQ(v.pasos, (QStringList{"TrasAlta", "AlLimpiar"}));
        EXPECT_FALSE(v.Modificado);
        EXPECT_TRUE(v.txtcosto->Text().isEmpty());
        EXPECT_EQ(v.optCategVeh->Seleccionado(), -1);
        EXPECT_EQ(v.cboCondicion->ListIndex(), -1);
        EXPECT_TRUE(v.mkeFecIng->Vacio());
    }
    const datos::Fila f = fila("ABC123");
    EXPECT_EQ(f.texto("tip_doc_d"), "6");
    EXPECT_EQ(f.texto("doc_id_d"), "20100000001");
    EXPECT_EQ(f.texto("periodo"), "2018");
    EXPECT_EQ(f.texto("formulario"), "0KZO");
    EXPECT_EQ(f.texto("semana"), "0");
    EXPECT_EQ(f.texto("cod_categ"), "A2");
    EXPECT_EQ(f.texto("fec_ing"), "2018-03-15");
    EXPECT_EQ(f.texto("mto_adq"), "700") << "the mask without separators";
    // Item 1 was chosen, and its first two characters, "2 ", are stored without the blank.
    EXPECT_EQ(f.texto("cod_condicion"), "2");
    EXPECT_EQ(f.texto("cnumero"), "000000");

    EditorPrueba n(*db_, 0, NoDomiciliados);
    arnes::Muestra(&n);
    Nueva(n, "def456");
    arnes::Clic(n.BotonAceptar());
    EXPECT_FALSE(n.relojAlGrabar) << "no hourglass for this policy";
    // The control number is computed over a whole recordset, so the query is limited to the one
    // new row; with others in it the expected value would differ.
    const datos::Recordset rs = db_->abre("SELECT * FROM TMPFKZEvehic WHERE des_placa = 'DEF456'");
    ASSERT_FALSE(rs.vacio());
    EXPECT_EQ((*rs.begin()).texto("cnumero"), datos::CalculaControl(rs, 5));
    // The comparison above would also hold if both sides were the default zeros; this line rules
    // that out.
    EXPECT_NE((*rs.begin()).texto("cnumero"), "000000");
}

TEST_F(MarcoFilaBase, LaCargaMuestraLaFilaYBloqueaLaClaveHalladaONo) {
    // Code 7 has no item in the list on purpose, so the load has to ask textoParametro for the
    // text and add it as a third item.
    inserta("XYZ1", "7");
    EditorPrueba v(*db_, 2, Comun, kFilaXYZ);
    arnes::Muestra(&v);
    EXPECT_EQ(v.pasos, QStringList{"AlCargar hallada"});
    EXPECT_EQ(v.optCategVeh->Seleccionado(), 0);
    EXPECT_EQ(v.txtPlaca->Text(), "XYZ1");
    EXPECT_EQ(v.mkeFecIng->Text(), "31/12/2017");
    EXPECT_EQ(v.txtcosto->Text(), "2,500") << "shown with its display mask";
    EXPECT_FALSE(v.Modificado) << "loading is no change";
    // The key cannot be edited on a loaded row, since the save looks for the row by it. The lock
    // covers each option button of the category and shows on the plate as a grey background.
    EXPECT_FALSE(v.txtPlaca->isEnabled());
    EXPECT_EQ(v.txtPlaca->BackColor(), vbButtonFace);
    EXPECT_FALSE((*v.optCategVeh)[1]->isEnabled());
    EXPECT_TRUE(v.txtcosto->isEnabled());
    // A stored code the list lacks: its parameter text, saved unchanged.
    EXPECT_EQ(v.cboCondicion->Text(), "7  Leasing");
    EXPECT_EQ(v.cboCondicion->ListCount(), 3);
    // Entering the box turns 2,500 into 2500 before the key arrives, so the result is 25001 and
    // not 2,5001.
    arnes::Escribe(v.txtcosto, "1");
    arnes::Clic(v.BotonAceptar());
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(fila("XYZ1").texto("cod_condicion"), "7");
    EXPECT_EQ(fila("XYZ1").texto("mto_adq"), "25001");

    // A row gone before the load: its key stays, locked; a save adds it again.
    // (The key given once the opener's values are in, as a register does.)
    EditorPrueba w(*db_, 2);
    datos::Fila clave = kDuenos;
    clave.pon("cod_categ", "A3");
    clave.pon("des_placa", "GONE1");
    // The key may also be given after construction, as long as it is before the window is shown,
    // because the load takes place on showing.
    w.defineClave(clave);
    arnes::Muestra(&w);
    EXPECT_EQ(w.pasos, QStringList{"AlCargar sin fila"});
    EXPECT_EQ(w.txtPlaca->Text(), "GONE1");
    EXPECT_FALSE(w.txtPlaca->isEnabled());
    EXPECT_TRUE(w.txtcosto->Text().isEmpty());
    // The plate and category are locked, so the click on option 0 made by Nueva has no effect: the
    // row is saved with A3 from the key and not A2. The date, cost and list are filled in the
    // usual way.
    Nueva(w, "");
    arnes::Clic(w.BotonAceptar());
    // The action was to modify, so the window closes after saving even though the write was really
    // an insert.
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(fila("GONE1").texto("cod_categ"), "A3") << "added again with its key";
}

// The save finds its row by every key column: rows that differ from it in
// one key column each are neither found nor changed, adding or modifying.
TEST_F(MarcoFilaBase, LaGrabacionHallaSuFilaPorCadaColumnaDeLaClave) {
    // One entry for each of the seven key columns, with a value different from that of the row the
    // editor will write.
    const struct {
        const char* columna;
        QVariant valor;
    } vecinas[] = {
        {"tip_doc_d", 1}, {"doc_id_d", "20100000002"}, {"periodo", "2017"},  {"formulario", "0KZX"},
        {"semana", 1},    {"cod_categ", "A3"},         {"des_placa", "XYZ1"}};
    for (const auto& [columna, valor] : vecinas) {
        // Each neighbour begins as the very row to be saved, and its one differing column is put
        // last so that it replaces the common value; put earlier, it would be overwritten for the
        // category and plate.
        datos::Fila f = kDuenos;
        f.pon("cod_categ", "A2");
        f.pon("des_placa", "ABC123");
        f.pon("mto_adq", "2500");
        f.pon("cnumero", "000000");
        f.pon(columna, valor);
        esquema::inserta(*db_, "TMPFKZEvehic", f);
    }
    // The neighbours are recognised by their cost of 2500, which neither the added row (700) nor
    // its edited form (7001) has. A count below 7 means a save touched a row that was not its own.
    const auto vecinasIntactas = [&] {
        return db_->escalar("SELECT count(*) FROM TMPFKZEvehic WHERE mto_adq = '2500'").toInt();
    };
    {
        EditorPrueba v(*db_, 1);
        arnes::Muestra(&v);
        NuevaABC(v);
        arnes::Clic(v.BotonAceptar());
    }
    // If the search left out a key column, a neighbour would pass for a duplicate, the add would
    // be refused and the total would stay at 7.
    EXPECT_EQ(vecinasIntactas(), 7);
    EXPECT_EQ(db_->escalar("SELECT count(*) FROM TMPFKZEvehic").toInt(), 8) << "added";
    // Now the row itself exists and is modified. An update missing a key column would also change
    // the neighbour that differs in it, and the count of intact ones would drop to 6.
    EditorPrueba m(*db_, 2, Comun, {{"cod_categ", "A2"}, {"des_placa", "ABC123"}});
    arnes::Muestra(&m);
    arnes::Escribe(m.txtcosto, "1");
    arnes::Clic(m.BotonAceptar());
    EXPECT_EQ(vecinasIntactas(), 7);
    EXPECT_EQ(db_->escalar("SELECT count(*) FROM TMPFKZEvehic WHERE mto_adq = '7001'").toInt(), 1);
    EXPECT_EQ(db_->escalar("SELECT count(*) FROM TMPFKZEvehic").toInt(), 8);
}

// The buttons exist as soon as the editor is built, so most of these checks need no window on
// screen. The set not chosen by the policy stays null: cmdAccion with the pair, CmdGrabar with the
// array.
TEST_F(MarcoFilaBase, LosBotonesYLaAyudaSiguenLaPolitica) {
    EditorPrueba par(*db_, 1);
    EXPECT_EQ(par.BotonAceptar(), par.CmdGrabar);
    EXPECT_EQ(par.CmdGrabar->objectName(), "CmdGrabar");
    EXPECT_EQ(par.CmdGrabar->text(), "&Grabar");
    EXPECT_EQ(par.CmdCancelar->objectName(), "CmdCancelar");
    EXPECT_EQ(par.CmdCancelar->text(), "&Salir");
    EXPECT_EQ(par.HelpContextID, 0);
    EXPECT_EQ(par.cmdAccion, nullptr);

    EditorPrueba renta(*db_, 1, HastaQueEsteEnLaTabla);
    EXPECT_EQ(renta.BotonSalir()->objectName(), "cmdCancelar");

    EditorPrueba arreglo(*db_, 0, NoDomiciliados);
    ASSERT_NE(arreglo.cmdAccion, nullptr);
    EXPECT_EQ(arreglo.BotonAceptar(), (*arreglo.cmdAccion)[0]);
    EXPECT_EQ(arreglo.BotonAceptar()->text(), "&Aceptar");
    EXPECT_EQ(arreglo.BotonSalir()->objectName(), "cmdAccion(1)");
    EXPECT_EQ(arreglo.CmdGrabar, nullptr);
    EXPECT_EQ(arreglo.HelpContextID, 1060);

    // A sent declaration's editor can still be left.
    EditorPrueba enviada(*db_, 2, Comun, kFilaXYZ);
    // Set before the window is shown, since the locking of the accept button is checked right
    // after it appears.
    enviada.Contexto.DesdeHistorico = true;
    arnes::Muestra(&enviada);
    EXPECT_FALSE(enviada.BotonAceptar()->isEnabled());
    EXPECT_TRUE(enviada.BotonSalir()->isEnabled());
}

// Follows one editor through a refused accept, a good accept, a refused exit and a good exit,
// counting the hooks at each stage, and then checks Escape on two fresh editors.
TEST_F(MarcoFilaBase, TrasAceptarCorreTrasLaEscrituraDelAceptarYEscapeSaleComoSalir) {
    int trasAceptar = 0;
    QStringList salidas;  // antesDeSalir's runs: whether the write comes from the exit
    bool deja = false;
    EditorPrueba* editor = nullptr;
    // ajusta runs inside the constructor, before v can be named by the lambdas, so the editor's
    // address is kept in a variable that they read when they are called later.
    const auto ajuste = [&](Politica& p, EditorPrueba& e) {
        editor = &e;
        p.trasAceptar = [&] { ++trasAceptar; };
        // A true result refuses the exit, hence the negation: with deja false the test refuses and
        // the dialog stays, and with deja true it lets the write go on.
        p.antesDeSalir = {{[&] {
                               salidas << (editor->PorSalida() ? "salida" : "no");
                               return !deja;
                           },
                           "Antes de salir"}};
    };
    EditorPrueba v(*db_, 1, ajuste);
    arnes::Muestra(&v);
    arnes::Clic(v.BotonAceptar());
    EXPECT_EQ(trasAceptar, 0) << "a refused accept writes nothing";
    esc_.limpia();
    NuevaABC(v);
    arnes::Clic(v.BotonAceptar());
    EXPECT_EQ(trasAceptar, 1);
    EXPECT_FALSE(fila("ABC123").vacia());
    EXPECT_TRUE(salidas.isEmpty()) << "the accept runs no exit test";
    EXPECT_FALSE(v.PorSalida());
    // The exit question's Yes: its test first (refusing keeps the dialog),
    // then the write, without the accept's hook.
    Nueva(v, "ABC124");
    esc_.limpia();
    esc_.responde(mensajes::vbYes);
    arnes::Clic(v.BotonSalir());
    // Box 0 is the exit question and box 1 the refusal that followed its Yes.
    EXPECT_EQ(esc_.textos().value(1), "Antes de salir");
    EXPECT_TRUE(v.isVisible());
    EXPECT_TRUE(fila("ABC124").vacia());
    // The refused exit kept the typed values, so nothing is retyped: the second exit asks again,
    // passes its test and writes ABC124.
    deja = true;
    esc_.responde(mensajes::vbYes);
    arnes::Clic(v.BotonSalir());
    // Two entries for two exits, both seen as coming from the exit; the earlier accept added none.
    EXPECT_EQ(salidas, (QStringList{"salida", "salida"}));
    EXPECT_FALSE(v.isVisible());
    EXPECT_FALSE(fila("ABC124").vacia());
    EXPECT_EQ(trasAceptar, 1);

    // Escape is Salir, wherever the focus is: a modified editor asks (Cancel
    // keeps it, No leaves it unwritten), an unmodified one closes.
    EditorPrueba w(*db_, 1);
    arnes::Muestra(&w);
    // Escape is sent to the plate box and not to the window, to show that a focused field does not
    // swallow the key.
    Nueva(w, "ABC125");
    esc_.limpia();
    esc_.responde(mensajes::vbCancel);
    arnes::Tecla(w.txtPlaca, Qt::Key_Escape);
    EXPECT_EQ(esc_.textos(),
              QStringList{"¿El formulario ha sido modificado, desea guardar los cambios?"});
    EXPECT_TRUE(w.isVisible());
    esc_.responde(mensajes::vbNo);
    arnes::Tecla(w.txtPlaca, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(fila("ABC125").vacia());
    EXPECT_EQ(salidas, (QStringList{"salida", "salida"})) << "No runs no exit test";
    EditorPrueba x(*db_, 1);
    arnes::Muestra(&x);
    esc_.limpia();
    arnes::Tecla(x.txtPlaca, Qt::Key_Escape);
    EXPECT_FALSE(x.isVisible());
    EXPECT_TRUE(esc_.textos().isEmpty());
}

TEST_F(MarcoFilaBase, UnaEscrituraQueFallaSeDiceNoEscribeNadaYLaVentanaSigue) {
    inserta("XYZ1");
    // The trigger makes the database itself refuse the insert, after the rules and the duplicate
    // test have passed and the write has begun. That is the point where a half-done write could
    // remain.
    db_->ejecuta(
        "CREATE TRIGGER rehusa BEFORE INSERT ON TMPFKZEvehic "
        "BEGIN SELECT RAISE(ABORT, 'fila rehusada'); END");
    // The register's own write step runs in the same all-or-nothing write.
    EditorPrueba v(*db_, 1);
    // A statement on another row that succeeds before the insert fails. The cost is expected to be
    // 2500 again at the end, which holds because both belong to one transaction and are undone
    // together.
    v.alGrabar = [this](datos::Fila&) {
        db_->ejecuta("UPDATE TMPFKZEvehic SET mto_adq = '1' WHERE des_placa = 'XYZ1'");
    };
    arnes::Muestra(&v);
    NuevaABC(v);
    arnes::Clic(v.BotonAceptar());
    // ASSERT rather than EXPECT, because the next lines read element 0 and an empty list would
    // make that access invalid.
    ASSERT_EQ(esc_.cajas().size(), 1u);
    EXPECT_EQ(esc_.cajas()[0].titulo, "Error al Ejecutar Sentencia SQL");
    EXPECT_TRUE(esc_.textos()[0].startsWith("Error Número : "));
    EXPECT_TRUE(esc_.textos()[0].contains("fila rehusada"));
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.txtPlaca->Text(), "ABC123");
    EXPECT_TRUE(v.Modificado) << "still unsaved";
    // The hourglass set for the write has to be taken off on the failing path too, or the program
    // would look busy after the message is closed.
    EXPECT_FALSE(PunteroEnEspera());
    EXPECT_EQ(fila("XYZ1").texto("mto_adq"), "2500") << "nothing half-written";
    EXPECT_EQ(db_->escalar("SELECT count(*) FROM TMPFKZEvehic").toInt(), 1);
}

// A value the program set (a default, a loaded row) that its column cannot
// hold is refused on Aceptar with a message naming the field as the window
// labels it (its column when it has no label), nothing written and the
// focus on the field when it has one; a fitting amount is masked as decimal
// text.
TEST_F(MarcoFilaBase, UnValorQueNoCabeEnSuColumnaSeRehusaNombrandoElCampo) {
    struct Caso {
        const char* nombre;
        QString columna;  // set by the register's write step ("" none)
        QString valor;
        QString costo;  // set into the cost box ("" the typed one)
        QString mensaje;
        QString foco;  // where the focus ends (a column with no field leaves it be)
    };
    // Joined from pieces because a string literal with a zero inside would be cut there on
    // conversion, leaving just "AB".
    const QString nulo = QString("AB") + QChar(u'\0') + "C";
    const std::vector<Caso> casos = {
        {"largo", "des_placa", QString(10000, u'A'), "",
         "El campo Placa admite como máximo 20 caracteres.", "txtPlaca"},
        {"nulo", "des_placa", nulo, "", "El campo Placa contiene un carácter nulo.", "txtPlaca"},
        {"sin rótulo", "cod_condicion", "123", "",
         "El campo cod_condicion admite como máximo 2 caracteres.", "cboCondicion"},
        {"sin campo", "cod_motivo", "123", "",
         "El campo cod_motivo admite como máximo 2 caracteres.", "CmdGrabar"},
        {"importe", "", "", "1e400", "El campo Costo de adquisición debe ser un número.",
         "txtcosto"},
        {"texto SQL", "", "", "1'; DROP TABLE x;--",
         "El campo Costo de adquisición debe ser un número.", "txtcosto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        esc_.limpia();
        EditorPrueba v(*db_, 1);
        // The value is put into the row after the fields were read, so the key filter and the
        // plate box's limit of 8 characters do not apply; the limit that answers is the column's,
        // 20 characters.
        if (!c.columna.isEmpty()) v.alGrabar = [&c](datos::Fila& f) { f.pon(c.columna, c.valor); };
        arnes::Muestra(&v);
        NuevaABC(v);
        if (!c.costo.isEmpty()) {
            // The box's own limit would shorten the text before it reached the column test, and
            // the case would no longer check what it says.
            v.txtcosto->setMaxLength(32767);
            v.txtcosto->setText(c.costo);
        }
        arnes::Clic(v.BotonAceptar());
        EXPECT_EQ(esc_.textos(), QStringList{c.mensaje});
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(db_->escalar("SELECT count(*) FROM TMPFKZEvehic").toInt(), 0);
        // The focus goes to the field at fault. With cod_motivo no control corresponds to the
        // column, so it stays on the button that was clicked.
        EXPECT_EQ(arnes::ConFoco(&v) ? arnes::ConFoco(&v)->objectName() : QString(), c.foco);
    }
    // Twenty digits fit no amount column of fifteen and are not rounded.
    EditorPrueba v(*db_, 1);
    arnes::Muestra(&v);
    NuevaABC(v);
    v.txtcosto->setMaxLength(32767);
    // Twenty digits are more than a double can hold exactly, so a mask that went through floating
    // point could change them. The expected refusal is about length, 20 against 15, and not a
    // rounded amount.
    v.txtcosto->setText("12345678901234567890");
    esc_.limpia();
    arnes::Clic(v.BotonAceptar());
    EXPECT_EQ(esc_.textos(),
              QStringList{"El campo Costo de adquisición admite como máximo 15 caracteres."});
    // The same editor recovers after the refusal: with a value that fits, the separators are taken
    // out and 1234567 is stored.
    v.txtcosto->setText("1,234,567");
    esc_.limpia();
    arnes::Clic(v.BotonAceptar());
    EXPECT_TRUE(esc_.textos().isEmpty()) << esc_.textos().join("|").toStdString();
    EXPECT_EQ(fila("ABC123").texto("mto_adq"), "1234567");
}

// ---- field kinds

class EditorCampos : public DialogoFila {
public:
    // marcaTipo reads this through the editor whenever the document field needs it, so a test may
    // change it after construction and still affect the filtering.
    QChar tipo = '5';
    // The controls by name, so that a case can give its field as text. They are kept as QObject
    // because not everything described is the same type; the tests cast them back.
    std::map<QString, QObject*> c;
    // Describes fields without a database, table or key: filtering, marking and clearing work
    // without them, and nothing in these tests saves.
    explicit EditorCampos() {
        setWindowTitle("Campos");
        estableceServicios({.util = &util()});
        auto* capa = new QVBoxLayout(this);
        // Called from within the braced list below, whose elements are evaluated from left to
        // right, so the boxes are created and laid out in the order written. The expected focus
        // moves depend on that order: txtRecortado to txtMonto, txtMonto to txtCambio.
        auto caja = [&](const char* nombre) {
            auto* t = new CajaTexto(this, nombre);
            capa->addWidget(t);
            c[nombre] = t;
            return t;
        };
        auto* fecha = new FechaMascara(this, "mkeFecha");
        auto* lista = new ListaDesplegable(this, "cboLista");
        lista->AddItem("01 UNO");
        std::vector<Campo> campos = {
            {.control = caja("txtDigito"), .manejo = Manejo::Digito},
            {.control = caja("txtDecimal"), .manejo = Manejo::Decimal},
            {.control = caja("txtTexto"), .manejo = Manejo::Texto, .opcion = true},
            {.control = caja("txtNombre"), .manejo = Manejo::Nombre},
            {.control = caja("txtCodigo"), .manejo = Manejo::Codigo},
            {.control = caja("txtDocumento"),
             .manejo = Manejo::NumeroDocumento,
             .marcaTipo = [this] { return tipo; }},
            {.control = caja("txtRecortado"), .sucio = Sucio::Nunca, .recorta = true},
            {.control = caja("txtMonto"),
             .manejo = Manejo::Digito,
             .mascaraEdicion = "###########0",
             .largoEdicion = 12,
             .mascaraVista = "###,###,###,##0",
             .largoVista = 15},
            {.control = caja("txtCambio"), .sucio = Sucio::Cambio},
            {.control = caja("txtEnter"), .sucio = Sucio::TeclaYEnter},
            {.control = caja("txtPropio"), .filtro = [](int k) { return k == 'x' ? 0 : k; }},
            {.control = caja("txtLargo"), .largo = 3},
            {.control = fecha, .sucio = Sucio::Salida, .manejo = Manejo::Fecha},
            {.control = lista},
        };
        capa->addWidget(fecha);
        capa->addWidget(lista);
        c["mkeFecha"] = fecha;
        c["cboLista"] = lista;
        // A box left out of the description. The tests use it as a neutral place for the focus
        // before or after visiting the field under test.
        caja("txtFin");
        // Not a field, so it is cleared because it is listed in limpiar.
        auto* nombre = new Etiqueta(QString(), this);
        c["lblNombre"] = nombre;
        describe({.campos = campos, .limpiar = {nombre}});
    }
};

// One event on one field of a fresh editor, then four checks: the resulting text, whether the form
// counts as modified, the messages, and where the focus ends.
TEST(MarcoFilaCampos, CadaClaseDeCampoFiltraMarcaYMueveElFoco) {
    enum class Evento { Teclea, Sale, Entra, Enter, Elige };
    struct CasoCampo {
        const char* campo;
        Evento evento;
        QString teclas;
        QString texto;  // after the event ("" for the list)
        bool modificado;
        QString foco = {};  // the focused control after it ("" the field itself)
        QStringList mensajes = {};
        QChar tipo = '5';
    };
    // The typed text goes in key by key and refused keys vanish: "1a2.3" leaves 123 in a digit
    // field, and "1.2.3x" leaves 1.23 in a decimal one, where the second point is refused. The
    // document field takes digits with type 5 and also letters with type 0. An impossible date
    // keeps the focus and warns; an unfinished one, 31/02/____, is let go.
    const std::vector<CasoCampo> casos = {
        {"txtDigito", Evento::Teclea, "1a2.3", "123", true},
        {"txtDigito", Evento::Teclea, "a.", "", false, {}, {}},  // refused keys: no change
        {"txtDecimal", Evento::Teclea, "1.2.3x", "1.23", true},
        {"txtTexto", Evento::Teclea, "ana-maría", "ANA-MARÍA", true},
        // an accented letter as its plain one; a name keeps its Ñ
        {"txtNombre", Evento::Teclea, "josé ñ-1 ÁÉÍÓÚÜáéíóúü", "JOSE Ñ1 AEIOUUAEIOUU", true},
        {"txtCodigo", Evento::Teclea, "ab-12", "AB12", true},
        {"txtDocumento", Evento::Teclea, "12ab3", "123", true},
        {"txtDocumento", Evento::Teclea, "12ab3", "12AB3", true, {}, {}, '0'},
        {"txtDocumento", Evento::Teclea, "1éñÓ", "1ENO", true, {}, {}, '0'},
        {"txtRecortado", Evento::Sale, "  ab  ", "ab", false, "txtMonto"},
        {"txtMonto", Evento::Sale, "1234567", "1,234,567", true, "txtCambio"},
        {"txtPropio", Evento::Teclea, "axb", "ab", true},
        {"txtLargo", Evento::Teclea, "abcdef", "abc", true},
        {"txtCambio", Evento::Teclea, "a", "a", true},
        {"txtEnter", Evento::Enter, "", "", true, "txtPropio"},
        {"txtDigito", Evento::Enter, "", "", false, "txtDecimal"},
        {"mkeFecha",
         Evento::Sale,
         "31022018",
         "31/02/2018",
         true,
         "mkeFecha",
         {"La Fecha no es Válida."}},
        {"mkeFecha", Evento::Sale, "3102", "31/02/____", true, "cboLista"},
        // passed through unchanged: no change
        {"mkeFecha", Evento::Sale, "", "__/__/____", false, "cboLista"},
        {"cboLista", Evento::Elige, "", "01 UNO", true, "cboLista"},
    };
    for (const CasoCampo& k : casos) {
        SCOPED_TRACE(QString("%1 «%2»").arg(k.campo, k.teclas).toStdString());
        arnes::Escenario esc;
        EditorCampos v;
        v.tipo = k.tipo;
        arnes::Muestra(&v);
        // Start away from the date, whose changed text is a change on leaving.
        arnes::Enfoca(qobject_cast<QWidget*>(v.c.at("txtFin")));
        // Whatever the opening and the first focus change did is wiped here, so the flag checked
        // later comes from the event alone.
        v.Modificado = false;
        auto* w = qobject_cast<QWidget*>(v.c.at(k.campo));
        // Null for a control that is not a CajaTexto; the text check below then reads it through
        // TextoDe.
        auto* caja = qobject_cast<CajaTexto*>(w);
        switch (k.evento) {
            case Evento::Teclea:
                arnes::Escribe(w, k.teclas);
                break;
            case Evento::Sale:
                arnes::Escribe(w, k.teclas);
                arnes::Tecla(w, Qt::Key_Tab);
                arnes::Procesa();
                break;
            case Evento::Entra:
                arnes::Enfoca(w);
                break;
            // Enter moves to the next field in both cases, but marks the form as modified just for
            // the field described with TeclaYEnter.
            case Evento::Enter:
                arnes::Tecla(w, Qt::Key_Return);
                break;
            case Evento::Elige:
                arnes::Enfoca(w);
                arnes::Elige(qobject_cast<ListaDesplegable*>(w), 0);
                break;
        }
        EXPECT_EQ(caja ? caja->Text() : arnes::TextoDe(w), k.texto);
        EXPECT_EQ(v.Modificado, k.modificado);
        EXPECT_EQ(esc.textos(), k.mensajes);
        QWidget* foco = arnes::ConFoco(&v);
        // An empty expected focus stands for the field under test, which is the usual result of
        // typing.
        EXPECT_EQ(foco ? foco->objectName() : QString(), k.foco.isEmpty() ? k.campo : k.foco);
    }
}

// The clearing empties what holds something, each box's change once, and
// the labels the description lists; it leaves alone what holds nothing: an empty box raises no
// change, a list whose items wait for their first reading is not filled by it.
TEST(MarcoFilaCampos, LaLimpiezaVaciaSoloLoQueTieneAlgo) {
    EditorCampos v;
    auto* lista = qobject_cast<ListaDesplegable*>(v.c["cboLista"]);
    lista->setListIndex(0);
    std::map<QString, int> cambios;
    for (const char* n : {"txtDigito", "txtTexto", "txtFin"}) {
        auto* caja = qobject_cast<CajaTexto*>(v.c[n]);
        // A box that raises no change gets no entry in the map, so comparing with a map of one
        // entry also proves that the two empty boxes stayed silent.
        QObject::connect(caja, &CajaTexto::Change, [&cambios, n] { ++cambios[n]; });
    }
    int clics = 0;
    // Connected after the first item was selected, so that selection is not counted and the single
    // click expected is the one raised by the clearing.
    QObject::connect(lista, &ListaDesplegable::Click, [&clics] { ++clics; });
    qobject_cast<CajaTexto*>(v.c["txtDigito"])->setText("12");
    // Setting the text has itself raised a change; the count is reset so that what remains is due
    // to LimpiaDatos.
    cambios.clear();
    v.LimpiaDatos();
    EXPECT_EQ(cambios, (std::map<QString, int>{{"txtDigito", 1}}));
    EXPECT_EQ(qobject_cast<CajaTexto*>(v.c["txtDigito"])->Text(), "");
    EXPECT_EQ(clics, 1);
    EXPECT_EQ(lista->currentIndex(), -1);
    auto* nombre = qobject_cast<Etiqueta*>(v.c["lblNombre"]);
    nombre->setCaption("UNO");
    v.LimpiaDatos();
    EXPECT_EQ(nombre->Caption(), "");

    int llenados = 0;
    lista->Clear();
    // The list is given a function to fill it, to be run when its contents are first asked for.
    // Here the function counts its runs, which shows who triggered it.
    lista->LlenaAlLeer([&llenados](ListaDesplegable& l) {
        ++llenados;
        l.AddItem("01 UNO");
    });
    v.LimpiaDatos();
    // These two checks must come before ListCount, since asking for the count is a reading and
    // fills the list: afterwards there is one item and one run.
    EXPECT_EQ(llenados, 0);
    EXPECT_TRUE(lista->LlenadoPendiente());
    EXPECT_EQ(lista->ListCount(), 1);
    EXPECT_EQ(llenados, 1);
}

// Follows the amount through both masks. The length limit changes along with the text, 12 while
// editing and 15 on display, since 999,999,999,999 needs fifteen characters for its twelve digits.
TEST(MarcoFilaCampos, ElMontoSeEditaSinSeparadoresYSeMuestraConEllos) {
    arnes::Escenario esc;
    EditorCampos v;
    arnes::Muestra(&v);
    auto* monto = qobject_cast<CajaTexto*>(v.c.at("txtMonto"));
    EXPECT_EQ(monto->MaxLength(), 15);
    arnes::Escribe(monto, "1234567");
    EXPECT_EQ(monto->MaxLength(), 12);
    arnes::Enfoca(qobject_cast<QWidget*>(v.c.at("txtFin")));
    EXPECT_EQ(monto->Text(), "1,234,567");
    EXPECT_EQ(monto->MaxLength(), 15);
    // Typing had marked the form; the flag is cleared so that the next focus change is judged by
    // itself.
    v.Modificado = false;
    arnes::Enfoca(monto);
    EXPECT_EQ(monto->Text(), "1234567");
    EXPECT_FALSE(v.Modificado) << "a mask on entering is no change";
}

// How each kind of field's value goes into its column.
TEST(MarcoFilaCampos, CadaCodificacionDaElValorDeSuColumna) {
    using C = DialogoFila::Codificacion;
    // posicion counts from 1: in "UNO   05" the code begins at the seventh character, so 7 with
    // length 2 gives 05. A largoCodigo of 0 takes the whole item, trimmed, as "  X  " gives X.
    struct CasoValor {
        C codificacion;
        QString texto;  // typed in the box, or the list's item
        QVariant valor;
        QString mascara = {};
        int posicion = 1, largoCodigo = 0;
    };
    // Empty or bad input has a defined result: Val reads the leading number, so "12.50x" gives
    // 12.5 and an empty text gives 0, while an impossible date such as 31/02/2018 gives NULL.
    const std::vector<CasoValor> casos = {
        {C::ComoEscrito, " ab ", " ab "},
        {C::Recortado, " ab ", "ab"},
        {C::Mayusculas, "ab ñ", "AB Ñ"},
        {C::Mascara, "1,234", "1234", "###########0"},
        {C::Val, "12.50x", "12.5"},
        {C::Val, "", "0"},
        {C::Fecha, "15/03/2018", "2018-03-15"},
        {C::Fecha, "31/02/2018", QVariant()},
        {C::CodigoLista, "01 UNO", "01", {}, 1, 2},
        {C::CodigoLista, "UNO   05", "05", {}, 7, 2},
        {C::CodigoLista, "  X  ", "X"},
    };
    for (const CasoValor& k : casos) {
        SCOPED_TRACE(k.texto.toStdString());
        arnes::Escenario esc;
        // The frame is used directly, without a subclass. The controls have it as parent but live
        // on the stack, so they must be declared after it: they are then destroyed first and the
        // parent does not try to delete them.
        DialogoFila v;
        CajaTexto caja(&v, "txt");
        ListaDesplegable lista(&v, "cbo");
        const bool enLista = k.codificacion == C::CodigoLista;
        if (enLista) {
            lista.AddItem(k.texto);
            lista.setListIndex(0);
        } else {
            caja.setText(k.texto);
        }
        v.describe({.campos = {{.control = enLista ? static_cast<QObject*>(&lista) : &caja,
                                .columna = "col",
                                .codificacion = k.codificacion,
                                .mascara = k.mascara,
                                .posicion = k.posicion,
                                .largoCodigo = k.largoCodigo}}});
        EXPECT_EQ(v.LeeCampos().valor("col"), k.valor);
    }
    // Dates and options by default.
    arnes::Escenario esc;
    DialogoFila v;
    FechaMascara fecha(&v, "mke");
    // Two families alike but for their codes: con maps its options to X and Y, and sin has none,
    // so the option's index is its value, as the 1 read back below shows.
    FamiliaOpciones con("opt", &v), sin("opt2", &v);
    con.agrega(0, "A", &v);
    con.agrega(1, "B", &v);
    sin.agrega(0, "A", &v);
    sin.agrega(1, "B", &v);
    v.describe({.campos = {{.control = &fecha, .columna = "fec"},
                           {.control = &con, .columna = "con", .codigos = {"X", "Y"}},
                           {.control = &sin, .columna = "sin"}}});
    datos::Fila f = v.LeeCampos();
    EXPECT_TRUE(f.valor("fec").isNull()) << "__/__/____ is NULL";
    EXPECT_TRUE(f.valor("con").isNull()) << "no option on";
    // Writes through the same description that LeeCampos reads, so each value must come back as
    // given: Y turns on option 1, and the date passes through 15/03/2018 on screen. Filling by
    // program leaves Modificado false.
    v.PonCampos({{"fec", "2018-03-15"}, {"con", "Y"}, {"sin", "1"}});
    f = v.LeeCampos();
    EXPECT_EQ(fecha.Text(), "15/03/2018");
    EXPECT_EQ(f.valor("fec"), "2018-03-15");
    EXPECT_EQ(f.valor("con"), "Y");
    EXPECT_EQ(f.valor("sin"), "1");
    EXPECT_FALSE(v.Modificado);
}

}  // namespace

namespace {

// A list whose items carry the code at their end (the text filled to 170).
TEST(MarcoFilaCampos, UnCodigoAlFinalSeLeeSeEligeYSeConservaSiFalta) {
    arnes::Escenario esc;
    DialogoFila v;
    ListaDesplegable lista(&v, "cbo");
    // A blank item of 75 characters beside items of 171 and 172: the code has to be found from
    // each item's own end, because no fixed position or width would suit them together.
    lista.AddItem(QString(75, ' '));
    lista.AddItem(QString("Juzgado Civil").leftJustified(170) + "1");
    lista.AddItem(QString("Juzgado Penal").leftJustified(170) + "22");
    v.describe({.campos = {{.control = &lista, .columna = "cod", .codigoAlFinal = true}}});
    lista.setListIndex(2);
    EXPECT_EQ(v.LeeCampos().valor("cod"), "22") << "items of different lengths";
    // The search by code goes the other way: 1 must select the item ending in 1, and not the blank
    // one or the one ending in 22.
    v.PonCampos({{"cod", "1"}});
    EXPECT_EQ(lista.ListIndex(), 1);
    // Code 9 matches no item, so a fourth is added and selected to hold it. Without it the list
    // would be left with nothing chosen and a save would lose the stored code.
    v.PonCampos({{"cod", "9"}});
    EXPECT_EQ(lista.ListCount(), 4) << "a code the list lacks is shown";
    EXPECT_EQ(v.LeeCampos().valor("cod"), "9") << "and saved unchanged";
}

}  // namespace
