// The declaration form's controls, built from tables in their design state,
// and the binding of the box widgets to the box model.
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "comun/texto/texto.h"
#include "formulario/controles/estilocajas.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/declaracion/frmkxi_tablas.h"

namespace declaracion {

using namespace controles;

namespace {

// The next free row of a frame's grid (label, box number, control).
int SiguienteFila(QGridLayout* g) {
    // rowCount() never shrinks and starts at 1 on an empty grid.
    return g->count() == 0 ? 0 : g->rowCount();
}

void AgregaEn(QWidget* contenedor, QWidget* w, QWidget* etiqueta = nullptr,
              QWidget* numero = nullptr) {
    if (auto* g = qobject_cast<QGridLayout*>(contenedor->layout())) {
        const int fila = SiguienteFila(g);
        if (etiqueta || numero) {
            if (etiqueta) g->addWidget(etiqueta, fila, 0);
            if (numero) g->addWidget(numero, fila, 1);
            g->addWidget(w, fila, 2);
        } else {
            g->addWidget(w, fila, 0, 1, 3);
        }
    } else if (auto* l = qobject_cast<QBoxLayout*>(contenedor->layout())) {
        if (etiqueta || numero) {
            // On a page: one row of its own, the label, the number, the box.
            auto* fila = new QWidget(contenedor);
            auto* h = new QHBoxLayout(fila);
            h->setContentsMargins(0, 0, 0, 0);
            // a label in a row of its own shows on one line
            if (auto* q = qobject_cast<QLabel*>(etiqueta)) q->setWordWrap(false);
            for (QWidget* x : {etiqueta, numero, w}) {
                if (!x) continue;
                x->setParent(fila);
                h->addWidget(x);
            }
            h->addStretch(1);
            l->addWidget(fila);
        } else {
            l->addWidget(w);
        }
    }
}

// A label that follows its input: hidden with it and, unless it is a box's
// printout label, disabled with it.
class Espejo : public QObject {
public:
    Espejo(QWidget* control, QWidget* etiqueta, bool habilitado)
        : QObject(control), etiqueta_(etiqueta), habilitado_(habilitado) {
        control->installEventFilter(this);
        etiqueta->setVisible(!control->isHidden());
        if (habilitado_) etiqueta->setEnabled(control->isEnabled());
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = static_cast<QWidget*>(o);
        switch (e->type()) {
            case QEvent::ShowToParent:
            case QEvent::HideToParent:
                etiqueta_->setVisible(!w->isHidden());
                break;
            case QEvent::EnabledChange:
                if (habilitado_) etiqueta_->setEnabled(w->isEnabled());
                break;
            default:
                break;
        }
        return false;
    }

private:
    QPointer<QWidget> etiqueta_;
    bool habilitado_;
};

// Runs once, the first time its widget is shown.
class AlMostrar : public QObject {
public:
    AlMostrar(QWidget* w, std::function<void()> f) : QObject(w), f_(std::move(f)) {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show && f_) {
            const std::function<void()> f = std::move(f_);
            f_ = nullptr;
            f();
        }
        return false;
    }

private:
    std::function<void()> f_;
};

const RotuloDiseno* RotuloDe(const QString& control) {
    static const std::map<QString, const RotuloDiseno*> m = [] {
        std::map<QString, const RotuloDiseno*> r;
        for (const RotuloDiseno& d : RotulosFrmKXI()) r[QString::fromLatin1(d.control)] = &d;
        return r;
    }();
    auto it = m.find(control);
    return it == m.end() ? nullptr : it->second;
}

// Puts `w` in the row of the label `etiqueta`, which then spans the label
// and number columns; false when the label is not in a frame's grid.
bool EnFilaDe(QWidget* etiqueta, QWidget* w) {
    auto* g = etiqueta && etiqueta->parentWidget()
                  ? qobject_cast<QGridLayout*>(etiqueta->parentWidget()->layout())
                  : nullptr;
    const int i = g ? g->indexOf(etiqueta) : -1;
    if (i < 0) return false;
    int fila = 0, columna = 0, filas = 0, columnas = 0;
    g->getItemPosition(i, &fila, &columna, &filas, &columnas);
    g->removeWidget(etiqueta);
    g->addWidget(etiqueta, fila, 0, 1, 2);
    g->addWidget(w, fila, 2);
    return true;
}

// A label of the project's own beside an input, mirrored by it.
Etiqueta* Rotulo(const QString& caption, const QString& control, QWidget* dentro) {
    auto* e = new Etiqueta(caption, dentro);
    e->setObjectName(QStringLiteral("rotulo:") + control);
    return e;
}

// Splits a page's rows into two columns side by side, the second starting
// at `primera`, each column's frames at its top.
void EnDosColumnas(QWidget* pagina, QWidget* primera) {
    auto* l = pagina ? qobject_cast<QVBoxLayout*>(pagina->layout()) : nullptr;
    const int corte = l && primera ? l->indexOf(primera) : -1;
    if (corte < 0) return;
    QList<QWidget*> filas[2];
    for (int i = 0; i < l->count(); ++i)
        if (QWidget* w = l->itemAt(i)->widget()) filas[i < corte ? 0 : 1] << w;
    auto* columnas = new QHBoxLayout;
    columnas->setSpacing(8);
    for (const QList<QWidget*>& lado : filas) {
        auto* c = new QVBoxLayout;
        c->setSpacing(l->spacing());
        for (QWidget* w : lado) {
            l->removeWidget(w);
            c->addWidget(w);
        }
        c->addStretch(1);
        columnas->addLayout(c, 1);
    }
    l->addLayout(columnas);
}

// The way to `w` through `l`'s items, a grid's item by row then column, a
// line's by its place; false when `l` does not hold it.
bool RutaEn(QLayout* l, QWidget* w, std::vector<int>& ruta) {
    auto* g = qobject_cast<QGridLayout*>(l);
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* item = l->itemAt(i);
        int fila = i, columna = 0, filas = 0, columnas = 0;
        if (g) g->getItemPosition(i, &fila, &columna, &filas, &columnas);
        if (item->widget() != w && !item->layout()) continue;
        ruta.push_back(fila);
        ruta.push_back(columna);
        if (item->widget() == w || RutaEn(item->layout(), w, ruta)) return true;
        ruta.resize(ruta.size() - 2);
    }
    return false;
}

