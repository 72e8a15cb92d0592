/*
 * Runs the two ways out of an assistant dialog. The buttons enter through Acepta and Cancela,
 * which do their step inside Resguarda and unload the window only if it succeeded; any other close
 * reaches Form_QueryUnload, which runs the cancel step there. The flag cerrando_ tells the two
 * kinds of unload apart, so a step already done is not followed by a second one. Both steps send
 * their writes through corre, which confirms the operation only after the last write succeeds.
 */
#include "formulario/detalles/marco/asistente.h"

#include <algorithm>
#include <utility>

#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/valores.h"
#include "comun/texto/montos.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajamonto.h"
#include "formulario/controles/puntero.h"
#include "formulario/controles/rotulos.h"
#include "formulario/declaracion/logica/cabecera.h"
#include "formulario/detalles/marco/registro.h"
#include "formulario/shell/estado.h"

namespace detalles {

// The program's utility pointer is read once, here; estableceUtil can replace it later.
DialogoAsistente::DialogoAsistente(QWidget* padre)
    : controles::Ventana(padre), util_(estado::objUtilitario) {}

// A later call replaces the checks, writes and results, because the steps read d_ when they run.
// The buttons are made only once, so their captions and object names stay those of the first call.
void DialogoAsistente::describe(Descripcion d) {
    d_ = std::move(d);
    if (!CmdGrabar) {
        CmdGrabar = new controles::BotonComando(d_.captionAceptar, this);
        CmdGrabar->setObjectName(d_.nombreAceptar);
        CmdCancelar = new controles::BotonComando(d_.captionCancelar, this);
        CmdCancelar->setObjectName(d_.nombreCancelar);
        CmdCancelar->setCancel(true);
        connect(CmdGrabar, &controles::BotonComando::Click, this, [this] { Acepta(); });
        connect(CmdCancelar, &controles::BotonComando::Click, this, [this] { Cancela(); });
    }
    // A sent declaration's assistant can still be looked at and left.
    PermiteEnSoloLectura(CmdCancelar);
    for (QWidget* w : d_.usablesEnviada) PermiteEnSoloLectura(w);
    // Reaches only the amount boxes that exist now; one created later gets no filter from here.
    // The lambda asks Util() at each key, so a utility set afterwards is the one used.
    for (controles::CajaMonto* caja : findChildren<controles::CajaMonto*>())
        if (!caja->Filtro)
            caja->Filtro = [this](int k) { return Util().FiltraTecla(k, false, false, false); };
    if (d_.ayuda > 0) HelpContextID = d_.ayuda;
}

datos::Fila DialogoAsistente::Duenos() const { return detalles::Duenos(Contexto.RucDeclarante); }

datos::Base& DialogoAsistente::Base() const { return BaseDe(base_); }

const utilitario::Utilitario& DialogoAsistente::Util() const {
    return controles::DialogoFila::UtilitarioDe(util_);
}

// Checks run one at a time, so a later one may count on the earlier ones having passed. A rule
// without a function counts as passed.
bool DialogoAsistente::ValidaReglas(const std::vector<Regla>& reglas) {
    for (const Regla& r : reglas) {
        if (!r.falla || !r.falla()) continue;
        if (!r.mensaje.isEmpty()) Rehusa(r.mensaje, r.foco);
        return false;
    }
    return true;
}

bool DialogoAsistente::Rehusa(const QString& mensaje, QWidget* foco) {
    mensajes::MsgBox(mensaje, d_.estilo, d_.titulo ? *d_.titulo : windowTitle());
    // isVisibleTo(this) asks whether the control would show once the dialog does, so a control on
    // a hidden panel is passed over.
    if (foco && foco->isEnabled() && foco->isVisibleTo(this)) foco->setFocus();
    return false;
}

// Without a write nothing is opened, and the header row is not ensured either. Otherwise op is
// created before AseguraCabecera, so a header row added for a new declaration is undone together
// with a write that fails, by a false return or by an exception.
bool DialogoAsistente::corre(const Escritura& escritura) {
    if (!escritura) return true;
    controles::PunteroOcupado reloj;
    datos::Base& base = Base();
    datos::TodoONada op(base);
    if (d_.cabecera)
        declaracion::AseguraCabecera(base, Contexto.ModoApertura, Contexto.RucDeclarante,
                                     estado::Ejercicio, estado::Formulario);
    // A failure that told the user is rolled back when op ends, before its
    // held-back message shows.
    if (!escritura(base)) return false;
    op.confirma();
    return true;
}

// The flag makes Form_QueryUnload return at once; without it the cancel step would run after an
// accept and could replace its result. It is cleared again because the unload may be refused and
// the dialog used further.
bool DialogoAsistente::cierra() {
    cerrando_ = true;
    const bool cerrada = Descarga();
    cerrando_ = false;
    return cerrada;
}

QString DialogoAsistente::NombreDe(const controles::CajaTexto* caja) const {
    if (d_.nombre)
        if (const QString n = d_.nombre(caja); !n.isEmpty()) return n;
    const QString rotulo = controles::RotuloDe(caja);
    return rotulo.isEmpty() ? caja->objectName() : rotulo;
}

bool DialogoAsistente::ImporteCabe(controles::CajaTexto* caja) {
    const QString t = caja->Text();
    if (t.contains(QChar(u'\0'))) return Rehusa(esquema::MensajeNulo(NombreDe(caja)), caja);
    if (texto::ValorVacio(t)) return true;
    // Every amount an assistant writes goes to a Text(15), as a box's value does.
    static const esquema::Columna& columna =
        *esquema::tabla(QStringLiteral("DET")).columna(QStringLiteral("i_valor"));
    // An empty i means the text is not an amount; a filled one that still fails means it is too
    // long. The test uses the amount written without decimals: a whole part of 16 digits is
    // refused in a 15-character column.
    const auto i = esquema::LeeImporte(t, true);
    const QString plano = i ? esquema::EscribeImporte(*i, 0) : QString();
    if (i && esquema::NoCabe(columna, plano).isEmpty()) return true;
    // named only when refused: the label is looked for in the window's layout
    const QString nombre = NombreDe(caja);
    return Rehusa(i ? esquema::NoCabe(columna, plano, nombre) : esquema::MensajeImporte(nombre),
                  caja);
}

bool DialogoAsistente::valoresValidos() {
    // The search goes through nested containers and includes hidden and disabled boxes. Boxes that
    // are not amounts are tested only for a NUL.
    for (controles::CajaTexto* caja : findChildren<controles::CajaTexto*>()) {
        const bool importe = qobject_cast<controles::CajaMonto*>(caja) ||
                             std::find(importes_.begin(), importes_.end(), caja) != importes_.end();
        if (importe) {
            if (!ImporteCabe(caja)) return false;
        } else if (caja->Text().contains(QChar(u'\0'))) {
            return Rehusa(esquema::MensajeNulo(NombreDe(caja)), caja);
        }
    }
    return true;
}

bool DialogoAsistente::acepta() {
    if (SoloLectura()) return false;
    if (!ValidaReglas(d_.reglas) || !valoresValidos() || !corre(d_.graba)) return false;
    if (d_.resultado) Contexto.Resultado = d_.resultado();
    return true;
}

bool DialogoAsistente::Acepta() {
    bool hecho = false;
    // hecho stays false when an error is caught inside the boundary, so the dialog does not close
    // on a failed step.
    Resguarda([&] { hecho = acepta(); });
    return hecho && cierra();
}

// Neither the checks nor the boxes are tested here, so a cancel write must test what it stores.
// Unlike acepta, a sent declaration skips the write but still succeeds, which lets the user leave.
bool DialogoAsistente::cancela() {
    if (!SoloLectura() && !corre(d_.grabaCancelar)) return false;
    if (d_.resultadoCancelar) Contexto.Resultado = d_.resultadoCancelar();
    return true;
}

bool DialogoAsistente::Cancela() {
    bool hecho = false;
    Resguarda([&] { hecho = cancela(); });
    return hecho && cierra();
}

void DialogoAsistente::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)UnloadMode;
    if (cerrando_) return;
    // The close box, Escape and any other close take the cancel path.
    bool hecho = false;
    Resguarda([&] { hecho = cancela(); });
    // A failed cancel write refuses the unload, leaving the window and its fields as they were.
    if (!hecho) Cancel = 1;
}

}  // namespace detalles
