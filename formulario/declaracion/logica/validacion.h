#pragma once
// The declaration's validation: one engine reading ordered tables of rules.
//
// A run reads the form through a view (Vista: controls by the system's names,
// "OptRectifica(1)", "txtValor(224)", "dtaHidrocarburos") and calls the
// procedures other parts of the form own through Procedimientos. The form
// implements both over its controls and box model; tests give a fake.
//
// The rules are a tree of Nodo: guarded blocks of rows, each row a short key,
// when it applies, when it fails, its text and its kind. Quick mode ("2")
// stops at the first failure; full mode writes every failure as one line of
// "Mens.txt" and goes on.
//
//   Corrida c(vista, procs, globales, "0");
//   Resultado r = Ejecuta(ReglasDeclaracion(), c);
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "comun/esquema/contexto.h"
#include "comun/texto/montos.h"
#include "comun/texto/texto.h"

namespace datos {
class Base;
}

namespace declaracion::validacion {

// The form as the rules read it. Names are the controls' ("OptITF(1)",
// "ChkRenta", "txtValor(201)", "cboBeneficiosTrib"); a name the form lacks
// throws datos::ElementoNoEncontrado naming it.
class Vista {
public:
    virtual ~Vista() = default;
    // An option button's Value (1 on, 0 off) or a check box's Value (0, 1, 2).
    virtual int Valor(const QString& nombre) const = 0;
    // The control's own Enabled (a box's: the model's flag).
    virtual bool Habilitado(const QString& nombre) const = 0;
    // Text of a text box (a masked date with its prompts), of the item chosen
    // in a list ("" for none), of a box.
    virtual QString Texto(const QString& nombre) const = 0;
    virtual bool Bloqueado(const QString& nombre) const = 0;
    virtual bool PestanaVisible(const QString& tira, int pestana) const = 0;
    virtual bool PestanaHabilitada(const QString& tira, int pestana) const = 0;
    virtual int PestanaActual(const QString& tira) const = 0;
    // RecordCount of a data control as it stands (no refresh).
    virtual int Registros(const QString& datos) const = 0;
    // The payment control's values.
    virtual QString FormaPago() const = 0;
    virtual QString Banco() const = 0;
    virtual QString NumCheque() const = 0;
    // The form's caption (the title of its boxes).
    virtual QString Caption() const = 0;
    virtual short ModoApertura() const = 0;
    // "N" when the taxpayer chosen for a new declaration already has one.
    virtual QString RegistroPermitido() const = 0;

