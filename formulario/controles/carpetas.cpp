/*
 * Lets the user pick a folder by typing or browsing, walk through folders in a list, and see the
 * files of one folder that match a pattern. Paths are made absolute before the controls store
 * them, so comparing two strings is enough to tell whether the folder changed. The two lists
 * accept only a readable folder and throw ErrorRuta otherwise, while the selector takes a path
 * without looking at the disk. The chooser function and the last import folder are shared by the
 * whole program.
 */
#include "formulario/controles/carpetas.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>

namespace controles {

namespace {

// Resolves "." and ".." as text, so "/datos/a/.." becomes "/datos". An empty path would give the
// working directory, which is why callers test for empty first.
QString absoluta(const QString& ruta) { return QDir::cleanPath(QDir(ruta).absolutePath()); }

// The folder itself, or ErrorRuta.
QString carpetaLegible(const QString& ruta) {
    const QFileInfo f(ruta);
    if (ruta.isEmpty() || !f.isDir() || !f.isReadable()) throw ErrorRuta(ruta);
    return absoluta(ruta);
}

SelectorCarpeta::Elector& elector() {
    static SelectorCarpeta::Elector e;
    return e;
}

QString& ultimaImportacion() {
    static QString c;
    return c;
}

}  // namespace

QString CarpetaInicialImportacion(const QString& carpetaSuite) {
    // The remembered folder may have been deleted since it was stored, so it is checked at each
    // use; RecuerdaCarpetaImportacion stores it unchecked.
    if (!ultimaImportacion().isEmpty() && QFileInfo(ultimaImportacion()).isDir())
        return ultimaImportacion();
    if (!carpetaSuite.isEmpty()) {
        const QString suite = QDir(carpetaSuite).filePath(QStringLiteral("IMPORTAR"));
        if (QFileInfo(suite).isDir()) return absoluta(suite);
    }
    return absoluta(QDir::homePath());
}

void RecuerdaCarpetaImportacion(const QString& carpeta) { ultimaImportacion() = carpeta; }

ErrorRuta::ErrorRuta(const QString& r)
    : std::runtime_error("No se encontró la ruta de acceso"), ruta(r) {}

// ---------------------------------------------------------------------------

SelectorCarpeta::SelectorCarpeta(QWidget* parent, const QString& nombre) : ControlVB(parent) {
    if (!nombre.isEmpty()) setObjectName(nombre);
    texto_ = new QLineEdit(this);
    // A typed folder counts once the user is done with it.
    connect(texto_, &QLineEdit::editingFinished, this, [this] {
        const QString escrita = QDir::fromNativeSeparators(texto_->text().trimmed());
        // setDrive would return early for the folder already set and leave the text as typed. With
        // "/datos" set, typing "/datos/x/.." or clearing the line therefore puts "/datos" back
        // here.
        if (escrita.isEmpty() || absoluta(escrita) == carpeta_)
            texto_->setText(QDir::toNativeSeparators(carpeta_));
        else
            setDrive(escrita);
    });
    boton_ = new QToolButton(this);
    boton_->setText(QStringLiteral("..."));
    setFocusProxy(texto_);
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(2);
    capa->addWidget(texto_, 1);
    capa->addWidget(boton_);
    connect(boton_, &QToolButton::clicked, this, &SelectorCarpeta::Elige);
}

void SelectorCarpeta::setDrive(const QString& carpeta) {
    const QString nueva = carpeta.isEmpty() ? carpeta : absoluta(carpeta);
    if (nueva == carpeta_) return;
    carpeta_ = nueva;
    // Both the stored folder and the text are updated before Change, so a reaction finds them in
    // step.
    texto_->setText(QDir::toNativeSeparators(carpeta_));
    emit Change();
}

// Hands back the previous chooser so that the caller can restore it; an empty one brings back the
// system's folder dialog.
SelectorCarpeta::Elector SelectorCarpeta::EstableceElector(Elector e) {
    Elector anterior = std::move(elector());
    elector() = std::move(e);
    return anterior;
}

void SelectorCarpeta::Elige() {
    const QString elegida = elector()
                                ? elector()(this, carpeta_)
                                : QFileDialog::getExistingDirectory(this, QString(), carpeta_);
    if (!elegida.isEmpty()) setDrive(elegida);
}

// ---------------------------------------------------------------------------

ListaCarpetas::ListaCarpetas(QWidget* parent, const QString& nombre) : ControlVB(parent) {
    if (!nombre.isEmpty()) setObjectName(nombre);
    MarcoDeFoco(this);
    setSelectionMode(QAbstractItemView::SingleSelection);
    viewport()->setMouseTracking(true);
    connect(this, &QListWidget::currentRowChanged, this, [this](int) { emit Click(); });
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* it) { entra(row(it)); });
}

