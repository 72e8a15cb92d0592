/*
 * Checks the boxes of a stored declaration against its detail rows and turns the outcome into an
 * exit status, a report and, when the check does not pass, a mark over the declaration file. Main
 * opens the report, requires the header row and calls VerificaConsistencia, which goes through
 * Reglas() in order and hands each rule a shared Verificador for its lookups. Whatever cannot be
 * read, converted or added up becomes a NoVerificable, caught rule by rule so that the rest still
 * run. One counter, passed by reference, numbers the report's lines across the rules. The report
 * counts only once it has been closed without error, and it is removed if every rule holds.
 */
#include "Balanceo/verificacion.h"

#include <QFile>

#include "comun/datos/datos.h"
#include "comun/envio/programa.h"
#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"

namespace balanceo {

namespace {

constexpr const char* kTituloError = "Error en la información a enviar";

// Stops an amount that overflowed from being compared as if it were good. Sums are tested once at
// their end, which relies on Moneda keeping the overflow mark through later additions.
Moneda valida(Moneda m) {
    if (m.desbordada()) throw Verificador::NoVerificable{};
    return m;
}

}  // namespace

// ---------------------------------------------------------------- lookups

Verificador::Verificador(const esquema::ContextoDeclaracion& ctx)
    : base_(ctx.Base), clave_(ctx.Clave) {}

// Runs f and turns a database error into NoVerificable, the one failure VerificaConsistencia
// handles. Rows have to be read inside f, not after it, or an error while reading them would
// escape the conversion.
template <class F>
auto Verificador::consulta(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const datos::ErrorBase&) {
        throw NoVerificable{};
    }
}

// A table name cannot be bound as a parameter, so it is looked up in the schema and the schema's
// own spelling is quoted into the SQL. An unknown name makes the rule unverifiable.
QString Verificador::tabla(const QString& nombre) const {
    const esquema::Tabla* t = esquema::busca(nombre);
    if (!t) throw NoVerificable{};
    return esquema::ident(t->nombre);
}

// Accepts a column only if both the schema and the open base have it. The base's columns are asked
// for once per table and kept; if that query fails nothing is stored, and the next call asks
// again.
QString Verificador::columna(const QString& nombreTabla, const QString& nombre) {
    const esquema::Tabla* t = esquema::busca(nombreTabla);
    const esquema::Columna* c = t ? t->columna(nombre) : nullptr;
    if (!c) throw NoVerificable{};
    // A quoted name that the table lacks would be read as a text literal.
    auto enBase = columnasEnBase_.find(t->nombre);
    if (enBase == columnasEnBase_.end())
        enBase = columnasEnBase_
                     .emplace(t->nombre, consulta([&] { return base_.columnasDe(t->nombre); }))
                     .first;
    if (!enBase->second.contains(c->nombre, Qt::CaseInsensitive)) throw NoVerificable{};
    return esquema::ident(c->nombre);
}

// Gives an empty text when the box has no row, which the rules take as not filled in. A stored
// empty text looks the same to them; a stored null does not, and throws.
QString Verificador::ValorCasilla(const QString& casilla) {
    const QString sql =
        "SELECT i_valor FROM " + tabla("DET") + " WHERE " + clave_.condicion() + " AND casilla = ?";
    QVariantList p = clave_.parametros();
    p << casilla;
    return consulta([&] {
        const datos::Recordset rs = base_.abre(sql, p);
        if (rs.vacio()) return QString();
        const QVariant v = rs.valor(0);
        if (v.isNull()) throw NoVerificable{};
        return v.toString();
    });
}

// Adds up the column over the declaration's rows, with its sign; callers take the absolute value
// where they need it. The sum is made in Moneda and not with SQL SUM, so that 0.10 + 0.20 is
// exactly 0.30. Null and empty amounts are left out, and no rows give zero.
Moneda Verificador::SumaDetalle(const QString& nombreTabla, const QString& nombreColumna,
                                const QString& filtro, const QVariant& valor) {
    const QString col = columna(nombreTabla, nombreColumna);
    QString sql = "SELECT " + col + " FROM " + tabla(nombreTabla) + " WHERE " + clave_.condicion() +
                  " AND " + col + " IS NOT NULL AND " + col + " <> ''";
    // Parameters are bound by position: the key's values come first, as in the condition, and the
    // filter's value after them.
    QVariantList p = clave_.parametros();
    if (!filtro.isEmpty()) {
        sql += " AND " + columna(nombreTabla, filtro) + " = ?";
        p << valor;
    }
    return consulta([&] {
        const datos::Recordset rs = base_.abre(sql, p);
        Moneda suma;
        for (const QVariantList& fila : rs.filas()) suma += Moneda::DesdeVariant(fila[0]);
        return valida(suma);
    });
}

