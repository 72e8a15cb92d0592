#include "formulario/controles/grilla.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/texto/texto.h"
#include "formulario/controles/controldatos.h"

namespace controles {

namespace {

// The caption with a break opportunity (a zero-width space) inside each word
// wider than `ancho`, so that the heading wraps the word instead of cutting it.
QString PartePalabrasLargas(const QString& caption, const QFontMetrics& fm, int ancho) {
    // a column shut to nothing shows no heading to wrap
    if (ancho < 3 * fm.averageCharWidth()) return caption;
    QString r;
    r.reserve(caption.size() + 8);
    const QStringList palabras = caption.split(u' ');
    for (int i = 0; i < palabras.size(); ++i) {
        if (i > 0) r += u' ';
        const QString& p = palabras[i];
        if (fm.horizontalAdvance(p) <= ancho) {
            r += p;
            continue;
        }
        QString trozo;
        for (QChar c : p) {
            if (!trozo.isEmpty() && fm.horizontalAdvance(trozo + c) > ancho) {
                r += trozo + QChar(0x200B);
                trozo.clear();
            }
            trozo += c;
        }
        r += trozo;
    }
    return r;
}

// What a heading's text leaves of its section's width.
constexpr int kMargenEncabezado = 8;

int PalabraMasAncha(const QString& caption, const QFontMetrics& fm) {
    int r = 0;
    for (const QString& p : caption.split(u' ')) r = std::max(r, fm.horizontalAdvance(p));
    return r;
}

bool esNumero(const QVariant& v) {
    const int t = v.typeId();
    return t != QMetaType::QString && t != QMetaType::QByteArray && t != QMetaType::Bool &&
           v.canConvert<double>();
}

// The toolkit's comparison of two variants: two numbers, or a number and a
// numeric text, compare as numbers; two texts compare exactly.
bool igualesComoVariantes(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    const bool an = esNumero(a), bn = esNumero(b);
    if (an && bn) return a.toDouble() == b.toDouble();
    if (an || bn) {
        bool ok = false;
        const double t = (an ? b : a).toString().toDouble(&ok);
        return ok && t == (an ? a : b).toDouble();
    }
    return datos::TextoDe(a) == datos::TextoDe(b);
}

// Stored dates are ISO text; the grid shows the displayed form, the date
// alone when a time follows it (the rows' order, not the cell, needs the time).
QString textoParaMostrar(const QVariant& v) {
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        if ((s.size() == 10 || s.size() == 19) && s.at(4) == QLatin1Char('-') &&
            s.at(7) == QLatin1Char('-')) {
            const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
            if (d.isValid() && (s.size() == 10 || s.at(10) == QLatin1Char(' ')))
                return d.toString(QStringLiteral("dd/MM/yyyy"));
        }
        return s;
    }
    return datos::TextoDe(v);
}

}  // namespace

// ---------------------------------------------------------------------------

class ModeloGrilla : public QAbstractTableModel {
public:
    explicit ModeloGrilla(GrillaDatos* g) : QAbstractTableModel(g), g_(g) {}

