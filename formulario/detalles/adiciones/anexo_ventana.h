#pragma once
// The window of an annex of additions or deductions (FrmAnexo103,
// FrmAnexo105 give it their table): one locked amount line per box of the
// annex on its page, the total, and the two buttons.
//
// - Load: the lines from the declaration's box rows (anexo_lineas.h); the
//   international lines disabled and greyed unless RentasInternacionales is
//   "1" (still loaded, counted and saved). A failing read is reported once
//   and the window closes unseen.
// - A line is never typed: Enter, Backspace, a digit or a double click opens
//   the line's assistant through the dispatcher, whose text becomes the line
//   (an empty answer, a dialog that failed or is not built, leaves the line);
//   then the focus moves on, except on box 532, which shows page 2 and keeps
//   it. Every other key only passes the key filter; Delete changes nothing.
// - "&Aceptar" and "&Cancelar" both store the lines (the header guarantee of
//   a new declaration, the range delete and the rows, one transaction) and
//   hand the total back ("############0" or ""). On a sent declaration the
//   lines stay usable but greyed, nothing is written and "&Cancelar" hands
//   the total back. No close box: it closes only through its buttons, so
//   Escape clicks "&Cancelar" (its store and its total).
// - The page selector VScroll1 (more than one page) is a Tab stop between
//   the two buttons; its arrows and page keys turn the pages.
#include <QString>
#include <map>
#include <vector>

#include "formulario/controles/adelantos.h"
#include "formulario/detalles/adiciones/anexo_lineas.h"
#include "formulario/detalles/marco/asistente.h"

class QScrollBar;

namespace detalles {

class DialogoAnexo : public DialogoAsistente {
    Q_OBJECT
public:
    explicit DialogoAnexo(const anexos::Anexo& anexo, QWidget* padre = nullptr);

    const anexos::Anexo& anexo() const { return anexo_; }

    controles::ArregloCajas* txtmonto = nullptr;  // the lines, by line number
    std::map<int, controles::Etiqueta*> lbl117;   // their labels; 29, 30 the headings
    controles::CajaTexto* TxtTotal = nullptr;
    std::vector<controles::Marco*> paginas;  // fraAdicion01-04, or fraDeduccion
    QScrollBar* VScroll1 = nullptr;          // more than one page only
    controles::Etiqueta* lblTotal = nullptr;

    controles::CajaMonto* Linea(int linea) const;
    // The lines' texts, by line number.
    anexos::Textos Textos() const;
    // Shows only that page (1 to the annex's pages; a higher value the last).
    void MuestraPagina(int pagina);
    int PaginaVisible() const;

    // The dispatcher's values of the annex.
    QString RentasInternacionales;

protected:
    bool Form_Load() override;
    // The annex's own values from its dispatcher row.
    virtual void LeeEntradas() = 0;
    // The values its lines' assistants get beside the line.
    virtual anexos::DatosAnexo Datos() const = 0;

private:
    void teclaLinea(int linea, int& k);
    void abreAsistente(int linea);
    void totaliza();
    bool graba(datos::Base& base);

    const anexos::Anexo& anexo_;
};

}  // namespace detalles
