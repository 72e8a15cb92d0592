// The compiled reference data against the counts and layouts it must keep.
#include <gtest/gtest.h>

#include <QMap>
#include <QSet>
#include <map>

#include "Inserta/referencia/referencia.h"

using referencia::LeeDatos;

namespace {

// Joins both parts in the order the loaders write them, so the tests can check the chart as a
// whole, including the order across the join.
std::vector<QStringList> plan() {
    auto a = LeeDatos("plan_cuentas");
    auto b = LeeDatos("plan_cuentas_adic");
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

// Checks the shape of the whole chart. The table's cells add up to the 1285 rows, so a change to
// the data has to update the total, the table and the type counts together.
TEST(DatosReferencia, PlanDeCuentasTieneLasCuentasDeCadaClaseYLargo) {
    const auto filas = plan();
    ASSERT_EQ(filas.size(), 1285u);
    // rows by class (index) and number of digits 2..6
    const int esperado[9][5] = {{2, 4, 38, 0, 0},     {0, 14, 74, 88, 0},  {0, 29, 40, 104, 0},
                                {0, 0, 51, 167, 0},   {0, 25, 78, 103, 0}, {0, 15, 17, 0, 0},
                                {0, 18, 131, 138, 4}, {0, 12, 71, 57, 0},  {1, 4, 0, 0, 0}};
    int cuenta[9][5] = {};
    std::map<QString, int> tipos;
    // Starts as a null string, which sorts before any code, so the first row passes the order
    // check.
    QString anterior;
    QSet<QString> codigos;
    for (const QStringList& f : filas) {
        // Fatal on purpose: the lines below index the four fields directly.
        ASSERT_EQ(f.size(), 4) << f.join('|').toStdString();
        const QString& codigo = f[1];
        EXPECT_EQ(f[0], "2");
        ASSERT_GE(codigo.size(), 2);
        ASSERT_LE(codigo.size(), 6);
        // digitValue gives -1 for a character that is not a digit, so the two checks after it keep
        // the index inside the nine rows of the table.
        const int clase = codigo[0].digitValue();
        ASSERT_GE(clase, 0);
        ASSERT_LE(clase, 8);
        // The column is the length less 2: "0111" counts in class 0, column 2, the four-digit one.
        ++cuenta[clase][codigo.size() - 2];
        ++tipos[f[3]];
        EXPECT_EQ(f[3], codigo == "89" ? "9" : (clase <= 5 ? "1" : "2")) << codigo.toStdString();
        // The order is that of text, not of numbers: "0111", "013", "04". The comparison is
        // strict, so a repeated code fails here too.
        EXPECT_LT(anterior, codigo) << "order at " << codigo.toStdString();
        anterior = codigo;
        codigos.insert(codigo);
        EXPECT_FALSE(f[2].isEmpty());
        EXPECT_LE(f[2].size(), 100) << codigo.toStdString();
        EXPECT_FALSE(f[2].contains('\'')) << codigo.toStdString();
    }
    for (int c = 0; c < 9; ++c)
        for (int l = 0; l < 5; ++l)
            EXPECT_EQ(cuenta[c][l], esperado[c][l]) << "class " << c << ", " << l + 2 << " digits";
    // Classes 0 to 5 add up to 849 rows. Classes 6 to 8 hold 436, of which "89" alone has type 9,
    // leaving 435.
    EXPECT_EQ(tipos["1"], 849);
    EXPECT_EQ(tipos["2"], 435);
    EXPECT_EQ(tipos["9"], 1);
    // Only the most detailed accounts are rows: no code begins another.
    for (const QString& c : codigos)
        for (int l = 2; l < c.size(); ++l)
            EXPECT_FALSE(codigos.contains(c.left(l))) << c.toStdString();
}

// Fixes where the list is cut: 992 and 293 rows make the 1285. The cut falls inside class 6,
// between "65929" and "6598".
TEST(DatosReferencia, PlanDeCuentasSeReparteEntreLosDosProcedimientos) {
    const auto a = LeeDatos("plan_cuentas");
    const auto b = LeeDatos("plan_cuentas_adic");
    ASSERT_EQ(a.size(), 992u);
    ASSERT_EQ(b.size(), 293u);
    EXPECT_EQ(a.front()[1], "0111");
    EXPECT_EQ(a.back()[1], "65929");
    EXPECT_EQ(b.front()[1], "6598");
    EXPECT_EQ(b.back()[1], "89");
    int uno = 0, dos = 0;
    for (const auto& f : a) (f[3] == "1" ? uno : dos)++;
    // All 849 rows of type 1 are in the first part, together with the first 143 of class 6; the
    // second part holds the other 292 of type 2 and "89".
    EXPECT_EQ(uno, 849);
    EXPECT_EQ(dos, 143);

    // Looked up with value(), so a missing account gives an empty text and fails its comparison
    // instead of stopping the test.
    QMap<QString, QString> d;
    for (const auto* p : {&a, &b})
        for (const auto& f : *p) d[f[1]] = f[2];
    // Texts are compared character by character, with their leading blanks, mixed hyphens and
    // dashes, and uneven capitals. LeeDatos does not trim, so tidying the data file breaks these
    // checks.
    const std::pair<const char*, const char*> dados[] = {
        {"0111", "Bienes en préstamo, custodia y no capitalizables - Bienes en préstamo"},
        {"013", "Activos realizables entregados en consignación"},
        {"04", "Deudoras por el contrario"},
        {"09", "Acreedoras por contra"},
        {"13143", "Facturas, boletas y otros comprobantes por cobrar - En descuento - Asociadas"},
        {"1921",
         "Cuentas por cobrar comerciales – Relacionadas - Facturas, boletas y otros "
         "comprobantes por cobrar"},
        {"11122",
         "Inversiones mantenidas para negociación - Valores emitidos por el sist. "
         "financiero - Valor Razonable"},
        {"65921", "Otros gastos de gestión - Sanciones administrativas - VORKA - Multas"},
        {"65929",
         "Otros gastos de gestión - Sanciones Administr - Otras Entid. del Sect. Pub. Nac."},
        {"6598", " Rei Negativo"},
        {"673121",
         "Intereses por préstamos y otras obligaciones - Otras Entid - Empresas vinculadas"},
        {"673123", "Intereses por préstamos y otras obligaciones-otras entidades-gerentes"},
        {"881", "Impuesto a la renta – Corriente"},
        {"89", " Determinación del resultado del ejercicio"},
        {"101", "Caja"},
    };
    for (const auto& [codigo, texto] : dados)
        EXPECT_EQ(d.value(codigo), QString::fromUtf8(texto)) << codigo;
    // This text sits exactly on the 100-character limit checked above. The size counts characters,
    // not UTF-8 bytes, so an accented letter counts once.
    EXPECT_EQ(d.value("11122").size(), 100);
}

// Each text is a fixed layout: 58 characters of name padded with blanks, then a class of two
// characters aligned to the right.
TEST(DatosReferencia, PaisesConSuNombreYClaseEnSesentaCaracteres) {
    const auto filas = LeeDatos("450");
    const QStringList orden =
        QString(
            "AF, ZA, AX, AL, DZ, DE, AD, AO, AI, AQ, AG, SA, AR, AM, AW, AU, AT, AZ, BS, BH, BD, "
            "BB, BY, BE, BZ, BJ, BM, BT, BO, BQ, BA, BW, BV, BR, BN, BG, BF, BI, CV, KY, KH, CM, "
            "CA, CL, CN, CX, CY, CC, CO, KM, CD, CG, CK, KR, KP, CR, CI, HR, CU, CW, DK, DJ, DO, "
            "DM, EG, SV, AE, EC, ER, ES, EE, US, ET, FK, FO, FJ, FI, FR, GA, GM, GE, GS, GH, GI, "
            "GR, GD, GL, GP, GU, GT, GG, GN, GQ, GW, GY, GF, HT, HM, HN, HK, HU, IM, UM, IN, IO, "
            "ID, IR, IQ, IE, IS, IL, IT, JM, JP, JE, JO, KZ, KE, KG, KI, KW, LA, LS, LV, LB, LR, "
            "LY, LI, LT, LU, MO, MK, MG, MY, MW, MV, ML, MT, MP, MA, MH, MQ, MU, MR, YT, MX, FM, "
            "MD, MC, MN, ME, MS, MZ, MM, NA, NR, NP, NI, NE, NG, NU, NF, NO, NC, NZ, OM, UG, UZ, "
            "PK, PW, PS, PA, PG, PY, NL, PE, PH, PN, PL, PF, PR, PT, QA, SY, CF, RE, RO, GB, RU, "
            "RW, EH, BL, KN, SM, MF, SX, PM, VA, VC, SH, LC, SB, WS, AS, ST, SN, RS, SC, SL, SG, "
            "SK, SI, SO, SD, SS, LK, SE, CH, SR, SJ, SZ, TJ, TW, TZ, TD, CZ, TF, TH, TL, TG, TK, "
            "TO, TT, TN, TM, TC, TR, TV, UA, UY, VU, VE, VG, VI, VN, WF, YE, ZM, ZW")
            .split(", ");
    ASSERT_EQ(orden.size(), 249);
    ASSERT_EQ(filas.size(), 249u);
    // Twelve countries have class 1 and 36 have class 10; the sets do not overlap, so the other
    // 201 of the 249 must have class 0.
    const QSet<QString> clase1 = {"AR", "BO", "BR", "CA", "CL", "CO",
                                  "KR", "EC", "US", "MX", "PT", "CH"};
    const QStringList diez =
        QString(
            "AD AI AG AW BS BH BB BZ BM KY CK DM GI GD GG HK IM JE LR LI LU MV MH "
            "MC MS NR NU PA LC WS SC TO TC VU VG VI")
            .split(' ');
    const QSet<QString> clase10(diez.begin(), diez.end());
    // Guards the test's own list: a code typed twice would shrink the set.
    ASSERT_EQ(clase10.size(), 36);
    QMap<QString, QString> nombre;
    for (size_t i = 0; i < filas.size(); ++i) {
        const QStringList& f = filas[i];
        const QString& k = f[0];
        // Compared position by position, so the rows must keep this order, which is not
        // alphabetical by code.
        EXPECT_EQ(k, orden[int(i)]);
        EXPECT_EQ(f[2], "");
        // Fatal because the cuts below, the last 2 and the first 58 characters, only make sense at
        // the full width.
        ASSERT_EQ(f[1].size(), 60) << k.toStdString();
        const QString clase = clase10.contains(k) ? "10" : clase1.contains(k) ? " 1" : " 0";
        EXPECT_EQ(f[1].right(2), clase) << k.toStdString();
        const QString n = f[1].left(58);
        EXPECT_EQ(n, n.toUpper());
        EXPECT_FALSE(n.contains('\''));
        EXPECT_FALSE(n.startsWith(' '));
        nombre[k] = n.trimmed();
    }
    // This name fills all 58 places, so no blank separates it from its class; the text has to be
    // cut by position, not split at blanks.
    EXPECT_EQ(nombre["GB"].size(), 58);
    EXPECT_EQ(nombre["CI"], "COTE D IVOIRE");
    EXPECT_EQ(nombre["LA"], "LAO PEOPLES DEMOCRATIC REPUBLIC (THE)");
    EXPECT_EQ(nombre["KP"], "KOREA (THE DEMOCRATIC PEOPLES REPUBLIC OF)");
    EXPECT_EQ(nombre["AX"], "ALAND ISLANDS");
    EXPECT_EQ(nombre["CW"], QString::fromUtf8("CURAÇAO"));
    EXPECT_EQ(nombre["RE"], QString::fromUtf8("RÉUNION"));
    EXPECT_EQ(nombre["BL"], QString::fromUtf8("SAINT BARTHÉLEMY"));
    EXPECT_EQ(nombre["EH"], "WESTERN SAHARA*");
}

TEST(DatosReferencia, RentasDeNoDomiciliadosCitanSuArticulo) {
    const auto filas = LeeDatos("604");
    ASSERT_EQ(filas.size(), 45u);
    for (int i = 0; i < 45; ++i) {
        const QStringList& f = filas[size_t(i)];
        // The code is the row's position in two digits, "00" to "44", so a row cannot be inserted
        // or moved without renumbering those after it.
        EXPECT_EQ(f[0], QString::asprintf("%02d", i));
        EXPECT_EQ(f[2], "000");
        EXPECT_GE(f[1].size(), 29);
        EXPECT_LE(f[1].size(), 130);
        // Rows 0 to 19, 20 to 29, 30 to 42 and 43 each cite their own article. Row 44 cites none
        // and is checked by its full text at the end.
        const QString articulo = i <= 19   ? "Art. 9°"
                                 : i <= 29 ? "Art. 10°"
                                 : i <= 42 ? "Art. 12° y 48°"
                                 : i == 43 ? "Art. 13°"
                                           : "";
        if (!articulo.isEmpty()) {
            EXPECT_TRUE(f[1].contains(articulo)) << i;
        }
    }
    // The two no-break spaces belong to the stored text; plain blanks in their place would fail
    // the comparison.
    EXPECT_EQ(filas[17][1],
              QString::fromUtf8("Enajenación de los ADR’s\u00a0 y GDR’s\u00a0 que tengan como "
                                "subyacente acciones emitidas por empresas domiciliadas en "
                                "el país. Art. 9° h)"));
    // The blank at the end is part of the data and shows that fields come back untrimmed.
    EXPECT_TRUE(filas[28][1].endsWith("e) "));
    EXPECT_EQ(filas[44][1], QString::fromUtf8("Rentas No Sujetas a Retención"));
}

// A wrong name must throw: an empty list would let a loader confirm a step that wrote nothing.
TEST(DatosReferencia, UnArchivoAusenteEsUnError) {
    EXPECT_THROW(LeeDatos("no_existe"), std::runtime_error);
}