    int rowCount(const QModelIndex& p = QModelIndex()) const override {
        return p.isValid() ? 0 : filas_;
    }
    int columnCount(const QModelIndex& p = QModelIndex()) const override {
        return p.isValid() ? 0 : columnas_;
    }
    QVariant data(const QModelIndex& i, int rol) const override {
        if (!i.isValid()) return QVariant();
        if (rol == Qt::DisplayRole) {
            // a row read while painting: a failed read shows an empty cell
            try {
                return g_->TextoCelda(i.row(), i.column());
            } catch (const datos::ErrorBase&) {
                return QString();
            }
        }
        if (rol == Qt::ToolTipRole) {
            // a cell cut at its column's width shows its whole text on hover
            QString t;
            try {
                t = g_->TextoCelda(i.row(), i.column());
            } catch (const datos::ErrorBase&) {
                return QVariant();
            }
            if (t.isEmpty() || !cortado(t, i.column())) return QVariant();
            return t;
        }
        if (rol == Qt::TextAlignmentRole && i.column() < g_->Columnas())
            return int(g_->columnas_[size_t(i.column())]->Alignment());
        return QVariant();
    }
    bool cortado(const QString& t, int columna) const;
    QVariant headerData(int s, Qt::Orientation o, int rol) const override {
        if (o == Qt::Horizontal && rol == Qt::DisplayRole && s >= 0 && s < g_->Columnas()) {
            const ColumnaGrilla& c = *g_->columnas_[size_t(s)];
            const auto& m = c.medida_;
            return !m.mostrado.isEmpty() && m.caption == c.Caption() ? m.mostrado : c.Caption();
        }
        if (o == Qt::Vertical && rol == Qt::DisplayRole) return QString();
        return QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    // The view learns the rows and columns only here: a hidden grid's view
    // keeps those of its last reset till it is shown.
    void reinicia(const std::function<void()>& cambio) {
        beginResetModel();
        cambio();
        filas_ = g_->Filas();
        columnas_ = g_->Columnas();
        endResetModel();
    }
    void columnaNueva(int i) {
        beginInsertColumns(QModelIndex(), i, i);
        columnas_ = g_->Columnas();
        endInsertColumns();
    }
    void encabezadoCambiado(int i) {
        if (i < columnas_) emit headerDataChanged(Qt::Horizontal, i, i);
    }
    void columnaCambiada(int i) {
        if (i < columnas_) emit headerDataChanged(Qt::Horizontal, i, i);
        celdasCambiadas(i);
    }
    void celdasCambiadas(int i) {
        if (i < columnas_ && filas_ > 0) emit dataChanged(index(0, i), index(filas_ - 1, i));
    }

private:
    GrillaDatos* g_;
    int filas_ = 0;
    int columnas_ = 0;
};

// A heading of fixed size (the record selector's width, the headings'
// height) needs no measure of its sections, which Qt takes again for up to
// two hundred of them each time the rows or columns change.
//
// A column the header sizes itself (to its contents, stretched) takes back
// any width given by a resize: its heading's longest word is in its size
// hint instead, so a column sized to its contents is never narrower.
class EncabezadoGrilla : public QHeaderView {
public:
    EncabezadoGrilla(Qt::Orientation o, GrillaDatos* g, QWidget* parent)
        : QHeaderView(o, parent), g_(g) {
        setSectionsClickable(true);
        setHighlightSections(true);
    }
    QSize sizeHint() const override {
        if (orientation() == Qt::Vertical && minimumWidth() == maximumWidth())
            return QSize(minimumWidth(), defaultSectionSize());
        if (orientation() == Qt::Horizontal && minimumHeight() == maximumHeight())
            return QSize(defaultSectionSize(), minimumHeight());
        return QHeaderView::sizeHint();
    }

protected:
    QSize sectionSizeFromContents(int i) const override {
        QSize s = QHeaderView::sectionSizeFromContents(i);
        if (orientation() == Qt::Horizontal && i < g_->Columnas())
            s.setWidth(std::max(s.width(), g_->anchoEntero(i, QFontMetrics(font()))));
        return s;
    }

private:
    GrillaDatos* g_;
};

class TablaGrilla : public QTableView {
public:
    explicit TablaGrilla(GrillaDatos* g) : QTableView(g), g_(g) {}

protected:
    void keyPressEvent(QKeyEvent* e) override {
        const int ascii = CodigoAsciiDe(e);
        if (ascii != 0 && g_->KeyPress) {
            int k = ascii;
            g_->KeyPress(k);
            if (k == 0) {
                e->accept();
                return;
            }
        }
        QTableView::keyPressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QTableView::mouseDoubleClickEvent(e);
        if (indexAt(e->position().toPoint()).isValid()) emit g_->DblClick();
    }
    bool viewportEvent(QEvent* e) override {
        // the room of a column that fills follows the view's width
        if (e->type() == QEvent::Resize) g_->llenaEspacio();
        return QTableView::viewportEvent(e);
    }

private:
    GrillaDatos* g_;
};

bool ModeloGrilla::cortado(const QString& t, int columna) const {
    const QTableView* v = g_->tabla_;
    return v->fontMetrics().horizontalAdvance(t) + 8 > v->columnWidth(columna);
}

class PieGrilla : public QWidget {
public:
    explicit PieGrilla(GrillaDatos* g) : QWidget(g), g_(g) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return QSize(100, fontMetrics().height() + 6); }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The footer text under x when it is cut at its column's width.
    QString textoCortadoEn(int x) const {
        QTableView* t = g_->tabla_;
        QHeaderView* h = t->horizontalHeader();
        const int x0 = t->viewport()->geometry().left();
        for (int i = 0; i < g_->Columnas(); ++i) {
            if (h->isSectionHidden(i)) continue;
            const int izq = x0 + h->sectionViewportPosition(i);
            if (x < izq || x >= izq + h->sectionSize(i)) continue;
            const QString& pie = g_->columnas_[size_t(i)]->FooterText();
            return fontMetrics().horizontalAdvance(pie) > h->sectionSize(i) - 6 ? pie : QString();
        }
        return QString();
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) {
            auto* a = static_cast<QHelpEvent*>(e);
            const QString t = textoCortadoEn(a->pos().x());
            if (t.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(a->globalPos(), t, this);
            return true;
        }
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        QTableView* t = g_->tabla_;
        QHeaderView* h = t->horizontalHeader();
        const int x0 = t->viewport()->geometry().left();
        const int x1 = t->viewport()->geometry().right();
        p.setClipRect(QRect(x0, 0, x1 - x0 + 1, height()));
        p.setPen(palette().color(QPalette::Mid));
        for (int i = 0; i < g_->Columnas(); ++i) {
            if (h->isSectionHidden(i)) continue;
            const QRect r(x0 + h->sectionViewportPosition(i), 0, h->sectionSize(i), height());
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(palette().color(QPalette::ButtonText));
            const ColumnaGrilla& c = *g_->columnas_[size_t(i)];
            const QRect texto = r.adjusted(3, 0, -3, 0);
            p.drawText(texto, int(c.Alignment()),
                       fontMetrics().elidedText(c.FooterText(), Qt::ElideRight, texto.width()));
        }
    }

private:
    GrillaDatos* g_;
};