// Chooses how each detail table is tied to a box: FKZARTAFTEEXT by casilla as a number,
// FKYAADICDEDUC by anexo, the others by casilla as text. FKZIDONAC has no filter, so all the
// declaration's rows in it count towards the box.
Moneda Verificador::SumaDetalleCasilla(const QString& nombreTabla, const QString& nombreColumna,
                                       const QString& casilla) {
    const QString t = nombreTabla.toUpper();
    if (t == "FKZARTAFTEEXT")
        return SumaDetalle(nombreTabla, nombreColumna, "casilla",
                           static_cast<qlonglong>(texto::Val(casilla)));
    if (t == "FKYAADICDEDUC") return SumaDetalle(nombreTabla, nombreColumna, "anexo", casilla);
    if (t == "FKZIDONAC") return SumaDetalle(nombreTabla, nombreColumna);
    return SumaDetalle(nombreTabla, nombreColumna, "casilla", casilla);
}

// Adds saluti alone for type 8 and six columns for any other type. Nulls are not filtered out as
// in SumaDetalle, so the sum depends on DesdeVariant counting them as zero. The sign of the total
// is kept.
Moneda Verificador::TotalActa(const QString& tipo) {
    const QStringList columnas =
        tipo == "8" ? QStringList{"saluti"} : QStringList{"saluti", "compen",    "otrcre",
                                                          "pago_r", "pago_iean", "pago_iean_r"};
    QStringList lista;
    for (const QString& c : columnas) lista << columna("ACTA", c);
    const QString sql = "SELECT " + lista.join(", ") + " FROM " + tabla("ACTA") + " WHERE " +
                        clave_.condicion() + " AND tipo_asist = ?";
    QVariantList p = clave_.parametros();
    p << tipo;
    return consulta([&] {
        const datos::Recordset rs = base_.abre(sql, p);
        Moneda suma;
        for (const QVariantList& fila : rs.filas())
            for (const QVariant& v : fila) suma += Moneda::DesdeVariant(v);
        return valida(suma);
    });
}

// Counts rows whatever their amounts, so a row of zeros counts too.
int Verificador::CuentaActa(const QString& tipo) {
    const QString sql = "SELECT COUNT(*) FROM " + tabla("ACTA") + " WHERE " + clave_.condicion() +
                        " AND tipo_asist = ?";
    QVariantList p = clave_.parametros();
    p << tipo;
    return consulta([&] { return base_.escalar(sql, p).toInt(); });
}

// A query that fails throws instead of giving 0, which lets Main tell a missing header from one
// that cannot be read.
int Verificador::CuentaRegistros(const QString& nombreTabla) {
    const QString sql =
        "SELECT COUNT(*) FROM " + tabla(nombreTabla) + " WHERE " + clave_.condicion();
    return consulta([&] { return base_.escalar(sql, clave_.parametros()).toInt(); });
}

// The strict reading, for boxes compared with a detail: 1,500 is accepted, but abc or a single
// blank makes the rule unverifiable instead of counting as zero.
Moneda Verificador::NumeroDetalle(const QString& valor) {
    Moneda m;
    if (!Moneda::Convierte(valor, &m)) throw NoVerificable{};
    return m;
}

// ---------------------------------------------------------------- shapes

QString Numera(int& contador, const QString& texto) {
    // Counts before writing, so a counter at 0 gives 001. Rule texts bring their own leading
    // blank, which is why none is added after the parenthesis.
    ++contador;
    return QString::number(contador).rightJustified(3, u'0') + ")" + texto;
}

