#include "comun/esquema/copiador.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <optional>
#include <set>

#include "comun/datos/control.h"
#include "comun/datos/datos.h"
#include "comun/datos/escritura.h"
#include "comun/esquema/esquema.h"
#include "comun/esquema/filas.h"

using datos::Fila;
using esquema::Control;
using esquema::Copiador;
using esquema::DescripcionCopia;
using esquema::Sentido;
using esquema::Tabla;

namespace {

const esquema::ClaveDeclaracion kClave{"20100000001", "2018", "0KZO", ""};
const esquema::ClaveDeclaracion kOtra{"20100000002", "2018", "0KZO", ""};

// A value of column c for row i: distinct per row in every column.
QVariant valorDe(const esquema::Columna& c, int i) {
    switch (c.tipo) {
        case esquema::Tipo::Byte:
        case esquema::Tipo::Entero:
        case esquema::Tipo::Largo:
        case esquema::Tipo::Booleano:
            return i;
        case esquema::Tipo::Doble:
            return i + 0.25;
        case esquema::Tipo::Fecha:
            return QString("2018-03-%1").arg(i % 28 + 1, 2, 10, QChar('0'));
        default:
            return QString::number(i).rightJustified(std::min(c.ancho > 0 ? c.ancho : 6, 4), '0');
    }
}

// Row i of a declaration in table t (owner columns from the key when the
// table has them, correl from the key in a history table).
Fila filaDe(const Tabla& t, const esquema::ClaveDeclaracion& k, int i) {
    Fila f;
    for (const auto& c : t.columnas) f[c.nombre] = valorDe(c, i);
    if (t.tieneDueno()) {
        f["tip_doc_d"] = k.tipDoc;
        f["doc_id_d"] = k.docId;
        f["periodo"] = k.periodo;
        f["formulario"] = k.formulario;
    }
    if (t.posicionCorrel() >= 0) f["correl"] = k.correl;
    if (t.tieneCnumero()) f["cnumero"] = QString("C%1").arg(i, 5, 10, QChar('0'));
    return f;
}

// The families the copier serves: a stored table with owner columns and a
// working twin.
std::vector<const Tabla*> registros() {
    std::vector<const Tabla*> l;
    for (const Tabla* t : esquema::tablasFormulario())
        if (t->clase == esquema::Clase::Almacenada && t->tieneDueno() &&
            esquema::trabajoDe(t->nombre))
            l.push_back(t);
    return l;
}

class Copiador_ : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        base = std::make_unique<datos::Base>(dir.filePath("suite.db"), true);
        esquema::creaNucleo(*base);
        for (const Tabla* t : esquema::tablasFormulario()) esquema::creaSiFalta(*base, *t);
        // In every register: two stored rows and two sent ones (correl 001)
        // of the declaration, one of correl 002, one stored row of another
        // declaration, and left-overs of another declaration in the working
        // table.
        for (const Tabla* a : registros()) {
            const Tabla* h = esquema::historiaDe(a->nombre);
            const Tabla* w = esquema::trabajoDe(a->nombre);
            for (int i = 1; i <= 2; ++i) esquema::inserta(*base, a->nombre, filaDe(*a, kClave, i));
            esquema::inserta(*base, a->nombre, filaDe(*a, kOtra, 3));
            if (h) {
                auto k1 = kClave, k2 = kClave;
                k1.correl = "001";
                k2.correl = "002";
                for (int i = 4; i <= 5; ++i) esquema::inserta(*base, h->nombre, filaDe(*h, k1, i));
                esquema::inserta(*base, h->nombre, filaDe(*h, k2, 6));
            }
            esquema::inserta(*base, w->nombre, filaDe(*w, kOtra, 7));
        }
    }

    esquema::ContextoDeclaracion contexto(const QString& correl = QString()) {
        return esquema::ContextoDeclaracion::Para(*base, kClave.docId, "2018", "0KZO", correl);
    }

    // The rows of a table as texts of the columns named, sorted; with a key,
    // only the key's rows.
    std::multiset<QString> filas(const Tabla& t, const QStringList& columnas,
                                 const esquema::ClaveDeclaracion* k = nullptr) {
        QStringList sel;
        for (const QString& c : columnas) sel << esquema::ident(c);
        QString sql = "SELECT " + sel.join(", ") + " FROM " + esquema::ident(t.nombre);
        datos::Parametros p;
        if (k) {
            sql += " WHERE " + k->condicion();
            p = k->parametros();
        }
        std::multiset<QString> r;
        for (const auto& f : base->abre(sql, p)) {
            QStringList v;
            for (int i = 0; i < columnas.size(); ++i) v << f.texto(i);
            r.insert(v.join('|'));
        }
        return r;
    }

    static QStringList comunes(const Tabla& a, const Tabla& b, bool sinControl = false) {
        QStringList l;
        for (const auto& c : a.columnas)
            if (b.indice(c.nombre) >= 0 &&
                !(sinControl && c.nombre.compare("cnumero", Qt::CaseInsensitive) == 0))
                l << c.nombre;
        return l;
    }

    int cuenta(const QString& tabla, const esquema::ClaveDeclaracion* k = nullptr) {
        return base
            ->escalar("SELECT count(*) FROM " + esquema::ident(tabla) +
                          (k ? " WHERE " + k->condicion() : QString()),
                      k ? k->parametros() : datos::Parametros())
            .toInt();
    }

    QTemporaryDir dir;
    std::unique_ptr<datos::Base> base;
};

