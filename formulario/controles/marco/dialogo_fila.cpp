#include "formulario/controles/marco/dialogo_fila.h"

#include <QStringList>

#include "comun/datos/escritura.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/mensajes/mensajes.h"
#include "comun/sentencias/sentencias.h"
#include "comun/texto/texto.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/puntero.h"

namespace controles {

namespace {

// The row's values of the table's key columns; empty unless it has them all.
datos::Fila claveDe(const esquema::Tabla& t, const datos::Fila& fila) {
    for (const QString& c : t.clave)
        if (!fila.contiene(c)) return {};
    return fila.solo(t.clave);
}

// The SELECT of the row whose columns equal `clave`.
esquema::Sentencia sqlLee(const esquema::Tabla& t, const datos::Fila& clave) {
    esquema::Sentencia s;
    QStringList donde;
    for (const auto& [columna, valor] : clave) {
        const esquema::Columna* c = t.columna(columna);
        if (!c)
            throw datos::ErrorBase(
                datos::ErrCampoNoExiste,
                QString("Elemento no encontrado en esta colección: %1.%2").arg(t.nombre, columna));
        if (valor.isNull()) {
            donde << esquema::ident(c->nombre) + " IS NULL";
        } else {
            donde << esquema::ident(c->nombre) + " = ?";
            s.parametros << valor;
        }
    }
    s.sql = "SELECT * FROM " + esquema::ident(t.nombre) +
            (donde.isEmpty() ? QString() : " WHERE " + donde.join(" AND "));
    return s;
}

}  // namespace

DialogoFila::DialogoFila(QWidget* padre) : Ventana(padre) {}

void DialogoFila::describe(Descripcion d) {
    d_ = std::move(d);
    for (const Campo& c : d_.campos) preparaCampo(c);
}

void DialogoFila::preparaCampo(const Campo& c) {
    auto* caja = qobject_cast<CajaTexto*>(c.control);
    if (!caja || qobject_cast<FechaMascara*>(c.control)) return;
    if (c.largo > 0) caja->setMaxLength(c.largo);
    // The window's own reaction (set before) runs on what the filter lets by.
    auto propia = caja->KeyPress;
    auto filtro = c.filtro;
    caja->KeyPress = [this, propia, filtro](int& KeyAscii) {
        if (filtro && KeyAscii != 13) KeyAscii = filtro(KeyAscii);
        if (KeyAscii == 0) return;
        if (KeyAscii != 13 && !cargando_) Modificado = true;
        if (propia) propia(KeyAscii);
    };
}

QVariant DialogoFila::valorDe(const Campo& c) const {
    if (c.lee) return c.lee();
    if (auto* f = qobject_cast<FechaMascara*>(c.control)) {
        const QDate fecha = f->Fecha();
        return fecha.isValid() ? QVariant(texto::FechaAIso(fecha)) : QVariant();
    }
    if (auto* caja = qobject_cast<CajaTexto*>(c.control))
        return c.mascara.isEmpty() ? caja->Text() : texto::Format(caja->Text(), c.mascara);
    if (auto* lista = qobject_cast<ListaDesplegable*>(c.control))
        return texto::Trim(c.largoCodigo > 0 ? texto::Left(lista->Text(), c.largoCodigo)
                                             : lista->Text());
    if (auto* casilla = qobject_cast<CasillaVerificacion*>(c.control)) return casilla->Value();
    if (auto* opciones = qobject_cast<FamiliaOpciones*>(c.control)) {
        const int i = opciones->Seleccionado();
        return i >= 0 && i < c.codigos.size() ? c.codigos[i] : QString();
    }
    return {};
}

void DialogoFila::ponValor(const Campo& c, const QVariant& v) {
    if (c.pon) return c.pon(v);
    const QString t = v.isNull() ? QString() : v.toString();
    if (auto* f = qobject_cast<FechaMascara*>(c.control)) {
        f->setFecha(texto::FechaDesdeIso(t.left(10)));
    } else if (auto* caja = qobject_cast<CajaTexto*>(c.control)) {
        caja->setText(t);
    } else if (auto* lista = qobject_cast<ListaDesplegable*>(c.control)) {
        int elegido = -1;
        for (int i = 0; i < lista->ListCount() && elegido < 0; ++i) {
            const QString item = lista->List(i);
            const QString codigo =
                texto::Trim(c.largoCodigo > 0 ? texto::Left(item, c.largoCodigo) : item);
            if (!codigo.isEmpty() && codigo.compare(texto::Trim(t), Qt::CaseInsensitive) == 0)
                elegido = i;
        }
        lista->setListIndex(elegido);
    } else if (auto* casilla = qobject_cast<CasillaVerificacion*>(c.control)) {
        casilla->setValue(v.toInt());
    } else if (auto* opciones = qobject_cast<FamiliaOpciones*>(c.control)) {
        const int i = c.codigos.indexOf(texto::Trim(t), 0);
        if (i >= 0 && opciones->elemento(i))
            opciones->elemento(i)->setValue(true);
        else
            opciones->Ninguno();
    }
}

datos::Fila DialogoFila::LeeCampos() const {
    datos::Fila f;
    for (const Campo& c : d_.campos) f.pon(c.columna, valorDe(c));
    return f;
}

void DialogoFila::PonCampos(const datos::Fila& fila) {
    const bool antes = cargando_;
    cargando_ = true;
    for (const Campo& c : d_.campos)
        if (fila.contiene(c.columna)) ponValor(c, fila.valor(c.columna));
    cargando_ = antes;
}

bool DialogoFila::CargaDatos() {
    const esquema::Tabla& t = esquema::tablaEscritura(d_.tabla);
    const esquema::Sentencia s = sqlLee(t, d_.clave);
    const datos::Recordset rs = d_.base->abre(s.sql, s.parametros);
    if (rs.vacio()) return false;
    PonCampos((*rs.begin()).fila());
    return true;
}

bool DialogoFila::Form_Load() {
    PunteroOcupado ocupado;
    if (Agregando() || !d_.base) return true;
    cargando_ = true;
    try {
        CargaDatos();
    } catch (const datos::ErrorBase& e) {
        cargando_ = false;
        sentencias::MuestraErrorSQL(e);
        return false;
    }
    cargando_ = false;
    // A modified row keeps its key.
    const esquema::Tabla* t = esquema::busca(d_.tabla);
    for (const Campo& c : d_.campos) {
        if (!t || !t->esClave(c.columna)) continue;
        if (auto* w = qobject_cast<QWidget*>(c.control)) {
            w->setEnabled(false);
        } else if (auto* o = qobject_cast<FamiliaOpciones*>(c.control)) {
            o->setEnabled(false);
        }
    }
    return true;
}

bool DialogoFila::ValidaDatos() {
    for (const Regla& r : d_.reglas) {
        if (!r.falla || !r.falla()) continue;
        mensajes::MsgBox(r.mensaje, r.estilo < 0 ? mensajes::vbCritical : r.estilo, windowTitle());
        if (r.foco && r.foco->isEnabled() && r.foco->isVisible()) r.foco->setFocus();
        return false;
    }
    return true;
}

bool DialogoFila::GrabaDatos() {
    if (!d_.base) return false;
    PunteroOcupado ocupado;
    try {
        // One statement, but all or nothing: a row the table refuses is a
        // failure the user hears of, never a row silently left out.
        datos::TodoONada todo(*d_.base);
        const esquema::Tabla& t = esquema::tablaEscritura(d_.tabla);
        datos::Fila fila;
        for (const auto& [columna, valor] : d_.clave) fila.pon(columna, valor);
        for (const auto& [columna, valor] : LeeCampos()) fila.pon(columna, valor);
        for (const auto& [columna, valor] : d_.fijos) fila.pon(columna, valor);
        // Modificar: the row it was opened on; Nuevo: the row of the key typed.
        // A row that is not there (gone meanwhile, or new) is added.
        const datos::Fila clave = !Agregando() ? d_.clave : claveDe(t, fila);
        bool existe = false;
        if (!clave.vacia()) {
            const esquema::Sentencia s = sqlLee(t, clave);
            existe = !d_.base->abre(s.sql, s.parametros).vacio();
        }
        if (existe)
            esquema::actualiza(*d_.base, t.nombre, fila, clave);
        else
            esquema::inserta(*d_.base, t.nombre, fila);
        todo.confirma();
    } catch (const datos::ErrorBase& e) {
        sentencias::MuestraErrorSQL(e);
        return false;
    }
    Modificado = false;
    return true;
}

bool DialogoFila::Acepta() {
    if (!ValidaDatos() || !GrabaDatos()) return false;
    Descarga();
    return true;
}

// Transitional: the cycle's new steps are being written.
void DialogoFila::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)Cancel;
    (void)UnloadMode;
}
bool DialogoFila::GrabaAlSalir() { return ValidaDatos() && GrabaDatos(); }

}  // namespace controles
