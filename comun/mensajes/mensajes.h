#pragma once
// Message and question boxes of the four programs. declform shows them with
// QMessageBox, the command-line programs on standard error, tests through a
// recording service with scripted answers.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace mensajes {

// The Windows toolkit's box style numbers, so that a caller can write a style
// as the system does: vbYesNo + vbQuestion + vbDefaultButton2.
enum Estilo : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum Respuesta : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

enum class Icono { Ninguno, Critico, Pregunta, Exclamacion, Informacion };

struct Caja {
    QString texto;
    QString titulo;  // already resolved: never empty when it reaches a service
    int estilo = vbOKOnly;

    int botones() const { return estilo & 7; }
    Icono icono() const;
    int botonDefecto() const { return (estilo >> 8) & 3; }  // 0-based
    // The answers the box offers, in button order.
    std::vector<Respuesta> respuestas() const;
    Respuesta respuestaDefecto() const;
};

class Servicio {
public:
    virtual ~Servicio() = default;
    virtual Respuesta muestra(const Caja& caja) = 0;
};

// The service in use; console until a program installs another.
Servicio& servicio();
// Installs a service and returns the previous one (tests restore it).
std::unique_ptr<Servicio> instala(std::unique_ptr<Servicio> nuevo);

// The program's title: boxes that give no title show it.
void estableceTituloPrograma(const QString& titulo);
QString tituloPrograma();

// MsgBox as the system calls it.
Respuesta MsgBox(const QString& texto, int estilo = vbOKOnly, const QString& titulo = QString());

// Standard error; a question takes its default answer (no one can answer).
class Consola : public Servicio {
public:
    Respuesta muestra(const Caja& caja) override;
};

// Records every box; answers from a script, else the box's default answer.
class Grabadora : public Servicio {
public:
    Respuesta muestra(const Caja& caja) override;
    void responde(Respuesta r) { guion_.push_back(r); }
    const std::vector<Caja>& cajas() const { return cajas_; }
    QStringList textos() const;
    void limpia() {
        cajas_.clear();
        guion_.clear();
    }

private:
    std::vector<Caja> cajas_;
    std::vector<Respuesta> guion_;
};

// Installs a Grabadora for the lifetime of the object (tests).
class GrabadoraInstalada {
public:
    GrabadoraInstalada();
    ~GrabadoraInstalada();
    Grabadora& operator*() { return *g_; }
    Grabadora* operator->() { return g_; }

private:
    Grabadora* g_;
    std::unique_ptr<Servicio> anterior_;
};

}  // namespace mensajes
