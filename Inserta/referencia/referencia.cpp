/*
 * Writes the installer's reference rows from data files compiled into the program and from one
 * text file read at run time. LeeDatos splits a compiled file into rows, and the loaders pass them
 * to Escritor, which looks up the key directly in the database and then sends an UPDATE or an
 * INSERT through the runner it was given. Writes are grouped in a Transaccion whose confirma comes
 * last, so an exception leaves the group unconfirmed. InsertaPlanCuentas must run before
 * InsertaPlanCuentasAdic, because its opening delete would take the second part's rows too.
 * CargaEnvio reports and counts bad lines instead of throwing, and returns the count.
 */
#include "Inserta/referencia/referencia.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "comun/texto/texto.h"

// Resources of a static library are registered by name, outside any
// namespace, once.
static void registraDatos() {
    // The initialiser of a local static runs on the first call only, so LeeDatos can call this
    // before every file. Without the registration the ":/referencia" paths of a static library may
    // not open.
    static const bool registrado = [] {
        Q_INIT_RESOURCE(referencia);
        return true;
    }();
    (void)registrado;
}

namespace referencia {

// Keeps a reference to the database, not a copy, so the database must outlive the writer.
Escritor::Escritor(datos::Base& base, Ejecutor ejecuta)
    : base_(base), ejecuta_(std::move(ejecuta)) {}

bool Escritor::ExisteParam(const QString& numero, const QString& argumento) {
    return !base_
                .abre("SELECT 1 FROM PARAM WHERE Numero = ? AND Argumento = ?", {numero, argumento})
                .vacio();
}

void Escritor::GrabaParam(const QString& numero, const QString& argumento, const QString& funcion,
                          const QString& correl) {
    // The lookup sees rows written earlier in the same run, so a key repeated in the data updates
    // its first row and the last values win.
    if (ExisteParam(numero, argumento))
        ejecuta("UPDATE PARAM SET Funcion = ?, Correl_param = ? WHERE Numero = ? AND Argumento = ?",
                {funcion, correl, numero, argumento});
    else
        ejecuta("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES (?, ?, ?, ?)",
                {numero, argumento, funcion, correl});
}

void Escritor::ActualizaParam(const QString& numero, const QString& argumento,
                              const QString& funcion, const QString& correl) {
    if (ExisteParam(numero, argumento))
        ejecuta("UPDATE PARAM SET Funcion = ?, Correl_param = ? WHERE Numero = ? AND Argumento = ?",
                {funcion, correl, numero, argumento});
}

// The form is part of the key, so rows that another form holds under the same plan and code are
// neither found nor changed.
bool Escritor::ExisteBalCuen(const QString& plan, const QString& codigo) {
    return !base_
                .abre("SELECT 1 FROM FKYABALCUEN WHERE formulario = ? AND plan = ? AND codigo = ?",
                      {kFormulario, plan, codigo})
                .vacio();
}

void Escritor::GrabaBalCuen(const QString& plan, const QString& codigo, const QString& descrip,
                            const QString& indica) {
    // Values are bound by position and the two statements order them differently: the key comes
    // last in the UPDATE and first in the INSERT.
    if (ExisteBalCuen(plan, codigo))
        ejecuta(
            "UPDATE FKYABALCUEN SET descrip = ?, indica = ? "
            "WHERE plan = ? AND codigo = ? AND formulario = ?",
            {descrip, indica, plan, codigo, kFormulario});
    else
        ejecuta(
            "INSERT INTO FKYABALCUEN (formulario, plan, codigo, descrip, indica) "
            "VALUES (?, ?, ?, ?, ?)",
            {kFormulario, plan, codigo, descrip, indica});
}

bool Escritor::ExisteReporte(const QString& codRep) {
    return !base_.abre("SELECT 1 FROM Reportes WHERE CodRep = ?", {codRep}).vacio();
}

void Escritor::GrabaReporte(const QString& codRep, const QString& descRep) {
    // The INSERT names no columns, so it depends on Reportes having exactly three, in this order;
    // adding a column to the table means changing this statement.
    if (ExisteReporte(codRep))
        ejecuta("UPDATE Reportes SET DescRep = ? WHERE CodRep = ?", {descRep, codRep});
    else
        ejecuta("INSERT INTO Reportes VALUES (?, ?, 1)", {codRep, descRep});
}

bool Escritor::ExisteEnvio(const QString& tablaO) {
    return !base_
                .abre("SELECT 1 FROM envio_t WHERE formulario = ? AND tabla_o = ?",
                      {kFormulario, tablaO})
                .vacio();
}

std::vector<QStringList> LeeDatos(const QString& nombre) {
    registraDatos();
    QFile f(":/referencia/datos/" + nombre + ".txt");
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("datos de referencia ausentes: " + nombre.toStdString());
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString todo = utf8(f.readAll());
    std::vector<QStringList> filas;
    const QStringList lineas = todo.split('\n');
    for (int i = 0; i < lineas.size(); ++i) {
        const QString& l = lineas[i];
        // Skips blank lines, including the empty piece after the last newline; they still count
        // towards the line number in the error below.
        if (l.isEmpty()) continue;
        // The bar must be the very last character, so a line ending in a carriage return or a
        // trailing blank is refused as well.
        if (!l.endsWith('|'))
            throw std::runtime_error("datos de referencia " + nombre.toStdString() + ", línea " +
                                     std::to_string(i + 1) + ": falta el \"|\" final");
        // The closing "|" yields one empty piece too many, which is dropped: "a|b||" splits into
        // a, b, empty, empty and leaves three fields, the last one empty.
        QStringList campos = l.split('|');
        campos.removeLast();
        filas.push_back(campos);
    }
    return filas;
}

namespace {

// A parameter file: key | text | Correl_param | and "actualiza" for the rows
// that are only updated, never added.
void grabaGrupo(Escritor& e, const QString& archivo) {
    // Only the first three characters are the group number, so "001a" and "001b" both write to
    // group 001.
    const QString numero = archivo.left(3);
    for (const QStringList& f : LeeDatos(archivo)) {
        // value() gives an empty string for a field the row lacks, so a three-field row takes the
        // normal add-or-update path.
        if (f.value(3) == QLatin1String("actualiza"))
            e.ActualizaParam(numero, f.value(0), f.value(1), f.value(2));
        else
            e.GrabaParam(numero, f.value(0), f.value(1), f.value(2));
    }
}

void grabaPlan(Escritor& e, const QString& archivo) {
    for (const QStringList& f : LeeDatos(archivo))
        e.GrabaBalCuen(f.value(0), f.value(1), f.value(2), f.value(3));
}

// Districts that this edition removes.
const char* const kDistritosBorrados[] = {"160203", "160204", "160207",
                                          "160208", "160209", "160111"};

}  // namespace

// Each loader writes its rows in one transaction: all of them or, when a
// read fails, none.
void InsertaPlanCuentas(Escritor& e) {
    datos::Transaccion t(e.base());
    // Clearing the form first removes accounts that are no longer in the data; updating by key
    // alone would leave them behind.
    e.ejecuta("DELETE FROM FKYABALCUEN WHERE formulario = ?", {kFormulario});
    grabaPlan(e, "plan_cuentas");
    t.confirma();
}

void InsertaPlanCuentasAdic(Escritor& e) {
    datos::Transaccion t(e.base());
    grabaPlan(e, "plan_cuentas_adic");
    t.confirma();
}

void InsertaPaises(Escritor& e) {
    datos::Transaccion t(e.base());
    for (const char* g : {"864", "865", "450"}) grabaGrupo(e, g);
    t.confirma();
}

void InsertaFilasParametros(Escritor& e) {
    datos::Transaccion t(e.base());
    for (const char* g : {"996", "992", "845", "880"}) grabaGrupo(e, g);
    for (const QStringList& f : LeeDatos("reportes")) e.GrabaReporte(f.value(0), f.value(1));
    // Deleted before the 001 files are loaded, so a district code that also stood in one of them
    // would be added again.
    for (const char* d : kDistritosBorrados)
        e.ejecuta("DELETE FROM PARAM WHERE Numero = '001' AND Argumento = ?", {QString(d)});
    // The province row goes between the first four districts and the rest.
    for (const char* g :
         {"001a", "031", "001b", "004", "404", "842", "918", "919", "926", "927", "861",
          "832",  "833", "835",  "836", "838", "839", "841", "849", "860", "044", "847",
          "848",  "856", "600",  "601", "602", "603", "604", "605", "606", "862", "863"})
        grabaGrupo(e, g);
    t.confirma();
}

int InsertaParametros(Escritor& e, const QString& sysPath) {
    // These rows are confirmed in their own transaction before the send-table file is opened, so a
    // problem with that file does not undo them.
    InsertaFilasParametros(e);
    return CargaEnvio(e, sysPath);
}

QString ArchivoEnvio(const QString& sysPath) {
    // The path is joined without a separator, so sysPath must already end in one. With "0KZO" the
    // name is "envKZO.txt".
    return sysPath + "TMP/env" + kFormulario.mid(1, 3) + ".txt";
}

namespace {

void informa(const QString& texto) { mensajes::MsgBox(texto, mensajes::vbCritical); }

// A number field read whole: optional sign, digits with an optional decimal
// part and exponent, blanks around it and "," between thousands. Brackets,
// letters or anything after the number make it no number, where the
// platform's Val would quietly read 0 or a leading part.
std::optional<double> numero(const QString& campo) {
    static const QRegularExpression forma(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    // "1,234.50" loses its comma and reads as 1234.5, and ".5" and "5." also pass; "(5)", "12x"
    // and an empty field give no value.
    const QString t = texto::Trim(campo).remove(',');
    if (!forma.match(t).hasMatch()) return std::nullopt;
    return texto::Val(t);
}

// A byte field: digits only.
std::optional<double> numeroByte(const QString& campo) {
    // Commas and signs are not accepted here, so "1,000" and "+5" are refused. The upper limit is
    // left to the caller.
    static const QRegularExpression forma(QStringLiteral("^\\d+$"));
    const QString t = texto::Trim(campo);
    if (!forma.match(t).hasMatch()) return std::nullopt;
    return texto::Val(t);
}

// A name from a file as a message shows it: at most 60 characters.
QString nombreMostrado(const QString& n) {
    return n.size() > 60 ? n.left(60) + QStringLiteral("…") : n;
}

// A table name holds no white space or control character once its blanks
// around are trimmed.
bool nombreLimpio(const QString& n) {
    // Inner blanks count too, and so do invisible format characters, which would make a name look
    // right in a message yet match no table.
    for (QChar c : n)
        if (c.isSpace() || c.category() == QChar::Other_Control ||
            c.category() == QChar::Other_Format)
            return false;
    return !n.isEmpty();
}

QVariant valorNumero(double v) {
    // Whole values are bound as integers and the rest as doubles: 3.0 becomes 3, 2.5 stays. Below
    // 9.0e15 a double holds every whole number exactly, so the cast loses nothing; larger values
    // stay doubles and never overflow the cast.
    if (v == std::floor(v) && std::fabs(v) < 9.0e15) return QVariant(static_cast<qint64>(v));
    return QVariant(v);
}

// Accepted origin tables: the "CONTROL" row, or a stored table of the schema
// that has a history twin (the restore copies from that twin). The name to
// store is the schema's own spelling; empty when refused.
QString tablaAceptada(const QString& nombre) {
    if (nombre.compare(QLatin1String("CONTROL"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("CONTROL");
    // Returning the schema's spelling matters to the caller, which uses it as the key: the same
    // table written in another case finds the same envio_t row.
    const esquema::Tabla* t = esquema::busca(nombre);
    if (t && t->clase == esquema::Clase::Almacenada && esquema::historiaDe(t->nombre) != nullptr)
        return t->nombre;
    return QString();
}

}  // namespace

int CargaEnvio(Escritor& e, const QString& sysPath) {
    const QString ruta = ArchivoEnvio(sysPath);
    QStringList lineas;
    // A missing file and one that cannot be read end the same way: one message, one problem, and
    // no transaction opened.
    if (!QFile::exists(ruta) || !texto::LeeLineas1252(ruta, lineas)) {
        informa("No se encuentra el archivo de configuración de envío " + ruta +
                "; la tabla envio_t no se actualizó.");
        return 1;
    }
    datos::Transaccion t(e.base());
    int problemas = 0;
    // Only reports and counts; the caller must leave the line itself. Each path calls it at most
    // once per line, so the result is the number of refused lines.
    auto rechaza = [&](int n, const QString& motivo) {
        informa(ruta + ", línea " + QString::number(n) + ": " + motivo + "; la línea no se cargó.");
        ++problemas;
    };
    for (int i = 0; i < lineas.size(); ++i) {
        const QString& linea = lineas[i];
        const int n = i + 1;
        // The first blank line ends the load: lines after it are neither loaded nor counted.
        if (texto::Trim(linea).isEmpty()) break;
        QStringList campos = linea.split('|');
        // Thirteen closed fields split into 14 pieces, the last being whatever follows the final
        // bar. Further pieces are ignored.
        if (campos.size() < 14) {  // 13 fields, each ended by "|"
            rechaza(n, "tiene menos de 13 campos terminados en \"|\"");
            continue;
        }
        // The first field, campos[0], is not read; rows are stored under kFormulario whatever it
        // says.
        const QString leida = texto::Trim(campos[1]);
        if (!nombreLimpio(leida)) {
            rechaza(n, "el nombre de tabla \"" + nombreMostrado(leida) +
                           "\" está vacío o tiene espacios o caracteres de control");
            continue;
        }
        const QString tablaO = tablaAceptada(leida);
        if (tablaO.isEmpty()) {
            rechaza(n, "\"" + nombreMostrado(leida) +
                           "\" no es una tabla del formulario con tabla histórica");
            continue;
        }
        // An empty destination is stored as one blank and is otherwise kept untrimmed, while
        // tabla_ext is trimmed and may end up empty.
        const QString tablaD = campos[2].isEmpty() ? QStringLiteral(" ") : campos[2];
        const QString tablaExt = texto::Trim(campos[3]);
        datos::Parametros valores;
        bool bien = true;
        // Pieces 4 to 6 are the byte columns indice, obliga and c_tip_doc_d; 7 to 12 are the
        // number columns c_doc_id_d to c_semana. Messages count from 1, so campos[4] is reported
        // as field 5.
        for (int c = 4; c < 13 && bien; ++c) {
            const std::optional<double> v = c < 7 ? numeroByte(campos[c]) : numero(campos[c]);
            if (!v) {
                rechaza(n, "el campo " + QString::number(c + 1) +
                               (c < 7 ? " no es un número entero sin signo" : " no es un número"));
                bien = false;
            } else if (c < 7) {
                const double b = *v;
                // Checked while still a double, so a very long run of digits is refused before the
                // cast to an integer.
                if (b > 255) {
                    rechaza(n, "el campo " + QString::number(c + 1) + " no está entre 0 y 255");
                    bien = false;
                } else {
                    valores << QVariant(static_cast<qint64>(b));
                }
            } else {
                valores << valorNumero(*v);
            }
        }
        if (!bien) continue;
        if (e.ExisteEnvio(tablaO)) {
            // The nine checked values stay in column order in both statements; only the names and
            // keys around them move. Each statement binds 13 values, so a new column must be added
            // to both lists and to the loop.
            datos::Parametros p{tablaD, tablaExt};
            p << valores << kFormulario << tablaO;
            e.ejecuta(
                "UPDATE envio_t SET tabla_d = ?, tabla_ext = ?, indice = ?, obliga = ?, "
                "c_tip_doc_d = ?, c_doc_id_d = ?, c_Formulario = ?, c_periodo = ?, "
                "c_estado = ?, c_envio = ?, c_semana = ? "
                "WHERE formulario = ? AND tabla_o = ?",
                p);
        } else {
            datos::Parametros p{kFormulario, tablaO, tablaD, tablaExt};
            p << valores;
            e.ejecuta(
                "INSERT INTO envio_t (formulario, tabla_o, tabla_d, tabla_ext, indice, "
                "obliga, c_tip_doc_d, c_doc_id_d, c_Formulario, c_periodo, c_estado, "
                "c_envio, c_semana) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                p);
        }
    }
    // Refused lines do not hold back the accepted ones. PasoParametros turns a count above zero
    // into one counted failure of the run.
    t.confirma();
    return problemas;
}

}  // namespace referencia