// A widget's place as the user reads the window: from the window down, at
// each container its item's place in the layout (frame by frame, top to
// bottom, left to right); a container with no layout (a scroll area's view,
// a tab strip) adds nothing, so that a page keeps its places when it comes
// to scroll. Its place among its parent's children tells two apart last.
std::vector<int> LugarDeLectura(QWidget* w) {
    std::vector<std::vector<int>> tramos;
    for (QWidget* c = w; c && !c->isWindow(); c = c->parentWidget()) {
        QWidget* padre = c->parentWidget();
        std::vector<int> tramo;
        if (padre->layout() && !RutaEn(padre->layout(), c, tramo))
            tramo = {1 << 20, int(padre->children().indexOf(c))};
        tramos.push_back(std::move(tramo));
    }
    std::vector<int> r;
    for (auto it = tramos.rbegin(); it != tramos.rend(); ++it)
        r.insert(r.end(), it->begin(), it->end());
    if (w->parentWidget()) r.push_back(int(w->parentWidget()->children().indexOf(w)));
    return r;
}

// What takes the focus for `w` (a grid's table).
QWidget* QuienEnfoca(QWidget* w) {
    while (w->focusProxy()) w = w->focusProxy();
    return w;
}

QGridLayout* RejillaDe(QWidget* w) {
    auto* g = new QGridLayout(w);
    g->setColumnStretch(0, 1);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);
    return g;
}

}  // namespace

void FrmKXI::registra(QWidget* w) {
    controles_[w->objectName()] = w;
    nombres_ << w->objectName();
}

void FrmKXI::coloca(QWidget* contenedor) {
    auto it = pendientes_.find(contenedor);
    if (it == pendientes_.end()) return;
    QWidget* padre = it->second;
    pendientes_.erase(it);
    coloca(padre);
    AgregaEn(padre, contenedor);
}

QWidget* FrmKXI::pagina(const QString& tira, int pagina) const {
    return contenedor(tira + u':' + QString::number(pagina));
}

QWidget* FrmKXI::contenedor(const QString& padre) const {
    auto it = contenidos_.find(padre);
    return it == contenidos_.end() ? nullptr : it->second;
}

