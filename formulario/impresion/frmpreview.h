#pragma once
// frmPreview, "Presentación Preliminar": reads a report file in the print
// markup and shows its pages one at a time, with page buttons and scroll
// bars, or prints it without being shown. One pass over the file finds the
// pages; a page's lines are read when the page is drawn, and let go when
// another is shown, so a long report costs no more memory than a short one.
#include <QString>
#include <memory>
#include <vector>

#include "comun/impresion/lector.h"
#include "formulario/controles/ventana.h"
#include "formulario/impresion/lector_marcas.h"

class QLabel;
class QScrollBar;
class QToolBar;
class QAction;

namespace impresion {
class PaginaPrevia;
}

// The report folder and the report file's name in it come in
// Contexto.RutaReportes and Contexto.ArchivoSpool.
class frmPreview : public controles::Ventana, public impresion::LectorMarcas {
    Q_OBJECT
public:
    explicit frmPreview(QWidget* padre = nullptr);
    ~frmPreview() override;

    // While reading, the highest page that has a picture; then the page shown.
    int PaginaActual = 0;
    // "PresPrevia" while previewing, "IMPRIMIR" while printing.
    QString ModoVista;

    // Reads the file and draws it ("PresPrevia") or prints it (any other mode).
    // A long reading shows its pages and may be cancelled: the preview then
    // does not open.
    void pDesencripta(const QString& Archivo, const QString& Modo) override;
    // The same; true when the pages were drawn or the document was printed
    // (or written as PDF for want of a printer).
    bool Desencripta(const QString& Archivo, const QString& Modo);
    // 0 the first page, -1 the next one, -2 the previous one.
    void pMostrar(int n);

    void tlbPrevia_ButtonClick(int indice);
    void vsbPic_Change(int indice);
    void HScroll1_Change();

    int CantidadHojas() const { return static_cast<int>(picPrevia.size()); }

    QWidget* picFondo;
    std::vector<impresion::PaginaPrevia*> picPrevia;  // element 0 is always there
    QScrollBar* vsbPic[2];
    QScrollBar* HScroll1;
    QToolBar* tlbPrevia;
    QLabel* lblPagina;

protected:
    bool Form_Load() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // a turn over the sheet, or over a bar the user is not in, moves the sheet
    void wheelEvent(QWheelEvent* e) override;

private:
    class Lienzo;
    void ajustaBarras();
    std::vector<QWidget*> botones_;                       // the toolbar's buttons, in its order
    std::unique_ptr<impresion::ArchivoReporte> archivo_;  // the file the pictures read
    bool cancelada_ = false;                              // the user stopped the last reading
    impresion::IndicePrevia indice_;
    void muestraSolo(int indice);
    void reinicia();
};
