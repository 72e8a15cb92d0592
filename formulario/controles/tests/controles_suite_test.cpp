// The plain list box, the progress bar, the folder and file lists of the
// import windows and the suite's location picker and payment method.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "comun/datos/datos.h"
#include "formulario/controles/botones.h"
#include "formulario/controles/cajatexto.h"
#include "formulario/controles/carpetas.h"
#include "formulario/controles/etiquetas.h"
#include "formulario/controles/lista.h"
#include "formulario/controles/listasimple.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/ubigeo.h"
#include "pruebas/suite_prueba.h"

using namespace controles;

namespace {

// One control in a window with a text box after it.
template <class C>
struct Con : QWidget {
    // Set in the constructor and owned by the window through Qt's parent link, so nothing here
    // deletes it.
    C* c;
    CajaTexto* siguiente;
    // The arguments go to the control's constructor as given, so a test can pass a null parent and
    // a name, or nothing at all.
    template <class... A>
    explicit Con(A&&... a) {
        auto* l = new QVBoxLayout(this);
        c = new C(std::forward<A>(a)...);
        // The control is adopted before the text box is made. That keeps siguiente after it in the
        // Tab order, where Enter is expected to land.
        c->setParent(this);
        siguiente = new CajaTexto(this, "txtSiguiente");
        l->addWidget(c);
        l->addWidget(siguiente);
        // Gives the lists room to show their rows, since some tests double click at the centre of
        // a row.
        resize(300, 300);
    }
};

TEST(ListaSimple, ClickEnCadaCambioDobleClicYEnter) {
    arnes::Escenario esc;
    Con<ListaSimple> v(nullptr, "lstItems");
    ListaSimple* l = v.c;
    int clics = 0, dobles = 0;
    QObject::connect(l, &ListaSimple::Click, [&] { ++clics; });
    QObject::connect(l, &ListaSimple::DblClick, [&] { ++dobles; });
    for (const char* t : {"01 UNO", "02 DOS ", "03 TRES"}) l->AddItem(t);
    // The index puts this row first and shifts the others down, so "02 DOS " is now row 2. Its
    // trailing blank must survive.
    l->AddItem("00 CERO", 0);
    EXPECT_EQ(l->ListIndex(), -1) << "adding never chooses";
    EXPECT_EQ(clics, 0);
    EXPECT_EQ(l->List(2), "02 DOS ");
    l->setItemData(2, 77);
    // Choosing from code raises Click just as the user's choice does, but only when the index
    // really changes.
    l->setListIndex(2);
    EXPECT_EQ(clics, 1);
    EXPECT_EQ(l->Text(), "02 DOS ");
    EXPECT_EQ(l->ItemData(2), 77);
    l->setListIndex(2);
    EXPECT_EQ(clics, 1) << "no change, no Click";
    // Row 0 goes, so the chosen row moves from 2 to 1. It is still the same item, and no Click is
    // raised for the new number.
    l->RemoveItem(0);
    EXPECT_EQ(l->ListIndex(), 1);
    EXPECT_EQ(clics, 1);
    arnes::Muestra(&v);
    // The rectangle is taken after the window is shown, once the rows have their final places. Row
    // 0 is now "01 UNO".
    const QRect r = l->visualItemRect(l->item(0));
    arnes::DobleClicEn(l->viewport(), r.center());
    EXPECT_EQ(dobles, 1);
    EXPECT_EQ(l->ListIndex(), 0);
    arnes::Tecla(l, Qt::Key_Return);
    EXPECT_EQ(arnes::ConFoco(&v), v.siguiente) << "Enter moves on";
    l->Clear();
    EXPECT_EQ(l->ListCount(), 0);
    EXPECT_EQ(l->ListIndex(), -1);
}

TEST(BarraProgreso, MinMaxYValorDentroDelRango) {
    BarraProgreso b(nullptr, "pgbAvance");
    EXPECT_EQ(b.Min(), 0);
    EXPECT_EQ(b.Max(), 100);
    EXPECT_EQ(b.Value(), 0);
    b.setMax(250);
    b.setValue(120);
    EXPECT_EQ(b.Value(), 120);
    // Values outside the range are pulled to the nearer end instead of being refused: 400 becomes
    // 250 here, and -3 becomes 10 once the minimum is 10.
    b.setValue(400);
    EXPECT_EQ(b.Value(), 250);
    b.setMin(10);
    b.setValue(-3);
    EXPECT_EQ(b.Value(), 10);
    b.setMax(50);
    b.setValue(40);
    // Lowering the maximum below the current value drags the value along, from 40 to 30.
    b.setMax(30);
    EXPECT_EQ(b.Value(), 30);
}

// Gives each test its own temporary folder tree, so the tests can make folders and change paths
// without seeing each other's work.
class Carpetas : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running on a folder that does not
        // exist.
        ASSERT_TRUE(dir_.isValid());
        // The tests compare paths as text, so the root is kept in the absolute form that the
        // controls are expected to return.
        raiz_ = QDir(dir_.path()).absolutePath();
        for (const char* c : {"datos", "Antes", "zeta", "datos/sub"}) QDir(raiz_).mkpath(c);
        // Two of the names differ in case and extension, to try masks that ignore case; the other
        // two must drop out when the masks are narrow.
        for (const char* f : {"datos/0KZO20100047218SOCIOS.TXT", "datos/0kzo20100047218socios.xls",
                              "datos/otro.txt", "datos/NOTAS.DOC"}) {
            // Opening for writing creates the file empty, which is enough for tests that look at
            // names. The destructor closes it.
            QFile a(raiz_ + "/" + f);
            ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        }
    }
    QTemporaryDir dir_;
    QString raiz_;
    arnes::Escenario esc_;
};

