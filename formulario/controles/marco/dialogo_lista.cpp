/*
 * Builds a list window from a grid, the data control that feeds it and a row of buttons, then
 * keeps the three in step. The window supplies a query and buttons through defineConsulta and
 * defineBotones, or hands one description to defineRegistro, which derives both and sets
 * esRegistro_. A click travels from cmdAccion to ejecuta, which runs the action stored at the same
 * index of botones_, so the two arrays must stay parallel. A change of current row comes back as
 * Reposicionado and updates the buttons. Form_Load and Form_Activate read the rows, and for a
 * register list also the total that alCerrar later leaves as the result.
 */
#include "formulario/controles/marco/dialogo_lista.h"

#include <QHBoxLayout>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

#include "comun/datos/escritura.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/grilla.h"
#include "formulario/controles/marco/dialogo_fila.h"
#include "formulario/controles/puntero.h"

namespace controles {

// The grid and data control exist from here on, but cmdAccion and filaBotones_ stay empty until
// defineBotones fills them, so the query and the buttons must be defined before the window loads.
DialogoLista::DialogoLista(const Nombres& nombres, QWidget* padre) : Ventana(padre) {
    dtaLista = new ControlDatos(this, nombres.datos);
    grdLista = new GrillaDatos(this, nombres.grilla);
    grdLista->setDataSource(dtaLista);
    cmdAccion = new ArregloBotones(nombres.botones, this);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(grdLista, 1);
    filaBotones_ = new QHBoxLayout;
    capa->addLayout(filaBotones_);
    connect(cmdAccion, &ArregloBotones::Click, this, &DialogoLista::ejecuta);
    connect(dtaLista, &ControlDatos::Reposicionado, this, [this] { actualizaBotones(); });
    connect(grdLista, &GrillaDatos::DblClick, this, &DialogoLista::dobleClic);
    // Return is consumed by setting KeyAscii to 0 even when no button answers. Register lists give
    // none of their buttons deFila, so there the key has no effect.
    grdLista->KeyPress = [this](int& KeyAscii) {
        if (KeyAscii != vbKeyReturn) return;
        KeyAscii = 0;
        for (size_t i = 0; i < botones_.size(); ++i)
            if (botones_[i].deFila && (*cmdAccion)[int(i)]->isEnabled())
                (*cmdAccion)[int(i)]->click();
    };
}

const utilitario::Utilitario& DialogoLista::Util() const {
    return DialogoFila::UtilitarioDe(servicios_.util);
}

void DialogoLista::defineConsulta(datos::Base* base, const QString& sql,
                                  const datos::Parametros& p) {
    dtaLista->setBase(base);
    dtaLista->setRecordSource(sql, p);
}

// Expects the QVBoxLayout the constructor installed. The caller gets pointers to the pieces so it
// can adjust them; rotulo and total stay null when no nombreTotal is given.
DialogoLista::PiezasMarco DialogoLista::defineMarco(const Marco& m) {
    auto* capa = static_cast<QVBoxLayout*>(layout());
    // The grid's index has to be read before it leaves the layout, because the new body is
    // inserted at that same index, above the button row.
    const int lugar = capa->indexOf(grdLista);
    capa->removeWidget(grdLista);
    PiezasMarco piezas;
    if (m.nombre.isEmpty()) {
        piezas.cuerpo = new QWidget(this);
    } else {
        // The qualified name is needed: inside this class plain Marco means the nested description
        // struct, not the frame widget.
        auto* marco = new controles::Marco(m.titulo, this);
        marco->setObjectName(m.nombre);
        piezas.cuerpo = marco;
    }
    auto* dentro = new QVBoxLayout(piezas.cuerpo);
    // Without a border the body should take no extra room, so the grid keeps the edges it had
    // before the move.
    if (m.nombre.isEmpty()) dentro->setContentsMargins(0, 0, 0, 0);
    grdLista->setParent(piezas.cuerpo);
    dentro->addWidget(grdLista, 1);
    if (!m.nombreTotal.isEmpty()) {
        auto* fila = new QHBoxLayout;
        fila->addStretch(1);
        piezas.rotulo = new Etiqueta(m.rotulo, piezas.cuerpo);
        piezas.rotulo->setObjectName(m.nombreRotulo);
        piezas.rotulo->setWordWrap(false);
        fila->addWidget(piezas.rotulo);
        if (m.totalEtiqueta) {
            auto* e = new Etiqueta(QString(), piezas.cuerpo);
            e->setObjectName(m.nombreTotal);
            e->setWordWrap(false);
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            e->setFrameShape(QFrame::Panel);
            e->setFrameShadow(QFrame::Sunken);
            // Width is measured in the control's own font: with the default digitos of 20 it is
            // twenty zeros wide. The label may grow beyond that, while the text box below is fixed
            // at it.
            e->setMinimumWidth(e->fontMetrics().horizontalAdvance('0') * m.digitos);
            piezas.total = e;
        } else {
            auto* c = new CajaTexto(piezas.cuerpo, m.nombreTotal);
            c->setLocked(true);
            if (m.fondoBoton) c->setBackColor(vbButtonFace);
            c->setAlignment(Qt::AlignRight);
            c->setFixedWidth(c->fontMetrics().horizontalAdvance('0') * m.digitos);
            piezas.total = c;
        }
        fila->addWidget(piezas.total);
        dentro->addLayout(fila);
    }
    capa->insertWidget(lugar < 0 ? 0 : lugar, piezas.cuerpo, 1);
    // Null when no total row was asked for. cajaTotal() falls back to this pointer only when the
    // register names no box of its own.
    cajaMarco_ = piezas.total;
    return piezas;
}

// Position i in the vector becomes element i of cmdAccion, and the other methods rely on that
// match. Call it once: a second call would add another stretch and create the same indexes again.
void DialogoLista::defineBotones(std::vector<Boton> botones) {
    botones_ = std::move(botones);
    QHBoxLayout* fila = filaBotones_;
    fila->addStretch(1);
    for (size_t i = 0; i < botones_.size(); ++i) {
        BotonComando* b = cmdAccion->agrega(int(i), botones_[i].caption, this);
        fila->addWidget(b);
        // Buttons that do not write are exempted from the read-only rule, so a way out or a
        // navigation button still works when the window is read-only.
        if (!botones_[i].escribe) PermiteEnSoloLectura(b);
        if (botones_[i].sale) b->setCancel(true);
    }
}

void DialogoLista::dobleClic() {
    // A register list calls Modificar directly instead of clicking its button. With
    // DobleClic::Siempre the editor therefore opens in read-only mode too, although the Modificar
    // button is disabled there.
    if (esRegistro_) {
        const auto d = registro_.dobleClic;
        if (d == Registro::DobleClic::Siempre ||
            (d == Registro::DobleClic::SiNoEnviada && !SoloLectura()))
            Modificar();
        return;
    }
    for (size_t i = 0; i < botones_.size(); ++i)
        if (botones_[i].deFila) {
            BotonComando* b = (*cmdAccion)[int(i)];
            if (b->isEnabled()) b->click();
        }
}

// Column names are compared without regard to case, so the grid's DataField may be spelled
// differently from the owner column.
void DialogoLista::ocultaDuenos() {
    const QStringList duenos = registro_.duenos.columnas();
    for (int i = 0; i < grdLista->Columnas(); ++i)
        if (duenos.contains(grdLista->Columna(i).DataField(), Qt::CaseInsensitive))
            grdLista->Columna(i).setVisible(false);
}

// The order matters: value lists and number formats are in place before the rows are read, and the
// total follows the rows because a Cuenta total is the loaded row count.
bool DialogoLista::Form_Load() {
    PunteroOcupado ocupado;
    if (esRegistro_) ocultaDuenos();
    return Resguarda([this] {
        if (esRegistro_ && servicios_.cargaTablaParam)
            for (const ListaValores& l : registro_.listas)
                servicios_.cargaTablaParam(*grdLista, l.columna, l.grupo, l.inicio, l.largo,
                                           l.numerico);
        FormasDeNumero(*grdLista);
        Recarga();
        if (esRegistro_) MuestraTotal();
        // Taken last, once rows and total are read. If an earlier step throws, the mark stays at
        // -1 and the first activation reads the list again. Lists that are not registers never set
        // it.
        if (esRegistro_ && registro_.base) cambiosAlCargar_ = registro_.base->cambios();
    });
}

void DialogoLista::Form_Activate() {
    // The activation right after the load finds what the load has just read
    // unless something was written in between: it reads nothing again.
    const qint64 alCargar = std::exchange(cambiosAlCargar_, -1);
    // The exchange above uses the mark up, so only the first activation can skip the read. With 40
    // changes at load, 40 now means skip and 41 means read again. A mark of 0 or more also implies
    // that registro_.base is not null.
    if (alCargar >= 0 && registro_.base->cambios() == alCargar) return;
    Resguarda([this] {
        Recarga();
        if (esRegistro_) MuestraTotal();
    });
}

void DialogoLista::Recarga() {
    // Must be read before Refresh, which may move the current row. Example: at position 4 of five
    // rows, with four left after the refresh, SeleccionaFila settles on min(4, 3) = 3.
    const int antes = dtaLista->AbsolutePosition();
    dtaLista->Refresh();
    // An empty grid is disabled, except in read-only mode, where it stays enabled whatever the row
    // count.
    grdLista->setEnabled(dtaLista->RecordCount() > 0 || SoloLectura());
    SeleccionaFila(antes);
}

// Positions count from 0, and a negative one selects the first row. With no rows no position is
// set, so the buttons are updated explicitly instead of waiting for Reposicionado.
void DialogoLista::SeleccionaFila(int posicion) {
    if (dtaLista->RecordCount() > 0)
        dtaLista->setAbsolutePosition(posicion < 0 ? 0
                                                   : qMin(posicion, dtaLista->RecordCount() - 1));
    actualizaBotones();
}

// Only buttons with pideFila follow the current row. The standard register buttons do not set it,
// so they stay clickable and Modificar and Eliminar can explain a refusal.
void DialogoLista::actualizaBotones() {
    const bool hayFila = dtaLista->AbsolutePosition() >= 0;
    for (size_t i = 0; i < botones_.size(); ++i) {
        const Boton& b = botones_[i];
        if (SoloLectura() && b.escribe) continue;  // the read-only rule holds them
        if (b.pideFila) (*cmdAccion)[int(i)]->setEnabled(hayFila);
    }
    // Applied after the loop so that the read-only state has the last word over the setEnabled
    // calls above.
    if (SoloLectura()) AplicaSoloLectura();
}

// Stray indexes are ignored, and the current row is checked again at the moment of the click. The
// list is read afterwards only if the window is still visible, since the action may have closed
// it.
void DialogoLista::ejecuta(int indice) {
    if (indice < 0 || size_t(indice) >= botones_.size()) return;
    const Boton& b = botones_[size_t(indice)];
    if (b.pideFila && dtaLista->AbsolutePosition() < 0) return;
    if (b.accion) b.accion();
    // A register list's actions read the list again themselves.
    if (isVisible() && !esRegistro_) Recarga();
}

// True means that Yes was answered and elimina returned, not that rows were deleted: Eliminar
// passes a function that handles its own errors inside Resguarda.
bool DialogoLista::ConfirmaYElimina(const Confirmacion& c, const std::function<void()>& elimina) {
    if (mensajes::MsgBox(c.texto, c.estilo, c.titulo.isEmpty() ? windowTitle() : c.titulo) !=
        mensajes::vbYes)
        return false;
    elimina();
    return true;
}

QString DialogoLista::TextoFila(const QString& columna) const {
    return dtaLista->AbsolutePosition() < 0 ? QString() : dtaLista->Texto(columna);
}

int DialogoLista::FilaActual() const { return dtaLista->AbsolutePosition(); }

// Stores the description before anything else, since the query, the button actions and later the
// total all read registro_. Columns and order go into the statement as SQL text, while the owner
// values travel as bound parameters.
void DialogoLista::defineRegistro(Registro r) {
    registro_ = std::move(r);
    esRegistro_ = true;
    const esquema::Sentencia donde = esquema::sqlDonde(registro_.tabla, registro_.duenos);
    defineConsulta(registro_.base,
                   "SELECT " + (registro_.columnas.isEmpty() ? "*" : registro_.columnas) +
                       " FROM " + esquema::ident(esquema::tablaEscritura(registro_.tabla).nombre) +
                       donde.sql +
                       (registro_.orden.isEmpty() ? QString() : " ORDER BY " + registro_.orden),
                   donde.parametros);
    // Modificar and Eliminar stay usable without a row: they say why not.
    std::vector<Boton> botones{
        {.caption = "&Nuevo", .accion = [this] { Nuevo(); }, .escribe = true},
        {.caption = "&Modificar", .accion = [this] { Modificar(); }, .escribe = true},
        {.caption = "&Eliminar", .accion = [this] { Eliminar(); }, .escribe = true}};
    // Salir takes index 3 when present; with sinSalir the array ends at 2 and the extra button, if
    // any, gets 3.
    if (!registro_.sinSalir)
        botones.push_back({.caption = "&Salir", .accion = [this] { Salir(); }, .sale = true});
    defineBotones(std::move(botones));
    if (!registro_.accionExtra) return;
    // Added after defineBotones so that the standard indexes do not shift. Its own index is the
    // last one: 4 with Salir, 3 without.
    botones_.push_back({.caption = registro_.captionExtra,
                        .accion =
                            [this] {
                                // Two separate boundaries: if the extra action fails, the list and
                                // total are still read again, as part of its work may already be
                                // written.
                                Resguarda(registro_.accionExtra);
                                Resguarda([this] {
                                    dtaLista->Refresh();
                                    grdLista->setEnabled(dtaLista->RecordCount() > 0 ||
                                                         SoloLectura());
                                    SeleccionaFila(0);
                                    MuestraTotal();
                                });
                            },
                        .escribe = true});
    QHBoxLayout* fila = filaBotones_;
    BotonComando* extra = cmdAccion->agrega(int(botones_.size()) - 1, registro_.captionExtra, this);
    if (registro_.sinSalir) {
        fila->addWidget(extra);
        setTabOrder((*cmdAccion)[2], extra);
        return;
    }
    // Placing the button before Salir in the layout does not change the Tab key's path, which
    // follows creation order, so the two calls below put it between Eliminar and Salir.
    fila->insertWidget(fila->indexOf((*cmdAccion)[3]), extra);
    setTabOrder((*cmdAccion)[2], extra);
    setTabOrder(extra, (*cmdAccion)[3]);
}

// The list is read again even if the editor fails or no abreEditor is set. The caller picks the
// position, which is why Recarga, which keeps the current one, is not used.
void DialogoLista::abre(short accion, const QVariantList& parametros, int posicion) {
    if (servicios_.abreEditor)
        Resguarda([&] {
            servicios_.abreEditor({.accion = accion,
                                   .editor = registro_.editor,
                                   .texto = registro_.texto,
                                   .casilla = registro_.casilla,
                                   .parametros = parametros,
                                   .desdeHistorico = SoloLectura()});
        });
    Resguarda([this, posicion] {
        dtaLista->Refresh();
        grdLista->setEnabled(dtaLista->RecordCount() > 0 || SoloLectura());
        SeleccionaFila(posicion);
        MuestraTotal();
    });
}

void DialogoLista::Nuevo() {
    if (registro_.antesDeNuevo) {
        // Starts false so that an error inside antesDeNuevo, stopped by Resguarda, also keeps the
        // editor closed.
        bool sigue = false;
        Resguarda([&] { sigue = registro_.antesDeNuevo(); });
        if (!sigue) return;
    }
    if (registro_.entradasAlta) return abre(1, registro_.entradasAlta(), 0);
    QVariantList vacias;
    // The number of entries matters to the editor even when they are blank: entradasNuevo = 2
    // passes two empty texts.
    for (int i = 0; i < registro_.entradasNuevo; ++i) vacias << QString();
    abre(1, vacias, 0);
}

void DialogoLista::Modificar() {
    if (dtaLista->RecordCount() <= 0) {
        if (servicios_.rehusa) servicios_.rehusa("No existen datos para modificar.");
        return;
    }
    if (FilaActual() < 0) {
        if (servicios_.rehusa) servicios_.rehusa("Tiene que seleccionar el registro a modificar.");
        return;
    }
    // Saved now because abre refreshes the list before it selects a row, and by then the old
    // position may be gone.
    const int posicion = FilaActual();
    QVariantList entradas;
    if (registro_.entradasModifica) {
        entradas = registro_.entradasModifica();
    } else {
        // Entries follow the order of columnasBorrado, so reordering that list changes what the
        // editor receives as well as the delete's key.
        for (const QString& c : registro_.columnasBorrado) entradas << TextoFila(c);
    }
    abre(2, entradas, registro_.vuelveAFila ? posicion : 0);
}

void DialogoLista::Eliminar() {
    if (dtaLista->RecordCount() <= 0) {
        if (servicios_.rehusa) servicios_.rehusa("No existen datos para eliminar.");
        return;
    }
    if (FilaActual() < 0) {
        if (servicios_.rehusa) servicios_.rehusa("Tiene que seleccionar registro a eliminar.");
        return;
    }
    const bool borrada = ConfirmaYElimina(
        {.texto = registro_.textoBorrado,
         .estilo = mensajes::vbYesNo + mensajes::vbQuestion + mensajes::vbDefaultButton1},
        [this] {
            Resguarda([this] {
                // Never the whole box for want of a key.
                if (registro_.columnasBorrado.isEmpty()) return;
                // Starts from a copy of the owner columns and adds the current row's key cells, so
                // the condition covers both and rows of other owners are out of reach.
                datos::Fila clave = registro_.duenos;
                for (const QString& columna : registro_.columnasBorrado)
                    clave.pon(columna, dtaLista->Valor(columna));
                const esquema::Tabla& t = esquema::tablaEscritura(registro_.tabla);
                const esquema::Sentencia donde = esquema::sqlDonde(t, clave);
                // The delete and alBorrar share this transaction. If either throws, confirma is
                // not reached and neither takes effect.
                datos::TodoONada todo(*registro_.base);
                datos::EjecutaEscritura(*registro_.base,
                                        "DELETE FROM " + esquema::ident(t.nombre) + donde.sql,
                                        donde.parametros);
                if (registro_.alBorrar) registro_.alBorrar();
                todo.confirma();
            });
        });
    if (!borrada) {
        if (registro_.primeraTrasNo) SeleccionaFila(0);
        return;
    }
    // Runs after any Yes, even if the delete failed, so the grid shows what the database really
    // holds.
    Resguarda([this] {
        dtaLista->Refresh();
        grdLista->setEnabled(dtaLista->RecordCount() > 0 || SoloLectura());
        SeleccionaFila(0);
        MuestraTotal();
    });
}

// The result is set before alSalir runs, so that hook already finds it in Contexto. It comes from
// the last total computed, without a new query.
void DialogoLista::alCerrar() {
    Contexto.Resultado = registro_.resultado ? registro_.resultado(Total()) : Total();
    if (registro_.alSalir) registro_.alSalir();
}

void DialogoLista::Salir() {
    alCerrar();
    Descarga();
}

QString DialogoLista::Total() const { return total_; }

// Cuenta uses the rows already loaded, so the list must be refreshed first. Suma asks the database
// with the owner condition alone, independent of the grid, and throws if columnaSuma is not in the
// table.
QString DialogoLista::calculaTotal() const {
    if (registro_.total == Registro::Total::Cuenta) return QString::number(dtaLista->RecordCount());
    const esquema::Tabla& t = esquema::tablaEscritura(registro_.tabla);
    const esquema::Columna* suma = t.columna(registro_.columnaSuma);
    if (!suma)
        throw datos::ErrorBase(datos::ErrCampoNoExiste,
                               QString("Elemento no encontrado en esta colección: %1.%2")
                                   .arg(t.nombre, registro_.columnaSuma));
    const esquema::Sentencia donde = esquema::sqlDonde(t, registro_.duenos);
    // The amounts are texts: each adds its Val (the SQL function is the same
    // routine), summed where they are read; no amount at all shows nothing.
    const QString columna = esquema::ident(suma->nombre);
    const datos::Recordset rs =
        registro_.base->abre("SELECT sum(val(" + columna + ")), count(" + columna + ") FROM " +
                                 esquema::ident(t.nombre) + donde.sql,
                             donde.parametros);
    // An aggregate without GROUP BY returns exactly one row even when nothing matches, so there is
    // a first row to read.
    const auto fila = *rs.begin();
    // The count separates no amounts from a zero sum: amounts 5 and -5 give count 2 and show 0,
    // while only nulls give count 0 and an empty text.
    const bool hay = fila.valor(1).toLongLong() > 0;
    const double total = hay ? fila.valor(0).toDouble() : 0;
    return hay ? texto::Format(total, "##,###,###,###,##0") : QString();
}

// total_ is assigned first, so Total() is right even when no box exists. If the calculation
// throws, both the stored text and the box keep their previous value.
void DialogoLista::MuestraTotal() {
    total_ = calculaTotal();
    if (auto* caja = qobject_cast<CajaTexto*>(cajaTotal()))
        caja->setText(total_);
    else if (auto* etiqueta = qobject_cast<Etiqueta*>(cajaTotal()))
        etiqueta->setCaption(total_);
}

}  // namespace controles

namespace controles {
void DialogoLista::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)Cancel;
    // Limited to the close box because Salir has already run alCerrar before it unloads. Cancel is
    // left as it came, so closing is not prevented here.
    if (esRegistro_ && UnloadMode == vbFormControlMenu) alCerrar();
}
}  // namespace controles