void FrmKXI::construyeControles() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(3);

    // Tab strips and their pages; a page that does not fit scrolls.
    for (const TiraDiseno& t : TirasFrmKXI()) {
        const QString nombre = QString::fromLatin1(t.nombre);
        QWidget* dentro = *t.padre ? contenedor(QString::fromLatin1(t.padre)) : this;
        auto* tira = new Pestanas(dentro, nombre);
        if (dentro == this)
            raiz->addWidget(tira, 1);
        else
            AgregaEn(dentro, tira);
        tira->setPestanasPorFila(t.porFila);
        // its pages scroll: showing the first needs no measure of the others
        tira->setMideVistas(true);
        int i = 0;
        for (const char* caption : t.paginas) {
            QWidget* pag = tira->agregaPestana(QString::fromUtf8(caption));
            auto* lp = new QVBoxLayout(pag);
            lp->setContentsMargins(0, 0, 0, 0);
            // its scroll area comes when the page first opens (desliza)
            auto* contenido = new QWidget(pag);
            contenido->setObjectName(nombre + QStringLiteral("_pagina%1").arg(i));
            auto* lc = new QVBoxLayout(contenido);
            lc->setContentsMargins(4, 4, 4, 4);
            lc->setSpacing(4);
            lp->addWidget(contenido);
            contenidos_[nombre + u':' + QString::number(i)] = contenido;
            sinDeslizar_.insert(contenido);
            if (i == 0) {
                // the page open when the form shows scrolls now, while it is
                // empty and nothing measures it
                desliza(contenido);
            } else {
                new AlMostrar(contenido, [this, contenido] {
                    // shown by a way no opening saw: scrolls once this showing is over
                    QMetaObject::invokeMethod(
                        this, [this, contenido] { desliza(contenido); }, Qt::QueuedConnection);
                });
            }
            ++i;
        }
        registra(tira);
        if (nombre == QLatin1String("SSTab1")) SSTab1 = tira;
        if (nombre == QLatin1String("SSTab2")) SSTab2 = tira;
        if (nombre == QLatin1String("SSTab3")) SSTab3 = tira;
        if (nombre == QLatin1String("SSTab4")) SSTab4 = tira;
        if (nombre == QLatin1String("SSTab6")) SSTab6 = tira;
        if (nombre == QLatin1String("SSTab7")) SSTab7 = tira;
        if (nombre == QLatin1String("sTabInvestigacion")) sTabInvestigacion = tira;
    }

    // Frames, each a grid of rows (label, box number, control).
    for (const MarcoDiseno& m : MarcosFrmKXI()) {
        const QString nombre = QString::fromLatin1(m.nombre);
        QWidget* dentro = contenedor(QString::fromLatin1(m.padre));
        Q_ASSERT_X(dentro, m.nombre, "frame without a container");
        auto* marco = new controles::Marco(QString::fromUtf8(m.caption), dentro);
        marco->setObjectName(nombre);
        RejillaDe(marco);
        // A frame inside a frame takes its place among its parent's rows
        // when its first control is built (see coloca).
        if (qobject_cast<controles::Marco*>(dentro))
            pendientes_[marco] = dentro;
        else
            AgregaEn(dentro, marco);
        contenidos_[nombre] = marco;
        registra(marco);
        const int i = IndiceDeNombre(nombre);
        if (ArregloDeNombre(nombre) == QLatin1String("Frame1") && i >= 0) Frame1[i] = marco;
        if (m.oculto) marco->setVisible(false);
        if (m.deshabilitado) marco->setEnabled(false);
    }

    // Every other control, in its design state. The elements of one option
    // family or button array, and a frame's single buttons, stand side by side.
    std::map<std::pair<QWidget*, QString>, QWidget*> filas;
    auto filaDe = [&](QWidget* dentro, const QString& arreglo) {
        QWidget*& f = filas[{dentro, arreglo}];
        if (!f) {
            f = new QWidget(dentro);
            auto* h = new QHBoxLayout(f);
            h->setContentsMargins(0, 0, 0, 0);
            h->addStretch(1);
            AgregaEn(dentro, f);
        }
        return f;
    };
    for (const ControlDiseno& c : ControlesFrmKXI()) {
        QWidget* dentro = contenedor(QString::fromLatin1(c.padre));
        Q_ASSERT_X(dentro, c.nombre, "control without a container");
        coloca(dentro);
        const QString arreglo = QString::fromLatin1(c.nombre);
        QWidget* fila = nullptr;
        if (c.tipo == TipoControl::Opcion || (c.tipo == TipoControl::Boton && c.indice >= 0)) {
            fila = filaDe(dentro, arreglo);
            dentro = fila;
        } else if (c.tipo == TipoControl::Boton) {
            // A frame's single buttons side by side at their own width, as
            // an array's, rather than each a bar across the page.
            fila = filaDe(dentro, QString());
            dentro = fila;
        }
        const QString nombre = c.indice >= 0 ? NombreElemento(arreglo, c.indice) : arreglo;
        const QString caption = QString::fromUtf8(c.caption);
        QWidget* w = nullptr;
        switch (c.tipo) {
            case TipoControl::Etiqueta: {
                auto* e = new Etiqueta(caption, dentro);
                e->setWordWrap(true);
                if (c.indice >= 0 && arreglo == QLatin1String("Label1")) Label1[c.indice] = e;
                if (c.indice >= 0 && arreglo == QLatin1String("lblTab2")) lblTab2[c.indice] = e;
                w = e;
                break;
            }
            case TipoControl::Opcion: {
                FamiliaOpciones*& f = familias_[arreglo];
                if (!f) f = new FamiliaOpciones(arreglo, this);
                BotonOpcion* b = f->agrega(c.indice, caption, dentro);
                if (c.estado & Seleccionado) b->setValue(true);
                w = b;
                break;
            }
            case TipoControl::Verificacion: {
                auto* v = new CasillaVerificacion(caption, dentro);
                if (c.estado & Seleccionado) v->setValue(CasillaVerificacion::vbChecked);
                w = v;
                break;
            }
            case TipoControl::Lista: {
                auto* l = new ListaDesplegable(dentro, nombre);
                if (c.estado & FondoGris) l->setBackColor(vbButtonFace);
                w = l;
                break;
            }
            case TipoControl::Texto: {
                auto* t = new CajaTexto(dentro, nombre);
                if (c.largo > 0) {
                    t->setMaxLength(c.largo);
                    // as wide as its longest text, up to forty characters
                    t->setMinimumWidth(
                        t->fontMetrics().averageCharWidth() * std::min(c.largo + 1, 40) + 12);
                }
                if (!caption.isEmpty()) t->setText(caption);
                if (c.estado & FondoGris) t->setBackColor(vbButtonFace);
                if (c.estado & Bloqueado) t->setLocked(true);
                w = t;
                break;
            }
            case TipoControl::Fecha: {
                auto* f = new FechaMascara(dentro, nombre);
                if (c.estado & FondoGris) f->setBackColor(vbButtonFace);
                w = f;
                break;
            }
            case TipoControl::Boton: {
                ArregloBotones*& a = arreglosBotones_[arreglo];
                if (c.indice >= 0) {
                    if (!a) a = new ArregloBotones(arreglo, this);
                    w = a->agrega(c.indice, caption, dentro);
                } else {
                    auto* b = new BotonComando(caption, dentro);
                    b->setObjectName(nombre);
                    w = b;
                }
                break;
            }
            case TipoControl::Grilla: {
                // Its place and design state until its page is first shown
                // or it is asked for (construyeGrilla).
                auto* lugar = new QWidget(dentro);
                lugar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
                new AlMostrar(lugar, [this, nombre] { construyeGrilla(nombre); });
                grillasPendientes_[nombre] = {lugar, {}};
                w = lugar;
                break;
            }
            case TipoControl::Datos: {
                // A data control has no face; it starts with no record source.
                datos_[nombre] = new ControlDatos(this, nombre);
                continue;
            }
        }
        w->setObjectName(c.tipo == TipoControl::Grilla ? QStringLiteral("lugar:") + nombre
                                                       : nombre);
        if (c.estado & Deshabilitado) w->setEnabled(false);
        if (c.estado & Oculto) w->setVisible(false);
        const RotuloDiseno* rotulo = RotuloDe(nombre);
        if (fila) {
            auto* h = static_cast<QHBoxLayout*>(fila->layout());
            h->insertWidget(h->count() - 1, w);
        } else if (rotulo && *rotulo->caption) {
            auto* e = Rotulo(QString::fromUtf8(rotulo->caption), nombre, dentro);
            // A list shows its longest entries whole, measured in the font in use.
            if (c.tipo == TipoControl::Lista)
                w->setMinimumWidth(w->fontMetrics().horizontalAdvance(QString(25, u'X')));
            AgregaEn(dentro, w, e);
            new Espejo(w, e, true);
        } else if (c.tipo == TipoControl::Lista ||
                   !(rotulo && EnFilaDe(Control(QString::fromLatin1(rotulo->etiqueta)), w))) {
            // A list stands under its designed label, the frame's width.
            AgregaEn(dentro, w);
        }
        if (c.tipo == TipoControl::Grilla)
            nombres_ << nombre;
        else
            registra(w);
    }

    // A family whose captions do not fit beside each other stands in a
    // column, so that a narrow window cuts none.
    for (const auto& [clave, f] : filas)
        if (f->sizeHint().width() > TwipsAPixeles(7500))
            static_cast<QBoxLayout*>(f->layout())->setDirection(QBoxLayout::TopToBottom);

    // The help line: two read-only lines with the button face.
    for (CajaTexto** linea : {&TxtAyuda, &TxtAyuda1}) {
        *linea = new CajaTexto(
            this, linea == &TxtAyuda ? QStringLiteral("TxtAyuda") : QStringLiteral("TxtAyuda1"));
        (*linea)->setLocked(true);
        (*linea)->setBackColor(vbButtonFace);
        (*linea)->setFocusPolicy(Qt::NoFocus);
        raiz->addWidget(*linea);
        registra(*linea);
    }
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    const struct {
        BotonComando** boton;
        const char* nombre;
        const char* caption;
    } pie[] = {{&CmdGrabar, "CmdGrabar", "&Grabar"},
               {&CmdValidar, "CmdValidar", "&Validar"},
               {&CmdCancelar, "CmdCancelar", "&Salir"}};
    for (const auto& p : pie) {
        *p.boton = new BotonComando(QString::fromUtf8(p.caption), this);
        (*p.boton)->setObjectName(QString::fromLatin1(p.nombre));
        botones->addWidget(*p.boton);
        registra(*p.boton);
    }
    raiz->addLayout(botones);
}