// Load and save of every register; the literal control value of the two
// working tables that the load marks.
TEST_F(Copiador_, CargaYGrabacionDeCadaRegistro) {
    auto ctx = contexto();
    Copiador c(ctx);
    std::vector<DescripcionCopia> carga, grabacion;
    for (const Tabla* a : registros()) {
        const bool literal = a->nombre == "FKXECASEF" || a->nombre == "FKXEGNDOMRRTA";
        carga.push_back(
            {.tabla = a->nombre, .control = literal ? Control::Literal : Control::Conserva});
        DescripcionCopia g{.tabla = a->nombre, .control = Control::Calcula};
        if (!esquema::trabajoDe(a->nombre)->tieneDueno()) {
            // the working trial balance has no key columns: the key comes from the context
            g.reglas = esquema::ReglasDeClave(ctx.Clave);
            g.origenEntero = true;
        }
        grabacion.push_back(g);
    }
    EXPECT_GT(c.copia(carga, Sentido::Carga), 0);
    for (const Tabla* a : registros()) {
        SCOPED_TRACE(a->nombre.toStdString());
        const Tabla& w = *esquema::trabajoDe(a->nombre);
        const bool literal = a->nombre == "FKXECASEF" || a->nombre == "FKXEGNDOMRRTA";
        // exactly the key's stored rows: the other declaration's left-overs are gone
        EXPECT_EQ(cuenta(w.nombre), 2);
        EXPECT_EQ(filas(w, comunes(w, *a, literal)), filas(*a, comunes(w, *a, literal), &kClave));
        if (literal) {
            EXPECT_EQ(filas(w, {"cnumero"}), (std::multiset<QString>{"000000", "000000"}));
        }
    }

    // working -> stored, with the control value computed over each stored row
    base->ejecuta("UPDATE TMPFKXESOCIOS SET des_nom_razon = 'cambiado'");
    EXPECT_GT(c.copia(grabacion, Sentido::Grabacion), 0);
    for (const Tabla* a : registros()) {
        SCOPED_TRACE(a->nombre.toStdString());
        const Tabla& w = *esquema::trabajoDe(a->nombre);
        EXPECT_EQ(cuenta(a->nombre, &kClave), 2);
        EXPECT_EQ(cuenta(a->nombre, &kOtra), 1);
        EXPECT_EQ(filas(*a, comunes(*a, w, true), &kClave), filas(w, comunes(*a, w, true)));
        if (!a->tieneCnumero()) continue;
        datos::Recordset rs = base->abre(
            "SELECT * FROM " + esquema::ident(a->nombre) + " WHERE " + kClave.condicion(),
            kClave.parametros());
        for (rs.primero(); !rs.eof(); rs.siguiente())
            EXPECT_EQ(rs.texto("cnumero"), datos::CalculaControl(rs, a->columnasControl));
    }
    EXPECT_EQ(
        base->escalar("SELECT count(*) FROM FKXESOCIOS WHERE des_nom_razon = 'cambiado'").toInt(),
        2);
}

