#pragma once
// Canvases of the print markup reader on Qt: the page pictures of the
// preview and the printer (a real one or a PDF file). Positions come in
// twips and are converted explicitly to the device's dots (1440 twips to the
// inch); a text is placed by the top of its character cell.
#include <QFont>
#include <QWidget>
#include <functional>
#include <vector>

#include "comun/impresion/lector.h"

class QPainter;
class QPagedPaintDevice;

namespace impresion {

// The report face: every text is drawn in "Courier New", which this system
// renders with the metric-compatible fixed-pitch "Liberation Mono" so that
// amounts aligned with blanks keep their columns.
QString FamiliaReporte();
QFont FuenteReporte(bool negrita, int tamano);

// Size of a page picture of the preview.
constexpr int kAnchoPaginaTwips = 18000;
// A4 height: the declaration's tax page runs to 15420 when paid by cheque.
constexpr int kAltoPaginaTwips = 16838;

// Draws the elements of the markup on a painter whose device has the given
// resolution (dots per inch).
class Dibujante {
public:
    Dibujante(QPainter& pintor, double dpiX, double dpiY);
    void texto(int x, int y, const QString& t, bool negrita, int tamano);
    void cuadro(int x1, int y1, int x2, int y2);
    double aX(int twips) const { return twips * dpiX_ / 1440.0; }
    double aY(int twips) const { return twips * dpiY_ / 1440.0; }

private:
    QPainter& p_;
    double dpiX_, dpiY_;
    bool hayFuente_ = false;
    bool negrita_ = false;
    int tamano_ = 0;
    double ascenso_ = 0;
};

// One element kept by a page picture.
struct ElementoPagina {
    bool esCuadro = false;
    int x = 0, y = 0, x2 = 0, y2 = 0;
    QString texto;
    bool negrita = false;
    int tamano = 0;
};

// A page picture of the preview: 18000 x 16838 twips at the screen's
// resolution. Its drawing is what was added to it, or, with a reader, what
// the reader adds when the drawing is first needed (painted or asked for);
// suelta() lets such a drawing go until it is needed again.
class PaginaPrevia : public QWidget {
    Q_OBJECT
public:
    explicit PaginaPrevia(QWidget* padre = nullptr);
    void ponFondo(quint32 color);  // the platform's colour value
    quint32 fondo() const { return fondo_; }
    void agrega(ElementoPagina e);
    // Clears the drawing and forgets the reader.
    void limpia();
    void ponLector(std::function<void()> lector);
    void suelta();
    const std::vector<ElementoPagina>& elementos() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void carga() const;
    quint32 fondo_ = kFondoPrevia;
    mutable std::vector<ElementoPagina> elementos_;
    std::function<void()> lector_;
    mutable bool leida_ = false;
    mutable bool leyendo_ = false;
};

// Sheets of a print (a printer's or a PDF writer's). The first sheet begins
// the document; the orientation of each sheet is set before it starts.
// termina() is true only when the document really reached its end (the
// painter ended without error).
class LienzoImpresora : public Lienzo {
public:
    explicit LienzoImpresora(QPagedPaintDevice& impresora);
    ~LienzoImpresora() override;
    void nuevaHoja(int hoja, Orientacion orientacion, quint32 fondo) override;
    void fondo(int, quint32) override {}
    void texto(int hoja, int x, int y, const QString& t, bool negrita, int tamano) override;
    void cuadro(int hoja, int x1, int y1, int x2, int y2) override;
    bool termina() override;

private:
    QPagedPaintDevice& impresora_;
    QPainter* pintor_;
    Dibujante* dibujante_ = nullptr;
    bool fallo_ = false;
};

}  // namespace impresion
