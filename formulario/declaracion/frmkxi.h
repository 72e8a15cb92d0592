#pragma once
// The declaration form: every tab strip, page, frame, question, list and
// box of the declaration, with the box model that holds the numbered boxes.
//
// The controls are built from tables (frmkxi_controles.cpp) in their design
// state, before any reaction is connected, so building raises nothing. The
// boxes "txtValor(n)" are widgets bound to the model `casillas`: typing
// writes the model (which runs the change reaction once), a model write
// shows on the widget, and the focus events run the model's focus formats.
//
// The engine, rule and handler procedures are members of this class, each
// area in its own file (frmkxi_<area>.cpp) connected by one conecta<Area>()
// call in the constructor; they read and write boxes only through the model:
//   txtValor[113].setText("0");  if (txtValor[201].Enabled()) ...
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/pestanas.h"
#include "formulario/controles/puntero.h"
#include "formulario/controles/ubigeo.h"
#include "formulario/controles/ventana.h"
#include "formulario/declaracion/logica/balance/totales.h"
#include "formulario/declaracion/logica/calculos/entorno.h"
#include "formulario/declaracion/logica/calculos/renta_neta.h"
#include "formulario/declaracion/logica/casillas.h"
#include "formulario/declaracion/logica/copias_carga.h"
#include "formulario/declaracion/logica/filas_casilla.h"
#include "formulario/declaracion/logica/identificacion.h"
#include "formulario/declaracion/logica/marca.h"
#include "formulario/declaracion/logica/respuestas.h"
#include "formulario/declaracion/logica/transiciones.h"
#include "formulario/declaracion/logica/validacion.h"
#include "formulario/declaracion/logica/vigencia.h"

class QSpacerItem;

namespace declaracion {

struct CargaCasillas;
struct ClaveCasillas;
struct RespuestasFilas;

class FrmKXI : public controles::Ventana {
    Q_OBJECT
public:
    explicit FrmKXI(QWidget* padre = nullptr);
    ~FrmKXI() override;

    // ------------------------------------------- identification and events
    // (frmkxi_eventos.cpp, frmkxi_identificacion.cpp, frmkxi_respuestas.cpp)
    // Tab changes: help topics, focus, the plan lock, the notices, the debt
    // boxes and the identification check.
    void SSTab1_Click(int PreviousTab);
    void SSTab1_GotFocus();
    void SSTab2_Click(int PreviousTab);
    void SSTab2_GotFocus();
    void SSTab3_Click(int PreviousTab);
    void SSTab3_GotFocus();
    void SSTab4_Click(int PreviousTab);
    void SSTab4_GotFocus();
    void SSTab6_Click(int PreviousTab);
    void SSTab7_Click(int PreviousTab);
    // A new declaration's plan choice can no longer change.
    void BloqueaPlan();
    // The debt boxes 137, 141 and 145 by the sector answers and boxes 138/139.
    void ReglasDeuda();
    // Background click or focus: the status bar by the opening mode.
    void Form_Click();
    // The help line's default texts (mouse over the form and its frames).
    void AyudaPorDefecto();
    void CargaGrillaNoDomic();
    // The taxpayer choice and the identification lists.
    void CargaComboRuc();
    void CmbRuc_Click();
    void cboContador_Click();
    void cboTipDocRepLegal_Click();
    void CmdZona1_Click();
    void habilitacontador();
    void deshabilitacontador();
    void TxtRazon_Change();
    void TxtUbigeo_Change();
    void TxtNumOrdenE_Change(int Index);
    // The answers.
    void OptRectifica_Click(int Index);
    void OpRegRenta_Click(int Index);
    void ChkRenta_Click();
    void ChkITF_Click();
    void OptITF_Click(int Index);
    // Open and close a box or a control: open is enabled on white (or cyan
    // for the assistants' boxes), closed is disabled on button face.
    enum class Fondo { Blanco, Celeste };
    void AbreCasilla(int n, Fondo fondo = Fondo::Blanco);
    void CierraCasilla(int n, bool vacia);
    void AbreControl(const QString& nombre, Fondo fondo = Fondo::Blanco);
    void CierraControl(const QString& nombre, bool vacia);
    // Marks the declaration modified, never while it loads.
    void MarcaModificado();
    // The identification tab's gate (frmkxi_previas.cpp): false once it has
    // shown the first missing answer and brought the user back to it.
    bool ValidaContForm1();
    void OptLeyAmazonia_Click(int Index);
    void OptUbicAmazonia_Click(int Index);
    // Also applied again (no deletion, nothing asked) by the rectified
    // concepts when non-taxability is "Si".
    void OptInafectacion_Click(int Index);

    // ------------------------------- answers (frmkxi_respuestas2.cpp)
    // Exoneration, trial balance, derivatives, construction method, foreign
    // currency; non-taxability and the legal bases; tax benefits; the
    // stability agreement; domicile and residence; the Amazon region and
    // zone; mining and hydrocarbons; the loss carry-forward choice; ITAN.
    void OptTipoCont_Click(int Index);
    void OptActEco_Click(int Index);
    void optIns_Click(int Index);
    void OptContMonExt_Click(int Index);
    void Optmetodo_Click(int Index);
    void Optmetodo_DblClick(int Index);
    void cboBaseLegalExonera_Click();
    void cboBaseLegalInafecta_Click();
    void OptBeneficiosTrib_Click(int Index);
    void cboBeneficiosTrib_Click();
    void OptConvEstab_Click(int Index);
    void OptDomFiscal_Click(int Index);
    void OptDomiciliado_Click(int Index);
    void OptZona_Click(int Index);
    void OptMineria_Click(int Index);
    void OptHidrocarburos_Click(int Index);
    void OptArrastre2005_Click(int Index);
    void OptItan_Click(int Index);
    void OptItanAnexo_Click(int Index);
    void chkItanPagos_Click(int Index);

    // Activation and closing (public for the tests that drive them).
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

