/*
 * Edits one project row of the table TMPFKZEGASINV in a dialog with two modes, with and without
 * the tax benefit, chosen by conBeneficio(). The constructor builds the widgets for both modes,
 * RecibeEntradas stores the key parts sent by the caller, and Form_Load then hides what the mode
 * does not use and hands the base a description of fields, rules and key. TipProyecto is the
 * shared state: the option clicks change it, the field readers and loaders consult it, and
 * AlGrabar compares it with the kind that was loaded. A save may therefore move a row to another
 * key, and TrasAlta prepares the number of the next new row.
 */
#include "formulario/detalles/operaciones/frmdetalledirecto.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/shell/correlativos.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/llenado.h"
#include "formulario/shell/validaciones.h"

namespace detalles {

using controles::CajaTexto;
using controles::DialogoFila;
using controles::Etiqueta;

namespace {

using texto::u;

// An amount as a whole number, the separators ignored.
double monto(const CajaTexto* c) {
    QString t = texto::Trim(c->Text());
    // The commas go before the conversion so that a box showing 1,250,000 is compared as 1250000
    // in the rules.
    t.remove(QLatin1Char(','));
    return texto::Val(t);
}

// The constructor sets this title, and Form_Load replaces it with the next one when conBeneficio()
// holds.
const char* const kSinBeneficio = "Sin beneficio - Inciso a3) Art. 37° de la LIR";
const char* const kConBeneficio = "Realizó el proyecto a traves de un centro de investigación";

}  // namespace

// Only the widgets are made here. The fields and rules wait for Form_Load, because they depend on
// IndBeneficio and TipProyecto, which RecibeEntradas has not yet filled in.
frmDetalleDirecto::frmDetalleDirecto(QWidget* padre) : RegistroFila(padre) {
    setObjectName(QStringLiteral("frmDetalleDirecto"));
    setWindowTitle(u(kSinBeneficio));
    construye();
}

// Keeps the caller's values as text. They have to arrive before Form_Load, which converts three of
// them into the row's key and reads IndVinculo to decide whether there is a row to load.
void frmDetalleDirecto::RecibeEntradas(const despachador::Valores& valores) {
    RegistroFila::RecibeEntradas(valores);
    CorrelProyecto = Entrada(QStringLiteral("CorrelProyecto"));
    IndBeneficio = Entrada(QStringLiteral("IndBeneficio"));
    IndVinculo = Entrada(QStringLiteral("IndVinculo"));
    TipProyecto = Entrada(QStringLiteral("TipProyecto"));
}

// The ceiling of the additional deduction: 1335 times the tax unit given as text, rounded to the
// nearest whole number. With a unit of 4000 the result is 5340000. The rule on the benefit amount
// compares against it.
qint64 frmDetalleDirecto::LimiteBeneficio(const QString& uit) {
    return qint64(std::llround(1335.0 * texto::Val(uit)));
}

// Lays out three stacked frames: how the project was carried out, the research centre, and the
// project with its dates and amounts. Widgets of both modes are created whatever the inputs, so
// the other methods can use the pointers without testing the mode first.
void frmDetalleDirecto::construye() {
    auto* raiz = new QVBoxLayout(this);

    fraRealizo = new controles::Marco(QString(), this);
    fraRealizo->setObjectName(QStringLiteral("fraRealizo"));
    auto* lr = new QVBoxLayout(fraRealizo);
    // The index of each option is also the value stored in tip_proyecto, 1 for direct and 2 for
    // through a centre, so renumbering the options would change what is saved.
    optRealizo = new controles::FamiliaOpciones(QStringLiteral("optRealizo"), this);
    lr->addWidget(optRealizo->agrega(1, u("Realizó el proyecto directamente."), fraRealizo));
    controles::BotonOpcion* centro = optRealizo->agrega(
        2,
        u("Realizó el proyecto a través de un Centro de Investigación Científica, Tecnológica o "
          "de Innovación Tecnológica (Centro de I+D+I)."),
        fraRealizo);
    lr->addWidget(centro);
    raiz->addWidget(fraRealizo);

    fraIndirecto = new controles::Marco(QString(), this);
    fraIndirecto->setObjectName(QStringLiteral("fraIndirecto"));
    auto* gi = new QGridLayout(fraIndirecto);
    lblParte =
        disposicion::Rotulo(u("¿Este Centro de I+D+I se encuentra adscrito o forma parte     de  "
                              "Institución, Organismo Público u otra Persona Jurídica?"),
                            fraIndirecto, QStringLiteral("lblParte"));
    lblParte->setWordWrap(true);
    // Here too the index is the stored value: 1 for yes and 0 for no in ind_parte. Zero is a real
    // answer, and a negative Seleccionado() is what means unanswered.
    optParte = new controles::FamiliaOpciones(QStringLiteral("optParte"), this);
    auto* parte = new QHBoxLayout;
    parte->addWidget(optParte->agrega(1, u("Si"), fraIndirecto));
    parte->addWidget(optParte->agrega(0, u("No "), fraIndirecto));
    gi->addWidget(lblParte, 0, 0, 1, 2);
    gi->addLayout(parte, 0, 2);
    lblRuc = disposicion::Rotulo(u("RUC"), fraIndirecto, QStringLiteral("lblRuc"));
    lblRazon = disposicion::Rotulo(u("Razón Social"), fraIndirecto, QStringLiteral("lblRazon"));
    lblConcytec = disposicion::Rotulo(u("Número de registro otorgado por el CONCYTEC"),
                                      fraIndirecto, QStringLiteral("lblConcytec"));
    lblCentro = disposicion::Rotulo(u("Nombre del Centro (I+D+I): "), fraIndirecto,
                                    QStringLiteral("lblCentro"));
    // Room for the longer captions of a centre attached to an entity.
    for (Etiqueta* e : {lblRuc, lblRazon}) e->setWordWrap(true);
    txtNumDoc = new CajaTexto(fraIndirecto, QStringLiteral("txtNumDoc"));
    txtDesNomRazon = new controles::ArregloCajas(QStringLiteral("txtDesNomRazon"), this);
    const int anchoNombre = fontMetrics().horizontalAdvance(QString(40, 'X'));
    Etiqueta* etiquetas[] = {lblRuc, lblRazon, lblConcytec, lblCentro};
    for (int i = 0; i < 4; ++i) {
        // The first box is txtNumDoc and the other three are txtDesNomRazon(0) to (2), hence the i
        // - 1. Row 0 of the grid holds the question, so box i goes to row i + 1: the centre's
        // name, i = 3, is index 2 in row 4.
        CajaTexto* c = i == 0 ? txtNumDoc : txtDesNomRazon->agrega(i - 1, fraIndirecto);
        c->setBackColor(controles::vbWhite);
        etiquetas[i]->setMinimumWidth(fontMetrics().horizontalAdvance(QString(38, 'x')));
        etiquetas[i]->setMaximumWidth(fontMetrics().horizontalAdvance(QString(46, 'x')));
        gi->addWidget(etiquetas[i], i + 1, 0);
        gi->addWidget(c, i + 1, 1, 1, 2, Qt::AlignLeft);
        c->setFixedWidth(i == 0 ? fontMetrics().horizontalAdvance(QString(14, '0')) : anchoNombre);
    }
    // The centre's name starts disabled and grey, the same state optParte_Click gives it for a
    // "no", so the form is consistent before an answer is chosen.
    CajaTexto* nombreCentro = (*txtDesNomRazon)[2];
    nombreCentro->setEnabled(false);
    nombreCentro->setBackColor(controles::vbButtonFace);
    raiz->addWidget(fraIndirecto);

    fraDirecto = new controles::Marco(QString(), this);
    fraDirecto->setObjectName(QStringLiteral("fraDirecto"));
    auto* gd = new QGridLayout(fraDirecto);
    optVinculo = new controles::FamiliaOpciones(QStringLiteral("optVinculo"), this);
    auto* vinculo = new QHBoxLayout;
    vinculo->addWidget(optVinculo->agrega(1, u("Vinculado al giro del negocio"), fraDirecto));
    vinculo->addWidget(optVinculo->agrega(2, u("No Vinculado al giro del negocio"), fraDirecto));
    vinculo->addStretch();
    gd->addLayout(vinculo, 0, 0, 1, 3);
    txtDesProyecto = new CajaTexto(fraDirecto, QStringLiteral("txtDesProyecto"));
    txtDesProyecto->setBackColor(controles::vbWhite);
    txtDesProyecto->setMinimumWidth(fontMetrics().horizontalAdvance(QString(44, 'X')));
    gd->addWidget(disposicion::Rotulo(u("Descripción del proyecto"), fraDirecto,
                                      QStringLiteral("lblDesProyecto")),
                  1, 0);
    gd->addWidget(txtDesProyecto, 1, 1, 1, 2);
    mkeFecCalificacion =
        new controles::FechaMascara(fraDirecto, QStringLiteral("mkeFecCalificacion"));
    mkeFecAutorizacion =
        new controles::FechaMascara(fraDirecto, QStringLiteral("mkeFecAutorizacion"));
    lblFecCal =
        disposicion::Rotulo(u("Fecha de calificación :"), fraDirecto, QStringLiteral("lblFecCal"));
    lblFecAut =
        disposicion::Rotulo(u("Fecha de autorización :"), fraDirecto, QStringLiteral("lblFecAut"));
    gd->addWidget(lblFecCal, 2, 0);
    gd->addWidget(mkeFecCalificacion, 2, 1, Qt::AlignLeft);
    gd->addWidget(lblFecAut, 3, 0);
    gd->addWidget(mkeFecAutorizacion, 3, 1, Qt::AlignLeft);
    txtMonto = new controles::ArregloCajas(QStringLiteral("txtMonto"), this);
    const int anchoMonto = fontMetrics().horizontalAdvance(QString(17, '0'));
    const char* montos[] = {"Importe Total :", "Monto Deducible", "Monto no Deducible"};
    for (int i = 0; i < 4; ++i) {
        // The fourth amount belongs to the benefit frame, which does not exist yet, so it is
        // parented to the dialog for now and moved into fraben below. The cast gives both branches
        // of the conditional a common pointer type.
        CajaTexto* c = txtMonto->agrega(i, i == 3 ? static_cast<QWidget*>(this) : fraDirecto);
        c->setAlignment(Qt::AlignRight);
        c->setBackColor(controles::vbWhite);
        c->setFixedWidth(anchoMonto);
        // The benefit amount gets its label and its place in fraben's own grid. The first three
        // take rows 4 to 6 here, which leaves row 7 for that frame.
        if (i == 3) continue;
        gd->addWidget(
            disposicion::Rotulo(u(montos[i]), fraDirecto, QStringLiteral("lblMonto(%1)").arg(i)),
            4 + i, 0);
        gd->addWidget(c, 4 + i, 1, Qt::AlignLeft);
    }
    for (controles::FechaMascara* f : {mkeFecCalificacion, mkeFecAutorizacion})
        f->setBackColor(controles::vbWhite);
    // The percentage and amount of the benefit share a frame so that Form_Load can hide them,
    // labels included, with a single call.
    fraben = new controles::Marco(QString(), fraDirecto);
    fraben->setObjectName(QStringLiteral("fraben"));
    auto* gb = new QGridLayout(fraben);
    cboBeneficio = new controles::ListaDesplegable(fraben, QStringLiteral("cboBeneficio"));
    cboBeneficio->AddItem(QStringLiteral("50"));
    cboBeneficio->AddItem(QStringLiteral("75"));
    cboBeneficio->setListIndex(-1);
    cboBeneficio->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 30);
    (*txtMonto)[3]->setParent(fraben);
    gb->addWidget(disposicion::Rotulo(u("Beneficio Ley 30309 (Deducción Adicional) %"), fraben,
                                      QStringLiteral("lblPorBeneficio")),
                  0, 0);
    gb->addWidget(cboBeneficio, 0, 1, Qt::AlignLeft);
    gb->addWidget(disposicion::Rotulo(u("Beneficio Ley 30309 (Deducción Adicional) Importe"),
                                      fraben, QStringLiteral("lblBeneficio")),
                  1, 0);
    gb->addWidget((*txtMonto)[3], 1, 1, Qt::AlignLeft);
    gd->addWidget(fraben, 7, 0, 1, 3);
    raiz->addWidget(fraDirecto);
    // The dialog is held at the size its layout asks for, so it shrinks and grows as frames are
    // hidden or shown and cannot be resized by hand.
    raiz->setSizeConstraint(QLayout::SetFixedSize);

