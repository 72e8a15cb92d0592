/*
 * Runs the vehicle record dialog. The constructor builds the widgets and wires their handlers;
 * Form_Load then fills the lists, hands the base class a description of the columns, rules and
 * write policy, and lets it load the row. The deduction answer checks cost and quota and locks or
 * frees the substitution answer, which in turn opens the frame with the reason and box 712.
 * Opening that box stores the row early; propia_ and temprano_ carry this to the duplicate rule,
 * the quota count and AlGrabar.
 */
#include "formulario/detalles/vehiculos/frmdetvehiculos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/clave.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/colores.h"
#include "comun/texto/texto.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/vb.h"
#include "formulario/declaracion/logica/vehiculos.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/detalles/vehiculos/filas_vehiculo.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/llenado.h"

namespace detalles {

using controles::CajaTexto;
using controles::DialogoFila;
using controles::FamiliaOpciones;

namespace {

using texto::u;

// Background of box 712's field while it can be opened; optSustituido_Click swaps it with the
// button face.
constexpr texto::ColorVB kCian = texto::RGB(0, 255, 255);

const QString kTabla = QStringLiteral("TMPFKZEvehic");

// Lays out one question's two options in a row. The indexes given here, 0 for "No" and 1 for "Si",
// are the ones that siNo, the rules and the Click handlers compare against.
QWidget* par(FamiliaOpciones* f, QWidget* padre) {
    auto* w = new QWidget(padre);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(f->agrega(0, QStringLiteral("No"), w));
    l->addWidget(f->agrega(1, QStringLiteral("Si"), w));
    l->addStretch(1);
    return w;
}

// "1" for the option "Si", "0" otherwise (the checks make sure one is chosen).
DialogoFila::Campo siNo(FamiliaOpciones* f, const QString& columna) {
    // No pon is set here: each of the two callers adds its own, because a stored value can also
    // mean "not answered" and the deduction answer has a lock to apply.
    DialogoFila::Campo c{.control = f, .columna = columna, .sucio = DialogoFila::Sucio::Nunca};
    c.lee = [f]() -> QVariant {
        return f->Seleccionado() == 1 ? QStringLiteral("1") : QStringLiteral("0");
    };
    return c;
}

// Both parts must match: the same plate under another category is a different vehicle.
bool mismo(const vehiculos::ClaveVehiculo& a, const vehiculos::ClaveVehiculo& b) {
    return a.categoria == b.categoria && a.placa == b.placa;
}

// Shown when "Si" is chosen and again by the rule at the accept, since date or cost may be edited
// in between.
const char* const kRefusaCosto =
    "Sr. Contribuyente el Costo de Adquisición o Valor de Ingreso al Patrimonio es superior a 30 "
    "UIT. En estas condiciones no podrá identificar este vehículo. Si desea continuar dar clic en "
    "NO";
const char* const kRefusaCupo =
    "Sr. Contribuyente, de acuerdo a su nivel de ingresos no puede identificar un mayor número de "
    "vehículos. Si tiene otros vehículos designados a actividades de dirección, representación o "
    "administración marque la opción NO a la Pregunta de identificación.";

}  // namespace

frmDetVehiculos::frmDetVehiculos(QWidget* padre) : RegistroFila(padre) {
    setObjectName(QStringLiteral("frmDetVehiculos"));
    setWindowTitle(u("Detalle de Vehículos"));
    construye();
}

void frmDetVehiculos::RecibeEntradas(const despachador::Valores& valores) {
    RegistroFila::RecibeEntradas(valores);
    // CodCateg and DesPlaca keep the opening key even after the user edits category or plate on
    // screen; editado and the row's key in Form_Load depend on that.
    CodCateg = Entrada(QStringLiteral("CodCateg"));
    DesPlaca = Entrada(QStringLiteral("DesPlaca"));
}

void frmDetVehiculos::construye() {
    auto* raiz = new QVBoxLayout(this);
    c = vehiculos::CreaControles(this, QStringLiteral("txtMonto"));
    raiz->addWidget(c.cuerpo);

    auto* preguntas = new QGridLayout;
    OptGastos = new FamiliaOpciones(QStringLiteral("OptGastos"), this);
    optSustituido = new FamiliaOpciones(QStringLiteral("optSustituido"), this);
    preguntas->addWidget(
        disposicion::Rotulo(u("¿Identifica a este vehículo a efectos de deducción de Gastos? "),
                            this),
        0, 0);
    preguntas->addWidget(par(OptGastos, this), 0, 1);
    preguntas->addWidget(
        disposicion::Rotulo(u("¿El vehículo identificado ha sido sustituido? "), this), 1, 0);
    preguntas->addWidget(par(optSustituido, this), 1, 1);
    preguntas->setColumnStretch(1, 1);
    raiz->addLayout(preguntas);

    fraSustitucion = new controles::Marco(u("Indique el motivo de la sustitución"), this);
    fraSustitucion->setObjectName(QStringLiteral("fraSustitucion"));
    auto* fs = new QGridLayout(fraSustitucion);
    cboSustitucion =
        new controles::ListaDesplegable(fraSustitucion, QStringLiteral("cboSustitucion"));
    cboSustitucion->setFixedWidth(
        cboSustitucion->fontMetrics().horizontalAdvance(QString(40, 'X')));
    lblSustitucion = disposicion::Rotulo({}, fraSustitucion, QStringLiteral("lblSustitucion"));
    txtSustituido = new CajaTexto(fraSustitucion, QStringLiteral("txtSustituido"));
    // Not typed by hand: the text comes from the stored box row or from SumaGastoSustituido.
    txtSustituido->setLocked(true);
    txtSustituido->setAlignment(Qt::AlignRight);
    txtSustituido->setFixedWidth(
        txtSustituido->fontMetrics().horizontalAdvance(QStringLiteral("000,000,000,000,000")) + 12);
    fs->addWidget(cboSustitucion, 0, 0);
    fs->addWidget(lblSustitucion, 0, 1, 1, 2);
    fs->addWidget(
        disposicion::Rotulo(
            u("Detalle del vehículo sustituido y sus gastos contabilizados - Casilla 712"),
            fraSustitucion),
        1, 0, 1, 2);
    fs->addWidget(txtSustituido, 1, 2, Qt::AlignRight);
    fs->setColumnStretch(1, 1);
    raiz->addWidget(fraSustitucion);
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    connect(cboSustitucion, &controles::ListaDesplegable::Click, this, [this] {
        // Takes up to 100 characters from position 17 on, leaving out the reason's code, which
        // sits in the first two characters of the same text.
        lblSustitucion->setCaption(texto::Trim(texto::Mid(cboSustitucion->Text(), 17, 100)));
    });
    connect(OptGastos, &FamiliaOpciones::Click, this, [this](int i) { OptGastos_Click(i); });
    connect(optSustituido, &FamiliaOpciones::Click, this,
            [this](int i) { optSustituido_Click(i); });
    // Any character key opens the substituted vehicle, Enter too.
    txtSustituido->KeyPress = [this](int& k) {
        // Cleared first, as the key serves just to open the editor and is not input for the field.
        k = 0;
        txtSustituido_Abre();
    };
    connect(txtSustituido, &CajaTexto::DblClick, this, [this] { txtSustituido_Abre(); });

    // Until the substitution answer is "Si".
    fraSustitucion->setEnabled(false);
    // In Qt a child disabled explicitly stays disabled when its parent is enabled, so
    // optSustituido_Click has to switch these one by one along with the frame.
    cboSustitucion->setEnabled(false);
    txtSustituido->setEnabled(false);
    txtSustituido->setBackColor(controles::vbButtonFace);
}

// Rebuilt on each call from the context and the global state, so it follows RucDeclarante once
// Form_Load has trimmed it.
esquema::ClaveDeclaracion frmDetVehiculos::claveDeclaracion() const {
    return {Contexto.RucDeclarante, estado::Ejercicio, estado::Formulario, {}};
}

// The key as it stands on screen, which may differ from the opening key and from propia_. The
// plate is trimmed, so stray spaces do not make another vehicle.
vehiculos::ClaveVehiculo frmDetVehiculos::claveActual() const {
    return {vehiculos::CategoriaElegida(c), texto::Trim(c.txtPlaca->Text())};
}

// While adding, this is empty until box 712 has stored the row: the table holds nothing of this
// vehicle yet, so there is nothing to leave out.
std::optional<vehiculos::ClaveVehiculo> frmDetVehiculos::editado() const {
    if (!Agregando()) return vehiculos::ClaveVehiculo{CodCateg, DesPlaca};
    return propia_;
}

// Used before the accept's write and before box 712's early one; it does not apply to a
// modification. Example: plate AAA was stored through box 712, so propia_ is AAA. Accepting AAA
// passes although ExisteDato finds it; changing the plate to BBB is refused if BBB has a row of
// its own.
DialogoFila::Regla frmDetVehiculos::reglaDuplicado() {
    // A key already stored is refused, unless it is the row box 712 stored.
    return {[this] {
                if (!Agregando() || !ExisteDato()) return false;
                return !(propia_ && mismo(*propia_, claveActual()));
            },
            QStringLiteral("Ya se registró el dato."), c.txtPlaca};
}

// Needs construye to have run, since fields and rules hold its controls. A rule's function returns
// true when the rule is broken.
DialogoFila::Descripcion frmDetVehiculos::descripcion_() {
    DialogoFila::Descripcion d;
    d.base = &Base();
    d.tabla = kTabla;
    d.campos = vehiculos::Campos(c, QString(), vehiculos::Formatos::Registro, *this);
    // Loaded before the deduction answer, whose "No" then locks them.
    DialogoFila::Campo sustituido = siNo(optSustituido, QStringLiteral("ind_sustitucion"));
    sustituido.pon = [this](const QVariant& v) {
        // Anything but "1" or "0", a null included, leaves both options unchosen, and the rules
        // below then ask for an answer.
        const QString t = texto::Trim(v.toString());
        if (t == QLatin1String("1"))
            (*optSustituido)[1]->setValue(true);
        else if (t == QLatin1String("0"))
            (*optSustituido)[0]->setValue(true);
        else
            optSustituido->Ninguno();
    };
    d.campos.push_back(std::move(sustituido));
    // The column holds the two-digit code, so reason 3 is "03"; the rule below reads the same two
    // characters from the list's text.
    d.campos.push_back({.control = cboSustitucion,
                        .columna = QStringLiteral("cod_motivo"),
                        .codificacion = DialogoFila::Codificacion::CodigoLista,
                        .posicion = 1,
                        .largoCodigo = 2,
                        .grupoParametro = QStringLiteral("606"),
                        .sucio = DialogoFila::Sucio::Nunca,
                        .formatoCodigo = QStringLiteral("0#")});
    DialogoFila::Campo gastos = siNo(OptGastos, QStringLiteral("ind_ded_gasto"));
    gastos.pon = [this](const QVariant& v) {
        const QString t = texto::Trim(v.toString());
        if (t == QLatin1String("1")) {
            (*OptGastos)[1]->setValue(true);
        } else if (t == QLatin1String("0")) {
            (*OptGastos)[0]->setValue(true);
            // OptGastos_Click returns at once while the row loads, so the lock that a click on
            // "No" applies has to be applied here.
            optSustituido->setEnabled(false);
        } else {
            OptGastos->Ninguno();
        }
    };
    d.campos.push_back(std::move(gastos));

    using R = DialogoFila::Regla;
    // Seleccionado() is negative while no option is chosen, which is also the state Ninguno()
    // leaves after a refused "Si".
    std::vector<R> propias = {
        R{[this] { return OptGastos->Seleccionado() < 0; },
          u("Debe indicar si identifica a este vehículo a efectos de deducción de Gastos ")},
        R{[this] { return optSustituido->Seleccionado() < 0; },
          u("Debe indicar si el vehículo identificado ha sido sustituido")},
        R{[this] {
              return optSustituido->Seleccionado() == 1 &&
                     texto::Trim(texto::Left(cboSustitucion->Text(), 2)).isEmpty();
          },
          u("Debe seleccionar el motivo de sustitución"), cboSustitucion},
    };
    d.reglas = vehiculos::Reglas(c, std::move(propias), *this);
    // Repeats the cost check because date and cost can change after "Si" was accepted. The rule
    // carries no text since it shows the message itself, and dropping the answer forces a new
    // choice before the next accept.
    d.reglas.push_back(R{[this] {
        if (OptGastos->Seleccionado() != 1 ||
            vehiculos::ValidaDedGastos(Base(), c.mkeFecIng->Text(), c.txtcosto->Text()))
            return false;
        mensajes::MsgBox(u(kRefusaCosto), mensajes::vbInformation);
        OptGastos->Ninguno();
        return true;
    }});

    auto& p = d.politica;
    p.duplicado = false;  // reglaDuplicado knows the row box 712 stored
    p.antesDeGrabar = {
        reglaDuplicado(),
        // Only the accept asks for the substituted vehicle (not the exit's Yes).
        R{[this] {
              // ExisteSustituto looks in the table, so this passes once the stored row has a
              // replaced vehicle's plate, which is entered in the editor that box 712 opens.
              return !PorSalida() && optSustituido->Seleccionado() == 1 && !ExisteSustituto();
          },
          u("Debe ingresar el vehículo  que sustituye.")},
    };
    vehiculos::Politica(p);
    return d;
}

// The order matters: the lists are filled before the load so that stored codes can be found in
// them, the description and key are set before the base class reads the row, and box 712 is read
// last. A false at any step ends the opening.
bool frmDetVehiculos::Form_Load() {
    Contexto.RucDeclarante = texto::Trim(Contexto.RucDeclarante);
    if (!Resguarda([this] {
            vehiculos::LlenaListas(this, c);
            llenado::LlenaComboParamLike(*cboSustitucion, QStringLiteral("606"),
                                         QStringLiteral("*"), 50, 1, 0, 1);
        }))
        return false;
    DialogoFila::Descripcion d = descripcion_();
    d.clave = Duenos();
    // A new row has no vehicle key yet, so its key starts with the owner's part alone.
    if (!Agregando()) {
        d.clave.pon(QStringLiteral("cod_categ"), CodCateg);
        d.clave.pon(QStringLiteral("des_placa"), DesPlaca);
    }
    describe(std::move(d));

    disposicion::Botones(*this, static_cast<QVBoxLayout*>(layout()), true);
    // The last two categories after the buttons, as the options were added.
    std::vector<QWidget*> orden = {(*c.optCategVeh)[0], (*c.optCategVeh)[1], (*c.optCategVeh)[2]};
    const std::vector<QWidget*> datos = vehiculos::OrdenDatos(c);
    orden.insert(orden.end(), datos.begin(), datos.end());
    orden.insert(orden.end(), {(*OptGastos)[0], (*OptGastos)[1], (*optSustituido)[0],
                               (*optSustituido)[1], cboSustitucion, txtSustituido, BotonAceptar(),
                               BotonSalir(), (*c.optCategVeh)[3], (*c.optCategVeh)[4]});
    disposicion::OrdenTab(orden);

    // The load reaches AlCargar, which sets hallada_ for the test that follows.
    if (!RegistroFila::Form_Load()) return false;
    // A modification whose row is gone has nothing to show.
    if (!Agregando() && !hallada_) return false;
    return Resguarda([this] {
        llenado::AnchoListaCombo(this, *cboSustitucion, 60);
        // Just box 712 is used, whatever else the instance loads. Without a stored row for it the
        // loop changes nothing and the sum from AlCargar stays.
        for (const auto& [casilla, valor] : vehiculos::CargaCasillaDet(
                 Base(), vehiculos::InstanciaDe(vehiculos::Dialogo::DetVehiculos),
                 claveDeclaracion()))
            if (casilla == 712) txtSustituido->setText(valor);
    });
}

void frmDetVehiculos::AlCargar(const datos::Fila& fila, bool hallada) {
    (void)fila;
    hallada_ = hallada;
    if (!hallada) return;
    for (const auto& [i, b] : c.optCategVeh->elementos()) b->setBackColor(controles::vbButtonFace);
    // The stored box row, read next, replaces the computed sum.
    txtSustituido->setText(texto::NumeroATexto(declaracion::SumaGastoSustituido(
        Base(), Contexto.RucDeclarante, estado::Ejercicio, estado::Formulario)));
}

// Tests the cost limit, then the quota; a failure of either takes "Si" back, so the question is
// open again. "No" sets the substitution answer to "No" and locks it, while an accepted "Si" frees
// that answer without changing it.
void frmDetVehiculos::OptGastos_Click(int Index) {
    // A stored answer is shown as it is. Without this, opening an identified vehicle would run the
    // checks again and could show a refusal.
    if (Cargando()) return;
    if (Index == 0) {
        optSustituido->setEnabled(false);
        (*optSustituido)[0]->setValue(true);
        return;
    }
    if (!vehiculos::ValidaDedGastos(Base(), c.mkeFecIng->Text(), c.txtcosto->Text())) {
        mensajes::MsgBox(u(kRefusaCosto), mensajes::vbInformation);
        OptGastos->Ninguno();
        return;
    }
    // The count leaves out editado(): if two vehicles are identified and this is one of them, just
    // the other counts. A database error shows as Resguarda's false, not through cabe, and takes
    // the answer back as well.
    bool cabe = true;
    if (!Resguarda(
            [&] { cabe = vehiculos::CalculaMaxVehPer(Base(), claveDeclaracion(), editado()); })) {
        OptGastos->Ninguno();
        return;
    }
    if (cabe) {
        optSustituido->setEnabled(true);
    } else {
        mensajes::MsgBox(u(kRefusaCupo), mensajes::vbInformation);
        OptGastos->Ninguno();
    }
}

// Has no Cargando() test, unlike OptGastos_Click, so a click raised during the load still matches
// the frame to the stored answer.
void frmDetVehiculos::optSustituido_Click(int Index) {
    const bool si = Index == 1;
    fraSustitucion->setEnabled(si);
    cboSustitucion->setEnabled(si);
    txtSustituido->setEnabled(si);
    txtSustituido->setBackColor(si ? kCian : texto::vbButtonFace);
    if (!si) {
        // Drops the reason so that no code stays behind in a disabled list; AlGrabar empties its
        // column too.
        cboSustitucion->setListIndex(-1);
        lblSustitucion->setCaption(QString());
    }
}

// Asks the table and not the screen, because the replaced vehicle is edited in another dialog that
// saves straight into the row.
bool frmDetVehiculos::ExisteSustituto() const {
    auto placaSus = [this](const vehiculos::ClaveVehiculo& k) {
        const esquema::ClaveDeclaracion d = claveDeclaracion();
        datos::Parametros p = d.parametros();
        p << k.categoria << k.placa;
        const datos::Recordset rs =
            Base().abre("SELECT des_placa_sus FROM TMPFKZEvehic WHERE " + d.condicion() +
                            " AND cod_categ = ? AND des_placa = ?",
                        p);
        // Two results are kept apart: no row gives an empty optional, a row without a replaced
        // plate gives an empty text. The first alone leads to the second search below.
        if (rs.vacio()) return std::optional<QString>();
        return std::optional<QString>((*rs.begin()).texto(0));
    };
    // Example: box 712 stored plate AAA and the field now says BBB. BBB has no row, so the search
    // goes on with AAA, the row that the accept will move to BBB.
    std::optional<QString> sus = placaSus(claveActual());
    // A key changed after box 712 stored the row: that row moves here.
    if (!sus && propia_) sus = placaSus(*propia_);
    return sus && !sus->isEmpty();
}

// Adjusts the row about to be written and makes the writes that go with it. It serves both the
// accept and box 712's early write, which temprano_ tells apart.
void frmDetVehiculos::AlGrabar(datos::Fila& fila) {
    if (optSustituido->Seleccionado() != 1) {
        fila.pon(QStringLiteral("cod_motivo"), QString());
        for (const char* col :
             {"mto_adq_sus", "cod_condicion_sus", "cod_actividad_sus", "mto_alquiler_sus",
              "mto_dep_sus", "mto_otros_sus", "mto_com_sus", "mto_gasto_sus"})
            fila.pon(QString::fromLatin1(col), QString());
        // The date goes as a null value, where the columns above get an empty text.
        fila.pon(QStringLiteral("fec_ing_sus"), QVariant());
    }
    datos::Base& base = Base();
    const vehiculos::ClaveVehiculo ahora = claveActual();
    // propia_ still holds the key of the earlier write here, so it finds the old row: stored as
    // AAA with BBB typed since, the row becomes BBB before its other columns are written, and no
    // second row appears.
    if (Agregando() && propia_ && !mismo(*propia_, ahora)) {
        // The row box 712 stored goes to the key typed since, in this write.
        const esquema::ClaveDeclaracion d = claveDeclaracion();
        datos::Parametros p;
        // The values must follow the question marks: new category and plate for SET, then the
        // declaration's own for d.condicion(), then the old category and plate.
        p << ahora.categoria << ahora.placa << d.parametros() << propia_->categoria
          << propia_->placa;
        datos::EjecutaEscritura(base,
                                "UPDATE TMPFKZEvehic SET cod_categ = ?, des_placa = ? WHERE " +
                                    d.condicion() + " AND cod_categ = ? AND des_placa = ?",
                                p);
    }
    // An accepted modification stores box 712 with the row.
    if (!Agregando() && !PorSalida() && !temprano_)
        vehiculos::GrabaCasillaDet(base, QStringLiteral("712"), txtSustituido->Text(),
                                   claveDeclaracion());
}

// In read-only mode nothing is validated or stored, and the editor opens on the row as it is.
void frmDetVehiculos::txtSustituido_Abre() {
    if (!txtSustituido->isEnabled()) return;
    Resguarda([this] {
        if (!SoloLectura()) {
            // Runs the field checks and the duplicate rule, but not the accept's demand for a
            // substituted vehicle: that vehicle is entered in the editor about to open, so asking
            // for it here would block the way to it.
            if (!ValidaDatos() || !ValidaReglas({reglaDuplicado()})) return;
            temprano_ = true;
            const bool grabada = GrabaDatos();
            // Lowered before the result is tested, so a write that returns false does not leave
            // the mark set for the next accept.
            temprano_ = false;
            if (!grabada) return;
            // Updated after the write, since AlGrabar needs the previous key during it. If AAA was
            // stored and BBB typed before opening the box again, propia_ is AAA while the row
            // moves and BBB from here on.
            if (Agregando()) propia_ = claveActual();
        }
        const vehiculos::ClaveVehiculo k = claveActual();
        despachador::AbreFormulario({.Ruc = Contexto.RucDeclarante,
                                     .Modo = 1,
                                     .Clave = QStringLiteral("frmDetVehiculosSus"),
                                     .DesdeHistorico = Contexto.DesdeHistorico,
                                     .Correlativo = Contexto.Correlativo,
                                     .Parametros = {k.categoria, k.placa}});
        // Summed again after the editor returns, to take in the expenses it may have stored.
        txtSustituido->setText(texto::NumeroATexto(declaracion::SumaGastoSustituido(
            Base(), Contexto.RucDeclarante, estado::Ejercicio, estado::Formulario)));
    });
}

}  // namespace detalles
