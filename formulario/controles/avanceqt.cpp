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
#include <algorithm>
#include <memory>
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
    IndicadorQt(const QString& titulo, const QString& texto, int total, int esperaMs,
                std::function<qint64()> reloj)
        : titulo_(titulo),
          texto_(texto),
          total_(total),
          esperaMs_(esperaMs),
          reloj_(std::move(reloj)),
          inicio_(reloj_()) {}
    ~IndicadorQt() override { delete ventana_.data(); }

    bool avanza(int n) override {
        if (pausas_ > 0) return !cancelada();
        const qint64 t = reloj_() - inicio_;
        if (!ventana_ && t >= esperaMs_) muestra();
        if (ventana_ && ventana_->isHidden()) {  // back after a pause
            flecha_.emplace();
            ventana_->show();
            ultimo_ = -1;
        }
        if (t - ultimo_ < kIntervaloMs && ultimo_ >= 0) return !cancelada();
        ultimo_ = t;
        if (ventana_) {
            ventana_->lblAvance->setText(mensajes::TextoAvance(texto_, n, total_));
            if (total_ > 0) ventana_->prbAvance->setValue(std::min(n, total_));
            QApplication::processEvents();
        } else {
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        return !cancelada();
    }

    void etapa(const QString& texto, int total) override {
        texto_ = texto;
        total_ = total;
        ultimo_ = -1;  // the step's text shows at its first page
        if (ventana_) rango();
    }

    void pausa(bool enPausa) override {
        pausas_ += enPausa ? 1 : -1;
        if (pausas_ > 0) {
            if (ventana_) ventana_->hide();
            flecha_.reset();
        } else if (!ventana_) {
            inicio_ = reloj_();  // the user's answer is a new start
            ultimo_ = 0;
        }
    }

private:
    bool cancelada() const { return ventana_ && ventana_->cancelada; }
    void muestra() {
        ventana_ = new VentanaAvance(VentanaEnUso(), titulo_);
        ventana_->lblAvance->setText(mensajes::TextoAvance(texto_, 0, total_));
        rango();
        flecha_.emplace();  // the user needs the arrow to reach Cancelar
        ventana_->show();
        ultimo_ = -1;
    }
    // A bar that fills where the total is known, else a busy one.
    void rango() {
        ventana_->prbAvance->setRange(0, std::max(total_, 0));
        ventana_->prbAvance->setValue(0);
    }
    QString titulo_, texto_;
    int total_;
    int esperaMs_;
    std::function<qint64()> reloj_;
    qint64 inicio_;
    qint64 ultimo_ = 0;
    int pausas_ = 0;
    QPointer<VentanaAvance> ventana_;
    std::optional<PunteroSuspendido> flecha_;
};

}  // namespace

AvanceQt::AvanceQt(int esperaMs, std::function<qint64()> reloj)
    : esperaMs_(esperaMs), reloj_(std::move(reloj)) {
    if (!reloj_) {
        auto desde = std::make_shared<QElapsedTimer>();
        desde->start();
        reloj_ = [desde] { return desde->elapsed(); };
    }
}

std::unique_ptr<mensajes::Indicador> AvanceQt::inicia(const QString& titulo, const QString& texto,
                                                      int total) {
    return std::make_unique<IndicadorQt>(titulo, texto, total, esperaMs_, reloj_);
}

}  // namespace controles