    // Shown, it builds first the boxes that show with it.
    void setVisible(bool visible) override;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    // Escape does nothing of its own; the close box leaves as Salir does.
    void keyPressEvent(QKeyEvent* e) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void conectaEventos();
    void conectaIdentificacion();
    void conectaRespuestas();
    // A reaction run at its handler's boundary: a database error is shown
    // and the window stays open; while loading it is kept for the load.
    void reaccion(const std::function<void()>& cuerpo);
    // A strip's focus handler; one reached by shift+Tab moves no focus into
    // its page (enfocaEnPagina).
    void focoDePestana(controles::Pestanas* tira, const std::function<void()>& handler);
    void enfocaEnPagina(QWidget* w);
    bool entradaPorTabAtras_ = false;
    // What a save would store now, as the modified mark compares it;
    // nothing while the form loads.
    std::optional<Guardable> guardable() const;
    // The connection whose writes the mark compares: the program's.
    static datos::Base* baseMarca();
    void relanzaErrorCarga();
    std::optional<datos::ErrorBase> errorCarga_;
    void teclaIdentificacion(int regla, controles::CajaTexto* caja, int& KeyAscii);
    QString entrada(int casilla) const;

public:
    // ------------------------------------------------------------ the boxes
    Casillas casillas;
    const Casillas::Arreglo& txtValor = casillas.txtValor;
    // The widgets of the boxes shown on the form (no widget for the boxes
    // that live in the model only). A box's widget, with its labels, is
    // built when its frame or page first opens, or when it is asked for
    // (cajasValor.elemento, operator[], Control); until then the model alone
    // holds its text and aspect, and its place in the frame is kept.
    controles::ArregloCajas cajasValor{QStringLiteral("txtValor"), this};
    bool CajaConstruida(int n) const { return cajasValor.existe(n); }

    // Shows the box's page of SSTab1 and its inner page, then focuses it;
    // `entera`: its whole text offered, though it held the focus already.
    void EnfocaCasilla(int n, bool entera = false);

    // ------------------------------------------------------- opener's values
    short ModoApertura() const { return Contexto.ModoApertura; }
    QString RucDeclarante() const { return Contexto.RucDeclarante; }
    QString RazonSocial() const { return Contexto.RazonSocial; }
    bool DesdeHistorico() const { return Contexto.DesdeHistorico; }
    QString Correlativo() const { return Contexto.Correlativo; }
    QString ControlEnvio() const { return Contexto.ControlEnvio; }

    // ------------------------------------------------------------ form state
    bool Cargando = false;
    bool PrimerCambioPestana = true;
    QString Casilla120Cargada;
    std::vector<int> ListaCasillas;
    QString UITPeriodo;
    QString UITAnterior;
    QString IndRectifica;
    // The answers the calculations, the cascade and the save read: the
    // option buttons, the benefit list, the Amazon page, the sector totals
    // and ChkRenta write it and follow it (frmkxi_modelo_respuestas.cpp).
    ModeloRespuestas respuestas;
    // What the answers switch on and off (the parts, the questions that may
    // be answered), run by the answers' transitions; the main strip's pages
    // and the questions' buttons follow it (frmkxi_transiciones.cpp).
    ModeloIdentificacion identificacion;
    // An answer code kept by its box in the answers (the one store the load
    // fills and the reactions write): "1", "0" or "".
    class CodigoRespuesta {
    public:
        CodigoRespuesta(ModeloRespuestas* r, int casilla) : r_(r), casilla_(casilla) {}
        CodigoRespuesta(const CodigoRespuesta&) = delete;
        CodigoRespuesta& operator=(const QString& v) {
            r_->setIdentificacion(casilla_, v);
            return *this;
        }
        CodigoRespuesta& operator=(const char* v) { return *this = QString::fromUtf8(v); }
        CodigoRespuesta& operator=(const CodigoRespuesta& o) { return *this = QString(o); }
        operator QString() const { return r_->Identificacion(casilla_); }
        friend bool operator==(const CodigoRespuesta& a, QLatin1String b) {
            return QString(a) == b;
        }
        friend bool operator==(const CodigoRespuesta& a, const char* b) {
            return QString(a) == QLatin1String(b);
        }

    private:
        ModeloRespuestas* r_;
        int casilla_;
    };
    // IndTipoCont, IndInafectacion, IndConvEstab, IndDomiciliado.
    CodigoRespuesta Exonerado{&respuestas, 803}, Inafecto{&respuestas, 217},
        ConvenioEstabilidad{&respuestas, 804}, EsDomiciliado{&respuestas, 807};
    // IndUbicAmazonia, IndDomFiscal.
    CodigoRespuesta UbicadoAmazonia{&respuestas, 809}, DomicilioAmazonia{&respuestas, 860};

    // ------------------------------------------------------------- controls
    controles::Pestanas* SSTab1 = nullptr;
    controles::Pestanas* SSTab2 = nullptr;
    controles::Pestanas* SSTab3 = nullptr;
    controles::Pestanas* SSTab4 = nullptr;
    controles::Pestanas* SSTab6 = nullptr;
    controles::Pestanas* SSTab7 = nullptr;
    controles::Pestanas* sTabInvestigacion = nullptr;
    std::map<int, controles::Marco*> Frame1;
    std::map<int, controles::Etiqueta*> Label1;
    std::map<int, controles::Etiqueta*> lblTab2;
    controles::CajaTexto* TxtAyuda = nullptr;
    controles::CajaTexto* TxtAyuda1 = nullptr;
    controles::BotonComando* CmdGrabar = nullptr;
    controles::BotonComando* CmdValidar = nullptr;
    controles::BotonComando* CmdCancelar = nullptr;

