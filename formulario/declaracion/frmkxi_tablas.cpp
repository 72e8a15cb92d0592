// The declaration form's design: strips, pages, frames and controls with
// their captions and design states. Captions that carry the tax year are
// written by the form's load; here they start empty.
#include "formulario/declaracion/frmkxi_tablas.h"

namespace declaracion {

// A strip is its name, its parent, its page captions and a flag. The parent is empty for the
// outermost strip and otherwise "strip:page", which is how the nesting is expressed:
// sTabInvestigacion sits on SSTab4:13, and SSTab4 itself on SSTab1:5. The frames and controls
// below use the same notation to say where they belong.
const std::vector<TiraDiseno>& TirasFrmKXI() {
    // Pages are numbered from 0 in caption order, so SSTab4:13 is its fourteenth caption, the one
    // on research expenses. Inserting or moving a caption shifts the pages after it, and the
    // parents in all three tables must then be renumbered. Each strip is listed after the one that
    // holds it; keep that order for new ones. An ampersand in a caption marks the access key and
    // is not shown as text.
    static const std::vector<TiraDiseno> t = {
        {"SSTab1",
         "",
         {"&Identificación", "  Estados  &Financieros", " Impuest&o a  la  Renta",
          "Créd. contra Imp. &Renta", "Determinac. de la De&uda", "Información C&omplement.",
          "Imp. Transac. Financieras"},
         false},
        {"SSTab2",
         "SSTab1:0",
         {"&Datos generales", "Cont.Colab. Empresarial", "Exonerac.y otros benef",
          "Minería e Hidrocarb.", "Amazonía y Frontera", "Reorg.Socie. - ITAN",
          "Precios de Transferencia"},
         true},
        {"SSTab3",
         "SSTab1:1",
         {"A&ctivo", "&Pasivo y Patrimonio", "Estado de Gan. y Pérdidas", "Balance de Comprobación",
          "Minería", "Hidrocarburos"},
         false},
        {"SSTab4",
         "SSTab1:5",
         {"Información Genera&l", "Desuso u Obsolescencia", "Pérdidas Extraordinarias",
          "Gastos Realizados con No Domiciliados",
          "Identificación Vehículos cat. A2, A3, A4, B1.3, B1.4",
          "100 Principales socios, asociados y otros", "Alquileres Pagados", "Mermas  /  Desmedros",
          "Operaciones Financieras", "Regalías a Beneficiarios Domiciliados",
          "Gastos de Representación",
          "Empresa Constructora con Opciones-Art.63 del Impuesto a la Renta",
          "Detalle de las exportaciones embarcadas", "Gast. de Invest. Desarrollo y/o Innovación",
          "Renta de Fuente Extranjera y Transparencia Fiscal Internacional"},
         true},
        {"SSTab6", "SSTab4:7", {"Mermas", "Desmedros"}, false},
        {"SSTab7",
         "SSTab4:8",
         {"Operaciones Financieras que le han Administrado",
          "Operaciones Financieras Administradas a Terceros"},
         false},
        {"sTabInvestigacion",
         "SSTab4:13",
         {"Sin beneficio - Inciso a3) Art. 37° de la LIR", "Con beneficio - Ley N° 30309"},
         false},
    };
    return t;
}

// A frame's parent is either a strip page or another frame, so groups can be nested to several
// levels: Frame29 is in Frame28, which is in Frame20, on page SSTab2:4. Controls name their frame
// and get their page through it, so moving a frame to another page takes its contents along
// without touching their entries.
const std::vector<MarcoDiseno>& MarcosFrmKXI() {
    // A name such as "Frame1(2)" is one plain string with the index written into it, and a child
    // must repeat it whole, as FrameArrastre2005 does. Outer frames come before the frames inside
    // them. Only Frame8 and fraArrPer differ from the usual pair of false flags. Pages that hold
    // just a section of rows, such as SSTab4:1, have no frame; their controls take the page itself
    // as parent.
    static const std::vector<MarcoDiseno> m = {
        // Identification: general data.
        {"Frame11", "Datos básicos del contribuyente", "SSTab2:0", false, false},
        {"fraNOrden", "Número de orden", "SSTab2:0", false, false},
        {"Frame17", "Rectificatoria", "SSTab2:0", false, false},
        {"fraRegRenta", "Régimen de renta ", "SSTab2:0", false, false},
        {"FraPlan", "Seleccione el Plan Contable utilizado", "SSTab2:0", false, false},
        {"Frame8", "Condición de domicilio", "SSTab2:0", true, true},
        {"Frame4", "Balance de Comprobación", "SSTab2:0", false, false},
        {"Frame27", "", "SSTab2:0", false, false},
        {"Frame24", "", "Frame27", false, false},
        // Exonerations and other benefits.
        {"Frame12", "Exoneración", "SSTab2:2", false, false},
        {"Frame33", "Inafectación", "SSTab2:2", false, false},
        {"Frame14", "Convenio de Estabilidad", "SSTab2:2", false, false},
        {"Frame13", "", "Frame14", false, false},
        {"Frame16", "", "Frame14", false, false},
        {"Frame32", "", "Frame14", false, false},
        {"Frame15", "Beneficios Tributarios", "SSTab2:2", false, false},
        {"Frame37", "Donaciones", "SSTab2:2", false, false},
        // Mining and hydrocarbons.
        {"Frame39", "Minería D.S. 014-92-EM ", "SSTab2:3", false, false},
        {"Frame38", "Hidrocarburos Ley 26221", "SSTab2:3", false, false},
        // Amazon and frontier region.
        {"Frame21", "Contribuyentes ubicados en la Amazonía", "SSTab2:4", false, false},
        {"Frame19", "Acogimiento a la Ley de la Amazonía", "SSTab2:4", false, false},
        {"Frame20", "Régimen de Amazonía", "SSTab2:4", false, false},
        {"Frame28", "Domicilio Fiscal", "Frame20", false, false},
        {"Frame29", "", "Frame28", false, false},
        {"Frame22", "Registros Públicos", "Frame20", false, false},
        {"Frame23", "Activos Fijos", "Frame20", false, false},
        // Reorganisation and ITAN.
        {"Frame40", "Reorganización de Sociedades", "SSTab2:5", false, false},
        {"Frame41", "Impuesto Temporal a los Activos Netos - ITAN", "SSTab2:5", false, false},
        {"Frame42", "", "Frame41", false, false},
        {"Frame43", "", "Frame41", false, false},
        // Financial statements.
        {"Frame1(1)", "", "SSTab3:0", false, false},
        {"Frame1(9)", "", "SSTab3:0", false, false},
        {"Frame1(6)", "", "SSTab3:1", false, false},
        {"Frame1(5)", "", "SSTab3:1", false, false},
        {"Frame1(7)", "", "SSTab3:2", false, false},
        {"Frame31", "", "SSTab3:3", false, false},
        {"FraArrastreMineria", "", "SSTab3:4", false, false},
        {"fraArrastreHidrocarburos", "", "SSTab3:5", false, false},
        // Income tax, credits, debt, ITF.
        {"Frame1(2)", "", "SSTab1:2", false, false},
        {"FrameArrastre2005", "", "Frame1(2)", false, false},
        {"Frame1(3)", "", "SSTab1:3", false, false},
        {"Frame1(4)", "", "SSTab1:4", false, false},
        {"Frame30", "Impuesto a las Transacciones Financieras", "SSTab1:6", false, false},
        // Complementary information.
        {"Frame6", "Datos del contador", "SSTab4:0", false, false},
        {"Frame7", "Datos del representante legal", "SSTab4:0", false, false},
        {"Frame50", "Instrumentos financieros derivados", "SSTab4:0", false, false},
        {"fraArrPer", "", "Frame50", false, true},
        {"Frame1(0)", "", "SSTab4:6", false, false},
    };
    return m;
}

namespace {

using T = TipoControl;

// A section of rows: its question, launcher buttons, grid and data control.
struct Seccion {
    // Either a strip page, such as "SSTab4:1", or a frame, such as "Frame1(0)". The question,
    // options, buttons, grid and data control of the section all receive this same parent.
    const char* padre;
    // The family must be spelt as in FrmKXI::Secciones, which connects its clicks by that name.
    const char* opcion;    // "No"/"Si" family, "" none
    const char* pregunta;  // label array element holding the question, "" none
    // Used only when there is a question: -1 for a label that stands alone, such as Label10, or
    // the element within an array, such as 10 in Label1.
    int indicePregunta;
    // One name for the whole row of buttons; they are told apart by index. The same name appears
    // in FrmKXI::Secciones for the sections that a question switches on and off.
    const char* botones;
    // The position here becomes the button's index, so the order is more than layout. With {kN,
    // kM, kD} index 0 is "&Nuevo", but cmdgastopresent starts with kI and there index 0 is
    // "&Importar". The last index must also agree with the limit in FrmKXI::Secciones: four
    // captions go with 3, three with 2. A button beyond that limit would not be switched.
    std::vector<const char*> captions;
    // Empty when the section adds no grid here.
    const char* grilla;
    // Listed apart from the grid because the two are separate controls; the section's "No"
    // refreshes this one first and then the grid. Empty when the section adds none.
    const char* datos;
};

// Captions shared by the section rows, so that a change of wording reaches all of them at once.
// They are set from literals before any run-time initialisation, so Construye can be called at any
// time, even while other static data is being built.
const char* kN = "&Nuevo";
const char* kM = "&Modificar";
// The access key is E, from the caption, whatever the constant's name suggests.
const char* kD = "&Eliminar";
const char* kI = "&Importar";

// Builds the control list in three steps: the controls written out one by one, then those
// generated from the section rows, then a few that fit neither form. The generated part saves
// repeating the same group of question, options, buttons, grid and data control for each section,
// and keeps the button indices in step with the captions.
std::vector<ControlDiseno> Construye() {
    // An entry gives the kind, name, index, caption, parent and starting state. Index -1 means the
    // control is not an array element; otherwise it is the element's own number and need not start
    // at 0: OptPlan and OpRegRenta use 1 and 2. States combine with |, so OptDomiciliado 1 starts
    // both disabled and selected. Options belong together by name and not by frame, since Frame50
    // holds both optIns and Optmetodo. chkItanPagos is the exception to the index field: its
    // number is part of the name, and the field stays -1.
    std::vector<ControlDiseno> c = {
        // ---- Datos generales
        {T::Lista, "CmbRuc", -1, "", "Frame11", 0, 0},
        {T::Texto, "txtNumRUC", -1, "", "Frame11", 0, 0},
        {T::Texto, "txtRazonSocial", -1, "", "Frame11", 0, 0},
        {T::Texto, "txtNumOrden", -1, "", "fraNOrden", 0, 0},
        {T::Etiqueta, "Label1", 11, "¿La presente declaración rectifica o sustituye a otra?",
         "Frame17", 0, 0},
        {T::Opcion, "OptRectifica", 0, "No", "Frame17", Seleccionado, 0},
        {T::Opcion, "OptRectifica", 1, "Si", "Frame17", 0, 0},
        {T::Etiqueta, "Label1", 29, "Ingrese el concepto que rectifica:", "Frame17", 0, 0},
        {T::Verificacion, "ChkRenta", -1, "Renta 3ra. categoría", "Frame17", Deshabilitado, 0},
        {T::Verificacion, "ChkITF", -1, "ITF", "Frame17", Deshabilitado, 0},
        {T::Opcion, "OpRegRenta", 1, "Régimen General", "fraRegRenta", 0, 0},
        {T::Opcion, "OpRegRenta", 2, "Régimen MYPE", "fraRegRenta", 0, 0},
        {T::Opcion, "OptPlan", 1,
         "Plan Contable General Revisado, Plan Contable, Manual de Contabilidad o facultado por "
         "ley",
         "FraPlan", 0, 0},
        {T::Opcion, "OptPlan", 2, "Plan Contable General Empresarial  (PCGE)", "FraPlan",
         Seleccionado, 0},
        {T::Opcion, "OptDomiciliado", 0, "No Domiciliado", "Frame8", Deshabilitado, 0},
        {T::Opcion, "OptDomiciliado", 1, "Domiciliado", "Frame8", Deshabilitado | Seleccionado, 0},
        {T::Etiqueta, "Label1", 25, "", "Frame4", 0, 0},
        {T::Opcion, "OptActEco", 0, "No", "Frame4", Seleccionado, 0},
        {T::Opcion, "OptActEco", 1, "Si", "Frame4", 0, 0},
        {T::Etiqueta, "Label1", 27,
         "¿ Ha efectuado el pago de más del 15% de sus obligaciones sin utilizar dinero en "
         "efectivo o Medios de Pago ?",
         "Frame27", 0, 0},
        {T::Opcion, "OptITF", 0, "No", "Frame24", 0, 0},
        {T::Opcion, "OptITF", 1, "Si", "Frame24", 0, 0},
        // ---- Exonerations and other benefits
        {T::Etiqueta, "Label1", 7,
         "¿Está exonerado totalmente del Impuesto a la Renta por alguna norma legal?", "Frame12", 0,
         0},
        {T::Opcion, "OptTipoCont", 0, "No", "Frame12", Seleccionado, 0},
        {T::Opcion, "OptTipoCont", 1, "Si", "Frame12", 0, 0},
        {T::Etiqueta, "Label1", 28, "Base Legal :", "Frame12", Deshabilitado, 0},
        {T::Lista, "cboBaseLegalExonera", -1, "", "Frame12", Deshabilitado | FondoGris, 0},
        {T::Etiqueta, "Label1", 15, "Otros - Especifique :", "Frame12", Deshabilitado, 0},
        {T::Etiqueta, "Label1", 32, "¿Está Inafecto al Impuesto a la Renta por alguna norma legal?",
         "Frame33", 0, 0},
        {T::Opcion, "OptInafectacion", 0, "No", "Frame33", Seleccionado, 0},
        {T::Opcion, "OptInafectacion", 1, "Si", "Frame33", 0, 0},
        {T::Etiqueta, "Label1", 33, "Base Legal :", "Frame33", Deshabilitado, 0},
        {T::Lista, "cboBaseLegalInafecta", -1, "", "Frame33", Deshabilitado | FondoGris, 0},
        {T::Etiqueta, "Label1", 34, "Otros - Especifique :", "Frame33", Deshabilitado, 0},
        {T::Etiqueta, "Label1", 4, "¿Tiene suscrito uno o más de los siguientes convenios?",
         "Frame14", 0, 0},
        {T::Etiqueta, "Label1", 47, "", "Frame14", 0, 0},
        {T::Etiqueta, "Label1", 48, "", "Frame14", 0, 0},
        {T::Etiqueta, "Label1", 49, "", "Frame14", 0, 0},
        {T::Etiqueta, "Label1", 50, "", "Frame14", 0, 0},
        {T::Opcion, "OptConvEstab", 0, "No", "Frame13", Seleccionado, 0},
        {T::Opcion, "OptConvEstab", 1, "Si", "Frame13", 0, 0},
        {T::Etiqueta, "Label1", 46,
         "Número de orden del formulario con el que comunica el Convenio :", "Frame14",
         Deshabilitado, 0},
        {T::Etiqueta, "Label1", 30,
         "¿ Está autorizado a llevar Contabilidad en Moneda Extranjera ?", "Frame14", Deshabilitado,
         0},
        {T::Opcion, "OptContMonExt", 0, "No", "Frame16", Deshabilitado, 0},
        {T::Opcion, "OptContMonExt", 1, "Si", "Frame16", Deshabilitado, 0},
        {T::Etiqueta, "Label1", 31, "La Presente Declaración está expresada en :", "Frame14",
         Deshabilitado, 0},
        {T::Opcion, "OptDecPagMonExt", 1, "Moneda Nacional", "Frame32", Deshabilitado, 0},
        {T::Opcion, "OptDecPagMonExt", 2, "Moneda Extranjera", "Frame32", Deshabilitado, 0},
        {T::Etiqueta, "Label1", 6, "¿Está acogido a Beneficios Tributarios?", "Frame15", 0, 0},
        {T::Opcion, "OptBeneficiosTrib", 0, "No", "Frame15", 0, 0},
        {T::Opcion, "OptBeneficiosTrib", 1, "Si", "Frame15", 0, 0},
        {T::Etiqueta, "Label1", 9, "Rubro del Beneficio :", "Frame15", Deshabilitado, 0},
        {T::Lista, "cboBeneficiosTrib", -1, "", "Frame15", Deshabilitado | FondoGris, 0},
        {T::Etiqueta, "Label1", 36, "Otros - Especifique :", "Frame15", Deshabilitado, 0},
        {T::Opcion, "OptDonaciones", 0, "No", "Frame37", 0, 0},
        {T::Opcion, "OptDonaciones", 1, "Si", "Frame37", 0, 0},
        {T::Etiqueta, "Label1", 37, "Información  -  Donaciones :", "Frame37", 0, 0},
        // ---- Mining and hydrocarbons
        {T::Etiqueta, "Label1", 44,
         "¿Cuenta con Concesiones mineras de labor general , de transporte minero, de beneficio "
         "u otras actividades mineras? ",
         "Frame39", 0, 0},
        {T::Opcion, "OptMineria", 0, "No", "Frame39", Deshabilitado, 0},
        {T::Opcion, "OptMineria", 1, "Si", "Frame39", Deshabilitado, 0},
        {T::Etiqueta, "Label1", 43, "", "Frame39", Deshabilitado, 0},
        {T::Etiqueta, "Label1", 41,
         "¿Cuenta con Contratos de exploración y/o explotación, o realiza actividades "
         "relacionadas u otras actividades de Hidrocarburos? ",
         "Frame38", 0, 0},
        {T::Opcion, "OptHidrocarburos", 0, "No", "Frame38", Deshabilitado, 0},
        {T::Opcion, "OptHidrocarburos", 1, "Si", "Frame38", Deshabilitado, 0},
        {T::Etiqueta, "Label1", 42, "", "Frame38", Deshabilitado, 0},
        // ---- Amazon and frontier region
        {T::Etiqueta, "Label1", 17,
         "¿Se dedica a la actividad de comercio y ha reinvertido no menos del 30% de su renta "
         "neta en obras de infraestructura y/o adquisición de bienes de capital orientadas a "
         "incrementar el nivel de producción?",
         "Frame21", 0, 0},
        {T::Opcion, "OptUbicAmazonia", 0, "No", "Frame21", 0, 0},
        {T::Opcion, "OptUbicAmazonia", 1, "Si", "Frame21", 0, 0},
        {T::Etiqueta, "Label1", 12,
         "¿Realiza principalmente las actividades agropecuaria, acuicultura, pesca, turismo, o "
         "actividades manufactureras vinculadas al procesamiento, transformación y "
         "comercialización de productos primarios provenientes de estas actividades, o a la "
         "transformación o extracción forestal?",
         "Frame19", 0, 0},
        {T::Opcion, "OptLeyAmazonia", 0, "No", "Frame19", 0, 0},
        {T::Opcion, "OptLeyAmazonia", 1, "Si", "Frame19", 0, 0},
        {T::Etiqueta, "Label1", 13,
         "¿Su domicilio fiscal se encuentra ubicado en la Amazonía y coincide con el lugar donde "
         "tiene su administración y contabilidad?",
         "Frame28", 0, 0},
        {T::Opcion, "OptDomFiscal", 0, "No", "Frame28", 0, 0},
        {T::Opcion, "OptDomFiscal", 1, "Si", "Frame28", 0, 0},
        {T::Etiqueta, "Label1", 14,
         "Señale la Zona a la que corresponde la ubicación de su domicilio", "Frame29", 0, 0},
        {T::Opcion, "OptZona", 0, "Zona 1", "Frame29", 0, 0},
        {T::Opcion, "OptZona", 1, "Zona 2", "Frame29", 0, 0},
        {T::Boton, "CmdZona1", -1, "Ubigeo", "Frame29", 0, 0},
        {T::Texto, "TxtUbigeo", -1, "", "Frame29", Deshabilitado | FondoGris, 0},
        {T::Etiqueta, "Label1", 20, "Oficina Registral", "Frame22", 0, 0},
        {T::Texto, "TxtOfReg", -1, "", "Frame22", 0, 0},
        {T::Etiqueta, "Label1", 18, "Tomo o Ficha", "Frame22", 0, 0},
        {T::Texto, "TxtFicha", -1, "", "Frame22", 0, 0},
        {T::Etiqueta, "Label1", 19, "Folio", "Frame22", 0, 0},
        {T::Texto, "TxtFolio", -1, "", "Frame22", 0, 0},
        {T::Etiqueta, "Label1", 22, "Asiento", "Frame22", 0, 0},
        {T::Texto, "TxtAsiento", -1, "", "Frame22", 0, 0},
        {T::Etiqueta, "Label1", 24, "", "Frame23", 0, 0},
        {T::Etiqueta, "Label1", 23,
         "Recuerde que en la amazonía debe encontrarse como minimo el 70% de sus activos fijos. "
         "Dentro de este porcentaje, debe encontrarse la totalidad de los medios de producción",
         "Frame23", 0, 0},
        {T::Texto, "TxtActFijAmazonia", -1, "", "Frame23", 0, 0},
        // ---- Reorganisation and ITAN
        {T::Opcion, "OptReorganizacion", 0, "No", "Frame40", 0, 0},
        {T::Opcion, "OptReorganizacion", 1, "Si", "Frame40", 0, 0},
        {T::Fecha, "mkeFechaReorganiza", -1, "", "Frame40", 0, 0},
        {T::Lista, "cboTipoReorganizacion", -1, "", "Frame40", 0, 0},
        {T::Etiqueta, "Label1", 69,
         "¿ Ha presentado el Formulario Virtual - QVR KWO del Impuesto Temporal a los Activos "
         "Netos - ITAN ?",
         "Frame41", 0, 0},
        {T::Opcion, "OptItan", 0, "No", "Frame42", 0, 0},
        {T::Opcion, "OptItan", 1, "Si", "Frame42", 0, 0},
        {T::Etiqueta, "Label1", 68,
         "¿Presentó Anexo aprobado por el Reg. del Impuesto Temporal a los Activos Netos - ITAN "
         "( D.S.N° 025-2005 EF)?",
         "Frame41", Deshabilitado, 0},
        {T::Opcion, "OptItanAnexo", 0, "No", "Frame43", Deshabilitado, 0},
        {T::Opcion, "OptItanAnexo", 1, "Si", "Frame43", Deshabilitado, 0},
        {T::Etiqueta, "Label1", 67,
         " Los pagos por concepto de Impuesto Temporal a los Activos Netos - ITAN son utilizados "
         "como :",
         "Frame41", Deshabilitado, 0},
        {T::Verificacion, "chkItanPagos(0)", -1, "Gasto", "Frame41", Deshabilitado, 0},
        {T::Verificacion, "chkItanPagos(1)", -1, "Crédito", "Frame41", Deshabilitado, 0},
        // ---- Financial statements
        {T::Etiqueta, "lblTab2", 69, "", "Frame1(1)", 0, 0},
        {T::Etiqueta, "lblTab2", 246, "", "Frame1(9)", 0, 0},
        {T::Etiqueta, "lblTab2", 192, "", "Frame1(6)", 0, 0},
        {T::Etiqueta, "lblTab2", 68, "", "Frame1(5)", 0, 0},
        {T::Etiqueta, "lblTab2", 100, "", "Frame1(7)", 0, 0},
        {T::Etiqueta, "Label26", 2, "", "Frame31", 0, 0},
        {T::Grilla, "grdBalanceAPP", -1, "", "Frame31", 0, 0},
        {T::Datos, "dtaBalanceAPP", -1, "", "Frame31", 0, 0},
        {T::Boton, "cmdDetalleBalance", -1, "", "Frame31", 0, 0},
        {T::Etiqueta, "LblMin", -1, "", "FraArrastreMineria", 0, 0},
        {T::Opcion, "optArrastreMin", 0, "A", "FraArrastreMineria", 0, 0},
        {T::Opcion, "optArrastreMin", 1, "B", "FraArrastreMineria", 0, 0},
        {T::Texto, "txtTotalImpuestoRenta", -1, "", "SSTab3:4", Deshabilitado | FondoGris, 0},
        {T::Etiqueta, "lblHid", -1, "", "fraArrastreHidrocarburos", 0, 0},
        {T::Opcion, "optArrastreHid", 0, "A", "fraArrastreHidrocarburos", 0, 0},
        {T::Opcion, "optArrastreHid", 1, "B", "fraArrastreHidrocarburos", 0, 0},
        {T::Texto, "txtTotalHidrocar", -1, "", "SSTab3:5", Deshabilitado | FondoGris, 0},
        // ---- Income tax
        {T::Etiqueta, "Label1", 26, "", "FrameArrastre2005", 0, 0},
        {T::Opcion, "OptArrastre2005", 0, "A", "FrameArrastre2005", 0, 0},
        {T::Opcion, "OptArrastre2005", 1, "B", "FrameArrastre2005", 0, 0},
        // ---- Debt: hidden totals no box holds
        {T::Texto, "TxtTotalSaldo", -1, "", "Frame1(4)", Oculto, 0},
        {T::Texto, "txtSaldoFavorContrib", -1, "", "Frame1(4)", Oculto, 0},
        {T::Texto, "txtTotalSaldoItanNoAplicado", -1, "", "Frame1(4)", Oculto, 0},
        // ---- General information: accountant, legal representative
        {T::Lista, "cboContador", -1, "", "Frame6", 0, 0},
        {T::Texto, "TxtNombreA", -1, "", "Frame6", 0, 0},
        {T::Lista, "cboTipDocRepLegal", -1, "", "Frame7", 0, 0},
        {T::Etiqueta, "lblocul", -1, "", "Frame7", Oculto, 0},
        {T::Etiqueta, "Label5", -1,
         "¿Ha obtenido Pérdida del ejercicio por instrumentos financieros derivados con fines "
         "distintos a los de cobertura?",
         "Frame50", 0, 0},
        {T::Opcion, "optIns", 0, "No", "Frame50", Seleccionado, 0},
        {T::Opcion, "optIns", 1, "Si", "Frame50", 0, 0},
        {T::Etiqueta, "Label6", -1, "", "fraArrPer", 0, 0},
        {T::Opcion, "optSistema", 0, "A", "fraArrPer", 0, 0},
        {T::Opcion, "optSistema", 1, "B", "fraArrPer", 0, 0},
        {T::Etiqueta, "Label15", -1, "Método de Determinación de la Renta Bruta Elegida", "Frame50",
         0, 0},
        {T::Opcion, "Optmetodo", 0, "Método a)", "Frame50", 0, 0},
        {T::Opcion, "Optmetodo", 1, "Método b)", "Frame50", 0, 0},
        {T::Etiqueta, "lblmetodoA", -1, "", "Frame50", 0, 0},
        {T::Etiqueta, "lblmetodob", -1, "", "Frame50", 0, 0},
    };

    // Sections of rows: question, launcher buttons, grid over its data control.
    const std::vector<Seccion> secciones = {
        {"SSTab2:1",
         "OptColab",
         "",
         -1,
         "cmdColabEmp",
         {kN, kM, kD, kI},
         "grdColabEmpresarial",
         "dtaColabEmpresarial"},
        {"SSTab3:4", "", "", -1, "cmdMineria", {kN, kM, kD}, "grdMineria", "dtaMineria"},
        {"SSTab3:5",
         "",
         "",
         -1,
         "cmdHidrocarburos",
         {kN, kM, kD},
         "grdHidrocarburos",
         "dtaHidrocarburos"},
        {"SSTab4:1",
         "optDesuso",
         "Label10",
         -1,
         "cmdDistribucion",
         {kN, kM, kD},
         "grdDesuso",
         "dtaDesuso"},
        {"SSTab4:2",
         "OptPerdidaExtraord",
         "Label1",
         10,
         "cmdPerdidasExtraord",
         {kN, kM, kD},
         "grdPerdidasExtraord",
         "dtaPerdidasExtraord"},
        {"SSTab4:3", "", "", -1, "cmdNoDomic", {kN, kM, kD}, "grdGastos", "dtaGastos"},
        {"SSTab4:4",
         "optAutos",
         "",
         -1,
         "cmdVehiculos",
         {kN, kM, kD},
         "grdVehiculos",
         "dtaVehiculos"},
        {"SSTab4:5", "", "", -1, "cmdSocios", {kN, kM, kD, kI}, "grdPricipalesSocios", "dtaSocios"},
        {"Frame1(0)",
         "OptAlquileres",
         "Label1",
         8,
         "cmdAlquileres",
         {kN, kM, kD, kI},
         "grdAlquileres",
         "dtaAlquileres"},
        {"SSTab6:0",
         "OptMermas",
         "Label1",
         21,
         "cmdMermas",
         {kN, kM, kD},
         "grdMermas",
         "dtaMermas"},
        {"SSTab6:1",
         "OptDesmedros",
         "Label1",
         16,
         "cmdDesmedros",
         {kN, kM, kD},
         "grdDesmedros",
         "dtaDesmedros"},
        {"SSTab7:0",
         "OptOperFinAdmin",
         "Label1",
         77,
         "cmdOperAdminis",
         {kN, kM, kD},
         "grdOperAdministradas",
         "dtaOperAdministradas"},
        {"SSTab7:1",
         "OptOperAdminFin",
         "Label1",
         78,
         "cmdAdministradorOper",
         {kN, kM, kD},
         "grdAdmistOperaciones",
         "dtaAdministradorOper"},
        {"SSTab4:9",
         "OptRegalias",
         "Label1",
         2,
         "cmdRegalias",
         {kN, kM, kD},
         "grdRegalias",
         "dtaRegalias"},
        {"SSTab4:10",
         "",
         "",
         -1,
         "cmdgastopresent",
         {kI, kN, kM, kD},
         "grdgastosPresent",
         "dtaGastoPresentacion"},
        {"SSTab4:12",
         "",
         "",
         -1,
         "cmdExportaciones",
         {kN, kM, kD, kI},
         "grdExportaciones",
         "dtaExportaciones"},
        {"sTabInvestigacion:0", "", "", -1, "cmdDirecto", {kN, kM, kD}, "grdDirecto", "dtaDirecto"},
        {"sTabInvestigacion:1",
         "",
         "",
         -1,
         "cmdIndirecto",
         {kN, kM, kD},
         "grdIndirecto",
         "dtaIndirecto"},
        {"SSTab4:14",
         "optRentasInternacionales",
         "",
         -1,
         "cmdInternacional",
         {kN, kM, kD, "&Generar Reporte de Validación"},
         "",
         ""},
    };
    // Turns each section row into its controls. Rentals give nine: one label, two options, four
    // buttons, a grid and a data control. Mining has no question or options and gives five. The
    // names copied across are string literals, so the entries stay valid after the local list of
    // sections is gone.
    for (const Seccion& s : secciones) {
        // Looking at the first character is the test for "none", so an absent name must be written
        // "" and never as a null pointer, which would be dereferenced here. The same holds for the
        // option, grid and data control below. The label starts with an empty caption.
        if (*s.pregunta)
            c.push_back({T::Etiqueta, s.pregunta, s.indicePregunta, "", s.padre, 0, 0});
        // Both options are added without Seleccionado, so a section starts with neither answer
        // chosen. Index 0 must stay "No" and 1 "Si", because Seccion_Click decides by these
        // numbers whether to open the section or to delete its rows.
        if (*s.opcion) {
            c.push_back({T::Opcion, s.opcion, 0, "No", s.padre, 0, 0});
            c.push_back({T::Opcion, s.opcion, 1, "Si", s.padre, 0, 0});
        }
        // Numbering starts again at 0 for each section, since the index counts within one button
        // family. Rentals get cmdAlquileres 0 to 3 and shrinkage, on the next strip, gets
        // cmdMermas 0 to 2.
        int i = 0;
        for (const char* caption : s.captions)
            c.push_back({T::Boton, s.botones, i++, caption, s.padre, 0, 0});
        // The grid and the data control are tested separately, and both carry -1 because a section
        // has one of each. The international income section has neither here and ends with its two
        // options and four buttons.
        if (*s.grilla) c.push_back({T::Grilla, s.grilla, -1, "", s.padre, 0, 0});
        if (*s.datos) c.push_back({T::Datos, s.datos, -1, "", s.padre, 0, 0});
    }
    // The research section's own question, and two registers no page shows.
    c.push_back({T::Opcion, "Opttecno", 0, "No", "SSTab4:13", 0, 0});
    // The research pages share this one question, so their section rows leave the option empty;
    // naming it there would add the pair twice. Its parent is the page SSTab4:13 and not
    // sTabInvestigacion, because "No" disables that strip. Inside it the options would be disabled
    // too, and the user could not go back to "Si".
    c.push_back({T::Opcion, "Opttecno", 1, "Si", "SSTab4:13", 0, 0});
    // Hidden through its own state, because the page it sits on is a visible one that also shows
    // the section of grdDesuso. The buttons named cmdDistribucion on that page belong to grdDesuso
    // and not to this grid.
    c.push_back({T::Grilla, "grdDistribucion", -1, "", "SSTab4:1", Oculto, 0});
    // The data controls here carry no hidden state, unlike the grid above. This one and the next
    // are added outside the section loop because they have no question, buttons or grid to go with
    // them in a section row.
    c.push_back({T::Datos, "dtaDistribucionUtilidades", -1, "", "SSTab4:1", 0, 0});
    c.push_back({T::Datos, "dtaPerdidaTributaria", -1, "", "SSTab4:1", 0, 0});
    // Returned by value without copying the entries: the local vector is built in place or moved
    // into the static that receives it.
    return c;
}

}  // namespace

// The one way to the control list from outside, since Construye and the section rows are private
// to this file. The controls come in the order Construye added them, so a section's question
// precedes its options and its buttons precede its grid.
const std::vector<ControlDiseno>& ControlesFrmKXI() {
    // Construye runs once, on the first call, and later calls get the same list. The language
    // makes this first initialisation happen only once even if several threads arrive together.
    static const std::vector<ControlDiseno> c = Construye();
    // A reference to the shared list, valid until the program ends. The caller can read it but not
    // change it, so a control's later state has to be kept on the control and not here.
    return c;
}

}  // namespace declaracion
