#include "comun/config/config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <vector>

#include "comun/texto/texto.h"

namespace config {

namespace {

// Stateless: a sequence cut short at the end of the line is an error too,
// so "JOS\xC9" with no line end is Windows-1252.
bool esUtf8(const QByteArray& b) {
    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = d(b);
    (void)s;
    return !d.hasError();
}

// The file as lines of bytes, each with its own line end, so that a write
// changes one line and leaves every other byte as it was. Each line is read
// on its own, UTF-8 when it is valid UTF-8, else Windows-1252: a write can
// change how no other line reads.
struct Perfil {
    std::vector<QByteArray> lineas;
    bool en1252 = false;  // some line is Windows-1252: written lines are too when they can be
    QByteArray finLinea = "\r\n";

    static QString decodifica(const QByteArray& b) {
        return esUtf8(b) ? QString::fromUtf8(b) : texto::De1252(b);
    }
    // A line that Windows-1252 cannot hold, or whose bytes would read as
    // UTF-8 text of another meaning, is written in UTF-8.
    QByteArray codifica(const QString& s) const {
        if (en1252) {
            QByteArray b = texto::A1252(s);
            if (decodifica(b) == s) return b;
        }
        return s.toUtf8();
    }
};

Perfil cargaPerfil(const QString& archivo) {
    Perfil p;
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) return p;
    const QByteArray todo = f.readAll();
    if (!todo.contains("\r\n") && todo.contains('\n')) p.finLinea = "\n";
    qsizetype inicio = 0;
    while (inicio < todo.size()) {
        qsizetype fin = todo.indexOf('\n', inicio);
        if (fin < 0) fin = todo.size() - 1;
        p.lineas.push_back(todo.mid(inicio, fin - inicio + 1));
        if (!p.en1252 && !esUtf8(p.lineas.back())) p.en1252 = true;
        inicio = fin + 1;
    }
    return p;
}

// The line without its line end.
QByteArray contenido(const QByteArray& linea) {
    QByteArray c = linea;
    while (c.endsWith('\n') || c.endsWith('\r')) c.chop(1);
    return c;
}

// "[name]" gives true and the name.
bool esSeccion(const QString& linea, QString& nombre) {
    const QString t = linea.trimmed();
    if (!t.startsWith('[')) return false;
    qsizetype cierre = t.indexOf(']');
    nombre = t.mid(1, cierre < 0 ? -1 : cierre - 1).trimmed();
    return true;
}

// "key=value" gives true, the key and the raw value.
bool esClave(const QString& linea, QString& clave, QString& valor) {
    if (linea.trimmed().startsWith(';')) return false;
    qsizetype igual = linea.indexOf('=');
    if (igual < 0) return false;
    clave = linea.left(igual).trimmed();
    valor = linea.mid(igual + 1);
    return !clave.isEmpty();
}

bool igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Index of the first section of that name; -1 when absent.
int buscaSeccion(const Perfil& p, const QString& seccion) {
    for (size_t i = 0; i < p.lineas.size(); ++i) {
        QString nombre;
        if (esSeccion(p.decodifica(contenido(p.lineas[i])), nombre) && igual(nombre, seccion))
            return static_cast<int>(i);
    }
    return -1;
}

// First line after the section's own lines.
int finSeccion(const Perfil& p, int seccion) {
    int i = seccion + 1;
    QString nombre;
    while (i < static_cast<int>(p.lineas.size()) &&
           !esSeccion(p.decodifica(contenido(p.lineas[i])), nombre))
        ++i;
    return i;
}

int buscaClave(const Perfil& p, int seccion, const QString& clave, QString* valor = nullptr) {
    const int fin = finSeccion(p, seccion);
    for (int i = seccion + 1; i < fin; ++i) {
        QString k, v;
        if (esClave(p.decodifica(contenido(p.lineas[i])), k, v) && igual(k, clave)) {
            if (valor) *valor = v;
            return i;
        }
    }
    return -1;
}

}  // namespace

QString RutaIni() {
    const QString propia = qEnvironmentVariable("KOLPA_INI");
    if (!propia.isEmpty()) return propia;
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty()) return xdg + "/KOLPA.INI";
    return QDir::homePath() + "/.config/KOLPA.INI";
}