    // The handlers touch the frames, the two captions and the centre's name box, so they are
    // connected once these exist.
    connect(optRealizo, &controles::FamiliaOpciones::Click, this,
            [this](int i) { optRealizo_Click(i); });
    connect(optParte, &controles::FamiliaOpciones::Click, this,
            [this](int i) { optParte_Click(i); });
}

// Ties each control to its column, with the way it is read, loaded and filtered, and lists the
// rules that block a save with their messages. Form_Load calls it once the inputs and the final
// starting value of TipProyecto are known. The mode is fixed at that moment, whereas the lambdas
// look at the controls and at TipProyecto each time they run.
DialogoFila::Descripcion frmDetalleDirecto::descripcion_() {
    DialogoFila::Descripcion d;
    d.base = &Base();
    d.tabla = QStringLiteral("TMPFKZEGASINV");
    using S = DialogoFila::Sucio;
    using Cod = DialogoFila::Codificacion;
    const bool beneficio = conBeneficio();

    // The row's correlative and kind: the key the dialog keeps, never typed.
    DialogoFila::Campo correl{
        .columna = QStringLiteral("correl_proyecto"), .sucio = S::Nunca, .esClave = true};
    correl.lee = [this]() -> QVariant { return qlonglong(texto::Val(CorrelProyecto)); };
    // Loading leaves the number alone: it came from the caller, or from TrasAlta after an
    // addition, and CorrelProyecto remains its one source.
    correl.pon = [](const QVariant&) {};
    d.campos.push_back(std::move(correl));
    DialogoFila::Campo tipo{
        .columna = QStringLiteral("tip_proyecto"), .sucio = S::Nunca, .esClave = true};
    tipo.lee = [this]() -> QVariant { return int(texto::Val(TipProyecto)); };
    // Shows the stored kind by marking its option. A null or 0, the kind used without the benefit,
    // marks none.
    tipo.pon = [this](const QVariant& v) {
        const int t = v.isNull() ? 0 : v.toInt();
        if ((t == 1 || t == 2) && optRealizo->elemento(t)) (*optRealizo)[t]->setValue(true);
    };
    d.campos.push_back(std::move(tipo));

    // Makes the field of an option group. An unanswered group reads as null rather than as a
    // negative index, and a null loaded from the row clears the group. The optional condition
    // carga can veto loading a value; an empty one lets it through.
    auto opcion = [](controles::FamiliaOpciones* f, const QString& columna,
                     std::function<bool()> carga) {
        DialogoFila::Campo c{.control = f, .columna = columna, .sucio = S::Nunca};
        c.lee = [f]() -> QVariant {
            const int i = f->Seleccionado();
            return i < 0 ? QVariant() : QVariant(i);
        };
        c.pon = [f, carga](const QVariant& v) {
            if (v.isNull()) return f->Ninguno();
            if (carga && !carga()) return;
            // A stored number that has no option in the group is ignored, which leaves the
            // selection as it was.
            if (f->elemento(v.toInt())) (*f)[v.toInt()]->setValue(true);
        };
        return c;
    };
    // Evaluated when a value is loaded, not when the description is built, so it sees the kind
    // current at that time.
    auto centro = [this] { return TipProyecto == QLatin1String("2"); };
    d.campos.push_back(opcion(optParte, QStringLiteral("ind_parte"), centro));
    auto caja = [&](CajaTexto* c, const QString& columna, int largo) {
        DialogoFila::Campo k{.control = c,
                             .columna = columna,
                             .codificacion = Cod::Recortado,
                             .sucio = S::Nunca,
                             .largo = largo};
        return k;
    };
    DialogoFila::Campo ruc = caja(txtNumDoc, QStringLiteral("num_ruc"), 11);
    ruc.filtro = [this](int k) {
        // With a "no" the number has to be a RUC and the first filter applies. With a "yes", or
        // before an answer, the box may hold another kind of identification number, so the second
        // filter is used. A rejected key becomes 0 and an accepted one is turned to upper case.
        k = optParte->Seleccionado() == 0 ? Util().FiltraTecla(k, false, false, false)
                                          : Util().FiltraTecla2(k, false, false);
        return k > 0 ? Util().ConvierteMayuscula(k) : 0;
    };
    const char* columnas[] = {"des_razon", "num_concytec", "des_centro"};
    const int largos[] = {40, 20, 40};
    std::vector<DialogoFila::Campo> centroCampos{ruc};
    for (int i = 0; i < 3; ++i) {
        DialogoFila::Campo c =
            caja((*txtDesNomRazon)[i], QString::fromLatin1(columnas[i]), largos[i]);
        c.recorta = true;
        c.filtro = [this](int k) {
            k = Util().ConvierteMayuscula(k);
            // The mail filter serves purely as a test here: the key returned is the upper case
            // one, not the filter's own result.
            return Util().FiltraTeclaCorreo(k, true) == 0 ? 0 : k;
        };
        centroCampos.push_back(std::move(c));
    }
    // The four centre boxes share one loader. A null empties the box, but a stored text is shown
    // only for kind 2, so centre data left in a row of another kind does not appear.
    for (DialogoFila::Campo& c : centroCampos) {
        CajaTexto* control = static_cast<CajaTexto*>(c.control);
        c.pon = [control, centro](const QVariant& v) {
            if (v.isNull())
                control->setText(QString());
            else if (centro())
                control->setText(v.toString());
        };
        d.campos.push_back(std::move(c));
    }
    d.campos.push_back(opcion(optVinculo, QStringLiteral("ind_vinculo"), {}));
    DialogoFila::Campo descripcion = caja(txtDesProyecto, QStringLiteral("des_proyecto"), 50);
    descripcion.filtro = [this](int k) {
        k = Util().ConvierteMayuscula(k);
        // The hyphen is let through before the general filter sees it, since descriptions may
        // contain it.
        if (k == '-') return k;
        return Util().FiltraTecla2(k, true, false) == 0 ? 0 : k;
    };
    d.campos.push_back(std::move(descripcion));
    for (controles::FechaMascara* f : {mkeFecCalificacion, mkeFecAutorizacion})
        d.campos.push_back({.control = f,
                            .columna = f == mkeFecCalificacion ? QStringLiteral("fec_calificacion")
                                                               : QStringLiteral("fec_autorizacion"),
                            .sucio = S::Nunca,
                            .manejo = DialogoFila::Manejo::Fecha});
    const char* columnasMonto[] = {"mto_total", "mto_deducible", "mto_no_deducible",
                                   "mto_beneficio"};
    for (int i = 0; i < 4; ++i) {
        CajaTexto* c = (*txtMonto)[i];
        DialogoFila::Campo m{.control = c,
                             .columna = QString::fromLatin1(columnasMonto[i]),
                             .sucio = S::Nunca,
                             .manejo = DialogoFila::Manejo::Digito,
                             .largo = 15,
                             .mascaraEdicion = QStringLiteral("##############0")};
        // The row takes the amount without separators while the box shows it with them: 1,250,000
        // is read back as 1250000, and pon below turns 1250000 into 1,250,000 again.
        m.lee = [c]() -> QVariant {
            QString t = texto::Trim(c->Text());
            t.remove(QLatin1Char(','));
            return texto::Format(QVariant(t), "###########0");
        };
        m.pon = [c](const QVariant& v) {
            c->setText(v.isNull() ? QString() : texto::Format(v, "###,###,##0"));
        };
        d.campos.push_back(std::move(m));
    }
    DialogoFila::Campo porcentaje{
        .control = cboBeneficio, .columna = QStringLiteral("mto_por_beneficio"), .sucio = S::Nunca};
    porcentaje.lee = [this]() -> QVariant {
        return texto::Format(QVariant(cboBeneficio->Text()), "###########0");
    };
    // A null leaves the list with nothing selected, the state that the rule on the percentage
    // reports as a missing choice.
    porcentaje.pon = [this](const QVariant& v) {
        if (v.isNull())
            cboBeneficio->setListIndex(-1);
        else
            llenado::SeleccionaCombo(*cboBeneficio, v.toString(), 2);
    };
    d.campos.push_back(std::move(porcentaje));

    using R = DialogoFila::Regla;
    const bool dos = IndBeneficio == QLatin1String("2");
    // The rules outlive this function, so what they need from its locals is captured by value. A
    // reference to vacio, porCentro or ej would dangle by the time a rule is evaluated.
    auto vacio = [](const CajaTexto* c) { return texto::Trim(c->Text()).isEmpty(); };
    auto porCentro = [this] { return optRealizo->Seleccionado() == 2; };
    CajaTexto* nombre = (*txtDesNomRazon)[0];
    CajaTexto* concytec = (*txtDesNomRazon)[1];
    CajaTexto* nombreCentro = (*txtDesNomRazon)[2];
    // These rules concern the research centre and are added when IndBeneficio is 2. Most of them
    // also ask porCentro(), which looks at the marked option when the rule runs, so a directly
    // executed project is not asked for a centre's data.
    if (dos) {
        d.reglas = {
            R{[=, this] { return porCentro() && optParte->Seleccionado() < 0; },
              u("Indique si este Centro de I+D+I se encuentra adscrito o forma parte de  "
                "Institución, Organismo Público u otra Persona Jurídica")},
            R{[this] {
                  // The number is checked as a RUC only for a "no". With a "yes" the caption also
                  // allows an identification number of another kind, which need not have the form
                  // of a RUC.
                  return optParte->Seleccionado() == 0 && !Util().ValidaRuc(txtNumDoc->Text());
              },
              u("El número de RUC no es válido")},
            R{[=] { return porCentro() && vacio(nombre); }, u("Registre la razón social."), nombre},
            R{[=] { return porCentro() && vacio(concytec); },
              u("Ingrese el número de registro otorgado por el CONCYTEC"), concytec},
            R{[=, this] {
                  // The centre's name is demanded only with a "yes", because optParte_Click
                  // disables and empties the box otherwise.
                  return porCentro() && optParte->Seleccionado() == 1 && vacio(nombreCentro);
              },
              u("Registre el nombre del centro (I+D+I)")},
        };
    }
    const std::vector<R> comunes = {
        R{[this] { return optVinculo->Seleccionado() < 0; },
          u("Indique si el proyecto esta vinculado o no al giro del negocio")},
        R{[=, this] { return vacio(txtDesProyecto); }, u("Registre la descripción del proyecto."),
          txtDesProyecto},
        R{[this] {
              // The 50 hyphens match the 50 characters allowed in the description, so the two
              // lengths should change together.
              return Util().RepiteCaracter(texto::Trim(txtDesProyecto->Text()), 50, "-") ==
                     QString(50, '-');
          },
          u("La descripción del proyecto no es válida."), txtDesProyecto},
    };
    d.reglas.insert(d.reglas.end(), comunes.begin(), comunes.end());
    const QString ej = estado::Ejercicio;
    if (beneficio) {
        // The four checks of a date; empty passes.
        auto reglasFecha = [&](controles::FechaMascara* f, const QString& nombreFecha) {
            auto completa = [f] { return f->Completo(); };
            // In order: a complete date that does not exist, one outside the tax year, one later
            // than today, and one typed only in part. The first three need a complete mask and the
            // last an incomplete one. For the year 2019 the accepted range runs from 01/01/2019 to
            // 31/12/2019.
            return std::vector<R>{
                R{[=] { return completa() && !f->Fecha().isValid(); },
                  u("La  Fecha de ") + nombreFecha + u(" no es Válida."), f},
                R{[=, this] {
                      return completa() &&
                             !Util().ValidaFecha(f->Text(), "01/01/" + ej, "31/12/" + ej);
                  },
                  u("La Fecha de ") + nombreFecha + u(" no es Válida."), f},
                R{[=] { return completa() && !comunes::FechaNoPosterior(f->Text()); },
                  u("La fecha de ") + nombreFecha + u("  no puede ser mayor a la fecha actual"), f},
                R{[=] { return !completa() && !f->Vacio(); },
                  u("Registre correctamente la fecha de ") + nombreFecha + u(" ."), f},
            };
        };
        for (const auto& r : reglasFecha(mkeFecCalificacion, u("calificación")))
            d.reglas.push_back(r);
        for (const auto& r : reglasFecha(mkeFecAutorizacion, u("autorización")))
            d.reglas.push_back(r);
        d.reglas.push_back(
            R{[this] {
                  // Both dates must be valid before they are compared, so an empty or mistyped one
                  // is left to its own rules. The authorization date acts as the upper end of the
                  // range for the qualification date: qualified on 10/05 and authorized on 03/04
                  // of the same year is refused.
                  return mkeFecCalificacion->Fecha().isValid() &&
                         mkeFecAutorizacion->Fecha().isValid() &&
                         !Util().ValidaFecha(mkeFecCalificacion->Text(), "01/01/1850",
                                             mkeFecAutorizacion->Text());
              },
              u("La Fecha de Autorización no puede ser menor a la fecha de calificación."),
              mkeFecAutorizacion});
    }
    CajaTexto* total = (*txtMonto)[0];
    const struct {
        int i;
        const char* vacio;
        const char* cero;
    } importes[] = {
        {0, "Registre el importe total.", "El importe total debe ser mayor a 0."},
        {1, "Registre el monto deducible.", "El monto deducible debe ser mayor a 0."},
        {2, "Registre el monto no deducible.", "El monto no deducible debe ser mayor a 0."}};
    for (const auto& m : importes) {
        CajaTexto* c = (*txtMonto)[m.i];
        // The empty test comes before the zero test so that a blank box gets the message asking
        // for the amount, not the one about its being greater than 0.
        d.reglas.push_back(R{[=] { return vacio(c); }, u(m.vacio), c});
        d.reglas.push_back(R{[=] { return monto(c) == 0; }, u(m.cero), c});
    }
    // Each part is held against the total on its own: a total of 100 with a deductible amount of
    // 120 breaks this rule, and the one below does the same for the non-deductible amount. Equal
    // amounts pass.
    d.reglas.push_back(R{[=, this] { return monto((*txtMonto)[1]) > monto(total); },
                         u("El importe total no puede ser menor al monto deducible"), total});
    d.reglas.push_back(R{[=, this] { return monto((*txtMonto)[2]) > monto(total); },
                         u("El importe total no puede ser menor al monto no deducible"), total});
    if (beneficio) {
        CajaTexto* importe = (*txtMonto)[3];
        d.reglas.push_back(
            R{[this] { return cboBeneficio->ListIndex() < 0; },
              u("Debe seleccionar el Porcentaje Beneficio Ley 30309 (Deducción Adicional)"),
              cboBeneficio});
        d.reglas.push_back(R{[=] { return vacio(importe); },
                             u("Ingrese el importe del Beneficio Ley 30309 (Deducción Adicional)"),
                             importe});
        d.reglas.push_back(
            R{[=, this] {
                  // The tax unit is fetched when the rule runs, for the current tax year. The
                  // comparison is strict, so an amount exactly at the limit is accepted. The 1335
                  // in the message repeats the factor in LimiteBeneficio and must change with it.
                  const QString uit = parametros::ObtieneUIT(Base(), estado::Ejercicio);
                  return monto(importe) > double(LimiteBeneficio(uit));
              },
              u("Sr. Contribuyente el monto del Beneficio Ley 30309 (Deducción Adicional) no "
                "puede ser mayor a ") +
                  texto::Format(1335.0, "###,###,##0") + u(" UIT"),
              importe});
    }

    auto& p = d.politica;
    // A row is loaded only if the caller sent a non-blank IndVinculo; without it the form opens
    // with nothing to read.
    p.cargaSi = [this] { return !texto::Trim(IndVinculo).isEmpty(); };
    p.duplicado = false;
    p.focoTrasAlta = txtDesProyecto;
    p.salida = DialogoFila::Politica::Salida::Cierra;
    p.ayuda = 3003;
    return d;
}