// ---------------------------------------------------------------------------

void ColumnaGrilla::setCaption(const QString& c) {
    caption_ = c;
    grilla_->columnaCambiada(indice_);
}

void ColumnaGrilla::setDataField(const QString& c) {
    campo_ = c;
    grilla_->reconstruye();
}

bool ColumnaGrilla::Visible() const {
    grilla_->columnasALaVista();
    return !grilla_->tabla_->horizontalHeader()->isSectionHidden(indice_);
}

void ColumnaGrilla::setVisible(bool v) {
    grilla_->columnasALaVista();
    grilla_->tabla_->horizontalHeader()->setSectionHidden(indice_, !v);
    grilla_->ajustaEncabezado();
    grilla_->pie_->update();
}

int ColumnaGrilla::Order() const {
    grilla_->columnasALaVista();
    return grilla_->tabla_->horizontalHeader()->visualIndex(indice_);
}

void ColumnaGrilla::setOrder(int posicion) {
    grilla_->columnasALaVista();
    QHeaderView* h = grilla_->tabla_->horizontalHeader();
    posicion = qBound(0, posicion, h->count() - 1);
    h->moveSection(h->visualIndex(indice_), posicion);
    grilla_->pie_->update();
}

int ColumnaGrilla::Width() const {
    grilla_->columnasALaVista();
    return PixelesATwips(grilla_->tabla_->horizontalHeader()->sectionSize(indice_));
}

void ColumnaGrilla::setWidth(int twips) {
    grilla_->columnasALaVista();
    anchoMinimo_ = TwipsAPixeles(twips);
    grilla_->tabla_->horizontalHeader()->resizeSection(indice_, anchoMinimo_);
    if (llena_) grilla_->llenaEspacio();
}

void ColumnaGrilla::setLlenaEspacio(bool v) {
    grilla_->columnasALaVista();
    if (v && !llena_) anchoMinimo_ = grilla_->tabla_->horizontalHeader()->sectionSize(indice_);
    llena_ = v;
    grilla_->llenaEspacio();
}

void ColumnaGrilla::setFooterText(const QString& t) {
    pie_ = t;
    grilla_->pie_->update();
}

