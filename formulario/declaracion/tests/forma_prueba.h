#pragma once
// The engine's tests: a suite installed once per test (the engine reads its
// working, stored and history tables) and a fresh form on it per case, never
// shown, with the recording message service.
#include <gtest/gtest.h>

#include <QSignalBlocker>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <vector>

#include "comun/datos/datos.h"
#include "comun/esquema/esquema.h"
#include "comun/texto/texto.h"
#include "comun/utilitario/utilitario.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/controldatos.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/vb.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/estado.h"
#include "pruebas/filas.h"
#include "pruebas/suite_programa.h"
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
    // The balance sheet of the plan chosen, the income statement, the tax,
    // the payment and the legal representative.
    const bool plan2 = f.Opciones("OptPlan")->Seleccionado() == 2;
    for (int n : plan2 ? std::vector<int>{359, 401, 414} : std::vector<int>{300, 331, 344})
        if (f.txtValor[n].Text().isEmpty()) f.txtValor[n].setText("0");
    for (int n : {461, 113})
        if (texto::Trim(f.txtValor[n].Text()).isEmpty()) f.txtValor[n].setText("0");
    // Box 180 only where the rules ask for it: not a rectification, or one of
    // the income tax.
    auto* renta = f.Control<controles::CasillaVerificacion>("ChkRenta");
    const int rectifica = f.Opciones("OptRectifica")->Seleccionado();
    if ((rectifica == 0 || (rectifica == 1 && renta && renta->Value() == 1)) &&
        texto::Trim(f.txtValor[180].Text()).isEmpty())
        f.txtValor[180].setText("0");
    if (f.txtValor[181].Enabled() && texto::Trim(f.txtValor[181].Text()).isEmpty())
        f.txtValor[181].setText("0");
    // The ITF payments when the question is answered "Si".
    if (f.Opciones("OptITF")->Seleccionado() == 1)
        for (int n : {155, 156})
            if (texto::Trim(f.txtValor[n].Text()).isEmpty()) f.txtValor[n].setText("0");
    if (texto::Trim(f.txtValor[225].Text()).isEmpty()) f.txtValor[225].setText("1");
    if (texto::Trim(f.txtValor[226].Text()).isEmpty()) f.txtValor[226].setText("12345678");
    if (QString(f.FormaDePagoQVR1.formapago).isEmpty()) f.FormaDePagoQVR1.formapago = "E";
    // Every register answered "No", the vehicle question too (an answer
    // refreshes its register's data control: the form's database, as the load
    // gives it).
    datos::Base& base = estado::Base();
    for (controles::ControlDatos* d : f.findChildren<controles::ControlDatos*>())
        if (d->DatabaseName().isEmpty()) d->setBase(&base);
    for (const char* o :
         {"OptMermas(0)", "OptDesmedros(0)", "OptRegalias(0)", "optDesuso(0)",
          "OptPerdidaExtraord(0)", "OptAlquileres(0)", "optRentasInternacionales(0)",
          "OptOperAdminFin(0)", "OptOperFinAdmin(0)", "optAutos(0)"}) {
        const QString nombre = QString::fromLatin1(o);
        controles::FamiliaOpciones* familia = f.Opciones(controles::ArregloDeNombre(nombre));
        if (familia->Seleccionado() < 0)
            (*familia)[controles::IndiceDeNombre(nombre)]->setValue(true);
    }
    // The accountant without data, as the list shows it (without its click,
    // which asks and clears the accountant's boxes).
    if (auto* contador = f.Control<controles::ListaDesplegable>("cboContador");
        contador && contador->Text().isEmpty()) {
        if (contador->ListCount() == 0) contador->AddItem("99  -  SIN DATOS");
        const QSignalBlocker sinClick(contador);
        for (int i = 0; i < contador->ListCount(); ++i)
            if (contador->List(i).startsWith(QLatin1String("99"))) contador->setListIndex(i);
    }
    // A company's partners: one of 100%.
    const QString ruc = texto::Trim(f.RucDeclarante().isEmpty() ? kRuc : f.RucDeclarante());
    if (!base.escalar("SELECT 1 FROM TMPFKXESOCIOS WHERE doc_id_d = ?", {ruc}).isValid())
        pruebas::InsertaFila(base, "TMPFKXESOCIOS",
                             {{"tip_doc_d", 6},
                              {"doc_id_d", ruc},
                              {"periodo", estado::Ejercicio},
                              {"formulario", estado::Formulario},
                              {"tipo_socio", "01"},
                              {"tipo_doc_socio", 6},
                              {"nro_doc_socio", "20000000001"},
                              {"des_nom_razon", "SOCIO"},
                              {"porcentaje", "100"}});
    controles::ControlDatos* socios = f.Datos("dtaSocios");
    if (socios->RecordSource().isEmpty()) socios->setRecordSource("SELECT * FROM TMPFKXESOCIOS");
    socios->Refresh();
}

