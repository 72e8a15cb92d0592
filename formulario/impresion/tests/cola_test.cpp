// Printing on a real print queue: a print server of the test's own (cupsd on
// a free loopback port, its configuration, spool, logs and state in a
// temporary folder) with a cups-pdf queue whose default paper, set as an
// administrator sets a queue's default options, is Letter.
#include <arpa/inet.h>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

#include "comun/impresion/estado_impresion.h"
#include "formulario/controles/pruebas/arnes.h"
#include "formulario/controles/pruebas/usuario.h"
#include "formulario/controles/traducciones.h"
#include "formulario/impresion/impresora.h"
#include "pruebas/omision.h"
#include "pruebas/pdf.h"

using namespace impresion;

namespace {

const QString kCola = QStringLiteral("Carta");

QString escribe(const QString& ruta, const QByteArray& texto) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size())
        return QStringLiteral("no se pudo escribir ") + ruta;
    return {};
}

// A loopback port nobody listens on now.
int puertoLibre() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof a;
    int puerto = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &largo) == 0)
        puerto = ntohs(a.sin_port);
    ::close(s);
    return puerto;
}

QString primero(const QStringList& rutas) {
    for (const QString& r : rutas)
        if (QFileInfo::exists(r)) return r;
    return {};
}

// The server and its queue, for the whole suite. The cups-pdf backend reads
// its settings from the system's folder only: an instance of its own there
// (the device "cups-pdf:/<instance>") writes into the temporary folder, and
// goes with the server.
class Servidor {
public:
    // Empty when the queue is ready; else why it cannot be had.
    QString inicia() {
        if (::geteuid() != 0) return "cupsd and the cups-pdf backend need root";
        cupsd_ = primero({"/usr/sbin/cupsd", "/usr/local/sbin/cupsd"});
        if (cupsd_.isEmpty()) return "no cupsd (package cups)";
        const QString lpadmin = QStandardPaths::findExecutable("lpadmin");
        if (lpadmin.isEmpty()) return "no lpadmin (package cups-client)";
        if (primero({"/usr/lib/cups/backend/cups-pdf", "/usr/libexec/cups/backend/cups-pdf"})
                .isEmpty())
            return "no cups-pdf backend (package printer-driver-cups-pdf)";
        const QString ppd = primero(
            {"/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd", "/usr/share/cups/model/CUPS-PDF_opt.ppd"});
        if (ppd.isEmpty()) return "no cups-pdf PPD (package printer-driver-cups-pdf)";
        if (!raiz_.isValid()) return "no temporary folder";

        // The filters run as the server's own user: the folder is theirs to
        // cross, its temporary folder theirs to write.
        const QString r = raiz_.path();
        ::chmod(QFile::encodeName(r).constData(), 0755);
        for (const char* d : {"conf", "spool", "cache", "state", "log", "salida", "pdf", "tmp"})
            if (!QDir(r).mkdir(d)) return QStringLiteral("no se pudo crear ") + d;
        ::chmod(QFile::encodeName(r + "/tmp").constData(), 01777);

        instancia_ = QStringLiteral("kolpa%1").arg(::getpid());
        confPdf_ = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(instancia_);
        QString e = escribe(confPdf_, QStringLiteral("Out %1/salida\nAnonDirName %1/salida\n"
                                                     "Spool %1/pdf\nLog %1/log\n")
                                          .arg(r)
                                          .toUtf8());
        if (!e.isEmpty()) return e;
        e = escribe(r + "/conf/cups-files.conf",
                    QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\n"
                                   "CacheDir %1/cache\nStateDir %1/state\nTempDir %1/tmp\n"
                                   "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                   "PageLog %1/log/page_log\nSystemGroup root\n")
                        .arg(r)
                        .toUtf8());
        if (!e.isEmpty()) return e;

        // A port taken between its choice and the server's start: another one.
        for (int intento = 0; intento < 3 && !listo(); ++intento) {
            e = arranca();
            if (!e.isEmpty()) return e;
        }
        if (!listo()) return "cupsd did not start:\n" + registro();

        direccion_ = QStringLiteral("127.0.0.1:%1").arg(puerto_);
        qputenv("CUPS_SERVER", direccion_.toUtf8());
        cupsSetServer(direccion_.toUtf8().constData());

        // The queue as an administrator makes it, then its default paper.
        for (const QStringList& args :
             {QStringList{"-p", kCola, "-E", "-v", "cups-pdf:/" + instancia_, "-P", ppd},
              QStringList{"-p", kCola, "-o", "PageSize-default=Letter"},
              QStringList{"-d", kCola}}) {
            QProcess p;
            p.start(lpadmin, QStringList{"-h", direccion_} + args);
            if (!p.waitForFinished(30000) || p.exitCode() != 0)
                return "lpadmin " + args.join(' ') + ": " + p.readAllStandardError();
        }
        return {};
    }