TEST_F(Carpetas, ElSelectorEmpiezaEnLaCarpetaDadaYAvisaElCambio) {
    Con<SelectorCarpeta> v(nullptr, "Drive1");
    SelectorCarpeta* s = v.c;
    int cambios = 0;
    QObject::connect(s, &SelectorCarpeta::Change, [&] { ++cambios; });
    s->setDrive(raiz_);
    EXPECT_EQ(s->Drive(), raiz_);
    EXPECT_EQ(cambios, 1);
    QString desde;
    // The folder picker is shared by all the selectors. Setting one returns the previous one,
    // which must be put back before the test ends, since this lambda refers to its local
    // variables.
    auto anterior = SelectorCarpeta::EstableceElector([&](QWidget*, const QString& d) {
        desde = d;
        return raiz_ + "/datos";
    });
    arnes::Muestra(&v);
    // The button hands the current folder to the picker as its starting point and takes the answer
    // as the new folder, which raises the second Change.
    arnes::Clic(v.c->findChild<QToolButton*>());
    EXPECT_EQ(desde, raiz_);
    EXPECT_EQ(s->Drive(), raiz_ + "/datos");
    EXPECT_EQ(cambios, 2);
    SelectorCarpeta::EstableceElector([](QWidget*, const QString&) { return QString(); });
    s->Elige();  // cancelled
    EXPECT_EQ(s->Drive(), raiz_ + "/datos");
    EXPECT_EQ(cambios, 2);
    SelectorCarpeta::EstableceElector(anterior);
}

TEST_F(Carpetas, EnElSelectorSeEscribeUnaCarpeta) {
    Con<SelectorCarpeta> v(nullptr, "Drive1");
    SelectorCarpeta* s = v.c;
    s->setDrive(raiz_);
    int cambios = 0;
    QObject::connect(s, &SelectorCarpeta::Change, [&] { ++cambios; });
    arnes::Muestra(&v);
    auto* caja = v.c->findChild<QLineEdit*>();
    caja->setFocus();
    // Selecting everything makes the typed path replace the old one instead of being added to it.
    caja->selectAll();
    QTest::keyClicks(caja, raiz_ + "/datos/sub");
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_EQ(s->Drive(), raiz_ + "/datos/sub");
    // A whole path is typed, yet Change comes once: the folder is taken on Enter, not at each key.
    EXPECT_EQ(cambios, 1);
}

TEST_F(Carpetas, LaImportacionEmpiezaEnLaUltimaLuegoEnLaDeLaSuiteLuegoEnCasa) {
    // The remembered folder outlives the call, so it is cleared here and again at the end to keep
    // one test from deciding another's result.
    RecuerdaCarpetaImportacion(QString());
    EXPECT_EQ(CarpetaInicialImportacion(raiz_ + "/"), QDir::cleanPath(QDir::homePath()));
    EXPECT_EQ(CarpetaInicialImportacion(QString()), QDir::cleanPath(QDir::homePath()));
    // Once this subfolder exists it wins over the home folder. The base is passed with a closing
    // slash, and the result must not double it.
    QDir(raiz_).mkpath("IMPORTAR");
    EXPECT_EQ(CarpetaInicialImportacion(raiz_ + "/"), raiz_ + "/IMPORTAR");
    // A remembered folder that exists comes before the suite's own.
    RecuerdaCarpetaImportacion(raiz_ + "/datos");
    EXPECT_EQ(CarpetaInicialImportacion(raiz_ + "/"), raiz_ + "/datos");
    // a remembered folder that went away is passed over
    RecuerdaCarpetaImportacion(raiz_ + "/borrada");
    EXPECT_EQ(CarpetaInicialImportacion(raiz_ + "/"), raiz_ + "/IMPORTAR");
    RecuerdaCarpetaImportacion(QString());
}