    // Any control by its name ("Frame8", "OptRectifica(1)", "cboContador");
    // null when it is of another class. A name the form lacks throws
    // datos::ElementoNoEncontrado naming it, which the form's and the window's
    // boundaries report: a mistyped name fails loudly, never as a no-op.
    template <class T = QWidget>
    T* Control(const QString& nombre) const {
        return qobject_cast<T*>(controlNombrado(nombre));
    }
    // The same for a control the form may really lack: null then.
    template <class T = QWidget>
    T* ControlSiHay(const QString& nombre) const {
        return qobject_cast<T*>(controlSiHay(nombre));
    }
    controles::Marco* Marco(const QString& nombre) const {
        return Control<controles::Marco>(nombre);
    }
    // An option family by its array name, a data control, a button array by
    // its name; a name the form lacks throws as Control does.
    controles::FamiliaOpciones* Opciones(const QString& nombre) const;
    controles::ControlDatos* Datos(const QString& nombre) const;
    controles::ArregloBotones* Botones(const QString& nombre) const;
    // The same for what the form may really lack: null then.
    controles::FamiliaOpciones* OpcionesSiHay(const QString& nombre) const;
    controles::ControlDatos* DatosSiHay(const QString& nombre) const;
    controles::ArregloBotones* BotonesSiHay(const QString& nombre) const;
    // The control by its name, or, for a box or grid not made yet, the
    // frame, page or placeholder it will be made in when that shows; null
    // when there is none. It makes nothing (the user's driver in the tests
    // opens the place's page, which makes the control).
    QWidget* LugarDeControl(const QString& nombre) const;
    // The names of every control the builder made, in building order.
    const QStringList& NombresControles() const { return nombres_; }
    // A section grid is built when its page is first shown or when it is
    // first asked for by name (Control, ControlSiHay); until then a
    // placeholder holds its place and its design state. `paso` runs on the
    // grid at once when it is built, else when it is, after the steps given
    // before it: the load binds and fills a grid no one has looked at yet
    // without building it.
    void enGrilla(const QString& nombre, std::function<void(controles::GrillaDatos&)> paso);
    bool GrillaConstruida(const QString& nombre) const { return !grillasPendientes_.count(nombre); }

    // ------------------------------------------- opening (frmkxi_carga.cpp)
    // The load's taxpayer number: the trimmed RucDeclarante of a declaration
    // opened from a list, empty for a new one until a taxpayer is chosen.
    QString RucCarga;
    // One working table of the declaration: sentido 1 fills it from the
    // stored table (the history one, by Correlativo, for a sent
    // declaration); any other replaces the key's stored rows with the working
    // rows. Throws datos::ErrorBase; the caller's transaction rolls back.
    void CopiaTablaDetalle(const QString& tabla, int sentido, const QString& ruc);
    // The box rows between DET (HDET for a sent declaration's load) and the
    // working box table; a save copies back one fixed set of boxes.
    void CopiaCasillasDET(const QString& tabla, int sentido, const QString& ruc,
                          FiltroCasillas filtro = FiltroCasillas::Ninguno);
    // The working trial balance of the selected plan: the chart's accounts
    // with the declaration's amounts, the grid, its footers, boxes 240-243.
    // The declaration's taxpayer is RucCarga unless given (a new
    // declaration's plan handler passes the taxpayer chosen in CmbRuc).
    // All or nothing; throws datos::ErrorBase to the caller.
    void ConstruyeBalance();
    void ConstruyeBalance(const QString& ruc);
    // Binds a grid to every row of a working table.
    void RefrescaGrilla(const QString& tabla, controles::ControlDatos& datos,
                        controles::GrillaDatos& grilla);
    // UIT of a year into UITAnterior; of the tax year into UITPeriodo.
    void ObtieneUIT(const QString& anio);
    void ObtieneUITPeriodo();
    // The document types of grdDesuso's tip_documento (appended once, short names).
    void CargaTipoDocGrilla();
    // The load's stages, in order.
    void CargaPreparacion();
    void CargaCabecera();
    void CargaIdentificacion();
    void CargaSegundaPasada();
    void CargaRegistros();
    void CargaBalance();
    void CargaFinal();
    // Optional trace of the stages run ("CargaPreparacion", ...), for tests.
    void setRastroCarga(QStringList* rastro) { rastroCarga_ = rastro; }
    // The working trial balance holds entered or imported amounts.
    bool BalanceCargado = false;
    // The accountant's e-mail pieces, boxes 252 to 263 (the box loader fills them).
    std::map<int, QString> CorreoCasillas;
    // Hooks that other parts of the form fill; they do nothing yet.
    void BorrarArray();
    void pCargaIdent(short& Modo);
    void verificaarrastre();
    void OptPlan_Click(int Index);
    // Shows the balance-sheet frames of the plan chosen and hides the other's.
    void MuestraPlan();

protected:
    bool Form_Load() override;

public:
    // ------------------------------------------- saving (frmkxi_grabacion.cpp)
    // How a save ended (the cancel command reads it).
    enum class FinGrabacion { Completa, Detenida, Fallida, Cerrada };
    // The save: checks, then every write in one all-or-nothing operation;
    // its notices and the closing message after the commit.
    FinGrabacion CmdGrabar_Click();
    // "S" when the taxpayer chosen for a new declaration has none stored,
    // "N" when he has one, "" before any choice (the taxpayer choice sets it).
    QString NuevaDeclaracion;
    // Kept identification texts by box, left by the box loader for
    // pCargaIdent and the calculations (CorreoCasillas keeps 252-263): the
    // answers' codes.
    ModeloRespuestas::Codigos ValoresIdentificacion{respuestas};
    // The stored box values into the form; false when the declaration has
    // no box row. Database errors reach the caller.
    bool CargaDeclaracion();
    void FormateaCasillas(const QString& casilla, const QString& valor);
    // What a stored row puts outside the boxes, applied (carga_casillas.h).
    void aplicaCarga(const CargaCasillas& c);
    ClaveCasillas claveCasillas(const QString& ruc) const;
    // What the save's box rows are made of besides the answers, read from
    // the form's state (grabacion_casillas.h).
    RespuestasFilas respuestasFilas() const;
    // ------------------------------ order number (frmkxi_numero_orden.cpp)
    // A sent declaration only receives its order number: checked, stored
    // in one operation, then the form closes (Cerrada).
    FinGrabacion GrabaNumeroOrden();
    // The sending's header and box 806 for the two trimmed parts; false,
    // with nothing written, when the sending has no header row. Throws
    // datos::ErrorBase.
    bool RegistraNumeroOrden(const QString& ruc, const QString& orden, const QString& segunda);

