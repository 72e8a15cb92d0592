// The table definitions, written as the schema states them. Families are
// written once, by their stored table; the working and history twins follow
// from the family rules unless the definition says otherwise.
#include "comun/esquema/definicion.h"

namespace esquema::def {

// Owner columns and owner key; "#DP"/"#KP" spell Periodo with a capital, as
// those tables are created.
//   #D  tip_doc_d Byte, doc_id_d Text(15), periodo Text(6), formulario Text(4)
//   #K  tip_doc_d, doc_id_d, periodo, formulario

// Core tables of the suite. The suite creates them, dbinstall never does;
// their columns are every column the system reads or writes.
const std::vector<DefFamilia>& nucleo() {
    // Built once, on the first call; other threads that arrive meanwhile wait for it. The
    // designated initialisers must keep the order in which DefFamilia declares its fields, and a
    // field left out takes its default. Adjacent literals join with nothing between them, so a
    // piece that is followed by another has to carry the comma and space itself. CAB writes its
    // columnasH in full: 16 columns against the 12 of columnas, the extra ones being correl,
    // norden, fec_env and control. A column added to CAB's columnas therefore has to be added to
    // columnasH by hand as well.
    static const std::vector<DefFamilia> d = {
        {.nombre = "CONT",
         .columnas = "Tip_doc_d Byte, Doc_id_d Text(15), Tipo_Persona Text(1), Nombre Text(100), "
                     "Tipo_Ingreso Integer, Usuario Text(20)",
         .clave = "Tip_doc_d, Doc_id_d",
         .orden = "A"},
        {.nombre = "CLAVES",
         .columnas = "Usuario Text(20), Nombre Text(60), tipo Text(1)",
         .clave = "Usuario",
         .orden = "A"},
        {.nombre = "CAB",
         .columnas = "#D, fec_pro Date, bcolibrad Text(3), nrocheque Text(15), cheque Text(15), "
                     "Efectivo Text(15), estado Integer, rectifica Text(1), cnumero Text(6)",
         .clave = "#K",
         .orden = "AH",
         .correlTras = "formulario",
         // the sending adds its order number, date and control value
         .columnasH = "#D, correl Text(3), fec_pro Date, bcolibrad Text(3), nrocheque Text(15), "
                      "cheque Text(15), Efectivo Text(15), estado Integer, rectifica Text(1), "
                      "norden Long, fec_env Date, control Text(20), cnumero Text(6)",
         .control = 5},
        {.nombre = "DET",
         .columnas = "#D, semana Byte, casilla Text(3), i_valor Text(15), idcasilla Text(2), "
                     "estado Byte, cnumero Text(6)",
         .clave = "#K, casilla",
         .orden = "AH",
         .correlTras = "formulario",
         .control = 6,
         .controlH = 7},
        {.nombre = "ACTA",
         .columnas =
             "#D, per_pag Text(6), saluti Text(15), compen Text(15), otrcre Text(15), "
             "pago_r Text(15), pago_iean Text(15), pago_iean_r Text(15), tipo_asist Text(1), "
             "factor Double, cnumero Text(6)",
         .clave = "#K, per_pag, tipo_asist",
         .orden = "AH",
         .correlTras = "formulario",
         .control = 6},
        {.nombre = "SPOOL",
         .columnas = "CodRep Text(6), Secuencia Text(6), Archivo Text(12), Fecha Date, "
                     "Usuario Text(20), TIP_DOC_D Integer, Doc_id_d Text(15)",
         .clave = "CodRep, Secuencia",
         .orden = "A"},
        {.nombre = "PARAM",
         .columnas = "Numero Text(3), Argumento Text(20), Funcion Text(255), Correl_param Text(10)",
         .clave = "Numero, Argumento",
         .orden = "A"},
        {.nombre = "ERROR",
         .columnas = "CodError Text(4), DescError Text(255)",
         .clave = "CodError",
         .orden = "A"},
        {.nombre = "Reportes",
         .columnas = "CodRep Text(6), DescRep Text(100), Activo Integer",
         .clave = "CodRep",
         .orden = "A"},
        {.nombre = "envio_t",
         .columnas = "formulario Text(4), tabla_o Text(30), tabla_d Text(30), tabla_ext Text(30), "
                     "indice Byte, obliga Byte, c_tip_doc_d Byte, c_doc_id_d Integer, "
                     "c_Formulario Integer, c_periodo Integer, c_estado Integer, c_envio Integer, "
                     "c_semana Integer",
         .clave = "formulario, tabla_o",
         .orden = "A"},
    };
    // Every call returns the same vector. It is const and lives until the program ends, so
    // references to its entries stay valid and callers need no copy. The entries here with orden
    // "AH" (CAB, DET, ACTA) set correlTras, and those with "A" leave it out; a new entry should
    // keep to that pairing.
    return d;
}

namespace {
// Shared by the two FKXEMOV_IME entries of formulario(), one with orden "A" and one with "H", so
// an edit here changes both. The list comes to 18 columns: the four of #D, then semana, casilla
// and claseact, ten amounts from saldoini to SaldoFin, and cnumero. correl is not written here,
// because the "H" entry asks for it through correlTras = "semana"; for that the list has to keep a
// column named semana. The amounts are Text(15), not numbers, so code that adds them up has to
// convert them first.
constexpr const char* kMovIme =
    "#D, semana Byte, casilla Text(3), claseact Text(2), saldoini Text(15), AdiCompMej Text(15), "
    "AdiAportes Text(15), AdiCosto Text(15), AdiIncMayorVal Text(15), AdiIncRevVol Text(15), "
    "AdiOtras Text(15), RetVentas Text(15), RetOtros Text(15), SaldoFin Text(15), cnumero Text(6)";
// The counterpart of kMovIme for the two FKXEMOVDA_IME entries, again one with orden "A" and one
// with "H". It opens with the same seven columns, which lets both lists share kClaveMov, but has
// eleven amounts instead of ten and so 19 columns in all. saldoini, RetVentas and SaldoFin appear
// in both lists; AdiAportes and RetOtros have no match here, while Deprec and CarDPTotCarPer are
// found only here. Code that handles both tables therefore can't assume that an amount sits at the
// same position in each.
constexpr const char* kMovDaIme =
    "#D, semana Byte, casilla Text(3), claseact Text(2), saldoini Text(15), Deprec Text(15), "
    "CarDPSaldoIni Text(15), CarDPCompMej Text(15), CarDPCosto Text(15), "
    "CarDPIncMayorVal Text(15), CarDPIncRevVol Text(15), CarDPOtras Text(15), "
    "CarDPTotCarPer Text(15), RetVentas Text(15), SaldoFin Text(15), cnumero Text(6)";
// Key of the four entries built on kMovIme and kMovDaIme. It comes to seven columns, the four of
// #K and these three, so one owner can hold several rows for the same semana and casilla as long
// as claseact differs. Each name has to exist in both column lists: renaming claseact in only one
// of them would leave the other table's key naming a column it lacks.
constexpr const char* kClaveMov = "#K, semana, casilla, claseact";

// The tail shared by the two column lists of FKZABALANCE: 18 columns, of which the first 16 are
// Text(20) amounts, followed by indica and cnumero. It holds no owner column and no codigo,
// because the two lists begin differently and each puts its own start in front. The text opens
// with a column name and ends without a comma, so whatever goes before it has to end in ", " and
// nothing can follow it without adding one. A column added here reaches both lists at once, which
// keeps their amounts the same and in the same order.
constexpr const char* kBalance =
    "saldos_ini_d Text(20), saldos_ini_h Text(20), mov_ejerci_d Text(20), mov_ejerci_h Text(20), "
    "suma_mayor_d Text(20), suma_mayor_h Text(20), saldo_deudor Text(20), saldo_acreed Text(20), "
    "tran_cance_d Text(20), tran_cance_h Text(20), cuenta_bal_a Text(20), cuenta_bal_p Text(20), "
    "result_nat_p Text(20), result_nat_g Text(20), impli_niif_d Text(20), impli_niif_h Text(20), "
    "indica Text(1), cnumero Text(6)";

// Mining concessions and hydrocarbon lots share one layout; %1 is the
// concession or lot column, %2 the loss column.
constexpr const char* kAnexoSector =
    "#D, nro_anexo Byte, %1 Text(15), des_activ_rel Text(40), fec_firma_conv Date, "
    "fec_vigen_conv Date, num_plazo_dura Text(3), mto_tot_activo Text(15), mto_tot_pasivo "
    "Text(15), "
    "mto_tot_patrim Text(15), mto_vtas_netas Text(15), mto_cost_vntas Text(15), "
    "mto_otros_ingr Text(15), mto_rei_positi Text(15), mto_rei_negati Text(15), "
    "mto_otros_gast Text(15), mto_dis_le_rta Text(15), mto_res_utilid Text(15), "
    "mto_res_perdid Text(15), %2 Text(15), mto_adiciones Text(15), mto_deduccione Text(15), "
    "mto_tot_renta Text(15), mto_tot_perdida Text(15), mto_per_ejer_a Text(15), "
    "mto_inv_amazon Text(15), mto_rta_neta_im Text(15), tasa_imp_renta Text(15), "
    "mto_imp_min_renta Text(15), mto_imp_renta Text(15), ind_sistema Text(1), cnumero Text(6)";
}  // namespace

// Returns the form tables' definitions, grouped by the Origen that each entry states: KZI, KZE,
// KZA and then KXE. The first call prepares the texts that can't be plain literals and then the
// vector that uses them; later calls only return it. The statics are initialised from top to
// bottom, so a text has to stand above whatever reads it. Four entries, FKZABALANCE, FKZANODOMIC,
// FKYAADICDEDUC and FKYUDETBAS, use #DP and pair it with #KP in the key; the two marks have to be
// changed together so that the key spells Periodo as the columns do.
const std::vector<DefFamilia>& formulario() {
    // arg with two texts fills %1 and %2 in one pass, so the template's "%1 Text(15)" becomes
    // "nro_concesion Text(15)" and "%2 Text(15)" becomes "mto_perdid_con Text(15)". The result has
    // 35 columns, the four of #D and 31 from the template. The first name is repeated by hand in
    // the key of FKYIMINERIA, "#K, nro_anexo, nro_concesion", and has to change there too. Another
    // % followed by a digit in the template would be taken for a further place to fill, and no
    // argument is given for one.
    static const QString mineria = QString(kAnexoSector).arg("nro_concesion", "mto_perdid_con");
    // The same 35 columns for FKXOHIDROCAR, with nro_lote in second place after the owner columns
    // and mto_per_ot_cnt where the other list has mto_perdid_con. Its key names nro_lote, so the
    // two tables match in layout but not in these two names: a statement written for one fails on
    // the other unless both are swapped.
    static const QString hidrocarburos = QString(kAnexoSector).arg("nro_lote", "mto_per_ot_cnt");
    // The definitions take their column text as const char*, which a QString can't give, so each
    // list is turned into UTF-8 bytes. constData() points into the array's own buffer, ended by a
    // zero byte, and is good only while the array lives and is not modified. Being static and
    // const, these two last as long as the vector below; a temporary, as in
    // mineria.toUtf8().constData(), would be gone at the end of the full expression and leave a
    // dangling pointer. The QStrings above have to be ready first, which their order ensures.
    static const QByteArray mineria8 = mineria.toUtf8(), hidrocarburos8 = hidrocarburos.toUtf8();
    // Column list of the stored balance: the four owner columns with Periodo in capitals, codigo,
    // and the 18 of kBalance, 23 in all. The key "#KP, codigo" rests on the two parts written here
    // and allows one row per codigo for each owner. The QByteArray around the first literal is
    // needed because two const char* can't be added with +. The type is spelt out so that a
    // finished array is kept, whose constData() the entry then uses.
    static const QByteArray balanceA = QByteArray("#DP, codigo Text(6), ") + kBalance;
    // Column list for columnasT of FKZABALANCE, 20 columns: codigo, descrip and the 18 of
    // kBalance. With no owner columns, its rows can't tell which declaration they belong to, so
    // the table can hold only one balance at a time. descrip exists only here and not in balanceA,
    // so copying rows from one to the other has to name the columns instead of relying on
    // position: the third column is descrip's neighbour saldos_ini_d in one text and periodo's
    // place in the other.
    static const QByteArray balanceT = QByteArray("codigo Text(6), descrip Text(100), ") + kBalance;

    // Each key names columns of its own list, but letter case may differ: FKXECASEF and FKXEDETVAR
    // declare Casilla and write casilla in the key, so names have to be matched without regard to
    // case. Entries with orden "A" or "T" leave correlTras out and the others set it. Where a
    // columnasT is given next to columnas, as in FKXECASEF with its extra des_nom_razon, the two
    // lists are kept in step by hand. FKYIADMINH and FKYIDEMINH write their numbered columns as a
    // range in braces, {1..44} and {1..10}, instead of one by one.
    static const std::vector<DefFamilia> d = {
        // ---- CreaTablasKZI
        {.origen = Origen::KZI,
         .nombre = "FKZIDONAC",
         .columnas = "#D, tip_donacion Text(3), tip_modalidad Byte, tip_documento Byte, "
                     "num_documento Text(15), des_nom_razon Text(40), fec_donacion Date, "
                     "mto_donacion Text(15), des_donacion Text(30), cnumero Text(6)",
         .clave = "#K, tip_donacion, tip_modalidad, tip_documento, num_documento, fec_donacion",
         .correlTras = "formulario",
         // the modality after the document type, unlike the stored table
         .claveT = "#K, tip_donacion, tip_documento, tip_modalidad, num_documento, fec_donacion"},
        {.origen = Origen::KZI,
         .nombre = "FKZIIDERTA",
         .columnas =
             "#D, semana Byte, correl_rta Integer, cod_renta Text(3), des_renta Text(50), "
             "cod_pais Text(3), des_pais Text(50), ind_convenio Text(1), mto_renta Text(15), "
             "cnumero Text(6)",
         .clave = "#K, semana, correl_rta",
         .correlTras = "semana"},
        // ---- CreaTablasKZE
        {.origen = Origen::KZE,
         .nombre = "FKZECREDITOS",
         .columnas =
             "#D, casilla Text(3), correl_norma Text(5), tip_norma Byte, num_norma Text(15), "
             "tipo Text(1), mto_base_cont Text(15), mto_base_trib Text(15), "
             "mto_credito Text(15), det_credito Text(100), cnumero Text(6)",
         .clave = "#K, casilla, correl_norma, tip_norma, num_norma",
         .correlTras = "formulario"},
        // the assistants' box rows, copied into DET by the save: one row per box
        {.origen = Origen::KZE,
         .nombre = "DET",
         .orden = "T",
         .nombreT = "TMPFKZEDET",
         .columnasT = "#D, semana Byte, casilla Text(3), i_valor Text(15), idcasilla Text(2), "
                      "estado Byte, cnumero Text(6)",
         .claveT = "casilla",
         .controlT = 6},
        {.origen = Origen::KZE,
         .nombre = "FKZEvehic",
         .columnas =
             "#D, semana Byte, cod_categ Text(5), des_placa Text(20), fec_ing Date, mto_adq "
             "Text(15), "
             "cod_condicion Text(2), cod_actividad Text(2), mto_alquiler Text(15), mto_dep "
             "Text(15), "
             "mto_com Text(15), mto_otros Text(15), mto_gasto Text(15), ind_ded_gasto Text(1), "
             "ind_sustitucion Text(1), cod_motivo Text(2), cod_categ_sus Text(5), "
             "des_placa_sus Text(20), fec_ing_sus Date, mto_adq_sus Text(15), "
             "cod_condicion_sus Text(2), cod_actividad_sus Text(2), mto_alquiler_sus Text(15), "
             "mto_dep_sus Text(15), mto_com_sus Text(15), mto_otros_sus Text(15), "
             "mto_gasto_sus Text(15), cnumero Text(6)",
         .clave = "#K, semana, cod_categ, des_placa",
         .correlTras = "semana"},
        {.origen = Origen::KZE,
         .nombre = "FKZEGASINV",
         .columnas =
             "#D, correl_proyecto Integer, ind_beneficio Byte, tip_proyecto Byte, "
             "ind_vinculo Byte, ind_parte Byte, num_ruc Text(11), des_razon Text(40), "
             "num_concytec Text(20), des_centro Text(50), des_proyecto Text(50), "
             "fec_calificacion Date, fec_autorizacion Date, mto_total Text(15), "
             "mto_deducible Text(15), mto_no_deducible Text(15), mto_por_beneficio Text(6), "
             "mto_beneficio Text(15), cnumero Text(6)",
         .clave = "#K, correl_proyecto, ind_beneficio, tip_proyecto",
         .correlTras = "formulario"},
        // ---- CreaTablasKZA
        {.origen = Origen::KZA,
         .nombre = "FKZABALANCE",
         .columnas = balanceA.constData(),
         .clave = "#KP, codigo",
         .orden = "AHT",
         .correlTras = "formulario",
         // the one trial balance being edited, with the account's description
         .columnasT = balanceT.constData(),
         .claveT = ""},
        {.origen = Origen::KZA,
         .nombre = "FKZANODOMIC",
         .columnas = "#DP, Semana Byte, tipo_doc Text(2), nro_doc Text(20), tip_renta Text(2), "
                     "cod_pais Text(4), cod_ubigeo Text(6), tip_via Text(2), des_via Text(25), "
                     "tip_zona Text(2), des_zona Text(25), numero Text(4), kilometro Text(4), "
                     "manzana Text(4), interior Text(4), departamento Text(4), lote Text(4), "
                     "referencia Text(40), mto_tasa Text(6), mto_no_retencion Text(15), "
                     "cnumero Text(6)",
         .clave = "#KP, Semana, tipo_doc, nro_doc, tip_renta",
         .correlTras = "formulario",
         .control = 7,
         .controlT = 7},
        {.origen = Origen::KZA,
         .nombre = "FKZARTAFTEEXT",
         .columnas =
             "#D, casilla Integer, tip_doc_ext Byte, doc_id_ext Text(20), cod_pais Text(4), "
             "mto_impuesto Text(15), mto_alicuota Text(6), cnumero Text(6)",
         .clave = "#K, casilla, tip_doc_ext, doc_id_ext, cod_pais",
         .correlTras = "formulario"},
        {.origen = Origen::KZA,
         .nombre = "FKZAGASINV",
         .columnas = "#D, correl_proyecto Integer, tip_proyecto Byte, ind_vinculo Byte, "
                     "ind_parte Byte, num_ruc Text(11), des_razon Text(40), num_concytec Text(20), "
                     "des_centro Text(50), des_proyecto Text(50), fec_calificacion Date, "
                     "fec_autorizacion Date, mto_total Text(15), mto_deducible Text(15), "
                     "mto_no_deducible Text(15), cnumero Text(6)",
         .clave = "#K, correl_proyecto, tip_proyecto",
         .correlTras = "formulario"},
        {.origen = Origen::KZA,
         .nombre = "FKZAEXPORTA",
         .columnas = "#D, num_dam Text(18), num_factura Text(8), fec_embarque Date, "
                     "mto_dam Text(15), mto_factura Text(15), cnumero Text(6)",
         .clave = "#K, num_dam, num_factura",
         .correlTras = "formulario"},
        {.origen = Origen::KZA,
         .nombre = "FKZAALQUILER",
         .columnas = "#D, correl_pred Integer, tipo_doc Byte, nro_doc Text(15), "
                     "mto_alquiler Text(15), tip_bien Byte, des_bien Text(2), "
                     "des_identificacion Text(50), cod_ubigeo Text(6), tip_via Text(2), "
                     "des_via Text(25), tip_zona Text(2), des_zona Text(25), numero Text(4), "
                     "kilometro Text(4), manzana Text(4), interior Text(4), departamento Text(4), "
                     "lote Text(4), referencia Text(40), num_mes Byte, cnumero Text(6)",
         .clave = "#K, correl_pred",
         .correlTras = "correl_pred",
         .correlClaveTras = "formulario"},
        {.origen = Origen::KZA,
         .nombre = "FKZAVEHIC",
         .columnas = "#D, semana Byte, cod_categ Text(5), des_placa Text(20), fec_ing Date, "
                     "mto_adq Text(15), cod_condicion Text(2), cod_actividad Text(2), "
                     "mto_alquiler Text(15), mto_dep Text(15), mto_man Text(15), mto_rep Text(15), "
                     "mto_com Text(15), mto_gasto Text(15), cnumero Text(6)",
         .clave = "#K, semana, cod_categ, des_placa",
         .correlTras = "semana"},
        {.origen = Origen::KZA,
         .nombre = "FKZAOTRGAS",
         .columnas =
             "#D, nro_anexo Byte, num_conc_lote Text(15), mto_ventas Text(15), "
             "mto_gas_dir Text(15), mto_gas_ind Text(15), mto_tot Text(15), cnumero Text(6)",
         .clave = "#K, nro_anexo, num_conc_lote",
         .correlTras = "formulario",
         .correlClaveTras = "$",
         .trabajoSinCnumero = true},
        {.origen = Origen::KZA,
         .nombre = "FKZACOLDET",
         .columnas =
             "#D, semana Byte, cod_contrato Text(10), tipo_doc Byte, nro_doc Text(15), "
             "tipo Text(2), des_razon Text(100), por_participacion Text(6), cnumero Text(6)",
         .clave = "#K, semana, cod_contrato, tipo_doc, nro_doc, tipo",
         .correlTras = "semana",
         .correlClaveTras = "formulario"},
        {.origen = Origen::KZA,
         .nombre = "FKZACOLCAB",
         .columnas =
             "#D, semana Byte, cod_contrato Text(10), des_contrato Text(100), cnumero Text(6)",
         .clave = "#K, semana, cod_contrato",
         .correlTras = "semana",
         .correlClaveTras = "$"},
        // ---- CreaTablasKXE: fixed assets, casilla details, additions, chart of accounts
        {.origen = Origen::KXE,
         .nombre = "FKXEMOV_IME",
         .columnas = kMovIme,
         .clave = kClaveMov,
         .orden = "A",
         .control = 7},
        {.origen = Origen::KXE,
         .nombre = "FKXEMOVDA_IME",
         .columnas = kMovDaIme,
         .clave = kClaveMov,
         .orden = "A",
         .control = 7},
        {.origen = Origen::KXE,
         .nombre = "FKXEMOV_IME",
         .columnas = kMovIme,
         .clave = kClaveMov,
         .orden = "H",
         .correlTras = "semana"},
        {.origen = Origen::KXE,
         .nombre = "FKXEMOVDA_IME",
         .columnas = kMovDaIme,
         .clave = kClaveMov,
         .orden = "H",
         .correlTras = "semana"},
        {.origen = Origen::KXE,
         .nombre = "FKXECASEF",
         .columnas = "#D, semana Byte, Casilla Text(3), tipo_doc Byte, nro_doc Text(15), "
                     "tipo_des Text(1), des_apellido_p Text(20), des_apellido_m Text(20), "
                     "des_nombres Text(20), des_razon Text(40), saldo Text(15), cnumero Text(6)",
         .clave = "#K, semana, casilla, tipo_doc, nro_doc",
         .correlTras = "semana",
         .columnasT = "#D, semana Byte, Casilla Text(3), tipo_doc Byte, nro_doc Text(15), "
                      "tipo_des Text(1), des_nom_razon Text(60), des_apellido_p Text(20), "
                      "des_apellido_m Text(20), des_nombres Text(20), des_razon Text(40), "
                      "saldo Text(15), cnumero Text(6)"},
        {.origen = Origen::KXE,
         .nombre = "FKXEGNDOMRRTA",
         .columnas = "#D, semana Byte, tipo_doc Text(15), nro_doc Text(15), cod_denom Text(2), "
                     "mto_tasa Text(10), mto_base Text(15), mto_gasto_costo Text(15), "
                     "mto_retenc Text(15), cnumero Text(6)",
         .clave = "#K, semana, tipo_doc, nro_doc, cod_denom",
         .correlTras = "semana"},
        {.origen = Origen::KXE,
         .nombre = "FKYAADICDEDUC",
         .columnas = "#DP, anexo Text(3), casilla Text(3), tipo Text(1), mto_base_cont Text(15), "
                     "mto_base_trib Text(15), mto_adic_deduc Text(15), cnumero Text(6)",
         .clave = "#KP, anexo, casilla",
         .orden = "AHT",
         .correlTras = "formulario"},
        {.origen = Origen::KXE,
         .nombre = "FKYABALCUEN",
         .columnas = "formulario Text(4), plan Text(1), codigo Text(6), descrip Text(100), "
                     "indica Text(1)",
         .clave = "formulario, plan, codigo",
         .orden = "A"},
        {.origen = Origen::KXE,
         .nombre = "FKYUGASREP",
         .columnas = "#D, semana Byte, tipo_doc Byte, nro_doc Text(15), des_razon Text(100), "
                     "mto_anual Text(15), cnumero Text(6)",
         .clave = "#K, semana, tipo_doc, nro_doc",
         .correlTras = "semana"},
        {.origen = Origen::KXE,
         .nombre = "FKYUDETBAS",
         .columnas = "#DP, semana Byte, cas_adi Text(3), cas_det Text(3), tipo Text(1), "
                     "mes_base Byte, mto_base_mes Text(15), cnumero Text(6)",
         .clave = "#KP, semana, cas_adi, cas_det, mes_base",
         .correlTras = "semana"},
        {.origen = Origen::KXE,
         .nombre = "FKXEDETVAR",
         .columnas = "#D, Casilla Text(3), nro_ruc Text(11), des_razon Text(40), monto Text(15), "
                     "cnumero Text(6)",
         .clave = "#K, casilla, nro_ruc",
         .correlTras = "formulario"},
        // ---- CreaTablasKXE: mining, hydrocarbons and supporting records
        {.origen = Origen::KXE,
         .nombre = "FKYIMINERIA",
         .columnas = mineria8.constData(),
         .clave = "#K, nro_anexo, nro_concesion",
         .correlTras = "formulario"},
        {.origen = Origen::KXE,
         .nombre = "FKXOHIDROCAR",
         .columnas = hidrocarburos8.constData(),
         .clave = "#K, nro_anexo, nro_lote",
         .correlTras = "formulario"},
        {.origen = Origen::KXE,
         .nombre = "FKYIADMINH",
         .columnas = "#D, nro_anexo Byte, num_conc_lote Text(15), mto_adicion_{1..44} Text(15), "
                     "mto_adicion_tot Text(15), cnumero Text(6)",
         .clave = "#K, nro_anexo, num_conc_lote",
         .correlTras = "formulario"},
        {.origen = Origen::KXE,
         .nombre = "FKYIDEMINH",
         .columnas = "#D, nro_anexo Byte, num_conc_lote Text(15), mto_deduc_{1..10} Text(15), "
                     "mto_deduc_tot Text(15), cnumero Text(6)",
         .clave = "#K, nro_anexo, num_conc_lote",
         .correlTras = "formulario"},
        {.origen = Origen::KXE,
         .nombre = "FKYECREDITOS",
         .columnas = "#D, casilla Text(3), tip_norma Byte, num_norma Text(15), anho_norma Text(4), "
                     "art_norma Text(5), tipo Text(1), mto_base_cont Text(15), "
                     "mto_base_trib Text(15), mto_credito Text(15), cnumero Text(6)",
         .clave = "#K, casilla, tip_norma, num_norma, anho_norma, art_norma",
         .correlTras = "formulario"},
        {.origen = Origen::KXE,
         .nombre = "FKXESOCIOS",
         .columnas = "#D, tipo_socio Text(2), tipo_doc_socio Byte, nro_doc_socio Text(15), "
                     "des_nom_razon Text(40), fec_nac_socio Date, cod_pais Text(4), "
                     "porcentaje Text(6), fec_cosnt_socio Date, cnumero Text(6)",
         .clave = "#K, tipo_socio, tipo_doc_socio, nro_doc_socio",
         .correlTras = "formulario"},
        {.origen = Origen::KXE,
         .nombre = "FKXEMERMAS",
         .columnas = "#D, ind_inf_tecnico Byte, num_inf_tecnico Text(15), fec_inf_tecnico Date, "
                     "tip_documento Byte, num_documento Text(15), des_nom_razon Text(40), "
                     "num_colegiatura Text(15), mto_merma Text(15), cnumero Text(6)",
         .clave = "#K, ind_inf_tecnico, num_inf_tecnico, tip_documento, num_documento",
         .correlTras = "formulario"},
        {.origen = Origen::KXE,
         .nombre = "FKXEDESMEDROS",
         .columnas = "#D, num_corr_desm Integer, ind_destruccion Byte, tip_documento Byte, "
                     "num_documento Text(15), des_ape_nom Text(40), id_juzg_paz Text(20), "
                     "fec_com_vorka Date, fec_destruccion Date, mto_desmedro Text(15), "
                     "cnumero Text(6)",
         .clave = "#K, num_corr_desm, ind_destruccion, tip_documento, num_documento, id_juzg_paz",
         .correlTras = "formulario"},
        {.origen = Origen::KXE,
         .nombre = "FKXEREGALIAS",
         .columnas = "#D, tip_documento Byte, num_documento Text(15), des_ape_nom Text(40), "
                     "fec_contrato Date, mto_regalia Text(15), cnumero Text(6)",
         .clave = "#K, tip_documento, num_documento, fec_contrato",
         .correlTras = "formulario"},
        {.origen = Origen::KXE,
         .nombre = "FKXEPEREXTRA",
         .columnas = "#D, num_corr_perd Integer, fec_perd_extra Date, ind_perd_cub Text(1), "
                     "ind_hech_delic Text(1), fec_res_judic Date, ind_ident_juz Text(1), "
                     "ind_hech_inut Text(1), mto_caso_fort Text(15), mto_del_comet Text(15), "
                     "cnumero Text(6)",
         .clave = "#K, num_corr_perd",
         .correlTras = "formulario"},
        {.origen = Origen::KXE,
         .nombre = "FKXUOPERFIN",
         .columnas = "#D, ind_tipo_oper Byte, correl_cont Integer, ind_plazo Text(1), "
                     "tip_documento Byte, num_documento Text(15), des_nom_razon Text(40), "
                     "fec_ini_contrato Date, fec_fin_contrato Date, cnumero Text(6)",
         .clave = "#K, ind_tipo_oper, correl_cont",
         .correlTras = "formulario"},
        {.origen = Origen::KXE,
         .nombre = "FKYEDONAC",
         .columnas = "#D, tip_donacion Byte, tip_documento Byte, num_documento Text(15), "
                     "des_nom_razon Text(40), fec_donacion Date, mto_donacion Text(15), "
                     "des_donacion Text(30), cnumero Text(6)",
         .clave = "#K, tip_donacion, tip_documento, num_documento, fec_donacion",
         .correlTras = "formulario"},
        // ---- CreaTablasKXE: assistant rows and the last annex tables
        // dropped and created anew on every run
        {.origen = Origen::KXE,
         .nombre = "ACTA",
         .orden = "T",
         .columnasT = "per_pag Text(6), saluti Text(15), compen Text(15), otrcre Text(15), "
                      "pago_r Text(15), pago_iean Text(15), pago_iean_r Text(15), "
                      "tipo_asist Text(1), factor Double",
         .claveT = "per_pag, tipo_asist"},
        {.origen = Origen::KXE,
         .nombre = "FKXODISLEG",
         .columnas = "#D, nro_anexo Byte, num_conc_lote Text(15), mto_tra Text(15), "
                     "mto_com Text(15), mto_pat Text(15), mto_inv Text(15), mto_dis Text(15), "
                     "mto_tot Text(15), cnumero Text(6)",
         .clave = "#K, nro_anexo, num_conc_lote",
         .orden = "AHT",
         .correlTras = "formulario",
         .trabajoSinCnumero = true},
        {.origen = Origen::KXE,
         .nombre = "EFCONTROLNS",
         .columnas = "#D, semana Integer, nomarc Text(50), rutarc Text(255), tamarc Long, "
                     "tab_d Text(50), marca Text(255), cnum Text(20), indice Byte, "
                     "num_tuplas Text(15), cnumero Text(6)",
         .clave = "#K, semana, nomarc",
         .orden = "A"},
        {.origen = Origen::KXE,
         .nombre = "FKXUOTRAS",
         .columnas = "#D, nro_anexo Byte, num_conc_lote Text(15), tip_adi_ded Byte, "
                     "tip_norma Byte, num_norma Text(15), mto_credito Text(15), cnumero Text(6)",
         .clave = "#K, nro_anexo, num_conc_lote, tip_adi_ded, tip_norma, num_norma",
         .correlTras = "formulario",
         .trabajoSinCnumero = true},
        {.origen = Origen::KXE,
         .nombre = "FKXUDESUSO",
         .columnas =
             "#D, cod_activo Text(2), num_inf_tecnico Text(15), fec_inf_tecnico Date, "
             "tip_documento Byte, num_documento Text(15), des_nom_razon Text(40), "
             "num_colegiatura Text(15), fec_desuso Date, mto_bien Text(15), cnumero Text(6)",
         .clave = "#K, cod_activo, num_inf_tecnico, tip_documento, num_documento",
         .correlTras = "formulario",
         .correlClaveTras = "doc_id_d"},
        {.origen = Origen::KXE,
         .nombre = "FKXUREOEMP",
         .columnas = "#D, casilla Text(3), nro_ruc Text(11), des_razon Text(40), "
                     "des_ape_pat Text(20), des_ape_mat Text(20), des_nombres Text(20), "
                     "mto_total Text(15), cnumero Text(6)",
         .clave = "#K, casilla, nro_ruc",
         .correlTras = "formulario"},
    };
    // nombre alone doesn't identify an entry. FKXEMOV_IME and FKXEMOVDA_IME occur twice in this
    // list, with orden "A" and then "H", and DET and ACTA occur here with "T" and in nucleo() with
    // "AH". Code that looks a family up by name has to take orden into account or it may stop at
    // the wrong entry. The two "T" entries fill columnasT and claveT and leave columnas and clave
    // out, so a reader of this list can't count on columnas being set.
    return d;
}

}  // namespace esquema::def
