/*
 * Turns a MsgBox call into a Caja, hands it to the installed Servicio and returns that service's
 * answer. The service and the program title are function-local statics, made at first use and
 * shared by the whole program. Caja decodes the style number, and both services here fall back on
 * its default answer when they have no other.
 */
#include "comun/mensajes/mensajes.h"

#include <cstdio>

#include "comun/mensajes/avance.h"

namespace mensajes {

namespace {
std::unique_ptr<Servicio>& actual() {
    static std::unique_ptr<Servicio> s = std::make_unique<Consola>();
    return s;
}
QString& titulo() {
    static QString t;
    return t;
}
}  // namespace

Icono Caja::icono() const {
    // The icon values are multiples of 16 within this mask. vbYesNo + vbQuestion +
    // vbDefaultButton2 is 292, and 292 & 0x70 leaves 32, vbQuestion.
    switch (estilo & 0x70) {
        case vbCritical:
            return Icono::Critico;
        case vbQuestion:
            return Icono::Pregunta;
        case vbExclamation:
            return Icono::Exclamacion;
        case vbInformation:
            return Icono::Informacion;
        default:
            return Icono::Ninguno;
    }
}

std::vector<Respuesta> Caja::respuestas() const {
    switch (botones()) {
        case vbOKCancel:
            return {vbOK, vbCancel};
        case vbAbortRetryIgnore:
            return {vbAbort, vbRetry, vbIgnore};
        case vbYesNoCancel:
            return {vbYes, vbNo, vbCancel};
        case vbYesNo:
            return {vbYes, vbNo};
        case vbRetryCancel:
            return {vbRetry, vbCancel};
        default:
            return {vbOK};
    }
}

Respuesta Caja::respuestaDefecto() const {
    auto r = respuestas();
    size_t i = static_cast<size_t>(botonDefecto());
    // For style 292 the index is 292 >> 8 = 1, so {vbYes, vbNo} gives vbNo. An index past the last
    // button, such as vbDefaultButton3 on a two-button box, takes the first.
    return i < r.size() ? r[i] : r.front();
}

Servicio& servicio() { return *actual(); }

std::unique_ptr<Servicio> instala(std::unique_ptr<Servicio> nuevo) {
    auto anterior = std::move(actual());
    // Null brings the console back, so servicio() has an object to refer to after every install.
    actual() = nuevo ? std::move(nuevo) : std::make_unique<Consola>();
    return anterior;
}

void estableceTituloPrograma(const QString& t) { titulo() = t; }
QString tituloPrograma() { return titulo(); }

Respuesta MsgBox(const QString& texto, int estilo, const QString& tit) {
    Caja c{texto, tit.isEmpty() ? tituloPrograma() : tit, estilo};
    // A box asked in a long operation stands alone: the progress waits.
    Avance::Pausa pausa;
    // pausa lives until the answer has been returned, and its destructor resumes the progress even
    // if muestra throws.
    return servicio().muestra(c);
}

Respuesta Consola::muestra(const Caja& caja) {
    // Written by length: a NUL inside the text does not end it.
    QByteArray linea = caja.titulo.toUtf8();
    if (!linea.isEmpty()) linea += ": ";
    linea += caja.texto.toUtf8() + '\n';
    std::fwrite(linea.constData(), 1, static_cast<size_t>(linea.size()), stderr);
    std::fflush(stderr);
    return caja.respuestaDefecto();
}

Respuesta Grabadora::muestra(const Caja& caja) {
    cajas_.push_back(caja);
    if (!guion_.empty()) {
        // Scripted answers are used up in order, without checking that the box offers them.
        Respuesta r = guion_.front();
        guion_.erase(guion_.begin());
        return r;
    }
    return caja.respuestaDefecto();
}

QStringList Grabadora::textos() const {
    QStringList l;
    for (const auto& c : cajas_) l << c.texto;
    return l;
}

GrabadoraInstalada::GrabadoraInstalada() {
    auto g = std::make_unique<Grabadora>();
    // Taken before the move, since g is null afterwards. The pointer holds only while this
    // recorder stays installed.
    g_ = g.get();
    anterior_ = instala(std::move(g));
}

// The recorder that instala returns is dropped here and destroyed with its records. Nested
// recorders must end in reverse order to restore the right service.
GrabadoraInstalada::~GrabadoraInstalada() { instala(std::move(anterior_)); }

}  // namespace mensajes