TEST_F(Carpetas, LaListaDeCarpetasMuestraSubcarpetasYEntraConDobleClicOEnter) {
    Con<ListaCarpetas> v(nullptr, "DirDirectorio");
    ListaCarpetas* d = v.c;
    QStringList rutas;
    QObject::connect(d, &ListaCarpetas::Change, [&] { rutas << d->Path(); });
    d->setPath(raiz_);
    // Three subfolders and the ".." row. The nested "sub" is not counted, because the list shows a
    // single level.
    ASSERT_EQ(d->ListCount(), 4);
    EXPECT_EQ(d->List(0), "..");
    EXPECT_EQ(d->List(1), "Antes");
    EXPECT_EQ(d->List(2), "datos");
    EXPECT_EQ(d->List(3), "zeta");
    arnes::Muestra(&v);
    // Row 2 is "datos". After entering it, row 0 is again ".." and "sub" follows at row 1.
    arnes::DobleClicEn(d->viewport(), d->visualItemRect(d->item(2)).center());
    EXPECT_EQ(d->Path(), raiz_ + "/datos");
    EXPECT_EQ(d->List(1), "sub");
    // Row 0 is "..", so Enter on it goes up one level instead of moving to the next control.
    d->setCurrentRow(0);
    arnes::Tecla(d, Qt::Key_Return);
    EXPECT_EQ(d->Path(), raiz_);
    // Change is raised for each path taken, the one set from code included. The second entry was
    // reached by double click and the third by Enter.
    EXPECT_EQ(rutas, (QStringList{raiz_, raiz_ + "/datos", raiz_}));
    // A folder that is not there: the error, and the list stays.
    EXPECT_THROW(d->setPath(raiz_ + "/falta"), ErrorRuta);
    EXPECT_EQ(d->Path(), raiz_);
    // Still three: a refused path raises no Change.
    EXPECT_EQ(rutas.size(), 3);
    d->setPath("/");
    EXPECT_NE(d->List(0), "..") << "the root has nothing above";
}

TEST_F(Carpetas, LaListaDeArchivosFiltraPorElNombreEsperadoSinMirarMayusculas) {
    Con<ListaArchivos> v(nullptr, "flFiles");
    ListaArchivos* f = v.c;
    f->setPath(raiz_ + "/datos");
    EXPECT_EQ(f->ListCount(), 4) << "*.* at first: every file, no folder";
    // A semicolon separates the masks. The second one has the base name in capitals and must still
    // match the file written in small letters.
    f->setPattern("0KZO20100047218SOCIOS.TXT;0KZO20100047218SOCIOS.xls");
    ASSERT_EQ(f->ListCount(), 2);
    EXPECT_EQ(f->List(0), "0KZO20100047218SOCIOS.TXT");
    // The name comes back as it is on disk, not as the mask spells it.
    EXPECT_EQ(f->List(1), "0kzo20100047218socios.xls");
    EXPECT_EQ(f->FileName(), "") << "none chosen";
    int clics = 0;
    QObject::connect(f, &ListaArchivos::Click, [&] { ++clics; });
    f->setListIndex(1);
    EXPECT_EQ(f->FileName(), "0kzo20100047218socios.xls");
    EXPECT_EQ(clics, 1);
    // Matches one name ending in ".TXT" and another in ".txt". Filling the list again drops the
    // choice made before, so FileName is empty although two rows remain.
    f->setPattern("*.txt");
    EXPECT_EQ(f->ListCount(), 2);
    EXPECT_EQ(f->FileName(), "");
    EXPECT_EQ(clics, 1) << "a refill raises nothing";
    EXPECT_THROW(f->setPath(raiz_ + "/falta"), ErrorRuta);
    EXPECT_EQ(f->Path(), raiz_ + "/datos");
}