QString ListaCarpetas::List(int i) const {
    const QListWidgetItem* it = item(i);
    return it ? it->text() : QString();
}

void ListaCarpetas::setPath(const QString& ruta) {
    // This throws before anything is stored, so after a bad path the old folder and its rows
    // remain. The list is reread even for the same folder, but Change runs only for a different
    // one, once the rows are in place.
    const QString nueva = carpetaLegible(ruta);
    const bool cambia = nueva != ruta_;
    ruta_ = nueva;
    Refresh();
    if (cambia) emit Change();
}

void ListaCarpetas::Refresh() {
    // Clearing and refilling can move the current row, which would otherwise raise Click with no
    // choice by the user.
    const QSignalBlocker bloqueo(this);
    clear();
    if (ruta_.isEmpty()) return;
    QDir d(ruta_);
    if (!d.isRoot()) addItem(QStringLiteral(".."));
    addItems(d.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable,
                         QDir::Name | QDir::IgnoreCase));
}

void ListaCarpetas::entra(int fila) {
    const QString nombre = List(fila);
    if (nombre.isEmpty()) return;
    // The ".." row needs no case of its own: from "/datos/a" it gives "/datos/a/..", which setPath
    // reduces to "/datos".
    setPath(QDir(ruta_).filePath(nombre));
}

void ListaCarpetas::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentRow() >= 0 &&
        !(e->modifiers() & ~Qt::KeypadModifier)) {
        int k = vbKeyReturn;
        if (KeyPress) KeyPress(k);
        e->accept();
        // The row is read again after the reaction, which may have changed the list.
        if (k != 0) entra(currentRow());
        return;
    }
    if (!teclaDeControl(e)) QListWidget::keyPressEvent(e);
}

// ---------------------------------------------------------------------------

ListaArchivos::ListaArchivos(QWidget* parent, const QString& nombre) : ControlVB(parent) {
    if (!nombre.isEmpty()) setObjectName(nombre);
    MarcoDeFoco(this);
    setSelectionMode(QAbstractItemView::SingleSelection);
    viewport()->setMouseTracking(true);
    connect(this, &QListWidget::currentRowChanged, this, [this](int) {
        if (silencio_ == 0) emit Click();
    });
}

QString ListaArchivos::List(int i) const {
    const QListWidgetItem* it = item(i);
    return it ? it->text() : QString();
}

void ListaArchivos::setPath(const QString& ruta) {
    ruta_ = carpetaLegible(ruta);
    Refresh();
}

void ListaArchivos::setPattern(const QString& patron) {
    patron_ = patron;
    Refresh();
}

void ListaArchivos::Refresh() {
    // Only Click is muted, through the handler connected in the constructor; the list's other
    // signals still go out. Being a counter, it also holds if calls nest.
    ++silencio_;
    clear();
    if (!ruta_.isEmpty()) {
        QDir d(ruta_);
        QStringList filtros;
        // "*.txt; *.*" becomes the filters "*.txt" and "*". The change matters because Qt's "*.*"
        // needs a dot in the name and would miss a file such as "README". An empty pattern gives
        // no filters, which lists every file.
        for (const QString& p : patron_.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            filtros << (p.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : p.trimmed());
        d.setNameFilters(filtros);
        addItems(
            d.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase));
    }
    setCurrentRow(-1);
    --silencio_;
}

void ListaArchivos::setListIndex(int i) {
    // An index out of range clears the current row instead of failing. Unlike Refresh, a change of
    // row made here does raise Click.
    if (i < -1 || i >= count()) i = -1;
    setCurrentRow(i);
}

void ListaArchivos::keyPressEvent(QKeyEvent* e) {
    if (!teclaDeControl(e)) QListWidget::keyPressEvent(e);
}

}  // namespace controles
