#include "formulario/controles/avanceqt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "formulario/controles/mensajesqt.h"
#include "formulario/controles/puntero.h"

namespace controles {

namespace {

// Events are let through this often: the window repaints and its button
// answers, and the operation pays for it a few times a second only.
constexpr int kIntervaloMs = 50;

class VentanaAvance : public QDialog {
public:
    VentanaAvance(QWidget* padre, const QString& titulo) : QDialog(padre) {
        setObjectName(QStringLiteral("frmAvance"));
        setWindowTitle(titulo);
        setWindowModality(Qt::ApplicationModal);
        // A title and its close box (which cancels), nothing to resize it.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
        lblAvance = new QLabel(this);
        lblAvance->setObjectName(QStringLiteral("lblAvance"));
        prbAvance = new QProgressBar(this);
        prbAvance->setObjectName(QStringLiteral("prbAvance"));
        prbAvance->setRange(0, 0);  // how many pages there will be is not known
        prbAvance->setTextVisible(false);
        cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
        cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
        cmdCancelar->setAutoDefault(false);
        connect(cmdCancelar, &QPushButton::clicked, this, [this] { cancelada = true; });
        auto* botones = new QHBoxLayout;
        botones->addStretch(1);
        botones->addWidget(cmdCancelar);
        botones->addStretch(1);
        auto* caja = new QVBoxLayout(this);
        caja->setSizeConstraint(QLayout::SetFixedSize);
        caja->addWidget(lblAvance);
        caja->addWidget(prbAvance);
        caja->addLayout(botones);
        lblAvance->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    }
    QLabel* lblAvance;
    QProgressBar* prbAvance;
    QPushButton* cmdCancelar;
    bool cancelada = false;

protected:
    // Escape and the close box cancel; the window closes with its operation.
    void reject() override { cancelada = true; }
    void closeEvent(QCloseEvent* e) override {
        cancelada = true;
        e->ignore();
    }
};

class IndicadorQt : public mensajes::Indicador {
public:
    IndicadorQt(const QString& titulo, const QString& texto, int esperaMs)
        : titulo_(titulo), texto_(texto), esperaMs_(esperaMs) {
        reloj_.start();
    }
    ~IndicadorQt() override { delete ventana_.data(); }

    bool avanza(int n) override {
        const qint64 t = reloj_.elapsed();
        if (!ventana_ && t >= esperaMs_) muestra();
        if (t - ultimo_ < kIntervaloMs && ultimo_ >= 0) return !cancelada();
        ultimo_ = t;
        if (ventana_) {
            ventana_->lblAvance->setText(texto_.arg(n));
            QApplication::processEvents();
        } else {
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        return !cancelada();
    }

private:
    bool cancelada() const { return ventana_ && ventana_->cancelada; }
    void muestra() {
        ventana_ = new VentanaAvance(VentanaEnUso(), titulo_);
        ventana_->lblAvance->setText(texto_.arg(0));
        flecha_.emplace();  // the user needs the arrow to reach Cancelar
        ventana_->show();
        ultimo_ = -1;
    }
    QString titulo_, texto_;
    int esperaMs_;
    QElapsedTimer reloj_;
    qint64 ultimo_ = 0;
    QPointer<VentanaAvance> ventana_;
    std::optional<PunteroSuspendido> flecha_;
};

}  // namespace

std::unique_ptr<mensajes::Indicador> AvanceQt::inicia(const QString& titulo, const QString& texto) {
    return std::make_unique<IndicadorQt>(titulo, texto, esperaMs_);
}

}  // namespace controles