    virtual void setTab(const QString& tira, int pestana) = 0;
    virtual void SetFocus(const QString& nombre) = 0;
    virtual void PunteroNormal() = 0;
};

// Column totals of the trial balance, indexes 1 to 16 (0 unused).
using TotalesBalance = std::array<texto::Moneda, 17>;

// What the rules call that other parts of the form compute.
class Procedimientos {
public:
    virtual ~Procedimientos() = default;
    virtual void Calcular113() = 0;
    // The UIT of the tax year, as ObtieneUIT gives it.
    virtual QString UIT() = 0;
    virtual int CuentaMineras(const QString& tipo) = 0;
    virtual bool BalanceConDatos() = 0;
    virtual TotalesBalance TotalizaBalance() = 0;
    // The trial balance's reconciliation notice: the texts to show, in order.
    virtual QStringList CalculaSaldos() = 0;
    virtual bool ValidaCorreo(const QString& correo) = 0;
    virtual bool ValidaFecha(const QString& fecha, const QString& inferior,
                             const QString& superior) = 0;
    // DetalleCasillas430 (tabla 430) or DetalleCasillas464 (tabla 464).
    virtual QString Detalle(int tabla, int casilla, int detalle) = 0;
    // The loss carry-forward system chosen for the declaration ("0", "1", "").
    virtual QString SistemaArrastre() = 0;
    // The open suite database (the rules' queries).
    virtual datos::Base& Base() = 0;
    // ObtieneUITPeriodo, then the UITPeriodo it left.
    virtual QString UITPeriodo() = 0;
    // The vehicle-assistant notice for the mode ("" when none).
    virtual QString MensajeVehiculos(const QString& modo) = 0;
    // The assigned-vehicle count agrees with the vehicle register.
    virtual bool cntVehVal() = 0;
    // The number fits the document type (true when either is blank).
    virtual bool DatosTipoDoc(const QString& codigo, const QString& numero) = 0;
    virtual bool ValidaRuc(const QString& ruc) = 0;
};

// The program's globals a run writes, and the values it reads.
struct Globales {
    QString& MensajeValidacion;
    short& ErrorValidacion;
    QString& ArchivoSpool;
    QString RutaSistema;
    QString Ejercicio;
    QString Formulario;
};

// How a run ended.
enum class Fin {
    Completa,         // every rule ran (quick mode: none failed)
    Inconsistente,    // quick mode: a rule failed
    Rechazada,        // the taxpayer precondition or a refusal row stopped it
    CierreRechazado,  // a closing check refused (full mode)
    Error,            // a query or the messages file failed; reported
};
struct Resultado {
    bool valida;  // what the save stores: false inconsistent
    Fin fin;
};

class Corrida;
using Condicion = std::function<bool(const Corrida&)>;
using Accion = std::function<void(Corrida&)>;

// A rule's text: fixed, or built from what the run reads.
struct Texto {
    Texto() = default;
    Texto(const char* fijo) : f([t = QString::fromUtf8(fijo)](const Corrida&) { return t; }) {}
    template <class F>
    requires std::is_invocable_r_v<QString, F, const Corrida&> Texto(F g)
        : f(std::function<QString(const Corrida&)>(std::move(g))) {}
    QString operator()(const Corrida& c) const { return f ? f(c) : QString(); }
    std::function<QString(const Corrida&)> f;
};

enum class Tipo {
    Bloque,      // its rows in order, when the guard holds
    Cadena,      // the same, but the first failure ends it
    Registro,    // records its text when it fails
    RapidoCaja,  // in quick mode first a critical box (caja), then records
    Aviso,       // shows the texts `textos` gives (information); no failure
    Bucle,       // records one line per text `textos` gives
    Paso,        // runs `accion`; records nothing
    Rechazo,     // fails: tabs, a critical box, focus; the run stops
};

struct Nodo {
    const char* clave = "";
    Tipo tipo = Tipo::Registro;
    Condicion aplica;  // empty: always
    Condicion falla;
    Texto texto;
    Texto caja;  // RapidoCaja's quick-mode box
    std::function<QStringList(Corrida&)> textos;
    Accion accion;
    std::vector<std::pair<QString, int>> pestanas;  // Rechazo: tabs shown, in order
    QString foco;                                   // Rechazo: the control focused
    bool focoSiHabilitado = false;                  // ... only while its own Enabled
    std::vector<Nodo> hijos;
};

// -------------------------------------------------------------- builders
Nodo Bloque(const char* clave, Condicion guarda, std::vector<Nodo> hijos);
Nodo Cadena(const char* clave, std::vector<Nodo> hijos);
Nodo Regla(const char* clave, Condicion falla, Texto texto, Condicion aplica = {});
Nodo ReglaRapida(const char* clave, Condicion falla, Texto caja, Texto texto);
Nodo Aviso(const char* clave, std::function<QStringList(Corrida&)> textos);
Nodo Bucle(const char* clave, std::function<QStringList(Corrida&)> textos);
Nodo Paso(const char* clave, Accion accion);
Nodo Rechazo(const char* clave, Condicion falla, Texto texto,
             std::vector<std::pair<QString, int>> pestanas, QString foco,
             bool focoSiHabilitado = false);

// ------------------------------------------------------------ the run
class Corrida {
public:
    Corrida(Vista& vista, Procedimientos& procs, Globales globales, const QString& modo);
    ~Corrida();
    Corrida(const Corrida&) = delete;
    Corrida& operator=(const Corrida&) = delete;