    ~Servidor() {
        if (cupsd_.isEmpty()) return;
        if (!direccion_.isEmpty()) {
            cupsSetServer(nullptr);
            qunsetenv("CUPS_SERVER");
        }
        termina();
        if (!confPdf_.isEmpty()) QFile::remove(confPdf_);
    }

    QString salida() const { return raiz_.path() + "/salida"; }
    QString registro() const {
        QFile f(raiz_.path() + "/log/error_log");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().right(4000)) : QString();
    }

private:
    QString arranca() {
        termina();
        puerto_ = puertoLibre();
        if (puerto_ == 0) return "no free port";
        const QString r = raiz_.path();
        QString e = escribe(r + "/conf/cupsd.conf",
                            QStringLiteral("LogLevel info\nListen 127.0.0.1:%1\nBrowsing No\n"
                                           "WebInterface No\nDefaultAuthType None\n"
                                           "<Location />\n  Order allow,deny\n  Allow all\n"
                                           "</Location>\n")
                                .arg(puerto_)
                                .toUtf8());
        if (!e.isEmpty()) return e;
        cupsd_proc_ = std::make_unique<QProcess>();
        // Ends with the test, however the test ends.
        cupsd_proc_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        cupsd_proc_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        cupsd_proc_->start(cupsd_,
                           {"-f", "-c", r + "/conf/cupsd.conf", "-s", r + "/conf/cups-files.conf"});
        if (!cupsd_proc_->waitForStarted(10000)) return "cupsd did not start";
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 15000 && cupsd_proc_->state() == QProcess::Running && !listo())
            QThread::msleep(100);
        return {};
    }

    bool listo() const {
        if (!cupsd_proc_ || cupsd_proc_->state() != QProcess::Running) return false;
        http_t* h = httpConnect2("127.0.0.1", puerto_, nullptr, AF_INET, HTTP_ENCRYPTION_NEVER, 1,
                                 250, nullptr);
        if (h) httpClose(h);
        return h != nullptr;
    }

    void termina() {
        if (!cupsd_proc_) return;
        cupsd_proc_->terminate();
        if (!cupsd_proc_->waitForFinished(10000)) {
            cupsd_proc_->kill();
            cupsd_proc_->waitForFinished(5000);
        }
        cupsd_proc_.reset();
    }

    QTemporaryDir raiz_;
    QString cupsd_, instancia_, confPdf_, direccion_;
    int puerto_ = 0;
    std::unique_ptr<QProcess> cupsd_proc_;
};

class ColaReal : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        servidor_ = new Servidor;
        razon_ = servidor_->inicia();
    }
    static void TearDownTestSuite() {
        delete servidor_;
        servidor_ = nullptr;
    }
    void SetUp() override {
        if (!razon_.isEmpty()) KOLPA_OMITE(razon_.toStdString());
        ReiniciaEstado();
    }

    static Servidor* servidor_;
    static QString razon_;
    arnes::Escenario esc_;
};

Servidor* ColaReal::servidor_ = nullptr;
QString ColaReal::razon_;

// The user's choice in the dialog: the queue, as it is.
struct EligeLaCola : ServicioImpresora {
    bool eligeImpresora(QPrinter& p, QWidget*) override {
        p.setPrinterName(kCola);
        return true;
    }
};

// The state of the last job on the queue once it is over (0: not over in
// time).
ipp_jstate_t esperaTrabajo() {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 90000) {
        cups_job_t* trabajos = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &trabajos, kCola.toUtf8().constData(), 0,
                                   CUPS_WHICHJOBS_ALL);
        ipp_jstate_t estado = IPP_JSTATE_PENDING;
        int id = 0;
        for (int i = 0; i < n; ++i)
            if (trabajos[i].id > id) {
                id = trabajos[i].id;
                estado = trabajos[i].state;
            }
        cupsFreeJobs(n, trabajos);
        if (id > 0 && estado >= IPP_JSTATE_CANCELED) return estado;
        QThread::msleep(200);
    }
    return ipp_jstate_t(0);
}