// ----------------------------------------------------------------- grids

GrillaDatos* FrmKXI::construyeGrilla(const QString& nombre) {
    auto it = grillasPendientes_.find(nombre);
    if (it == grillasPendientes_.end()) return Control<GrillaDatos>(nombre);
    GrillaPendiente p = std::move(it->second);
    grillasPendientes_.erase(it);
    QWidget* lugar = p.lugar;
    QWidget* dentro = lugar->parentWidget();
    auto* grilla = new GrillaDatos(dentro, nombre);
    // the place's state, the design's or what a form-wide step gave it
    if (lugar->testAttribute(Qt::WA_ForceDisabled)) grilla->setEnabled(false);
    const bool oculta = lugar->testAttribute(Qt::WA_WState_ExplicitShowHide) && lugar->isHidden();
    if (QLayout* l = dentro->layout()) delete l->replaceWidget(lugar, grilla);
    lugar->hide();
    lugar->deleteLater();
    controles_[nombre] = grilla;
    // Over its data control, with its designed columns and the value lists
    // fixed at design.
    for (const GrillaDiseno& g : GrillasFrmKXI()) {
        if (nombre != QLatin1String(g.grilla)) continue;
        grilla->setDataSource(Datos(QString::fromLatin1(g.datos)));
        for (const ColumnaDiseno& c : g.columnas)
            grilla->AgregaColumna(QString::fromUtf8(c.caption), QString::fromLatin1(c.campo));
        for (const ValorDiseno& v : g.valores)
            grilla->Columna(v.columna).AgregaValor(QString::fromLatin1(v.valor),
                                                   QString::fromUtf8(v.texto));
    }
    if (!enCadena_.empty()) encadena(grilla);
    for (const auto& paso : p.pasos) paso(*grilla);
    if (oculta)
        grilla->setVisible(false);
    else if (dentro->isVisible())
        grilla->show();
    return grilla;
}

