// The answers that delete a section's working rows: the rows are counted
// first, the user is asked once per section that has some, and the answer
// then runs in one all-or-nothing operation. A refusal or a failure puts
// the previous answer back without deleting anything.
#include <QStringList>
#include <optional>

#include "comun/datos/escritura.h"
#include "comun/esquema/clave.h"
#include "comun/esquema/esquema.h"
#include "comun/mensajes/mensajes.h"
#include "formulario/declaracion/frmkxi.h"
#include "formulario/shell/comunes.h"
#include "formulario/shell/estado.h"

namespace declaracion {

namespace {

// Restores the deletion mode when a run or a re-apply ends, however it ends.
template <class T>
class Restaura {
public:
    // The old value goes into antes_ before nuevo overwrites v, and the destructor writes it back,
    // so v must outlive this object.
    Restaura(T& v, T nuevo) : v_(v), antes_(v) { v_ = nuevo; }
    ~Restaura() { v_ = antes_; }
    Restaura(const Restaura&) = delete;
    Restaura& operator=(const Restaura&) = delete;

private:
    T& v_;
    T antes_;
};

}  // namespace

// The count and the delete are both built here from the same description, so the rows asked about
// are picked by the same conditions as the rows removed. Values join p in the order of their
// placeholders, the key's first. With neither key nor condition there is no WHERE and the
// statement covers the whole table.
QString FrmKXI::sentenciaFilas(const FilasBorrado& f, const QString& inicio,
                               datos::Parametros& p) const {
    const esquema::Tabla* t = esquema::busca(QString::fromLatin1(f.tabla));
    QString sql = inicio + esquema::ident(t ? t->nombre : QString::fromLatin1(f.tabla));
    QStringList condiciones;
    if (f.porClave) {
        const esquema::ClaveDeclaracion k{.docId = RucDeclarante(),
                                          .periodo = estado::Ejercicio,
                                          .formulario = estado::Formulario,
                                          .correl = QString()};
        condiciones << k.condicion();
        p << k.parametros();
    }
    if (!f.condicion.isEmpty()) {
        // The parentheses keep an OR inside the condition under the key: "key AND a OR b" would
        // read as "(key AND a) OR b" and reach other declarations' rows.
        condiciones << (f.porClave ? "(" + f.condicion + ")" : f.condicion);
        p << f.parametros;
    }
    if (!condiciones.isEmpty()) sql += QStringLiteral(" WHERE ") + condiciones.join(" AND ");
    return sql;
}

int FrmKXI::CuentaFilas(const FilasBorrado& f) const {
    datos::Parametros p;
    const QString sql = sentenciaFilas(f, QStringLiteral("SELECT COUNT(*) FROM "), p);
    return estado::Base().escalar(sql, p).toInt();
}

bool FrmKXI::BorradoSuprimido() const { return Cargando || modoBorrado_ == ModoBorrado::Suprimido; }

// While suppressed it reports success with nothing deleted, so callers carry on as if done.
// Outside a run the delete executes at once and a failure is only returned.
bool FrmKXI::BorraFilas(const FilasBorrado& f) {
    if (BorradoSuprimido()) return true;
    // after the first failure of a run the rest would only roll back too
    if (modoBorrado_ == ModoBorrado::EnCurso && falloBorrado_) return false;
    datos::Parametros p;
    const QString sql = sentenciaFilas(f, QStringLiteral("DELETE FROM "), p);
    const bool bien = comunes::EjecutaSQL(sql, p);
    // Remembered so that the run is undone even if the answer ignores the false returned here.
    if (!bien && modoBorrado_ == ModoBorrado::EnCurso) falloBorrado_ = true;
    return bien;
}

void FrmKXI::Reaplica(const std::function<void()>& cuerpo) {
    Restaura<ModoBorrado> modo(modoBorrado_, ModoBorrado::Suprimido);
    if (cuerpo) cuerpo();
}

void FrmKXI::refrescaSecciones(const std::vector<SeccionBorrado>& secciones) {
    for (const SeccionBorrado& s : secciones)
        for (const auto& [datos, grilla] : s.refresca) {
            controles::ControlDatos* dc = Datos(QString::fromLatin1(datos));
            auto* g = Control<controles::GrillaDatos>(QString::fromLatin1(grilla));
            if (!dc || !g || dc->RecordSource().isEmpty()) continue;
            // Caught per grid: one failed refresh does not keep the others from being read again.
            try {
                dc->Refresh();
                g->Refresh();
            } catch (const datos::ErrorBase& e) {
                controles::PunteroNormal();
                comunes::MuestraErrorSQL(e);
            }
        }
}

FrmKXI::FinBorrado FrmKXI::RespuestaConBorrado(const std::vector<SeccionBorrado>& secciones,
                                               const std::function<void()>& respuesta,
                                               const std::function<void()>& siRechaza,
                                               const std::function<void()>& siFalla) {
    // A call nested in a run asks nothing and joins the outer operation; Hecho here only means the
    // answer ran, as the outer call judges any failure.
    if (BorradoSuprimido() || modoBorrado_ == ModoBorrado::EnCurso) {
        respuesta();
        return FinBorrado::Hecho;
    }
    // Every question before the first step: no box waits inside the run.
    try {
        for (const SeccionBorrado& s : secciones) {
            int filas = 0;
            for (const FilasBorrado& f : s.filas) filas += CuentaFilas(f);
            // With 0, 3 and 2 rows in three sections, two questions appear; a no to the second
            // leaves the first section's rows in place too.
            if (filas == 0) continue;
            controles::PunteroNormal();
            if (mensajes::MsgBox(s.pregunta, mensajes::vbYesNo + mensajes::vbQuestion,
                                 windowTitle()) != mensajes::vbYes) {
                // An ErrorBase thrown while restoring lands in the catch below and ends as
                // Fallido.
                Reaplica(siRechaza);
                return FinBorrado::Rechazado;
            }
        }
    } catch (const datos::ErrorBase& e) {
        controles::PunteroNormal();
        comunes::MuestraErrorSQL(e);
        Reaplica(siFalla);
        return FinBorrado::Fallido;
    }

    bool fallo = false;
    {
        std::optional<datos::ErrorBase> error;
        {
            // Destruction runs backwards: the flag and the mode are restored first, then the
            // operation ends. The flag must therefore be read inside this block.
            datos::TodoONada op(estado::Base());
            Restaura<ModoBorrado> modo(modoBorrado_, ModoBorrado::EnCurso);
            Restaura<bool> marca(falloBorrado_, false);
            try {
                respuesta();
            } catch (const datos::ErrorBase& e) {
                error.emplace(e);
            }
            fallo = falloBorrado_ || error.has_value();
            if (fallo)
                op.deshace();
            else
                op.confirma();
        }  // the boxes held back show here, after the end
        if (error) {
            controles::PunteroNormal();
            comunes::MuestraErrorSQL(*error);
        }
    }
    // This waits until the undo is over, so siFalla works on the restored rows.
    if (fallo) Reaplica(siFalla);
    refrescaSecciones(secciones);
    return fallo ? FinBorrado::Fallido : FinBorrado::Hecho;
}

}  // namespace declaracion
