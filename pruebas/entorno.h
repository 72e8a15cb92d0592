#pragma once
// Sets an environment variable for the lifetime of the object (std::nullopt
// unsets it) and puts back what was there before, set or not.
//
//   pruebas::Entorno ini("KOLPA_INI", ruta.toUtf8());
//   pruebas::Entorno sinPantalla("DISPLAY", std::nullopt);
#include <QByteArray>
#include <optional>

namespace pruebas {

class Entorno {
public:
    Entorno(const char* nombre, const std::optional<QByteArray>& valor);
    ~Entorno();
    Entorno(const Entorno&) = delete;
    Entorno& operator=(const Entorno&) = delete;

private:
    const char* nombre_;
    std::optional<QByteArray> antes_;
};

}  // namespace pruebas