void FrmKXI::enGrilla(const QString& nombre, std::function<void(GrillaDatos&)> paso) {
    auto it = grillasPendientes_.find(nombre);
    if (it != grillasPendientes_.end()) {
        it->second.pasos.push_back(std::move(paso));
        return;
    }
    auto* g = Control<GrillaDatos>(nombre);
    if (!g) faltaNombre(nombre);
    paso(*g);
}

// ----------------------------------------------------------------- boxes

void FrmKXI::enlazaCasillas() {
    // Each box's place is kept now, in the table's order, as building them
    // all would take it; the widgets come when their frame or page opens.
    for (const FilaCasilla& f : TablaCasillas()) {
        if (!*f.tira) continue;  // lives in the model only
        QWidget* dentro = *f.marco ? contenedor(QString::fromLatin1(f.marco))
                                   : pagina(QString::fromLatin1(f.tira), f.pagina);
        Q_ASSERT_X(dentro, "txtValor", "box without a container");
        coloca(dentro);
        CajaPendiente p{f.numero, nullptr, nullptr, -1, false};
        auto* g = qobject_cast<QGridLayout*>(dentro->layout());
        const RotuloDiseno* rotulo = RotuloDe(QStringLiteral("txtValor(%1)").arg(f.numero));
        QWidget* disenada =
            rotulo && *rotulo->etiqueta ? Control(QString::fromLatin1(rotulo->etiqueta)) : nullptr;
        const int enDeuda = filaEnDeuda(f.numero, dentro);
        if (enDeuda >= 0) {
            p.fila = enDeuda;
            p.deuda = true;
        } else if (auto* gr = disenada && disenada->parentWidget()
                                  ? qobject_cast<QGridLayout*>(disenada->parentWidget()->layout())
                                  : nullptr;
                   gr && gr->indexOf(disenada) >= 0) {
            // The designed label holds the row, in the label's frame; the
            // number stands beside the box.
            int c = 0, fs = 0, cs = 0;
            gr->getItemPosition(gr->indexOf(disenada), &p.fila, &c, &fs, &cs);
            p.rotulo = disenada;
            dentro = disenada->parentWidget();
            g = gr;
        } else {
            // A row of its own: the designed label where there is one, else the
            // printout's.
            p.hueco = new QSpacerItem(0, 0);
            if (g) {
                p.fila = SiguienteFila(g);
                g->addItem(p.hueco, p.fila, 2);
            } else if (auto* l = qobject_cast<QBoxLayout*>(dentro->layout())) {
                l->addItem(p.hueco);
            }
        }
        if (g && p.fila >= 0) filasDeuda_[f.numero] = {dentro, p.fila};
        if (cajasPendientes_[dentro].empty())
            new AlMostrar(dentro, [this, dentro] { construyeCajas(dentro); });
        cajasPendientes_[dentro].push_back(p);
        contenedorDeCaja_[f.numero] = dentro;
        nombres_ << QStringLiteral("txtValor(%1)").arg(f.numero);
    }
    cajasValor.Falta = [this](int n) {
        auto it = contenedorDeCaja_.find(n);
        if (it != contenedorDeCaja_.end()) construyeCajas(it->second);
    };
    // A page about to open on the window shown builds the boxes that show
    // with it (the window's own showing builds those of the pages open then).
    for (const TiraDiseno& t : TirasFrmKXI()) {
        auto* tira = Control<Pestanas>(QString::fromLatin1(t.nombre));
        connect(tira, &Pestanas::Abriendo, this, [this, tira](int i) {
            QWidget* pag = tira->Pagina(i);
            if (pag && isVisible()) preparaVisiblesEn(pag);
        });
    }

    while (!pendientes_.empty()) coloca(pendientes_.begin()->first);

    // The general data in two columns: the taxpayer, the order number, the
    // amendment and the regime beside the plan and the questions, so that
    // the first page shows whole on a small screen.
    EnDosColumnas(contenedor(QStringLiteral("SSTab2:0")), Control(QStringLiteral("FraPlan")));

    // A page's frames keep their own height, at its top; a page with a grid
    // gives the grid the room left.
    for (const auto& [clave, w] : contenidos_) {
        if (!clave.contains(u':')) continue;
        auto* l = qobject_cast<QVBoxLayout*>(w->layout());
        const bool conGrilla =
            std::any_of(grillasPendientes_.begin(), grillasPendientes_.end(),
                        [w = w](const auto& p) { return w->isAncestorOf(p.second.lugar); });
        if (l && !conGrilla) l->addStretch(1);
    }

    // The focus chain in reading order, the boxes taking their places among
    // their labels' neighbours as they are built, the buttons last.
    for (const auto& [nombre, w] : controles_)
        if (w && w->focusPolicy() != Qt::NoFocus && w->window() == this &&
            !qobject_cast<Pestanas*>(w))
            enCadena_.emplace(LugarDeLectura(w), w);
    QWidget* previo = nullptr;
    for (const auto& [lugar, w] : enCadena_) {
        if (previo) QWidget::setTabOrder(previo, QuienEnfoca(w));
        previo = QuienEnfoca(w);
    }

    // Model to widget: a stored text, a changed flag.
    casillas.MuestraTexto = [this](int n, const QString& t) {
        if (CajaTexto* c = cajasValor.hecho(n)) c->setText(t);
    };
    casillas.MuestraAspecto = [this](int n) { muestraAspecto(n); };
    // Widget to model: the model runs the reaction; the mirror back is an
    // equal text and raises nothing.
    connect(&cajasValor, &ArregloCajas::Change, this, [this](int n) {
        reaccionUsuario([&] { casillas.txtValor[n].setText(cajasValor[n]->Text()); });
    });
    connect(&cajasValor, &ArregloCajas::GotFocus, this,
            [this](int n) { reaccionUsuario([&] { casillas.txtValor_GotFocus(n); }); });
    connect(&cajasValor, &ArregloCajas::LostFocus, this,
            [this](int n) { reaccionUsuario([&] { casillas.txtValor_LostFocus(n); }); });
    connect(&cajasValor, &ArregloCajas::DblClick, this, &FrmKXI::txtValor_DblClick);
    connect(&cajasValor, &ArregloCajas::MouseMove, this, &FrmKXI::txtValor_MouseMove);
    cajasValor.KeyPress = [this](int Index, int& KeyAscii) { txtValor_KeyPress(Index, KeyAscii); };

    casillas.Change = [this](int n) { txtValor_Change(n); };
    casillas.PerdidaFoco113 = [this] { Casilla113_LostFocus(); };
    casillas.ItemTipoDocRepLegal = [this] {
        auto* l = Control<ListaDesplegable>(QStringLiteral("cboTipDocRepLegal"));
        return l ? l->Text() : QString();
    };
}