// Places of a small country: two departments, their provinces and districts.
Opciones lugares(NivelUbigeo n, const QString& sup) {
    switch (n) {
        case NivelUbigeo::Departamento:
            return {{"01", "AMAZONAS"}, {"15", "LIMA"}};
        case NivelUbigeo::Provincia:
            if (sup == "15") return {{"1501", "LIMA"}, {"1502", "BARRANCA"}};
            // Any superior other than "15" gets this province, so the query never fails for lack
            // of a match at this level.
            return {{"0101", "CHACHAPOYAS"}};
        case NivelUbigeo::Distrito:
            break;
    }
    // Districts are answered here, after the switch. Province "1502" has none and gets an empty
    // list.
    if (sup == "1501") return {{"150101", "LIMA"}, {"150122", "MIRAFLORES"}};
    if (sup == "0101") return {{"010101", "CHACHAPOYAS"}};
    return {};
}

TEST(UbigeoQVR, ElCodigoEligeLosTresNivelesYElUsuarioTambien) {
    arnes::Escenario esc;
    // Set before the control is built, because the departments are expected to be loaded as soon
    // as it exists. The earlier query is restored at the end.
    auto anterior = UbigeoQVR::EstableceConsulta(lugares);
    Con<UbigeoQVR> v;
    UbigeoQVR* u = v.c;
    EXPECT_EQ(u->objectName(), "UbigeoQVR1");
    EXPECT_EQ(u->cboDepartamento->ListCount(), 2);
    EXPECT_EQ(u->codigoubigeo(), "");
    EXPECT_EQ(u->descripcionubigeo(), "");
    int cambios = 0;
    QObject::connect(u, &UbigeoQVR::Change, [&] { ++cambios; });
    // The code holds all three levels: "15" picks the department, "1501" the province and "150122"
    // the district. The three choices together raise a single Change.
    u->setCodigoubigeo("150122");
    EXPECT_EQ(u->codigoubigeo(), "150122");
    EXPECT_EQ(u->descripcionubigeo(), "LIMA-LIMA-MIRAFLORES");
    EXPECT_EQ(u->cboProvincia->ListCount(), 2);
    EXPECT_EQ(cambios, 1);
    // The user picks another department: provinces refilled, no district.
    arnes::Muestra(&v);
    // Row 0 is AMAZONAS. Its only province is listed but not chosen, so there are no districts to
    // offer and the code is empty until all three levels are picked.
    arnes::Elige(u->cboDepartamento, 0);
    EXPECT_EQ(u->cboProvincia->ListCount(), 1);
    EXPECT_EQ(u->cboDistrito->ListCount(), 0);
    EXPECT_EQ(u->codigoubigeo(), "");
    EXPECT_EQ(cambios, 2);
    arnes::Elige(u->cboProvincia, 0);
    arnes::Elige(u->cboDistrito, 0);
    EXPECT_EQ(u->codigoubigeo(), "010101");
    EXPECT_EQ(u->descripcionubigeo(), "AMAZONAS-CHACHAPOYAS-CHACHAPOYAS");
    // A code that is not found chooses nothing.
    u->setCodigoubigeo("999999");
    // An unknown code also clears what was chosen before, the department included, instead of
    // leaving the last valid place.
    EXPECT_EQ(u->codigoubigeo(), "");
    EXPECT_EQ(u->cboDepartamento->ListIndex(), -1);
    // Zone settings are kept as given.
    u->setZonafrontera("1000000000");
    u->setRegionamazonia("1000000000");
    u->setSelfrontera("A");
    u->setSelamazonia("T");
    EXPECT_EQ(u->zonafrontera(), "1000000000");
    EXPECT_EQ(u->selamazonia(), "T");
    UbigeoQVR::EstableceConsulta(anterior);
}