// A sent declaration loads its correlative's history rows; a restore puts
// them back as the stored declaration; correl reaches neither.
TEST_F(Copiador_, HistoriaATrabajoYHistoriaAAlmacenada) {
    auto ctx = contexto("001");
    Copiador c(ctx);
    for (const QString t : {"FKXESOCIOS", "FKZAALQUILER"}) {
        SCOPED_TRACE(t.toStdString());
        const Tabla& a = esquema::tabla(t);
        const Tabla& h = *esquema::historiaDe(t);
        const Tabla& w = *esquema::trabajoDe(t);
        auto k1 = kClave;
        k1.correl = "001";
        ASSERT_EQ(c.copia({.tabla = t}, Sentido::Carga), 2);
        EXPECT_EQ(filas(w, comunes(w, h)), filas(h, comunes(w, h), &k1));
        ASSERT_EQ(c.copia({.tabla = t}, Sentido::Restauracion), 2);
        EXPECT_EQ(filas(a, comunes(a, h), &kClave), filas(h, comunes(a, h), &k1));
        EXPECT_EQ(cuenta(t, &kOtra), 1);
        EXPECT_EQ(cuenta(h.nombre), 3);
    }
}

// Per-column rules: a literal, a value from the context, a computed text;
// a working table without key columns read whole.
TEST_F(Copiador_, ReglasPorColumna) {
    auto ctx = contexto();
    Copiador c(ctx);
    DescripcionCopia casef{
        .tabla = "FKXECASEF",
        .control = Control::Literal,
        .reglas = {esquema::ReglaColumna::calculada("des_nom_razon",
                                                    [](const Fila& o) {
                                                        return o.texto("des_apellido_p") + " " +
                                                               o.texto("des_nombres");
                                                    }),
                   esquema::ReglaColumna::literal("saldo", "0")}};
    ASSERT_EQ(c.copia(casef, Sentido::Carga), 2);
    EXPECT_EQ(filas(esquema::tabla("TMPFKXECASEF"), {"des_nom_razon", "saldo", "cnumero"}),
              (std::multiset<QString>{"0001 0001|0|000000", "0002 0002|0|000000"}));

    base->ejecuta("DELETE FROM TMPFKZABALANCE");
    esquema::inserta(*base, "TMPFKZABALANCE",
                     {{"codigo", "101"}, {"descrip", "Caja"}, {"saldos_ini_d", "5"}});
    esquema::inserta(*base, "TMPFKZABALANCE", {{"codigo", "102"}, {"descrip", "Bancos"}});
    DescripcionCopia balance{.tabla = "FKZABALANCE",
                             .control = Control::Calcula,
                             .reglas = esquema::ReglasDeClave(ctx.Clave),
                             .origenEntero = true};
    ASSERT_EQ(c.copia(balance, Sentido::Grabacion), 2);
    EXPECT_EQ(filas(esquema::tabla("FKZABALANCE"), {"codigo", "saldos_ini_d", "indica"}, &kClave),
              (std::multiset<QString>{"101|5|", "102||"}));
    EXPECT_EQ(cuenta("FKZABALANCE", &kOtra), 1);

    EXPECT_EQ(
        [&] {
            try {
                c.copia(
                    {.tabla = "FKXESOCIOS", .reglas = {esquema::ReglaColumna::literal("nada", 1)}},
                    Sentido::Carga);
            } catch (const datos::ErrorBase& e) {
                return e.numero();
            }
            return 0;
        }(),
        datos::ErrCampoNoExiste);
}

