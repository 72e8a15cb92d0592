#pragma once
// GrillaMovimiento: the grid of the two fixed-asset movement annexes, built
// once from a column table. Every column is a control array indexed by the
// asset class (1 to 10, class 10 shown third) with an optional totals row 0;
// the table says per column whether it is typed, how it is shown with and
// without the focus, which keys it takes, what Enter does and what a change
// recomputes:
//
// - Keys: digits and Backspace; the rate its own rule (a single ".", three
//   digits before it, six characters, above 100 "100.00"); a computed box
//   that takes the focus passes every key on as a Tab.
// - Enter moves on as a Tab and types nothing; in the higher-value column it
//   shows the right view and goes to the same row's next column; in the last
//   typed column it shows the left view and goes to the next class's first
//   box (by the tab order from class 9 and 10).
// - A change recomputes the row's final balance (and the period's charges,
//   or the column's row-0 total), whose change recomputes the casilla total.
// - The names (Frame1, Frame2, HScroll1, lblA131A, Label1) are the system's:
//   Frame1, the class names, stays in place over Frame2, the columns, which
//   slides under HScroll1 (0 the left view, 45 the right one). A box that
//   takes the focus where the frame hides it, by Tab or any other way, brings
//   HScroll1 to the view that shows it (one of the two, else the nearest
//   value), through the bar's own change; Enter's views stay its own.
//
// The grid's figures are the functions of movimiento.h; the annex around it
// (load, save, import) is detalles::AnexoMovimiento.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "formulario/controles/adelantos.h"
#include "formulario/controles/cajamonto.h"

class QScrollBar;

namespace utilitario {
class Utilitario;
}

namespace activos {

// The keys a box takes.
enum class Tecla { Digitos, Tasa, Tab, Ninguna };
// What Enter does.
enum class Enter { Siguiente, VistaDerecha, VistaIzquierda };
// What a change of the box recomputes.
enum class Cambio {
    Fila,          // the row's final balance
    FilaYColumna,  // then the column's total in row 0
    FilaYCargos,   // then the row's charges of the period
    TopeTasa,      // a rate above 100 becomes "100.00"
    Casilla,       // the final balance: the casilla total
};

struct Columna {
    const char* arreglo;  // the control array
    const char* columna;  // the stored column
    bool tecleada = true;
    bool enfocable = true;  // a computed box that takes the focus (read-only)
    controles::PoliticaMonto politica{};
    Tecla tecla = Tecla::Digitos;
    Enter enter = Enter::Siguiente;
    Cambio cambio = Cambio::Fila;
    const char* mascaraGuardado = "#########0";
    bool retiro = false;    // typed positive, shown and summed as a retirement
    bool enSaldo = false;   // one of the final balance's terms
    bool enCargos = false;  // one of the period's charges
};

// A heading over columns `desde` to `hasta`, from level `nivel` down
// `niveles` levels of the heading band.
struct Encabezado {
    int indice;  // lblA131A(indice)
    QString caption;
    int desde, hasta, nivel, niveles;
    bool conAnio = false;  // the tax year follows the caption
};

// One step of the tab order: a block of boxes (row by row, the columns in
// the order given) or a button.
struct PasoTab {
    enum Tipo { Cajas, Aceptar, Barra, Cancelar, Importar } tipo = Cajas;
    int filaDesde = 0, filaHasta = 0;
    std::vector<int> columnas{};
};

struct Tabla {
    std::vector<Columna> columnas;  // left to right, the final balance last
    std::vector<Encabezado> encabezados;
    int nivelesEncabezado = 3;
    QString encabezadoClase;      // lblA131A(0)
    bool filaTotales = false;     // row 0 of column totals
    bool recortaCasilla = false;  // the casilla total's emptiness test trims
    std::vector<PasoTab> tabulacion;
};

// Classes in screen order; then row 0 when the table has it.
inline constexpr std::array<int, 10> kOrdenClases = {1, 2, 10, 3, 4, 5, 6, 7, 8, 9};
// The class names (lblA131A), by class.
QString NombreClase(int clase);

class GrillaMovimiento : public QWidget {
    Q_OBJECT
public:
    explicit GrillaMovimiento(Tabla tabla, QWidget* padre = nullptr);

    const Tabla& tabla() const { return t_; }
    int Columnas() const { return int(t_.columnas.size()); }
    int ColumnaDe(const QString& arreglo) const;  // -1 when absent
    // Box `fila` of a column; nullptr where there is none (row 0 without totals).
    controles::CajaTexto* Caja(int columna, int fila) const;
    controles::CajaTexto* Caja(const QString& arreglo, int fila) const;
    controles::CajaTexto* TxtTotalCas = nullptr;  // TxtTotalCas(0)
    // The utility of the rate's key filter: the dialog's (none: the fallback).
    std::function<const utilitario::Utilitario&()> Util{};

    QWidget* Frame1 = nullptr;
    QWidget* Frame2 = nullptr;
    QScrollBar* HScroll1 = nullptr;  // under the frames, the grid's full width
    std::map<int, controles::Etiqueta*> lblA131A;
    std::map<int, controles::Etiqueta*> Label1;  // 0 in Frame2 by the total, 1 in Frame1

    void PonAnio(const QString& anio);  // the balance headings' year
    // A column as its headings show it, the widest first ("ADICIONES -
    // Compras y mejoras").
    QString NombreColumna(int columna) const;
    void PonCasilla(const QString& casilla);  // "Total casilla " + casilla

    // The row's final balance from its typed boxes.
    void CalcularTotal(int fila);
    // The row's charges of the period (a table with charges).
    void CalcularTotCarPer(int fila);
    // The charge totals' background: &HFFFF00 when true, button face when false.
    void ActivarCasillas(bool activar);
    // Every typed (and focusable computed) box of classes 1 to 10 locked and grey.
    void Bloquea();
    // The tab order of the table, with the dialog's buttons.
    void OrdenTabulacion(QWidget* aceptar, QWidget* cancelar, QWidget* importar);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void construye();
    int izquierda(int v) const;  // Frame2's left edge at value v
    void muestra(QWidget* caja);
    void conecta(int columna, int fila);
    void cambio(int columna, int fila);
    void totalColumna(int columna);
    void totalCasilla();
    void teclaTasa(controles::CajaMonto* caja, int& k);
    void posiciona(int v);
    QStringList textos(int fila, bool Columna::*cual) const;

    Tabla t_;
    std::vector<std::array<controles::CajaTexto*, 11>> cajas_;
    // The width the slide is reckoned on: the grid's own, unless the
    // screen narrowed the grid.
    int disenado_ = 0;
};

}  // namespace activos
