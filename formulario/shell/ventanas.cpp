/*
 * Creates windows from a table of creators keyed by class name, keeps at most one shared instance
 * per class in a second table, and runs windows modally. Registration must come before creation,
 * since Crea only reports a class it does not find. Compartida and Nueva both create through Crea,
 * and MuestraModal loads a window before it is shown.
 */
#include "formulario/shell/ventanas.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWindow>

#include "comun/mensajes/mensajes.h"

namespace ventanas {

namespace {

QHash<QString, Fabrica>& fabricas() {
    static QHash<QString, Fabrica> f;
    return f;
}

// A QPointer turns null when its window is deleted elsewhere, so an entry does not dangle.
QHash<QString, QPointer<Ventana>>& compartidas() {
    static QHash<QString, QPointer<Ventana>> c;
    return c;
}

const QHash<QString, QString>& descripciones() {
    static const QHash<QString, QString> d{
        {"FrmKXI", "Declaración"},
        {"FrmContAbrir", "Declaraciones Registradas"},
        {"FrmContAbrirEnv", "Declaraciones Enviadas"},
        {"FrmConsultas", "Consultas"},
        {"FrmTipPrnR", "Impresión de Declaraciones"},
        {"frmPreview", "Vista Previa"},
    };
    return d;
}

void avisaNoDisponible(const QString& clase) {
    mensajes::MsgBox("La ventana \"" + Descripcion(clase) +
                         "\" aún no está disponible en esta versión del programa.",
                     mensajes::vbInformation);
}

}  // namespace

Fabrica Registra(const QString& clase, Fabrica fabrica) {
    Fabrica anterior = fabricas().value(clase);
    if (fabrica)
        fabricas().insert(clase, std::move(fabrica));
    else
        fabricas().remove(clase);
    return anterior;
}

bool Disponible(const QString& clase) { return fabricas().contains(clase); }

Ventana* Crea(const QString& clase) {
    auto it = fabricas().constFind(clase);
    if (it == fabricas().constEnd()) {
        avisaNoDisponible(clase);
        return nullptr;
    }
    Ventana* v = (*it)();
    if (v && v->objectName().isEmpty()) v->setObjectName(clase);
    return v;
}

Ventana* Compartida(const QString& clase) {
    QPointer<Ventana>& p = compartidas()[clase];
    // An unloaded instance is gone, as an unloaded form is: kept, it would
    // show again with the captions and mode of its first load.
    if (p && p->Descargada()) delete p.data();
    // Deleting the window above cleared p, so this covers both cases. If Crea gives nullptr the
    // entry stays null and the next call tries again.
    if (!p) p = Crea(clase);
    return p;
}

void Libera(const QString& clase) {
    // The entry leaves the table before the window closes; the QPointer then makes the delete
    // harmless if closing already destroyed it.
    QPointer<Ventana> p = compartidas().take(clase);
    if (!p) return;
    p->close();
    delete p.data();
}

Ventana* Nueva(const QString& clase) {
    Libera(clase);
    return Compartida(clase);
}

namespace {
Mostrador& mostrador() {
    static Mostrador m;
    return m;
}
}  // namespace

int MuestraModal(Ventana* ventana) {
    if (!ventana->Carga()) return Ventana::kCargaFallida;
    if (mostrador()) return mostrador()(ventana);
    AsignaDuena(ventana);
    return ventana->exec();
}

void AsignaDuena(Ventana* ventana) {
    if (ventana->parentWidget()) return;
    QWidget* duena = QApplication::activeModalWidget();
    if (!duena) duena = QApplication::activeWindow();
    if (!duena || duena == ventana) return;
    // Asking for winId makes Qt create the native window; before that windowHandle can be null and
    // there would be nothing to attach the owner to.
    ventana->winId();
    if (QWindow* w = ventana->windowHandle()) w->setTransientParent(duena->windowHandle());
}

Mostrador EstableceMostrador(Mostrador m) {
    Mostrador anterior = std::move(mostrador());
    mostrador() = std::move(m);
    return anterior;
}

// A class without an entry is described by its own name.
QString Descripcion(const QString& clase) { return descripciones().value(clase, clase); }

}  // namespace ventanas
