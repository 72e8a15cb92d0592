#pragma once
// The engine's tests: a suite installed once per test (the engine reads its
// working, stored and history tables) and a fresh form on it per case, never
// shown, with the recording message service.
#include <QString>
#include <QVariantMap>
#include <vector>

#include "formulario/controles/botones.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/vb.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/estado.h"
#include "pruebas/filas.h"
#include "pruebas/suite_prueba.h"

namespace declaracion::prueba {

inline const QString kRuc = QStringLiteral("20100000001");

// The answers a new declaration needs to pass every validation rule built so
// far: each family with nothing chosen gets its element when that element is
// enabled; the trial-balance tab hidden, as the load leaves it.
inline void Consistente(FrmKXI& f) {
    for (const char* o : {"OptITF(0)", "OpRegRenta(1)", "OptBeneficiosTrib(0)", "OptTipoCont(0)",
                          "OptInafectacion(0)", "OptDonaciones(0)", "OptConvEstab(0)",
                          "OptContMonExt(0)", "OptReorganizacion(0)", "OptItan(0)",
                          "OptItanAnexo(1)", "OptUbicAmazonia(0)", "OptLeyAmazonia(0)"}) {
        const QString nombre = QString::fromLatin1(o);
        controles::FamiliaOpciones* familia = f.Opciones(controles::ArregloDeNombre(nombre));
        if (familia->Seleccionado() < 0 && controles::HabilitadoPropio(f.Control(nombre)))
            (*familia)[controles::IndiceDeNombre(nombre)]->setValue(true);
    }
    if (auto* c = f.Control<controles::CasillaVerificacion>("chkItanPagos(1)")) c->setValue(1);
    f.SSTab3->setTabVisible(3, false);
}

struct SuiteMotor {
    pruebas::SuitePrueba suite{{.instalar = true}};
    SuiteMotor() {
        estado::Reinicia();
        estado::BaseDatos = &suite.base();
        estado::Ejercicio = QStringLiteral("2018");
        estado::Formulario = QStringLiteral("0KZO");
    }
    ~SuiteMotor() { estado::Reinicia(); }
    void fila(const QString& tabla, const QVariantMap& valores) {
        pruebas::InsertaFila(suite.base(), tabla, valores);
    }
};

struct Forma {
    arnes::Escenario esc;
    FrmKXI form;
    std::vector<Casillas::Escritura> rastro;

    Forma() {
        estado::TasaImpuesto.clear();
        estado::HayReiHidrocarburos = false;
        estado::CasillaActual.clear();
        estado::DetalleCasillas430.Vacia();
        estado::DetalleCasillas464.Vacia();
        form.Contexto.RucDeclarante = kRuc;
        form.casillas.setRastro(&rastro);
    }

    QString t(int n) const { return form.txtValor[n].Text(); }
    void pon(int n, const QString& v) { form.txtValor[n].setText(v); }
    void elige(const char* familia, int i) {
        (*form.Opciones(QString::fromLatin1(familia)))[i]->setValue(true);
    }
    // The boxes written, in order, since the last call.
    std::vector<int> escritas() {
        std::vector<int> r;
        for (const auto& e : rastro) r.push_back(e.casilla);
        rastro.clear();
        return r;
    }
    int escrituras(int n) const {
        int k = 0;
        for (const auto& e : rastro) k += e.casilla == n;
        return k;
    }
};

}  // namespace declaracion::prueba
