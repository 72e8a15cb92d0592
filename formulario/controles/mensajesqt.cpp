#include "formulario/controles/mensajesqt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <map>

#include "formulario/controles/puntero.h"

namespace controles {

using mensajes::Respuesta;

QString TextoBoton(Respuesta r) {
    switch (r) {
        case mensajes::vbOK:
            return QStringLiteral("Aceptar");
        case mensajes::vbCancel:
            return QStringLiteral("Cancelar");
        case mensajes::vbAbort:
            return QStringLiteral("&Anular");
        case mensajes::vbRetry:
            return QStringLiteral("&Reintentar");
        case mensajes::vbIgnore:
            return QStringLiteral("&Omitir");
        case mensajes::vbYes:
            return QStringLiteral("&Sí");
        case mensajes::vbNo:
            return QStringLiteral("&No");
    }
    return QString();
}

namespace {

// The window a box belongs to, the one the user works in: the modal window
// on top (the program shows every window modally; right after a box closes
// no window is active until the window manager hands the activation back),
// else the active one, else the one holding the focus, else the topmost
// shown window (a desktop without a window manager has no active window).
QWidget* ventanaDelAviso() {
    if (QWidget* m = QApplication::activeModalWidget()) return m;
    if (QWidget* w = QApplication::activeWindow()) return w;
    if (QWidget* f = QApplication::focusWidget()) return f->window();
    QWidget* r = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isMinimized() && w->windowType() != Qt::ToolTip &&
            w->windowType() != Qt::Popup)
            r = w;
    return r;
}

}  // namespace

int AnchoParaTitulo(const QString& titulo) {
    // The title bar's face is the window manager's: a bold title face, and
    // room for the bar's icon and its three buttons on either side.
    QFont f = QApplication::font("QMdiSubWindowTitleBar");
    f.setBold(true);
    const QFontMetrics fm(f);
    return fm.horizontalAdvance(titulo) + 7 * fm.height();
}

QWidget* VentanaEnUso() { return ventanaDelAviso(); }

QString TextoEnCaja(const QString& texto) {
    // The line breaker may break after "/", "\\" or "-": a word joiner
    // between every two characters of such a word keeps it whole.
    static const QChar kUne(0x2060);
    QString r;
    r.reserve(texto.size());
    qsizetype i = 0;
    while (i < texto.size()) {
        qsizetype fin = i;
        while (fin < texto.size() && !texto[fin].isSpace()) ++fin;
        const QStringView palabra = QStringView(texto).mid(i, fin - i);
        if (palabra.contains(QChar('/')) || palabra.contains(QChar('\\'))) {
            for (qsizetype k = 0; k < palabra.size(); ++k) {
                if (k > 0 && !palabra[k].isLowSurrogate()) r += kUne;
                r += palabra[k];
            }
        } else {
            r += palabra;
        }
        while (fin < texto.size() && texto[fin].isSpace()) r += texto[fin++];
        i = fin;
    }
    return r;
}

Respuesta MensajesQt::muestra(const mensajes::Caja& caja) {
    QMessageBox box(ventanaDelAviso());
    box.setWindowTitle(caja.titulo);
    box.setText(TextoEnCaja(caja.texto));
    box.setTextFormat(Qt::PlainText);
    switch (caja.icono()) {
        case mensajes::Icono::Critico:
            box.setIcon(QMessageBox::Critical);
            break;
        case mensajes::Icono::Pregunta:
            box.setIcon(QMessageBox::Question);
            break;
        case mensajes::Icono::Exclamacion:
            box.setIcon(QMessageBox::Warning);
            break;
        case mensajes::Icono::Informacion:
            box.setIcon(QMessageBox::Information);
            break;
        case mensajes::Icono::Ninguno:
            box.setIcon(QMessageBox::NoIcon);
            break;
    }
    const auto respuestas = caja.respuestas();
    std::map<QAbstractButton*, Respuesta> de;
    QPushButton* defecto = nullptr;
    QPushButton* escape = nullptr;
    for (Respuesta r : respuestas) {
        // One role for all keeps the toolkit's left-to-right order.
        QPushButton* b = box.addButton(TextoBoton(r), QMessageBox::AcceptRole);
        de[b] = r;
        if (r == caja.respuestaDefecto()) defecto = b;
        if (r == mensajes::vbCancel || (respuestas.size() == 1 && r == mensajes::vbOK)) escape = b;
    }
    if (defecto) box.setDefaultButton(defecto);
    if (escape) box.setEscapeButton(escape);
    // The toolkit sizes the box by its text and allows the title only a
    // little room: a short text under a long title cut the title. A row as
    // wide as the title bar needs holds the box open (after the layout is
    // last rebuilt, by the icon and the buttons).
    if (auto* g = qobject_cast<QGridLayout*>(box.layout()))
        g->addItem(new QSpacerItem(AnchoParaTitulo(caja.titulo), 0, QSizePolicy::Fixed,
                                   QSizePolicy::Fixed),
                   g->rowCount(), 0, 1, g->columnCount());
    PunteroSuspendido flecha;
    box.exec();
    auto it = de.find(box.clickedButton());
    return it != de.end() ? it->second : (escape ? de[escape] : caja.respuestaDefecto());
}

}  // namespace controles
