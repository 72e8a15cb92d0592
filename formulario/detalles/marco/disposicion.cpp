/*
 * Builds and places the controls of data dialogs in Qt layouts. CuerpoEnMarco supplies a framed
 * grid, Lineas fills such a grid from a vector of Linea, and the button and tab-order helpers
 * complete the window. A Linea holds either a function that creates one control or the options of
 * a document row; the control is made only when Lineas reaches it, and the caller's pointers are
 * filled at that moment. Two small functions at the end filter a typed key and convert a date.
 */
#include "formulario/detalles/marco/disposicion.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/marco/dialogo_fila.h"

namespace detalles::disposicion {

controles::Etiqueta* Rotulo(const QString& texto, QWidget* padre, const QString& nombre) {
    auto* e = new controles::Etiqueta(texto, padre);
    e->setObjectName(nombre);
    e->setWordWrap(false);
    return e;
}

// Fixes the width, so the layout can neither stretch nor shrink the control. With an average
// character of 7 pixels, 10 characters give 7 * 10 + 12 = 82. The font is measured now; set
// another font before calling, not after.
void Ancho(QWidget* w, int caracteres) {
    w->setFixedWidth(w->fontMetrics().averageCharWidth() * caracteres + 12);
}

// Disabling stops the user's typing only; the program can still set the text. The button-face
// colour makes the box look like part of the window.
void SoloMuestra(controles::CajaTexto* caja) {
    caja->setEnabled(false);
    caja->setBackColor(controles::vbButtonFace);
}

void BloqueaLista(controles::ListaDesplegable* lista) {
    lista->setEnabled(false);
    lista->setBackColor(controles::vbButtonFace);
}

void Botones(controles::DialogoFila& dialogo, QBoxLayout* capa, bool centrada) {
    FilaBotones(capa, {dialogo.BotonAceptar(), dialogo.BotonSalir()}, centrada);
    QWidget::setTabOrder(dialogo.BotonAceptar(), dialogo.BotonSalir());
}

void Botones(controles::DialogoFila& dialogo, QBoxLayout* capa, const SitioBotones& sitio) {
    auto* fila = new QHBoxLayout;
    // The layout's left margin already moves the row, so it is taken off the wanted position: 100
    // with a margin of 11 leaves a gap of 89. A position inside the margin would come out negative
    // and is held at 0.
    fila->addSpacing(qMax(0, sitio.izquierda - capa->contentsMargins().left()));
    fila->addWidget(dialogo.BotonAceptar());
    fila->addSpacing(sitio.entre);
    fila->addWidget(dialogo.BotonSalir());
    fila->addStretch(1);
    // A minimum and not a fixed width, so a longer caption can still widen its button.
    for (QWidget* w : {static_cast<QWidget*>(dialogo.BotonAceptar()),
                       static_cast<QWidget*>(dialogo.BotonSalir())})
        w->setMinimumWidth(sitio.ancho);
    capa->addLayout(fila);
    QWidget::setTabOrder(dialogo.BotonAceptar(), dialogo.BotonSalir());
}

// The leading stretch alone pushes the buttons to the right edge; a second one after them shares
// the spare room and centres them.
void FilaBotones(QBoxLayout* capa, const std::vector<QWidget*>& botones, bool centrada) {
    auto* fila = new QHBoxLayout;
    fila->addStretch(1);
    for (QWidget* b : botones) fila->addWidget(b);
    if (centrada) fila->addStretch(1);
    capa->addLayout(fila);
}

// Links each control to the one before it; an empty or one-element list does nothing. Qt needs the
// controls to be in the same window already, so call this after they are placed.
void OrdenTab(const std::vector<QWidget*>& orden) {
    for (size_t i = 1; i < orden.size(); ++i) QWidget::setTabOrder(orden[i - 1], orden[i]);
}

Cuerpo CuerpoEnMarco(QWidget* dialogo, const QString& titulo) {
    Cuerpo c;
    // Becomes the dialog's own layout, so the dialog must not have one yet: Qt refuses a second.
    // The grid belongs to the frame inside it.
    c.raiz = new QVBoxLayout(dialogo);
    c.marco = new controles::Marco(titulo, dialogo);
    c.marco->setObjectName(QStringLiteral("Frame1"));
    c.grilla = new QGridLayout(c.marco);
    c.raiz->addWidget(c.marco);
    return c;
}

// The label takes the control's parent, so the control needs one before the call. A positive width
// counts characters and keeps the control at the left of its cells; zero or less lets it fill
// them. fila leaves pointing at the next row.
void Renglon(QGridLayout* g, int& fila, const QString& rotulo, const QString& nombreRotulo,
             QWidget* control, int ancho, int columnas) {
    g->addWidget(Rotulo(rotulo, control->parentWidget(), nombreRotulo), fila, 0);
    if (ancho > 0) {
        Ancho(control, ancho);
        g->addWidget(control, fila++, 1, 1, columnas, Qt::AlignLeft);
    } else {
        g->addWidget(control, fila++, 1, 1, columnas);
    }
}

PiezasDocumento FilaDocumento(QGridLayout* g, int fila, QWidget* padre, const FilaDoc& o) {
    PiezasDocumento d;
    d.lista = new controles::ListaDesplegable(padre, o.lista);
    if (o.anchoLista > 0) Ancho(d.lista, o.anchoLista);
    if (o.nombre) {
        d.nombre = new controles::CajaTexto(padre, o.cajaNombre);
        SoloMuestra(d.nombre);
        // Beside the list in a shared cell the name box gets only a minimum width, since it is to
        // take the room left over; in a cell of its own the width is fixed.
        if (o.anchoNombre > 0 && o.juntos)
            d.nombre->setMinimumWidth(d.nombre->fontMetrics().averageCharWidth() * o.anchoNombre);
        else if (o.anchoNombre > 0)
            Ancho(d.nombre, o.anchoNombre);
    }
    d.numero = new controles::CajaTexto(padre, o.cajaNumero);
    if (o.anchoNumero > 0) Ancho(d.numero, o.anchoNumero);
    g->addWidget(Rotulo(o.textoTipo, padre, o.rotuloTipo), fila, 0);
    int columna = 1;
    // The list moves below its label and starts at column 0, which pushes the number down as well.
    // From row 4: label in 4, list in 5, number in 6, hence three rows used.
    if (o.tipoEncima) {
        ++fila;
        columna = 0;
        d.filas = 3;
    }
    // One grid cell holds both controls here, so the list's column span and the name's label are
    // not used.
    if (o.juntos) {
        auto* tipo = new QHBoxLayout;
        tipo->addWidget(d.lista);
        if (d.nombre) tipo->addWidget(d.nombre, 1);
        g->addLayout(tipo, fila, columna);
    } else {
        g->addWidget(d.lista, fila, columna, 1, o.columnasLista,
                     o.listaLlena ? Qt::Alignment() : Qt::AlignLeft);
        // The name goes after the columns the list spans. Starting at 1 with a span of 2, its
        // label takes column 3 and the box column 4; without a label text the box itself takes
        // column 3.
        columna += o.columnasLista;
        if (!o.textoNombre.isEmpty())
            g->addWidget(Rotulo(o.textoNombre, padre, o.rotuloNombre), fila, columna++);
        if (d.nombre) g->addWidget(d.nombre, fila, columna);
    }
    g->addWidget(Rotulo(o.textoNumero, padre, o.rotuloNumero), fila + 1, 0);
    g->addWidget(d.numero, fila + 1, 1, 1, o.columnasNumero, Qt::AlignLeft);
    // Goes straight from list to number, as the name box between them is disabled.
    QWidget::setTabOrder(d.lista, d.numero);
    return d;
}

// The function keeps the address of the caller's pointer and the raw name text, and uses both only
// when Lineas runs. Both must live until then; a dialog's member and a string literal do. Until
// the row is placed the caller's pointer is not set.
Linea::Linea(controles::CajaTexto** caja, const char* nombre, const QString& rotulo,
             const char* nombreRotulo, int ancho, int columnas, bool monto)
    : crea([=](QWidget* padre) {
          *caja = new controles::CajaTexto(padre, QString::fromLatin1(nombre));
          if (monto) (*caja)->setAlignment(Qt::AlignRight);
          return *caja;
      }),
      rotulo(rotulo),
      nombreRotulo(QString::fromLatin1(nombreRotulo)),
      ancho(ancho),
      columnas(columnas) {}

Linea::Linea(controles::FechaMascara** fecha, const char* nombre, const QString& rotulo,
             const char* nombreRotulo, int ancho)
    : crea([=](QWidget* padre) {
          *fecha = new controles::FechaMascara(padre, QString::fromLatin1(nombre));
          return *fecha;
      }),
      rotulo(rotulo),
      nombreRotulo(QString::fromLatin1(nombreRotulo)),
      ancho(ancho) {}

Linea::Linea(controles::ListaDesplegable** lista, const char* nombre, const QString& rotulo,
             const char* nombreRotulo, int ancho, int columnas)
    : crea([=](QWidget* padre) {
          *lista = new controles::ListaDesplegable(padre, QString::fromLatin1(nombre));
          return *lista;
      }),
      rotulo(rotulo),
      nombreRotulo(QString::fromLatin1(nombreRotulo)),
      ancho(ancho),
      columnas(columnas) {}

// crea stays empty for a document row; the non-null documento is what Lineas goes by. The options
// are copied, so a temporary will do, and copies of the Linea share that one copy.
Linea::Linea(PiezasDocumento* documento, const FilaDoc& opciones)
    : documento(documento), opciones(std::make_shared<const FilaDoc>(opciones)) {}

// Returns the first free row, where the caller can go on placing controls. A document row that
// uses three rows followed by a plain line puts the line in row 3 and returns 4.
int Lineas(QGridLayout* g, QWidget* padre, const std::vector<Linea>& lineas) {
    int fila = 0;
    for (const Linea& l : lineas) {
        if (l.documento) {
            *l.documento = FilaDocumento(g, fila, padre, *l.opciones);
            fila += l.documento->filas;
        } else {
            // Renglon advances fila itself through its reference, while the document branch has to
            // add the rows used.
            Renglon(g, fila, l.rotulo, l.nombreRotulo, l.crea(padre), l.ancho, l.columnas);
        }
    }
    return fila;
}

// Returns the key to accept, or 0 to drop it. The upper-case form is what is tested and returned:
// 'a' (97) becomes 65 if the utility's filter lets it through. The hyphen and Enter (13) pass
// without asking that filter.
int FiltroCodigoGuion(const utilitario::Utilitario& util, int tecla) {
    tecla = QChar(tecla).toUpper().unicode();
    if (tecla == '-' || tecla == 13) return tecla;
    return util.FiltraTecla2(tecla, false, false) == 0 ? 0 : tecla;
}

// A text that is not a valid date comes back unchanged, so a caller cannot take the result for an
// ISO date without having checked the input.
QString FechaIso(const QString& ddmmyyyy) {
    const QDate f = texto::FechaDesdeDisplay(ddmmyyyy);
    return f.isValid() ? texto::FechaAIso(f) : ddmmyyyy;
}

}  // namespace detalles::disposicion
