#pragma once

// The kill tests' children: this same test program run again under one test
// filter, on a fresh copy of the installed database in a folder of its own
// (with its KOLPA.INI, so that a program's Main finds them too), told through
// the environment where its database and folder are and after which
// statement it dies.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <csignal>
#include <utility>
#include <vector>

#include "comun/config/config.h"
#include "pruebas/suite_prueba.h"

namespace pruebas {

// The child's statements, counted on each connection traced with Cuenta (a
// SQLITE_TRACE_STMT callback); it is killed as statement `en` (from 0)
// starts, never while `en` is negative.
struct Muerte {
    static inline long sentencias = 0;
    static inline long en = -1;
    static int Cuenta(unsigned, void*, void*, void*) {
        if (en >= 0 && sentencias >= en) raise(SIGKILL);
        ++sentencias;
        return 0;
    }
};

class Hijos {
public:
    struct Variables {
        const char* base;
        const char* carpeta;
        const char* muerte;
    };
    Hijos(QString filtro, Variables v) : filtro_(std::move(filtro)), v_(v) {
        suite_.cierraBase();
        plantilla_ = suite_.archivoBase();
    }
    // A new folder with its RPT/, TMP/, KOLPA.INI and copy of the database.
    QString carpeta(const QString& nombre) {
        const QString c = trabajo_.filePath(nombre);
        QDir().mkpath(c + "/RPT");
        QDir().mkpath(c + "/TMP");
        EXPECT_TRUE(QFile::copy(plantilla_, c + "/kolpa.db"));
        for (const auto& [clave, valor] : {std::pair<QString, QString>{"SysPath", c + "/"},
                                           {"DBPath", c + "/"},
                                           {"DBName", "kolpa.db"},
                                           {"SysUser", "USUARIO"}})
            config::EscribePerfil(config::SeccionOpciones, clave, valor, c + "/KOLPA.INI");
        return c;
    }
    void inicia(QProcess& p, const QString& carpeta, long k,
                const std::vector<std::pair<QString, QString>>& mas = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(v_.base, carpeta + "/kolpa.db");
        env.insert(v_.carpeta, carpeta);
        env.insert(v_.muerte, QString::number(k));
        env.insert("KOLPA_INI", carpeta + "/KOLPA.INI");
        for (const auto& [nombre, valor] : mas) env.insert(nombre, valor);
        p.setProcessEnvironment(env);
        p.start(QFileInfo("/proc/self/exe").canonicalFilePath(), {"--gtest_filter=" + filtro_});
    }

private:
    pruebas::SuitePrueba suite_{{.instalar = true}};
    QString plantilla_;
    QTemporaryDir trabajo_;
    QString filtro_;
    Variables v_;
};

// Waits for the child's line (false when it ends or stays silent first).
inline bool EsperaLinea(QProcess& p, const QByteArray& linea) {
    for (;;) {
        while (!p.canReadLine())
            if (!p.waitForReadyRead(120000)) return false;
        if (p.readLine().trimmed() == linea) return true;
    }
}

}  // namespace pruebas
