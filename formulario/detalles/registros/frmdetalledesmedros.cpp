/*
 * Edits one row of the destruction register: the entity it was made before, the person or court,
 * two dates and an amount. The entity's code steers the rest: with "2" the court is filled in,
 * otherwise a RUC and a name. That choice decides which boxes open, which rules apply, which
 * columns find the row and which are blanked on writing. Form_Load fills the lists, describes the
 * row to the base dialog and runs its load; the hooks at the end adjust what is shown, cleared and
 * written. An empty NumCorrDesm on opening means a new row.
 */
#include "formulario/detalles/registros/frmdetalledesmedros.h"

#include <QGridLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/mensajes/mensajes.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/detalles/marco/disposicion.h"
#include "formulario/detalles/marco/documento.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/llenado.h"
#include "formulario/shell/validaciones.h"

namespace detalles {

using controles::CajaTexto;
using controles::ListaDesplegable;
using Campo = controles::DialogoFila::Campo;
using Regla = controles::DialogoFila::Regla;

namespace {

const QString kTabla = QStringLiteral("TMPFKXEDESMEDROS");
// Filler for the document number of a row made before a justice of the peace, which has no
// document.
const QString kSinDocumento = QString(15, QLatin1Char('0'));

using texto::u;
// A box holding only spaces counts as empty.
bool Vacia(const CajaTexto* c) { return texto::Trim(c->Text()).isEmpty(); }

}  // namespace

// Lineas receives the addresses of the member pointers and sets them as it creates the controls,
// so the members can be used only after that call. The document's three controls come back in d
// and are copied to members before Documento is built on them.
frmDetalleDesmedros::frmDetalleDesmedros(QWidget* padre) : RegistroFila(padre) {
    setObjectName(QStringLiteral("frmDetalleDesmedros"));
    setWindowTitle(QStringLiteral("Registro de Detalle de Desmedros"));

    const disposicion::Cuerpo c = disposicion::CuerpoEnMarco(this, QStringLiteral("Desmedro"));
    Frame1 = c.marco;
    disposicion::PiezasDocumento d;
    disposicion::Lineas(
        c.grilla, Frame1,
        {{&cboDestruccionEfectuada, "cboDestruccionEfectuada", u("Destrucción efectuada ante :"),
          "Label1", 22},
         {&d, {.lista = "cboTipoDocumento", .rotuloTipo = "Label2", .rotuloNumero = "Label3"}},
         {&txtNombres, "txtNombres", u("Apellidos y Nombres :"), "Label4", 0, 2},
         {&txtJuzgado, "txtJuzgado", u("Identificación Juzgado de Paz :"), "Label5", 24, 2},
         {&mkeFecComVorka, "mkeFecComVorka", u("Fecha de Comunicación Previa a VORKA :"), "Label6",
          12},
         {&mkeFecDestrucc, "mkeFecDestrucc", u("Fecha de Destrucción :"), "Label7", 12},
         {&txtImporteDesmedro, "txtImporteDesmedro", u("Importe del Desmedro en S/  :"), "Label8",
          16, 1, true}});
    cboTipoDocumento = d.lista;
    txtDescDoc = d.nombre;
    txtNumDoc = d.numero;
    c.grilla->setColumnStretch(2, 1);

    documento = new Documento(this, cboTipoDocumento, txtNumDoc, txtDescDoc, OpcionesTercero(15));
    connect(cboDestruccionEfectuada, &ListaDesplegable::Click, this,
            [this] { cboDestruccionEfectuada_Click(); });
    disposicion::OrdenTab({cboDestruccionEfectuada, cboTipoDocumento, txtNumDoc, txtNombres,
                           txtJuzgado, mkeFecComVorka, mkeFecDestrucc, txtImporteDesmedro});
    resize(640, 320);
}

// These texts identify the row to modify and are turned into key columns in Form_Load, so they
// must arrive before it runs.
void frmDetalleDesmedros::RecibeEntradas(const despachador::Valores& valores) {
    RegistroFila::RecibeEntradas(valores);
    IndDestruccion = Entrada(QStringLiteral("IndDestruccion"));
    TipDocumento = Entrada(QStringLiteral("TipDocumento"));
    NumDocumento = Entrada(QStringLiteral("NumDocumento"));
    IdJuzgPaz = Entrada(QStringLiteral("IdJuzgPaz"));
    NumCorrDesm = Entrada(QStringLiteral("NumCorrDesm"));
}

// The list keeps the code at the right end of each item; the last ten characters, trimmed, give
// "1" or "2". With nothing chosen the result is empty.
QString frmDetalleDesmedros::CodigoEntidad() const {
    return texto::Trim(texto::Right(cboDestruccionEfectuada->Text(), 10));
}

// Opens one side of the form and empties and closes the other. Only code "2" opens the court; an
// empty code takes the other branch as well, which is how AlLimpiar gets the document type back on
// RUC after a clear.
void frmDetalleDesmedros::cboDestruccionEfectuada_Click() {
    const bool juez = CodigoEntidad() == QLatin1String("2");
    if (juez) {
        cboTipoDocumento->setListIndex(-1);
        cboTipoDocumento->setEnabled(false);
        cboTipoDocumento->setBackColor(controles::vbButtonFace);
        txtNumDoc->setText(QString());
        txtNombres->setText(QString());
    } else {
        // An earlier pass may have left the list disabled or locked, so it is opened before "06"
        // is selected and closed again afterwards.
        cboTipoDocumento->setEnabled(true);
        cboTipoDocumento->setLocked(false);
        documento->Selecciona(QStringLiteral("06"));
        // Fixed on RUC: disabled, yet white.
        cboTipoDocumento->setLocked(true);
        cboTipoDocumento->setEnabled(false);
        cboTipoDocumento->setBackColor(controles::vbWhite);
        txtJuzgado->setText(QString());
    }
    // The document number and the name open and close together, always opposite to the court box
    // below.
    for (CajaTexto* c : {txtNumDoc, txtNombres}) {
        c->setEnabled(!juez);
        c->setBackColor(juez ? controles::vbButtonFace : controles::vbWhite);
    }
    txtJuzgado->setEnabled(juez);
    txtJuzgado->setBackColor(juez ? controles::vbWhite : controles::vbButtonFace);
}

// One more than the highest number among the rows of the same owner: 1 with no rows, 8 when the
// highest is 7. Gaps left by deleted rows are not filled.
long frmDetalleDesmedros::SiguienteCorrelativo() const {
    const esquema::Sentencia d = esquema::sqlDonde(kTabla, Duenos());
    const QVariant m = Base().escalar(
        "SELECT max(num_corr_desm) AS sig FROM " + esquema::ident(kTabla) + d.sql, d.parametros);
    // max() over no rows gives null, which counts as 0 here.
    return (m.isNull() ? 0 : long(m.toLongLong())) + 1;
}

// Looks for a row of the same owner with the same entity, both dates and the same person or court.
// The name and amount are not compared, so two entries that differ only in amount count as one.
bool frmDetalleDesmedros::ExisteDesmedro() const {
    const bool juez = CodigoEntidad() == QLatin1String("2");
    const esquema::Sentencia d = esquema::sqlDonde(kTabla, Duenos());
    // The values are positional: owner columns, entity, the two dates, then the court or the
    // document. A condition added to the SQL needs its value appended at the same place.
    datos::Parametros p = d.parametros;
    p << int(texto::Val(CodigoEntidad()));
    QString sql = "SELECT count(*) FROM " + esquema::ident(kTabla) + d.sql +
                  " AND ind_destruccion = ? AND fec_com_vorka = ? AND fec_destruccion = ?";
    p << texto::FechaAIso(mkeFecComVorka->Fecha()) << texto::FechaAIso(mkeFecDestrucc->Fecha());
    if (juez) {
        sql += " AND id_juzg_paz = ?";
        p << texto::Trim(txtJuzgado->Text());
    } else {
        sql += " AND tip_documento = ? AND num_documento = ?";
        p << int(texto::Val(documento->Codigo())) << texto::Trim(txtNumDoc->Text());
    }
    return Base().escalar(sql, p).toInt() > 0;
}

bool frmDetalleDesmedros::Form_Load() {
    // The taxpayer as the opener gave it, trimmed once.
    Contexto.RucDeclarante = texto::Trim(Contexto.RucDeclarante);
    using C = controles::DialogoFila::Codificacion;
    using S = controles::DialogoFila::Sucio;
    using M = controles::DialogoFila::Manejo;
    // The lists must be filled before the base load, because the entity's writer finds its item in
    // them. A failure here ends the opening before anything is described.
    if (!Resguarda([this] {
            documento->Llena();
            llenado::LlenaComboParam(*cboDestruccionEfectuada, "839",
                                     parametros::Condicion::Ninguna(), 20, 1, 1, 0, 1);
            cboDestruccionEfectuada->setListIndex(-1);
        }))
        return false;

    // When adding, the key is only the owner columns. When modifying, it also takes the
    // correlative, the entity and the columns that entity uses: the document for "1", the court
    // otherwise.
    datos::Fila clave = Duenos();
    if (!NumCorrDesm.isEmpty()) {
        clave.pon(QStringLiteral("num_corr_desm"), qlonglong(texto::Val(NumCorrDesm)));
        clave.pon(QStringLiteral("ind_destruccion"), int(texto::Val(IndDestruccion)));
        if (texto::Trim(IndDestruccion) == QLatin1String("1")) {
            clave.pon(QStringLiteral("tip_documento"), int(texto::Val(TipDocumento)));
            clave.pon(QStringLiteral("num_documento"), NumDocumento);
        } else {
            clave.pon(QStringLiteral("id_juzg_paz"), IdJuzgPaz);
        }
    }

    std::vector<Campo> campos;
    // A field with no control. It reads as null while adding, and AlGrabar supplies the number at
    // writing; its writer does nothing because NumCorrDesm already holds the value.
    Campo correlativo{
        .columna = QStringLiteral("num_corr_desm"), .sucio = S::Nunca, .esClave = true};
    correlativo.lee = [this]() -> QVariant {
        return NumCorrDesm.isEmpty() ? QVariant() : QVariant(qlonglong(texto::Val(NumCorrDesm)));
    };
    correlativo.pon = [](const QVariant&) {};
    campos.push_back(std::move(correlativo));
    Campo entidad{.control = cboDestruccionEfectuada,
                  .columna = QStringLiteral("ind_destruccion"),
                  .sucio = S::Nunca,
                  .esClave = true};
    // With nothing chosen this gives null rather than 0, so a missing entity is not mistaken for a
    // code.
    entidad.lee = [this]() -> QVariant {
        const QString c = CodigoEntidad();
        return c.isEmpty() ? QVariant() : QVariant(int(texto::Val(c)));
    };
    // A missing value or an empty list leaves nothing chosen; otherwise the item is found by its
    // code.
    entidad.pon = [this](const QVariant& v) {
        if (!v.isValid() || v.isNull() || cboDestruccionEfectuada->ListCount() == 0)
            return cboDestruccionEfectuada->setListIndex(-1);
        llenado::SeleccionaComboDer(*cboDestruccionEfectuada, v.toString(), 1);
    };
    campos.push_back(std::move(entidad));
    campos.push_back({.control = txtNombres,
                      .columna = QStringLiteral("des_ape_nom"),
                      .codificacion = C::Recortado,
                      .sucio = S::Tecla,
                      .manejo = M::Nombre,
                      .largo = 40});
    // Part of the key, although it holds text only for entity "2"; AlGrabar writes it empty for
    // the other.
    campos.push_back({.control = txtJuzgado,
                      .columna = QStringLiteral("id_juzg_paz"),
                      .codificacion = C::Recortado,
                      .sucio = S::Tecla,
                      .manejo = M::Texto,
                      .opcion = false,
                      .largo = 20,
                      .esClave = true});
    campos.push_back({.control = mkeFecComVorka,
                      .columna = QStringLiteral("fec_com_vorka"),
                      .sucio = S::Salida,
                      .manejo = M::Fecha,
                      .textoFecha = u("La Fecha de comunicación previa a VORKA no es Válida.")});
    campos.push_back({.control = mkeFecDestrucc,
                      .columna = QStringLiteral("fec_destruccion"),
                      .sucio = S::Salida,
                      .manejo = M::Fecha,
                      .textoFecha = u("La Fecha de destrucción no es Válida.")});
    campos.push_back({.control = txtImporteDesmedro,
                      .columna = QStringLiteral("mto_desmedro"),
                      .codificacion = C::Val,
                      .sucio = S::Tecla,
                      .manejo = M::Digito,
                      .largo = 12});

    // Both tests are false while no entity is chosen, so the rules of either side stay quiet and
    // only the rule asking for the entity applies.
    const auto notario = [this] { return CodigoEntidad() == QLatin1String("1"); };
    const auto juez = [this] { return CodigoEntidad() == QLatin1String("2"); };
    // The communication date may fall between December of the previous year and the end of the
    // fiscal year: for 2024, from 01/12/2023 to 31/12/2024. The destruction date is not held to
    // this range.
    const int anio = int(texto::Val(estado::Ejercicio));
    const QString desde = "01/12/" + QString::number(anio - 1);
    const QString hasta = "31/12/" + QString::number(anio);
    const QString comunicacion = u("La fecha de comunicación previa a VORKA no es Válida.");
    const QString destruccion = u("La fecha de destrucción no es Válida.");
    // Each condition is true when the entry is wrong. The date tests go from incomplete to invalid
    // to out of range, and the gap between the dates comes after both, since daysTo gives 0 for an
    // invalid date and would blame the gap instead. At least 8 days are needed: 01/03 to 09/03
    // passes, 01/03 to 08/03 does not.
    std::vector<Regla> reglas{
        Regla{[this] { return cboDestruccionEfectuada->ListIndex() < 0; },
              u("Debe seleccionar ante quien fue efectuada la destrucción."),
              cboDestruccionEfectuada},
        Regla{[this, notario] { return notario() && documento->SinTipo(); },
              u("Debe seleccionar el tipo de documento."), cboTipoDocumento},
        Regla{[this, notario] { return notario() && Vacia(txtNumDoc); },
              u("Registre el número de documento."), txtNumDoc},
        Regla{[this, notario] { return notario() && Vacia(txtNombres); },
              u("Registre los apellidos y nombres."), txtNombres},
        Regla{[this, notario] {
                  return notario() &&
                         (!parametros::DatosTipoDoc(
                             Base(), Util(), QString::number(int(texto::Val(documento->Codigo()))),
                             txtNumDoc->Text()));
              },
              u("El número de documento es incorrecto."), txtNumDoc},
        Regla{[this, notario] { return notario() && texto::Val(documento->Codigo()) != 6; },
              u("El tipo de documento debe ser RUC."), cboTipoDocumento},
        Regla{[this, notario] {
                  return notario() && !Util().ValidaRuc(texto::Trim(txtNumDoc->Text()));
              },
              u("El número de RUC es incorrecto."), txtNumDoc},
        Regla{[this, notario] {
                  return notario() &&
                         texto::Trim(txtNumDoc->Text()) == texto::Trim(Contexto.RucDeclarante);
              },
              u("El número de RUC no debe ser igual al RUC del declarante."), txtNumDoc},
        Regla{[this, juez] { return juez() && Vacia(txtJuzgado); },
              u("Registre la identificación Juzgado de Paz."), txtJuzgado},
        Regla{[this, juez] {
                  return juez() && Util().RepiteCaracter(texto::Trim(txtJuzgado->Text()), 20,
                                                         "-") == QString(20, '-');
              },
              u("La identificación Juzgado de Paz es inválida."), txtJuzgado},
        Regla{[this] { return !mkeFecComVorka->Completo(); },
              u("Registre correctamente la fecha de comunicación previa a VORKA."), mkeFecComVorka},
        Regla{[this] { return !mkeFecComVorka->Fecha().isValid(); }, comunicacion, mkeFecComVorka},
        Regla{[this, desde, hasta] {
                  return !Util().ValidaFecha(mkeFecComVorka->Text(), desde, hasta);
              },
              comunicacion, mkeFecComVorka},
        Regla{[this] { return !mkeFecDestrucc->Completo(); },
              u("Registre correctamente la fecha de destrucción."), mkeFecDestrucc},
        Regla{[this] { return !mkeFecDestrucc->Fecha().isValid(); }, destruccion, mkeFecDestrucc},
        Regla{[this] { return !comunes::FechaNoPosterior(mkeFecDestrucc->Text()); }, destruccion,
              mkeFecDestrucc},
        Regla{[this] { return mkeFecComVorka->Fecha().daysTo(mkeFecDestrucc->Fecha()) < 8; },
              u("La Fecha de Destrucción deberá ser MAYOR ó IGUAL a 8 días de la Fecha de "
                "comunicación previa a VORKA.")},
        Regla{[this] { return Vacia(txtImporteDesmedro); }, u("Registre el importe del desmedro."),
              txtImporteDesmedro},
        Regla{[this] { return texto::Val(txtImporteDesmedro->Text()) == 0; },
              u("El importe del desmedro debe ser mayor a 0."), txtImporteDesmedro},
    };

    controles::DialogoFila::Politica politica;
    // Captures this, so the correlative is looked at when the policy is consulted, not when it is
    // built.
    politica.cargaSi = [this] { return !NumCorrDesm.isEmpty(); };
    // A new row takes a fresh correlative: the duplicate is the register's own.
    politica.duplicado = false;
    // Tested only when adding; a row being modified would otherwise find itself and be refused.
    politica.antesDeGrabar = {
        Regla{[this] { return Agregando() && ExisteDesmedro(); }, u("Ya se registró el dato.")}};
    politica.focoTrasAlta = cboDestruccionEfectuada;
    politica.cierreComoSalida = true;
    politica.ayuda = 1074;

    controles::DialogoFila::Descripcion d{.base = &Base(),
                                          .tabla = kTabla,
                                          .clave = clave,
                                          .campos = std::move(campos),
                                          .reglas = std::move(reglas),
                                          .politica = std::move(politica)};
    // The document's type and number are not among the fields above; they join the row through
    // this block.
    d.bloques.push_back(documento->bloque());
    describe(std::move(d));
    // The cast is unchecked, so the dialog's own layout has to be a QVBoxLayout.
    disposicion::Botones(*this, static_cast<QVBoxLayout*>(layout()));
    QWidget::setTabOrder(txtImporteDesmedro, BotonAceptar());
    return RegistroFila::Form_Load();
}

// Cleared with the entity gone: the type back on RUC, fixed.
void frmDetalleDesmedros::AlLimpiar() { cboDestruccionEfectuada_Click(); }

// Once a row is opened, its entity, document, name and court can only be read; the two dates and
// the amount stay open. The locks are applied even if the row was not found.
void frmDetalleDesmedros::AlCargar(const datos::Fila& fila, bool hallada) {
    if (hallada && CodigoEntidad() == QLatin1String("2")) {
        // A row of entity "2" is stored with a filler type and number, so the document side is
        // emptied instead of showing the zeros.
        cboTipoDocumento->setListIndex(-1);
        txtNumDoc->setText(QString());
        txtNombres->setText(QString());
    } else if (hallada) {
        txtJuzgado->setText(QString());
        txtNumDoc->setText(fila.texto("num_documento"));
    }
    // Comes last because cboDestruccionEfectuada_Click enables boxes again according to the
    // entity; running it after this would undo the locks.
    disposicion::BloqueaLista(cboDestruccionEfectuada);
    disposicion::BloqueaLista(cboTipoDocumento);
    for (CajaTexto* c : {txtNumDoc, txtNombres, txtJuzgado}) disposicion::SoloMuestra(c);
}

// A new row's correlative is taken now; each entity writes its own columns.
void frmDetalleDesmedros::AlGrabar(datos::Fila& fila) {
    // The number is taken at the moment of writing rather than on opening, so rows added in the
    // meantime are counted. It goes both to the row and to NumCorrDesm, which the correlative
    // field reads.
    if (Agregando()) {
        const long n = SiguienteCorrelativo();
        NumCorrDesm = QString::number(n);
        fila.pon(QStringLiteral("num_corr_desm"), qlonglong(n));
    }
    // The columns of the side not used are overwritten whatever the controls hold: type 0, fifteen
    // zeros and no name for entity "2", an empty court otherwise. This keeps leftovers of the
    // other entity out of the table.
    if (CodigoEntidad() == QLatin1String("2")) {
        fila.pon(QStringLiteral("tip_documento"), 0);
        fila.pon(QStringLiteral("num_documento"), kSinDocumento);
        fila.pon(QStringLiteral("des_ape_nom"), QString());
    } else {
        fila.pon(QStringLiteral("num_documento"), texto::Trim(txtNumDoc->Text()));
        fila.pon(QStringLiteral("id_juzg_paz"), QString());
    }
}

}  // namespace detalles
