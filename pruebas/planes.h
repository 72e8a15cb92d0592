#pragma once
// The query plans of what a job runs: every statement it started on a
// connection (how often), and SQLite's plan of each checked against the
// schema, so that a rule that reads a whole register, or one that reads a
// register once per row through half its key, fails a test.
//
//   pruebas::Sentencias grabadas(base);
//   ... the job ...
//   EXPECT_EQ(pruebas::FallasDePlan(base, grabadas.lista(), {}), QStringList());
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace datos {
class Base;
}

namespace pruebas {

struct Sentencia {
    QString sql;  // as prepared, with its ? marks
    int veces = 0;
};

// Records the statements started on the connection while it lives
// (statements of triggers and SQLite's own schema reads left out).
class Sentencias {
public:
    explicit Sentencias(datos::Base& base);
    ~Sentencias();
    Sentencias(const Sentencias&) = delete;
    Sentencias& operator=(const Sentencias&) = delete;
    std::vector<Sentencia> lista() const;

private:
    static int traza(unsigned tipo, void* yo, void* p, void* x);
    datos::Base& base_;
    std::map<QString, int> veces_;
    std::vector<QString> orden_;
};

// One line per fault: a statement that scans a declaration table (stored,
// working or history twin of a form table) whole; or, among statements run
// more than once, an index search that stops before a key column the
// statement compares with a value, leaving the column before it free.
// `excepciones`: statement texts allowed, each with its reason.
QStringList FallasDePlan(datos::Base& base, const std::vector<Sentencia>& sentencias,
                         const std::map<QString, QString>& excepciones);

}  // namespace pruebas