namespace {

QString lineaDetalle(const QString& casilla) {
    return " El valor de la casilla " + casilla + " no coincide con el detalle.";
}

// The counter moves only when the rule fails, so the report's numbers have no gaps.
QStringList siFalla(bool falla, int& contador, const QString& texto) {
    if (!falla) return {};
    return {Numera(contador, texto)};
}

// The lenient reading, for sums and counts, where an empty box has to count as zero.
Moneda numeroVal(const QString& s) { return valida(Moneda::Val(s)); }

// The detail shapes: t against the box, through a comparison of |t| and |v|.
template <class Compara>
QStringList comparaDetalle(Verificador& v, const Regla& r, int& contador, Compara&& compara) {
    const QString& casilla = r.casillas.front();
    const QString valor = v.ValorCasilla(casilla);
    const Moneda t = v.SumaDetalleCasilla(r.tabla, r.columna, casilla);
    bool falla;
    // A filled box goes through the comparison. An empty one fails only if the detail is above
    // zero, so a zero or negative detail holds.
    if (!valor.isEmpty())
        falla = compara(t, Verificador::NumeroDetalle(valor).abs());
    else
        falla = t > Moneda();
    return siFalla(falla, contador, lineaDetalle(casilla));
}

}  // namespace

QStringList ComparaDetalle(Verificador& v, const Regla& r, int& contador) {
    // Exact to the cent: 1000.40 does not match a box of 1000.
    return comparaDetalle(v, r, contador, [](Moneda t, Moneda a) { return t.abs() != a; });
}

// Rounds the detail only, first to cents and then to units: 1000.40 matches a box of 1000, while
// 1000.50 becomes 1001 and does not.
QStringList ComparaDetalleRedondeado(Verificador& v, const Regla& r, int& contador) {
    return comparaDetalle(v, r, contador,
                          [](Moneda t, Moneda a) { return t.abs().redondea(2).redondea(0) != a; });
}

QStringList ComparaDetalleCredito(Verificador& v, const Regla& r, int& contador) {
    // The credit box that goes with each box; the rules use this shape for 103 and 105 only.
    const QString credito = r.casillas.front() == "103" ? "546" : "554";
    return comparaDetalle(v, r, contador, [&](Moneda t, Moneda a) {
        // Read inside the comparison, so the credits are queried only when the box has a value.
        // Each sum is made absolute before adding: 200 and -91 give 291.
        const Moneda c = v.SumaDetalleCasilla("FKZECREDITOS", "mto_credito", credito);
        return valida(t.abs() + c.abs()) != a;
    });
}

QStringList ComparaSumaCasillas(Verificador& v, const Regla& r, int& contador) {
    // All three boxes are read before the early return, so a null in an addend makes the rule
    // unverifiable even when the total is empty.
    const QString a = v.ValorCasilla(r.casillas[0]);
    const QString b = v.ValorCasilla(r.casillas[1]);
    const QString c = v.ValorCasilla(r.casillas[2]);
    // An empty total, or one stored as the text 0, is not compared with its addends at all.
    if (a.isEmpty() || a == "0") return {};
    const Moneda suma = valida(numeroVal(b).abs() + numeroVal(c).abs());
    return siFalla(suma != numeroVal(a).abs(), contador,
                   " El valor de la casilla " + r.casillas[0] +
                       " no coincide con la suma de la casilla " + r.casillas[1] + " y " +
                       r.casillas[2]);
}

// A filled box is compared by its absolute value with the signed total, so a total of -500 does
// not match 500. For an empty box the existence of any row of the type is the failure.
QStringList ComparaActa(Verificador& v, const Regla& r, int& contador) {
    const QString valor = v.ValorCasilla(r.casillas.front());
    bool falla;
    if (!valor.isEmpty())
        falla = v.TotalActa(r.tipo) != numeroVal(valor).abs();
    else
        falla = v.CuentaActa(r.tipo) > 0;
    return siFalla(falla, contador, r.texto);
}

