#pragma once
// The year's net income from the boxes that follow stored rows: the
// additions (103) and deductions (105) from their detail rows in DET, with
// the snapshot of those rows that the save and the closing put back; 106 and
// 107 with box 120; the compensation of earlier years' losses (108) from the
// loss years' rows in TMPFKZEDET.
//
//   calculo::Memoria memoria;  // kept between keystrokes
//   calculo::Calcular103105(c, memoria, 103);
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <span>
#include <utility>

#include "comun/esquema/contexto.h"
#include "formulario/declaracion/logica/calculos/entorno.h"
#include "formulario/declaracion/logica/vigencia.h"

namespace declaracion::calculo {

// The loss years' balances as box 108 and the taxable income read them.
struct SaldosPerdida {
    std::array<bool, 16> cargada{};  // a year's balance holds an amount (0 is 2002)
    QString texto108;                // their total as box 108 shows it
    QString total;                   // the same as the taxable income reads it
};

// What 103, 105 and 108 work out from stored rows, kept while the database
// is unchanged: the caller keeps one for as long as its boxes live.
struct Memoria {
    Memoria() = default;
    explicit Memoria(std::function<Sello(datos::Base&)> s) : sello(std::move(s)) {}

    Vigente<QString> sumaDetalle[2];  // 103, 105
    Vigente<SaldosPerdida> saldosPerdida;
    Vigente<bool> compensacionesPendientes;
    // The stamp those are kept against, asked at every read (the form reads
    // other connections' commits once a keystroke's cascade); unset, the
    // database's stamp of the moment.
    std::function<Sello(datos::Base&)> sello;

    Sello Sella(datos::Base& base) const { return sello ? sello(base) : Sello::De(base); }
};

// Box 103 or 105 (`caja`; any other number is 105) from its detail rows of
// the open declaration.
void Calcular103105(const Calculo& c, Memoria& m, int caja);

// The snapshot of box 103's or 105's detail rows of the stored declaration
// `ctx` (detail box -> stored i_valor), into `destino`.
void InstantaneaDetalle(const esquema::ContextoDeclaracion& ctx, int caja,
                        std::map<int, QString>& destino);
// Puts both snapshots back as the declaration's detail rows of 103 and 105:
// all or nothing; a failure is shown and leaves DET as it was.
void RestauraDetalles(const esquema::ContextoDeclaracion& ctx, const std::map<int, QString>& cas103,
                      const std::map<int, QString>& cas105);

// Boxes 106 and 107 from 100, 101, 103 and 105, and box 120 opened for a
// loss or closed.
void Calcular106y107(const Calculo& c);
// Box 120 alone, by the same result; nothing when the four boxes are empty.
void Activar120(const Calculo& c);
// Boxes 106 and 107 emptied when 100, 101, 103 and 105 all are; nothing
// while loading.
void RefrescarPor(const Calculo& c);

// What the loss compensation leaves besides box 108: the balances' total
// (the form's TxtTotalSaldo) and which loss years hold a balance.
struct Perdidas {
    QString& totalSaldo;
    std::span<bool, 16> cargada;
};
// Box 108 from the loss years' balances when box 107 shows a loss (then the
// years' compensations still pending are put to 0); the total and the flags
// always. Nothing while loading (Calcular108); Calcular108_2 runs anyway.
void Calcular108(const Calculo& c, Memoria& m, Perdidas p);
void Calcular108_2(const Calculo& c, Memoria& m, Perdidas p);

}  // namespace declaracion::calculo