    // ------------------------------------- cancel (frmkxi_cancelar.cpp)
    // Leaves the form: marks a stored declaration whose tax box changed,
    // offers to save a modified one, removes a never-saved new one. True
    // when the form closed.
    bool CmdCancelar_Click();

    // ------------------------------------------------------ the box rows
    // The one box-row writer under the busy pointer (logica/filas_casilla.h):
    // DET by the save's rules, or TMPFKZEDET by the assistants' ones.
    bool GrabaCasilla(const QString& casilla, const QString& valor, const QVariant& ruc,
                      const QVariant& periodo,
                      DestinoCasilla destino = DestinoCasilla::Declaracion);
    void GrabaCasillasParam(const QString& clave, const QString& ruc, const QString& periodo);
    // The stored number of a box of the open declaration (RucDeclarante).
    double ObtengoCasilla(const QVariant& casilla);

    // ------------------------------------------------ reactions of the boxes
    // The box change reaction (the change dispatcher fills it).
    void txtValor_Change(int Index);
    // Box 113 losing the focus: the advance-payment coefficient.
    void Casilla113_LostFocus();
    // Typing, double click and mouse move over a box.
    void txtValor_KeyPress(int Index, int& KeyAscii);
    void txtValor_DblClick(int Index);
    void txtValor_MouseMove(int Index, int Button, int Shift, int X, int Y);

    // ----------------------------------------------------- the box engine
    // Unsaved changes of the open declaration: what a save would store
    // differs from what is stored (logica/marca.h). The load's end and the
    // save set it false; only a reaction that changes what is stored by
    // other means than the boxes and rows (an answer, the taxpayer) sets it.
    MarcaDeclaracion Modificado{[this] { return guardable(); }, &FrmKXI::baseMarca};
    // A loss year's balance box holds an amount, 2002 to 2017 (index 0 2002).
    bool PerdidaCargada[16] = {};
    // The payment-method control on Frame1(4), under the debt boxes; its
    // method and amount are read and written by name:
    //   FormaDePagoQVR1.formapago = "E";  if (FormaDePagoQVR1.importe == "") ...
    struct PagoQVR {
        using Control = controles::FormaDePagoQVR;
        class Valor {
        public:
            using Lee = QString (Control::*)() const;
            using Pon = void (Control::*)(const QString&);
            Valor(Control* const* control, Lee lee, Pon pon)
                : control_(control), lee_(lee), pon_(pon) {}
            Valor(const Valor&) = delete;
            Valor& operator=(const QString& v) {
                ((*control_)->*pon_)(v);
                return *this;
            }
            Valor& operator=(const Valor& otro) { return *this = QString(otro); }
            operator QString() const { return ((*control_)->*lee_)(); }
            bool isEmpty() const { return QString(*this).isEmpty(); }
            friend bool operator==(const Valor& a, const QString& b) { return QString(a) == b; }
            friend bool operator==(const Valor& a, const char* b) {
                return QString(a) == QString::fromUtf8(b);
            }

        private:
            Control* const* control_;
            Lee lee_;
            Pon pon_;
        };
        PagoQVR() = default;
        PagoQVR(const PagoQVR&) = delete;
        Control* control = nullptr;
        Valor formapago{&control, &Control::formapago, &Control::setFormapago};
        Valor importe{&control, &Control::importe, &Control::setImporte};
        Valor banco{&control, &Control::banco, &Control::setBanco};  // "XX" none chosen
        Valor numcheque{&control, &Control::numcheque, &Control::setNumcheque};
        Control* operator->() const { return control; }
    } FormaDePagoQVR1;
    // Total of the earlier years' loss balances ("###########0"), kept for
    // the taxable income; a text without a box and without reactions.
    QString TxtTotalSaldo;
    // Optional trace of the cascade's steps ("box:step"), for tests.
    void setRastroPasos(QStringList* rastro) { rastroPasos_ = rastro; }

    // Income-statement chain.
    void Calcular463();
    void Calcular466y467();
    void Calcular470y471();
    void Calcular484y485();
    void Calcular487y489();
    void Calcular492y493();
    // Balance-sheet totals.
    void Calcular330();
    void Calcular342();
    void Calcular356();
    void Calcular358();
    void Calcular390();
    void Calcular412();
    void Calcular425();
    void Calcular426();
    // Exclusive pairs: asks which box keeps its amount when both hold one.
    void pTemCasillas(int primera, int segunda);

    // Additions (103) and deductions (105) from their stored detail rows, and
    // the snapshot of those rows that closing the form puts back.
    void Calcular103105(const QString& casilla);
    void ObtengoCas103(const QString& ruc);
    void ObtengoCas105(const QString& ruc);
    void CuadroCasilla103105(const QString& ruc);
    std::map<int, QString> Cas103;  // detail box (500 to 800) -> stored i_valor
    std::map<int, QString> Cas105;  // detail box (547 to 752) -> stored i_valor
    void Calcular106y107();
    void Activar120();
    void RefrescarPor();
    // Loss compensation from the loss-year rows of TMPFKZEDET.
    void Calcular108(const QString& casilla);
    void Calcular108_2(const QString& casilla);
    // The stamp memoria_ keeps what 103, 105 and 108 work out from stored
    // rows against: other connections' commits are looked for once a
    // keystroke's cascade, this connection's writes on every read.
    Sello selloLecturas(datos::Base& base);
    Sello selloCascada_;
    int cascadaSellada_ = -1;
    int cascadas_ = 0;  // outermost change reactions run so far
    // opcion()'s families by the literal naming them, and their question
    // in the answers (-1: a family that is no answer there)
    static constexpr int kSinBuscar = -2;
    struct FamiliaDeLiteral {
        controles::FamiliaOpciones* familia = nullptr;
        int pregunta = kSinBuscar;
    };
    mutable std::unordered_map<const char*, FamiliaDeLiteral> familiaDeLiteral_;
    calculo::Memoria memoria_{[this](datos::Base& b) { return selloLecturas(b); }};
    void Calcular110y111();
    void Calcular113();
    // Advance-payment coefficient (686) and percentage (610).
    void CalcularCoef686();
    void CalcularCoef();
    void Calcular504();
    void Calcular506();
    void Calcular505_138y139();
    void Calcular146();
    QString SaldoDeudaTrib();
    void Calcular126(int casilla);
    void Calcular128(int casilla);
    void Calcular130(int casilla);
    void Calcular131(int casilla);
    void Calcular157();
    void Calcular158();
    void Calcular159();
    void Calcular160();
    void Calcular161();
    void Calcular165();
    // Opens (true) or closes the payment boxes of the financial-transactions
    // tax and of the income tax.
    void HabilitaCasillasITF(bool abre);
    void HabilitaCasillasRenta(bool abre);
    void Calcular317417(const QString& casilla);
    void Calcular328428(const QString& casilla);
    // Vehicle expense boxes 701 to 704 (and 877) from the vehicle register.
    void CalculaCasVeh();
    short CntMaxVeh();
    // The assigned-vehicle count (row 711) agrees with the register.
    bool cntVehVal();
    // One of the 43 boxes that open a detail dialog.
    static bool EsCasillaDetalle(int caja);
    // The help line's general reminder (the form's and frames' mouse moves).
    void AyudaGeneral();

