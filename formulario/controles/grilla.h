#pragma once
// GrillaDatos: the data grid bound to a ControlDatos (a table with its
// column footers under it). It shows the rows of
// the data control's last Refresh, read-only (rows are edited through the
// row dialogs), with the current row following the data control's
// AbsolutePosition both ways. A hidden grid's view takes new rows when it is
// shown or asked for (Tabla, Col): a grid never shown costs no view work.
//
// Columns are the window's design: AgregaColumna(caption, dataField) in the
// grid's own order, numbered from 0. A column whose data field the record
// source lacks shows nothing. A grid given no columns shows every column of
// the record source, captioned with its name.
//
// Per column (Columna(i), or Columna("data_field") by field name without
// regard to case): Caption, Visible, Order (the column's place in the
// display order, counted from 0 over all columns), Width in twips (or its
// texts' width within the room the view leaves it, LlenaEspacio),
// FooterText (shown when ColumnFooters is on), alignment, a Format mask
// (texto::Format) and the value list: entries (stored value, text shown)
// appended with AgregaValor; a cell shows the text of the first entry whose
// value equals the stored one (a number and a numeric text compare as
// numbers, as the toolkit's variants do), else the stored value itself.
// Stored dates ("yyyy-MM-dd", with a time or not) are shown "dd/mm/yyyy".
//
// Reactions: RowColChange(LastRow, LastCol) when the current cell moves to
// another cell, by the user or by code (not when a Refresh rebuilds the
// rows); DblClick() on a row; KeyPress(KeyAscii) as on text boxes.
#include <QFont>
#include <QFontMetrics>
#include <QPointer>
#include <QTableView>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "formulario/controles/controldatos.h"
#include "formulario/controles/vb.h"

namespace controles {

class EncabezadoGrilla;
class GrillaDatos;
class ModeloGrilla;
class PieGrilla;
class TablaGrilla;

class ColumnaGrilla {
public:
    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    QString DataField() const { return campo_; }
    void setDataField(const QString& c);
    bool Visible() const;
    void setVisible(bool v);
    int Order() const;  // display position, 0 = leftmost
    void setOrder(int posicion);
    int Width() const;  // twips
    void setWidth(int twips);
    // The column widens to its widest cell's text, up to the room the view
    // leaves beside the columns shown before it (taken again as the grid's
    // size or rows change); never narrower than the width last set. A text
    // wider still shows whole in its cell's tool tip.
    bool LlenaEspacio() const { return llena_; }
    void setLlenaEspacio(bool v);
    QString FooterText() const { return pie_; }
    void setFooterText(const QString& t);
    Qt::Alignment Alignment() const { return alineacion_; }
    void setAlignment(Qt::Alignment a);
    QString Formato() const { return formato_; }
    void setFormato(const QString& mascara);  // "" shows the value as stored

    // The value list.
    void AgregaValor(const QVariant& valor, const QString& texto);
    void LimpiaValores();
    int CuentaValores() const { return int(valores_.size()); }
    // The text a stored value is shown with in this column.
    QString TextoMostrado(const QVariant& almacenado) const;

    int Index() const { return indice_; }

private:
    friend class GrillaDatos;
    friend class ModeloGrilla;
    GrillaDatos* grilla_ = nullptr;
    int indice_ = 0;
    QString caption_;
    QString campo_;
    QString pie_;
    QString formato_;
    Qt::Alignment alineacion_ = Qt::AlignLeft | Qt::AlignVCenter;
    bool llena_ = false;
    int anchoMinimo_ = 0;   // pixels: the width last set, for a column that fills
    int anchoTextos_ = -1;  // its widest cell's text, measured once per rows shown
    std::vector<std::pair<QVariant, QString>> valores_;
    // The heading's last measured height and what it was measured for;
    // `mostrado` the caption as shown, a word wider than the column broken.
    struct Medida {
        QString caption;
        int ancho = -1;
        QFont fuente;
        int alto = 0;
        QString mostrado;
    } medida_;
};

class GrillaDatos : public QWidget {
    Q_OBJECT
public:
    explicit GrillaDatos(QWidget* parent = nullptr, const QString& nombre = QString());
    ~GrillaDatos() override;

    void setDataSource(ControlDatos* dc);
    ControlDatos* DataSource() const { return dc_; }

    int AgregaColumna(const QString& caption, const QString& dataField);
    int Columnas() const { return int(columnas_.size()); }
    ColumnaGrilla& Columna(int i);
    ColumnaGrilla* Columna(const QString& dataField);  // null when none

    // Repaints from the data control's rows (Refresh of the data control
    // already rebuilds them).
    void Refresh();

    int Filas() const;  // rows shown
    // The current row (as the data control's AbsolutePosition, -1 none).
    int Row() const;
    void setRow(int fila);
    int Col() const;
    void setCol(int columna);
    // Text shown and value stored in a column of the current row; empty
    // when there is no current row or the column shows nothing.
    QString Texto(int columna) const;
    QString Texto(const QString& dataField) const;
    QVariant Valor(int columna) const;
    QVariant Valor(const QString& dataField) const;
    // Text shown in any cell.
    QString TextoCelda(int fila, int columna) const;

    bool ColumnFooters() const { return pies_; }
    void setColumnFooters(bool v);
    // Lines of the column headings; 0 (the default) makes the headings as
    // tall as the longest caption needs once wrapped in its column.
    void setLineasEncabezado(int n);

    bool Enabled() const { return HabilitadoPropio(this); }
    bool Visible() const { return VisiblePropio(this); }

    // The table inside (rows and headings); the footers lie under it.
    QTableView* Tabla() const;

    std::function<void(int& KeyAscii)> KeyPress;

signals:
    void RowColChange(int LastRow, int LastCol);
    void DblClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    friend class ColumnaGrilla;
    friend class EncabezadoGrilla;
    friend class PieGrilla;
    friend class TablaGrilla;
    friend class ModeloGrilla;
    void reconstruye();
    void muestraFilas(int fila);
    void muestraPendientes();
    void columnasALaVista();
    void indicesDeColumnas();
    void columnaCambiada(int i);
    void valoresCambiados(int i);
    void actualDesdeDatos(int fila);
    void actualCambiado(const QModelIndex& actual, const QModelIndex& previo);
    bool columnasAlDia() const;
    void columnasAutomaticas();
    void ajustaEncabezado();
    void midePasada();
    // A column's heading's longest word with its margins, in pixels; fm: the
    // horizontal header's font.
    int anchoEntero(int columna, const QFontMetrics& fm) const;
    void llenaEspacio();

    QPointer<ControlDatos> dc_;
    std::vector<std::unique_ptr<ColumnaGrilla>> columnas_;
    bool automaticas_ = false;
    std::vector<int> indices_;  // recordset column of each grid column, -1 none
    TablaGrilla* tabla_;
    ModeloGrilla* modelo_;
    PieGrilla* pie_;
    bool pies_ = false;
    int lineasEncabezado_ = 0;
    bool encabezadoPendiente_ = false;  // headings to measure once shown
    bool ajustandoEncabezado_ = false;
    bool encabezadoMovido_ = false;  // a section resized while they are measured
    bool filasPendientes_ = false;   // rows (columns) the hidden view takes once shown
    int filaPendiente_ = -1;         // and its current row then
    int sincronizando_ = 0;
};

// Each number column of the grid without a form of its own shows its field's
// (esquema::FormaDeVista).
void FormasDeNumero(GrillaDatos& g);

}  // namespace controles