int FrmKXI::filaEnDeuda(int n, QWidget* dentro) {
    if (dentro->objectName() != QLatin1String("Frame1(4)")) return -1;
    auto* g = qobject_cast<QGridLayout*>(dentro->layout());
    if (!g) return -1;
    for (const ParDeuda& p : ParesDeudaFrmKXI()) {
        if (p.itf == n && p.renta) {
            // The ITF box beside its concept's income-tax box.
            auto it = filasDeuda_.find(p.renta);
            return it == filasDeuda_.end() || it->second.first != dentro ? -1 : it->second.second;
        }
        if (p.renta == n || (p.itf == n && !p.renta)) {
            if (!ControlSiHay(QStringLiteral("lblDeudaRenta"))) {
                // The columns' headings, once, above the first concept.
                const int fila = SiguienteFila(g);
                auto* r = new Etiqueta(QStringLiteral("Renta"), dentro);
                r->setObjectName(QStringLiteral("lblDeudaRenta"));
                auto* t = new Etiqueta(QStringLiteral("ITF"), dentro);
                t->setObjectName(QStringLiteral("lblDeudaITF"));
                r->setAlignment(Qt::AlignCenter);
                t->setAlignment(Qt::AlignCenter);
                g->addWidget(r, fila, 1, 1, 2);
                g->addWidget(t, fila, 3, 1, 2);
                registra(r);
                registra(t);
            }
            return -1;
        }
    }
    return -1;
}

