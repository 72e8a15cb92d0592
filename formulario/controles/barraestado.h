#pragma once
// BarradeEstadoQVR: the suite's status bar on the main window. It shows the
// declaration at hand: the document (a taxpayer number when esruc is 1), the
// taxpayer's name, the period, the form code and, once set, the week.
// Each property shows at once in its own field; fields are child labels
// named after the property ("numdoc", "razonsocial", ...), so tests and the
// trial-balance import read them back.
#include <QStatusBar>

class QLabel;

namespace controles {

class BarradeEstadoQVR : public QStatusBar {
    Q_OBJECT
public:
    explicit BarradeEstadoQVR(QWidget* parent = nullptr,
                              const QString& nombre = QStringLiteral("BarradeEstadoQVR1"));

    int esruc() const { return esruc_; }
    void setEsruc(int v);
    QString numdoc() const { return numdoc_; }
    void setNumdoc(const QString& v);
    QString razonsocial() const { return razonsocial_; }
    void setRazonsocial(const QString& v);
    QString periodo_ejercicio() const { return periodo_; }
    void setPeriodo_ejercicio(const QString& v);
    QString formulario() const { return formulario_; }
    void setFormulario(const QString& v);
    int semana() const { return semana_; }
    void setSemana(int v);

    // What a field shows ("numdoc", "razonsocial", "periodo_ejercicio",
    // "formulario", "semana").
    QString textoCampo(const QString& campo) const;

private:
    QLabel* campo(const QString& nombre, int estirar);
    void muestra();

    int esruc_ = 1;
    QString numdoc_, razonsocial_, periodo_, formulario_;
    int semana_ = 0;
    QLabel* lblDoc_;
    QLabel* lblRazon_;
    QLabel* lblPeriodo_;
    QLabel* lblFormulario_;
    QLabel* lblSemana_;
};

}  // namespace controles