    // The trial-balance tab by the economic-activity answer (the cascade's
    // rule T, run by the opening too).
    void ReglaBalanceComprobacion();
    // The trial-balance, mining and hydrocarbon pages of SSTab3 are switched
    // on (shown and selectable) or off (neither), and read so by every rule.
    void EnciendePagina(int tab, bool encendida);
    bool PaginaEncendida(int tab) const;

    // ------------------------------------------------------------ validation
    // Runs the rule set: "2" quick (the save's yes/no), anything else full
    // (every failure a line of "Mens.txt"). Tells how the run ended.
    validacion::Resultado ValidaDeclaracion(const QString& Modo);
    QString ComparaCasAsis(const QString& Casilla, const QString& Detalle1,
                           const QString& Detalle2);
    bool ValidaPer_Ann(const controles::CajaTexto& fecha, const QString& anio);
    // The notices after a save or a validation.
    void AvisoOrdenPago();
    void AvisoVehiculos();
    // The vehicle-assistant notice of a "No" to the vehicle question while the
    // stored box 736 row exists ("" otherwise); quick mode shows it first.
    QString Mensaje_Vehiculos2(const QString& Modo);
    void CmdValidar_Click();
    // Mining concessions registered: kind "1" without annex, else with one.
    int CuentaMineras(const QString& tipo);
    // The trial balance's reconciliation notice: the texts to show, in order.
    QStringList CalculaSaldos();

    // ------------------------------------------------ trial-balance tab
    // (frmkxi_balance.cpp) The plan click is OptPlan_Click above.
    // S1 to S16 of the last TotalizaBalance (index 0 unused).
    std::array<texto::Moneda, 17> TotalesBalance{};
    // An import ran in this form, or the trial balance held data when the
    // import button was pressed.
    bool BalanceImportado = false;
    // The sixteen footers and boxes 240 to 243 from the working table, or
    // from sums the caller already knows.
    void RefrescaTotalesBalance();
    void RefrescaTotalesBalance(const balance::Sumas& s);
    // For the validation: the fixed-point totals (throws datos::ErrorBase(6)
    // beyond their range) and whether an entered column holds a value.
    void TotalizaBalance();
    bool BalanceConDatos();
    // The cross-check is CalculaSaldos above (on balance::CalculaSaldos).
    void CmdEliminar_Click();
    void cmdDetalleBalance_Click();
    void grdBalanceAPP_DblClick();
    void cmdImportar_Click();
    void cmdArchivo_Click();
    void ArchivoCabKXE(texto::Archivo1252& archivo);
    void ArchivoDetKXE(texto::Archivo1252& archivo);