// Settles the mode first, then the description and the key, then the buttons and tab order, and
// lets the base load last. A false from the base is passed on, and the window is not resized in
// that case.
bool frmDetalleDirecto::Form_Load() {
    const bool beneficio = conBeneficio();
    if (!beneficio) {
        fraIndirecto->setVisible(false);
        fraRealizo->setVisible(false);
        for (QWidget* w : std::initializer_list<QWidget*>{lblFecCal, lblFecAut, mkeFecCalificacion,
                                                          mkeFecAutorizacion, fraben})
            w->setVisible(false);
        // Without the benefit the kind is fixed at 0. It has to be set before the description and
        // the key are built, since both take it from TipProyecto.
        TipProyecto = QStringLiteral("0");
    } else {
        setWindowTitle(u(kConBeneficio));
        // A new project with the benefit starts with the centre and project frames disabled: the
        // user has to say first how it was carried out, and optRealizo_Click then opens what
        // applies.
        if (Agregando()) {
            fraIndirecto->setEnabled(false);
            fraDirecto->setEnabled(false);
        }
    }
    DialogoFila::Descripcion d = descripcion_();
    // The key is the owner's columns plus the project number, the benefit indicator and the kind.
    // The kind here is the one at opening; a later change of it is dealt with in AlGrabar.
    d.clave = Duenos();
    d.clave.pon(QStringLiteral("correl_proyecto"), qlonglong(texto::Val(CorrelProyecto)));
    d.clave.pon(QStringLiteral("ind_beneficio"), int(texto::Val(IndBeneficio)));
    d.clave.pon(QStringLiteral("tip_proyecto"), int(texto::Val(TipProyecto)));
    describe(std::move(d));
    disposicion::Botones(*this, static_cast<QVBoxLayout*>(layout()));
    QWidget* orden[] = {
        (*optRealizo)[1],   (*optRealizo)[2],     (*optParte)[1],       (*optParte)[0],
        txtNumDoc,          (*txtDesNomRazon)[0], (*txtDesNomRazon)[1], (*txtDesNomRazon)[2],
        (*optVinculo)[1],   (*optVinculo)[2],     txtDesProyecto,       mkeFecCalificacion,
        mkeFecAutorizacion, (*txtMonto)[0],       (*txtMonto)[1],       (*txtMonto)[2],
        cboBeneficio,       (*txtMonto)[3],       BotonAceptar(),       BotonSalir()};
    // Qt sets the tab order pair by pair, so the chain must be walked from the start: each widget
    // is linked to the one before it, following the order on screen down to the two buttons.
    for (size_t i = 1; i < std::size(orden); ++i) QWidget::setTabOrder(orden[i - 1], orden[i]);
    if (!RegistroFila::Form_Load()) return false;
    // Comes after the base has loaded the row, since loading can change the options and with them
    // the frames and captions that decide the size.
    ajusta();
    return true;
}

