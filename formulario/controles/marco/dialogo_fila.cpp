/*
 * Runs a dialog that edits one table row, driven by a description of fields, blocks, rules and
 * policy. describe comes first: it lists the fields with their control kinds, wires key filters
 * and change marks, and creates the buttons. Form_Load reads the row by its key and spreads it
 * over the controls. Accepting goes through the rules, the duplicate test and the save, which
 * turns the controls back into a row, tests it against its columns and inserts or updates it.
 * Flags raised while loading, clearing or reformatting keep those changes from counting as the
 * user's.
 */
#include "formulario/controles/marco/dialogo_fila.h"

#include <QKeyEvent>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <unordered_map>

#include "comun/datos/control.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"
#include "comun/esquema/valores.h"
#include "comun/mensajes/mensajes.h"
#include "comun/parametros/parametros.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/arreglos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/puntero.h"
#include "formulario/controles/rotulos.h"

namespace controles {

namespace {

// The SELECT of the rows whose columns equal `filtro`, per table.
esquema::Sentencia sqlLee(const esquema::Tabla& t, const datos::Fila& filtro) {
    // The cache is keyed by the table's address, so a table must stay where it is while the thread
    // uses it. Each thread has its own map, which matters because ConsultaPorClave adds to its
    // stored forms without a lock.
    thread_local std::unordered_map<const esquema::Tabla*, ConsultaPorClave> consultas;
    auto it = consultas.find(&t);
    if (it == consultas.end())
        it = consultas.emplace(&t, ConsultaPorClave(t.nombre, QStringLiteral("*"))).first;
    return it->second(filtro);
}

// The first row whose columns equal `filtro`; empty when none.
datos::Fila leeFila(datos::Base& base, const esquema::Tabla& t, const datos::Fila& filtro) {
    const esquema::Sentencia s = sqlLee(t, filtro);
    const datos::Recordset rs = base.abre(s.sql, s.parametros);
    return rs.vacio() ? datos::Fila{} : (*rs.begin()).fila();
}

// Whether a row's columns equal `filtro`: leeFila's read, no row kept.
bool hayFila(datos::Base& base, const esquema::Tabla& t, const datos::Fila& filtro) {
    const esquema::Sentencia s = sqlLee(t, filtro);
    return base.hayFilas(s.sql, s.parametros);
}

// A list item's code: its characters posicion .. posicion + largo - 1, trimmed.
QString codigoDe(const QString& item, int posicion, int largo) {
    // Positions count from 1; anything lower is taken as 1. A length of zero or less is handed on
    // as -1, that is, as no length.
    return texto::Trim(texto::Mid(item, posicion < 1 ? 1 : posicion, largo > 0 ? largo : -1));
}

// A field's code in a list item: at its place, or the last 10 characters.
QString codigoCampo(const DialogoFila::Campo& c, const QString& item) {
    if (c.codigoAlFinal) return texto::Trim(texto::Right(item, 10));
    return codigoDe(item, c.posicion, c.largoCodigo);
}

bool esLetraODigito(int k) {
    return (k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z') || (k >= '0' && k <= '9');
}

// A mask of digit marks only ("###########0", "##0.#0", "############"):
// the amount written exactly, with its decimals and its "0" marks; nullopt
// for another mask or a text that is no plain amount.
std::optional<QString> FormatoExacto(const QString& t, const QString& mascara) {
    // The marks are counted first: "##0.#0" gives 2 decimals and 1 leading zero mark. A second
    // point, a comma or any other character ends in nullopt, and the caller falls back to the
    // general formatter.
    int decimales = 0, ceros = 0;
    bool punto = false;
    for (QChar m : mascara) {
        if (m == u'.' && !punto) {
            punto = true;
        } else if (m == u'#' || m == u'0') {
            if (punto) ++decimales;
            if (m == u'0' && !punto) ++ceros;
        } else {
            return std::nullopt;
        }
    }
    const auto i = esquema::LeeImporte(t, true);
    if (!i) return std::nullopt;
    QString r = esquema::EscribeImporte(*i, decimales);
    // The sign is set aside so that zeros are padded between it and the digits: with three "0"
    // marks, -7 becomes -007 and not 00-7.
    const bool negativo = r.startsWith(u'-');
    QString entero = r.mid(negativo ? 1 : 0);
    const qsizetype p = entero.indexOf(u'.');
    QString fraccion = p < 0 ? QString() : entero.mid(p);
    entero = p < 0 ? entero : entero.left(p);
    // the whole part as the marks show it: "#" alone leaves out a zero
    if (entero == "0" && ceros == 0) entero.clear();
    if (entero.size() < ceros) entero.prepend(QString(ceros - entero.size(), u'0'));
    return (negativo ? QStringLiteral("-") : QString()) + entero + fraccion;
}

// Val of a plain amount, exactly: the digits as written, the fraction's
// trailing zeros dropped; nullopt for any other text.
std::optional<QString> ValExacto(const QString& t) {
    const auto i = esquema::LeeImporte(t);
    if (!i) return std::nullopt;
    // Dropping the trailing zeros also fixes the number of decimals written: a fraction of "500"
    // becomes "5", written with one decimal, and "00" becomes empty, written with none.
    QString f = i->fraccion;
    while (f.endsWith(u'0')) f.chop(1);
    return esquema::EscribeImporte({i->negativo, i->entero, f}, int(f.size()));
}

// A field that holds an amount: its keys or its masks are a number's.
bool EsImporte(const DialogoFila::Campo& c) {
    using M = DialogoFila::Manejo;
    using C = DialogoFila::Codificacion;
    // An automatic coding with a mask counts as an amount because valorDe resolves that pair to
    // the Mascara coding for a plain text box.
    return c.manejo == M::Digito || c.manejo == M::Decimal || c.codificacion == C::Mascara ||
           c.codificacion == C::Val || (c.codificacion == C::Automatica && !c.mascara.isEmpty());
}

// An amount in whole soles: stored in an amount column ("mto_..."), its
// keys not a decimal's. A point or comma its filters refuse is told.
bool EnSoles(const DialogoFila::Campo& c) {
    return c.columna.startsWith(QLatin1String("mto_"), Qt::CaseInsensitive) &&
           c.manejo != DialogoFila::Manejo::Decimal;
}

// Puts a flag up for a scope and back as it was on every way out.
class Bandera {
public:
    // The old value is read before the body overwrites it, and it is that value, not false, which
    // the destructor puts back. Nested scopes therefore work: an inner one ending leaves the flag
    // up for the outer one.
    Bandera(bool& b, bool valor) : b_(b), antes_(b) { b_ = valor; }
    ~Bandera() { b_ = antes_; }
    Bandera(const Bandera&) = delete;
    Bandera& operator=(const Bandera&) = delete;

private:
    bool& b_;
    bool antes_;
};

}  // namespace

// Filters for windows that were given no utility (tests of the layout).
const utilitario::Utilitario& DialogoFila::UtilitarioDe(const utilitario::Utilitario* util) {
    static const utilitario::Utilitario respaldo;
    return util ? *util : respaldo;
}

DialogoFila::DialogoFila(QWidget* padre) : Ventana(padre) {}

void DialogoFila::describe(Descripcion d) {
    d_ = std::move(d);
    todos_.clear();
    for (const Campo& c : d_.campos) todos_.push_back(&c);
    for (const Bloque& b : d_.bloques)
        for (const Campo& c : b.campos) todos_.push_back(&c);
    clases_.clear();
    for (const Campo* c : todos_) clases_.push_back(ClaseDe(c->control));
    // The key columns, the distinct-names answer and the column positions are worked out from the
    // description, so they are dropped with the old one; tablaDescrita looks the table up again on
    // its next use.
    olvidaForma();
    tabla_ = nullptr;
    for (const Campo* c : todos()) preparaCampo(*c);
    creaBotones();
    if (d_.politica.ayuda > 0) HelpContextID = d_.politica.ayuda;
}

void DialogoFila::creaBotones() {
    const Politica& p = d_.politica;
    if (p.botones == Politica::Botones::Arreglo) {
        // Existing buttons are kept when a window is described again, so their connections are not
        // doubled. In the array form, index 0 accepts and index 1 leaves; BotonAceptar and
        // BotonSalir rely on those same indexes.
        if (!cmdAccion) {
            cmdAccion = new ArregloBotones("cmdAccion", this);
            cmdAccion->agrega(0, p.captionAceptar, this);
            cmdAccion->agrega(1, p.captionSalir, this);
            connect(cmdAccion, &ArregloBotones::Click, this, [this](int i) {
                if (i == 0)
                    Acepta();
                else if (i == 1)
                    Salir();
            });
        }
    } else if (!CmdGrabar) {
        CmdGrabar = new BotonComando(p.captionAceptar, this);
        CmdGrabar->setObjectName("CmdGrabar");
        CmdCancelar = new BotonComando(p.captionSalir, this);
        CmdCancelar->setObjectName(p.nombreSalir);
        connect(CmdGrabar, &BotonComando::Click, this, [this] { Acepta(); });
        connect(CmdCancelar, &BotonComando::Click, this, [this] { Salir(); });
    }
    // A sent declaration's editor can still be left; Escape leaves as it does.
    PermiteEnSoloLectura(BotonSalir());
    BotonSalir()->setCancel(true);
}

BotonComando* DialogoFila::BotonAceptar() const {
    if (cmdAccion) return (*cmdAccion)[0];
    return CmdGrabar;
}

BotonComando* DialogoFila::BotonSalir() const {
    if (cmdAccion) return (*cmdAccion)[1];
    return CmdCancelar;
}

// The single gate through which field events mark the dialog as changed. Code that writes to
// controls on the program's behalf raises one of these flags with a Bandera, otherwise its Change
// and Click signals would pass for the user's edits.
void DialogoFila::Marca() {
    if (!cargando_ && !limpiando_ && !reformateando_ && !EnCarga()) Modificado = true;
}

// Keeps the text a box held when it last got the focus, starting with its present text. A second
// call for the same box returns at once, so there is one connection per box.
void DialogoFila::SigueFoco(CajaTexto* caja) {
    if (alEnfocar_.count(caja)) return;
    alEnfocar_[caja] = caja->Text();
    connect(caja, &CajaTexto::GotFocus, this, [this, caja] { alEnfocar_[caja] = caja->Text(); });
}

// A box that SigueFoco does not follow counts as changed, since there is no earlier text to
// compare with.
bool DialogoFila::CambioConFoco(const CajaTexto* caja) const {
    const auto t = alEnfocar_.find(caja);
    return t == alEnfocar_.end() || t->second != caja->Text();
}

// Equal text is left alone, which avoids a needless change. Otherwise the flag makes Marca ignore
// the Change that the new text raises: a mask put on or taken off is no edit.
void DialogoFila::reformatea(CajaTexto* caja, const QString& texto) {
    if (caja->Text() == texto) return;
    Bandera b(reformateando_, true);
    caja->setText(texto);
}

// Text boxes are prepared even when they are never to mark the dialog, because they also need
// their filters, lengths and masks. For the other controls marking is the whole job. A family of
// options marks on Click, whether Salida or another mode but Nunca is set.
void DialogoFila::preparaCampo(const Campo& c) {
    if (auto* caja = qobject_cast<CajaTexto*>(c.control)) return preparaCaja(caja, c);
    if (c.sucio == Sucio::Nunca) return;
    if (auto* lista = qobject_cast<ListaDesplegable*>(c.control)) {
        if (c.sucio == Sucio::Salida)
            connect(lista, &ListaDesplegable::LostFocus, this, [this] { Marca(); });
        else
            connect(lista, &ListaDesplegable::Click, this, [this] { Marca(); });
    } else if (auto* casilla = qobject_cast<CasillaVerificacion*>(c.control)) {
        if (c.sucio == Sucio::Salida)
            connect(casilla, &CasillaVerificacion::LostFocus, this, [this] { Marca(); });
        else
            connect(casilla, &CasillaVerificacion::Click, this, [this] { Marca(); });
    } else if (auto* opciones = qobject_cast<FamiliaOpciones*>(c.control)) {
        connect(opciones, &FamiliaOpciones::Click, this, [this](int) { Marca(); });
    }
}

void DialogoFila::preparaCaja(CajaTexto* caja, const Campo& c) {
    // before the edit mask's reformat: the text as the user found it
    if (c.sucio == Sucio::Salida) SigueFoco(caja);
    if (c.largo > 0)
        caja->setMaxLength(c.largo);
    else if (c.largoVista > 0)
        caja->setMaxLength(c.largoVista);
    // The window's own reaction (set before) runs on what the filters let by.
    auto propia = caja->KeyPress;
    // KeyAscii is a reference, and setting it to 0 refuses the key. The standard filter runs
    // first, then the field's own on what is left, and AvisaSinCentimos gets both the key pressed
    // and the outcome. Enter skips the filters. The field is captured by copy, so the handler does
    // not depend on d_.
    caja->KeyPress = [this, caja, c, propia](int& KeyAscii) {
        if (KeyAscii != vbKeyReturn) {
            const int tecla = KeyAscii;
            KeyAscii = filtraEstandar(c, caja, KeyAscii);
            if (KeyAscii != 0 && c.filtro) KeyAscii = c.filtro(KeyAscii);
            if (EnSoles(c)) AvisaSinCentimos(caja, tecla, KeyAscii);
        }
        if (KeyAscii == 0) return;
        // Reached only by keys that were let through, so a refused key does not mark the dialog.
        // Tecla leaves Enter out; TeclaYEnter counts it as well.
        if ((c.sucio == Sucio::Tecla && KeyAscii != vbKeyReturn) || c.sucio == Sucio::TeclaYEnter)
            Marca();
        if (propia) propia(KeyAscii);
    };
    if (c.sucio == Sucio::Cambio) connect(caja, &CajaTexto::Change, this, [this] { Marca(); });
    if (c.largoEdicion > 0 || !c.mascaraEdicion.isEmpty())
        connect(caja, &CajaTexto::GotFocus, this, [this, caja, c] {
            // The limit for editing is set before the reformatted text goes in, so that the text
            // is held to the length of the state being entered. Leaving the box follows the same
            // order with largoVista.
            if (c.largoEdicion > 0) caja->setMaxLength(c.largoEdicion);
            if (!c.mascaraEdicion.isEmpty() && !caja->Text().isEmpty())
                reformatea(caja, texto::Format(QVariant(caja->Text()), c.mascaraEdicion));
        });
    // Null unless the field is handled as a date and its control is a date mask. A box with no
    // date to check, nothing to trim or reshape and no marking on exit needs no LostFocus handler.
    auto* fecha = c.manejo == Manejo::Fecha ? qobject_cast<FechaMascara*>(caja) : nullptr;
    if (!c.recorta && c.largoVista <= 0 && c.mascaraVista.isEmpty() && c.sucio != Sucio::Salida &&
        !fecha)
        return;
    // The order matters: trimming and the view mask bring the text back to its resting form before
    // it is compared with the text at focus. Compared earlier, an untouched amount still in its
    // editing form would look changed. The date is checked last, as it may show a message.
    connect(caja, &CajaTexto::LostFocus, this, [this, caja, fecha, c] {
        if (c.recorta) reformatea(caja, texto::Trim(caja->Text()));
        if (c.largoVista > 0) caja->setMaxLength(c.largoVista);
        if (!c.mascaraVista.isEmpty() && !caja->Text().isEmpty())
            reformatea(caja, texto::Format(QVariant(caja->Text()), c.mascaraVista));
        if (c.sucio == Sucio::Salida && CambioConFoco(caja)) Marca();
        if (fecha && !fecha->Vacio())
            RevisaFecha(fecha, c.textoFecha.isEmpty() ? QStringLiteral("La Fecha no es Válida.")
                                                      : c.textoFecha);
    });
}

// True means nothing to object to, and that includes a date not fully typed, which is not judged
// here. The limits are inclusive, and an invalid QDate for desde or hasta means no limit on that
// side.
bool DialogoFila::RevisaFecha(FechaMascara* fecha, const QString& mensaje, const QDate& desde,
                              const QDate& hasta) {
    if (!fecha->Completo()) return true;
    const QDate f = fecha->Fecha();
    if (f.isValid() && !(desde.isValid() && f < desde) && !(hasta.isValid() && f > hasta))
        return true;
    mensajes::MsgBox(mensaje, mensajes::vbCritical, windowTitle());
    DevuelveFoco(fecha);
    return false;
}

void DialogoFila::DevuelveFoco(QWidget* control) {
    // The zero timer waits for the event loop: setting the focus inside a LostFocus handler would
    // compete with the focus change still under way. With the control as context, the call is
    // dropped if the control is destroyed first.
    QTimer::singleShot(0, control, [control] {
        if (control->isEnabled() && control->isVisibleTo(control->window())) control->setFocus();
    });
}

// Returns the key to type, which may differ from the one pressed (a capital, a plain letter), or 0
// to refuse it. Where a utility filter only judges, its answer is compared with 0 and the
// converted key is kept.
int DialogoFila::filtraEstandar(const Campo& c, const CajaTexto* caja, int k) const {
    const utilitario::Utilitario& u = Util();
    switch (c.manejo) {
        case Manejo::Ninguno:
        case Manejo::Fecha:
            return k;
        case Manejo::Digito:
            return u.FiltraTecla(k, false, false, false);
        case Manejo::Decimal:
            // One decimal point per amount: with "12.5" in the box, another point is refused.
            if (k == '.' && caja->Text().contains(QLatin1Char('.'))) return 0;
            return u.FiltraTecla(k, true, false, false) == 0 ? 0 : k;
        case Manejo::Texto:
            k = u.ConvierteMayuscula(k);
            return u.FiltraTeclaTexto(k, c.opcion) == 0 ? 0 : k;
        case Manejo::Nombre:
            // any other letter as its plain letters; Ñ is a letter of a name
            k = u.ConvierteMayuscula(texto::LetraLlana(k, true));
            return esLetraODigito(k) || k == ' ' || k == 0x00D1 || k == vbKeyBack ? k : 0;
        case Manejo::Codigo:
            k = u.ConvierteMayuscula(k);
            return u.FiltraTecla2(k, false, false) == 0 ? 0 : k;
        case Manejo::NumeroDocumento: {
            k = u.ConvierteMayuscula(texto::LetraLlana(k, false));
            // Without a marcaTipo the mark is '0', which admits letters. Mark '5' limits the
            // number to digits; backspace passes in either case, so that typing can be corrected.
            const QChar tipo = c.marcaTipo ? c.marcaTipo() : QChar('0');
            if (k == vbKeyBack || (k >= '0' && k <= '9')) return k;
            return tipo != QLatin1Char('5') && k >= 'A' && k <= 'Z' ? k : 0;
        }
    }
    return k;
}

// A date mask is also a CajaTexto, so it has to be told apart inside that branch. A null control
// fails each cast and ends as Otro.
DialogoFila::Clase DialogoFila::ClaseDe(const QObject* control) {
    // each kind asked only while the control may still be of it
    if (auto* caja = qobject_cast<const CajaTexto*>(control))
        return qobject_cast<const FechaMascara*>(caja) ? Clase::Fecha : Clase::Caja;
    if (qobject_cast<const ListaDesplegable*>(control)) return Clase::Lista;
    if (qobject_cast<const FamiliaOpciones*>(control)) return Clase::Opciones;
    if (qobject_cast<const CasillaVerificacion*>(control)) return Clase::Casilla;
    return Clase::Otro;
}

// A field's own reader, when given, replaces everything below. Otherwise clase must be the true
// kind of the control, as ClaseDe gave it, because the static casts do not check.
QVariant DialogoFila::valorDe(const Campo& c, Clase clase) const {
    if (c.lee) return c.lee();
    // the kind known: a static cast of the control
    QObject* control = c.control;
    auto* caja =
        clase == Clase::Caja || clase == Clase::Fecha ? static_cast<CajaTexto*>(control) : nullptr;
    auto* fecha = clase == Clase::Fecha ? static_cast<FechaMascara*>(control) : nullptr;
    auto* lista = clase == Clase::Lista ? static_cast<ListaDesplegable*>(control) : nullptr;
    auto* opciones = clase == Clase::Opciones ? static_cast<FamiliaOpciones*>(control) : nullptr;
    auto* casilla = clase == Clase::Casilla ? static_cast<CasillaVerificacion*>(control) : nullptr;
    Codificacion cod = c.codificacion;
    if (cod == Codificacion::Automatica) {
        if (fecha)
            cod = Codificacion::Fecha;
        else if (caja)
            cod = c.mascara.isEmpty() ? Codificacion::ComoEscrito : Codificacion::Mascara;
        else if (lista)
            cod = Codificacion::CodigoLista;
        else if (opciones)
            cod = Codificacion::IndiceOpcion;
        else if (casilla)
            return casilla->Value();
        else
            return {};
    }
    const QString texto = caja ? caja->Text() : lista ? lista->Text() : QString();
    switch (cod) {
        case Codificacion::Automatica:
        case Codificacion::ComoEscrito:
            return texto;
        case Codificacion::Recortado:
            return texto::Trim(texto);
        case Codificacion::Mayusculas:
            return texto.toUpper();
        case Codificacion::Mascara:
            // Exact decimal text is tried first, to keep the amount's digits as typed; the general
            // formatter takes over for masks or texts that FormatoExacto declines. The Val coding
            // below works the same way.
            if (const auto exacto = FormatoExacto(texto, c.mascara)) return *exacto;
            return texto::Format(QVariant(texto), c.mascara);
        case Codificacion::Val:
            if (const auto exacto = ValExacto(texto)) return *exacto;
            return texto::NumeroATexto(texto::Val(texto));
        case Codificacion::CodigoLista: {
            if (lista) {
                // The chosen item may be one that ponValor added for a code the list lacked, and
                // its text need not carry the code at the usual place. The stored value is then
                // given back as it was loaded, so that saving does not alter it.
                const auto e = extras_.find(lista);
                if (e != extras_.end() && lista->ListIndex() >= 0 && texto == e->second.first)
                    return e->second.second;
            }
            return codigoCampo(c, texto);
        }
        case Codificacion::Fecha: {
            const QDate d = fecha ? fecha->Fecha() : texto::FechaDesdeDisplay(texto);
            // A missing or invalid date is a null value, not an empty text.
            return d.isValid() ? QVariant(texto::FechaAIso(d)) : QVariant();
        }
        case Codificacion::IndiceOpcion: {
            const int i = opciones ? opciones->Seleccionado() : -1;
            if (i < 0) return {};
            // Without codes the option's index is its value. With them, codes "A" and "B" make
            // option 1 give "B", while option 2, which has no code, gives null.
            if (c.codigos.isEmpty()) return QString::number(i);
            return i < c.codigos.size() ? QVariant(c.codigos[i]) : QVariant();
        }
    }
    return {};
}

void DialogoFila::ponValor(const Campo& c, const QVariant& v) {
    if (c.pon) return c.pon(v);
    const QString t = v.isNull() ? QString() : v.toString();
    if (auto* f = qobject_cast<FechaMascara*>(c.control)) {
        // The first 10 characters hold an ISO date, year to day; a time after it is left out.
        f->setFecha(texto::FechaDesdeIso(t.left(10)));
    } else if (auto* caja = qobject_cast<CajaTexto*>(c.control)) {
        // The view mask is for a box at rest. One that has the focus gets the plain text, since
        // its LostFocus handler puts the mask on when the user leaves.
        const bool vista = !c.mascaraVista.isEmpty() && !t.isEmpty() && !caja->hasFocus();
        caja->setText(vista ? texto::Format(QVariant(t), c.mascaraVista) : t);
    } else if (auto* lista = qobject_cast<ListaDesplegable*>(c.control)) {
        QString codigo = texto::Trim(t);
        if (!c.formatoCodigo.isEmpty() && !codigo.isEmpty())
            codigo = texto::Format(QVariant(codigo), c.formatoCodigo);
        int elegido = -1;
        // The first item whose code matches wins, without regard to case. An empty code is not
        // searched for and leaves nothing chosen.
        for (int i = 0; i < lista->ListCount() && elegido < 0 && !codigo.isEmpty(); ++i)
            if (codigoCampo(c, lista->List(i)).compare(codigo, Qt::CaseInsensitive) == 0)
                elegido = i;
        if (elegido < 0 && !codigo.isEmpty()) {
            // A code the list lacks is shown and kept, never lost on a save.
            QString item = servicios_.textoParametro && !c.grupoParametro.isEmpty()
                               ? servicios_.textoParametro(c.grupoParametro, codigo)
                               : QString();
            if (item.isEmpty()) item = codigo;
            lista->AddItem(item);
            // A sorted list may have placed the new item anywhere, so it is looked up by text. The
            // search runs from the end because AddItem puts an item after those that compare
            // equal; an older item with the same text is thus not taken for it.
            for (int i = lista->ListCount() - 1; i >= 0 && elegido < 0; --i)
                if (lista->List(i) == item) elegido = i;
            // What is kept is the value as it came, before trimming and formatCodigo, for valorDe
            // to return while this item stays chosen. There is one such record per list; a later
            // one replaces it.
            extras_[lista] = {item, t};
        }
        lista->setListIndex(elegido);
    } else if (auto* casilla = qobject_cast<CasillaVerificacion*>(c.control)) {
        casilla->setValue(v.toInt());
    } else if (auto* opciones = qobject_cast<FamiliaOpciones*>(c.control)) {
        // Without codes the text must be a number, so an empty or non-numeric value chooses no
        // option instead of option 0. With codes, indexOf gives -1 for an unknown one, which also
        // ends in Ninguno.
        bool numero = false;
        const int i = c.codigos.isEmpty() ? texto::Trim(t).toInt(&numero)
                                          : c.codigos.indexOf(texto::Trim(t), 0);
        if ((numero || !c.codigos.isEmpty()) && i >= 0 && opciones->elemento(i))
            opciones->elemento(i)->setValue(true);
        else
            opciones->Ninguno();
    }
}

// Lets LimpiaDatos skip controls already empty, which also means that a field's pon is not called
// when its control reads as empty. Dates and fields without a known control answer false and are
// cleared each time.
bool DialogoFila::nadaQueLimpiar(const Campo& c, Clase clase) {
    switch (clase) {
        case Clase::Caja:
            return static_cast<const CajaTexto*>(c.control)->Text().isEmpty();
        case Clase::Lista:
            // unread since the last clearing, it is read with nothing chosen
            return static_cast<const ListaDesplegable*>(c.control)->currentIndex() < 0;
        case Clase::Opciones:
            return static_cast<const FamiliaOpciones*>(c.control)->Seleccionado() < 0;
        case Clase::Casilla:
            return static_cast<const CasillaVerificacion*>(c.control)->Value() == 0;
        default:
            return false;  // a date's mask and a field of no control always
    }
}

void DialogoFila::limpiaCampo(const Campo& c) {
    if (c.pon) return c.pon(QVariant());
    if (auto* caja = qobject_cast<CajaTexto*>(c.control)) {
        caja->setText(QString());
    } else if (auto* lista = qobject_cast<ListaDesplegable*>(c.control)) {
        lista->setListIndex(-1);
    } else if (auto* casilla = qobject_cast<CasillaVerificacion*>(c.control)) {
        casilla->setValue(0);
    } else if (auto* opciones = qobject_cast<FamiliaOpciones*>(c.control)) {
        opciones->Ninguno();
    }
}

datos::Fila DialogoFila::LeeCampos() const {
    datos::Fila f;
    for (const Campo* c : todos())
        if (!c->columna.isEmpty()) f.pon(c->columna, valorDe(*c));
    return f;
}

// Columns the row lacks leave their controls untouched. No flag is raised here: PonCampos raises
// cargando_ itself, while Form_Load lets the policy decide.
void DialogoFila::ponCampos(const datos::Fila& fila) {
    for (const Campo* c : todos())
        if (!c->columna.isEmpty() && fila.contiene(c->columna))
            ponValor(*c, fila.valor(c->columna));
}

void DialogoFila::PonCampos(const datos::Fila& fila) {
    Bandera b(cargando_, true);
    ponCampos(fila);
}

const QStringList& DialogoFila::columnasClave() const {
    // The described key's columns come first, then those of fields marked esClave, each name once
    // without regard to case. The list is cached until olvidaForma.
    if (!clave_.isEmpty()) return clave_;
    QStringList cols = d_.clave.columnas();
    for (const Campo* c : todos())
        if (c->esClave && !c->columna.isEmpty() && !cols.contains(c->columna, Qt::CaseInsensitive))
            cols << c->columna;
    clave_ = std::move(cols);
    return clave_;
}

bool DialogoFila::columnasDistintas() const {
    // Three states: -1 not worked out yet, 0 some column named twice, 1 all different. The answer
    // lets filaCompleta build its row without looking each name up.
    if (distintas_ < 0) {
        QStringList vistas = d_.clave.columnas();  // distinct, as a row's
        bool distintas = true;
        for (const Campo* c : todos()) {
            if (c->columna.isEmpty()) continue;
            distintas = distintas && !vistas.contains(c->columna, Qt::CaseInsensitive);
            vistas << c->columna;
        }
        distintas_ = distintas ? 1 : 0;
    }
    return distintas_ == 1;
}

void DialogoFila::olvidaForma() {
    clave_.clear();
    distintas_ = -1;
    columnasVistas_.clear();
    posicionesClave_.clear();
}

const esquema::Tabla& DialogoFila::tablaDescrita() const {
    if (!tabla_) tabla_ = &esquema::tablaEscritura(d_.tabla);
    return *tabla_;
}

datos::Fila DialogoFila::filaCompleta() const {
    // LeeCampos' pairs over the key's, without the row in between; with no
    // name twice, as they come
    datos::Fila fila;
    if (columnasDistintas()) {
        std::vector<datos::Fila::Par> pares;
        pares.reserve(size_t(d_.clave.cuenta()) + todos().size() + size_t(d_.fijos.cuenta()) + 2);
        pares = d_.clave.pares();
        for (size_t i = 0; i < todos_.size(); ++i)
            if (const Campo* c = todos_[i]; !c->columna.isEmpty())
                pares.emplace_back(c->columna, valorDe(*c, clases_[i]));
        fila = datos::Fila(std::move(pares));
    } else {
        fila = d_.clave;
        for (size_t i = 0; i < todos_.size(); ++i)
            if (const Campo* c = todos_[i]; !c->columna.isEmpty())
                fila.pon(c->columna, valorDe(*c, clases_[i]));
    }
    // Fixed values go in last, so they prevail over a field or a key value of the same column,
    // just as a field prevails over the key.
    for (const auto& [columna, valor] : d_.fijos) fila.pon(columna, valor);
    return fila;
}

void DialogoFila::bloqueaClaves() {
    for (const Campo* c : todos()) {
        if (!c->esClave && !c->bloqueaTrasCarga) continue;
        // A disabled list keeps its background unless told otherwise, so one locked after loading
        // is greyed here. Option families are no widgets, which is why their buttons are disabled
        // one by one in the last branch.
        if (auto* lista = qobject_cast<ListaDesplegable*>(c->control); lista && c->bloqueaTrasCarga)
            lista->setBackColor(vbButtonFace);
        if (auto* caja = qobject_cast<CajaTexto*>(c->control)) {
            caja->setEnabled(false);
            caja->setBackColor(vbButtonFace);
        } else if (auto* w = qobject_cast<QWidget*>(c->control)) {
            w->setEnabled(false);
        } else if (auto* o = qobject_cast<FamiliaOpciones*>(c->control)) {
            for (const auto& [indice, boton] : o->elementos()) boton->setEnabled(false);
        }
    }
}

// Needs a database; Form_Load checks for one. The fields are filled before the blocks load, and
// both before AlCargar, which therefore sees the finished window. The locking happens whether or
// not the row was found, and AlCargar gets an empty row when it was not.
bool DialogoFila::CargaDatos() {
    const esquema::Tabla& t = tablaDescrita();
    const datos::Fila fila = leeFila(*d_.base, t, d_.clave);
    const bool hallada = !fila.vacia();
    if (hallada) {
        ponCampos(fila);
        for (const Bloque& b : d_.bloques)
            if (b.carga) b.carga(fila);
    } else {
        // The key stays in its fields, so that a save adds the row again.
        datos::Fila clave;
        for (const Campo* c : todos())
            if (c->esClave && d_.clave.contiene(c->columna))
                clave.pon(c->columna, d_.clave.valor(c->columna));
        ponCampos(clave);
    }
    bloqueaClaves();
    AlCargar(fila, hallada);
    return hallada;
}

bool DialogoFila::Form_Load() {
    if (!d_.base) return true;
    const Politica& p = d_.politica;
    // cargaSi, when given, decides alone whether to read; otherwise a window that is adding has
    // nothing to load. Skipping the read counts as success, and so does a row that is not found.
    if (!(p.cargaSi ? p.cargaSi() : !Agregando())) return true;
    PunteroOcupado ocupado;
    bool hallada = false;
    const bool bien = Resguarda([&] {
        // The "or" keeps the flag up when an outer scope had already raised it, even if the policy
        // does not ask for it.
        Bandera b(cargando_, p.cargaConCargando || cargando_);
        hallada = CargaDatos();
    });
    if (bien && p.marcaTrasCarga && hallada) Modificado = true;
    return bien;
}

// falla answers true when the check fails. Rules run in order and the first failure ends the
// round, so a later rule may count on the earlier ones having passed. A failing rule without a
// message still stops, but shows nothing from here.
bool DialogoFila::ValidaReglas(const std::vector<Regla>& reglas) {
    for (const Regla& r : reglas) {
        if (!r.falla) continue;
        {
            // the rows of PARAM a check asks, read once for the dialog
            const parametros::FilasRecordadas::Uso filas(filasParametro_);
            if (!r.falla()) continue;
        }
        // Placed outside the block above so that the use of the remembered rows has ended before
        // the message waits for the user.
        if (!r.mensaje.isEmpty()) MuestraFalla(r.mensaje, r.foco, r.estilo);
        return false;
    }
    return true;
}

void DialogoFila::MuestraFalla(const QString& mensaje, QWidget* foco, int estilo) {
    // A negative style stands for the critical one. The message comes before the focus change, so
    // the field has the focus once the box is closed.
    mensajes::MsgBox(mensaje, estilo < 0 ? int(mensajes::vbCritical) : estilo, windowTitle());
    // Before the window is first shown too: the focus it will open with.
    if (foco && foco->isEnabled() && foco->isVisibleTo(this)) foco->setFocus();
}

bool DialogoFila::ValidaDatos() { return ValidaReglas(d_.reglas); }

bool DialogoFila::ExisteDato() {
    if (!d_.base) return false;
    const esquema::Tabla& t = tablaDescrita();
    // The policy may name other columns that must not repeat; otherwise the key is tested. The
    // values come from filaCompleta, in the very form a save would store them.
    const QStringList cols =
        d_.politica.columnasDuplicado.isEmpty() ? columnasClave() : d_.politica.columnasDuplicado;
    const datos::Fila filtro = filaCompleta().solo(cols);
    return hayFila(*d_.base, t, filtro);
}

QString DialogoFila::numeroControl(const datos::Fila& fila, const datos::Fila& existente) const {
    if (d_.politica.numeroControl < 0) return QStringLiteral("000000");
    const esquema::Tabla& t = tablaDescrita();
    QVariantList valores;
    // Values follow the table's column order, not the fields'. Columns the dialog does not hold
    // are taken from the row already stored, so the control number covers the whole row and not
    // just the edited part.
    for (const esquema::Columna& c : t.columnas)
        valores << (fila.contiene(c.nombre) ? fila.valor(c.nombre) : existente.valor(c.nombre));
    return datos::CalculaControl(valores, d_.politica.numeroControl);
}

// Returns an empty text when the row fits, else the message, with foco set if a field is to blame.
// Amounts are judged by their typed text first, because valorDe falls back to a looser conversion
// for a text that is no amount, and the converted value would hide the mistake.
QString DialogoFila::noCabe(const esquema::Tabla& t, const datos::Fila& fila,
                            QWidget*& foco) const {
    // The amount fields first: their text as it stands, a number or nothing.
    for (size_t i = 0; i < todos_.size(); ++i) {
        const Campo* c = todos_[i];
        if (clases_[i] != Clase::Caja && clases_[i] != Clase::Fecha) continue;
        auto* caja = static_cast<CajaTexto*>(c->control);
        if (c->columna.isEmpty() || !EsImporte(*c)) continue;
        const QString texto = caja->Text();
        if (texto::Trim(texto).isEmpty() || esquema::LeeImporte(texto, true)) continue;
        foco = caja;
        return esquema::MensajeImporte(NombreDe(*c));
    }
    // Must precede the loop: it leaves columnasVistas_ with one entry per pair in the same order,
    // so index i serves both. It also prepares the positions that claveDe uses later in the save.
    conoceForma(t, fila);
    const auto& pares = fila.pares();
    for (size_t i = 0; i < pares.size(); ++i) {
        const auto& [columna, valor] = pares[i];
        const esquema::Columna* c = columnasVistas_[i].second;
        if (!c) continue;  // the write refuses it by name
        if (esquema::NoCabe(*c, valor).isEmpty()) continue;
        const Campo* campo = nullptr;
        // There is no break on purpose of the result: with a column held by several fields the
        // last is blamed, the one whose value filaCompleta keeps.
        for (const Campo* f : todos())
            if (texto::IgualSinCaso(f->columna, columna)) campo = f;
        // a column no field stores (the key, fijos, AlGrabar's) by its name
        if (campo) foco = qobject_cast<QWidget*>(campo->control);
        return esquema::NoCabe(*c, valor, campo ? NombreDe(*campo) : QString());
    }
    return QString();
}

void DialogoFila::conoceForma(const esquema::Tabla& t, const datos::Fila& fila) const {
    const auto& pares = fila.pares();
    // an empty row has no key, known or not
    bool misma = columnasVistas_.size() == pares.size();
    // Rows with the same names in the same order reuse the columns and key positions found before.
    // Names are compared exactly here; a difference in case just causes them to be worked out
    // again.
    for (size_t i = 0; misma && i < pares.size(); ++i)
        misma = columnasVistas_[i].first == pares[i].first;
    if (misma) return;
    columnasVistas_.clear();
    for (const auto& [columna, valor] : pares)
        columnasVistas_.emplace_back(columna, t.columna(columna));
    posicionesClave_.clear();
    // the first pair of the name, without regard to case, as Fila::solo finds it
    for (const QString& c : columnasClave()) {
        int i = 0;
        while (size_t(i) < pares.size() && !texto::IgualSinCaso(pares[size_t(i)].first, c)) ++i;
        // -1 marks a key column the row does not have; claveDe leaves it out of the key.
        posicionesClave_.push_back(size_t(i) < pares.size() ? i : -1);
    }
}

// Valid only for a row of the shape conoceForma saw last. GrabaDatos gets this from noCabe, which
// runs conoceForma before it can answer that the row fits; columns must not be added or reordered
// in between.
datos::Fila DialogoFila::claveDe(const datos::Fila& fila) const {
    std::vector<datos::Fila::Par> pares;
    pares.reserve(posicionesClave_.size());
    for (const int i : posicionesClave_)
        if (i >= 0) pares.push_back(fila.pares()[size_t(i)]);
    return datos::Fila(std::move(pares));
}

// The name used in messages: the field's own label, else the caption found for its control, else
// the column's name.
QString DialogoFila::NombreDe(const Campo& c) {
    if (!c.etiqueta.isEmpty()) return c.etiqueta;
    const QString rotulo = RotuloDe(c.control);
    return rotulo.isEmpty() ? c.columna : rotulo;
}

bool DialogoFila::GrabaDatos() {
    if (!d_.base) return false;
    std::optional<PunteroOcupado> reloj;
    if (d_.politica.reloj) reloj.emplace();
    QString rehusado;
    QWidget* foco = nullptr;
    const bool bien = Resguarda([&] {
        datos::TodoONada todo(*d_.base);
        const esquema::Tabla& t = tablaDescrita();
        datos::Fila fila = filaCompleta();
        // The window's hook runs before the fit test, so the values it adds or changes are tested
        // as well.
        AlGrabar(fila);
        // A value the program set (a loaded row, a default) that its column
        // cannot hold: nothing is written.
        rehusado = noCabe(t, fila, foco);
        if (!rehusado.isEmpty()) return;
        // Found by the key as the fields stand: a row that is not there
        // (new, or gone meanwhile) is added.
        const datos::Fila clave = claveDe(fila);
        // The row there is read whole only for its control number.
        const bool control = t.tieneCnumero() && d_.politica.numeroControl >= 0;
        datos::Fila existente;
        bool hay = false;
        if (!clave.vacia() && control) {
            existente = leeFila(*d_.base, t, clave);
            hay = !existente.vacia();
        } else if (!clave.vacia()) {
            hay = hayFila(*d_.base, t, clave);
        }
        // Only for a new row: a table with a "semana" column gets 0 there when neither the fields
        // nor AlGrabar gave it a value. It goes in before the control number, which is computed
        // over the columns.
        if (!hay && t.columna("semana") && !fila.contiene("semana")) fila.pon("semana", 0);
        // The control number is the table's last column. It is computed once the rest of the row
        // is final; changing a value after this line would leave it out of step.
        if (t.tieneCnumero()) fila.pon(t.columnas.back().nombre, numeroControl(fila, existente));
        if (!hay)
            esquema::inserta(*d_.base, t, fila);
        else
            esquema::actualiza(*d_.base, t.nombre, fila, clave);
        todo.confirma();
    });
    if (bien && !rehusado.isEmpty()) {
        MuestraFalla(rehusado, foco);
        return false;
    }
    if (bien) Modificado = false;
    return bien;
}

void DialogoFila::LimpiaDatos() {
    {
        // The flag covers the blocks' own clearing and AlLimpiar too, so their changes do not mark
        // the dialog. Modificado is then lowered after the scope, which makes an emptied window
        // one with nothing to save.
        Bandera b(limpiando_, true);
        for (size_t i = 0; i < todos_.size(); ++i)
            if (!nadaQueLimpiar(*todos_[i], clases_[i])) limpiaCampo(*todos_[i]);
        for (const Bloque& b : d_.bloques)
            if (b.limpia) b.limpia();
        // Further widgets that belong to no field: text boxes and labels are emptied, and any
        // other kind in this list is left as it is.
        for (QWidget* w : d_.limpiar) {
            if (auto* caja = qobject_cast<CajaTexto*>(w); caja && !caja->Text().isEmpty())
                caja->setText(QString());
            else if (auto* rotulo = qobject_cast<Etiqueta*>(w);
                     rotulo && !rotulo->Caption().isEmpty())
                rotulo->setCaption(QString());
        }
        AlLimpiar();
    }
    Modificado = false;
}

// The steps both accepting and saving on exit share: the duplicate test when adding, the last
// rules, then the save. Each one stops the rest when it fails. ValidaDatos is not among them, so
// callers run it first.
bool DialogoFila::pruebasYGraba() {
    std::optional<PunteroOcupado> reloj;
    if (d_.politica.reloj) reloj.emplace();
    // Adding never overwrites a row already there.
    if (Agregando() && d_.politica.duplicado && ExisteDato()) {
        MuestraFalla(d_.politica.textoDuplicado);
        return false;
    }
    return ValidaReglas(d_.politica.antesDeGrabar) && GrabaDatos();
}

// True means the row was saved. An edit then closes the window. An addition either closes it or
// clears it for the next row, after TrasAlta, which still sees the fields as they were saved.
bool DialogoFila::acepta() {
    if (!ValidaDatos() || !pruebasYGraba()) return false;
    if (d_.politica.trasAceptar) d_.politica.trasAceptar();
    if (!Agregando()) {
        Descarga();
        return true;
    }
    TrasAlta();
    if (d_.politica.cierraTrasAlta) {
        Descarga();
        return true;
    }
    LimpiaDatos();
    if (QWidget* f = d_.politica.focoTrasAlta; f && f->isEnabled() && f->isVisibleTo(this))
        f->setFocus();
    return true;
}

bool DialogoFila::Acepta() {
    // Stays false if Resguarda cuts the work short, so a failed attempt is not reported as saved.
    bool hecho = false;
    Resguarda([&] { hecho = acepta(); });
    return hecho;
}

// Tells whether the window may close. With Salida::Propia and a preguntaSalida, that function's
// answer replaces Modificado in deciding whether to ask. Yes closes only if the checks and the
// save succeed, No closes after alNoGuardar, and any other answer stays.
bool DialogoFila::decideSalida() {
    const Politica& p = d_.politica;
    bool pregunta = Modificado;
    if (p.salida == Politica::Salida::Cierra) return true;
    if (p.salida == Politica::Salida::Propia && p.preguntaSalida) pregunta = p.preguntaSalida();
    if (!pregunta) return true;
    const int r = mensajes::MsgBox(p.textoSalida, p.estiloSalida,
                                   p.tituloSalida.isEmpty() ? windowTitle() : p.tituloSalida);
    if (r == mensajes::vbYes) {
        Bandera b(porSalida_, true);
        return ValidaReglas(p.antesDeSalir) && ValidaDatos() && pruebasYGraba();
    }
    if (r != mensajes::vbNo) return false;
    if (p.alNoGuardar) p.alNoGuardar();
    return true;
}

bool DialogoFila::Salir() {
    bool cierra = false;
    Resguarda([&] { cierra = decideSalida(); });
    return cierra && Descarga();
}

void DialogoFila::Form_QueryUnload(int& Cancel, int UnloadMode) {
    // Limited to closing from the window's own control menu. Salir has already asked before it
    // unloads, and asking again here would put the question twice. If the decision fails midway,
    // cierra is still false and the window stays open.
    if (UnloadMode != vbFormControlMenu || !d_.politica.cierreComoSalida) return;
    bool cierra = false;
    Resguarda([&] { cierra = decideSalida(); });
    if (!cierra) Cancel = 1;
}

bool DialogoFila::GrabaAlSalir() {
    // porSalida_ is up during the checks and the save, as in the Yes branch of decideSalida, and
    // goes back to its earlier value on return.
    Bandera b(porSalida_, true);
    return ValidaReglas(d_.politica.antesDeSalir) && ValidaDatos() && pruebasYGraba();
}

ConsultaPorClave::ConsultaPorClave(QString tabla, QString que, QString fin)
    : tabla_(std::move(tabla)), que_(std::move(que)), fin_(std::move(fin)) {}

esquema::Sentencia ConsultaPorClave::operator()(const datos::Fila& clave) const {
    // A statement's text depends on the column names, their order and which values are null,
    // because a null takes no parameter. So {a=1, b=null} and {a=5, b=null} share one text with a
    // single parameter, while {a=1, b=2} needs another.
    const auto misma = [&clave](const Forma& f) {
        if (f.columnas.size() != size_t(clave.cuenta())) return false;
        for (size_t i = 0; i < f.columnas.size(); ++i) {
            const auto& [columna, valor] = clave.pares()[i];
            if (f.columnas[i].second != valor.isNull() || f.columnas[i].first != columna)
                return false;
        }
        return true;
    };
    const auto it = std::find_if(formas_.begin(), formas_.end(), misma);
    if (it == formas_.end()) {
        esquema::Sentencia s = esquema::sqlDonde(tabla_, clave);
        // The table goes through ident, but que_ and fin_ are joined in exactly as given, so they
        // must be SQL text fixed by the program. Values belong in the key, which passes them as
        // parameters.
        s.sql = "SELECT " + que_ + " FROM " + esquema::ident(tabla_) + s.sql + fin_;
        Forma f{{}, s.sql};
        for (const auto& [columna, valor] : clave) f.columnas.emplace_back(columna, valor.isNull());
        formas_.push_back(std::move(f));
        return s;
    }
    esquema::Sentencia s;
    s.sql = it->sql;
    s.parametros.reserve(clave.cuenta());
    // Parameters follow the key's order with the nulls skipped, to line up with the markers in the
    // stored text.
    for (const auto& [columna, valor] : clave)
        if (!valor.isNull()) s.parametros << valor;
    return s;
}

}  // namespace controles