TEST_F(ColaReal, SaleEnA4AunqueLaColaSeaCarta) {
    // The queue is what the test is about: its default paper is Letter.
    cups_dest_t* destino = cupsGetNamedDest(CUPS_HTTP_DEFAULT, kCola.toUtf8().constData(), nullptr);
    ASSERT_NE(destino, nullptr) << cupsLastErrorString();
    EXPECT_STREQ(cupsGetOption("PageSize", destino->num_options, destino->options), "Letter");
    cupsFreeDests(1, destino);

    QDir().mkpath(esc_.carpeta() + "RPT");
    const QString reporte = esc_.carpeta() + "RPT/00000001.PRN";
    ASSERT_EQ(escribe(reporte,
                      "pPos|1440|1440|HOJA UNO|False|10|1|\r\npNuevaHoja\r\n"
                      "pPos|1440|1440|HOJA DOS|False|10|2|\r\n"),
              QString());
    auto anterior = instalaServicioImpresora(std::make_unique<EligeLaCola>());
    const ResultadoImpresion r = ImprimeReporte(reporte, {}, nullptr, "Imprimir", "Declaracion");
    instalaServicioImpresora(std::move(anterior));
    ASSERT_EQ(r, ResultadoImpresion::Impreso) << esc_.textos().join('\n').toStdString();

    ASSERT_EQ(esperaTrabajo(), IPP_JSTATE_COMPLETED) << servidor_->registro().toStdString();
    const QStringList hechos = QDir(servidor_->salida()).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(hechos.size(), 1) << hechos.join(' ').toStdString();
    const QString pdf = servidor_->salida() + "/" + hechos[0];
    EXPECT_EQ(pruebas::pdf::Paginas(pdf), 2);
    for (const QSizeF& t : pruebas::pdf::Tamanos(pdf))
        EXPECT_EQ(QStringLiteral("%1x%2 pt").arg(t.width()).arg(t.height()), "595x842 pt");
}

// What the user reads in a window: its widgets' texts, tooltips, lists and
// tabs, those shown now. Item views give their headers and their kinds'
// column (the names and dates are the files' own).
QStringList textosVisibles(QWidget* ventana) {
    QStringList r{ventana->windowTitle()};
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        r << w->toolTip();
        if (auto* l = qobject_cast<QLabel*>(w)) r << l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) r << b->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) r << g->title();
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i) r << t->tabText(i);
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
            QAbstractItemModel* m = v->model();
            for (int c = 0; c < m->columnCount(v->rootIndex()); ++c)
                r << m->headerData(c, Qt::Horizontal).toString();
            if (m->columnCount(v->rootIndex()) > 2)
                for (int f = 0; f < m->rowCount(v->rootIndex()); ++f)
                    r << m->index(f, 2, v->rootIndex()).data().toString();
        }
    }
    r.removeAll(QString());
    return r;
}

// The file chooser's texts once its folder is read (in a thread of its own).
QStringList listado(QWidget* elegidor) {
    QElapsedTimer t;
    t.start();
    QStringList r;
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        r = textosVisibles(elegidor);
    } while (t.elapsed() < 5000 && !r.contains("Carpeta") && !r.contains("Folder"));
    return r;
}

// The texts among them in English: Qt's own words a Spanish catalogue would
// have put in Spanish.
QStringList enIngles(const QStringList& textos, const QStringList& ajenos) {
    static const QRegularExpression palabras(QStringLiteral(
        "\\b(Print|Printer|Pages?|Double|Sided|Off|Long|Short|side|binding|Properties|Advanced|"
        "Options|Copies|Collate|Reverse|Duplex|Invalid|Specify|Drive|Folder|Files?|Look|Save|"
        "Cancel|Name|Type|Size|Letter|Computer|Detail|List|Back|Forward|Parent)\\b"));
    QStringList r;
    for (const QString& t : textos)
        if (!ajenos.contains(t) && palabras.match(t).hasMatch()) r << t;
    return r;
}