namespace {

// Rule 1: the mining concessions against casillas 228, 238 and 822.
QStringList concesionesMineria(Verificador& v, const Regla&, int& contador) {
    // The count and the three boxes are read before any branch, so a lookup that fails stops the
    // rule before it has numbered a line.
    const int n = v.CuentaRegistros("FKYIMINERIA");
    const QString c228 = v.ValorCasilla("228");
    const QString c238 = v.ValorCasilla("238");
    const QString c822 = v.ValorCasilla("822");
    if (!c228.isEmpty() && !c238.isEmpty()) {
        const Moneda a = numeroVal(c228).abs();
        const Moneda b = numeroVal(c238).abs();
        const Moneda cuenta = Moneda::DesdeEntero(n);
        if (a > Moneda())
            return siFalla(cuenta != valida(b + Moneda::DesdeEntero(1)), contador,
                           " Los valores de la casilla 228 y de la casilla 238 no coinciden con "
                           "la cantidad de concesiones de mineria con convenio y sin convenio.");
        // With 228 at zero the count must equal 238: one concession against a 3 fails.
        return siFalla(cuenta != b, contador,
                       " El valor de la casilla 238 no coincide con la cantidad de concesiones "
                       "de mineria con convenio.");
    }
    QStringList lineas;
    // Reached when 228 or 238 is empty. Both messages can apply, and then they take two
    // consecutive numbers.
    if (c822 == "1" && c238.isEmpty())
        lineas << Numera(contador,
                         " No ha ingresado la cantidad de concesiones de mineria con convenio en "
                         "la casilla 238");
    if (c822 == "1" && c228.isEmpty())
        lineas << Numera(contador,
                         " No ha ingresado la cantidad de concesiones de mineria sin convenio en "
                         "la casilla 228");
    return lineas;
}

// Rule 2: the reorganised companies against casilla 278.
QStringList empresasParticipantes(Verificador& v, const Regla& r, int& contador) {
    // An empty 278 counts as zero, so it holds when there are no companies and fails with two.
    const Moneda valor = numeroVal(v.ValorCasilla("278")).abs();
    return siFalla(Moneda::DesdeEntero(v.CuentaRegistros("FKXUREOEMP")) != valor, contador,
                   r.texto);
}

// Rules 29 and 30: the additions (deductions) of the mining and hydrocarbon
// section against the annexes' totals.
QStringList sumaSeccion(Verificador& v, const Regla& r, int& contador) {
    // The rule's table decides the direction: 44 numbered columns for additions, 10 for
    // deductions, and the matching total column in the annexes. Each column is a separate query,
    // and one that fails makes the whole rule unverifiable.
    const bool adiciones = r.tabla == "FKYIADMINH";
    const int columnas = adiciones ? 44 : 10;
    Moneda suma;
    for (int i = 1; i <= columnas; ++i)
        suma += v.SumaDetalle(r.tabla, r.columna + QString::number(i));
    const QString total = adiciones ? "mto_adiciones" : "mto_deduccione";
    // Each annex is made absolute before adding, so 100 and -50.5 give 150.5 and do not cancel
    // out.
    const Moneda anexos =
        v.SumaDetalle("FKXOHIDROCAR", total).abs() + v.SumaDetalle("FKYIMINERIA", total).abs();
    return siFalla(valida(suma).abs() != valida(anexos), contador, r.texto);
}

// Rule 31: casillas 275, 276 and 277 against the hydrocarbon lots.
QStringList concesionesHidrocarburos(Verificador& v, const Regla& r, int& contador) {
    Moneda suma;
    // Empty boxes add zero: 1, empty and -1 give 2.
    for (const QString& c : r.casillas) suma += numeroVal(v.ValorCasilla(c)).abs();
    return siFalla(valida(suma) != Moneda::DesdeEntero(v.CuentaRegistros("FKXOHIDROCAR")), contador,
                   r.texto);
}

// Values go by position: shape, boxes, table, column, failure text, type, unverifiable text. The
// last three stay empty because this shape writes its own line.
Regla detalle(const char* casilla, const char* tabla, const char* columna) {
    return {ComparaDetalle, {casilla}, tabla, columna, {}, {}, {}};
}
// The total comes first, then its two addends; the shape relies on that order.
Regla suma(const char* a, const char* b, const char* c) {
    return {ComparaSumaCasillas, {a, b, c}, {}, {}, {}, {}, {}};
}

}  // namespace

