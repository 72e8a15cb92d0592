/*
 * Keeps one indicator per user operation, however many Avance objects are made inside it. The
 * first Avance asks the installed service for an indicator and becomes the root. One made while it
 * lives borrows the root's indicator and cancel mark, and only announces a new step. A static
 * pointer names the innermost live Avance, so Hoja and Pausa need no argument. Avances must end in
 * the reverse order of their making, since each destructor puts back the one its constructor
 * found.
 */
#include "comun/mensajes/avance.h"

namespace mensajes {

namespace {

class Nada : public Indicador {
public:
    bool avanza(int) override { return true; }
    void etapa(const QString&, int) override {}
    void pausa(bool) override {}
};

class SinAvance : public ServicioAvance {
public:
    std::unique_ptr<Indicador> inicia(const QString&, const QString&, int) override {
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

QString TextoAvance(const QString& texto, int n, int total) {
    // With total 2 and n 3 the count stands alone ("3"); with total 5 and n 3 the else path gives
    // "3 de 5".
    if (total <= 0 || n > total) return texto.arg(n);
    return texto.arg(QString::number(n) + QStringLiteral(" de ") + QString::number(total));
}

ServicioAvance& servicioAvance() { return *actual(); }

std::unique_ptr<ServicioAvance> instalaAvance(std::unique_ptr<ServicioAvance> s) {
    // The slot is null from here until the next line fills it. A running operation is untouched by
    // the change, since its root owns its indicator.
    auto anterior = std::move(actual());
    actual() = s ? std::move(s) : std::make_unique<SinAvance>();
    return anterior;
}

Avance::Avance(const QString& titulo, const QString& texto, int total) : anterior_(vigente()) {
    if (anterior_) {
        // Must come before indicador(), which reads through raiz_. A step's titulo goes unused.
        raiz_ = anterior_->raiz_;
        indicador()->etapa(texto, total);
    } else {
        propio_ = servicioAvance().inicia(titulo, texto, total);
        raiz_ = this;
    }
    // Done last, so that an exception from inicia leaves the pointer as it was: the destructor
    // would not run to restore it.
    vigente() = this;
}

Avance::~Avance() { vigente() = anterior_; }

bool Avance::paso(int n) {
    // After a cancel the indicator is not asked again, and the mark is never reset, so every later
    // paso of the operation and its steps returns false.
    if (!raiz_->cancelado_ && !indicador()->avanza(n)) raiz_->cancelado_ = true;
    return !raiz_->cancelado_;
}

bool Avance::cancelado() const { return raiz_->cancelado_; }

void Avance::Hoja() {
    Avance* a = vigente();
    // hojas_ belongs to the innermost Avance, so each step counts from 1 again.
    if (a && !a->paso(++a->hojas_)) throw Cancelado{};
}

// The pointer is kept so that the destructor resumes the same indicator this paused; the operation
// must outlive the Pausa.
Avance::Pausa::Pausa() : indicador_(vigente() ? vigente()->indicador() : nullptr) {
    if (indicador_) indicador_->pausa(true);
}

Avance::Pausa::~Pausa() {
    if (indicador_) indicador_->pausa(false);
}

class GrabadoraAvance::Uno : public Indicador {
public:
    Uno(std::shared_ptr<Registro> r, int cancelaEn) : r_(std::move(r)), cancelaEn_(cancelaEn) {}
    bool avanza(int n) override {
        ++r_->pasos;
        const QString t = TextoAvance(r_->texto, n, r_->total);
        // The first advance of a step adds a text and later ones replace it. nueva_ starts true,
        // so back() never meets an empty list.
        if (nueva_)
            r_->mostrados << t;
        else
            r_->mostrados.back() = t;
        nueva_ = false;
        // pasos runs on across steps: with cancelaEn_ 6, three pages in one step and the third of
        // the next give false. 0 never cancels.
        return cancelaEn_ == 0 || r_->pasos < cancelaEn_;
    }
    void etapa(const QString& texto, int total) override {
        r_->texto = texto;
        r_->total = total;
        nueva_ = true;
    }
    void pausa(bool) override {}

private:
    // Shared with the recorder, so the record can still be read after the operation has destroyed
    // this indicator.
    std::shared_ptr<Registro> r_;
    int cancelaEn_;
    bool nueva_ = true;
};

std::unique_ptr<Indicador> GrabadoraAvance::inicia(const QString& titulo, const QString& texto,
                                                   int total) {
    auto r = std::make_shared<Registro>();
    r->titulo = titulo;
    r->texto = texto;
    r->total = total;
    registros_.push_back(r);
    // The cancel step is copied here, so cancelaEn must be called before the operation starts.
    return std::make_unique<Uno>(r, titulo == tituloCancela_ ? pasoCancela_ : 0);
}

QStringList GrabadoraAvance::operaciones() const {
    QStringList r;
    for (const auto& g : registros_) r << g->titulo + ": " + QString::number(g->pasos);
    return r;
}

QStringList GrabadoraAvance::textos() const {
    QStringList r;
    for (const auto& g : registros_) r << g->mostrados;
    return r;
}

}  // namespace mensajes