QString LeePerfil(const QString& seccion, const QString& clave, const QString& defecto,
                  const QString& archivo) {
    const Perfil p = cargaPerfil(archivo);
    const int s = buscaSeccion(p, seccion);
    QString valor;
    if (s < 0 || buscaClave(p, s, clave, &valor) < 0) valor = defecto;
    return valor.left(LargoMaximoValor);
}

bool EscribePerfil(const QString& seccion, const QString& clave, const QString& valor,
                   const QString& archivo) {
    Perfil p = cargaPerfil(archivo);
    const int s = buscaSeccion(p, seccion);
    if (s < 0) {
        if (!p.lineas.empty() && !p.lineas.back().endsWith('\n')) p.lineas.back() += p.finLinea;
        p.lineas.push_back(p.codifica("[" + seccion + "]") + p.finLinea);
        p.lineas.push_back(p.codifica(clave + "=" + valor) + p.finLinea);
    } else if (const int k = buscaClave(p, s, clave); k >= 0) {
        // The key keeps its spelling and the line its own line end.
        const QByteArray& vieja = p.lineas[k];
        const QString texto = p.decodifica(contenido(vieja));
        const QString nueva = texto.left(texto.indexOf('=') + 1) + valor;
        p.lineas[k] = p.codifica(nueva) + vieja.mid(contenido(vieja).size());
    } else {
        // After the section's last non-blank line.
        int donde = finSeccion(p, s);
        while (donde - 1 > s && p.decodifica(contenido(p.lineas[donde - 1])).trimmed().isEmpty())
            --donde;
        if (!p.lineas[donde - 1].endsWith('\n')) p.lineas[donde - 1] += p.finLinea;
        p.lineas.insert(p.lineas.begin() + donde, p.codifica(clave + "=" + valor) + p.finLinea);
    }

    const QString carpeta = QFileInfo(archivo).absolutePath();
    if (!QDir().mkpath(carpeta)) return false;
    QByteArray todo;
    for (const QByteArray& l : p.lineas) todo += l;
    return ReemplazaArchivo(archivo, todo);
}

bool ReemplazaArchivo(const QString& ruta, const QByteArray& contenido) {
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // The flush and the sync are checked (GuardaEntero): a commit after a
    // failed flush still replaces the file with what reached the disk.
    if (f.write(contenido) != contenido.size()) {
        f.cancelWriting();
        return false;
    }
    return texto::GuardaEntero(f);
}

QString LeeOpcion(const QString& clave) {
    return texto::Trim(LeePerfil(SeccionOpciones, clave, QString(), RutaIni()));
}

bool EscribeOpcion(const QString& clave, const QString& valor) {
    return EscribePerfil(SeccionOpciones, clave, valor, RutaIni());
}

QString ClaveConNulo(const QStringList& claves) {
    for (const QString& c : claves)
        if (LeePerfil(SeccionOpciones, c, QString(), RutaIni()).contains(QChar(u'\0'))) return c;
    return QString();
}

QString MensajeNulo(const QString& clave) {
    return "El valor de " + clave + " en " + RutaIni() + " contiene un carácter nulo.";
}

QString RutaConfigurada(const QString& valor) {
    QString r = valor;
    r.replace('\\', '/');
    return r;
}

bool Suite::carpetaSistemaExiste() const {
    return !RutaSistema.isEmpty() && QFileInfo(RutaSistema).isDir();
}

Suite LeeSuite() {
    Suite s;
    s.RutaSistema = RutaConfigurada(LeeOpcion("SysPath"));
    s.RutaTemporal = s.RutaSistema + "TMP/";
    s.ArchivoBase = RutaConfigurada(LeeOpcion("DBPath")) + RutaConfigurada(LeeOpcion("DBName"));
    s.RutaReportes = s.RutaSistema + "RPT";
    s.UsuarioSistema = LeeOpcion("SysUser");
    s.claveConNulo = ClaveConNulo({"SysPath", "DBPath", "DBName", "SysUser"});
    return s;
}

}  // namespace config