// The list is built on the first call and then shared. Its order is the order of the report's
// lines, so moving a rule changes both their sequence and their numbers.
const std::vector<Regla>& Reglas() {
    static const std::vector<Regla> reglas = [] {
        std::vector<Regla> r = {
            {concesionesMineria, {"228", "238", "822"}, "FKYIMINERIA", {}, {}, {}, {}},
            {empresasParticipantes,
             {"278"},
             "FKXUREOEMP",
             {},
             " El valor de la casilla 278 Cantidad de empresas participantes  no coincide con el "
             "detalle ingresado.",
             {},
             {}},
            detalle("123", "FKZARTAFTEEXT", "mto_impuesto"),
            suma("461", "670", "671"),
            suma("475", "672", "673"),
            suma("650", "652", "653"),
            suma("651", "654", "655"),
            suma("476", "674", "675"),
            suma("477", "432", "433"),
            detalle("136", "FKZECREDITOS", "mto_credito"),
            detalle("125", "FKZECREDITOS", "mto_credito"),
            {ComparaActa,
             {"130"},
             "ACTA",
             {},
             " Las Retenciones renta de tercera categoría de la casilla 130 no coinciden con el "
             "detalle",
             "8",
             {}},
            {ComparaDetalleCredito, {"103"}, "FKYAADICDEDUC", "mto_adic_deduc", {}, {}, {}},
            {ComparaDetalleCredito, {"105"}, "FKYAADICDEDUC", "mto_adic_deduc", {}, {}, {}},
        };
        // These run in the order written, with 367 ahead of 364, and the report follows it.
        for (const char* c : {"361", "362", "367", "364", "365", "404", "405", "407", "408"})
            r.push_back(detalle(c, "FKXECASEF", "saldo"));
        for (const char* c : {"380", "381", "382"})
            r.push_back(detalle(c, "FKXEMOV_IME", "SaldoFin"));
        r.push_back(detalle("383", "FKXEMOVDA_IME", "SaldoFin"));
        r.push_back({ComparaDetalleRedondeado, {"227"}, "FKZIDONAC", "mto_donacion", {}, {}, {}});
        // This rule has no boxes to name, so it brings its own unverifiable text.
        r.push_back({sumaSeccion,
                     {},
                     "FKYIADMINH",
                     "mto_adicion_",
                     " El valor de la suma de las adiciones no coincide en la sección de minerías "
                     "o hidrocarburos.",
                     {},
                     " No se pudo verificar la suma de las adiciones en la sección de minerías o "
                     "hidrocarburos."});
        r.push_back({sumaSeccion,
                     {},
                     "FKYIDEMINH",
                     "mto_deduc_",
                     " El valor de la suma de las deducciones no coincide en la sección de "
                     "minerías o hidrocarburos.",
                     {},
                     " No se pudo verificar la suma de las deducciones en la sección de minerías "
                     "o hidrocarburos."});
        r.push_back({concesionesHidrocarburos,
                     {"275", "276", "277"},
                     "FKXOHIDROCAR",
                     {},
                     " La suma de los valores de las casillas 275,276 y 277 no coincide con la "
                     "cantidad de concesiones de hidrocarburos.",
                     {},
                     {}});
        r.push_back(detalle("129", "FKZECREDITOS", "mto_credito"));
        r.push_back({ComparaActa,
                     {"128"},
                     "ACTA",
                     {},
                     " Los pagos a cuenta mensuales de la casilla 128 no coinciden con el detalle",
                     "4",
                     {}});
        return r;
    }();
    return reglas;
}

// ---------------------------------------------------------------- the check

bool VerificaConsistencia(const esquema::ContextoDeclaracion& ctx, envio::Salida& reporte) {
    // Read once, so that the date and the time on the first line belong to the same moment.
    const QDateTime ahora = texto::Ahora();
    reporte.SalidaLinea(texto::FormatFecha(ahora.date(), "dd/mm/yyyy") + texto::Space(70) +
                        texto::FormatFechaHora(ahora, "hh:mm:ss"));
    reporte.SalidaLinea(" ");
    reporte.SalidaLinea(" ");
    reporte.SalidaLinea(texto::Space(20) +
                        "Resumen de Inconsistencias en Información a Enviar - Formulario " +
                        ctx.Formulario);

    // One object for all rules, so the columns found for a table are reused by later rules.
    Verificador v(ctx);
    bool resultado = true;
    int contador = 0;
    for (const Regla& r : Reglas()) {
        QStringList lineas;
        // A rule that cannot be checked gives one numbered line in place of its result, and the
        // loop goes on. Shapes number their lines only after their lookups and sums, so the throw
        // leaves no gap in the numbers.
        try {
            lineas = r.forma(v, r, contador);
        } catch (const Verificador::NoVerificable&) {
            lineas = {Numera(contador,
                             r.noVerificada.isEmpty()
                                 ? " No se pudo verificar la casilla " + r.casillas.join(", ") + "."
                                 : r.noVerificada)};
        }
        for (const QString& l : lineas) reporte.SalidaLinea(l);
        // An unverifiable rule counts as a failure too, so the declaration does not pass.
        if (!lineas.isEmpty()) resultado = false;
    }
    return resultado;
}

