/*
 * Turns declarative trees of rules into a validation run over the form. The builders assemble the
 * nodes and the condition factories supply the guards and tests, which read the form through the
 * run's view when they are evaluated. Ejecuta opens the run, lets a recursive walker visit the
 * tree in order, then closes the messages file and translates the walker's signal into a
 * Resultado. Each recorded failure passes through the shared MensajeValidacion into DatoMal, whose
 * answer decides whether the walk goes on. The run must be opened before rules that need the
 * taxpayer number, since Abre is what sets it.
 */
#include "formulario/declaracion/logica/validacion.h"

#include <cmath>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "comun/sentencias/sentencias.h"

namespace declaracion::validacion {

using texto::Trim;

// -------------------------------------------------------------- builders

Nodo Bloque(const char* clave, Condicion guarda, std::vector<Nodo> hijos) {
    Nodo n;
    n.clave = clave;
    n.tipo = Tipo::Bloque;
    n.aplica = std::move(guarda);
    n.hijos = std::move(hijos);
    return n;
}

// Built with an empty guard, so a chain is always entered; to make one conditional, wrap it in a
// Bloque.
Nodo Cadena(const char* clave, std::vector<Nodo> hijos) {
    Nodo n = Bloque(clave, {}, std::move(hijos));
    n.tipo = Tipo::Cadena;
    return n;
}

// The kind stays at Nodo's default, Registro; the builders that start from this one overwrite it.
// The walker calls `falla` without testing it, so it must not be empty, while an empty `aplica`
// means the rule always applies.
Nodo Regla(const char* clave, Condicion falla, Texto texto, Condicion aplica) {
    Nodo n;
    n.clave = clave;
    n.aplica = std::move(aplica);
    n.falla = std::move(falla);
    n.texto = std::move(texto);
    return n;
}

Nodo ReglaRapida(const char* clave, Condicion falla, Texto caja, Texto texto) {
    Nodo n = Regla(clave, std::move(falla), std::move(texto));
    n.tipo = Tipo::RapidoCaja;
    n.caja = std::move(caja);
    return n;
}

Nodo Aviso(const char* clave, std::function<QStringList(Corrida&)> textos) {
    Nodo n;
    n.clave = clave;
    n.tipo = Tipo::Aviso;
    n.textos = std::move(textos);
    return n;
}

Nodo Bucle(const char* clave, std::function<QStringList(Corrida&)> textos) {
    Nodo n = Aviso(clave, std::move(textos));
    n.tipo = Tipo::Bucle;
    return n;
}

Nodo Paso(const char* clave, Accion accion) {
    Nodo n;
    n.clave = clave;
    n.tipo = Tipo::Paso;
    n.accion = std::move(accion);
    return n;
}

Nodo Rechazo(const char* clave, Condicion falla, Texto texto,
             std::vector<std::pair<QString, int>> pestanas, QString foco, bool focoSiHabilitado) {
    Nodo n = Regla(clave, std::move(falla), std::move(texto));
    n.tipo = Tipo::Rechazo;
    n.pestanas = std::move(pestanas);
    n.foco = std::move(foco);
    n.focoSiHabilitado = focoSiHabilitado;
    return n;
}

// ------------------------------------------------------------ the run

Corrida::Corrida(Vista& vista, Procedimientos& procs, Globales globales, const QString& modo)
    : vista_(vista), procs_(procs), g_(std::move(globales)), rapida_(modo == QLatin1String("2")) {}

Corrida::~Corrida() = default;

esquema::ContextoDeclaracion Corrida::Contexto() const {
    return esquema::ContextoDeclaracion::Para(procs_.Base(), ruc_, g_.Ejercicio, g_.Formulario);
}

// Goes through the control name, so box 224 is read as "txtValor(224)".
QString Corrida::Casilla(int n) const { return vista_.Texto(Caja(n)); }

double Corrida::Monto(int n, const char* mascara) const {
    return texto::Monto(Casilla(n), QString::fromLatin1(mascara));
}

// Option 0 is enough alone; option 1 also needs the check box at exactly 1, so a check box at 2
// does not count.
bool Corrida::CondicionRectificacion() const {
    return Elegido(QStringLiteral("OptRectifica(0)")) ||
           (Elegido(QStringLiteral("OptRectifica(1)")) && Valor(QStringLiteral("ChkRenta")) == 1);
}

bool Corrida::CondicionRectificacionITF() const {
    return Elegido(QStringLiteral("OptRectifica(0)")) ||
           (Elegido(QStringLiteral("OptRectifica(1)")) && Valor(QStringLiteral("ChkITF")) == 1);
}

namespace {

// A file that cannot be created or written: the run stops at its boundary.
struct ErrorArchivo {
    QString ruta;
};

void MuestraErrorArchivo(const Corrida& c, const QString& ruta) {
    mensajes::MsgBox(QStringLiteral("No se pudo escribir el archivo de inconsistencias ") + ruta,
                     mensajes::vbCritical, c.vista().Caption());
}

}  // namespace

// The caller must have set MensajeValidacion first, as that is the line written. Quick mode
// returns before touching the count or ErrorValidacion, so there the failure is known only by the
// true result and the message left behind. In full mode the count rises, and a chain notices its
// failed row by that.
bool Corrida::DatoMal() {
    if (rapida_) return true;
    ++fallas_;
    if (archivo_ && !archivo_->escribeLinea(g_.MensajeValidacion))
        throw ErrorArchivo{archivo_->ruta()};
    g_.ErrorValidacion = 1;
    return false;
}

bool Corrida::Abre() {
    g_.ErrorValidacion = 0;
    const QString fuente =
        vista_.ModoApertura() == 0 ? QStringLiteral("CmbRuc") : QStringLiteral("txtNumRUC");
    // Only the first 11 characters count, so any text following the number in the control is
    // dropped.
    ruc_ = Trim(texto::Left(vista_.Texto(fuente), 11));
    archivo_.reset();
    if (!rapida_) {
        g_.ArchivoSpool = g_.RutaSistema + QStringLiteral("Mens.txt");
        archivo_.emplace();
        if (!archivo_->abreEntero(g_.ArchivoSpool)) throw ErrorArchivo{g_.ArchivoSpool};
    }
    // The messages file is already open here in full mode, so the refusal has to close it before
    // returning. The check applies only to opening mode 0, where the number comes from the list.
    if (vista_.ModoApertura() == 0 && ruc_.isEmpty()) {
        vista_.setTab(QStringLiteral("SSTab1"), 0);
        mensajes::MsgBox(QStringLiteral("Debe seleccionar un Contribuyente."), mensajes::vbCritical,
                         vista_.Caption());
        vista_.SetFocus(QStringLiteral("CmbRuc"));
        vista_.PunteroNormal();
        Cierra();
        return false;
    }
    return true;
}

bool Corrida::Cierra() {
    if (!archivo_) return true;
    // Named whole and synced, or no list is left (an older one goes too).
    const bool ok = archivo_->cierra();
    // The path is copied out because the reset destroys the file object. Resetting before the
    // throw also makes a second Cierra, as in Ejecuta's handlers, return at once instead of
    // failing again.
    const QString ruta = archivo_->ruta();
    archivo_.reset();
    if (!ok) throw ErrorArchivo{ruta};
    return ok;
}

// ------------------------------------------------------------ the engine

namespace {

// What a node tells its parent: go on, stop because quick mode met a failure, or stop because a
// refusal row fired. Blocks pass the last two up untouched, so either one ends the whole walk.
enum class Paso_ { Sigue, Termina, Rechaza };

Paso_ Corre(const Nodo& n, Corrida& c) {
    if (n.aplica && !n.aplica(c)) return Paso_::Sigue;
    QString& mensaje = c.globales().MensajeValidacion;
    switch (n.tipo) {
        case Tipo::Bloque:
        case Tipo::Cadena:
            for (const Nodo& h : n.hijos) {
                const int antes = c.Fallas();
                const Paso_ p = Corre(h, c);
                if (p != Paso_::Sigue) return p;
                // Compares the count around the child, so a failure nested deep inside it also
                // ends the chain. Only this chain ends: it still returns Sigue, and its parent's
                // next row runs unless that parent is a chain too.
                if (n.tipo == Tipo::Cadena && c.Fallas() > antes) break;
            }
            return Paso_::Sigue;
        case Tipo::Registro:
        case Tipo::RapidoCaja:
            if (!n.falla(c)) return Paso_::Sigue;
            if (n.tipo == Tipo::RapidoCaja && c.Rapida())
                mensajes::MsgBox(n.caja(c), mensajes::vbCritical);
            // Set before DatoMal, which writes this text to the file.
            mensaje = n.texto(c);
            return c.DatoMal() ? Paso_::Termina : Paso_::Sigue;
        case Tipo::Aviso: {
            const QStringList textos = n.textos(c);
            // The message takes the last text even when that one is blank and so not shown; with
            // no texts it is emptied. No failure is counted, so a notice inside a chain does not
            // end it.
            mensaje = textos.isEmpty() ? QString() : textos.last();
            for (const QString& t : textos)
                if (!Trim(t).isEmpty()) mensajes::MsgBox(t, mensajes::vbInformation);
            return Paso_::Sigue;
        }
        case Tipo::Bucle:
            // In full mode every text becomes its own line and its own failure: three texts add
            // three to the count. Quick mode stops at the first.
            for (const QString& t : n.textos(c)) {
                mensaje = t;
                if (c.DatoMal()) return Paso_::Termina;
            }
            return Paso_::Sigue;
        case Tipo::Paso:
            n.accion(c);
            return Paso_::Sigue;
        case Tipo::Rechazo:
            if (!n.falla(c)) return Paso_::Sigue;
            // Tabs switch before the box appears and focus moves after it is dismissed. A refusal
            // acts the same in both modes and leaves MensajeValidacion and the failure count
            // alone.
            for (const auto& [tira, pestana] : n.pestanas) c.vista().setTab(tira, pestana);
            mensajes::MsgBox(n.texto(c), mensajes::vbCritical, c.vista().Caption());
            if (!n.foco.isEmpty() && (!n.focoSiHabilitado || c.Habilitado(n.foco)))
                c.vista().SetFocus(n.foco);
            c.vista().PunteroNormal();
            return Paso_::Rechaza;
    }
    return Paso_::Sigue;
}

}  // namespace

Resultado Ejecuta(const Nodo& raiz, Corrida& c, const Nodo* cierre) {
    try {
        if (!c.Abre()) return {false, Fin::Rechazada};
        switch (Corre(raiz, c)) {
            // Reached only in quick mode, which opens no file, so there is nothing to close.
            case Paso_::Termina:
                return {false, Fin::Inconsistente};
            case Paso_::Rechaza:
                c.Cierra();
                return {false, Fin::Rechazada};
            case Paso_::Sigue:
                break;
        }
        // Closed before the closing checks, so refusals there leave the list already complete.
        // Failures recorded in full mode do not alter the result below; they show in
        // ErrorValidacion and in the file.
        c.Cierra();
        if (c.Rapida() || !cierre || !c.CondicionRectificacion()) return {true, Fin::Completa};
        return Corre(*cierre, c) == Paso_::Sigue ? Resultado{true, Fin::Completa}
                                                 : Resultado{false, Fin::CierreRechazado};
    } catch (const datos::ErrorBase& e) {
        // Closing can throw as well; that second error is swallowed so that the one reported is
        // the query error that stopped the run.
        try {
            c.Cierra();
        } catch (const ErrorArchivo&) {
        }
        sentencias::MuestraErrorSQL(e);
        return {false, Fin::Error};
    } catch (const ErrorArchivo& e) {
        // An error from DatoMal leaves the file open, and it is closed here; one from Cierra
        // itself finds it already released.
        try {
            c.Cierra();
        } catch (const ErrorArchivo&) {
        }
        MuestraErrorArchivo(c, e.ruta);
        return {false, Fin::Error};
    }
}

bool Comprueba(const Nodo& raiz, Corrida& c) { return Corre(raiz, c) != Paso_::Rechaza; }

// Guards do not prune the walk here: children are visited even when the guard says no. `textos`
// and `accion` are not called, so notices, loops and steps contribute only their guards.
void Recorre(const Nodo& n, Corrida& c) {
    if (n.aplica) n.aplica(c);
    if (n.falla) n.falla(c);
    n.texto(c);
    n.caja(c);
    for (const Nodo& h : n.hijos) Recorre(h, c);
}

// ---------------------------------------------- generic rule readings

QString Caja(int n) { return QStringLiteral("txtValor(%1)").arg(n); }

Condicion SinRespuesta(const QString& familia, std::vector<int> elementos,
                       const QString& habilitado) {
    // Captures by copy, because the condition outlives the factory's arguments inside the tree.
    // With "OptITF" and {0, 1} it asks for "OptITF(0)" and "OptITF(1)", and fails the rule only if
    // neither is on. A disabled control named in `habilitado` means no answer is required.
    return [=](const Corrida& c) {
        if (!habilitado.isEmpty() && !c.Habilitado(habilitado)) return false;
        for (int i : elementos)
            if (c.Elegido(QStringLiteral("%1(%2)").arg(familia).arg(i))) return false;
        return true;
    };
}

Condicion Elegido(const QString& nombre) {
    return [=](const Corrida& c) { return c.Elegido(nombre); };
}
Condicion NoElegido(const QString& nombre) {
    return [=](const Corrida& c) { return !c.Elegido(nombre); };
}
Condicion Vacio(const QString& nombre) {
    return [=](const Corrida& c) { return c.Texto(nombre).isEmpty(); };
}
Condicion EnBlanco(const QString& nombre) {
    return [=](const Corrida& c) { return Trim(c.Texto(nombre)).isEmpty(); };
}
Condicion EnBlancoHabilitado(const QString& nombre) {
    return
        [=](const Corrida& c) { return Trim(c.Texto(nombre)).isEmpty() && c.Habilitado(nombre); };
}
Condicion LargoEntre(const QString& nombre, int desde, int hasta) {
    // Both ends are included: with 1 and 10, an empty text gives false and ten characters give
    // true.
    return [=](const Corrida& c) {
        const int l = c.Texto(nombre).size();
        return l >= desde && l <= hasta;
    };
}
Condicion SinRegistros(const QString& datos) {
    return [=](const Corrida& c) { return c.vista().Registros(datos) == 0; };
}
Condicion PestanaVisible(const QString& tira, int pestana) {
    return [=](const Corrida& c) { return c.vista().PestanaVisible(tira, pestana); };
}
Condicion Rectificacion() {
    return [](const Corrida& c) { return c.CondicionRectificacion(); };
}
Condicion RectificacionITF() {
    return [](const Corrida& c) { return c.CondicionRectificacionITF(); };
}
Condicion PestanaHabilitada(const QString& tira, int pestana) {
    return [=](const Corrida& c) { return c.vista().PestanaHabilitada(tira, pestana); };
}
Condicion Bloqueado(const QString& nombre) {
    return [=](const Corrida& c) { return c.vista().Bloqueado(nombre); };
}
Condicion Habilitado(const QString& nombre) {
    return [=](const Corrida& c) { return c.Habilitado(nombre); };
}
Condicion Y(Condicion a, Condicion b) {
    // Evaluates left to right and stops at the first false, so a cheap or protective test belongs
    // first. Neither condition may be empty, since calling an empty std::function throws.
    return [=](const Corrida& c) { return a(c) && b(c); };
}
Condicion Y(Condicion a, Condicion b, Condicion d) {
    return [=](const Corrida& c) { return a(c) && b(c) && d(c); };
}
Condicion O(Condicion a, Condicion b) {
    return [=](const Corrida& c) { return a(c) || b(c); };
}
Condicion No(Condicion a) {
    return [=](const Corrida& c) { return !a(c); };
}

// -------------------------------------------- readings the form shares

QString ComparaCasAsis(const QString& casilla, const QString& detalle1, const QString& detalle2) {
    // An empty or "0" box counts as agreeing, whatever its details hold.
    if (casilla.isEmpty() || casilla == QLatin1String("0")) return QString();
    const QString d1 = detalle1.isEmpty() ? QStringLiteral("0") : detalle1;
    const QString d2 = detalle2.isEmpty() ? QStringLiteral("0") : detalle2;
    // Signs are dropped from each amount before adding: a box of 100 agrees with details of 60 and
    // -40, because 60 + 40 = 100.
    if (std::fabs(texto::Monto(casilla)) ==
        std::fabs(texto::Monto(d2)) + std::fabs(texto::Monto(d1)))
        return QString();
    return QStringLiteral("Estados Financieros: El valor de la casilla ") + casilla +
           QStringLiteral(" no coincide con la suma de la casilla ") + d1 + QStringLiteral(" y ") +
           d2;
}

bool ValidaPer_Ann(const QString& fecha, const QString& anio) {
    // An underscore is a prompt of the mask still unfilled, so the date is incomplete.
    if (fecha.contains(QLatin1Char('_'))) return false;
    // Reorders day/month/year into year, month, day, so comparing the strings compares the dates:
    // "15/03/2010" becomes "20100315", which lies between "20100101" and "20101231". This relies
    // on `anio` having four digits.
    const QString d = texto::Right(fecha, 4) + texto::Mid(fecha, 4, 2) + texto::Mid(fecha, 1, 2);
    if (!(texto::Val(d) > 0)) return false;
    if (d < anio + QStringLiteral("0101") || d > anio + QStringLiteral("1231")) return false;
    const double mes = texto::Val(Trim(texto::Mid(fecha, 4, 2)));
    return mes >= 1 && mes <= 12;
}

}  // namespace declaracion::validacion
