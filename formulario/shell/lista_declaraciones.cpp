/*
 * Common base of windows that list declarations in a framed grid. The constructor moves the
 * inherited grid into the frame and ties the status bar to row changes; each activation then
 * builds the query, reloads, fits the columns and selects a row again. Derived windows supply what
 * differs through Forma, which is kept for every later reload, and through Modo, which only
 * changes texts.
 */
#include "formulario/shell/lista_declaraciones.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "comun/sentencias/sentencias.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/shell/estado.h"
#include "formulario/shell/mdifrm.h"

namespace {

const controles::DialogoLista::Nombres kNombres{
    .grilla = "grdContrib", .datos = "DtaNew", .botones = "CmdOpciones"};

// Columns as wide as their contents, the name taking the room left.
void AjustaColumnas(controles::GrillaDatos* g, const QString& nombre) {
    QHeaderView* h = g->Tabla()->horizontalHeader();
    h->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int i = 0; i < g->Columnas(); ++i)
        if (g->Columna(i).DataField().compare(nombre, Qt::CaseInsensitive) == 0)
            h->setSectionResizeMode(i, QHeaderView::Stretch);
    // The window wide enough for every column whole.
    QTableView* t = g->Tabla();
    // Adds the row header, the frame on both sides and 80 pixels to spare before the columns are
    // summed; hidden columns do not count. The window is only ever widened here, so a size the
    // user enlarged is kept.
    int ancho = t->verticalHeader()->width() + 2 * t->frameWidth() + 80;
    t->resizeColumnsToContents();
    for (int i = 0; i < h->count(); ++i)
        if (!h->isSectionHidden(i)) ancho += std::max(t->columnWidth(i), h->sectionSizeHint(i));
    QWidget* v = g->window();
    if (v->width() < ancho) v->resize(ancho, v->height());
}

}  // namespace

ListaDeclaraciones::ListaDeclaraciones(Forma forma, QWidget* padre)
    : DialogoLista(kNombres, padre), forma_(std::move(forma)) {
    HelpContextID = forma_.ayuda;
    // The cast relies on the base having built a vertical layout. The grid has to leave it before
    // it joins the frame's own layout, and the frame then goes in at position 0.
    auto* capa = static_cast<QVBoxLayout*>(layout());
    capa->removeWidget(grdContrib);
    Frame1 = new QGroupBox(forma_.marco, this);
    Frame1->setObjectName("Frame1");
    Label1 = new controles::Etiqueta(QString(), Frame1);
    Label1->setObjectName("Label1");
    auto* marco = new QVBoxLayout(Frame1);
    marco->addWidget(Label1);
    marco->addWidget(grdContrib, 1);
    capa->insertWidget(0, Frame1, 1);

    // Row changes while the window is disabled, or with no current row, leave the status bar as it
    // is.
    connect(grdContrib, &controles::GrillaDatos::RowColChange, this, [this] {
        if (isEnabled() && FilaActual() >= 0)
            ActualizaBarraEstado(Ruc(), Nombre(), estado::Ejercicio, estado::Formulario);
    });
}

void ListaDeclaraciones::cargaLista() {
    datos::Base& base = estado::Base();
    // forma_.consulta must end with the bare table name, because the alias A is joined on here as
    // text.
    QString sql =
        forma_.consulta +
        " A INNER JOIN CONT B ON A.DOC_ID_D = B.DOC_ID_D "
        "WHERE A.TIP_DOC_D = 6 AND B.TIP_DOC_D = 6 AND A.PERIODO = ? AND A.FORMULARIO = ?";
    datos::Parametros p{estado::Ejercicio, estado::Formulario};
    // Values bind by position: period, form code, then the user. The extra condition and its value
    // are therefore added together, at the end and before ORDER BY.
    if (sentencias::TipoUsuario(base, estado::UsuarioSistema) != "0") {
        sql += " AND B.USUARIO = ?";
        p << estado::UsuarioSistema;
    }
    sql += " ORDER BY " + forma_.orden;
    defineConsulta(&base, sql, p);
    Recarga();
    // Has to follow Recarga, since the widths are measured on the loaded rows.
    AjustaColumnas(grdContrib, "NOMBRE");
}

// Button 0 must already exist when a mode is given, and the constructor here does not add it. A
// null mode changes nothing.
void ListaDeclaraciones::aplicaModo(const Modo* m) {
    if (!m) return;
    setWindowTitle(m->titulo);
    (*CmdOpciones)[0]->setText(m->boton);
    Label1->setCaption(m->instruccion);
}

QString ListaDeclaraciones::Ruc() const { return TextoFila("DOC_ID_D").trimmed(); }

QString ListaDeclaraciones::Nombre() const { return TextoFila("NOMBRE").trimmed(); }

// On the first activation PosicionActual is still 0 unless the derived window set it, so the first
// row is asked for.
void ListaDeclaraciones::Form_Activate() {
    Resguarda([this] {
        cargaLista();
        // The row last opened is selected again.
        SeleccionaFila(PosicionActual);
        if (forma_.enfocaLista && grdContrib->isEnabled()) grdContrib->setFocus();
    });
    HelpContextID = forma_.ayuda;
}

// Number and name are blanked while period and form code stay on the status bar.
void ListaDeclaraciones::sale() {
    ActualizaBarraEstado(QString(), QString(), estado::Ejercicio, estado::Formulario);
    Descarga();
}