// Recomputes the layout at once, because adjustSize would otherwise measure the size from before
// the last change of visibility or caption.
void frmDetalleDirecto::ajusta() {
    layout()->activate();
    adjustSize();
}

// Turns the choice into TipProyecto, where 2 means through a centre and any other index counts as
// 1. The centre frame is shown and enabled only for 2, while the project frame is enabled by
// either answer, which ends the waiting state of a new row.
void frmDetalleDirecto::optRealizo_Click(int Index) {
    const bool centro = Index == 2;
    TipProyecto = centro ? QStringLiteral("2") : QStringLiteral("1");
    fraIndirecto->setVisible(centro);
    fraIndirecto->setEnabled(centro);
    fraDirecto->setEnabled(true);
    ajusta();
}

// Adapts the centre frame to whether the centre belongs to another entity. With a "yes" the number
// and name boxes describe that entity, so the centre's own name gets a box of its own.
void frmDetalleDirecto::optParte_Click(int Index) {
    CajaTexto* nombreCentro = (*txtDesNomRazon)[2];
    if (Index == 1) {
        lblRuc->setCaption(
            u("RUC o Número de Identificación de la Entidad a la cual se encuentra adscrita"));
        lblRazon->setCaption(
            u("Nombre o Razón Social de la Entidad a la cual se encuentra adscrita"));
        nombreCentro->setEnabled(true);
        nombreCentro->setBackColor(controles::vbWhite);
    } else {
        lblRuc->setCaption(u("RUC"));
        lblRazon->setCaption(u("Razón Social"));
        nombreCentro->setEnabled(false);
        // The name is cleared as well as disabled, so that text typed under a "yes" is not saved
        // with a "no".
        nombreCentro->setText(QString());
        nombreCentro->setBackColor(controles::vbButtonFace);
    }
    ajusta();
}

