// The identification tab's gate on the fake view: state in, the first
// refusal out (its text, sub-tab and focus) or True, every early return
// included.
#include <gtest/gtest.h>

#include "formulario/declaracion/logica/tests/validacion_falsa.h"

using namespace declaracion::validacion;
using namespace declaracion::validacion::prueba;

namespace {

// Every question answered; the Amazon sub-tab hidden, as for most taxpayers.
void Contesta(Falsa& v) {
    // The gate looks at the first 11 characters: 11 blanks followed by a number count as no
    // taxpayer chosen.
    v.pon("CmbRuc", "20100000001 EMPRESA DEMO");
    // The phone, the lists and the numbered boxes are left empty. The gate accepts an empty phone,
    // though it refuses "12345" and even a single blank.
    for (const char* o :
         {"OptITF(0)", "OpRegRenta(1)", "OptPlan(1)", "OptRectifica(0)", "OptActEco(0)",
          "OptDomiciliado(1)", "OptTipoCont(0)", "OptInafectacion(0)", "OptDonaciones(0)",
          "OptConvEstab(0)", "OptContMonExt(0)", "OptDecPagMonExt(1)", "OptBeneficiosTrib(0)",
          "OptMineria(0)", "OptHidrocarburos(0)", "OptReorganizacion(0)", "OptItan(0)",
          "OptItanAnexo(0)"})
        v.elige(o);
    // With sub-tab 4 hidden the gate ends after check 34, so the Amazon questions need no answer
    // here.
    v.ocultas = {{"SSTab2", 4}};
}

template <class... F>
std::function<void(Falsa&)> Con(F... pasos) {
    // The steps are captured by copy because the returned function runs after this call has ended.
    return [=](Falsa& v) { (pasos(v), ...); };
}
// Goes through Falsa::elige, so the siblings go off: Elige("OptRectifica(1)") also undoes the
// OptRectifica(0) that Contesta chose.
auto Elige(const char* o) {
    // Only the pointer is kept, here and in the helpers below, so the argument must live as long
    // as the step; a string literal does.
    return [o](Falsa& v) { v.elige(o); };
}
// Leaves a question unanswered only if given the option that is on: after Contesta,
// Quita("OptPlan(1)") does it, while "OptPlan(0)" would leave the answer in place.
auto Quita(const char* o) {
    return [o](Falsa& v) { v.quita(o); };
}
// Replaces the control's text. An empty text and a blank one are different states, and the checks
// do not agree on them: one blank passes as the benefit's heading in check 23, two blanks fail as
// a legal basis in check 11.
auto Pon(const char* control, const char* t) {
    return [control, t](Falsa& v) { v.pon(control, t); };
}
// Takes the box by number and lets Falsa build the control's name; where a case needs the name
// itself, to disable the box or expect its focus, it writes it out, as in "txtValor(216)".
auto Casilla(int n, const char* t) {
    return [n, t](Falsa& v) { v.casilla(n, t); };
}
// Disables the named control alone; the buttons of one question are separate controls. Case 10
// needs only OptTipoCont(1) disabled for the question to be dropped. In check 25, disabling both
// mining buttons is not enough while the hydrocarbon ones stay open, and the case that passes
// disables all four.
auto Apaga(const char* control) {
    return [control](Falsa& v) { v.deshabilitados.insert(control); };
}
// The Amazon sub-tab shown, the regime claimed with a fiscal domicile there.
auto Amazonia() {
    // Clearing the set shows all the tabs, not just the Amazon one, so a step that hides a tab
    // must come after this one. One "Si" is enough for the gate to go on to the domicile: here the
    // law's, with the location at "No". With both at "No" it lets the user go without looking
    // further. A fixed-assets amount of "0" counts as filled in.
    return Con([](Falsa& v) { v.ocultas.clear(); }, Elige("OptLeyAmazonia(1)"),
               Elige("OptUbicAmazonia(0)"), Elige("OptDomFiscal(1)"), Elige("OptZona(0)"),
               Pon("TxtUbigeo", "160101"), Pon("TxtOfReg", "IQUITOS"), Pon("TxtFicha", "11"),
               Pon("TxtFolio", "22"), Pon("TxtAsiento", "33"), Pon("TxtActFijAmazonia", "0"));
}
auto Reorganiza() {
    // Passes checks 29 to 31, so that a case can break one of them at a time: a type chosen, a
    // date inside the 2018 given to the run, and box 278 filled.
    return Con(Elige("OptReorganizacion(1)"), Pon("cboTipoReorganizacion", "FUSION"),
               Pon("mkeFechaReorganiza", "15/06/2018"), Casilla(278, "2"));
}

// Shared by checks 11 and 14; the expected focus tells them apart, cboBaseLegalExonera or
// cboBaseLegalInafecta.
const QString kBaseLegal = "Seleccione la base legal.";
// Expected when the list holds its "other" entry and the box that should name it has nothing:
// "OTRAS      5" with box 216 for the exoneration, "OTRAS      6" with box 222 for the
// non-taxability.
const QString kOtraBase = "Especifique Otros tipos de base legal.";
// The cases for check 19 mark the limits: 8 and 10 characters pass, 7 and 11 do not. Nine blanks
// have a length between those limits and are still refused, so length alone does not decide.
const QString kConvenio =
    "Registre correctamente el número de orden del formulario con el que comunicó el Convenio "
    "de Estabilidad.";
// One text for three kinds of bad date in check 30: the mask left untouched, a day that does not
// exist (31/02/2018) and a real date outside the year (31/12/2017).
const QString kFecha = "Registre la fecha de reorganización correctamente.";
// In a rectification the plan is asked only with ChkRenta on, and the case with 2 shows that a
// value other than 1 counts as on. With the rectification itself unanswered, check 5 lets the
// missing plan through and check 7 is the one that stops.
const QString kPlan = "Seleccione el Plan Contable utilizado.";

}  // namespace

