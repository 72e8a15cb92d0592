#pragma once
// The rows a connection has changed, net of what it wrote back: from its
// start it keeps each row written through the connection as it was, and
// asked, it compares those rows with what they hold now. A row written again
// with the values it had (updated alike, deleted and inserted again, inserted
// and deleted) counts for nothing, and so does one that differs only in
// columns the caller leaves out. A table without a key has no row to
// compare: once written it counts as changed. What other connections write
// is not looked at.
//
//   datos::CambiosNetos netos(base, [](const QString& tabla, int columna) { ... });
//   ... writes ...
//   if (netos.hay()) ...
#include <QString>
#include <functional>
#include <map>
#include <set>

struct sqlite3_session;

namespace datos {

class Base;

class CambiosNetos {
public:
    // A column (by its position) whose change alone does not count.
    using Omitida = std::function<bool(const QString& tabla, int columna)>;
    // Throws ErrorBase when the record cannot begin.
    explicit CambiosNetos(Base& base, Omitida omitida = {});
    ~CambiosNetos();
    CambiosNetos(const CambiosNetos&) = delete;
    CambiosNetos& operator=(const CambiosNetos&) = delete;

    // True when a row differs from what it held at the start or a table
    // without a key was written; also when that cannot be told (a failing
    // read, the connection closed, a write under a pause).
    bool hay() const;

    // While one stands, the connection's records keep nothing, and whatever
    // is written meanwhile and stands at its end counts as changed (what a
    // rollback took back does not): a writer of many rows (an import, the
    // save) spares their keeping.
    class Pausa {
    public:
        explicit Pausa(Base& base);
        ~Pausa();
        Pausa(const Pausa&) = delete;
        Pausa& operator=(const Pausa&) = delete;
        // What was written under it until now is the writer's own record,
        // not the data (an import's report row): it does not count.
        void descuenta();

    private:
        Base& base_;
        qint64 inicio_;
    };

private:
    friend class Base;
    void suelta();  // the connection closes
    static int anota(void* yo, const char* tabla);

    struct Lectura;
    bool cuenta(const void* cambios, int largo) const;

    Base* base_;
    Omitida omitida_;
    sqlite3_session* sesion_ = nullptr;
    int pausas_ = 0;              // the pauses standing since before it began
    bool enPausa_ = false;        // written under a pause
    qint64 inicio_;               // the connection's row changes at the start
    std::set<QString> escritas_;  // the tables written since
    // the answer for the connection's row changes it was worked out at
    mutable qint64 visto_ = -1;
    mutable bool hay_ = false;
    mutable std::map<QString, bool> conClave_;
};

}  // namespace datos