    // ------------------------------ detail launchers (frmkxi_lanzadores.cpp)
    // What tells one section's button array from another's.
    enum class Paro { ColumnaNula, FinDeDatos, Protegido, Contado, SinFilas };
    enum class TipoClave { Numero, Texto, Fecha };
    enum class Reposicion { Ninguna, Protegida, Vehiculos };
    struct ClaveFila {
        const char* columna;
        TipoClave tipo;
    };
    struct Lanzador {
        const char* arreglo;
        const char* grilla;
        const char* datos;
        int importa = -1;  // element indexes; -1 none
        int nuevo = 0;
        int modifica = 1;
        int elimina = 2;
        const char* clave = nullptr;                       // the row dialog's key
        const char* tabla = nullptr;                       // the working table
        int entradas = 0;                                  // entries of the parameter array
        std::vector<std::pair<int, const char*>> fijas{};  // fixed entries, new and modify
        Paro paro = Paro::ColumnaNula;
        const char* columnaParo = nullptr;    // the Null column that stops a modify
        std::vector<const char*> columnas{};  // modify's entries ("" keeps the fixed one)
        const char* filtro = nullptr;         // a fixed condition of the delete
        std::vector<ClaveFila> claves{};      // the delete's key columns
        const char* sinSeleccion = nullptr;   // empty-selection text, when not the usual one
        const char* confirmacion = nullptr;
        int estilo = 292;
        Reposicion reposicion = Reposicion::Ninguna;
        const char* claveImporta = nullptr;
        const char* modoImporta = nullptr;
        const char* codigoCorrelativo = nullptr;  // SigCorrelativo's code, written to Correlativo
        const char* correlativoFila = nullptr;    // modify hands this cell as the correlative
        bool guardaCorrelativo = false;           // ... and also writes it to Correlativo
        short accionNuevo = 1;                    // the dialog's action codes
        short accionModifica = 2;
        const char* sinFilas = nullptr;  // delete's text for an empty section (guarded checks)
        bool callaSinFilas = false;      // delete passes over an empty section silently
        bool cierraSiNo = false;         // a No to the delete still repositions
        bool importaCuenta = false;      // the import's one entry is the row count
        bool acota = false;              // in a new declaration each click narrows to its key
        bool rucSeccion = false;         // the section RUC (RucNoDomic) stands for RucDeclarante
        const char* fuente = nullptr;    // read again by this statement
        const char* tablaDetalle = nullptr;  // deleted with the row, by the same key
        std::vector<std::pair<const char*, QString*>> globales{};  // modify's cells to globals
        int propio = -1;  // an element of the section's own
        void (FrmKXI::*accionPropia)() = nullptr;
        bool (FrmKXI::*admite)(int filas) = nullptr;  // may a new row be added
        void (FrmKXI::*despues)() = nullptr;          // after each completed action
        bool despuesSiEscribe = false;  // ... only one that wrote rows (added, changed, deleted)
    };
    // A grid's double click runs the array's element (not on a sent
    // declaration); a row change runs `alCambiar` and marks nothing (a box it
    // changes marks the declaration through the box's change).
    struct ReaccionGrilla {
        const char* grilla;
        const char* arreglo;
        int indice;
        void (FrmKXI::*alCambiar)() = nullptr;
    };
    static const std::vector<Lanzador>& Lanzadores();
    static const std::vector<ReaccionGrilla>& ReaccionesGrilla();
    static const Lanzador* BuscaLanzador(const QString& arreglo);
    // A section's button array pressed; errors are reported, the form stays.
    void Lanzador_Click(const QString& arreglo, int Index);
    // The sections' own steps (frmkxi_variantes.cpp).
    // The declarant as the sections that read the taxpayer controls take it:
    // CmbRuc's first 11 characters trimmed in a new declaration, else txtNumRUC.
    QString RucSeccion() const;
    // Partners: refused (and told) at 100 rows whose shares reach 100.
    bool AdmiteSocio(int filas);
    // Rentals: the location names of every code of the working table.
    void UbigeosAlquileres();
    // Non-domiciled payments: txtTotalNoSujeto from their amounts.
    void TotalNoSujeto();
    // Foreign income: the empty validation file in the temporary folder.
    void GeneraReporteInt();

private:
    void conectaLanzadores();
    void lanza(const Lanzador& l, controles::ControlDatos& dc, controles::GrillaDatos& g,
               int Index);
    void abreDetalle(const QString& clave, short accion, const QVariantList& entradas,
                     const QString& correlativo, const QString& ruc);
    void abreDetalle(const QString& clave, short accion, const QVariantList& entradas,
                     const QString& correlativo) {
        abreDetalle(clave, accion, entradas, correlativo, RucDeclarante());
    }
    void borraFila(const Lanzador& l, const controles::GrillaDatos& g, const QString& ruc);
    void avisoLanzador(const QString& texto) const;

public:
    // ----------------- mining and hydrocarbon records (concesiones.cpp)
    // 0 new record, 1 modify the current one, 2 delete it; every path but
    // the delete's stops ends with the page's recomputation. Errors are
    // reported, the form stays.
    void cmdMineria_Click(int Index);
    void cmdHidrocarburos_Click(int Index);
    // Modify, except on a sent declaration.
    void grdMineria_DblClick();
    void grdHidrocarburos_DblClick();
    // The four entries the record's dialog receives for a new record (0) or
    // the current row (1): annex, concession or lot, the currency text,
    // the without-agreement flag (mining) or the contracts text.
    QVariantList EntradasMineria(int Index);
    QVariantList EntradasHidrocarburos(int Index);
    // The page's totals, box 504 (mining) or box 142 and HayReiHidrocarburos
    // (hydrocarbons), and the loss carry-forward frame; `conFilas` is whether
    // the page listed records when the click began.
    void RecalculaMineria(bool conFilas);
    void RecalculaHidrocarburos(bool conFilas);

private:
    struct Sector;
    static const Sector kMineria;
    static const Sector kHidrocarburos;
    void conectaConcesiones();
    void concesion_Click(const Sector& s, int Index);
    bool accionConcesion(const Sector& s, controles::ControlDatos& dc, controles::GrillaDatos& g,
                         int Index);
    void borraConcesion(const Sector& s, const QVariant& anexo, const QString& numero);
    // The loss carry-forward frame opened or closed (closed: nothing chosen).
    void arrastreSector(const char* marco, const char* opciones, bool abre);
    void quitaArrastre(const char* opciones);

public:
    // ------------------------------ answers that delete rows (frmkxi_borrado.cpp)
    // The rows of one working table that an answer deletes: by the open
    // declaration's key (RucDeclarante, Ejercicio, Formulario, bound) and
    // the extra condition, or, porClave false, by the condition alone (the
    // tables that hold the open declaration only: TMPACTA, the donations,
    // box 278's companies). The condition is fixed SQL; values go in
    // `parametros`, in the order of its "?".
    //   {"TMPFKXUOPERFIN", "ind_tipo_oper = 2"}
    //   {"TMPACTA", "TIPO_ASIST='7' or TIPO_ASIST='9'", {}, false}
    struct FilasBorrado {
        const char* tabla;
        QString condicion{};
        datos::Parametros parametros{};
        bool porClave = true;
    };
    // A section an answer empties: the question asked (style 36, Yes the
    // default) when its rows exist, the rows (counted together), and the
    // data controls refreshed with their grids after the answer ends.
    struct SeccionBorrado {
        QString pregunta;
        std::vector<FilasBorrado> filas;
        std::vector<std::pair<const char*, const char*>> refresca{};  // data control, grid
    };
    enum class FinBorrado { Hecho, Rechazado, Fallido };
    // Runs a user's answer that deletes rows:
    // - while loading (Cargando), re-applying (Reaplica) or inside another
    //   answer's run: runs `respuesta` at once and asks nothing (Hecho);
    //   BorraFilas skips while loading or re-applying and deletes inside
    //   the open run (the outer answer counted and asked).
    // - otherwise counts the rows of each section and asks once per section
    //   that has some, in the given (step) order, before any step. A No
    //   runs `siRechaza` re-applying (nothing deleted): Rechazado.
    // - then runs `respuesta` in one datos::TodoONada (boxes held back
    //   until it ends) and commits: Hecho. A failing BorraFilas or database
    //   error rolls everything back, the runner's message shows once after
    //   the rollback, and `siFalla` runs re-applying: Fallido.
    // The sections' data controls are refreshed with their grids at the end.
    // The section questions pass "select Si again" for both; the other
    // answers pass what puts their previous selection back.
    FinBorrado RespuestaConBorrado(const std::vector<SeccionBorrado>& secciones,
                                   const std::function<void()>& respuesta,
                                   const std::function<void()>& siRechaza,
                                   const std::function<void()>& siFalla);
    // One deletion step of an answer, through comunes::EjecutaSQL; skipped
    // (true) while loading or re-applying. In a run of RespuestaConBorrado a
    // failure marks the run failed and the later deletions are skipped.
    bool BorraFilas(const FilasBorrado& f);
    // The rows f would delete now (throws datos::ErrorBase).
    int CuentaFilas(const FilasBorrado& f) const;
    // Runs `cuerpo` as a re-applied answer: no deletion, no question.
    void Reaplica(const std::function<void()>& cuerpo);
    // Deletions are skipped now (loading or re-applying).
    bool BorradoSuprimido() const;

