#pragma once
// BarraDesplazamiento: a scroll bar that is a Tab stop, as the toolkit's
// are: its arrows and page keys move it as its clicks do (Left and Up lower
// it, Right and Down raise it, whatever its orientation), and it shows the
// focus with the style's focus frame (the widget style draws none on a bar).
#include <QScrollBar>

namespace controles {

class BarraDesplazamiento : public QScrollBar {
public:
    BarraDesplazamiento(Qt::Orientation orientacion, QWidget* padre);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace controles