void FrmKXI::construyeCaja(QWidget* dentro, const CajaPendiente& p) {
    const int n = p.numero;
    CajaTexto* caja = cajasValor.agrega(n, dentro);
    // a keystroke's cascade repaints many boxes: their panels are copied
    if (QStyle* estilo = controles::EstiloCajas()) caja->setStyle(estilo);
    caja->setMinimumWidth(110);
    caja->setMaximumWidth(150);
    auto* numero = new Etiqueta(QString::number(n), dentro);
    numero->setObjectName(QStringLiteral("lblNumCasilla(%1)").arg(n));
    new Espejo(caja, numero, false);
    auto* g = qobject_cast<QGridLayout*>(dentro->layout());
    if (p.deuda) {
        g->addWidget(numero, p.fila, 3);
        g->addWidget(caja, p.fila, 4);
    } else if (p.rotulo) {
        g->removeWidget(p.rotulo);
        g->addWidget(p.rotulo, p.fila, 0);
        g->addWidget(numero, p.fila, 1);
        g->addWidget(caja, p.fila, 2);
    } else {
        const FilaCasilla* f = FilaDeCasilla(n);
        const RotuloDiseno* rotulo = RotuloDe(QStringLiteral("txtValor(%1)").arg(n));
        const QString caption = rotulo && *rotulo->caption
                                    ? QString::fromUtf8(rotulo->caption)
                                    : texto::Trim(QString::fromUtf8(f->etiqueta));
        auto* etiqueta = new Etiqueta(caption, dentro);
        etiqueta->setObjectName(QStringLiteral("lblCasilla(%1)").arg(n));
        etiqueta->setWordWrap(true);
        new Espejo(caja, etiqueta, false);
        if (g) {
            g->removeItem(p.hueco);
            delete p.hueco;
            g->addWidget(etiqueta, p.fila, 0);
            g->addWidget(numero, p.fila, 1);
            g->addWidget(caja, p.fila, 2);
        } else if (auto* l = qobject_cast<QBoxLayout*>(dentro->layout())) {
            // On a page: one row of its own, the label, the number, the box.
            const int i = l->indexOf(p.hueco);
            delete l->takeAt(i);
            auto* fila = new QWidget(dentro);
            auto* h = new QHBoxLayout(fila);
            h->setContentsMargins(0, 0, 0, 0);
            etiqueta->setWordWrap(false);  // a label in a row of its own shows on one line
            for (QWidget* x : {static_cast<QWidget*>(etiqueta), static_cast<QWidget*>(numero),
                               static_cast<QWidget*>(caja)}) {
                x->setParent(fila);
                h->addWidget(x);
            }
            h->addStretch(1);
            l->insertWidget(i, fila);
            if (dentro->isVisible()) fila->show();
        }
    }
    controles_[caja->objectName()] = caja;
    muestraAspecto(n, true);
    const QString t = casillas.txtValor[n].Text();
    if (!t.isEmpty()) caja->setText(t);
    encadena(caja);
    // a sent declaration's read-only view is the form's own, in the model's
    // aspect (locked, enabled), not the window base's
    if (SoloLectura()) PermiteEnSoloLectura(caja);
    if (dentro->isVisible()) caja->show();
}

