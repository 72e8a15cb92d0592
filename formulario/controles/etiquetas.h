#pragma once
// Labels and frames.
//
// Etiqueta: Caption as set (read back unchanged); shown with "&&" as "&" and
// a single "&" (the access-key mark) left out, or, once it has a buddy, as
// the buddy's access key: the letter underlined, Alt with it moves the focus
// to the buddy. Words wrap, as on the toolkit's labels. BackColor/ForeColor
// take the system's colour values.
//
// Marco: a frame with a caption. Its own Enabled and Visible flags cover the
// controls inside it without changing theirs (vb.h). MouseMove runs while the
// mouse moves over the frame's own area, not over the controls inside it (the
// help-line reset). A window's own background move reaction does the same
// test (childAt) since Qt hands untracked moves up to the parent.
#include <QGroupBox>
#include <QLabel>

class QPainter;
class QStyleOption;

#include "formulario/controles/control.h"

namespace controles {

class Etiqueta : public ControlVB<QLabel, Etiqueta> {
    Q_OBJECT
public:
    explicit Etiqueta(const QString& caption = QString(), QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    void setBuddy(QWidget* buddy);

    ColorVB BackColor() const { return backColor_; }
    void setBackColor(ColorVB c);
    ColorVB ForeColor() const { return foreColor_; }
    void setForeColor(ColorVB c);

    // The caption as shown (access-key marks resolved).
    static QString TextoMostrado(const QString& caption);

signals:
    void Click();
    void DblClick();
    void MouseMove(int Button, int Shift, int x, int y);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void aplicaColores();
    QString caption_;
    ColorVB backColor_ = vbButtonFace;
    ColorVB foreColor_ = vbButtonText;
};

// `e` wrapping its words in a fixed width, as tall as its wrapped lines (a
// layout, or an aligned cell, gives a label its one-line height otherwise);
// measured with its text and font as they are.
void AnchoFijoEnvuelto(QLabel* e, int ancho);

class Marco : public ControlVB<QGroupBox, Marco> {
    Q_OBJECT
public:
    explicit Marco(const QString& caption = QString(), QWidget* parent = nullptr);

    QString Caption() const { return title(); }
    void setCaption(const QString& c) { setTitle(c); }

    ColorVB BackColor() const { return backColor_; }
    void setBackColor(ColorVB c);

    // The frame the Fusion style draws, from its image kept once: the style
    // reads the image's file date (and with it the time zone) at every
    // paint. False, and nothing drawn, under any other style.
    static bool DibujaMarcoFusion(QPainter* p, const QStyleOption& marco, const QWidget* w);

signals:
    void Click();
    void MouseMove(int Button, int Shift, int x, int y);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    ColorVB backColor_ = vbButtonFace;
};

}  // namespace controles
