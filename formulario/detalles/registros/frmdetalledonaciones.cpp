/*
 * Builds the dialog for one donation and describes it to the shared row dialog as data: key,
 * fields, rules and policy. RecibeEntradas takes in the key, which must happen before Form_Load,
 * since a non-empty NumDocumento there decides between loading a row and starting an empty one.
 * The choices then run downwards: the type refills the modality and document lists, the modality
 * opens or locks the description box, and the document type sets the length of the number. These
 * click handlers stop early when a row is being changed, because its key is fixed.
 */
#include "formulario/detalles/registros/frmdetalledonaciones.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <map>

#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/llenado.h"

namespace detalles {

using controles::CajaTexto;
using controles::ListaDesplegable;
using Campo = controles::DialogoFila::Campo;
using Regla = controles::DialogoFila::Regla;
using parametros::Condicion;

namespace {

const QString kTabla = QStringLiteral("TMPFKZIDONAC");

using texto::u;
// Blanks alone count as empty, so the rules below refuse a box holding only spaces.
bool Vacia(const CajaTexto* c) { return texto::Trim(c->Text()).isEmpty(); }

// The modality sets of the types; the older letter codes read as their new ones.
const std::map<QString, QStringList>& Modalidades() {
    // Built once, on the first call. The keys are the numeric codes, so a letter code has to pass
    // through Antiguos first. A type without an entry here has no modalities at all, which
    // cboTipo_Click answers by disabling the modality list.
    static const std::map<QString, QStringList> m{
        {"1", {"1", "2", "3"}},
        {"2", {"1", "4", "5", "6", "7"}},
        {"3", {"1", "4", "5", "6", "7"}},
        {"4", {"8", "9"}},
        {"5", {"8", "9"}},
        {"6", {"2", "3"}},
    };
    return m;
}
const std::map<QString, QString>& Antiguos() {
    // The keys are in capitals because PermitidosDe raises its input before searching. "B1" and
    // "B2" both lead to "4", so the two share the same modalities.
    static const std::map<QString, QString> m{
        {"A", "2"}, {"B1", "4"}, {"B2", "4"}, {"C", "6"}, {"D", "1"}};
    return m;
}

}  // namespace

frmDetalleDonaciones::Permitidos frmDetalleDonaciones::PermitidosDe(const QString& tipo) {
    // Trimmed and raised before the lookup, then translated once. For example " b1 " becomes "B1",
    // then "4", which gives modalities "8" and "9" and document type "6".
    QString t = texto::Trim(tipo).toUpper();
    if (auto a = Antiguos().find(t); a != Antiguos().end()) t = a->second;
    Permitidos p;
    // An empty or unknown type is no error: the modalities stay empty, while the document types
    // below still come out as "6" alone.
    if (auto m = Modalidades().find(t); m != Modalidades().end()) p.modalidades = m->second;
    // RUC alone for every type but "1".
    p.documentos = t == QLatin1String("1") ? QStringList{"1", "4", "6", "7"} : QStringList{"6"};
    return p;
}

frmDetalleDonaciones::frmDetalleDonaciones(QWidget* padre) : RegistroFila(padre) {
    using disposicion::Rotulo;
    setObjectName(QStringLiteral("frmDetalleDonaciones"));
    setWindowTitle(u("Detalle de Donaciones -  Casilla 227"));

    // Passing this makes it the layout of the dialog itself. Form_Load casts layout() back to
    // QVBoxLayout to add the buttons, so another kind of layout here would break that cast.
    auto* raiz = new QVBoxLayout(this);
    Frame1 = new controles::Marco(u("Registro del Detalle de Donaciones"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(Frame1);
    int fila = 0;
    g->addWidget(Rotulo(u("Seleccione Tipo de Donación"), Frame1, "lblTipo"), fila++, 0, 1, 2);
    cboTipo = new ListaDesplegable(Frame1, QStringLiteral("cboTipo"));
    g->addWidget(cboTipo, fila++, 0, 1, 2);
    // Shows the name of the chosen type, locked against typing. The first rule in Form_Load tests
    // this box and not the list, so it has to follow each choice.
    txttipo = new CajaTexto(Frame1, QStringLiteral("txttipo"));
    txttipo->setLocked(true);
    txttipo->setBackColor(controles::vbButtonFace);
    g->addWidget(txttipo, fila++, 0, 1, 2);
    g->addWidget(
        Rotulo(u("Seleccione la modalidad de donación efectuada :"), Frame1, "lblModalidad"),
        fila++, 0, 1, 2);
    cboModalidad = new ListaDesplegable(Frame1, QStringLiteral("cboModalidad"));
    g->addWidget(cboModalidad, fila, 0);
    TxtModalidad = new CajaTexto(Frame1, QStringLiteral("TxtModalidad"));
    TxtModalidad->setLocked(true);
    TxtModalidad->setBackColor(controles::vbButtonFace);
    g->addWidget(TxtModalidad, fila++, 1);
    const disposicion::PiezasDocumento doc =
        disposicion::FilaDocumento(g, fila, Frame1,
                                   {.lista = "CmbTipDoc245",
                                    .cajaNumero = "txtNumRUC",
                                    .rotuloTipo = "lblTipDoc",
                                    .rotuloNumero = "lblNumRUC",
                                    .textoTipo = u("Tipo de Documento del Donatario"),
                                    .textoNumero = u("Numero de Documento del Donatario"),
                                    .tipoEncima = true,
                                    .listaLlena = true,
                                    .anchoLista = 0,
                                    .anchoNombre = 0,
                                    .anchoNumero = 16});
    // The document pieces may take more than one grid row, as the type's label sits above its
    // list. Adding the number of rows they report keeps the next controls from landing on them.
    fila += doc.filas;
    CmbTipDoc245 = doc.lista;
    txtDescDoc = doc.nombre;
    txtDescDoc->setMaxLength(30);
    txtNumRUC = doc.numero;
    // A starting limit: CmbTipDoc245_Click replaces it according to the document type.
    txtNumRUC->setMaxLength(12);
    g->addWidget(Rotulo(u("Nombre o Denominación del Donatario"), Frame1, "lblNombres"), fila, 0);
    txtNombres = new CajaTexto(Frame1, QStringLiteral("txtNombres"));
    g->addWidget(txtNombres, fila++, 1);
    g->addWidget(Rotulo(u("Fecha de Donación : "), Frame1, "lblFecha"), fila, 0);
    mkeFecDonacion = new controles::FechaMascara(Frame1, QStringLiteral("mkeFecDonacion"));
    disposicion::Ancho(mkeFecDonacion, 12);
    g->addWidget(mkeFecDonacion, fila++, 1, Qt::AlignLeft);
    g->addWidget(Rotulo(u("Monto de la Donación : "), Frame1, "lblMonto"), fila, 0);
    txtMontoDonacion = new CajaTexto(Frame1, QStringLiteral("txtMontoDonacion"));
    txtMontoDonacion->setAlignment(Qt::AlignRight);
    disposicion::Ancho(txtMontoDonacion, 16);
    g->addWidget(txtMontoDonacion, fila++, 1, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    cboModalidad->setMinimumWidth(cboModalidad->fontMetrics().averageCharWidth() * 34);
    CmbTipDoc245->setMinimumWidth(CmbTipDoc245->fontMetrics().averageCharWidth() * 34);
    raiz->addWidget(Frame1);

    // Connected once the controls exist, since the handlers write to boxes other than the list
    // that was clicked.
    connect(cboTipo, &ListaDesplegable::Click, this, [this] { cboTipo_Click(); });
    connect(cboModalidad, &ListaDesplegable::Click, this, [this] { cboModalidad_Click(); });
    connect(CmbTipDoc245, &ListaDesplegable::Click, this, [this] { CmbTipDoc245_Click(); });
    resize(720, 380);
}

void frmDetalleDonaciones::RecibeEntradas(const despachador::Valores& valores) {
    // Entrada is given only a name, so the base must have received the values before the first
    // call to it.
    RegistroFila::RecibeEntradas(valores);
    NumDocumento = Entrada(QStringLiteral("NumDocumento"));
    FecDonacion = Entrada(QStringLiteral("FecDonacion"));
    TipDonacion = Entrada(QStringLiteral("TipDonacion"));
    TipDocumento = Entrada(QStringLiteral("TipDocumento"));
    TipModalidad = Entrada(QStringLiteral("TipModalidad"));
}

// The type's code stands at the right end of the item, after the description. The last two
// characters are taken and trimmed again, so an item ending in " 1" gives "1" and one ending in
// "B1" gives "B1".
QString frmDetalleDonaciones::CodigoTipo() const {
    return texto::Trim(texto::Right(texto::Trim(cboTipo->Text()), 2));
}
// Here the code is at the left end, unlike the type's. An item starting with "7 " gives "7", and
// no choice gives an empty text.
QString frmDetalleDonaciones::CodigoModalidad() const {
    return texto::Trim(texto::Left(cboModalidad->Text(), 2));
}
QString frmDetalleDonaciones::CodigoDocumento() const {
    return texto::Trim(texto::Left(CmbTipDoc245->Text(), 2));
}

// Clears what depends on the chosen type, modality or document. The donee's name, the date and the
// amount stay as typed.
void frmDetalleDonaciones::LimpioTexto() {
    txtDescDoc->setText(QString());
    TxtModalidad->setText(QString());
    txtNumRUC->setText(QString());
}

void frmDetalleDonaciones::cboTipo_Click() {
    Resguarda([this] {
        // The first 60 characters hold the readable part. The code lies at the far right of the
        // item and so does not appear in the box.
        txttipo->setText(texto::Trim(texto::Mid(cboTipo->Text(), 1, 60)));
        // An earlier choice of a type without modalities may have disabled the list, so it is
        // enabled again before the new type is looked at.
        cboModalidad->setEnabled(true);
        // When a row is being changed, the lists keep the full contents that Form_Load gave them.
        // Refilling them here would lose the modality and document that belong to the row's key.
        if (!Agregando()) return;
        LimpioTexto();
        const Permitidos p = PermitidosDe(CodigoTipo());
        if (!txttipo->Text().isEmpty()) {
            if (p.modalidades.isEmpty()) {
                cboModalidad->setEnabled(false);
            } else {
                llenado::LlenaComboParam(*cboModalidad, "862", Condicion::Solo(p.modalidades), 100,
                                         1, 0, 0, 1);
                llenado::AnchoListaCombo(this, *cboModalidad, 60);
            }
        }
        // Filled even when no type is chosen: PermitidosDe then still allows "6". Type "1" is the
        // one that offers four document types.
        llenado::LlenaComboParam(*CmbTipDoc245, "044", Condicion::Solo(p.documentos), 10, 32, 0, 0,
                                 1);
        llenado::AnchoListaCombo(this, *CmbTipDoc245, 50);
    });
}

void frmDetalleDonaciones::cboModalidad_Click() {
    const QString item = cboModalidad->Text();
    if (cboModalidad->ListIndex() >= 0) llenado::AnchoListaCombo(this, *cboModalidad, 100);
    // Emptied first, so that a change to modality 7 starts with a blank description and not with
    // the name of the modality chosen before.
    TxtModalidad->setText(QString());
    // Modality 7 turns the box into an entry of up to 30 characters. For the others it is a locked
    // display of the item's name, taken from position 8 on. One character is enough to compare, as
    // the codes in the table of modalities have a single digit.
    if (texto::Left(item, 1) == QLatin1String("7")) {
        TxtModalidad->setEnabled(true);
        TxtModalidad->setMaxLength(30);
        TxtModalidad->setLocked(false);
        TxtModalidad->setBackColor(controles::vbWhite);
    } else {
        TxtModalidad->setText(texto::Trim(texto::Mid(item, 8, 60)));
        TxtModalidad->setLocked(true);
        TxtModalidad->setBackColor(controles::vbButtonFace);
    }
}

void frmDetalleDonaciones::CmbTipDoc245_Click() {
    const QString item = CmbTipDoc245->Text();
    if (CmbTipDoc245->ListIndex() >= 0) llenado::AnchoListaCombo(this, *CmbTipDoc245, 40);
    const QString primero = texto::Left(item, 1);
    // The limit follows the first character of the item: 8 for "1", 11 for "6", 12 for "4" and
    // "7", and 15 when nothing is chosen. A different code leaves the limit as it was. The limit
    // does not demand a full number; the rules in Form_Load do that for "1" and "6".
    if (primero == QLatin1String("1"))
        txtNumRUC->setMaxLength(8);
    else if (primero == QLatin1String("6"))
        txtNumRUC->setMaxLength(11);
    else if (primero == QLatin1String("4") || primero == QLatin1String("7"))
        txtNumRUC->setMaxLength(12);
    else if (texto::Trim(item).isEmpty())
        txtNumRUC->setMaxLength(15);
    // The number typed for the former document type is dropped, since it may not fit the new one
    // or its length.
    txtNumRUC->setText(QString());
    txtDescDoc->setText(texto::Trim(texto::Mid(item, 8, 60)));
    // From here on the handler serves a new row: it opens the number box once a document type is
    // chosen. For an existing row the number is part of the key and is not opened.
    if (!Agregando()) return;
    const bool hay = !texto::Left(item, 2).isEmpty();
    txtNumRUC->setEnabled(hay);
    if (!hay) txtNumRUC->setText(QString());
    // The document list is declared below with S::Nunca, so this handler calls Marca itself, and
    // does so just for a new row.
    Marca();
}

// Works in a fixed order: fill the lists, build the key, declare fields, rules and policy, hand
// them to describe, add the buttons, and finally let the base class load. A field that selects an
// item needs its list filled by then.
bool frmDetalleDonaciones::Form_Load() {
    // The taxpayer as the opener gave it, trimmed once.
    Contexto.RucDeclarante = texto::Trim(Contexto.RucDeclarante);
    using C = controles::DialogoFila::Codificacion;
    using S = controles::DialogoFila::Sucio;
    using M = controles::DialogoFila::Manejo;
    // A false result ends the load here, before the dialog has been described.
    if (!Resguarda([this] {
            llenado::LlenaComboParam2(*cboTipo, "863", Condicion::CodigosNumericos(), 120, 1, 0, 0,
                                      1);
            llenado::AnchoListaCombo(this, *cboTipo, 100);
            // A row to change may hold any modality or document type, so both lists are filled
            // without a condition. For a new row they wait for cboTipo_Click, which fills them to
            // suit the type.
            if (!Agregando()) {
                llenado::LlenaComboParam(*cboModalidad, "862", Condicion::Ninguna(), 100, 1, 0, 0,
                                         1);
                llenado::LlenaComboParam(*CmbTipDoc245, "044", Condicion::Ninguna(), 100, 1, 0, 0,
                                         1);
                llenado::AnchoListaCombo(this, *CmbTipDoc245, 60);
            }
        }))
        return false;

    datos::Fila clave = Duenos();
    // Without a document number the key has just the columns from Duenos. The policy's cargaSi
    // makes the same test, so a row is loaded only with the full key in place.
    if (!NumDocumento.isEmpty()) {
        // The type stays as text because it can be a letter code such as "B1". The modality and
        // the document type go in as whole numbers, so "06" and "6" name the same row.
        clave.pon(QStringLiteral("tip_donacion"), texto::Trim(TipDonacion));
        clave.pon(QStringLiteral("tip_modalidad"), int(texto::Val(TipModalidad)));
        clave.pon(QStringLiteral("tip_documento"), int(texto::Val(TipDocumento)));
        clave.pon(QStringLiteral("num_documento"), NumDocumento);
        // The opener sends dd/mm/yyyy, while the key holds the ISO form. A text that is not a date
        // goes in unchanged, so the search still has a value for the column.
        const QDate f = texto::FechaDesdeDisplay(FecDonacion);
        clave.pon(QStringLiteral("fec_donacion"),
                  f.isValid() ? QVariant(texto::FechaAIso(f)) : QVariant(FecDonacion));
    }

    std::vector<Campo> campos;
    // This field has its own reading and writing, because its code is at the right end of the
    // item, whereas the two lists after it use the coding for a code at the left.
    Campo tipo{.control = cboTipo,
               .columna = QStringLiteral("tip_donacion"),
               .sucio = S::Nunca,
               .esClave = true};
    tipo.lee = [this]() -> QVariant {
        const QString c = CodigoTipo();
        // No choice is given as null and not as an empty text.
        return c.isEmpty() ? QVariant() : QVariant(c);
    };
    tipo.pon = [this](const QVariant& v) {
        const QString c = v.isNull() ? QString() : texto::Trim(v.toString());
        // Null or blank takes the selection away and returns before the search, so no blank item
        // is ever added to the list.
        if (c.isEmpty()) return cboTipo->setListIndex(-1);
        bool esta = false;
        // Takes the code from each item just as CodigoTipo does and stops at the first match.
        for (int i = 0; i < cboTipo->ListCount() && !esta; ++i)
            esta = texto::Trim(texto::Right(texto::Trim(cboTipo->List(i)), 2)) == c;
        // An older type the list no longer offers is shown and kept.
        if (!esta)
            cboTipo->AddItem(parametros::DescParam(Base(), "863", c, 120, 1).trimmed() +
                             QString(300, ' ') + c);
        // An item just added ends in its code as the others do, after 300 blanks, so one search by
        // the right end serves both cases.
        llenado::SeleccionaComboDer(*cboTipo, c, 2);
    };
    campos.push_back(std::move(tipo));
    campos.push_back({.control = cboModalidad,
                      .columna = QStringLiteral("tip_modalidad"),
                      .codificacion = C::CodigoLista,
                      .posicion = 1,
                      .largoCodigo = 2,
                      .grupoParametro = QStringLiteral("862"),
                      .sucio = S::Nunca,
                      .esClave = true});
    campos.push_back({.control = CmbTipDoc245,
                      .columna = QStringLiteral("tip_documento"),
                      .codificacion = C::CodigoLista,
                      .posicion = 1,
                      .largoCodigo = 2,
                      .grupoParametro = QStringLiteral("044"),
                      .sucio = S::Nunca,
                      .esClave = true});
    campos.push_back({.control = txtNumRUC,
                      .columna = QStringLiteral("num_documento"),
                      .codificacion = C::Recortado,
                      .sucio = S::Nunca,
                      .manejo = M::NumeroDocumento,
                      .marcaTipo =
                          [this] {
                              // Asked when needed, not fixed at load, so it follows the document
                              // type chosen at that moment: '5' for "1" and "6", '0' for the rest
                              // and for no choice.
                              const QString t = CodigoDocumento();
                              return t == QLatin1String("1") || t == QLatin1String("6")
                                         ? QChar('5')
                                         : QChar('0');
                          },
                      .esClave = true});
    campos.push_back({.control = mkeFecDonacion,
                      .columna = QStringLiteral("fec_donacion"),
                      .sucio = S::Salida,
                      .manejo = M::Fecha,
                      .esClave = true});
    campos.push_back({.control = txtNombres,
                      .columna = QStringLiteral("des_nom_razon"),
                      .codificacion = C::Recortado,
                      .sucio = S::Cambio,
                      .manejo = M::Texto,
                      .opcion = true,
                      .recorta = true,
                      .largo = 40});
    campos.push_back({.control = txtMontoDonacion,
                      .columna = QStringLiteral("mto_donacion"),
                      .codificacion = C::Recortado,
                      .sucio = S::TeclaYEnter,
                      .manejo = M::Digito,
                      .largo = 12});
    Campo descripcion{.control = TxtModalidad,
                      .columna = QStringLiteral("des_donacion"),
                      .codificacion = C::Recortado,
                      .sucio = S::Nunca,
                      .manejo = M::Texto,
                      .opcion = true,
                      .recorta = true};
    // Only modality 7 has a description of its own; any other shows its name.
    descripcion.pon = [this](const QVariant& v) {
        // Clearing comes first because it must empty the box whatever the modality. Otherwise the
        // stored text is placed for modality 7 alone, so the modality has to be selected before
        // this runs; its field stands earlier in campos. For the others the name written by
        // cboModalidad_Click stays.
        if (Limpiando())
            TxtModalidad->setText(QString());
        else if (CodigoModalidad() == QLatin1String("7"))
            TxtModalidad->setText(v.isNull() ? QString() : v.toString());
    };
    campos.push_back(std::move(descripcion));

    // Copied into the date rule below, so the dialog keeps the year it was opened with.
    const QString anio = estado::Ejercicio;
    const auto fechaTexto = [this] { return mkeFecDonacion->Text(); };
    // The rules follow the controls on the screen, and for each one a missing value is tested
    // before a wrong one. The later tests can therefore give a more exact message.
    std::vector<Regla> reglas{
        Regla{[this] { return txttipo->Text().isEmpty(); },
              u("Debe seleccionar el tipo de donación ")},
        Regla{[this] { return cboModalidad->ListIndex() < 0; },
              u("Debe seleccionar la modalidad de donación efectuada")},
        Regla{[this] { return CodigoModalidad() == QLatin1String("7") && Vacia(TxtModalidad); },
              u("Debe especificar la donación"), TxtModalidad},
        Regla{[this] { return texto::Trim(CmbTipDoc245->Text()).isEmpty(); },
              u("Debe seleccionar el tipo de documento")},
        Regla{[this] { return Vacia(txtNumRUC); }, u("Debe registrar el número de documento ")},
        Regla{[this] {
                  if (CodigoDocumento() != QLatin1String("6")) return false;
                  const QString n = texto::Trim(txtNumRUC->Text());
                  // The number is looked up under "06" only after ValidaRuc accepts it, since the
                  // first failure already decides the result.
                  return !Util().ValidaRuc(n) || !parametros::DatosTipoDoc(Base(), Util(), "06", n);
              },
              u("El número de documento es incorrecto"), txtNumRUC},
        Regla{[this] {
                  // The box admits no more than 8 characters for this type, so in practice this
                  // catches the shorter ones: 7 digits are refused.
                  return CodigoDocumento() == QLatin1String("1") &&
                         texto::Trim(txtNumRUC->Text()).size() != 8;
              },
              u("El número de documento es incorrecto"), txtNumRUC},
        Regla{[this] { return Vacia(txtNombres); },
              u("Ingrese el nombre o denominación del donatario")},
        Regla{[this] { return mkeFecDonacion->Vacio(); },
              u("Debe registrar la Fecha de Donación.")},
        Regla{[this] { return !mkeFecDonacion->Completo() && !mkeFecDonacion->Fecha().isValid(); },
              u("La Fecha de Donación Registrada No es Válida ")},
        Regla{[this] { return mkeFecDonacion->Completo() && !mkeFecDonacion->Fecha().isValid(); },
              u("La fecha de donación registrada no es válida ")},
        Regla{[this, fechaTexto, anio] {
                  // The donation must fall between the first and the last day of the year in
                  // Ejercicio, both given as dd/mm/yyyy.
                  return !Util().ValidaFecha(fechaTexto(), "01/01/" + anio, "31/12/" + anio);
              },
              u("La Fecha de Donación Registrada No es Válida")},
        Regla{[this] { return Vacia(txtMontoDonacion); },
              u("Debe registrar el monto de la donación")},
        Regla{[this] { return texto::Val(txtMontoDonacion->Text()) == 0; },
              u("El monto de la donación no puede ser Cero. ")},
    };

    controles::DialogoFila::Politica politica;
    // Evaluated when called, against the same member that decided above whether the key was
    // completed.
    politica.cargaSi = [this] { return !NumDocumento.isEmpty(); };
    politica.cargaConCargando = false;
    politica.textoDuplicado = u("Ya existe registrada una donación para ese número de RUC y Fecha");
    politica.focoTrasAlta = txtNumRUC;
    politica.cierreComoSalida = true;
    politica.botones = controles::DialogoFila::Politica::Botones::Arreglo;
    politica.ayuda = 1063;

    // The fields, rules and policy are moved away here, so everything has to be added to them
    // before this call and they must not be used after it.
    describe({.base = &Base(),
              .tabla = kTabla,
              .clave = clave,
              .campos = std::move(campos),
              .reglas = std::move(reglas),
              .politica = std::move(politica)});
    // The cast holds because the constructor gave the dialog a QVBoxLayout.
    disposicion::Botones(*this, static_cast<QVBoxLayout*>(layout()));
    return RegistroFila::Form_Load();
}

// The key's lists locked on the button face, as its boxes.
void frmDetalleDonaciones::AlCargar(const datos::Fila&, bool) {
    // Neither argument is looked at: the lists are locked whether or not the row was found.
    for (ListaDesplegable* l : {cboTipo, cboModalidad, CmbTipDoc245}) disposicion::BloqueaLista(l);
}

// The description is stored for modality 7 only.
void frmDetalleDonaciones::AlGrabar(datos::Fila& fila) {
    // For the other modalities the box holds the modality's own name as a display. Without this
    // line that name would be stored as if the user had written it.
    if (CodigoModalidad() != QLatin1String("7")) fila.quita(QStringLiteral("des_donacion"));
}

}  // namespace detalles
