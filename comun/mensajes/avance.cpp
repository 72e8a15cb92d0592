#include "comun/mensajes/avance.h"

namespace mensajes {

namespace {

class Nada : public Indicador {
public:
    bool avanza(int) override { return true; }
};

class SinAvance : public ServicioAvance {
public:
    std::unique_ptr<Indicador> inicia(const QString&, const QString&) override {
        return std::make_unique<Nada>();
    }
};

std::unique_ptr<ServicioAvance>& actual() {
    static std::unique_ptr<ServicioAvance> s = std::make_unique<SinAvance>();
    return s;
}

Avance*& vigente() {
    static Avance* a = nullptr;
    return a;
}

}  // namespace

ServicioAvance& servicioAvance() { return *actual(); }

std::unique_ptr<ServicioAvance> instalaAvance(std::unique_ptr<ServicioAvance> s) {
    auto anterior = std::move(actual());
    actual() = s ? std::move(s) : std::make_unique<SinAvance>();
    return anterior;
}

Avance::Avance(const QString& titulo, const QString& texto)
    : indicador_(servicioAvance().inicia(titulo, texto)), anterior_(vigente()) {
    vigente() = this;
}

Avance::~Avance() { vigente() = anterior_; }

bool Avance::paso(int n) {
    if (!cancelado_ && !indicador_->avanza(n)) cancelado_ = true;
    return !cancelado_;
}

void Avance::Hoja() {
    Avance* a = vigente();
    if (a && !a->paso(++a->hojas_)) throw Cancelado{};
}

class GrabadoraAvance::Uno : public Indicador {
public:
    Uno(std::shared_ptr<Registro> r, int cancelaEn) : r_(std::move(r)), cancelaEn_(cancelaEn) {}
    bool avanza(int) override {
        ++r_->pasos;
        return cancelaEn_ == 0 || r_->pasos < cancelaEn_;
    }

private:
    std::shared_ptr<Registro> r_;
    int cancelaEn_;
};

std::unique_ptr<Indicador> GrabadoraAvance::inicia(const QString& titulo, const QString&) {
    auto r = std::make_shared<Registro>();
    r->titulo = titulo;
    registros_.push_back(r);
    return std::make_unique<Uno>(r, titulo == tituloCancela_ ? pasoCancela_ : 0);
}

QStringList GrabadoraAvance::operaciones() const {
    QStringList r;
    for (const auto& g : registros_) r << g->titulo + ": " + QString::number(g->pasos);
    return r;
}

}  // namespace mensajes