// Remembers the kind under which the row is stored. Because 0 is a valid kind, -1 stands for no
// stored row.
void frmDetalleDirecto::AlCargar(const datos::Fila& fila, bool hallada) {
    tipoCargado_ = hallada ? fila.valor(QStringLiteral("tip_proyecto")).toInt() : -1;
}

// Completes the row just before it is written. With the benefit, an unanswered ind_parte is stored
// as 0. Without it, the columns of the hidden controls are not taken from the screen: the five
// centre columns are dropped, the percentage and amount become 0 and both dates become null.
void frmDetalleDirecto::AlGrabar(datos::Fila& fila) {
    if (conBeneficio()) {
        fila.pon(QStringLiteral("ind_parte"), optParte->Seleccionado() == 1 ? 1 : 0);
    } else {
        for (const char* c : {"ind_parte", "num_ruc", "des_razon", "num_concytec", "des_centro"})
            fila.quita(QString::fromLatin1(c));
        fila.pon(QStringLiteral("mto_por_beneficio"), QStringLiteral("0"));
        fila.pon(QStringLiteral("mto_beneficio"), QStringLiteral("0"));
        fila.pon(QStringLiteral("fec_calificacion"), QVariant());
        fila.pon(QStringLiteral("fec_autorizacion"), QVariant());
    }
    // A loaded row whose kind changed moves to its new key: the old one goes
    // in the same transaction, so the project is not left twice.
    const int tipo = int(texto::Val(TipProyecto));
    // For example, a project loaded as kind 1 and saved as kind 2 has a different key, so the row
    // under kind 1 is deleted here. A new row, with -1, or an unchanged kind deletes nothing.
    if (tipoCargado_ >= 0 && tipoCargado_ != tipo) {
        datos::Fila clave = Duenos();
        clave.pon(QStringLiteral("correl_proyecto"), qlonglong(texto::Val(CorrelProyecto)));
        clave.pon(QStringLiteral("ind_beneficio"), int(texto::Val(IndBeneficio)));
        // The key to delete is rebuilt with the loaded kind, not the current one; the other parts
        // are the same as those set in Form_Load.
        clave.pon(QStringLiteral("tip_proyecto"), tipoCargado_);
        const esquema::Sentencia d = esquema::sqlDonde("TMPFKZEGASINV", clave);
        Base().ejecuta("DELETE FROM " + esquema::ident("TMPFKZEGASINV") + d.sql, d.parametros);
        // From here on the row is known under its new kind, so another save from the same form
        // does not repeat the deletion.
        tipoCargado_ = tipo;
    }
}

// Runs after an addition and gives the form a fresh project number, which the key field reads from
// CorrelProyecto.
void frmDetalleDirecto::TrasAlta() {
    // The next project never replaces the one just written.
    CorrelProyecto = QString::number(qlonglong(comunes::SigCorrelativo(QStringLiteral("2"))));
    // The next project has no stored row yet, so AlGrabar must not find an earlier kind to delete.
    tipoCargado_ = -1;
}

}  // namespace detalles