// When a save deletes (before the guard, under it, not at all, alone), and
// what runs after the rows: the stored key's rows left in each case.
TEST_F(Copiador_, PoliticasDeBorradoYGuarda) {
    auto ctx = contexto();
    Copiador c(ctx);
    ASSERT_EQ(c.copia({.tabla = "FKXESOCIOS"}, Sentido::Carga), 2);
    // the two working rows as new stored rows beside the old two
    base->ejecuta("UPDATE TMPFKXESOCIOS SET nro_doc_socio = nro_doc_socio || 'N'");
    struct Caso {
        esquema::Borrado borrado;
        bool guarda, soloBorra;
        int escritas, quedan;  // rows written, the key's stored rows after
        bool despues;
    };
    using B = esquema::Borrado;
    const Caso casos[] = {
        {B::Antes, true, false, 2, 2, true},      {B::Antes, false, false, 0, 0, false},
        {B::BajoGuarda, true, false, 2, 2, true}, {B::BajoGuarda, false, false, 0, 2, false},
        {B::Ninguno, true, false, 2, 4, true},    {B::Antes, true, true, 0, 0, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(static_cast<int>(k.borrado) * 100 + k.guarda * 10 + k.soloBorra);
        base->ejecuta("DELETE FROM FKXESOCIOS WHERE nro_doc_socio LIKE '%N'");
        for (int i = 1; i <= 2; ++i)
            esquema::inserta(*base, "FKXESOCIOS", filaDe(esquema::tabla("FKXESOCIOS"), kClave, i));
        bool corrio = false;
        DescripcionCopia d{.tabla = "FKXESOCIOS", .control = Control::Calcula};
        d.borrado = k.borrado;
        d.guarda = [&] { return k.guarda; };
        d.soloBorra = k.soloBorra;
        d.despues = [&] { corrio = true; };
        EXPECT_EQ(c.copia(d, Sentido::Grabacion), k.escritas);
        EXPECT_EQ(cuenta("FKXESOCIOS", &kClave), k.quedan);
        EXPECT_EQ(cuenta("FKXESOCIOS", &kOtra), 1);
        EXPECT_EQ(corrio, k.despues);
        base->ejecuta(
            "DELETE FROM FKXESOCIOS WHERE " + kClave.condicion() + " AND nro_doc_socio LIKE '%N'",
            kClave.parametros());
    }
}

// Rows read in the order asked, some passed over, a column numbered by the
// rows written before it; the keys foreseen are the keys written.
TEST_F(Copiador_, OrdenFiltroYNumeracion) {
    auto ctx = contexto();
    Copiador c(ctx);
    base->ejecuta("DELETE FROM TMPFKXUOTRAS");
    for (const char* lote : {"C", "A", "D", "B"})
        esquema::inserta(*base, "TMPFKXUOTRAS",
                         {{"tip_doc_d", 6},
                          {"doc_id_d", kClave.docId},
                          {"periodo", "2018"},
                          {"formulario", "0KZO"},
                          {"nro_anexo", 9},
                          {"num_conc_lote", lote},
                          {"tip_adi_ded", 1},
                          {"tip_norma", 1},
                          {"num_norma", "N"}});
    DescripcionCopia d{.tabla = "FKXUOTRAS", .control = Control::Calcula};
    d.orden = {"num_conc_lote"};
    d.filtro = [](const Fila& f) { return f.texto("num_conc_lote") != "C"; };
    d.reglas = {esquema::ReglaColumna::numerada(
        "nro_anexo", [](const Fila&, int escritas) { return QVariant(escritas + 1); })};
    const auto previstas = c.clavesPrevistas(d, Sentido::Grabacion);
    ASSERT_EQ(previstas.size(), 3u);
    EXPECT_EQ(previstas[2][4].toInt(), 3);
    EXPECT_EQ(previstas[2][5].toString(), "D");
    ASSERT_EQ(c.copia(d, Sentido::Grabacion), 3);
    EXPECT_EQ(filas(esquema::tabla("FKXUOTRAS"), {"nro_anexo", "num_conc_lote"}, &kClave),
              (std::multiset<QString>{"1|A", "2|B", "3|D"}));
    // the control value over the renumbered row
    const Tabla& t = esquema::tabla("FKXUOTRAS");
    for (const auto& r :
         base->abre("SELECT * FROM FKXUOTRAS WHERE " + kClave.condicion(), kClave.parametros())) {
        QVariantList v;
        for (const auto& col : t.columnas) v << r.valor(col.nombre);
        EXPECT_EQ(r.texto("cnumero"), datos::CalculaControl(v, t.columnasControl));
    }
    EXPECT_THROW(
        c.copia(DescripcionCopia{.tabla = "FKXUOTRAS", .orden = {"no_hay"}}, Sentido::Grabacion),
        datos::ErrorBase);
}

// A colliding row fails the copy, on both ways of writing, and everything the
// copy did (the delete, earlier tables) is rolled back.
TEST_F(Copiador_, ColisionFallaYDeshaceLaCopia) {
    auto ctx = contexto();
    Copiador c(ctx);
    ASSERT_EQ(c.copia({.tabla = "FKXESOCIOS"}, Sentido::Carga), 2);
    ASSERT_EQ(c.copia({.tabla = "FKZAALQUILER"}, Sentido::Carga), 2);
    const auto antes = filas(esquema::tabla("FKXESOCIOS"), {"nro_doc_socio", "cnumero"});
    for (const Control control : {Control::Conserva, Control::Calcula}) {
        SCOPED_TRACE(static_cast<int>(control));
        const std::vector<DescripcionCopia> ds{
            {.tabla = "FKZAALQUILER", .control = control},
            {.tabla = "FKXESOCIOS",
             .control = control,
             .reglas = {esquema::ReglaColumna::literal("tipo_socio", "01"),
                        esquema::ReglaColumna::literal("tipo_doc_socio", 1),
                        esquema::ReglaColumna::literal("nro_doc_socio", "mismo")}}};
        EXPECT_THROW(c.copia(ds, Sentido::Grabacion), datos::ErrorBase);
        EXPECT_EQ(filas(esquema::tabla("FKXESOCIOS"), {"nro_doc_socio", "cnumero"}), antes);
        EXPECT_EQ(filas(esquema::tabla("FKZAALQUILER"), {"correl_pred", "cnumero"}, &kClave),
                  (std::multiset<QString>{"1|C00001", "2|C00002"}));
        EXPECT_FALSE(base->enTransaccion());
        // inside the caller's operation the failed copy is undone by its rollback
        {
            datos::TodoONada op(*base);
            EXPECT_THROW(c.copia(ds, Sentido::Grabacion), datos::ErrorBase);
        }
        EXPECT_EQ(filas(esquema::tabla("FKXESOCIOS"), {"nro_doc_socio", "cnumero"}), antes);
        EXPECT_FALSE(base->enTransaccion());
    }
}

// The copy inside SQLite (control value included) against the copy row by
// row, over the declaration's partners loaded into the working table with a
// first row of NULLs, padded and non-ASCII text and a second row with a
// fraction in a whole-number column.
class CopiaEnSqlite : public Copiador_ {
protected:
    void SetUp() override {
        Copiador_::SetUp();
        ctx.emplace(contexto());
        c.emplace(*ctx);
        ASSERT_EQ(c->copia({.tabla = "FKXESOCIOS"}, Sentido::Carga), 2);
        base->ejecuta(
            "UPDATE TMPFKXESOCIOS SET des_nom_razon = NULL, fec_nac_socio = NULL, porcentaje = ' "
            "12.50 ', cod_pais = ? WHERE rowid = (SELECT min(rowid) FROM TMPFKXESOCIOS)",
            {QString::fromUtf8("ñu")});
        base->ejecuta(
            "UPDATE TMPFKXESOCIOS SET tipo_doc_socio = 2.5 WHERE des_nom_razon IS NOT NULL");
        for (const auto& col : esquema::tabla("FKXESOCIOS").columnas)
            columnas << "typeof(" + esquema::ident(col.nombre) + ") || ':' || " + "coalesce(" +
                            esquema::ident(col.nombre) + ", 'NULL')";
        porFila.filtro = [](const Fila&) { return true; };
    }

    // The declaration's stored rows, each as the type and value of every
    // column.
    std::multiset<QString> guardadas() {
        std::multiset<QString> r;
        for (const auto& f : base->abre(
                 "SELECT " + columnas.join(", ") + " FROM FKXESOCIOS WHERE " + kClave.condicion(),
                 kClave.parametros())) {
            QStringList v;
            for (int i = 0; i < columnas.size(); ++i) v << f.texto(i);
            r.insert(v.join('|'));
        }
        return r;
    }

    // A numbered column that says what it reads (the rest of each row copied
    // inside SQLite) or reads whole rows ("*").
    static DescripcionCopia numerada(QStringList lee) {
        return DescripcionCopia{
            .tabla = "FKXESOCIOS",
            .control = Control::Calcula,
            .reglas = {esquema::ReglaColumna::literal("fec_cosnt_socio", "2018-01-31"),
                       esquema::ReglaColumna::numerada(
                           "tipo_doc_socio",
                           [](const Fila& f, int i) {
                               return QVariant(f.valor("porcentaje").isNull() ? 10 + i : 20 + i);
                           },
                           lee)},
            .orden = {"nro_doc_socio"}};
    }

    QStringList documentos(const QString& tabla, const QString& orden) {
        QStringList l;
        for (const auto& f : base->abre("SELECT nro_doc_socio FROM " + tabla + " WHERE " +
                                            kClave.condicion() + " ORDER BY " + orden,
                                        kClave.parametros()))
            l << f.texto(0);
        return l;
    }

    // The working rows out of the order the copy reads them in, which it
    // gives back.
    void desordena(QStringList& leidos) {
        leidos = documentos("TMPFKXESOCIOS", "nro_doc_socio");
        if (documentos("TMPFKXESOCIOS", "rowid") == leidos)
            base->ejecuta("UPDATE TMPFKXESOCIOS SET rowid = -rowid");
        ASSERT_NE(documentos("TMPFKXESOCIOS", "rowid"), leidos);
    }

    std::optional<esquema::ContextoDeclaracion> ctx;
    std::optional<Copiador> c;
    QStringList columnas;
    const DescripcionCopia enSqlite{.tabla = "FKXESOCIOS", .control = Control::Calcula};
    DescripcionCopia porFila = enSqlite;
};

// NULL stays NULL and every value keeps its type; one statement writes the
// rows, whatever their number; a numbered column that names what it reads
// stores what one that reads whole rows stores.
TEST_F(CopiaEnSqlite, GuardaLasMismasFilasQueLaCopiaPorFila) {
    // what a copy would add, counted without writing
    DescripcionCopia una = porFila;
    una.filtro = [](const Fila& f) { return f.valor("des_nom_razon").isNull(); };
    EXPECT_EQ(c->filasPrevistas(enSqlite, Sentido::Grabacion), 2);
    EXPECT_EQ(c->filasPrevistas(una, Sentido::Grabacion), 1);
    const int antes = static_cast<int>(base->sentenciasPreparadas());
    ASSERT_EQ(c->copia(enSqlite, Sentido::Grabacion), 2);
    EXPECT_LE(base->sentenciasPreparadas() - antes, 3);
    const auto enUna = guardadas();
    EXPECT_EQ(enUna.count("null:NULL"), 0u);
    ASSERT_EQ(c->copia(porFila, Sentido::Grabacion), 2);
    EXPECT_EQ(guardadas(), enUna);

    QStringList leidos;
    ASSERT_NO_FATAL_FAILURE(desordena(leidos));
    ASSERT_EQ(c->copia(numerada({"porcentaje"}), Sentido::Grabacion), 2);
    const auto numeradas = guardadas();
    EXPECT_NE(numeradas, enUna);
    ASSERT_EQ(c->copia(numerada({"*"}), Sentido::Grabacion), 2);
    EXPECT_EQ(guardadas(), numeradas);
    ASSERT_EQ(c->copia(enSqlite, Sentido::Grabacion), 2);
    EXPECT_EQ(base->escalar("SELECT count(*) FROM FKXESOCIOS WHERE des_nom_razon IS NULL AND " +
                                kClave.condicion(),
                            kClave.parametros())
                  .toInt(),
              1);
}

// A numbered copy writes the rows in the order it reads them, not in the
// working table's order, on both ways of writing.
TEST_F(CopiaEnSqlite, NumeraEnElOrdenLeido) {
    QStringList leidos;
    ASSERT_NO_FATAL_FAILURE(desordena(leidos));
    for (const QStringList& lee : {QStringList{"porcentaje"}, QStringList{"*"}}) {
        SCOPED_TRACE(lee.join(',').toStdString());
        ASSERT_EQ(c->copia(numerada(lee), Sentido::Grabacion), 2);
        EXPECT_EQ(documentos("FKXESOCIOS", "rowid"), leidos);
    }
}

// A row a trigger refuses fails the copy, which leaves the stored rows as
// they were; a trigger that passes over a row: the numbers count the rows
// written.
TEST_F(CopiaEnSqlite, FilaRechazadaDeshaceLaCopia) {
    ASSERT_EQ(c->copia(enSqlite, Sentido::Grabacion), 2);
    const auto enUna = guardadas();
    base->ejecuta(
        "CREATE TRIGGER rechaza BEFORE INSERT ON FKXESOCIOS WHEN NEW.cod_pais = 'XX' "
        "BEGIN SELECT RAISE(ABORT, 'rechazada'); END");
    base->ejecuta("UPDATE TMPFKXESOCIOS SET cod_pais = 'XX' WHERE des_nom_razon IS NULL");
    for (const DescripcionCopia& d : {enSqlite, porFila, numerada({"porcentaje"})}) {
        EXPECT_THROW(c->copia(d, Sentido::Grabacion), datos::ErrorBase);
        EXPECT_EQ(guardadas(), enUna);
        EXPECT_FALSE(base->enTransaccion());
    }
    base->ejecuta("DROP TRIGGER rechaza");
    base->ejecuta(
        "CREATE TRIGGER salta BEFORE INSERT ON FKXESOCIOS WHEN NEW.cod_pais = 'XX' "
        "BEGIN SELECT RAISE(IGNORE); END");
    ASSERT_EQ(c->copia(numerada({"*"}), Sentido::Grabacion), 1);
    const auto saltada = guardadas();
    ASSERT_EQ(c->copia(numerada({"porcentaje"}), Sentido::Grabacion), 1);
    EXPECT_EQ(guardadas(), saltada);
    // the one statement's text, kept from the first copy, follows the schema
    ASSERT_EQ(c->copia(enSqlite, Sentido::Grabacion), 1);
    base->ejecuta("DROP TRIGGER salta");
    ASSERT_EQ(c->copia(enSqlite, Sentido::Grabacion), 2);
    const auto otraVez = guardadas();
    ASSERT_EQ(c->copia(porFila, Sentido::Grabacion), 2);
    EXPECT_EQ(guardadas(), otraVez);
}

// A description of the same shape with other literals writes its own values,
// though the statement's text is built once.
TEST_F(CopiaEnSqlite, LiteralesDeCadaDescripcion) {
    for (const char* razon : {"UNO", "DOS"}) {
        DescripcionCopia d = enSqlite;
        d.reglas = {esquema::ReglaColumna::literal("des_nom_razon", QString::fromLatin1(razon))};
        ASSERT_EQ(c->copia(d, Sentido::Grabacion), 2);
        EXPECT_EQ(base->escalar("SELECT count(*) FROM FKXESOCIOS WHERE des_nom_razon = ? AND " +
                                    kClave.condicion(),
                                datos::Parametros{QString::fromLatin1(razon)} + kClave.parametros())
                      .toInt(),
                  2)
            << razon;
    }
}

}  // namespace

namespace {

TEST(ColumnasControl, CuentaDeclaradaJuntoACadaTabla) {
    const std::vector<std::pair<const char*, int>> casos = {
        {"DET", 6},        {"TMPFKZEDET", 6},  {"HDET", 7},           {"CAB", 5},
        {"ACTA", 6},       {"FKXEMOV_IME", 7}, {"FKXEMOVDA_IME", 7},  {"FKZANODOMIC", 7},
        {"FKXESOCIOS", 7}, {"HFKXESOCIOS", 8}, {"TMPFKZABALANCE", 0}, {"FKZAALQUILER", 5}};
    for (const auto& [t, n] : casos) EXPECT_EQ(esquema::tabla(t).columnasControl, n) << t;
}

}  // namespace