// The form tests that open, save and leave real declarations: a suite
// installed once per test suite, the shell's state pointed at it per case,
// and the declaration tables emptied (the chart stays).
class SuiteFormulario : public pruebas::SuitePrograma {
public:
    // Every table of the form (the working ones only when asked) and the
    // header, box and assistant tables, stored and history.
    static QStringList TablasDeclaracion(bool trabajo) {
        QStringList l;
        for (const esquema::Tabla* t : esquema::tablasFormulario())
            if ((trabajo || t->clase != esquema::Clase::Trabajo) &&
                t->nombre.compare("FKYABALCUEN", Qt::CaseInsensitive) != 0)
                l << t->nombre;
        return l << "DET"
                 << "HDET"
                 << "ACTA"
                 << "HACTA"
                 << "HCAB"
                 << "CAB";
    }

    static void elige(FrmKXI& f, const char* familia, int i) {
        (*f.Opciones(QString::fromLatin1(familia)))[i]->setValue(true);
    }
    // The stored declaration of kRuc opened from the list, its identification
    // as the identification loader leaves it.
    static std::unique_ptr<FrmKXI> abre() {
        auto f = std::make_unique<FrmKXI>();
        f->Contexto.ModoApertura = 1;
        f->Contexto.RucDeclarante = kRuc;
        f->Contexto.RazonSocial = "EMPRESA SAC";
        EXPECT_TRUE(f->Carga());
        f->Control<controles::CajaTexto>("txtNumRUC")->setText(kRuc);
        f->Control<controles::CajaTexto>("TxtRazon")->setText("EMPRESA SAC");
        return f;
    }

    arnes::Escenario esc;
    bool vaciaTrabajo = true;

protected:
    QStringList aVaciar() const override { return TablasDeclaracion(vaciaTrabajo); }
};

// A taxpayer chosen (without the choice's lookup) and every question the
// identification tab's gate asks answered where still open and enabled, so
// that a test can move to another page.
inline void PasaIdentificacion(FrmKXI& f) {
    auto* ruc = f.Control<controles::ListaDesplegable>("CmbRuc");
    if (f.ModoApertura() == 0 && texto::Trim(texto::Left(ruc->Text(), 11)).isEmpty()) {
        const QSignalBlocker sinClick(ruc);
        ruc->AddItem(kRuc + QStringLiteral(" EMPRESA DEMO"));
        ruc->setListIndex(ruc->ListCount() - 1);
    }
    for (const char* o :
         {"OptITF(0)", "OpRegRenta(1)", "OptPlan(1)", "OptRectifica(0)", "OptActEco(0)",
          "OptDomiciliado(1)", "OptTipoCont(0)", "OptInafectacion(0)", "OptDonaciones(0)",
          "OptConvEstab(0)", "OptContMonExt(0)", "OptDecPagMonExt(1)", "OptBeneficiosTrib(0)",
          "OptMineria(0)", "OptReorganizacion(0)", "OptItan(0)", "OptItanAnexo(0)",
          "OptLeyAmazonia(0)", "OptUbicAmazonia(0)"}) {
        const QString nombre = QString::fromLatin1(o);
        controles::FamiliaOpciones* familia = f.Opciones(controles::ArregloDeNombre(nombre));
        if (familia->Seleccionado() < 0 && controles::HabilitadoPropio(f.Control(nombre)))
            (*familia)[controles::IndiceDeNombre(nombre)]->setValue(true);
    }
}

// Shows a page without its click: the identification tab's gate stays out
// of a test about something else.
inline void PaginaSinClick(controles::Pestanas* tira, int pagina) {
    const QSignalBlocker sinClick(tira);
    tira->setTab(pagina);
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
