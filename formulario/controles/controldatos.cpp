#include "formulario/controles/controldatos.h"

#include <QFileInfo>

namespace controles {

namespace {
ProveedorBase& proveedor() {
    static ProveedorBase p;
    return p;
}

bool mismoArchivo(const QString& a, const QString& b) {
    if (a == b) return true;
    const QFileInfo fa(a), fb(b);
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}
}  // namespace

void InstalaProveedorBase(ProveedorBase p) { proveedor() = std::move(p); }

ControlDatos::ControlDatos(QObject* parent, const QString& nombre) : QObject(parent) {
    if (!nombre.isEmpty()) setObjectName(nombre);
}

ControlDatos::~ControlDatos() = default;

void ControlDatos::setRecordSource(const QString& sql, const datos::Parametros& p) {
    sql_ = sql;
    parametros_ = p;
}

void ControlDatos::setDatabaseName(const QString& ruta) {
    if (ruta != ruta_) propia_.reset();
    ruta_ = ruta;
    externa_ = nullptr;
}

void ControlDatos::setBase(datos::Base* base) {
    externa_ = base;
    propia_.reset();
    ruta_ = base ? base->ruta() : QString();
}

datos::Base& ControlDatos::base() {
    if (externa_) return *externa_;
    datos::Base* programa = proveedor() ? proveedor()() : nullptr;
    if (programa && !ruta_.isEmpty() && mismoArchivo(programa->ruta(), ruta_)) return *programa;
    if (ruta_.isEmpty())
        throw datos::ErrorBase(datos::ErrNoAbre,
                               QStringLiteral("El control de datos no tiene base de datos."));
    if (!propia_) propia_ = std::make_unique<datos::Base>(ruta_);
    return *propia_;
}

void ControlDatos::Refresh() {
    datos::Recordset nuevo;
    if (!sql_.trimmed().isEmpty()) nuevo = base().abre(sql_, parametros_);
    rs_ = std::move(nuevo);
    rs_.mueve(rs_.vacio() ? -1 : 0);
    refrescado_ = true;
    emit Refrescada();
}

void ControlDatos::Libera() {
    rs_ = datos::Recordset();
    refrescado_ = false;
    emit Refrescada();
}

void ControlDatos::mueve(int fila) {
    const int antes = AbsolutePosition();
    rs_.mueve(qBound(-1, fila, rs_.cuenta()));
    if (AbsolutePosition() != antes) emit Reposicionado(AbsolutePosition());
}

void ControlDatos::setAbsolutePosition(int fila) {
    if (rs_.cuenta() == 0) return;
    mueve(qBound(0, fila, rs_.cuenta() - 1));
}

}  // namespace controles