QString LineaMarca(const QString& formulario) { return formulario + " ERROR"; }

// Replaces the whole declaration with the mark, for example 0KZO ERROR, so none of its former
// content stays under that name.
bool MarcaErrorEnvio(const QString& formulario, const QString& rutaDeclaracion) {
    return envio::ReemplazaArchivo(rutaDeclaracion, {LineaMarca(formulario)});
}

int Main(const QStringList& argumentos) {
    // The process's exit status: every rule holds, inconsistencies were reported, or no usable
    // result came out.
    enum { Cumple = 0, Falla = 1, SinResultado = 2 };
    envio::Inicio inicio(envio::Cual::Verificacion);
    // A result of zero or more ends the program with that status; a negative one means the start
    // went well. SinResultado is the status handed over for a start that fails.
    if (const int fin = inicio.corre(argumentos, SinResultado); fin >= 0) return fin;
    // References into inicio, which therefore has to live until Main returns.
    const envio::Estado& e = inicio.estado;
    const envio::Argumento& arg = inicio.argumento;

    const QString clave = arg.claveArchivo();
    const QString rutaReporte = e.RutaTemporal + clave + ".ERR";
    const QString rutaDeclaracion = e.RutaTemporal + clave + ".TXT";

    // The folder check comes first, so nothing is written outside the working folders. A failure
    // is told here; only the last caller needs the result, as the others already return
    // SinResultado.
    auto marca = [&]() {
        if (envio::EnCarpetasDeTrabajo(e, rutaDeclaracion) &&
            MarcaErrorEnvio(arg.formulario(), rutaDeclaracion))
            return true;
        mensajes::MsgBox("No se pudo escribir el archivo " + rutaDeclaracion + ".",
                         mensajes::vbCritical, kTituloError);
        return false;
    };

    envio::Salida reporte;
    // The report is opened before the base is queried, so a folder that cannot be written ends the
    // run before any checking.
    if (!envio::EnCarpetasDeTrabajo(e, rutaReporte) || !reporte.abre(rutaReporte)) {
        mensajes::MsgBox("No se pudo crear el archivo " + rutaReporte + ".", mensajes::vbCritical,
                         kTituloError);
        marca();
        return SinResultado;
    }
    // The stored declaration of the year (positions 22-25 alone).
    auto ctx = esquema::ContextoDeclaracion::Para(*e.base, arg.numeroSinBlancos(), arg.ejercicio(),
                                                  arg.formulario());
    // The document type is not among the arguments of Para, so it is set here, before a
    // Verificador is made from ctx.
    ctx.Clave.tipDoc = arg.tipoDocNumero();
    // Without its header row there is nothing to check: every rule would hold
    // on the missing rows and the declaration would pass for checked.
    bool leida = true;
    bool existe = false;
    try {
        existe = Verificador(ctx).CuentaRegistros("CAB") > 0;
    } catch (const Verificador::NoVerificable&) {
        leida = false;
    }
    if (!existe) {
        // Dropped before the message, so a report with nothing checked does not stay in the
        // folder.
        reporte.descarta();
        mensajes::MsgBox((leida ? "No se encontró la declaración a verificar ("
                                : "No se pudo leer la declaración a verificar (") +
                             clave + ").",
                         mensajes::vbCritical, kTituloError);
        marca();
        return SinResultado;
    }
    const bool resultado = VerificaConsistencia(ctx, reporte);
    // Tested before the result is used: a report that could not be completed gives SinResultado
    // even if every rule held.
    if (!reporte.cierra()) {
        mensajes::MsgBox("No se pudo crear el archivo " + rutaReporte + ".", mensajes::vbCritical,
                         kTituloError);
        marca();
        return SinResultado;
    }
    if (resultado) {
        // When every rule holds the report has only its heading, so no .ERR is left behind.
        if (envio::ExisteArchivo(rutaReporte)) QFile::remove(rutaReporte);
        return Cumple;
    }
    mensajes::MsgBox(
        "Existen datos inconsistentes en la información a enviar. Revisar el archivo " +
            rutaReporte,
        mensajes::vbCritical, kTituloError);
    // Falla promises that the declaration carries the mark; if the mark could not be written the
    // status is SinResultado.
    return marca() ? Falla : SinResultado;
}

}  // namespace balanceo