void ColumnaGrilla::setAlignment(Qt::Alignment a) {
    alineacion_ = a;
    grilla_->columnaCambiada(indice_);
}

void FormasDeNumero(GrillaDatos& g) {
    for (int i = 0; i < g.Columnas(); ++i) {
        ColumnaGrilla& c = g.Columna(i);
        const QString forma = esquema::FormaDeVista(c.DataField());
        if (c.Formato().isEmpty() && !forma.isEmpty()) c.setFormato(forma);
    }
}

void ColumnaGrilla::setFormato(const QString& mascara) {
    formato_ = mascara;
    grilla_->columnaCambiada(indice_);
}

// The value list changes only the cells' texts: the heading keeps its caption
// and height, so it is neither re-read nor re-measured.
void ColumnaGrilla::AgregaValor(const QVariant& valor, const QString& texto) {
    valores_.emplace_back(valor, texto);
    grilla_->valoresCambiados(indice_);
}

void ColumnaGrilla::LimpiaValores() {
    valores_.clear();
    grilla_->valoresCambiados(indice_);
}

QString ColumnaGrilla::TextoMostrado(const QVariant& almacenado) const {
    for (const auto& [valor, texto] : valores_)
        if (igualesComoVariantes(almacenado, valor)) return texto;
    if (almacenado.isNull()) return QString();
    if (!formato_.isEmpty()) return texto::Format(almacenado, formato_);
    return textoParaMostrar(almacenado);
}

// ---------------------------------------------------------------------------