    // ---------------------------------- section questions (frmkxi_secciones.cpp)
    // What one section question switches, from one table read by one path.
    enum class EfectoSeccion { Ninguno, Autos, Donaciones, Reorganizacion, Tecno };
    struct InterruptorSeccion {
        const char* botones;  // button array, elements 0 to `hasta`
        int hasta;
        const char* grilla;  // its grid over the data control `datos`
        const char* datos;
        bool cambiaGrilla = true;  // switched with the buttons, or only refreshed
    };
    struct MiembroSeccion {
        const char* familia;  // "OptColab"
        const char* datos;    // record-source test (empty: still loading); null: none
        std::vector<InterruptorSeccion> interruptores{};
        std::vector<FilasBorrado> filas;  // deleted on "No", in order
        const char* pregunta;
        bool cede = false;      // lets pending events run first
        bool modifica = false;  // marks the declaration modified
        EfectoSeccion efecto = EfectoSeccion::Ninguno;
    };
    static const std::vector<MiembroSeccion>& Secciones();
    static const MiembroSeccion* BuscaSeccion(const QString& familia);
    // A section question answered (0 "No", 1 "Si"); the families' clicks run it.
    void Seccion_Click(const QString& familia, int Index);
    void OptDonaciones_Click(int Index) { Seccion_Click(QStringLiteral("OptDonaciones"), Index); }
    void OptReorganizacion_Click(int Index) {
        Seccion_Click(QStringLiteral("OptReorganizacion"), Index);
    }
    // What the section's "No" deletes (with the further effects' rows), for
    // an answer that runs it to count and ask beforehand.
    SeccionBorrado BorradoDeSeccion(const QString& familia) const;

private:
    enum class ModoBorrado { Libre, EnCurso, Suprimido };
    ModoBorrado modoBorrado_ = ModoBorrado::Libre;
    bool falloBorrado_ = false;
    QString sentenciaFilas(const FilasBorrado& f, const QString& inicio,
                           datos::Parametros& p) const;
    void refrescaSecciones(const std::vector<SeccionBorrado>& secciones);
    void conectaSecciones();
    void enciendeSeccion(const MiembroSeccion& m, bool on);
    void efectoSeccion(const MiembroSeccion& m, bool on);

public:
private:
    // saving
    QString rucGrabacion_;  // the save's one trimmed taxpayer number
    // That number as the save reads it from the taxpayer's controls.
    QString rucDeGrabacion() const;
    class PasosGrabacion;  // what the save asks of the form (frmkxi_grabacion.cpp)
    // what the answers' transitions ask of the form, and the transitions
    // (frmkxi_transiciones.cpp)
    class EfectosVentana;
    std::unique_ptr<EfectosIdentificacion> efectos_;
    EfectosVentana& efectos() const;
    TransicionesIdentificacion& transiciones() const;
    void enlazaIdentificacion();
    void muestraIdentificacion(const ModeloIdentificacion::Aviso& a);
    void leeIdentificacion();
    // The labels and frames a transition's answer shows.
    void mira(Reaccion r, int indice);
    QString textoControl(const QString& nombre) const;
    void conectaGrabacion();
    // cancel
    void conectaCancelar();
    void marcaCasilla113();
    void borraNuncaGrabada();
    void cierraCancelando();
    // Salir's steps up to the closing: what is left to do.
    enum class FinSalida { Cierra, Cerrada, Queda };
    FinSalida sale();

    void conectaBalance();
    QString PlanSeleccionado() const;
    // opening
    void corre(const std::vector<RegistroCarga>& registros);
    void enlaza(Enlace enlace, const QString& datos, const QString& grilla, const QString& fuente);
    void cargaLista(const ListaCarga& l);
    void pasoCarga(PasoCarga paso);
    void totalEn(const QString& caja, const QString& tabla, const QString& columna);
    esquema::ContextoDeclaracion contextoCarga(const QString& ruc, bool historico) const;
    void rastreaCarga(const char* etapa);
    void construyePago();
    void colocaPago();  // once the boxes keep their rows
    void VistaEnviada();
    void apaga(const QString& nombre);
    QStringList* rastroCarga_ = nullptr;
    // the hourglass from the set-up to the finish's pointer step
    std::optional<controles::PunteroOcupado> ocupado_;
    // The missing-accounts notice already told by the running load (it builds the chart twice).
    std::optional<QString> avisoCuentasCarga_;
    void conectaValidacion();

