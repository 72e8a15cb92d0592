/*
 * Lets the declaration's rules run in a test with no window: what they read of the form comes from
 * maps held in memory, and the tabs, focus and pointer they ask for are noted in order. Falsa
 * answers both as view and as procedures, so the same object fills both places of a Corrida.
 * Validacion gives each test a declaration that passes; a case then changes it, and Comprueba runs
 * the block in full and in quick mode. A case's changes go on top of Consistente, and base must be
 * set before a rule asks for the database.
 */
#pragma once
// The rule tests' fake view of the form and their fixture: a suite installed
// once per test program, a consistent fake per case, lines read back from
// "Mens.txt".
#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <map>
#include <ostream>
#include <set>

#include "comun/datos/datos.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/declaracion/logica/validacion.h"
#include "formulario/declaracion/logica/validacion_consultas.h"
#include "formulario/declaracion/logica/validacion_reglas.h"
#include "pruebas/filas.h"
#include "pruebas/suite_instalada.h"

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the global namespace,
// where QString lives; elsewhere a failed comparison would not print the string as quoted text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace declaracion::validacion::prueba {

// Controls by name: options and check boxes by value, texts, own Enabled
// flags, hidden tabs, record counts; the procedures answer from fields.
struct Falsa : Vista, Procedimientos {
    // A name missing from these maps and sets reads as the default: 0, no text, enabled, visible,
    // no records. A test states only what differs.
    std::map<QString, int> valores;
    std::map<QString, QString> textos;
    std::set<QString> deshabilitados;
    std::set<std::pair<QString, int>> ocultas;
    std::set<std::pair<QString, int>> apagadas;  // tabs disabled
    std::set<QString> bloqueados;
    QString formaPago;
    std::map<QString, int> registros;
    short modo = 0;
    QString registroPermitido = "S";
    // The calls that act on the window, in the order they came, as "tab SSTab1 0", "foco CmbRuc"
    // or "puntero".
    QStringList actos;

    QString uit = "4150";
    int mineras[2] = {0, 0};
    bool conDatos = true;
    TotalesBalance totales{};
    QStringList saldos;
    std::set<QString> correosMalos;
    QString sistema;
    std::map<std::tuple<int, int, int>, QString> detalles;
    // Not owned, and null in a new Falsa. Base() dereferences it, so it has to be set again each
    // time the fake is replaced.
    datos::Base* base = nullptr;
    int calculos113 = 0;
    QString uitPeriodo = "4150";
    int llamadasUitPeriodo = 0;
    QString avisoVehiculos;
    QStringList modosAviso;  // the modes the vehicle notice was asked with
    bool vehiculosCuadran = true;
    std::set<QString> rucsMalos;        // rejected by the utility
    std::set<QString> documentosMalos;  // rejected by the document list

    // Turns an option on and its siblings off; a check box gets 1.
    Falsa& elige(const QString& nombre) {
        // Without a parenthesis indexOf gives -1 and left(-1) the whole name, so a lone check box
        // such as "ChkRenta" has no siblings to clear and is just set.
        const QString familia = nombre.left(nombre.indexOf('('));
        for (auto& [n, v] : valores)
            if (n.startsWith(familia + '(')) v = 0;
        valores[nombre] = 1;
        return *this;
    }
    // Leaves the siblings as they are, so taking off the option that was on leaves the question
    // with no answer at all.
    Falsa& quita(const QString& nombre) {
        valores[nombre] = 0;
        return *this;
    }
    Falsa& pon(const QString& nombre, const QString& t) {
        textos[nombre] = t;
        return *this;
    }
    Falsa& casilla(int n, const QString& t) { return pon(Caja(n), t); }

    int Valor(const QString& n) const override {
        auto it = valores.find(n);
        return it == valores.end() ? 0 : it->second;
    }
    bool Habilitado(const QString& n) const override { return !deshabilitados.count(n); }
    QString Texto(const QString& n) const override {
        auto it = textos.find(n);
        return it == textos.end() ? QString() : it->second;
    }
    bool Bloqueado(const QString& n) const override { return bloqueados.count(n); }
    bool PestanaVisible(const QString& t, int i) const override { return !ocultas.count({t, i}); }
    bool PestanaHabilitada(const QString& t, int i) const override {
        return !apagadas.count({t, i});
    }
    int PestanaActual(const QString&) const override { return 0; }
    int Registros(const QString& d) const override {
        auto it = registros.find(d);
        return it == registros.end() ? 0 : it->second;
    }
    QString FormaPago() const override { return formaPago; }
    QString Banco() const override { return {}; }
    QString NumCheque() const override { return {}; }
    QString Caption() const override { return "Formulario 0KZO"; }
    short ModoApertura() const override { return modo; }
    QString RegistroPermitido() const override { return registroPermitido; }
    void setTab(const QString& t, int i) override { actos << QString("tab %1 %2").arg(t).arg(i); }
    void SetFocus(const QString& n) override { actos << "foco " + n; }
    void PunteroNormal() override { actos << "puntero"; }