GrillaDatos::GrillaDatos(QWidget* parent, const QString& nombre) : QWidget(parent) {
    if (!nombre.isEmpty()) setObjectName(nombre);
    tabla_ = new TablaGrilla(this);
    tabla_->setHorizontalHeader(new EncabezadoGrilla(Qt::Horizontal, this, tabla_));
    tabla_->setVerticalHeader(new EncabezadoGrilla(Qt::Vertical, this, tabla_));
    modelo_ = new ModeloGrilla(this);
    pie_ = new PieGrilla(this);
    pie_->setVisible(false);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(tabla_);
    l->addWidget(pie_);
    setFocusProxy(tabla_);

    tabla_->setModel(modelo_);
    // Tab and shift+Tab go on to the window's next control, as on the
    // desktop's grids; the arrows and page keys walk the cells.
    tabla_->setTabKeyNavigation(false);
    MarcoDeFoco(tabla_);
    tabla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla_->setSelectionMode(QAbstractItemView::SingleSelection);
    tabla_->setWordWrap(false);
    tabla_->verticalHeader()->setDefaultSectionSize(tabla_->fontMetrics().height() + 6);
    tabla_->verticalHeader()->setFixedWidth(16);  // the record selector
    QHeaderView* h = tabla_->horizontalHeader();
    h->setDefaultAlignment(Qt::Alignment::fromInt(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
    h->setSectionsMovable(false);
    h->setHighlightSections(false);

    connect(tabla_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &GrillaDatos::actualCambiado);
    auto repinta = [this] { pie_->update(); };
    connect(h, &QHeaderView::sectionResized, pie_, repinta);
    connect(h, &QHeaderView::sectionMoved, pie_, repinta);
    connect(h, &QHeaderView::geometriesChanged, pie_, repinta);
    connect(tabla_->horizontalScrollBar(), &QScrollBar::valueChanged, pie_, repinta);
    connect(h, &QHeaderView::sectionResized, this, &GrillaDatos::ajustaEncabezado);
    ajustaEncabezado();
}

GrillaDatos::~GrillaDatos() = default;

QTableView* GrillaDatos::Tabla() const {
    const_cast<GrillaDatos*>(this)->muestraPendientes();
    return tabla_;
}

void GrillaDatos::setDataSource(ControlDatos* dc) {
    if (dc_) disconnect(dc_, nullptr, this, nullptr);
    dc_ = dc;
    if (dc_) {
        connect(dc_, &ControlDatos::Refrescada, this, &GrillaDatos::reconstruye);
        connect(dc_, &ControlDatos::Reposicionado, this, &GrillaDatos::actualDesdeDatos);
    }
    reconstruye();
}

int GrillaDatos::AgregaColumna(const QString& caption, const QString& dataField) {
    if (automaticas_) {
        // The window's own layout replaces the automatic one.
        modelo_->reinicia([this] {
            columnas_.clear();
            indices_.clear();
        });
        filasPendientes_ = false;  // the view holds the rows now
        automaticas_ = false;
    }
    // A hidden view that holds no columns and will show no current cell
    // takes them all at once when it is shown.
    const bool aplaza =
        !isVisible() && modelo_->columnCount() == 0 && !(filasPendientes_ && filaPendiente_ >= 0);
    if (!aplaza) muestraPendientes();
    auto c = std::make_unique<ColumnaGrilla>();
    c->grilla_ = this;
    c->indice_ = int(columnas_.size());
    c->caption_ = caption;
    c->campo_ = dataField;
    columnas_.push_back(std::move(c));
    indices_.push_back(dc_ ? dc_->IndiceColumna(dataField) : -1);
    if (aplaza) {
        if (!filasPendientes_) filaPendiente_ = -1;
        filasPendientes_ = true;
    } else {
        modelo_->columnaNueva(int(columnas_.size()) - 1);
    }
    ajustaEncabezado();
    return int(columnas_.size()) - 1;
}

ColumnaGrilla& GrillaDatos::Columna(int i) {
    if (i < 0 || i >= Columnas()) throw datos::ElementoNoEncontrado(QString::number(i));
    return *columnas_[size_t(i)];
}

ColumnaGrilla* GrillaDatos::Columna(const QString& dataField) {
    for (auto& c : columnas_)
        if (c->DataField().compare(dataField, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

bool GrillaDatos::columnasAlDia() const {
    if (!dc_ || (!columnas_.empty() && !automaticas_)) return true;
    const QStringList& nombres = dc_->NombresColumnas();
    if (int(columnas_.size()) != nombres.size()) return false;
    for (int i = 0; i < nombres.size(); ++i)
        if (columnas_[size_t(i)]->campo_ != nombres[i]) return false;
    return true;
}

void GrillaDatos::columnasAutomaticas() {
    if (columnasAlDia()) return;
    const QStringList nombres = dc_->NombresColumnas();
    columnas_.clear();
    for (const QString& n : nombres) {
        auto c = std::make_unique<ColumnaGrilla>();
        c->grilla_ = this;
        c->indice_ = int(columnas_.size());
        c->caption_ = n;
        c->campo_ = n;
        columnas_.push_back(std::move(c));
    }
    automaticas_ = !nombres.isEmpty();
}

void GrillaDatos::indicesDeColumnas() {
    indices_.clear();
    for (const auto& c : columnas_) indices_.push_back(dc_ ? dc_->IndiceColumna(c->campo_) : -1);
}

// A form binds many grids on tabs that may never be opened: a hidden grid
// takes the new rows in its view when it is shown or its view, current cell
// or headings are asked for, at the row current now. Its columns change
// meanwhile only while the view holds none.
void GrillaDatos::reconstruye() {
    const int fila = dc_ ? dc_->AbsolutePosition() : -1;
    if (!isVisible() && (columnasAlDia() || modelo_->columnCount() == 0)) {
        columnasAutomaticas();
        indicesDeColumnas();
        filasPendientes_ = true;
        filaPendiente_ = Columnas() > 0 ? fila : -1;
        return;
    }
    muestraFilas(fila);
}

void GrillaDatos::muestraFilas(int fila) {
    filasPendientes_ = false;
    ++sincronizando_;
    modelo_->reinicia([this] {
        columnasAutomaticas();
        indicesDeColumnas();
    });
    if (fila >= 0) tabla_->setCurrentIndex(modelo_->index(fila, 0));
    --sincronizando_;
    for (auto& c : columnas_) c->anchoTextos_ = -1;
    llenaEspacio();
    ajustaEncabezado();
    pie_->update();
}

void GrillaDatos::muestraPendientes() {
    if (filasPendientes_) muestraFilas(filaPendiente_);
}

void GrillaDatos::columnasALaVista() {
    if (modelo_->columnCount() != Columnas()) muestraPendientes();
}

void GrillaDatos::Refresh() {
    tabla_->viewport()->update();
    pie_->update();
}

void GrillaDatos::columnaCambiada(int i) {
    columnas_[size_t(i)]->anchoTextos_ = -1;
    llenaEspacio();
    modelo_->columnaCambiada(i);
    ajustaEncabezado();
    pie_->update();
}

void GrillaDatos::valoresCambiados(int i) {
    columnas_[size_t(i)]->anchoTextos_ = -1;
    llenaEspacio();
    modelo_->celdasCambiadas(i);
}

int GrillaDatos::Filas() const { return dc_ ? dc_->RecordCount() : 0; }

int GrillaDatos::Row() const { return dc_ ? dc_->AbsolutePosition() : -1; }

void GrillaDatos::setRow(int fila) {
    if (dc_) dc_->setAbsolutePosition(fila);
}

int GrillaDatos::Col() const {
    const QModelIndex i = Tabla()->currentIndex();
    return i.isValid() ? i.column() : -1;
}

void GrillaDatos::setCol(int columna) {
    if (Row() < 0 || columna < 0 || columna >= Columnas()) return;
    muestraPendientes();
    tabla_->setCurrentIndex(modelo_->index(Row(), columna));
}

void GrillaDatos::actualDesdeDatos(int fila) {
    if (sincronizando_) return;
    muestraPendientes();
    const int col = qMax(0, Col());
    if (fila < 0) {
        const QModelIndex previo = tabla_->currentIndex();
        ++sincronizando_;
        tabla_->selectionModel()->clearCurrentIndex();
        tabla_->clearSelection();
        --sincronizando_;
        if (previo.isValid()) emit RowColChange(previo.row(), previo.column());
        return;
    }
    tabla_->setCurrentIndex(modelo_->index(fila, col));  // actualCambiado tells the change
}

void GrillaDatos::actualCambiado(const QModelIndex& actual, const QModelIndex& previo) {
    if (sincronizando_) return;
    if (actual.isValid() && dc_ && dc_->AbsolutePosition() != actual.row()) {
        ++sincronizando_;
        dc_->setAbsolutePosition(actual.row());
        --sincronizando_;
    }
    if (actual != previo)
        emit RowColChange(previo.isValid() ? previo.row() : -1,
                          previo.isValid() ? previo.column() : -1);
}

QString GrillaDatos::TextoCelda(int fila, int columna) const {
    if (!dc_ || columna < 0 || columna >= Columnas() || fila < 0 || fila >= dc_->RecordCount())
        return QString();
    const int i = indices_[size_t(columna)];
    if (i < 0) return QString();
    return columnas_[size_t(columna)]->TextoMostrado(dc_->ValorEn(fila, i));
}

QString GrillaDatos::Texto(int columna) const { return TextoCelda(Row(), columna); }

QString GrillaDatos::Texto(const QString& dataField) const {
    for (const auto& c : columnas_)
        if (c->DataField().compare(dataField, Qt::CaseInsensitive) == 0) return Texto(c->Index());
    return QString();
}

QVariant GrillaDatos::Valor(int columna) const {
    const int fila = Row();
    if (!dc_ || fila < 0 || columna < 0 || columna >= Columnas()) return QVariant();
    const int i = indices_[size_t(columna)];
    return i < 0 ? QVariant() : dc_->ValorEn(fila, i);
}

QVariant GrillaDatos::Valor(const QString& dataField) const {
    for (const auto& c : columnas_)
        if (c->DataField().compare(dataField, Qt::CaseInsensitive) == 0) return Valor(c->Index());
    return QVariant();
}

void GrillaDatos::setColumnFooters(bool v) {
    pies_ = v;
    pie_->setVisible(v);
}

void GrillaDatos::setLineasEncabezado(int n) {
    lineasEncabezado_ = qMax(0, n);
    ajustaEncabezado();
}

int GrillaDatos::anchoEntero(int i, const QFontMetrics& fm) const {
    return PalabraMasAncha(columnas_[size_t(i)]->Caption(), fm) + kMargenEncabezado;
}

// A hidden grid's headings are measured when it is shown (a form binds many
// grids on tabs that may never be opened, and the font is the shown one
// then); till then they keep one line, a fixed height the view never measures.
// The resizes it makes itself (a column widened, the stretched one that moves
// with it) are taken by the pass running, never by a fitting run inside it.
void GrillaDatos::ajustaEncabezado() {
    if (ajustandoEncabezado_) {
        encabezadoMovido_ = true;
        return;
    }
    const QScopedValueRollback<bool> ajustando(ajustandoEncabezado_, true);
    // each pass widens only columns narrower than their longest word, which
    // the next finds wide enough: two passes settle it, a third is margin
    for (int pasada = 0; pasada < 3; ++pasada) {
        encabezadoMovido_ = false;
        midePasada();
        if (!encabezadoMovido_) break;
    }
}

void GrillaDatos::midePasada() {
    QHeaderView* h = tabla_->horizontalHeader();
    const QFontMetrics fm(h->font());
    encabezadoPendiente_ = !isVisible();
    int alto = lineasEncabezado_ > 0 ? lineasEncabezado_ * fm.lineSpacing() : fm.lineSpacing();
    // Each heading is measured again only when its caption, width or font changed.
    for (int i = 0; i < Columnas() && !encabezadoPendiente_; ++i) {
        if (h->isSectionHidden(i)) continue;
        // a column as wide as its heading's longest word: no word breaks;
        // one the header sizes itself has that word in its size hint
        const auto modo = h->sectionResizeMode(i);
        if ((modo == QHeaderView::Interactive || modo == QHeaderView::Fixed) &&
            h->sectionSize(i) - kMargenEncabezado >= fm.horizontalAdvance(QStringLiteral("xxx"))) {
            const int entero = anchoEntero(i, fm);
            if (h->sectionSize(i) < entero) h->resizeSection(i, entero);
        }
        if (lineasEncabezado_ > 0) continue;
        ColumnaGrilla::Medida& m = columnas_[size_t(i)]->medida_;
        const int ancho = qMax(8, h->sectionSize(i) - kMargenEncabezado);
        if (m.ancho != ancho || m.caption != columnas_[size_t(i)]->Caption() ||
            m.fuente != h->font()) {
            m.caption = columnas_[size_t(i)]->Caption();
            m.ancho = ancho;
            m.fuente = h->font();
            const QString antes = m.mostrado;
            m.mostrado = PartePalabrasLargas(m.caption, fm, ancho);
            m.alto = fm.boundingRect(QRect(0, 0, ancho, 10000), Qt::TextWordWrap | Qt::AlignCenter,
                                     m.mostrado)
                         .height();
            if (m.mostrado != antes) modelo_->encabezadoCambiado(i);
        }
        alto = qMax(alto, m.alto);
    }
    h->setFixedHeight(alto + kMargenEncabezado);
}

// Measured only on a shown grid: a hidden one is measured when it shows.
void GrillaDatos::llenaEspacio() {
    if (!isVisible()) return;
    QHeaderView* h = tabla_->horizontalHeader();
    for (const auto& c : columnas_) {
        const int i = c->Index();
        if (!c->llena_ || i >= h->count() || h->isSectionHidden(i)) continue;
        if (c->anchoTextos_ < 0) {
            const QFontMetrics fm = tabla_->fontMetrics();
            c->anchoTextos_ = 0;
            for (int r = 0; r < Filas(); ++r) {
                try {
                    c->anchoTextos_ =
                        std::max(c->anchoTextos_, fm.horizontalAdvance(TextoCelda(r, i)));
                } catch (const datos::ErrorBase&) {
                    // a row that cannot be read shows empty
                }
            }
        }
        int resto = tabla_->viewport()->width();
        for (int j = 0; j < h->count(); ++j)
            if (j != i && !h->isSectionHidden(j) && h->visualIndex(j) < h->visualIndex(i))
                resto -= h->sectionSize(j);
        // the margin a cell's text needs before it counts as cut
        const int ancho = std::max(c->anchoMinimo_, std::min(resto, c->anchoTextos_ + 8));
        if (h->sectionSize(i) != ancho) h->resizeSection(i, ancho);
    }
}

void GrillaDatos::showEvent(QShowEvent* e) {
    muestraPendientes();
    llenaEspacio();
    if (encabezadoPendiente_) ajustaEncabezado();
    QWidget::showEvent(e);
}

}  // namespace controles
