/*
 * Runs a dialog that edits the fixed-asset movement of one declaration box as a grid of ten
 * asset-class rows, with columns, tables and titles taken from a DescripcionMovimiento. The
 * constructor wires the grid and the accept, cancel and import actions. Form_Load then fixes the
 * box number and year and fills the grid through carga. Accepting first runs noCabe over the
 * boxes, then graba replaces the stored sub-boxes and detail rows. The caller receives the grid's
 * total as the result, or on cancel the total read at load. casilla_ is shared by loading, saving
 * and importing, so it must be set before any of them.
 */
#include "formulario/detalles/activos/anexo_movimiento.h"

#include <QFont>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include "comun/datos/control.h"
#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/datos/fila.h"
#include "comun/esquema/clave.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/esquema/valores.h"
#include "comun/texto/colores.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/puntero.h"
#include "formulario/declaracion/logica/filas_casilla.h"
#include "formulario/detalles/activos/movimiento.h"
#include "formulario/shell/despachador.h"
#include "formulario/shell/estado.h"

namespace detalles {

using activos::Columna;
using activos::Tecla;
using controles::CajaTexto;
using controles::Etiqueta;

namespace {

// A stored empty amount is the empty text, never NULL.
QString Texto(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

}  // namespace

AnexoMovimiento::AnexoMovimiento(DescripcionMovimiento d, QWidget* padre)
    : DialogoAsistente(padre), d_(std::move(d)) {
    setObjectName(d_.clase);
    setWindowTitle(QStringLiteral(" "));
    auto* raiz = new QVBoxLayout(this);
    // No side margins here, because the dialog's width is later fixed to the grid's own; the
    // titles and buttons bring their own 10-pixel margins.
    raiz->setContentsMargins(0, 8, 0, 8);
    auto* cabeza = new QVBoxLayout;
    cabeza->setContentsMargins(10, 0, 10, 0);
    auto titulo = [&](const char* nombre) {
        auto* e = new Etiqueta(QString(), this);
        e->setObjectName(QLatin1String(nombre));
        e->setAlignment(Qt::AlignCenter);
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
        cabeza->addWidget(e);
        return e;
    };
    // The labels stack in the order of these calls, so Label4, the optional second title, sits
    // between Label2 and Label3.
    Label2 = titulo("Label2");
    Label4 = titulo("Label4");
    Label3 = titulo("Label3");
    raiz->addLayout(cabeza);
    grilla = new activos::GrillaMovimiento(d_.tabla, this);
    // The grid asks for the utility object through this callback at each use instead of keeping a
    // reference. Capturing this is sound because the grid is a child of the dialog and does not
    // outlive it.
    grilla->Util = [this]() -> const utilitario::Utilitario& { return Util(); };
    raiz->addWidget(grilla);

    cmdImportar = new controles::BotonComando(QStringLiteral("&Importar"), this);
    cmdImportar->setObjectName(QStringLiteral("cmdImportar"));
    connect(cmdImportar, &controles::BotonComando::Click, this, [this] { cmdImportar_Click(); });

    Descripcion a;
    // a box the program filled (a stored row, an import) that its column cannot hold
    a.reglas = {{[this] {
        QWidget* foco = nullptr;
        const QString m = noCabe(foco);
        if (m.isEmpty()) return false;
        Rehusa(m, foco);
        return true;
    }}};
    a.cabecera = true;
    // graba returns nothing, so this reports success whenever it returns; a failed write can only
    // leave as an exception.
    a.graba = [this](datos::Base& b) {
        graba(b);
        return true;
    };
    a.resultado = [this] {
        return QVariant(Texto(activos::ResultadoCasilla(grilla->TxtTotalCas->Text())));
    };
    // Cancelling hands back the total as it stood after loading, not the edited one, so the
    // caller's box keeps its value.
    a.resultadoCancelar = [this] { return QVariant(Texto(cargado_)); };
    a.usablesEnviada = {grilla->HScroll1};
    a.nombreCancelar = QStringLiteral("cmdCerrar");
    describe(a);

    auto* botones = new QHBoxLayout;
    botones->setContentsMargins(10, 0, 10, 0);
    botones->addStretch(1);
    botones->addWidget(CmdGrabar);
    botones->addWidget(CmdCancelar);
    botones->addWidget(cmdImportar);
    botones->addStretch(1);
    raiz->addLayout(botones);
    grilla->OrdenTabulacion(CmdGrabar, CmdCancelar, cmdImportar);
    setFixedWidth(grilla->width());
}

bool AnexoMovimiento::Form_Load() {
    return Resguarda([this] {
        HelpContextID = estado::PlanContable == QLatin1String("1") ? 1035 : 1001;
        // Copied once from the shared state; the titles, the queries and the import use this copy,
        // even if another form changes CasillaActual later.
        casilla_ = estado::CasillaActual;
        const auto [titulo, segunda] = d_.titulos(casilla_);
        Label2->setCaption(titulo);
        Label4->setCaption(segunda);
        Label4->setVisible(!segunda.isEmpty());
        Label3->setCaption(QStringLiteral("Valor histórico al 31 de diciembre de ") +
                           estado::Ejercicio);
        grilla->PonAnio(estado::Ejercicio);
        grilla->PonCasilla(casilla_);
        if (d_.activarCasillas) grilla->ActivarCasillas(false);
        grilla->Label1[1]->setVisible(false);
        controles::PunteroOcupado reloj;
        carga();
        // Must follow carga, since it records the total of the loaded rows as the cancel result.
        cargado_ = activos::ResultadoCasilla(grilla->TxtTotalCas->Text());
        if (SoloLectura()) {
            grilla->Bloquea();
            CmdGrabar->setVisible(false);
        } else if (CajaTexto* primera = grilla->Caja(0, 1)) {
            primera->setFocus();
        }
    });
}

// Fills the grid from the stored rows. A read-only declaration is read from the history table with
// its correlative in the key, an editable one from the working table with an empty correlative.
// Classes without a row keep their boxes untouched, and if a class came twice the later row would
// win.
void AnexoMovimiento::carga() {
    const bool enviada = SoloLectura();
    const esquema::ClaveDeclaracion clave{texto::Trim(Contexto.RucDeclarante), estado::Ejercicio,
                                          estado::Formulario,
                                          enviada ? Contexto.Correlativo : QString()};
    // The bound values follow the placeholders: those of the key condition first, the box number
    // last.
    QVariantList parametros = clave.parametros();
    parametros << casilla_;
    const QString tabla = enviada ? d_.tablaHistoria : d_.tablaDatos;
    const int n = grilla->Columnas();
    for (const auto& f :
         Base().abre("SELECT * FROM " + tabla + " WHERE " + clave.condicion() + " AND casilla = ?",
                     parametros)) {
        const QString claseTexto = texto::Trim(f.texto(QStringLiteral("claseact")));
        const int i = int(texto::Val(claseTexto));
        // The class number is the grid row, counted from 1, while columns count from 0. A class of
        // 3 fills row 3; 0 or 11 has no row and is skipped.
        if (i < 1 || i > 10) continue;
        for (int col = 0; col < n; ++col) {
            const Columna& c = grilla->tabla().columnas[size_t(col)];
            const QString g = f.texto(QLatin1String(c.columna));
            QString v;
            // An empty rate stays empty instead of being formatted as a zero; the other columns go
            // through MontoCargado, which is told whether the column is a retirement.
            if (c.tecla == Tecla::Tasa)
                v = texto::Trim(g).isEmpty() ? QString() : texto::Format(QVariant(g), "##0.#0");
            else
                v = activos::MontoCargado(g, c.retiro);
            grilla->Caja(col, i)->setText(v);
        }
    }
}

// Looks for the first box that cannot be stored, going through all columns of class 1 before class
// 2. Returns its message and points foco at it; when everything fits it returns an empty text and
// leaves foco as it was. A column absent from the table's schema is checked only for being an
// amount.
QString AnexoMovimiento::noCabe(QWidget*& foco) const {
    const esquema::Tabla& t = esquema::tabla(d_.tablaDatos);
    for (int i = 1; i <= 10; ++i) {
        for (int col = 0; col < grilla->Columnas(); ++col) {
            const Columna& c = grilla->tabla().columnas[size_t(col)];
            CajaTexto* caja = grilla->Caja(col, i);
            // as the grid shows it: the column's headings and the class
            QString columna = grilla->NombreColumna(col);
            if (columna.isEmpty()) columna = QLatin1String(c.columna);
            const QString campo = columna + QStringLiteral(" de ") + activos::NombreClase(i);
            const auto v = activos::MontoExacto(caja->Text(), QLatin1String(c.mascaraGuardado));
            QString m;
            // No value means the text is not an amount; otherwise the value is measured against
            // the schema column. The pointer declared in the condition hides the heading text of
            // the same name, which campo has already used.
            if (!v)
                m = esquema::MensajeImporte(campo);
            else if (const esquema::Columna* columna = t.columna(QLatin1String(c.columna)))
                m = esquema::NoCabe(*columna, *v, campo);
            if (!m.isEmpty()) {
                foco = caja;
                return m;
            }
        }
    }
    return QString();
}

// Replaces everything stored for this box: old sub-boxes and detail rows are deleted first, then
// written again from the grid. With an empty grand total only the deletions happen, which is how
// the annex is cleared.
void AnexoMovimiento::graba(datos::Base& base) {
    const QString ruc = texto::Trim(Contexto.RucDeclarante);
    const bool conTotal = !grilla->TxtTotalCas->Text().isEmpty();
    std::vector<declaracion::RangoCasillas> rangos;
    for (const auto& [desde, hasta] : activos::RangosSubCasillas(casilla_))
        rangos.push_back({desde, hasta});
    declaracion::BorraCasillasDeRangos(base, ruc, estado::Ejercicio, estado::Formulario, rangos);
    // The last grid column holds each class's total. Classes 1 to 9 each go to their own sub-box;
    // class 10 gets none here, though its detail row is stored below.
    const int total = grilla->Columnas() - 1;
    if (conTotal)
        for (int i = 1; i <= 9; ++i)
            declaracion::GrabaCasilla(base, QString::number(activos::SubCasilla(casilla_, i)),
                                      grilla->Caja(total, i)->Text(), ruc, estado::Ejercicio,
                                      estado::Formulario);

    const esquema::ClaveDeclaracion clave{ruc, estado::Ejercicio, estado::Formulario, {}};
    QVariantList parametros = clave.parametros();
    parametros << casilla_;
    datos::EjecutaEscritura(
        base, "DELETE FROM " + d_.tablaDatos + " WHERE " + clave.condicion() + " AND casilla = ?",
        parametros);
    if (!conTotal) return;
    const esquema::Tabla& t = esquema::tabla(d_.tablaDatos);
    // All ten classes get a row, blank ones included, with empty texts for their amounts.
    for (int i = 1; i <= 10; ++i) {
        datos::Fila fila = clave.fila();
        fila.pon("semana", 0);
        fila.pon("casilla", casilla_);
        fila.pon("claseact", QString::number(i));
        for (int col = 0; col < grilla->Columnas(); ++col) {
            const Columna& c = grilla->tabla().columnas[size_t(col)];
            // the accept's check has refused a box that is no amount
            fila.pon(QLatin1String(c.columna),
                     Texto(activos::MontoGuardado(grilla->Caja(col, i)->Text(),
                                                  QLatin1String(c.mascaraGuardado))));
        }
        // The control number is computed from the values in the schema's column order, so it comes
        // after every other field is set and just before the insert.
        QVariantList valores;
        for (const esquema::Columna& c : t.columnas) valores << fila.valor(c.nombre);
        fila.pon("cnumero", datos::CalculaControl(valores, t.columnasControl));
        esquema::inserta(base, t.nombre, fila);
    }
}

// Opens the import form and, if it returns true, overwrites the typed boxes of all ten classes.
// Nothing is stored until the user accepts, when noCabe checks the imported texts too.
void AnexoMovimiento::cmdImportar_Click() {
    if (SoloLectura()) return;
    Resguarda([this] {
        const QVariant r =
            despachador::AbreFormulario({.Ruc = texto::Trim(Contexto.RucDeclarante),
                                         .Modo = 1,
                                         .Clave = QStringLiteral("frmImportarGastoPresent"),
                                         .Texto = casilla_,
                                         .DesdeHistorico = Contexto.DesdeHistorico,
                                         .Correlativo = Contexto.Correlativo,
                                         .Parametros = {QString(), d_.modoImportacion}});
        if (!r.toBool()) return;
        std::vector<int> tecleadas;
        for (int col = 0; col < grilla->Columnas(); ++col)
            if (grilla->tabla().columnas[size_t(col)].tecleada) tecleadas.push_back(col);
        // Imported values are numbered from 1 by typed column, not by grid column. If columns 0, 1
        // and 3 were the typed ones, column 3 would take value 3 of its row. At most nine typed
        // columns are filled.
        for (int i = 1; i <= 10; ++i)
            for (size_t k = 0; k < tecleadas.size() && k < 9; ++k)
                grilla->Caja(tecleadas[k], i)->setText(estado::ValoresImportados[size_t(i)][k + 1]);
    });
}

}  // namespace detalles
