#pragma once
// Shared state of declform: the program-wide values that the shell sets and
// every other part of the program reads. They exist for the whole run and are
// read and written only on the user-interface thread.
//
// One name per concept: where several windows give a concept different names,
// the name of the window that sets it is kept (CierreConsistencia is set by
// the consistency viewer, the Ubigeo* exchange by the location window,
// PlanContable by the declaration form's plan options, EstadoGrabacion by the
// save, TasaImpuesto by Calcular113, CasillaActual by the boxes that open the
// fixed-asset annexes).
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <map>

namespace datos {
class Base;
}
namespace utilitario {
class Utilitario;
}

namespace estado {

// The one instance of the suite utility component (created first by Main).
extern utilitario::Utilitario* objUtilitario;
// The suite database, opened once by ConectaBase and released by CierraBase;
// nullptr while none is open.
extern datos::Base* BaseDatos;
// The open suite database; throws datos::ErrorBase(datos::ErrNoAbre) naming
// ArchivoBase when none is open.
datos::Base& Base();

extern QString Formulario;    // form code, "0KZO"
extern QString Ejercicio;     // tax year, "2018"; the periodo of every row
extern QString NumVersion;    // "1.0" unless PARAM says otherwise
extern QString FechaVersion;  // "01/01/" + Ejercicio unless PARAM says otherwise

extern QString RutaSistema;     // SysPath as written; names appended directly
extern QString RutaTemporal;    // RutaSistema + "TMP/"
extern QString ArchivoBase;     // DBPath + DBName
extern QString RutaReportes;    // RutaSistema + "RPT" (no trailing separator)
extern QString UsuarioSistema;  // SysUser

// Operation last chosen in the main menu (0 new; 1 modify / order number /
// restore / banks; 2 countries; 3 delete a sent declaration / UIT).
extern short OpcionMenu;
extern bool ModoRecuperar;
extern bool ImprimirEnviadas;
// The declaration form that is open (the declaration opener sets it); it
// turns null by itself when the form is destroyed.
extern QPointer<QWidget> FrmDeclaracion;

// Exchange with the location window.
extern bool UbigeoDireccion;       // true address mode, false zone mode
extern QString UbigeoCodigo;       // address mode: current code in, chosen code out
extern QString UbigeoDescripcion;  // address mode: current description in, chosen one out
extern QString UbigeoZona;         // zone mode: the zone asked for, "1", "2" or ""
extern QString UbigeoCodigoZona;   // zone mode: the declaration's zone location (box 812)

// Validation listing "Mens.txt" (full check) or the report file being written.
extern QString ArchivoSpool;
// "A" once the consistency viewer is closed with its accept button; the full
// check empties it before it runs.
extern QString CierreConsistencia;

// Chart-of-accounts plan of the open declaration: "1" or "2", "" until chosen.
extern QString PlanContable;
// Account of the trial-balance grid the account editor opens on.
extern QString CuentaBalanceActual;
// Save state of the open declaration: 0 loaded, 1 saved, 2 validated, 3 being
// saved with inconsistencies or being cancelled.
extern short EstadoGrabacion;
// Income-tax rate in per cent as text ("29.5", "10.0", ...), written by Calcular113.
extern QString TasaImpuesto;
// A program-wide mark that tells its changes: the open declaration keeps it
// in its answers model and follows it, as it follows a widget.
class Marca {
public:
    Marca& operator=(bool v) {
        if (v == valor_) return *this;
        valor_ = v;
        if (Cambio) Cambio(v);
        return *this;
    }
    operator bool() const { return valor_; }
    std::function<void(bool)> Cambio;

private:
    bool valor_ = false;
};
// Box 142 has been opened because an amount calls for it (hydrocarbon lots
// or the inflation-adjustment boxes 481/483).
extern Marca HayReiHidrocarburos;
// Box whose fixed-asset annex is being opened ("317", "328", "380" to "383").
extern QString CasillaActual;
// The non-domiciled payment dialog's declarant and the key of the payment to
// modify, written by its launcher just before it opens the dialog.
extern QString RucNoDomic;
extern QString TipoDocNoDomic;
extern QString NroDocNoDomic;
extern QString TipRentaNoDomic;
extern QString CodPaisNoDomic;

// Texts that the box assistants leave for the detail boxes they fill, by the
// assistant's box (row) and the detail box (column); the loading of a stored
// declaration fills them from its box rows and the save writes them back.
// An index outside the table's rows and columns throws std::out_of_range.
class TablaDetalle {
public:
    TablaDetalle(int filaDesde, int filaHasta, int columnaDesde, int columnaHasta);
    // "" for a cell nothing was written to.
    QString operator()(int fila, int columna) const;
    void Pon(int fila, int columna, const QString& texto);
    void Vacia() { celdas_.clear(); }

private:
    int clave(int fila, int columna) const;
    int filaDesde_, filaHasta_, columnaDesde_, columnaHasta_;
    std::map<int, QString> celdas_;
};
extern TablaDetalle DetalleCasillas430;  // rows 473 to 651, columns 430 to 651
extern TablaDetalle DetalleCasillas464;  // rows 461 to 731, columns 464 to 731
// The answer of box 108's assistant on the loss carry-forward system: "1"
// system B, "0" system A, "" not answered (box 781 of a stored declaration).
extern QString SistemaArrastre108;

// The fixed-asset annexes' class rows as the detail importer left them
// (modes "6" and "7"): rows and columns 1 to 12, index 0 unused.
extern std::array<std::array<QString, 13>, 13> ValoresImportados;

// The declaration's validation: the text of the failing rule (or of the last
// notice) and 1 once a full run recorded a failure.
extern QString MensajeValidacion;
extern short ErrorValidacion;

// Back to the start values (tests).
void Reinicia();

}  // namespace estado