TEST(UbigeoQVR, LosLugaresSeLeenDeParam) {
    pruebas::SuitePrueba suite;
    datos::Base& db = suite.base();
    // Each row is a table number, a place code and a text. "030" holds departments, "031"
    // provinces and "001" districts. The XX after the padding lies beyond the name and must not
    // come through.
    const char* filas[][3] = {
        {"030", "15", "LIMA                     XX"},
        {"031", "1501", "LIMA                          XX"},
        {"031", "0101", "CHACHAPOYAS"},
        {"001", "150122", "MIRAFLORES"},
        {"001", "150101", "LIMA"},
        {"001", "010101", "CHACHAPOYAS"},
    };
    for (const auto& f : filas)
        db.ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                   {f[0], f[1], f[2]});
    ConsultaUbigeo c = ConsultaUbigeoParam(db);
    const Opciones dep = c(NivelUbigeo::Departamento, "");
    ASSERT_EQ(dep.size(), 1u);
    EXPECT_EQ(dep[0].codigo, "15");
    EXPECT_EQ(dep[0].nombre, "LIMA") << "positions 1-25, trimmed";
    const Opciones prov = c(NivelUbigeo::Provincia, "15");
    // The other province row, "0101", belongs to another department and is left out: the code of
    // the place above is the start of the codes below it.
    ASSERT_EQ(prov.size(), 1u);
    EXPECT_EQ(prov[0].nombre, "LIMA");
    const Opciones dist = c(NivelUbigeo::Distrito, "1501");
    ASSERT_EQ(dist.size(), 2u);
    // "150122" was inserted first, yet "150101" is expected first, so the order is not that of
    // insertion.
    EXPECT_EQ(dist[0].codigo, "150101");
    EXPECT_EQ(dist[1].nombre, "MIRAFLORES");
    EXPECT_TRUE(c(NivelUbigeo::Distrito, "15' OR '1'='1").empty()) << "the code is bound";
}

TEST(FormaDePagoQVR, ChequeConBancoYNumeroEfectivoSinEllos) {
    arnes::Escenario esc;
    pruebas::SuitePrueba suite;
    datos::Base& db = suite.base();
    for (const auto& f :
         {std::pair{"00", "NINGUNO"}, std::pair{"02", "BANCO DOS"}, std::pair{"11", "BANCO ONCE"}})
        db.ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES ('004', ?, ?)",
                   {f.first, f.second});
    // Set before the control is built, which is expected to have its banks at once. The query
    // works on this test's database, so the earlier one is put back before that database goes
    // away.
    auto anterior = FormaDePagoQVR::EstableceConsultaBancos(ConsultaBancosParam(db));
    Con<FormaDePagoQVR> v;
    FormaDePagoQVR* p = v.c;
    EXPECT_EQ(p->objectName(), "FormaDePagoQVR1");
    ASSERT_EQ(p->cboBanco->ListCount(), 2) << "no bank \"00\"";
    EXPECT_EQ(p->formapago(), "");
    // "XX" is what the control answers when no bank is chosen, rather than an empty text.
    EXPECT_EQ(p->banco(), "XX");
    EXPECT_FALSE(p->cboBanco->isEnabled());
    int cambios = 0;
    QObject::connect(p, &FormaDePagoQVR::Change, [&] { ++cambios; });
    arnes::Muestra(&v);
    arnes::Clic((*p->optFormaPago)[0]);
    EXPECT_EQ(p->formapago(), "C");
    EXPECT_TRUE(p->cboBanco->isEnabled());
    EXPECT_TRUE(p->txtNumCheque->isEnabled());
    // Row 1 is bank "11": with "00" left out, the list starts at "02".
    arnes::Elige(p->cboBanco, 1);
    arnes::Escribe(p->txtNumCheque, "12345678");
    EXPECT_EQ(p->banco(), "11");
    EXPECT_EQ(p->numcheque(), "12345678");
    // At least one Change each for the payment, the bank and the number. The exact count is left
    // open, since typing eight digits may raise several.
    EXPECT_GE(cambios, 3);
    arnes::Clic((*p->optFormaPago)[1]);
    EXPECT_EQ(p->formapago(), "E");
    EXPECT_FALSE(p->txtNumCheque->isEnabled());
    // From code, as the load and the debt rules set it.
    p->setFormapago("X");
    EXPECT_EQ(p->formapago(), "X");
    EXPECT_EQ(p->optFormaPago->Seleccionado(), -1);
    p->setFormapago("C");
    EXPECT_EQ(p->optFormaPago->Seleccionado(), 0);
    p->setBanco("02");
    EXPECT_EQ(p->banco(), "02");
    // An unknown bank clears the choice, so the answer is "XX" and not the "02" set just before.
    p->setBanco("77");
    EXPECT_EQ(p->banco(), "XX");
    p->setImporte("1500");
    EXPECT_EQ(p->importe(), "1500");
    EXPECT_EQ(arnes::TextoDe(p->lblImporte), "1500");
    p->setHabilitado(false);
    EXPECT_FALSE(p->habilitado());
    EXPECT_FALSE(HabilitadoEfectivo(p->txtNumCheque));
    FormaDePagoQVR::EstableceConsultaBancos(anterior);
}

}  // namespace