// The print dialog as the user meets it, on the queue and to a file: no
// page range, page set, reversed order or printer properties reachable, the
// copies and the sides still there, and nothing of it in English.
TEST_F(ColaReal, ElDialogoNoOfreceRangoNiTextosEnIngles) {
    QObject traducciones;
    ASSERT_TRUE(controles::InstalaTraducciones(&traducciones))
        << "Qt's Spanish catalogue (package qt6-translations-l10n)";
    const QPrinterInfo cola = QPrinterInfo::printerInfo(kCola);
    ASSERT_FALSE(cola.isNull());
    // The queue's own words, as its administrator and driver gave them.
    const QStringList ajenos{cola.printerName(), cola.description(), cola.makeAndModel(),
                             cola.location()};
    const QString carpeta = esc_.carpeta() + "salida";
    ASSERT_TRUE(QDir().mkpath(carpeta + "/anteriores"));

    QPrinter impresora(QPrinter::HighResolution);
    ASSERT_EQ(impresora.printerName(), kCola);  // the server's default queue
    bool aceptado = true;
    const arnes::Usuario::Abierta abierta = arnes::Usuario::Abre(
        [&] { aceptado = servicioImpresora().eligeImpresora(impresora, nullptr); },
        [&](QWidget* dialogo) {
            arnes::Usuario u(dialogo);
            auto revisa = [&](const char* donde) {
                SCOPED_TRACE(donde);
                for (const char* nombre : {"gbPrintRange", "printRange", "pagesRadioButton",
                                           "pagesLineEdit", "printCurrentPage", "printSelection",
                                           "pageSetCombo", "reverse", "properties"})
                    if (QWidget* w = dialogo->findChild<QWidget*>(nombre)) {
                        EXPECT_NE(u.Impedimento(w), QString()) << nombre << " is reachable";
                    }
                EXPECT_EQ(u.Impedimento("copies"), QString());
                EXPECT_EQ(u.Impedimento("noDuplex"), QString());
                QStringList textos;
                auto* pestanas = dialogo->findChild<QTabWidget*>("tabs");
                for (int i = 0; pestanas && i < pestanas->count(); ++i) {
                    EXPECT_TRUE(u.Pestana("tabs", i));
                    textos << textosVisibles(dialogo);
                }
                EXPECT_EQ(enIngles(textos, ajenos), QStringList());
            };
            ASSERT_NE(dialogo->findChild<QGroupBox*>("gbPrintRange"), nullptr);
            for (QAbstractButton* b : dialogo->findChildren<QAbstractButton*>())
                if (b->text().startsWith(QStringLiteral("&Opciones"))) {
                    EXPECT_TRUE(u.Clic(b));
                }
            revisa("a la cola");

            auto* impresoras = dialogo->findChild<QComboBox*>("printers");
            ASSERT_NE(impresoras, nullptr);
            const int aArchivo = impresoras->count() - 1;
            ASSERT_EQ(impresoras->itemText(aArchivo), QStringLiteral("Imprimir a archivo (PDF)"));
            ASSERT_TRUE(u.Elige("printers", aArchivo));
            ASSERT_EQ(impresoras->currentIndex(), aArchivo);
            revisa("a un archivo");

            // The file's chooser, on a folder that holds a folder and a file.
            ASSERT_TRUE(u.Tecla("filename", Qt::Key_A, Qt::ControlModifier));
            u.EscribeAlFoco(carpeta + "/reporte.pdf");
            ASSERT_EQ(escribe(carpeta + "/anterior.pdf", "%PDF-1.4\n"), QString());
            QStringList delArchivo;
            const auto elegidor = arnes::Usuario::Abre(
                [&] { u.Clic("fileBrowser"); }, [&](QWidget* w) { delArchivo = listado(w); });
            EXPECT_EQ(elegidor.clase, "QFileDialog");
            EXPECT_TRUE(delArchivo.contains("Carpeta")) << delArchivo.join('|').toStdString();
            EXPECT_EQ(enIngles(delArchivo, ajenos), QStringList());
        });
    EXPECT_EQ(abierta.clase, "QPrintDialog");
    EXPECT_EQ(abierta.titulo, "Imprimir");
    EXPECT_FALSE(aceptado);  // closed: cancelled
}

}  // namespace