    bool Rapida() const { return rapida_; }
    Vista& vista() const { return vista_; }
    Procedimientos& procs() const { return procs_; }
    const Globales& globales() const { return g_; }
    Globales& globales() { return g_; }
    // The taxpayer number of the run (taken when the run opens).
    const QString& Ruc() const { return ruc_; }
    esquema::ContextoDeclaracion Contexto() const;

    // Records MensajeValidacion: true in quick mode (the run ends), false
    // after writing its line in full mode.
    bool DatoMal();
    int Fallas() const { return fallas_; }

    // ------------------------------------------------------- readings
    int Valor(const QString& n) const { return vista_.Valor(n); }
    bool Elegido(const QString& n) const { return vista_.Valor(n) == 1; }
    bool Habilitado(const QString& n) const { return vista_.Habilitado(n); }
    QString Texto(const QString& n) const { return vista_.Texto(n); }
    QString Casilla(int n) const;
    // Box n's amount with a mask ("###########0" unless given).
    double Monto(int n, const char* mascara = texto::MascaraEdicion) const;
    bool CondicionRectificacion() const;
    // The same with ChkITF in place of ChkRenta.
    bool CondicionRectificacionITF() const;

    // Trial-balance totals of the run (TotalizaBalance's last call).
    TotalesBalance Totales{};

    // Opens the run (the file in full mode) and checks the taxpayer; false
    // when the precondition refused.
    bool Abre();
    // Closes the messages file; false when a write failed.
    bool Cierra();

private:
    Vista& vista_;
    Procedimientos& procs_;
    Globales g_;
    bool rapida_;
    QString ruc_;
    int fallas_ = 0;
    std::optional<texto::Archivo1252> archivo_;
};

// Runs the tree on an opened run and closes it; the closing checks run in
// full mode under the rectification condition.
Resultado Ejecuta(const Nodo& raiz, Corrida& c, const Nodo* cierre = nullptr);

// Runs a tree of refusal rows without opening a run (no file, nothing
// recorded): false when one refused.
bool Comprueba(const Nodo& raiz, Corrida& c);

// Evaluates every guard, test and text of the tree without recording
// anything, whatever they answer (the names test).
void Recorre(const Nodo& raiz, Corrida& c);

// ---------------------------------------------- generic rule readings
// Neither element of the question is chosen (while `habilitado` is enabled,
// when one is named).
Condicion SinRespuesta(const QString& familia, std::vector<int> elementos = {0, 1},
                       const QString& habilitado = QString());
Condicion Elegido(const QString& nombre);
Condicion NoElegido(const QString& nombre);
Condicion Vacio(const QString& nombre);     // the empty text
Condicion EnBlanco(const QString& nombre);  // empty after trimming blanks
// Blank and the control enabled.
Condicion EnBlancoHabilitado(const QString& nombre);
// The text's length (blanks counted) within [desde, hasta].
Condicion LargoEntre(const QString& nombre, int desde, int hasta);
Condicion SinRegistros(const QString& datos);
Condicion PestanaVisible(const QString& tira, int pestana);
Condicion Rectificacion();
Condicion RectificacionITF();
Condicion PestanaHabilitada(const QString& tira, int pestana);
Condicion Bloqueado(const QString& nombre);
Condicion Habilitado(const QString& nombre);
Condicion Y(Condicion a, Condicion b);
Condicion Y(Condicion a, Condicion b, Condicion c);
Condicion O(Condicion a, Condicion b);
Condicion No(Condicion a);

// "txtValor(n)".
QString Caja(int n);

// -------------------------------------------- readings the form shares
// "" when the box agrees with its two details, else the comparison's text.
QString ComparaCasAsis(const QString& casilla, const QString& detalle1, const QString& detalle2);
// The masked date's year and month against the year (the day is not read).
bool ValidaPer_Ann(const QString& fecha, const QString& anio);

}  // namespace declaracion::validacion