// The number that opens a case's name is the check it is about. Getting that check's text also
// shows that the earlier ones let the state through. Some cases leave out several answers to pin
// the order: with OptITF(0) and OpRegRenta(1) both off, only the ITF text comes out.
TEST(PreviasIdentificacion, LaPrimeraRespuestaQueFaltaDetieneConSuPestanaYSuFoco) {
    // Has to exist before the first refusal, since it is what records the message boxes the gate
    // raises.
    mensajes::GrabadoraInstalada grabadora;
    // Some expected texts carry values worked out from the fake: both UIT fields of Falsa hold
    // 4150, so check 8 speaks of 300 x 4150 = 1,245,000. The 2018 in the texts is the year given
    // to the Corrida below.
    const struct {
        const char* nombre;
        std::function<void(Falsa&)> estado;
        QString texto;  // "" when the gate lets the user go
        // Index in SSTab2, from 0 to 5; -1 when the refusal leaves the sub-tab alone, and not
        // looked at when texto is empty.
        int subpestana;
        // Empty also when a refusal gives no focus: checks 2 and 3, and checks 29 and 30 when the
        // control that would get it is disabled.
        QString foco;
    } casos[] = {
        {"todo contestado", Con(), "", -1, ""},
        {"1 sin contribuyente en sus 11 primeros", Pon("CmbRuc", "           20100000001"),
         "Debe seleccionar un Contribuyente.", -1, "CmbRuc"},
        {"1 y 6 no miran una declaración abierta",
         Con(Pon("CmbRuc", ""),
             [](Falsa& v) {
                 // With modo at 1 neither the empty taxpayer nor the "N" stops the gate; at 0 the
                 // same "N" is refused by check 6.
                 v.modo = 1;
                 v.registroPermitido = "N";
             }),
         "", -1, ""},
        {"2 ITF", Con(Quita("OptITF(0)"), Quita("OpRegRenta(1)")),
         "Debe contestar si ha efectuado el pago de mas del 15% de sus obligaciones sin utilizar "
         "dinero en efectivo o Medios de Pago.",
         -1, ""},
        {"3 régimen", Quita("OpRegRenta(1)"), "Debe elegir el régimen de renta.", -1, ""},
        {"4 teléfono de 5", Pon("txtTelefono", "12345"),
         "Ingrese su número de teléfono o un número de referencia.", -1, "txtTelefono"},
        {"4 un blanco cuenta", Pon("txtTelefono", " "),
         "Ingrese su número de teléfono o un número de referencia.", -1, "txtTelefono"},
        {"4 teléfono de 6", Pon("txtTelefono", "123456"), "", -1, ""},
        {"5 plan", Quita("OptPlan(1)"), kPlan, -1, "CmdCancelar"},
        {"5 rectificación con ChkRenta 2",
         Con(Elige("OptRectifica(1)"), Quita("OptPlan(1)"),
             [](Falsa& v) { v.valores["ChkRenta"] = 2; }),
         kPlan, -1, "CmdCancelar"},
        {"6 declaración existente", [](Falsa& v) { v.registroPermitido = "N"; },
         "La declaración que desea registrar ya existe, elija la opción modificar declaración o "
         "elija otro contribuyente.",
         -1, "CmbRuc"},
        {"7 rectificación sin respuesta",
         Con(Quita("OptRectifica(0)"), Quita("OptPlan(1)"), Quita("OptActEco(0)")),
         "Indique si la presente declaración rectifica o sustituye a otra.", -1, "CmdCancelar"},
        {"8 300 UIT con la UIT del año", Quita("OptActEco(0)"),
         "Indique si ha obtenido ingresos al 31 de diciembre del 2018 iguales o superiores a S/  "
         "1,245,000 (300 UIT) y se encuentra obligado a declarar el Balance de Comprobación según "
         "la Resolución que aprueba el presente formulario.",
         -1, "CmdCancelar"},
        {"rectificación sin renta: vuelve tras 8",
         Con(Elige("OptRectifica(1)"), Quita("OptPlan(1)"), Quita("OptActEco(0)"),
             Quita("OptDomiciliado(1)"), Quita("OptTipoCont(0)")),
         "", -1, ""},
        {"9 domicilio", Quita("OptDomiciliado(1)"), "Indique la condición de domicilio.", 0,
         "CmdCancelar"},
        {"10 exoneración", Quita("OptTipoCont(0)"),
         "Indique si está exonerado totalmente del Impuesto a la Renta por alguna norma legal.", 2,
         "CmdCancelar"},
        {"10 inhabilitada", Con(Quita("OptTipoCont(0)"), Apaga("OptTipoCont(1)")), "", -1, ""},
        {"11 base legal en blanco", Con(Elige("OptTipoCont(1)"), Pon("cboBaseLegalExonera", "  ")),
         kBaseLegal, 2, "cboBaseLegalExonera"},
        {"12 otra base en blanco",
         Con(Elige("OptTipoCont(1)"), Pon("cboBaseLegalExonera", "OTRAS      5"),
             Casilla(216, " ")),
         kOtraBase, 2, "txtValor(216)"},
        {"12 casilla 216 inhabilitada",
         Con(Elige("OptTipoCont(1)"), Pon("cboBaseLegalExonera", "OTRAS      5"),
             Apaga("txtValor(216)")),
         "", -1, ""},
        {"13 inafectación", Quita("OptInafectacion(0)"),
         "Está Inafecto al Impuesto a la Renta por alguna norma legal.", 2, "CmdCancelar"},
        {"14 base de inafectación vacía", Elige("OptInafectacion(1)"), kBaseLegal, 2,
         "cboBaseLegalInafecta"},
        {"15 otra base de inafectación",
         Con(Elige("OptInafectacion(1)"), Pon("cboBaseLegalInafecta", "OTRAS      6")), kOtraBase,
         2, "txtValor(222)"},
        {"16 donaciones", Quita("OptDonaciones(0)"),
         "Debe seleccionar si está deduciendo gastos por concepto de donaciones según lo dispuesto "
         "en el literal x) del artículo 37° del TUO del Impuesto a la Renta.",
         2, "CmdCancelar"},
        {"17 detalle de donaciones", Con(Elige("OptDonaciones(1)"), Casilla(227, "  ")),
         "Registre información de detalle de Donaciones.", 2, "txtValor(227)"},
        {"18 convenio", Quita("OptConvEstab(0)"), "Indique si tiene o no convenio de estabilidad.",
         2, "CmdCancelar"},
        {"19 orden de 7", Con(Elige("OptConvEstab(1)"), Casilla(224, "1234567")), kConvenio, 2,
         "txtValor(224)"},
        {"19 orden de 11", Con(Elige("OptConvEstab(1)"), Casilla(224, "12345678901")), kConvenio, 2,
         "txtValor(224)"},
        {"19 nueve blancos", Con(Elige("OptConvEstab(1)"), Casilla(224, "         ")), kConvenio, 2,
         "txtValor(224)"},
        {"19 orden de 8", Con(Elige("OptConvEstab(1)"), Casilla(224, "12345678")), "", -1, ""},
        {"19 orden de 10", Con(Elige("OptConvEstab(1)"), Casilla(224, "1234567890")), "", -1, ""},
        {"20 contabilidad en moneda extranjera", Quita("OptContMonExt(0)"),
         "Indique si está autorizado a llevar Contabilidad en Moneda Extranjera.", 2,
         "CmdCancelar"},
        {"21 declaración en moneda extranjera", Quita("OptDecPagMonExt(1)"),
         "Indique si está autorizado a presentar sus Declaraciones de Tributos en Moneda "
         "Extranjera.",
         2, "CmdCancelar"},
        {"22 beneficios", Quita("OptBeneficiosTrib(0)"),
         "Indique si esta acogido o no a Beneficios Tributarios", 2, "CmdCancelar"},
        {"23 rubro vacío", Elige("OptBeneficiosTrib(1)"), "Selecciones el rubro del beneficio.", 2,
         "cboBeneficiosTrib"},
        {"23 un blanco no es vacío",
         Con(Elige("OptBeneficiosTrib(1)"), Pon("cboBeneficiosTrib", " ")), "", -1, ""},
        {"24 otro rubro",
         Con(Elige("OptBeneficiosTrib(1)"), Pon("cboBeneficiosTrib", "OTROS              9"),
             Casilla(201, " ")),
         "Especifique Otros rubros del beneficio.", 2, "txtValor(201)"},
        {"24 casilla 201 inhabilitada",
         Con(Elige("OptBeneficiosTrib(1)"), Pon("cboBeneficiosTrib", "OTROS              9"),
             Apaga("txtValor(201)")),
         "", -1, ""},
        {"25 sin concesiones", Con(Quita("OptMineria(0)"), Quita("OptHidrocarburos(0)")),
         "Indique si tiene concesiones mineras o hidrocarburos.", 3, "CmdCancelar"},
        {"25 no pide lo que no se puede contestar",
         Con(Quita("OptMineria(0)"), Quita("OptHidrocarburos(0)"), Apaga("OptMineria(0)"),
             Apaga("OptMineria(1)"), Apaga("OptHidrocarburos(0)"), Apaga("OptHidrocarburos(1)")),
         "", -1, ""},
        {"25 con los hidrocarburos abiertos",
         Con(Quita("OptMineria(0)"), Quita("OptHidrocarburos(0)"), Apaga("OptMineria(0)"),
             Apaga("OptMineria(1)")),
         "Indique si tiene concesiones mineras o hidrocarburos.", 3, "CmdCancelar"},
        {"25-27 con su pestaña oculta",
         Con(Quita("OptMineria(0)"), Quita("OptHidrocarburos(0)"),
             [](Falsa& v) {
                 // Inserted rather than assigned, so sub-tab 4 stays hidden as Contesta left it.
                 // With sub-tab 3 hidden too, both sector questions may go unanswered; the same
                 // answers with it visible are refused by check 25.
                 v.ocultas.insert({"SSTab2", 3});
             }),
         "", -1, ""},
        {"26 contratos", Con(Elige("OptHidrocarburos(1)"), Casilla(275, "1"), Casilla(276, "1")),
         "Registre información en las casillas 275, 276 y 277.", 3, "txtValor(275)"},
        {"27 concesiones mineras", Elige("OptMineria(1)"),
         "Registre información en la casillas 228.", 3, "txtValor(228)"},
        {"27 un blanco no es vacío", Con(Elige("OptMineria(1)"), Casilla(228, " ")), "", -1, ""},
        {"28 reorganización", Quita("OptReorganizacion(0)"),
         "Indicar si ha participado en un proceso de reorganización de sociedades durante el "
         "ejercicio 2018.",
         5, "CmdCancelar"},
        {"28-34 no corren para un inafecto",
         Con(Elige("OptInafectacion(1)"), Pon("cboBaseLegalInafecta", "LEY          1"),
             Casilla(222, "LEY"), Quita("OptReorganizacion(0)"), Quita("OptItan(0)")),
         "", -1, ""},
        {"29 tipo vacío", Con(Reorganiza(), Pon("cboTipoReorganizacion", "")),
         "Debe seleccionar el tipo de Reorganización", 5, "cboTipoReorganizacion"},
        {"29 lista inhabilitada: sin foco",
         Con(Reorganiza(), Pon("cboTipoReorganizacion", ""), Apaga("cboTipoReorganizacion")),
         "Debe seleccionar el tipo de Reorganización", 5, ""},
        {"30 fecha sin tocar", Con(Reorganiza(), Pon("mkeFechaReorganiza", "__/__/____")), kFecha,
         5, "mkeFechaReorganiza"},
        {"30 31/02 no es fecha", Con(Reorganiza(), Pon("mkeFechaReorganiza", "31/02/2018")), kFecha,
         5, "mkeFechaReorganiza"},
        {"30 fuera del año, caja inhabilitada",
         Con(Reorganiza(), Pon("mkeFechaReorganiza", "31/12/2017"), Apaga("mkeFechaReorganiza")),
         kFecha, 5, ""},
        {"31 empresas vacías", Con(Reorganiza(), Casilla(278, "")),
         "Registre las empresas participantes en la reorganización.", 5, "txtValor(278)"},
        {"31 un 0 no es vacío", Con(Reorganiza(), Casilla(278, "0")), "", -1, ""},
        {"32 ITAN", Quita("OptItan(0)"),
         "Indicar si presentado el Formulario Virtual - QVR KWO del Impuesto Temporal a los "
         "Activos Netos - ITAN.",
         5, "CmdCancelar"},
        {"33 anexo ITAN", Quita("OptItanAnexo(0)"),
         "Indicar si presentó Anexo aprobado por el Reg. del Impuesto Temporal a los Activos Netos "
         "- ITAN ( D.S.N° 025-2005 EF).",
         5, "CmdCancelar"},
        {"34 uso de los pagos", Elige("OptItanAnexo(1)"),
         "Registre como son utilizados los pagos por concepto de Impuesto Temporal a los Activos "
         "Netos - ITAN.",
         5, "CmdCancelar"},
        {"34 con Gasto", Con(Elige("OptItanAnexo(1)"), Elige("chkItanPagos(0)")), "", -1, ""},
        {"pestaña Amazonía oculta: vuelve tras 34",
         Con(Amazonia(), Quita("OptLeyAmazonia(1)"),
             [](Falsa& v) {
                 // Must follow Amazonia(), which empties the set; placed before it, the hiding
                 // would be lost. The same answers with the sub-tab visible are case 35, refused
                 // there.
                 v.ocultas = {{"SSTab2", 4}};
             }),
         "", -1, ""},
        {"Amazonía completa", Amazonia(), "", -1, ""},
        {"35 ley de la Amazonía", Con(Amazonia(), Quita("OptLeyAmazonia(1)")),
         "Señale si tiene acogimiento a la ley de amazonía.", 4, "CmdCancelar"},
        {"36 ubicación", Con(Amazonia(), Quita("OptUbicAmazonia(0)")),
         "Señale si esta ubicado en la amazonía.", 4, "CmdCancelar"},
        {"35 y 36 con sus marcos inhabilitados",
         Con(Amazonia(), Quita("OptLeyAmazonia(1)"), Quita("OptUbicAmazonia(0)"), Apaga("Frame19"),
             Apaga("Frame21")),
         "", -1, ""},
        {"No a ambas: vuelve sin mirar el domicilio",
         Con(Amazonia(), Elige("OptLeyAmazonia(0)"), Quita("OptDomFiscal(1)")), "", -1, ""},
        {"Si por la ubicación",
         Con(Amazonia(), Elige("OptLeyAmazonia(0)"), Elige("OptUbicAmazonia(1)"),
             Quita("OptZona(0)")),
         "Señale la zona a la que corresponde su domicilio.", 4, "CmdCancelar"},
        {"38 ubigeo vacío", Con(Amazonia(), Pon("TxtUbigeo", "")),
         "Señale el ubigeo al que corresponde su zona.", 4, "CmdZona1"},
        {"38 ubigeo en blanco", Con(Amazonia(), Pon("TxtUbigeo", "  ")), "", -1, ""},
        {"39 oficina", Con(Amazonia(), Pon("TxtOfReg", "")), "Ingrese la oficina registral.", 4,
         "TxtOfReg"},
        {"40 ficha", Con(Amazonia(), Pon("TxtFicha", "")), "Ingrese el tomo o ficha.", 4,
         "TxtFicha"},
        {"41 folio", Con(Amazonia(), Pon("TxtFolio", "")), "Ingrese el folio.", 4, "TxtFolio"},
        {"42 asiento", Con(Amazonia(), Pon("TxtAsiento", "")), "Ingrese el asiento.", 4,
         "TxtAsiento"},
        {"43 activos fijos", Con(Amazonia(), Pon("TxtActFijAmazonia", "")),
         "Monto de activos fijos al 31/12/2018 ubicados en la Amazonia.", 4, "TxtActFijAmazonia"},
        {"44 domicilio sin respuesta", Con(Amazonia(), Quita("OptDomFiscal(1)")),
         "Indique si su domicilio fiscal se encuentra ubicado en la Amazonia y coincide con el "
         "lugar donde tiene su administración y contabilidad.",
         4, "CmdCancelar"},
        {"44 domicilio No: sin registros",
         Con(Amazonia(), Elige("OptDomFiscal(0)"), Pon("TxtOfReg", ""), Quita("OptZona(0)")), "",
         -1, ""},
    };
    // The expectations in the loop do not stop the test: a case that fails gives its name and the
    // remaining ones still run.
    for (const auto& k : casos) {
        // New for each case, so neither its changes nor the acts the gate noted reach the next
        // one.
        Falsa f;
        Contesta(f);
        // Comes after Contesta because the steps work by undoing its answers; the other way round,
        // Contesta would put them back.
        k.estado(f);
        // One recorder serves the whole table. Without this, the texts of an earlier refusal would
        // still be there and would spoil the comparison with this case's own.
        grabadora->limpia();
        // Starts with a text of its own so that emptying mensaje would be noticed as well as
        // writing a refusal into it.
        QString mensaje = "anterior", spool;
        short error = 0;
        // The same fake serves as view and as procedures. The year matters here: the texts quote
        // it and check 30 measures the reorganization date against it.
        Corrida c(f, f, {mensaje, error, spool, "/no/existe/", "2018", "0KZO"}, "");
        // The namespace's function, not the fixture's method of the same name: in a plain TEST the
        // member of Validacion does not hide it.
        const bool pasa = Comprueba(PreviasIdentificacion(), c);
        // Nothing is recorded.
        EXPECT_EQ(mensaje, "anterior") << k.nombre;
        EXPECT_EQ(error, 0) << k.nombre;
        EXPECT_TRUE(spool.isEmpty()) << k.nombre;
        // Letting the user go is silent: no message, no tab, no focus, not even the pointer reset.
        // The continue keeps such a case away from the expectations for a refusal.
        if (k.texto.isEmpty()) {
            EXPECT_TRUE(pasa) << k.nombre;
            EXPECT_TRUE(grabadora->textos().isEmpty()) << k.nombre;
            EXPECT_TRUE(f.actos.isEmpty()) << k.nombre;
            continue;
        }
        EXPECT_FALSE(pasa) << k.nombre;
        // Comparing the whole list also proves that a single message came out, so the gate stopped
        // at its first refusal even when the state has several answers missing.
        EXPECT_EQ(grabadora->textos(), QStringList{k.texto}) << k.nombre;
        // The expectations above do not end the case, so it can get here with no box recorded, and
        // then cajas()[0] would read from an empty container.
        if (grabadora->cajas().empty()) continue;
        // The title is the one Falsa::Caption gives, so the gate takes it from the view.
        EXPECT_EQ(grabadora->cajas()[0].titulo, "Formulario 0KZO") << k.nombre;
        EXPECT_EQ(grabadora->cajas()[0].icono(), mensajes::Icono::Critico) << k.nombre;
        // The identification tab first, then the sub-tab; checks 1 to 8
        // leave the sub-tab as it is.
        QStringList actos{"tab SSTab1 0"};
        // 0 is a real sub-tab, the domicile's in check 9, so the test is >= 0 and only -1 means
        // none.
        if (k.subpestana >= 0) actos << QString("tab SSTab2 %1").arg(k.subpestana);
        if (!k.foco.isEmpty()) actos << "foco " + k.foco;
        // Comes last in a refusal, with or without a focus before it: case 29 with its list
        // disabled gives "tab SSTab1 0", "tab SSTab2 5", "puntero".
        actos << "puntero";
        // The order counts as much as the content: a focus asked before its tab was shown would
        // fail here.
        EXPECT_EQ(f.actos, actos) << k.nombre;
    }
}