    void conectaMotor();
    // The box calculations' view of the person at the form: its message
    // boxes and its focus (frmkxi_calculo.cpp).
    class EntornoCalculo final : public calculo::Interaccion {
    public:
        explicit EntornoCalculo(FrmKXI& f) : f_(f) {}
        mensajes::Respuesta Pregunta(const QString& texto, int estilo) override;
        void EnfocaAlSalir(int casilla) override;
        void DevuelveAlSalir(int casilla) override;
        void Cede() override;
        // the cascade's rules (frmkxi_propagacion.cpp)
        void MarcoArrastre(bool visible) override;
        void ArrastrePorDefecto() override;
        bool RucValido(const QString& ruc) const override;
        void MuestraPaginaRuc(int casilla) override;
        void PaginaBalanceComprobacion(bool encendida) override;

    private:
        FrmKXI& f_;
    };
    // The declaration the form holds open, and its load (frmkxi_calculo.cpp).
    class OrigenCalculo final : public calculo::Origen {
    public:
        explicit OrigenCalculo(const FrmKXI& f) : f_(f) {}
        bool Cargando() const override;
        QString Componente(int casilla, int columna) const override;
        esquema::ContextoDeclaracion Declaracion() const override;
        bool DesdeHistorico() const override;

    private:
        const FrmKXI& f_;
    };
    EntornoCalculo entornoCalculo_{*this};
    OrigenCalculo origenCalculo_{*this};
    calculo::Calculo calculo() { return {casillas, respuestas, entornoCalculo_, origenCalculo_}; }
    // The answers model and the widgets that ask its questions, each
    // following the other (frmkxi_modelo_respuestas.cpp).
    void enlazaRespuestas();
    void muestraRespuesta(const ModeloRespuestas::Aviso& a);
    bool opcion(const char* familia, int indice) const;
    bool condicionRectifica() const;
    bool abiertoPorSi() const;
    QString textoControl(const char* nombre) const;
    bool GrabaCasillaVehiculo(const QString& casilla, const QString& valor, const QString& ruc,
                              const QString& periodo);
    double consultaVehiculos(const QString& columnas, const QString& condicion,
                             const char* columna);
    double filaVehiculos(const char* casilla);
    // The vehicle section's after-step: box 712 rewritten from the vehicles
    // left, so a deleted vehicle's substituted expenses do not stay.
    void ReescribeGastoSustituido();
    // Runs what a user's action starts; a failing statement is reported
    // once and the form stays open.
    void reaccionUsuario(const std::function<void()>& reaccion);
    void teclaCasilla(int n, int& k);
    void lanzaDetalle(int n, int& k);
    void filtraTecla(int n, int& k);
    void lineasAyuda(texto::ColorVB color, const QString& uno, const QString& dos);
    void enfocaAlSalir(int n, bool entera = false);
    // Lets paint and posted events run, but no keystroke or click.
    static void Cede();
    // Boxes 686 and 610 from a typed box 113.
    void CoeficienteDesde113();
    QStringList* rastroPasos_ = nullptr;
    int profundidadCambio_ = 0;
    int focoPendiente_ = 0;
    bool focoEntero_ = false;

    void construyeControles();
    void enlazaCasillas();
    void registra(QWidget* w);
    void muestraAspecto(int n, bool primera = false);
    // The opening size: the design's, scaled by the font, within the screen.
    void tamanoApertura();
    // The debt frame's row of a box that stands in its concept's row (the
    // ITF box beside the income tax's); -1 leaves the box to the frame's
    // next row. The columns' headings go in once, above the first concept.
    int filaEnDeuda(int n, QWidget* dentro);
    // A box not built yet: where it goes.
    struct CajaPendiente {
        int numero;
        QSpacerItem* hueco;  // the row kept for it, or null
        QWidget* rotulo;     // the designed label whose row it takes, or null
        int fila;            // its row in the frame's grid (-1: a page's row)
        bool deuda;          // beside its concept's income-tax box
    };
    std::map<QWidget*, std::vector<CajaPendiente>> cajasPendientes_;  // by frame or page
    std::map<int, QWidget*> contenedorDeCaja_;            // a box not built -> its frame or page
    std::map<int, std::pair<QWidget*, int>> filasDeuda_;  // a box's frame and grid row
    // The controls that take the focus by their place as the user reads the
    // form (LugarDeLectura): the focus chain follows it.
    std::map<std::vector<int>, QPointer<QWidget>> enCadena_;
    void encadena(QWidget* w);
    std::set<QWidget*> sinDeslizar_;  // pages whose scroll area is not made yet
    void desliza(QWidget* contenido);
    void construyeCajas(QWidget* dentro);
    void preparaVisiblesEn(QWidget* raiz);
    void construyeCaja(QWidget* dentro, const CajaPendiente& p);
    void coloca(QWidget* contenedor);
    QWidget* contenedor(const QString& padre) const;
    QWidget* pagina(const QString& tira, int pagina) const;

    std::map<QString, QWidget*> controles_;
    QWidget* controlNombrado(const QString& nombre) const;
    QWidget* controlSiHay(const QString& nombre) const;
    struct GrillaPendiente {
        QWidget* lugar;
        std::vector<std::function<void(controles::GrillaDatos&)>> pasos;
    };
    std::map<QString, GrillaPendiente> grillasPendientes_;
    controles::GrillaDatos* construyeGrilla(const QString& nombre);
    [[noreturn]] void faltaNombre(const QString& nombre) const;
    std::map<QString, controles::FamiliaOpciones*> familias_;
    std::map<QString, controles::ControlDatos*> datos_;
    std::map<QString, controles::ArregloBotones*> arreglosBotones_;
    std::map<QString, QWidget*> contenidos_;  // page or frame -> where its controls go
    QStringList nombres_;
    std::map<QWidget*, QWidget*> pendientes_;  // nested frame -> its frame, not yet placed

    // answers (frmkxi_respuestas2.cpp)
    void conectaRespuestas2();
    // A user's answer that deletes rows: counted and asked first, run in one
    // transaction; a refusal or a failure puts the previous answer back.
    void respuestaQueBorra(const QString& familia, int Index, const std::function<void()>& cuerpo);
    std::vector<SeccionBorrado> seccionesDe(const QString& familia, int Index) const;
    std::map<QString, int> previa_;  // family -> element on before its last turning-on
    bool silencio_ = false;          // a selection put back raises no reaction
};

}  // namespace declaracion
