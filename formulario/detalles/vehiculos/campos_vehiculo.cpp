/*
 * Builds the controls of one vehicle, ties them to table columns and checks what was entered.
 * CreaControles makes the widgets and returns them as a struct of pointers, which the other
 * functions take; LlenaListas then fills the two lists. Campos describes how each control is
 * loaded, edited and saved, and Reglas gives the ordered checks. Expense amounts flow from the
 * entry boxes through RecalculaTotal into the total box, which is not typed into. Option numbers,
 * captions and category codes are matched by position, and the expense boxes by the index
 * constants of the header.
 */
#include "formulario/detalles/vehiculos/campos_vehiculo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/vb.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/llenado.h"
#include "formulario/shell/validaciones.h"

namespace detalles::vehiculos {

using controles::CajaTexto;
using controles::DialogoFila;
using controles::Etiqueta;

namespace {

using texto::u;

// Position is the option number: caption 0 belongs to code 0 of CodigosCategoria. Moving or adding
// one here means doing the same there and in the loop bound of CreaControles.
const char* const kCaptions[] = {
    "A2 : de 1,051 a 1,500 cc.",
    "A3 : de 1,501 a 2,000 cc.",
    "A4 : más de 2,000 cc.",
    "B1.3: Camionetas, distintas a pick up y sus derivados, de tracción simple (4x2) hasta de "
    "4,000 kg de peso bruto vehicular",
    "B1.4:  Otras camionetas, distintas a pick up y  sus derivados, con tracción en las cuatro "
    "ruedas (4x4) hasta de 4,000 kg de peso bruto vehicular",
};

// The caption shown beside an expense box. Reglas reads it back from the label to build the
// message for an empty entry, so a change of wording here also changes that message. An index
// outside the four entries gets the total's caption.
QString Etiquetado(int indice) {
    switch (indice) {
        case kAlquiler:
            return QStringLiteral("Gastos de alquiler");
        case kDepreciacion:
            return u("Gastos de Depreciación");
        case kCombustible:
            return QStringLiteral("Gastos de combustible");
        case kOtros:
            return u(
                "Otros Gastos de funcionamiento (lubricantes, Mantenimiento, seguros, "
                "reparación y similares)");
        default:
            return QStringLiteral("Gastos contabilizados");
    }
}

// The column name without suffix; Campos appends it, so kCombustible with "_sus" becomes
// "mto_com_sus". Index order is not screen order: kOtros is 4 and kCombustible 5, though fuel is
// laid out first.
QString Columna(int indice) {
    switch (indice) {
        case kAlquiler:
            return QStringLiteral("mto_alquiler");
        case kDepreciacion:
            return QStringLiteral("mto_dep");
        case kCombustible:
            return QStringLiteral("mto_com");
        case kOtros:
            return QStringLiteral("mto_otros");
        default:
            return QStringLiteral("mto_gasto");
    }
}

// A list's description: characters 17 on of its item.
void Eco(controles::ListaDesplegable* lista, Etiqueta* eco, int largo) {
    // The label is the context object, so Qt drops the connection when the label is destroyed and
    // the captured pointer is not used afterwards.
    QObject::connect(lista, &controles::ListaDesplegable::Click, eco, [lista, eco, largo] {
        // With a largo of 20 this takes characters 17 to 36 of the item and trims the padding. A
        // change in the item layout made by LlenaListas has to be followed here.
        eco->setCaption(texto::Trim(texto::Mid(lista->Text(), 17, largo)));
    });
}

// Blanks alone count as empty, but "0" does not: an expense of zero has to be written out to pass
// Reglas.
bool Vacia(const CajaTexto* c) { return texto::Trim(c->Text()).isEmpty(); }

// The mask has neither separators nor decimals, so "1,250" is brought to "1250" before Val reads
// it. Reading the grouped text directly would risk stopping at the comma.
double Digitos(const QString& t) {
    return texto::Val(texto::Format(QVariant(t), QStringLiteral("############")));
}

}  // namespace

// Built once on first use and returned by reference. The order is what matters: CategoriaElegida
// uses the option number as an index into this list, and Campos hands over the same list to
// translate between option and stored code.
const QStringList& CodigosCategoria() {
    static const QStringList c{"A2", "A3", "A4", "B.13", "B.14"};
    return c;
}

// The match is exact and case-sensitive: "A4" gives 2, while "a4" gives -1.
int OpcionDeCategoria(const QString& codigo) { return CodigosCategoria().indexOf(codigo); }

// The struct holds plain pointers and owns nothing; the widgets belong to their Qt parents, so
// copies of it stay usable only while the dialog's controls exist. The body is a child of the
// dialog but is not put into a layout here, which leaves its placing to the caller.
ControlesVehiculo CreaControles(QWidget* dialogo, const QString& nombreMontos) {
    ControlesVehiculo c;
    c.cuerpo = new QWidget(dialogo);
    auto* raiz = new QVBoxLayout(c.cuerpo);
    raiz->setContentsMargins(0, 0, 0, 0);

    c.fraCategoria = new controles::Marco(u("Categoría"), c.cuerpo);
    c.fraCategoria->setObjectName(QStringLiteral("fraCategoria"));
    auto* cat = new QVBoxLayout(c.fraCategoria);
    c.optCategVeh = new controles::FamiliaOpciones(QStringLiteral("optCategVeh"), dialogo);
    // The same i is the option's number, its caption's position and, later, its code's position,
    // so the bound must equal the length of both lists.
    for (int i = 0; i < 5; ++i) {
        auto* b = c.optCategVeh->agrega(i, u(kCaptions[i]), c.fraCategoria);
        cat->addWidget(b);
    }
    raiz->addWidget(c.fraCategoria);

    auto* g = new QGridLayout;
    c.txtPlaca = new CajaTexto(c.cuerpo, QStringLiteral("txtPlaca"));
    c.txtPlaca->setFixedWidth(c.txtPlaca->fontMetrics().horizontalAdvance(QString(22, 'W')));
    c.mkeFecIng = new controles::FechaMascara(c.cuerpo, QStringLiteral("mkeFecIng"));
    c.mkeFecIng->setFixedWidth(c.mkeFecIng->fontMetrics().horizontalAdvance("00/00/00000") + 12);
    c.txtcosto = new CajaTexto(c.cuerpo, QStringLiteral("txtcosto"));
    c.txtcosto->setAlignment(Qt::AlignRight);
    // Room for 15 digits and their 4 commas, 19 characters, plus 12 pixels. These are the lengths
    // Campos gives as largo 15 and largoVista 19.
    const int anchoMonto =
        c.txtcosto->fontMetrics().horizontalAdvance(QStringLiteral("000,000,000,000,000")) + 12;
    c.txtcosto->setFixedWidth(anchoMonto);
    c.cboCondicion = new controles::ListaDesplegable(c.cuerpo, QStringLiteral("cboCondicion"));
    c.cboActividad = new controles::ListaDesplegable(c.cuerpo, QStringLiteral("cboActividad"));
    for (auto* l : {c.cboCondicion, c.cboActividad})
        l->setFixedWidth(l->fontMetrics().horizontalAdvance(QString(24, 'X')));
    c.lblCondicion = disposicion::Rotulo({}, c.cuerpo, QStringLiteral("lblCondicion"));
    c.lblactividad = disposicion::Rotulo({}, c.cuerpo, QStringLiteral("lblactividad"));
    g->addWidget(disposicion::Rotulo(QStringLiteral("Placa :"), c.cuerpo), 0, 0);
    g->addWidget(c.txtPlaca, 0, 1, 1, 2, Qt::AlignLeft);
    g->addWidget(disposicion::Rotulo(u("Fecha de adquisición o Ingreso al Patrimonio"), c.cuerpo),
                 1, 0);
    g->addWidget(c.mkeFecIng, 1, 1, Qt::AlignLeft);
    g->addWidget(
        disposicion::Rotulo(u("Costo de adquisición o valor de ingreso al patrimonio"), c.cuerpo),
        2, 0);
    g->addWidget(c.txtcosto, 2, 1, 1, 2, Qt::AlignLeft);
    g->addWidget(disposicion::Rotulo(u("Condición del bien"), c.cuerpo), 3, 0);
    g->addWidget(c.cboCondicion, 3, 1, 1, 2, Qt::AlignLeft);
    g->addWidget(c.lblCondicion, 3, 3);
    g->addWidget(disposicion::Rotulo(u("Tipo de Actividad a la que está asignado"), c.cuerpo), 4,
                 0);
    g->addWidget(c.cboActividad, 4, 1, 1, 2, Qt::AlignLeft);
    g->addWidget(c.lblactividad, 4, 3);
    g->setColumnStretch(3, 1);
    raiz->addLayout(g);
    // 20 is the description length LlenaListas asks for, so the label can show the whole
    // description.
    Eco(c.cboCondicion, c.lblCondicion, 20);
    Eco(c.cboActividad, c.lblactividad, 20);

    c.fraGastos = new controles::Marco(QStringLiteral("Gastos contabilizados"), c.cuerpo);
    c.fraGastos->setObjectName(QStringLiteral("fraGastos"));
    auto* gg = new QGridLayout(c.fraGastos);
    c.txtMonto = new controles::ArregloCajas(nombreMontos, dialogo);
    int fila = 0;
    // The order of this list is the order of the rows, while i is the box's index. Fuel, index 5,
    // goes to row 2 and the other expenses, index 4, to row 3, which is why the row is counted
    // apart in fila.
    for (int i : {kAlquiler, kDepreciacion, kCombustible, kOtros, kTotal}) {
        CajaTexto* m = c.txtMonto->agrega(i, c.fraGastos);
        m->setAlignment(Qt::AlignRight);
        m->setFixedWidth(anchoMonto + 24);
        // Slots 0 and 3 of lblgasto stay null because no expense has those indexes; code that
        // walks the array must go through kEntradas or kTotal.
        c.lblgasto[i] = disposicion::Rotulo(
            Etiquetado(i), c.fraGastos, controles::NombreElemento(QStringLiteral("lblgasto"), i));
        if (i == kOtros) c.lblgasto[i]->setWordWrap(true);
        gg->addWidget(c.lblgasto[i], fila, 0);
        gg->addWidget(m, fila, 1, Qt::AlignRight);
        ++fila;
    }
    gg->setColumnStretch(0, 1);
    CajaTexto* total = (*c.txtMonto)[kTotal];
    // The user cannot edit the total; its text comes from RecalculaTotal.
    total->setEnabled(false);
    total->setLocked(true);
    total->setBackColor(controles::vbButtonFace);
    total->setText(QStringLiteral("0"));
    raiz->addWidget(c.fraGastos);
    // The struct is captured by value because the local c ends with this function. The copy is
    // taken at this point, so the pointers RecalculaTotal needs must already be set. The total's
    // own change is skipped: RecalculaTotal writes to that box, and reacting to it would start the
    // calculation again.
    QObject::connect(c.txtMonto, &controles::ArregloCajas::Change, c.cuerpo, [c](int i) {
        if (i != kTotal) RecalculaTotal(c);
    });
    return c;
}

void LlenaListas(QWidget* dialogo, ControlesVehiculo& c) {
    // Groups 600 and 601 must stay equal to the grupoParametro of the matching fields in Campos,
    // or the lists and the stored codes would refer to different groups.
    llenado::LlenaComboParamLike(*c.cboCondicion, QStringLiteral("600"), QStringLiteral("*"), 20, 1,
                                 0, 1);
    llenado::AnchoListaCombo(dialogo, *c.cboCondicion, 60);
    llenado::LlenaComboParamLike(*c.cboActividad, QStringLiteral("601"), QStringLiteral("*"), 20, 1,
                                 0, 1);
    llenado::AnchoListaCombo(dialogo, *c.cboActividad, 60);
}

// Each entry is brought to whole units before it is added, so 1,000 and 250 with two zeros show
// "1,250". The final 0 of the mask makes a zero sum show as "0" and not as an empty box. Entries
// of at most 15 digits sum to less than 4 x 10^15, which a double still holds exactly.
void RecalculaTotal(const ControlesVehiculo& c) {
    double total = 0;
    for (int i : kEntradas) total += Digitos((*c.txtMonto)[i]->Text());
    (*c.txtMonto)[kTotal]->setText(texto::Format(total, QStringLiteral("###,###,###,###,###,##0")));
}

// Sets only the members below; whatever else the editor has put in p is kept.
void Politica(controles::DialogoFila::Politica& p) {
    p.cierraTrasAlta = true;
    p.cierreComoSalida = true;
    p.botones = controles::DialogoFila::Politica::Botones::Arreglo;
    p.captionAceptar = QStringLiteral("&Aceptar");
    p.captionSalir = QStringLiteral("&Salir");
    p.ayuda = 1062;
}

std::vector<QWidget*> OrdenDatos(const ControlesVehiculo& c) {
    std::vector<QWidget*> orden = {c.txtPlaca, c.mkeFecIng, c.txtcosto, c.cboCondicion,
                                   c.cboActividad};
    // Follows kEntradas, the same order as the rows on screen: rent, depreciation, fuel, others.
    // The total is left out because it takes no input.
    for (int i : kEntradas) orden.push_back((*c.txtMonto)[i]);
    return orden;
}

QString CategoriaElegida(const ControlesVehiculo& c) {
    const int i = c.optCategVeh->Seleccionado();
    // No selection is a negative number and gives an empty string. value() also returns an empty
    // string for a position outside the list, where operator[] would not check.
    return i < 0 ? QString() : CodigosCategoria().value(i);
}

// The fields keep pointers to the controls and to the dialog, so both must outlive the returned
// vector. Each column name is built from its plain name plus sufijo, which lets one description
// serve both sets of columns.
std::vector<DialogoFila::Campo> Campos(const ControlesVehiculo& c, const QString& sufijo,
                                       Formatos f, const DialogoFila& dialogo) {
    using Cod = DialogoFila::Codificacion;
    using S = DialogoFila::Sucio;
    using M = DialogoFila::Manejo;
    // An empty suffix means the vehicle's own record, where category and plate identify the row.
    // With "_sus" the same two are ordinary data.
    const bool clave = sufijo.isEmpty();
    std::vector<DialogoFila::Campo> v;
    // Stored as a code, not as the option number: option 1 corresponds to "A3".
    v.push_back({.control = c.optCategVeh,
                 .columna = "cod_categ" + sufijo,
                 .codificacion = Cod::IndiceOpcion,
                 .codigos = CodigosCategoria(),
                 .sucio = S::Nunca,
                 .esClave = clave});
    DialogoFila::Campo placa{.control = c.txtPlaca,
                             .columna = "des_placa" + sufijo,
                             .codificacion = Cod::Recortado,
                             .sucio = S::Cambio,
                             .largo = 20,
                             .esClave = clave};
    // Upper case; "-" always, anything else through the utility's filter.
    placa.filtro = [d = &dialogo](int k) {
        // Upper case comes first so that the filter judges the character that will be entered.
        k = d->Util().ConvierteMayuscula(k);
        if (k == '-') return k;
        // The filter's answer serves only as yes or no: zero rejects the key, and otherwise the
        // upper-cased key is returned, not the filter's own value.
        return d->Util().FiltraTecla2(k, false, true) == 0 ? 0 : k;
    };
    v.push_back(std::move(placa));
    v.push_back({.control = c.mkeFecIng, .columna = "fec_ing" + sufijo, .sucio = S::Nunca});
    // The stored amounts are shown as stored until their box is left.
    auto crudo = [](CajaTexto* caja) {
        // A null value leaves the box empty instead of showing a zero, so it can be told from a
        // stored 0, and the empty checks in Reglas apply to it. The control's pointer is captured,
        // not the field, so moving the field into the vector does no harm.
        return [caja](const QVariant& valor) {
            caja->setText(valor.isNull() ? QString() : valor.toString());
        };
    };
    // Three masks serve three moments: saving, editing and viewing. The saving mask has no final
    // 0, unlike that of the expenses, where zero is an accepted amount; Reglas refuses a cost of
    // zero.
    DialogoFila::Campo costo{.control = c.txtcosto,
                             .columna = "mto_adq" + sufijo,
                             .codificacion = Cod::Mascara,
                             .mascara = QStringLiteral("############"),
                             .sucio = S::Tecla,
                             .manejo = M::Digito,
                             .largo = 15,
                             .mascaraEdicion = QStringLiteral("###########0"),
                             .largoEdicion = 15,
                             .mascaraVista = QStringLiteral("###,###,###,##0"),
                             .largoVista = 19};
    costo.pon = crudo(c.txtcosto);
    v.push_back(std::move(costo));
    // The code is the first two characters of the item, the same two that Reglas looks at to tell
    // whether something was chosen.
    v.push_back({.control = c.cboCondicion,
                 .columna = "cod_condicion" + sufijo,
                 .codificacion = Cod::CodigoLista,
                 .posicion = 1,
                 .largoCodigo = 2,
                 .grupoParametro = QStringLiteral("600"),
                 .sucio = S::Nunca});
    v.push_back({.control = c.cboActividad,
                 .columna = "cod_actividad" + sufijo,
                 .codificacion = Cod::CodigoLista,
                 .posicion = 1,
                 .largoCodigo = 2,
                 .grupoParametro = QStringLiteral("601"),
                 .sucio = S::Nunca});
    const QString edicion =
        f == Formatos::Registro ? QStringLiteral("############0") : QStringLiteral("#############");
    // Entries are pushed in kEntradas order, each with its own column from Columna. Their saving
    // mask ends in 0, so a zero amount is stored as a digit.
    for (int i : kEntradas) {
        DialogoFila::Campo m{.control = (*c.txtMonto)[i],
                             .columna = Columna(i) + sufijo,
                             .codificacion = Cod::Mascara,
                             .mascara = QStringLiteral("###########0"),
                             .sucio = S::Tecla,
                             .manejo = M::Digito,
                             .largo = 15,
                             .mascaraEdicion = edicion,
                             .mascaraVista = QStringLiteral("###,###,###,###,##0"),
                             .largoVista = 19};
        m.pon = crudo((*c.txtMonto)[i]);
        v.push_back(std::move(m));
    }
    // The total follows the entries; its stored value is never shown.
    DialogoFila::Campo total{.control = (*c.txtMonto)[kTotal],
                             .columna = "mto_gasto" + sufijo,
                             .codificacion = Cod::Mascara,
                             .mascara = QStringLiteral("###########0"),
                             .sucio = S::Nunca};
    // The stored total is ignored and the sum is taken from whatever the entry boxes hold when
    // this runs, so the total belongs after the entries. The struct is captured by value because
    // the field outlives the reference c.
    total.pon = [c](const QVariant&) { RecalculaTotal(c); };
    v.push_back(std::move(total));
    return v;
}

// Each condition returns true when the data is wrong, and its message goes with it. Order matters:
// the later date checks count on the date being complete and real. The lambdas copy c but keep
// only a pointer to the dialog, which must outlive the rules.
std::vector<DialogoFila::Regla> Reglas(const ControlesVehiculo& c,
                                       std::vector<DialogoFila::Regla> medio,
                                       const DialogoFila& dialogo) {
    const DialogoFila* d = &dialogo;
    using R = DialogoFila::Regla;
    // Copied when the rules are built: a later change of the tax year does not reach these rules
    // or their message.
    const QString ej = estado::Ejercicio;
    const QString noValida = u("La fecha registrada no es Válida.");
    std::vector<R> r = {
        R{[c] { return c.optCategVeh->Seleccionado() < 0; },
          u("Debe Seleccionar la Categoría del Vehículo.")},
        R{[c] { return Vacia(c.txtPlaca); }, u("Debe Ingresar la placa del Vehículo"), c.txtPlaca},
        R{[c] { return !c.mkeFecIng->Completo(); }, u("Registre correctamente la fecha ."),
          c.mkeFecIng},
        R{[c] { return !c.mkeFecIng->Fecha().isValid(); }, u("La Fecha registrada no es Válida."),
          c.mkeFecIng},
        R{[c, d] {
              // This range and the next differ in their upper limit and their message. With tax
              // year 2023, 31/12/1949 stops here, while 15/03/2024 passes here and is refused by
              // the following rule.
              return !d->Util().ValidaFecha(c.mkeFecIng->Text(), "01/01/1950", "01/01/2500");
          },
          noValida, c.mkeFecIng},
        R{[c, d, ej] {
              return !d->Util().ValidaFecha(c.mkeFecIng->Text(), "01/01/1950", "31/12/" + ej);
          },
          "La fecha de ingreso al patrimonio no puede ser mayor al 31/12/" + ej, c.mkeFecIng},
        R{[c] { return !comunes::FechaNoPosterior(c.mkeFecIng->Text()); },
          QStringLiteral("La fecha de ingreso al patrimonio no puede ser mayor a la fecha actual"),
          c.mkeFecIng},
        R{[c] { return Vacia(c.txtcosto) || Digitos(c.txtcosto->Text()) == 0; },
          u("El costo de adquisición debe ser mayor  a cero 0. "), c.txtcosto},
        R{[c] { return texto::Trim(texto::Left(c.cboCondicion->Text(), 2)).isEmpty(); },
          u("Debe seleccionar la condición del bien"), c.cboCondicion},
        R{[c] { return texto::Trim(texto::Left(c.cboActividad->Text(), 2)).isEmpty(); },
          QStringLiteral("Debe seleccionar la actividad a la que esta asignado"), c.cboActividad},
    };
    // medio was received by value, so moving its rules out does not touch the caller's variables.
    // They stand after the common data checks and before the expense checks.
    for (R& m : medio) r.push_back(std::move(m));
    // Only emptiness is refused, so "0" passes. The message is put together now from the label's
    // caption, and i is captured by value so that each rule keeps its own box.
    for (int i : kOrdenVacias)
        r.push_back(R{[c, i] { return Vacia((*c.txtMonto)[i]); },
                      "Los " + c.lblgasto[i]->Caption() + " deben ser mayor o igual a cero 0. "});
    r.push_back(R{[c] {
                      // The commas are removed before counting. 999,999,999,999,999 has 15 digits
                      // and passes; one unit more gives 16 digits and is refused, although each
                      // entry may be within its own limit.
                      return texto::Format(QVariant((*c.txtMonto)[kTotal]->Text()),
                                           QStringLiteral("############"))
                                 .length() > 15;
                  },
                  QStringLiteral("El total de gastos contabilizados excede el máximo permitido ")});
    return r;
}

}  // namespace detalles::vehiculos
