// Model 347 on the Access fixtures: the demo company's file, field by field,
// and the edge cases of the "casos" data directory, named by register line.
#include <gtest/gtest.h>

#include "comun347.h"

namespace {

using pruebas::Campos;
using pruebas::FilaAuxiliar;
using pruebas::RegistroDe;

const std::string kCeros15(15, '0');

struct Exportacion {
    pruebas::DirTemporal datos, salida;
    modelos::ContextoEmpresa ctx;
    modelos::Parametros347 p;
    pruebas::InformeAnota informe;
    std::vector<std::string> registros;

    bool Prepara(const char* fixture, int empresa) {
        if (!pruebas::CopiaFixture(fixture, datos.Ruta())) return false;
        ctx = modelos::SeleccionaEmpresa(datos.Texto(), empresa, 2023);
        p = pruebas::Parametros2023(salida.Ruta());
        p.NombreEmpresa = ctx.Fila.Nombre;
        return true;
    }
    void Exporta() {
        auto ruta = modelos::Exporta347(ctx, p, informe);
        EXPECT_EQ(ruta, salida.Ruta() / "OP2023.347");
        registros = pruebas::Registros347(ruta);
    }
    std::map<std::string, std::string> Fila(const std::string& clave, const std::string& nif) {
        return FilaAuxiliar(*ctx.BaseEmpresa, clave, nif);
    }
    std::map<std::string, std::string> Registro(const std::string& clave, const std::string& nif) {
        std::string r = RegistroDe(registros, clave, nif);
        EXPECT_FALSE(r.empty()) << clave << " " << nif << " no está en el fichero";
        return r.empty() ? std::map<std::string, std::string>{} : Campos(r);
    }
};

#define PREPARA(e, fixture, empresa)    \
    if (!(e).Prepara(fixture, empresa)) \
        GTEST_SKIP() << "No están las bases de prueba en " << MODELOS_FIXTURES;

// Key, NIF and yearly amount of every declared party of company 7 of 2023, in
// file order; computed from demo.json.
struct Declarado {
    const char* clave;
    const char* nif;
    const char* importe;
};
const Declarado kDeclaradosDemo[] = {
    {"A", "25145700F", "000000001162800"}, {"A", "A15462088", "000000001139940"},
    {"A", "A60327517", "000000000341443"}, {"A", "A96228374", "000000000427111"},
    {"A", "A96688551", "000000001678383"}, {"A", "A98304439", "000000000799040"},
    {"A", "A98617442", "000000004247914"}, {"A", "B12951950", "000000001088011"},
    {"A", "B24146029", "000000002149235"}, {"A", "B30565287", "000000000401887"},
    {"A", "B44117208", "000000002313611"}, {"A", "B46930350", "000000000415234"},
    {"A", "B85122513", "000000000911606"}, {"A", "B96012448", "000000000884484"},
    {"A", "B96601554", "000000000445200"}, {"A", "B96617352", "000000000725607"},
    {"A", "B97611313", "000000002937600"}, {"A", "B97686638", "000000004088310"},
    {"A", "B98059702", "000000000690871"}, {"A", "B98885700", "000000001177614"},
    {"A", "F23105042", "000000001023338"}, {"A", "F46111613", "000000000893341"},
    {"B", "06917256Y", "000000001024202"}, {"B", "12702984S", "000000000683050"},
    {"B", "42073569Z", "000000001750496"}, {"B", "44963881P", "000000000909255"},
    {"B", "47214543M", "000000000690993"}, {"B", "47414190N", "000000000490835"},
    {"B", "71859940M", "000000000791456"}, {"B", "A53386553", "000000005067862"},
    {"B", "A96992599", "000000008775572"}, {"B", "A98890874", "000000007124207"},
    {"B", "B03203932", "000000001903982"}, {"B", "B12613733", "000000001345918"},
    {"B", "B16730194", "000000002343407"}, {"B", "B46057741", "000000006458703"},
    {"B", "B46837779", "000000000698681"}, {"B", "B65679110", "000000002245667"},
    {"B", "B96527817", "000000000873491"}, {"B", "B96894183", "000000000998177"},
    {"B", "B97333579", "000000001592363"}, {"B", "B97475941", "000000001596252"},
    {"B", "B98326879", "000000000981420"}, {"B", "E46385563", "000000000672878"},
    {"B", "E96693676", "000000001285054"}, {"B", "G03364106", "000000001381744"},
    {"B", "Q4604745B", "000000000488048"}, {"B", "Q9663151J", "000000001967502"},
    {"B", "X2831627M", "000000000398051"}, {"B", "X9409806T", "000000000455646"},
    {"B", "Y8801483H", "000000000484102"},
};

// The declarant record with its count of declared parties and their total.
std::string Declarante(const std::string& nif, const std::string& nombre, const char* declarados,
                       const char* signoYTotal) {
    return "1347"
           "2023" +
           modelos::AjustaTexto(nif, 9) + modelos::AjustaTexto(modelos::Utf8ACp1252(nombre), 40) +
           "T" + std::string(9, '0') + std::string(40, ' ') + std::string(13, '0') + "  " +
           std::string(13, '0') + declarados + signoYTotal + std::string(9, '0') + " " + kCeros15 +
           std::string(315, ' ');
}

TEST(Modelo347Demo, FicheroDeLaEmpresa7De2023) {
    Exportacion e;
    PREPARA(e, "demo", 7);
    e.Exporta();
    EXPECT_TRUE(e.informe.avisos.empty());
    EXPECT_EQ(e.informe.maximo, 1 + 595 + 394);
    EXPECT_EQ(e.informe.avance, e.informe.maximo);

    ASSERT_EQ(e.registros.size(), 1 + std::size(kDeclaradosDemo));
    // 51 parties; their amounts above add up to 854215.94.
    EXPECT_EQ(e.registros[0], Declarante("B97169023", "SUMINISTROS HOSTELEROS PEÑALVER, S.L.",
                                         "000000051", " 000000085421594"));
    for (std::size_t i = 0; i < std::size(kDeclaradosDemo); ++i) {
        auto c = Campos(e.registros[i + 1]);
        EXPECT_EQ(c["CLAVE_OPERACION"], kDeclaradosDemo[i].clave) << i;
        EXPECT_EQ(c["NIF_DECLARADO"], kDeclaradosDemo[i].nif) << i;
        EXPECT_EQ(c["SIGNO_IMPORTE"] + c["IMPORTE"], std::string(" ") + kDeclaradosDemo[i].importe)
            << kDeclaradosDemo[i].nif;
    }

    // NIF written "25.145.700-F"; every quarter the same rent; province from COD_PROVINCIA.
    const std::string ibanez =
        "23472023B9716902325145700F         JOSE MARIA IBA\xD1"
        "EZ SOLER                 D03   A "
        "000000001162800  " +
        kCeros15 + " " + kCeros15 + "0000" + " 000000000290700 " + kCeros15 + " 000000000290700 " +
        kCeros15 + " 000000000290700 " + kCeros15 + " 000000000290700 " + kCeros15 +
        std::string(17, ' ') + "    " + kCeros15 + std::string(201, ' ');
    EXPECT_EQ(RegistroDe(e.registros, "A", "25145700F"), ibanez);
}

TEST(Modelo347Demo, RegistrosCampoACampo) {
    Exportacion e;
    PREPARA(e, "demo", 7);
    e.Exporta();

    // Reverse charge on received invoices: only the bases count.
    auto isp = e.Registro("A", "B12951950");
    EXPECT_EQ(isp["NOMBRE"], "REFORMAS Y CONSTRUCCIONES BENLLOCH, S.L.");
    EXPECT_EQ(isp["CODIGO_PROVINCIA"], "12");
    EXPECT_EQ(isp["IMPORTE"], "000000001088011");
    EXPECT_EQ(isp["SIGNO_1T"] + isp["IMPORTE_1T"], " " + kCeros15);
    EXPECT_EQ(isp["IMPORTE_2T"], "000000000953740");
    EXPECT_EQ(isp["IMPORTE_3T"], "000000000134271");
    EXPECT_EQ(isp["SUJETO_PASIVO"], "X");
    EXPECT_EQ(isp["CRITERIO_CAJA"], " ");

    // Only cash-criterion invoices: no quarter, the collected part apart.
    auto caja = e.Registro("B", "B98326879");
    EXPECT_EQ(caja["IMPORTE"], "000000000981420");
    for (const char* t : {"IMPORTE_1T", "IMPORTE_2T", "IMPORTE_3T", "IMPORTE_4T"})
        EXPECT_EQ(caja[t], kCeros15) << t;
    EXPECT_EQ(caja["CRITERIO_CAJA"], "X");
    EXPECT_EQ(caja["SIGNO_CRITERIO_CAJA"] + caja["IMPORTE_CRITERIO_CAJA"], " 000000000631824");

    // Cash above 6000; the apostrophe of the name is kept.
    auto bar = e.Registro("B", "71859940M");
    EXPECT_EQ(bar["NOMBRE"], "BAR CA' PEPETA                          ");
    EXPECT_EQ(bar["IMPORTE_METALICO"] + bar["EJERCICIO_METALICO"], "0000000007914562023");
    EXPECT_EQ(bar["IMPORTE_4T"], "000000000129251");

    // "44963881 P" in the register: the blank inside goes, the NIF fits.
    auto martí = e.Registro("B", "44963881P");
    EXPECT_EQ(martí["NOMBRE"], "RESTAURANTE CAN MARTI                   ");
    EXPECT_EQ(martí["IMPORTE_1T"], "000000000165027");

    // "B46057741" and "B-46057741" are one party; credit notes lower the quarters.
    auto catering = e.Registro("B", "B46057741");
    EXPECT_EQ(catering["NOMBRE"], "CATERING ALCAÑIZ EVENTOS, S.L.          ");
    EXPECT_EQ(catering["IMPORTE_2T"], "000000001037376");

    // A name of more than 40 characters is cut.
    auto asador = e.Registro("B", "B16730194");
    EXPECT_EQ(asador["NOMBRE"], "RESTAURANTE ASADOR LOS HERMANOS PEÑALVER");
    EXPECT_EQ(asador["CODIGO_PROVINCIA"], "16");
}

TEST(Modelo347Demo, TablaAuxiliarQuedaEnElAlmacen) {
    Exportacion e;
    PREPARA(e, "demo", 7);
    e.Exporta();
    auto& con = *e.ctx.BaseEmpresa;
    const std::vector<std::string> columnas = {"ID",
                                               "TIPO",
                                               "MODELO",
                                               "EJERCICIO",
                                               "NIFDECLARANTE",
                                               "NIFDECLARADO",
                                               "NIFREPRESENTANTE",
                                               "NOMBRE",
                                               "TIPOHOJA",
                                               "CODIGOPROVINCIA",
                                               "CODIGOPAIS",
                                               "CLAVECODIGO",
                                               "IMPORTE",
                                               "RESTO",
                                               "EFECTIVO",
                                               "Imp_1Tri",
                                               "Imp_2Tri",
                                               "Imp_3Tri",
                                               "Imp_4Tri",
                                               "Imp_Cri_Caja",
                                               "Op_Cri_Caja",
                                               "Op_Suj_Pas"};
    EXPECT_EQ(con.Columnas("AuxiliarRegistrosIvaExportacion"), columnas);
    auto indices = con.Indices("AuxiliarRegistrosIvaExportacion");
    ASSERT_EQ(indices.size(), 1u);
    EXPECT_EQ(indices[0].nombre, "Indice");
    EXPECT_EQ(indices[0].columnas, (std::vector<std::string>{"CLAVECODIGO", "NIFDECLARADO"}));
    EXPECT_TRUE(indices[0].unico);
    EXPECT_TRUE(indices[0].primario);

    // Every pair stays, also those below the threshold; issued rows first.
    EXPECT_EQ(con.CuentaFilas("AuxiliarRegistrosIvaExportacion"), 68);
    auto primera = e.Fila("B", "B97475941");
    EXPECT_EQ(primera["ID"], "1");
    EXPECT_EQ(primera["TIPO"], "2");
    EXPECT_EQ(primera["MODELO"], "347");
    EXPECT_EQ(primera["EJERCICIO"], "2023");
    EXPECT_EQ(primera["NIFDECLARANTE"], "B97169023");
    EXPECT_EQ(primera["NIFREPRESENTANTE"], "");
    EXPECT_EQ(primera["TIPOHOJA"], "D");
    EXPECT_EQ(primera["CODIGOPAIS"], "<null>");
    EXPECT_EQ(primera["RESTO"], "<null>");
    EXPECT_EQ(e.Fila("A", "25145700F")["ID"], "44");
    EXPECT_EQ(e.Fila("B", "13861332Z")["IMPORTE"], "2947.35");

    auto caja = e.Fila("B", "B98326879");
    EXPECT_EQ(caja["Imp_1Tri"], "<null>");
    EXPECT_EQ(caja["Imp_4Tri"], "<null>");
    EXPECT_EQ(caja["Imp_Cri_Caja"], "6318.24");
    EXPECT_EQ(caja["Op_Cri_Caja"], "1");
    EXPECT_EQ(caja["Op_Suj_Pas"], "0");
    EXPECT_EQ(e.Fila("B", "B16730194")["NOMBRE"], "Restaurante Asador Los Hermanos Peñalver");
}

// A later run reuses what the first worked out about the registers' order:
// it writes the same file and the same scratch rows.
TEST(Modelo347Casos, UnaSegundaEjecucionIgualALaPrimera) {
    Exportacion e;
    PREPARA(e, "casos", 1);
    e.Exporta();
    // Both registers' orders are kept, also when they were read at the same time.
    {
        auto kept = e.ctx.BaseEmpresa->Selecciona(
            "SELECT count(*) FROM _modelos_origen WHERE clave LIKE 'recuerdo:orden%'");
        ASSERT_TRUE(kept.Siguiente());
        EXPECT_EQ(kept.Entero(0), 2);
    }
    const auto registros = e.registros;
    const auto fila = e.Fila("B", "B12345674");
    e.ctx = modelos::SeleccionaEmpresa(e.datos.Texto(), 1, 2023);
    e.Exporta();
    EXPECT_EQ(e.registros, registros);
    EXPECT_EQ(e.Fila("B", "B12345674"), fila);
}

// Company 1 of "casos": each check names the register lines it is about.
TEST(Modelo347Casos, LineasDeLaEmpresa1) {
    Exportacion e;
    PREPARA(e, "casos", 1);
    e.Exporta();
    EXPECT_TRUE(e.informe.avisos.empty());
    EXPECT_EQ(e.registros.size(), 22u);
    pruebas::TotalesCuadran(e.registros);

    // E 000101: exactly the threshold 3005.06 is written, province 28 from 28013;
    // E 000102: 3005.05 is not, but its row stays in the table.
    EXPECT_EQ(e.Registro("B", "B84733708")["IMPORTE"], "000000000300506");
    EXPECT_EQ(e.Registro("B", "B84733708")["CODIGO_PROVINCIA"], "28");
    EXPECT_TRUE(RegistroDe(e.registros, "B", "B64592223").empty());
    EXPECT_EQ(e.Fila("B", "B64592223")["IMPORTE"], "3005.05");

    // E 000105 and R 000101: the same NIF in both registers gives two rows.
    EXPECT_EQ(e.Registro("B", "B85623593")["IMPORTE"], "000000000484000");
    EXPECT_EQ(e.Registro("A", "B85623593")["IMPORTE"], "000000000363000");

    // E 000106-000109: hyphen, dots, leading and trailing blanks: one party;
    // the first line in index order (000106) gives the name and province 46.
    auto munoz = e.Fila("B", "B96123369");
    EXPECT_EQ(munoz["NOMBRE"], "Muñoz & Cía, S.L.");
    EXPECT_EQ(munoz["CODIGOPROVINCIA"], "46");
    EXPECT_EQ(munoz["IMPORTE"], "4301");
    EXPECT_EQ(munoz["Imp_1Tri"], "1210");
    EXPECT_EQ(munoz["Imp_2Tri"], "2970");
    EXPECT_EQ(munoz["Imp_3Tri"], "<null>");
    EXPECT_EQ(munoz["Imp_4Tri"], "121");
    EXPECT_EQ(e.Registro("B", "B96123369")["NOMBRE"], "MUÑOZ & CIA, S.L.                       ");

    // E 000131 and R 000102: kind 6 adds the bases, not the total.
    EXPECT_EQ(e.Fila("B", "B96680426")["IMPORTE"], "5000");
    EXPECT_EQ(e.Fila("A", "B96680426")["IMPORTE"], "3500");
    EXPECT_EQ(e.Registro("A", "B96680426")["SUJETO_PASIVO"], "X");

    // E 000110 (cash criterion) and 000111 (ordinary, Q2).
    auto caja = e.Fila("B", "B03118841");
    EXPECT_EQ(caja["IMPORTE"], "6050");
    EXPECT_EQ(caja["Imp_Cri_Caja"], "3000");
    EXPECT_EQ(caja["Imp_1Tri"], "<null>");
    EXPECT_EQ(caja["Imp_2Tri"], "1210");
    EXPECT_EQ(e.Registro("B", "B03118841")["CRITERIO_CAJA"], "X");

    // E 000112: only cash-criterion invoices; the quarters read as zeros.
    auto soloCaja = e.Registro("B", "B12780458");
    for (const char* t : {"1T", "2T", "3T", "4T"})
        EXPECT_EQ(soloCaja[std::string("SIGNO_") + t] + soloCaja[std::string("IMPORTE_") + t],
                  " " + kCeros15);
    EXPECT_EQ(soloCaja["IMPORTE_CRITERIO_CAJA"], "000000000363000");

    // Province: E 000113 COD_PROVINCIA 45 over postal 28080; 000114 account
    // missing; 000115 postal AD500; 000203 postal "8001" read as 80; 000204 no postal.
    EXPECT_EQ(e.Registro("B", "B80785934")["CODIGO_PROVINCIA"], "45");
    EXPECT_EQ(e.Registro("B", "B46381299")["CODIGO_PROVINCIA"], "00");
    EXPECT_EQ(e.Registro("B", "B98397672")["CODIGO_PROVINCIA"], "00");
    EXPECT_EQ(e.Registro("B", "A65769895")["CODIGO_PROVINCIA"], "80");
    EXPECT_EQ(e.Registro("B", "A96242037")["CODIGO_PROVINCIA"], "00");

    // E 000116 on HFecha is in (Q4); 000117 the day after and 000118 the day before are not.
    auto limite = e.Fila("B", "B46692554");
    EXPECT_EQ(limite["IMPORTE"], "3630");
    EXPECT_EQ(limite["Imp_4Tri"], "3630");

    // E 000119 is not marked: only 000120 counts, below the threshold.
    EXPECT_EQ(e.Fila("B", "B98593742")["IMPORTE"], "1210");

    // E 000121/000122: a credit note in Q2 gives the sign N.
    auto abono = e.Registro("B", "B96816749");
    EXPECT_EQ(abono["SIGNO_2T"] + abono["IMPORTE_2T"], "N000000000121000");
    EXPECT_EQ(abono["SIGNO_1T"] + abono["IMPORTE_1T"], " 000000000605000");
    // E 000123: a negative yearly amount is kept in the table, never written.
    EXPECT_EQ(e.Fila("B", "B46249306")["IMPORTE"], "-4840");
    EXPECT_TRUE(RegistroDe(e.registros, "B", "B46249306").empty());

    // Centres and journals (E 000124-000128): ZZZZZ, "zz" and journal "zzzz"
    // are outside the default range; ZZZZ and an empty centre inside.
    EXPECT_EQ(e.Fila("B", "B58078056")["IMPORTE"], "3630");

    // E 000129/000130: Ç is kept; the name comes from the first line.
    EXPECT_EQ(RegistroDe(e.registros, "B", "B46608089").substr(35, 40),
              modelos::AjustaTexto("COMER\xC7 \xC7"
                                   "A VA, S.L.",
                                   40));

    // E 000203: cash of exactly 6000 is written as zeros; 000204: 6000.01 is written.
    EXPECT_EQ(e.Registro("B", "A65769895")["IMPORTE_METALICO"], kCeros15);
    EXPECT_EQ(e.Registro("B", "A96242037")["IMPORTE_METALICO"], "000000000600001");

    // E 000219: a name of more than 40 characters is cut in the table.
    EXPECT_EQ(e.Fila("B", "B16577413")["NOMBRE"], "Restaurante Asador Los Hermanos Peñalver");

    // R 000103: Ñ stays, the parentheses become blanks.
    EXPECT_EQ(RegistroDe(e.registros, "A", "B96839246").substr(35, 18),
              "PE\xD1"
              "A HERMANOS  SL ");

    // R 000521-000523: the NIF "37208666-W", whatever the account's blanks.
    EXPECT_EQ(e.Fila("A", "37208666W")["IMPORTE"], "2676");
    EXPECT_EQ(e.Fila("A", "37208666W")["CODIGOPROVINCIA"], "08");
}

TEST(Modelo347Casos, SinMarcarEntranTodas) {
    Exportacion e;
    PREPARA(e, "casos", 1);
    e.p.SoloMarcadas = false;
    e.Exporta();
    // E 000119 joins 000120; E 000209-000213 (no Cif) make a row of their own.
    EXPECT_EQ(e.Registro("B", "B98593742")["IMPORTE"], "000000000726000");
    EXPECT_EQ(e.Fila("B", "")["IMPORTE"], "1585");
    EXPECT_EQ(e.registros.size(), 24u);
    pruebas::TotalesCuadran(e.registros);
}

TEST(Modelo347Casos, EmpresaSinColumnaDeProvincia) {
    Exportacion e;
    PREPARA(e, "casos", 2);
    e.Exporta();
    ASSERT_EQ(e.registros.size(), 5u);
    pruebas::TotalesCuadran(e.registros);
    // The declarant's name is cut to 40 and normalised like every text field.
    EXPECT_EQ(e.registros[0].substr(8, 49),
              "A08279846DISTRIBUCIONES PE\xD1"
              "ALARA Y ASOCIADOS DEL ");
    // E 000007: province 80 from postal "8001"; R 000001: 75 from 75002; R 000011: 46.
    EXPECT_EQ(e.Registro("B", "B63550222")["CODIGO_PROVINCIA"], "80");
    EXPECT_EQ(e.Registro("A", "FR4751234")["CODIGO_PROVINCIA"], "75");
    EXPECT_EQ(e.Registro("A", "B46742185")["CODIGO_PROVINCIA"], "46");
    // E 000005: cash 6000.4 is above 6000 and written with its cents.
    EXPECT_EQ(e.Registro("B", "B64492127")["IMPORTE_METALICO"], "000000000600040");
}

}  // namespace