void FrmKXI::encadena(QWidget* w) {
    // in the focus chain after the control the user reads before it
    auto lugar = enCadena_.insert_or_assign(LugarDeLectura(w), w).first;
    auto previo = lugar;
    while (previo != enCadena_.begin() && !(--previo)->second) {
    }
    if (previo != lugar && previo->second) {
        QWidget::setTabOrder(QuienEnfoca(previo->second), QuienEnfoca(w));
    } else {
        for (auto siguiente = std::next(lugar); siguiente != enCadena_.end(); ++siguiente)
            if (siguiente->second) {
                QWidget::setTabOrder(QuienEnfoca(w), QuienEnfoca(siguiente->second));
                break;
            }
    }
    // A grid built late stands where the chain ended when it was made (after
    // the buttons), its table moved away: Tab would stop there and give the
    // table the focus out of turn, so it goes right before its table.
    QWidget* tabla = QuienEnfoca(w);
    if (tabla == w || !w->isAncestorOf(tabla)) return;
    QWidget* antes = tabla->previousInFocusChain();
    const Qt::FocusPolicy propia = w->focusPolicy();
    w->setFocusProxy(nullptr);  // else the toolkit would move the table again
    w->setFocusPolicy(Qt::StrongFocus);
    QWidget::setTabOrder(antes, w);
    QWidget::setTabOrder(w, tabla);
    w->setFocusPolicy(propia);
    w->setFocusProxy(tabla);
}

void FrmKXI::construyeCajas(QWidget* dentro) {
    auto it = cajasPendientes_.find(dentro);
    if (it == cajasPendientes_.end()) return;
    const std::vector<CajaPendiente> pendientes = std::move(it->second);
    cajasPendientes_.erase(it);
    for (const CajaPendiente& p : pendientes) {
        contenedorDeCaja_.erase(p.numero);
        construyeCaja(dentro, p);
    }
}

void FrmKXI::desliza(QWidget* contenido) {
    if (!sinDeslizar_.erase(contenido)) return;
    QWidget* pag = contenido->parentWidget();
    auto* desliza = new QScrollArea(pag);
    desliza->setWidgetResizable(true);
    desliza->setFrameShape(QFrame::NoFrame);
    // the view follows the focus: the area itself is no Tab stop
    desliza->setFocusPolicy(Qt::NoFocus);
    controles::SigueAlFoco(desliza);
    delete pag->layout()->replaceWidget(contenido, desliza);
    desliza->setWidget(contenido);
    if (pag->isVisible()) desliza->show();
}

void FrmKXI::preparaVisiblesEn(QWidget* raiz) {
    // A page scrolls when it does not fit; a page that opens gets its
    // scroll area first, then its boxes.
    std::vector<QWidget*> paginas;
    for (QWidget* c : sinDeslizar_)
        if (c == raiz || (raiz->isAncestorOf(c) && c->isVisibleTo(raiz))) paginas.push_back(c);
    for (QWidget* c : paginas) desliza(c);
    std::vector<QWidget*> listos;
    for (const auto& [dentro, cajas] : cajasPendientes_)
        if (dentro == raiz || (raiz->isAncestorOf(dentro) && dentro->isVisibleTo(raiz)))
            listos.push_back(dentro);
    for (QWidget* d : listos) construyeCajas(d);
}

void FrmKXI::setVisible(bool visible) {
    if (visible && !isVisible() && Carga()) preparaVisiblesEn(this);
    Ventana::setVisible(visible);
}

void FrmKXI::muestraAspecto(int n, bool primera) {
    CajaTexto* c = cajasValor.hecho(n);
    if (!c) return;
    const Casillas::Caja b = casillas.txtValor[n];
    c->setEnabled(b.Enabled());
    c->setLocked(b.Locked());
    // A colour or an alignment set again repaints the box: a cascade sets
    // many of them unchanged. The first time the colour goes in whole (its
    // disabled shade too).
    if (primera || c->BackColor() != b.BackColor()) c->setBackColor(b.BackColor());
    c->setMaxLength(b.MaxLength());
    const Qt::Alignment alineacion =
        (b.AlineadaIzquierda() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    if (c->alignment() != alineacion) c->setAlignment(alineacion);
}

}  // namespace declaracion