    void Calcular113() override { ++calculos113; }
    QString UIT() override { return uit; }
    // Only the type "1" reads the first count; anything else gets the second.
    int CuentaMineras(const QString& tipo) override { return mineras[tipo == "1" ? 0 : 1]; }
    bool BalanceConDatos() override { return conDatos; }
    TotalesBalance TotalizaBalance() override { return totales; }
    QStringList CalculaSaldos() override { return saldos; }
    bool ValidaCorreo(const QString& c) override { return !correosMalos.count(c); }
    // The other two arguments are ignored: a text that parses as a real date passes, whatever its
    // year.
    bool ValidaFecha(const QString& f, const QString&, const QString&) override {
        return texto::FechaDesdeDisplay(f).isValid();
    }
    QString Detalle(int tabla, int c, int d) override {
        auto it = detalles.find({tabla, c, d});
        return it == detalles.end() ? QString() : it->second;
    }
    QString SistemaArrastre() override { return sistema; }
    datos::Base& Base() override { return *base; }
    QString UITPeriodo() override {
        ++llamadasUitPeriodo;
        return uitPeriodo;
    }
    QString MensajeVehiculos(const QString& m) override {
        modosAviso << m;
        return avisoVehiculos;
    }
    bool cntVehVal() override { return vehiculosCuadran; }
    bool DatosTipoDoc(const QString&, const QString& n) override {
        return !documentosMalos.count(n);
    }
    bool ValidaRuc(const QString& r) override { return !rucsMalos.count(r); }
};

class Validacion : public pruebas::SuiteInstalada {
protected:
    QStringList aVaciar() const override {
        return {"TMPFKZACOLCAB", "TMPFKZACOLDET", "TMPFKYIMINERIA", "TMPFKZABALANCE",
                "TMPFKZEDET",    "DET",           "TMPFKXECASEF",   "TMPFKXESOCIOS"};
    }
    void SetUp() override {
        SuiteInstalada::SetUp();
        f.base = &db();
        Consistente(f);
    }

    // A declaration every rule of these blocks accepts.
    static void Consistente(Falsa& v) {
        v.pon("CmbRuc", "20100000001 EMPRESA DEMO");
        for (const char* o :
             {"OptRectifica(0)", "OpRegRenta(1)", "OptActEco(0)", "OptColab(0)",
              "OptBeneficiosTrib(0)", "OptTipoCont(0)", "OptInafectacion(0)", "OptDonaciones(0)",
              "OptConvEstab(0)", "OptContMonExt(0)", "OptDecPagMonExt(1)", "OptReorganizacion(0)",
              "OptItan(0)", "OptItanAnexo(1)", "chkItanPagos(1)", "OptDomiciliado(1)"})
            v.elige(o);
        // Assigned whole, so whatever was hidden before is dropped and all other tabs count as
        // visible.
        v.ocultas = {{"SSTab2", 4}, {"SSTab3", 3}};
        // The income statement, the tax and the payment; the representative,
        // the accountant and every register answered "No".
        v.casilla(461, "0").casilla(113, "0").casilla(180, "0").casilla(181, "0");
        v.casilla(225, "1").casilla(226, "12345678");
        v.formaPago = "E";
        v.registros["dtaSocios"] = 1;
        v.pon("cboTipDocRepLegal", "01 DNI").pon("cboContador", "99 SIN DATOS");
        for (const char* o :
             {"OptMermas(0)", "OptDesmedros(0)", "OptRegalias(0)", "optDesuso(0)",
              "OptPerdidaExtraord(0)", "OptAlquileres(0)", "optRentasInternacionales(0)",
              "OptOperAdminFin(0)", "OptOperFinAdmin(0)", "optAutos(0)", "OptITF(0)"})
            v.elige(o);
    }

    // Full-mode lines of a block run on the fake.
    QStringList Lineas(const Nodo& bloque, const QString& modo = "0") {
        // f goes in twice, as view and as procedures. The run writes its outcome back to mensaje,
        // error and spool. In mode "2" the spool is not read and the list comes back empty, so the
        // caller looks at resultado and mensaje instead.
        Corrida c(f, f, {mensaje, error, spool, carpeta(), "2018", "0KZO"}, modo);
        resultado = Ejecuta(bloque, c);
        QStringList lineas;
        if (modo != "2") texto::LeeLineas1252(spool, lineas);
        return lineas;
    }
    static QString carpeta() { return suite().carpeta(); }

    struct Caso {
        const char* nombre;
        std::function<void(Falsa&)> estado;
        QStringList lineas;
    };
    void Comprueba(const Nodo& bloque, const std::vector<Caso>& casos) {
        for (const Caso& k : casos) {
            // A new fake for each case, so that nothing of the previous one is left; the database
            // pointer goes with the old one and is set again.
            f = Falsa();
            f.base = &db();
            Consistente(f);
            k.estado(f);
            EXPECT_EQ(Lineas(bloque), k.lineas) << k.nombre;
            // Quick mode stops at the first line of the full run.
            Lineas(bloque, "2");
            // Both members now hold the quick run's outcome, which replaced the full run's. If the
            // full run gave lines A and B, the quick one must be invalid with A in mensaje.
            EXPECT_EQ(resultado.valida, k.lineas.isEmpty()) << k.nombre;
            if (!k.lineas.isEmpty()) {
                EXPECT_EQ(mensaje, k.lineas.first()) << k.nombre;
            }
        }
    }

    mensajes::GrabadoraInstalada grabadora;
    Falsa f;
    QString mensaje, spool;
    short error = 0;
    Resultado resultado{};
};

}  // namespace declaracion::validacion::prueba
