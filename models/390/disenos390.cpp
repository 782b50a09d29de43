/*
 * Builds the fixed-width page layouts of model 390 in design DR390e25, the box totals that tie
 * them together, and the paged file format that joins them. Each page is a Diseno made by Pagina:
 * its own fields sit between a shared opening tag with a complementary-page mark and a closing tag
 * at the end. PaginasDe builds the one design once, in a function-local static map keyed by page
 * code, and throws std::logic_error for any other design name. Pagina390, Formulas390 and
 * Formato390Vigente all check the name through PaginasDe before returning their own statics.
 * FormulasDe reads field positions from the built pages, so the totals follow any change to the
 * layouts.
 */
#include "models/390/disenos390.h"

#include <initializer_list>
#include <map>
#include <stdexcept>
#include <utility>

#include "models/vigentes/desarrollador.h"
#include "models/vigentes/pagina_aeat.h"

namespace modelos {
namespace {

using namespace aeat;

// An amount the design's note 2 fixes at zero: the rates of 2025 that have
// no box on the form (0 % quotas, 2 %, 5 % and 7,5 % where no such rate
// applies, surcharges of 0, 0,26, 0,62 and 1 %).
Campo Cero(std::string nombre, int posicion) {
    // The one period runs from year 0 to 9999 and lists seventeen zeros, the width of each amount
    // here: consecutive boxes start 17 positions apart.
    return ImporteN(std::move(nombre), posicion)
        .EnPeriodos({{0, 9999, {}, {std::string(17, '0')}}});
}

// The opening tag of a page, its complementary-page mark, the page's fields,
// and its closing tag.
Diseno Pagina(const char* codigo, int longitud, std::vector<Campo> campos,
              bool complementaria = false) {
    // The opening tag fills positions 1 to 11: "<T" at 1-2, "390" at 3-5, the five-character page
    // code at 6-10 and ">" at 11. The mark sits at 12, so every page's own fields start at 13.
    std::vector<Campo> todos = {
        campo::Constante("Inicio", 1, "<T"), campo::Constante("Modelo", 3, "390"),
        campo::Constante("Pagina", 6, codigo), campo::Constante("FinIdentificador", 11, ">"),
        complementaria ? Codigo("Complementaria", 12, 1) : Reservado("Complementaria", 12, 1)};
    for (Campo& c : campos) todos.push_back(std::move(c));
    // The closing tag is "</T390", the five-character code and ">", 12 characters in all, so it
    // starts at longitud - 11 and ends at longitud. For page 01 (1187) it starts at 1176, just
    // after the reserved block 1026-1175.
    todos.push_back(campo::Constante("Fin", longitud - 11, std::string("</T390") + codigo + ">"));
    return Diseno(longitud, std::move(todos));
}

// Page 01: identification, the year, the yes/no questions (codes "0"/"1", and
// "0" blank, "1" yes, "2" no), statistics and representatives.
std::vector<Campo> Campos01() {
    std::vector<Campo> c = {
        Reservado(13, 1),
        An("Nif", 14, 9),
        An("Apellidos", 23, 60),
        An("NombrePila", 83, 20),
        Num("Ejercicio", 103, 4),
        Reservado(107, 2),
        Codigo("Redeme", 109, 1),
        Codigo("Grupo", 110, 1),
        An("NumeroGrupo", 111, 7),
        Codigo("Dominante", 118, 1),
        Codigo("Dependiente", 119, 1),
        Codigo("GrupoSexies", 120, 1),
        An("NifDominante", 121, 9),
        Codigo("Concurso", 130, 1),
        Codigo("Caja", 131, 1),
        Codigo("DestinatarioCaja", 132, 1),
        Indicador("Sustitutiva", 133, '0'),
        Indicador("SustitutivaConcurso", 134, '0'),
        Codigo("JustificanteAnterior", 135, 13),
        An("Actividad", 148, 40),
        An("ClaveActividad", 188, 3),
        An("Epigrafe", 191, 4),
    };
    // Five further activities of 47 characters each (40 + 3 + 4) at 195, 242, 289, 336 and 383.
    // The last ends at 429, so Modelo347 starts at 430.
    for (int n = 1, pos = 195; n <= 5; ++n, pos += 47) {
        const std::string otra = "Otra" + std::to_string(n);
        c.push_back(An(otra + "Actividad", pos, 40));
        c.push_back(An(otra + "ClaveActividad", pos + 40, 3));
        c.push_back(An(otra + "Epigrafe", pos + 43, 4));
    }
    // The loop variable is a copy because initializer_list elements are const and cannot be moved
    // from. Moving that copy saves a second one.
    for (Campo x : std::initializer_list<Campo>{
             Codigo("Modelo347", 430, 1),
             An("NifConjunta", 431, 9),
             An("NombreConjunta", 440, 37),
             An("NifRepresentante", 477, 9),
             An("NombreRepresentante", 486, 80),
             An("SiglaVia", 566, 2),
             An("Via", 568, 17),
             An("Numero", 585, 5),
             An("Escalera", 590, 2),
             An("Piso", 592, 2),
             An("Puerta", 594, 2),
             An("Telefono", 596, 9),
             An("Municipio", 605, 20),
             An("Provincia", 625, 15),
             An("CodigoPostal", 640, 5),
         })
        c.push_back(std::move(x));
    // Three representatives of 109 characters each (80 + 9 + 8 + 12) at 645, 754 and 863. The last
    // ends at 971, where the reserved block at 972 begins.
    for (int n = 1, pos = 645; n <= 3; ++n, pos += 109) {
        const std::string r = "Representante" + std::to_string(n);
        c.push_back(An(r + "Nombre", pos, 80));
        c.push_back(An(r + "Nif", pos + 80, 9));
        c.push_back(Num(r + "FechaPoder", pos + 89, 8));
        c.push_back(An(r + "Notaria", pos + 97, 12));
    }
    // 972 + 21 = 993, 993 + 13 = 1006 and 1006 + 20 = 1026, so these blocks follow one another
    // without gaps up to 1175.
    c.push_back(Reservado(972, 21));
    c.push_back(Reservado("Sello", 993, 13));
    c.push_back(Codigo("ClienteDesarrollo", 1006, 20));
    c.push_back(Reservado(1026, 150));
    return c;
}

// Page 2
std::vector<Campo> Campos02() {
    // Every box is 17 wide, from 13 up to [34] at 1628. The reserved block 1645-1794 ends just
    // before the closing tag at 1806 - 11 = 1795.
    return {
        ImporteN("[700]", 13),   Cero("[701]", 30),       Cero("[667]", 47),
        Cero("[668]", 64),       ImporteN("[01]", 81),    ImporteN("[02]", 98),
        Cero("[702]", 115),      Cero("[703]", 132),      Cero("[669]", 149),
        Cero("[670]", 166),      ImporteN("[03]", 183),   ImporteN("[04]", 200),
        ImporteN("[05]", 217),   ImporteN("[06]", 234),   ImporteN("[704]", 251),
        Cero("[705]", 268),      Cero("[671]", 285),      Cero("[672]", 302),
        ImporteN("[500]", 319),  ImporteN("[501]", 336),  Cero("[706]", 353),
        Cero("[707]", 370),      Cero("[673]", 387),      Cero("[674]", 404),
        ImporteN("[502]", 421),  ImporteN("[503]", 438),  ImporteN("[504]", 455),
        ImporteN("[505]", 472),  ImporteN("[708]", 489),  Cero("[709]", 506),
        Cero("[675]", 523),      Cero("[676]", 540),      ImporteN("[643]", 557),
        ImporteN("[644]", 574),  Cero("[710]", 591),      Cero("[711]", 608),
        Cero("[677]", 625),      Cero("[678]", 642),      ImporteN("[645]", 659),
        ImporteN("[646]", 676),  ImporteN("[647]", 693),  ImporteN("[648]", 710),
        ImporteN("[712]", 727),  Cero("[713]", 744),      Cero("[679]", 761),
        Cero("[680]", 778),      ImporteN("[07]", 795),   ImporteN("[08]", 812),
        Cero("[714]", 829),      Cero("[715]", 846),      Cero("[681]", 863),
        Cero("[682]", 880),      ImporteN("[09]", 897),   ImporteN("[10]", 914),
        ImporteN("[11]", 931),   ImporteN("[12]", 948),   ImporteN("[13]", 965),
        ImporteN("[14]", 982),   ImporteN("[716]", 999),  Cero("[717]", 1016),
        Cero("[683]", 1033),     Cero("[684]", 1050),     ImporteN("[21]", 1067),
        ImporteN("[22]", 1084),  Cero("[718]", 1101),     Cero("[719]", 1118),
        Cero("[685]", 1135),     Cero("[686]", 1152),     ImporteN("[23]", 1169),
        ImporteN("[24]", 1186),  ImporteN("[25]", 1203),  ImporteN("[26]", 1220),
        ImporteN("[720]", 1237), Cero("[721]", 1254),     Cero("[687]", 1271),
        Cero("[688]", 1288),     ImporteN("[545]", 1305), ImporteN("[546]", 1322),
        Cero("[722]", 1339),     Cero("[723]", 1356),     Cero("[689]", 1373),
        Cero("[690]", 1390),     ImporteN("[547]", 1407), ImporteN("[548]", 1424),
        ImporteN("[551]", 1441), ImporteN("[552]", 1458), ImporteN("[27]", 1475),
        ImporteN("[28]", 1492),  ImporteN("[29]", 1509),  ImporteN("[30]", 1526),
        ImporteN("[649]", 1543), ImporteN("[650]", 1560), ImporteN("[31]", 1577),
        ImporteN("[32]", 1594),  ImporteN("[33]", 1611),  ImporteN("[34]", 1628),
        Reservado(1645, 150),
    };
}

// Page 2 bis
std::vector<Campo> Campos02B() {
    // 21 boxes from 13 to 369, then reserved 370-519. The closing tag of the 531-character page
    // starts at 520.
    return {
        Cero("[663]", 13),      Cero("[664]", 30),      Cero("[691]", 47),
        Cero("[692]", 64),      ImporteN("[35]", 81),   ImporteN("[36]", 98),
        Cero("[665]", 115),     Cero("[666]", 132),     Cero("[693]", 149),
        Cero("[694]", 166),     ImporteN("[599]", 183), ImporteN("[600]", 200),
        ImporteN("[601]", 217), ImporteN("[602]", 234), ImporteN("[41]", 251),
        ImporteN("[42]", 268),  ImporteN("[43]", 285),  ImporteN("[44]", 302),
        ImporteN("[45]", 319),  ImporteN("[46]", 336),  ImporteN("[47]", 353),
        Reservado(370, 150),
    };
}

// Page 3
std::vector<Campo> Campos03() {
    // Boxes from 13 to 1678, then reserved 1679-1828. The closing tag of the 1840-character page
    // starts at 1829.
    return {
        ImporteN("[695]", 13),   ImporteN("[696]", 30),   ImporteN("[190]", 47),
        ImporteN("[191]", 64),   ImporteN("[724]", 81),   ImporteN("[725]", 98),
        ImporteN("[697]", 115),  ImporteN("[698]", 132),  ImporteN("[603]", 149),
        ImporteN("[604]", 166),  ImporteN("[605]", 183),  ImporteN("[606]", 200),
        ImporteN("[48]", 217),   ImporteN("[49]", 234),   ImporteN("[745]", 251),
        ImporteN("[746]", 268),  ImporteN("[506]", 285),  ImporteN("[507]", 302),
        ImporteN("[726]", 319),  ImporteN("[727]", 336),  ImporteN("[747]", 353),
        ImporteN("[748]", 370),  ImporteN("[607]", 387),  ImporteN("[608]", 404),
        ImporteN("[609]", 421),  ImporteN("[610]", 438),  ImporteN("[512]", 455),
        ImporteN("[513]", 472),  Cero("[749]", 489),      Cero("[750]", 506),
        ImporteN("[196]", 523),  ImporteN("[197]", 540),  Cero("[728]", 557),
        Cero("[729]", 574),      Cero("[751]", 591),      Cero("[752]", 608),
        ImporteN("[611]", 625),  ImporteN("[612]", 642),  ImporteN("[613]", 659),
        ImporteN("[614]", 676),  ImporteN("[50]", 693),   ImporteN("[51]", 710),
        Cero("[753]", 727),      Cero("[754]", 744),      ImporteN("[514]", 761),
        ImporteN("[515]", 778),  Cero("[730]", 795),      Cero("[731]", 812),
        Cero("[755]", 829),      Cero("[756]", 846),      ImporteN("[615]", 863),
        ImporteN("[616]", 880),  ImporteN("[617]", 897),  ImporteN("[618]", 914),
        ImporteN("[520]", 931),  ImporteN("[521]", 948),  ImporteN("[757]", 965),
        ImporteN("[758]", 982),  ImporteN("[202]", 999),  ImporteN("[203]", 1016),
        ImporteN("[732]", 1033), ImporteN("[733]", 1050), ImporteN("[759]", 1067),
        ImporteN("[760]", 1084), ImporteN("[619]", 1101), ImporteN("[620]", 1118),
        ImporteN("[621]", 1135), ImporteN("[622]", 1152), ImporteN("[52]", 1169),
        ImporteN("[53]", 1186),  Cero("[761]", 1203),     Cero("[762]", 1220),
        ImporteN("[208]", 1237), ImporteN("[209]", 1254), Cero("[734]", 1271),
        Cero("[735]", 1288),     Cero("[763]", 1305),     Cero("[764]", 1322),
        ImporteN("[623]", 1339), ImporteN("[624]", 1356), ImporteN("[625]", 1373),
        ImporteN("[626]", 1390), ImporteN("[54]", 1407),  ImporteN("[55]", 1424),
        ImporteN("[765]", 1441), ImporteN("[766]", 1458), ImporteN("[214]", 1475),
        ImporteN("[215]", 1492), ImporteN("[736]", 1509), ImporteN("[737]", 1526),
        ImporteN("[767]", 1543), ImporteN("[768]", 1560), ImporteN("[627]", 1577),
        ImporteN("[628]", 1594), ImporteN("[629]", 1611), ImporteN("[630]", 1628),
        ImporteN("[56]", 1645),  ImporteN("[57]", 1662),  Reservado(1679, 150),
    };
}

// Page 4
std::vector<Campo> Campos04() {
    // Boxes from 13 to 692, then reserved 693-842. The closing tag of the 854-character page
    // starts at 843.
    return {
        Cero("[769]", 13),      Cero("[770]", 30),      ImporteN("[220]", 47),
        ImporteN("[221]", 64),  Cero("[738]", 81),      Cero("[739]", 98),
        Cero("[771]", 115),     Cero("[772]", 132),     ImporteN("[631]", 149),
        ImporteN("[632]", 166), ImporteN("[633]", 183), ImporteN("[634]", 200),
        ImporteN("[58]", 217),  ImporteN("[59]", 234),  Cero("[773]", 251),
        Cero("[774]", 268),     ImporteN("[587]", 285), ImporteN("[588]", 302),
        Cero("[740]", 319),     Cero("[741]", 336),     Cero("[775]", 353),
        Cero("[776]", 370),     ImporteN("[635]", 387), ImporteN("[636]", 404),
        ImporteN("[637]", 421), ImporteN("[638]", 438), ImporteN("[597]", 455),
        ImporteN("[598]", 472), ImporteN("[60]", 489),  ImporteN("[61]", 506),
        ImporteN("[660]", 523), ImporteN("[661]", 540), ImporteN("[639]", 557),
        ImporteN("[62]", 574),  ImporteN("[651]", 591), ImporteN("[652]", 608),
        ImporteN("[63]", 625),  ImporteN("[522]", 642), ImporteN("[64]", 659),
        ImporteN("[65]", 676),  Reservado(693, 150),
    };
}
// Page 05: the simplified regime (two activities by modules and five
// agricultural ones; more on complementary pages, "C" at 12) and its result.
std::vector<Campo> Campos05() {
    std::vector<Campo> c;
    // Each activity takes 320 characters: the activity at 13 ends at 332 and the one at 333 ends
    // at 652. The agricultural blocks begin right after, at 653.
    for (int n = 1, pos = 13; n <= 2; ++n, pos += 320) {
        const std::string a = "Actividad" + std::to_string(n);
        c.push_back(An("[66]" + std::to_string(n), pos, 4));
        // Seven modules of 27 characters (10 units plus a 17-wide amount) from pos + 4. The
        // seventh starts at pos + 166 and ends at pos + 192, so the quota that follows starts at
        // pos + 193.
        for (int m = 1, p = pos + 4; m <= 7; ++m, p += 27) {
            c.push_back(Importe(a + "UnidadesModulo" + std::to_string(m), p, 10));
            c.push_back(Importe(a + "ImporteModulo" + std::to_string(m), p + 10));
        }
        c.push_back(Importe(a + "CuotaDevengada", pos + 193));
        c.push_back(Reservado(pos + 210, 17));
        c.push_back(Importe(a + "CuotasSoportadas", pos + 227));
        // Narrow fields shift the offsets: the 3-wide index ends at pos + 246, and the 5-wide
        // percentage at pos + 264 ends at pos + 268. [Jn] at pos + 303 closes the 320-character
        // block.
        c.push_back(Importe(a + "IndiceCorrector", pos + 244, 3));
        c.push_back(ImporteN(a + "Resultado", pos + 247));
        c.push_back(Importe(a + "PorcentajeCuotaMinima", pos + 264, 5));
        c.push_back(Importe(a + "Devolucion", pos + 269));
        c.push_back(Importe(a + "CuotaMinima", pos + 286));
        c.push_back(Importe("[J" + std::to_string(n) + "]", pos + 303));
    }
    // Five agricultural blocks of 76 characters: code 2, volume 17, index 6, then three 17-wide
    // amounts. They start at 653, 729, 805, 881 and 957 and end at 1032.
    for (int n = 1, pos = 653; n <= 5; ++n, pos += 76) {
        const std::string a = "Agricola" + std::to_string(n);
        c.push_back(Num(a + "Codigo", pos, 2));
        c.push_back(Importe(a + "Volumen", pos + 2));
        // "1 entero 5 decimales".
        c.push_back(campo::Importe(a + "IndiceCuota", pos + 19, 6, 5)
                        .AnchoCompleto()
                        .Cero()
                        .SinNegativos());
        c.push_back(Importe(a + "CuotaDevengada", pos + 25));
        c.push_back(Importe(a + "CuotasSoportadas", pos + 42));
        c.push_back(ImporteN("[K" + std::to_string(n) + "]", pos + 59));
    }
    // Boxes [74] to [83] take 10 × 17 = 170 characters from 1033, ending at 1202. The two
    // indicators follow at 1203 and 1204.
    int pos = 1033;
    for (const char* casilla :
         {"[74]", "[75]", "[76]", "[77]", "[78]", "[79]", "[80]", "[81]", "[82]", "[83]"}) {
        c.push_back(ImporteN(casilla, pos));
        pos += 17;
    }
    // Epígrafes 691.9 and 722 of each activity: blank, "1" or "2".
    c.push_back(Codigo("Actividad1Indicador", 1203, 1));
    c.push_back(Codigo("Actividad2Indicador", 1204, 1));
    // 1205 + 303 = 1508, where the closing tag of the 1519-character page begins.
    c.push_back(Reservado(1205, 303));
    return c;
}

// Page 06: the result of the year (section 7), the same by territory (section
// 8, for filers taxed by several administrations), the results of the year's
// returns (section 9) and the volume of operations (section 10).
std::vector<Campo> Campos06() {
    // The five 5-wide percentages [87]-[91] fill 98-122. The territorial boxes resume the
    // 17-character step at 123. Reserved 667-816 ends before the tag at 828 - 11 = 817.
    return {
        ImporteN("[658]", 13),
        ImporteN("[84]", 30),
        Importe("[659]", 47),
        Importe("[85]", 64),
        ImporteN("[86]", 81),
        Importe("[87]", 98, 5),
        Importe("[88]", 103, 5),
        Importe("[89]", 108, 5),
        Importe("[90]", 113, 5),
        Importe("[91]", 118, 5),
        ImporteN("Territorio[658]", 123),
        ImporteN("Territorio[84]", 140),
        ImporteN("[92]", 157),
        Importe("Territorio[659]", 174),
        Importe("[93]", 191),
        ImporteN("[94]", 208),
        Importe("[95]", 225),
        Importe("[96]", 242),
        Importe("[524]", 259),
        Importe("[97]", 276),
        Importe("[98]", 293),
        Importe("[662]", 310),
        Importe("[525]", 327),
        Importe("[526]", 344),
        ImporteN("[99]", 361),
        ImporteN("[653]", 378),
        ImporteN("[103]", 395),
        ImporteN("[104]", 412),
        ImporteN("[105]", 429),
        ImporteN("[110]", 446),
        ImporteN("[125]", 463),
        ImporteN("[126]", 480),
        ImporteN("[127]", 497),
        ImporteN("[128]", 514),
        ImporteN("[100]", 531),
        ImporteN("[101]", 548),
        ImporteN("[102]", 565),
        ImporteN("[227]", 582),
        ImporteN("[228]", 599),
        ImporteN("[106]", 616),
        ImporteN("[107]", 633),
        ImporteN("[108]", 650),
        Reservado(667, 150),
    };
}

// Page 07: specific operations (section 11) and up to five lines of pro-rata
// (section 12); further lines go on complementary pages ("C" at 12).
std::vector<Campo> Campos07() {
    std::vector<Campo> c = {
        ImporteN("[230]", 13),  ImporteN("[109]", 30),  ImporteN("[231]", 47),
        ImporteN("[232]", 64),  ImporteN("[111]", 81),  ImporteN("[113]", 98),
        ImporteN("[523]", 115), ImporteN("[654]", 132), ImporteN("[655]", 149),
        ImporteN("[656]", 166), ImporteN("[657]", 183),
    };
    // Each pro-rata line takes 83 characters (40 + 3 + 17 + 17 + 1 + 5), from 200 after the eleven
    // boxes at 13-199. The five lines end at 614, where the reserved block starts.
    for (int n = 1, pos = 200; n <= 5; ++n, pos += 83) {
        const std::string linea = std::to_string(n);
        c.push_back(An("Prorrata" + linea + "Actividad", pos, 40));
        c.push_back(An("[114]" + linea, pos + 40, 3));
        c.push_back(Importe("[115]" + linea, pos + 43));
        c.push_back(Importe("[116]" + linea, pos + 60));
        c.push_back(Codigo("[117]" + linea, pos + 77, 1));
        c.push_back(Importe("[118]" + linea, pos + 78, 5));
    }
    c.push_back(Reservado(615, 150));
    return c;
}

// Page 08: the deductions of up to three sectors with differentiated
// deduction regimes, each a block of 18 amounts ending with its sum.
std::vector<Campo> Campos08() {
    std::vector<Campo> c;
    // Box numbers come from the group's first box. For 139 the loop gives [139]-[152], then [640],
    // [153], [154] and [155]. For 156 it gives [156]-[169] and [641], [170]-[172]. For 173 it
    // gives [173]-[186] and [642], [187]-[189].
    const int primeras[] = {139, 156, 173};  // the first box of each group
    const char* rectificaciones[] = {"[640]", "[641]", "[642]"};
    // pos carries across groups. Each group takes 18 boxes × 17 = 306 characters, so the groups
    // start at 13, 319 and 625, and the last ends at 930.
    for (int g = 0, pos = 13; g < 3; ++g) {
        const int b = primeras[g];
        // Seven pairs of base and quota: domestic, imports and intra-community,
        // current and capital goods, and the farming compensations.
        for (int n = 0; n < 14; ++n, pos += 17)
            c.push_back(ImporteN("[" + std::to_string(b + n) + "]", pos));
        // The braced list must hold one element type to deduce std::initializer_list. Wrapping the
        // const char* in std::string matches the three concatenated names.
        for (const std::string& casilla :
             {std::string(rectificaciones[g]), "[" + std::to_string(b + 14) + "]",
              "[" + std::to_string(b + 15) + "]", "[" + std::to_string(b + 16) + "]"}) {
            c.push_back(ImporteN(casilla, pos));
            pos += 17;
        }
    }
    // 931 + 150 = 1081, where the closing tag of the 1092-character page begins.
    c.push_back(Reservado(931, 150));
    return c;
}

// The pages of one design.
using Paginas390 = std::map<std::string, Diseno, std::less<>>;

// DR390e25: the agency's design for fiscal year 2025 (version 1.02).
Paginas390 Paginas390e25() {
    // Only pages 05 and 07 pass true and so get a Codigo complementary mark. Each length is the
    // end of the page's last reserved block plus the 12-character closing tag.
    Paginas390 p;
    p.emplace("01000", Pagina("01000", 1187, Campos01()));
    p.emplace("02000", Pagina("02000", 1806, Campos02()));
    p.emplace("02B00", Pagina("02B00", 531, Campos02B()));
    p.emplace("03000", Pagina("03000", 1840, Campos03()));
    p.emplace("04000", Pagina("04000", 854, Campos04()));
    p.emplace("05000", Pagina("05000", 1519, Campos05(), true));
    p.emplace("06000", Pagina("06000", 828, Campos06()));
    p.emplace("07000", Pagina("07000", 776, Campos07(), true));
    p.emplace("08000", Pagina("08000", 1092, Campos08()));
    return p;
}

// The static map is built on the first call, and C++ makes that initialization happen once even
// with concurrent callers. References handed out stay valid until the program ends.
const Paginas390& PaginasDe(std::string_view diseno) {
    static const Paginas390 e25 = Paginas390e25();
    if (diseno == "DR390e25") return e25;
    throw std::logic_error("Diseño del modelo 390 desconocido: " + std::string(diseno));
}

// A leading '-' marks a subtrahend: "-[64]" becomes the pair ("[64]", -1) and "[47]" becomes
// ("[47]", 1).
Formula Suma(std::string casilla, std::initializer_list<const char*> sumandos) {
    Formula f{std::move(casilla), {}};
    for (const char* s : sumandos)
        f.sumandos.emplace_back(s[0] == '-' ? s + 1 : s, s[0] == '-' ? -1 : 1);
    return f;
}

// A block total of pages 03 and 04: the rows of the block, bases and quotas
// alternating from the first base to the last quota before the total.
void Bloque(std::vector<Formula>& f, const Diseno& pagina, const char* base, const char* cuota,
            int desde, int hasta) {
    // Only amount fields with desde <= position < hasta count, so the total's own box at hasta is
    // left out. The 17-character slot index alternates base (even) and quota (odd). For page 04
    // from 251 to 455, [773] at 251 is a base, [774] at 268 a quota, and [638] at 438 (slot 11)
    // the last quota.
    Formula b{base, {}}, c{cuota, {}};
    for (const Campo& x : pagina.Campos())
        if (x.clase == Clase::Importe && x.posicion >= desde && x.posicion < hasta)
            (((x.posicion - desde) / 17) % 2 == 0 ? b : c).sumandos.emplace_back(x.nombre, 1);
    f.push_back(std::move(b));
    f.push_back(std::move(c));
}

// Each total appears after the formulas that produce any of its addends that are totals
// themselves. For example [65] follows [47] and [64], and [86] follows [84].
std::vector<Formula> FormulasDe(std::string_view diseno) {
    const Paginas390& p = PaginasDe(diseno);
    std::vector<Formula> f;
    // [33] and [34]: every base and every quota above them on page 02.
    Bloque(f, p.at("02000"), "[33]", "[34]", 13, 1611);
    // Each block on pages 03 and 04 spans 204 characters, 12 boxes of 17, with its base total at
    // hasta and its quota total 17 after. For instance [512] sits at 455 and [513] at 472.
    Bloque(f, p.at("03000"), "[48]", "[49]", 13, 217);
    Bloque(f, p.at("03000"), "[512]", "[513]", 251, 455);
    Bloque(f, p.at("03000"), "[50]", "[51]", 489, 693);
    Bloque(f, p.at("03000"), "[520]", "[521]", 727, 931);
    Bloque(f, p.at("03000"), "[52]", "[53]", 965, 1169);
    Bloque(f, p.at("03000"), "[54]", "[55]", 1203, 1407);
    Bloque(f, p.at("03000"), "[56]", "[57]", 1441, 1645);
    Bloque(f, p.at("04000"), "[58]", "[59]", 13, 217);
    Bloque(f, p.at("04000"), "[597]", "[598]", 251, 455);
    f.push_back(Suma("[47]", {"[34]", "[664]", "[692]", "[36]", "[666]", "[694]", "[600]", "[602]",
                              "[42]", "[44]", "[46]"}));
    f.push_back(Suma("[64]", {"[49]", "[513]", "[51]", "[521]", "[53]", "[55]", "[57]", "[59]",
                              "[598]", "[61]", "[661]", "[62]", "[652]", "[63]", "[522]"}));
    // The result of the general regime: accrued quota [47] minus deductible quota [64].
    f.push_back(Suma("[65]", {"[47]", "-[64]"}));
    // The simplified regime of page 05 (0 when the file has no page 05).
    f.push_back(Suma("[79]", {"[74]", "[75]", "[76]", "[77]", "[78]"}));
    f.push_back(Suma("[82]", {"[80]", "[81]"}));
    // [83] is the simplified regime's accrued total [79] minus its deductions [82].
    f.push_back(Suma("[83]", {"[79]", "-[82]"}));
    f.push_back(Suma("[84]", {"[65]", "[83]", "[658]"}));
    // [86] adds [659] to [84] and subtracts [85].
    f.push_back(Suma("[86]", {"[84]", "[659]", "-[85]"}));
    f.push_back(Suma("[94]", {"[92]", "Territorio[659]", "-[93]"}));
    f.push_back(Suma(
        "[108]", {"[99]", "[653]", "[103]", "[104]", "[105]", "[110]", "[100]", "[101]", "[102]",
                  "[125]", "[126]", "[127]", "[128]", "[227]", "[228]", "-[106]", "-[107]"}));
    return f;
}

// Each entry holds a pointer into PaginasDe's static map, which outlives the returned format.
// Pages 05 and 07, the ones with a complementary mark, may repeat, while 02 bis and 08 are
// optional.
FormatoFichero Paginas(const std::string& diseno) {
    const auto pagina = [&](const char* codigo) { return &Pagina390(diseno, codigo); };
    // The design lists nothing after the closing tag: no CR LF ends the file.
    FormatoFichero f = FormatoPaginado("modelo 390, diseño " + diseno, "390",
                                       {{"pagina01", {pagina("01000")}, Repeticion::Uno},
                                        {"pagina02", {pagina("02000")}, Repeticion::Uno},
                                        {"pagina02B", {pagina("02B00")}, Repeticion::Opcional},
                                        {"pagina03", {pagina("03000")}, Repeticion::Uno},
                                        {"pagina04", {pagina("04000")}, Repeticion::Uno},
                                        {"pagina05", {pagina("05000")}, Repeticion::Varios},
                                        {"pagina06", {pagina("06000")}, Repeticion::Uno},
                                        {"pagina07", {pagina("07000")}, Repeticion::Varios},
                                        {"pagina08", {pagina("08000")}, Repeticion::Opcional}},
                                       Separacion::PaginasSinFin);
    // Formulas390 checks the design name again and returns the formulas built once for DR390e25.
    f.formulas = Formulas390(diseno);
    return f;
}

}  // namespace

// find takes the string_view directly because the map's std::less<> comparator is transparent. An
// unknown design or page code throws std::logic_error rather than returning a default page.
const Diseno& Pagina390(std::string_view diseno, std::string_view pagina) {
    const Paginas390& p = PaginasDe(diseno);
    const auto it = p.find(pagina);
    if (it == p.end())
        throw std::logic_error("El diseño " + std::string(diseno) + " no tiene la página " +
                               std::string(pagina));
    return it->second;
}

const std::vector<Formula>& Formulas390(std::string_view diseno) {
    // Called only so that an unknown design name throws. Once the name passes, the one static for
    // DR390e25 is returned.
    PaginasDe(diseno);
    static const std::vector<Formula> e25 = FormulasDe("DR390e25");
    return e25;
}

const FormatoFichero& Formato390Vigente(std::string_view diseno) {
    // The format is built on the first call with a valid name. Its page pointers refer to
    // PaginasDe's static map, which is alive for as long as this static.
    PaginasDe(diseno);
    static const FormatoFichero e25 = Paginas("DR390e25");
    return e25;
}

}  // namespace modelos
