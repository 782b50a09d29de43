// The program's own data file and the register of leased properties: the
// cadastre's control letters, the checks on save, the shares of an account,
// the CSV exchange, and a file that is versioned, migrated and never replaced.
#include "empresa/inmuebles.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "comun.h"
#include "db/datos_propios.h"
#include "empresa/catastro.h"
#include "empresa/csv_inmuebles.h"
#include "support/error.h"

using namespace modelos;
namespace fs = std::filesystem;

namespace {

// A landlord's flat in Madrid with a valid reference.
Inmueble Piso(const std::string& cuenta = "4100001", double porcentaje = 100) {
    // Every field is consistent with province 28 and the reference, so each case in
    // ChecksNameTheField changes one thing and expects only the errors that change causes.
    Inmueble i;
    i.Cuenta = cuenta;
    i.Situacion = 1;
    i.ReferenciaCatastral = "9872023VH5797S0001WX";
    i.TipoVia = "CL";
    i.NombreVia = "Mayor";
    i.TipoNumeracion = "NUM";
    i.Numero = "12";
    i.Municipio = "Madrid";
    i.CodigoMunicipio = "28079";
    i.Provincia = "28";
    i.CodigoPostal = "28013";
    i.Porcentaje = porcentaje;
    return i;
}

// Joins the campo of each error with commas, in the order returned; empty when there are none.
std::string Campos(const std::vector<ErrorInmueble>& e) {
    std::string s;
    for (const auto& x : e) s += (s.empty() ? "" : ",") + x.campo;
    return s;
}

// Reads the whole file as bytes, so damaged contents can be compared exactly.
std::string Lee(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

TEST(Catastro, ControlLettersOfKnownReferences) {
    for (const char* r : {"9872023VH5797S0001WX", "7837301VG8173B0001TT", "4A08169P03PRAT0001LR"})
        EXPECT_TRUE(ReferenciaCatastralValida(r)) << r;
    // The letters come from the first 18 characters: this one gives WX, the ending of the valid
    // reference above.
    EXPECT_EQ(LetrasControlCatastro("9872023VH5797S0001"), "WX");
    EXPECT_FALSE(ReferenciaCatastralValida("9872023VH5797S0001WY"));
    // A changed digit makes the same letters wrong; the next lines refuse a 19-character reference
    // and lower case.
    EXPECT_FALSE(ReferenciaCatastralValida("9872023VH5797S0002WX"));
    EXPECT_FALSE(ReferenciaCatastralValida("9872023VH5797S0001W"));
    EXPECT_FALSE(ReferenciaCatastralValida("9872023vh5797s0001wx"));
    // A character outside the accepted set gives an empty string instead of letters.
    EXPECT_EQ(LetrasControlCatastro("9872023VH5797S00-1"), "");
}

TEST(Inmuebles, ChecksNameTheField) {
    struct Caso {
        const char* que;
        void (*cambia)(Inmueble&);
        const char* campos;
    } const casos[] = {
        {"valid", [](Inmueble&) {}, ""},
        {"wrong control letters", [](Inmueble& i) { i.ReferenciaCatastral[19] = 'Y'; },
         "referencia_catastral"},
        {"no reference where needed", [](Inmueble& i) { i.ReferenciaCatastral.clear(); },
         "referencia_catastral"},
        {"situation 4 takes none", [](Inmueble& i) { i.Situacion = 4; }, "referencia_catastral"},
        {"situation 4 without reference",
         [](Inmueble& i) { i.Situacion = 4, i.ReferenciaCatastral.clear(); }, ""},
        {"Basque situation in Madrid", [](Inmueble& i) { i.Situacion = 2; }, "situacion"},
        {"Basque situation in Bizkaia, foral reference",
         [](Inmueble& i) {
             // Assignments are chained with the comma operator; a Basque situation fails in Madrid
             // but passes in province 48 with a reference of this shorter form.
             i.Situacion = 2, i.ReferenciaCatastral = "U1234567B", i.Provincia = "48",
             i.CodigoPostal = "48001", i.CodigoMunicipio = "48020";
         },
         ""},
        {"situation 5", [](Inmueble& i) { i.Situacion = 5; }, "situacion"},
        {"postal code of another province", [](Inmueble& i) { i.CodigoPostal = "08001"; },
         "codigo_postal"},
        {"INE code of four digits", [](Inmueble& i) { i.CodigoMunicipio = "2807A"; },
         "codigo_municipio"},
        {"province 99", [](Inmueble& i) { i.Provincia = "99"; }, "provincia"},
        {"La Palma with a postal code of 38",
         [](Inmueble& i) {
             // Accepted though the postal code starts with 38 and the province is 53.
             i.Provincia = "53", i.CodigoPostal = "38700", i.CodigoMunicipio = "38024";
         },
         ""},
        {"no share", [](Inmueble& i) { i.Porcentaje = 0; }, "porcentaje"},
        {"role", [](Inmueble& i) { i.Rol = "dueño"; }, "rol"},
        {"representative", [](Inmueble& i) { i.NifRepresentante = "12345678A"; },
         "nif_representante"},
        {"street too long", [](Inmueble& i) { i.NombreVia = std::string(51, 'A'); }, "nombre_via"},
        {"a NUL in the town", [](Inmueble& i) { i.Municipio[2] = '\0'; }, "municipio"},
        {"abroad for a 347",
         [](Inmueble& i) {
             // With the role kArrendador and situation 4 the location fields may all be empty.
             i.Rol = kArrendador, i.Situacion = 4, i.ReferenciaCatastral.clear(),
             i.Provincia.clear(), i.CodigoPostal.clear(), i.CodigoMunicipio.clear();
         },
         ""},
    };
    for (const Caso& c : casos) {
        Inmueble i = Piso();
        c.cambia(i);
        // Each case is normalised before it is checked, and the fields are compared as one
        // comma-joined string, so order and count both matter.
        EXPECT_EQ(Campos(CompruebaInmueble(NormalizaInmueble(i))), c.campos) << c.que;
    }
}

TEST(Inmuebles, SharesOfAnAccountAddUpTo100) {
    EXPECT_TRUE(PorcentajesIncompletos({Piso("1", 60), Piso("1", 40), Piso("2")}).empty());
    // Account 1 adds up to 60 + 30 = 90; account 2, at 100, raises nothing, so there is exactly
    // one message, naming the account and the 90.
    const auto mal = PorcentajesIncompletos({Piso("1", 60), Piso("1", 30), Piso("2")});
    ASSERT_EQ(mal.size(), 1u);
    EXPECT_NE(mal[0].find("cuenta 1"), std::string::npos);
    EXPECT_NE(mal[0].find("90"), std::string::npos);
}

TEST(DatosPropios, BesideTheDataSurvivesAndKeepsItsVersion) {
    pruebas::DirTemporal dir;
    EXPECT_TRUE(InmueblesDe(dir.Ruta(), 7).empty());
    EXPECT_FALSE(fs::exists(dir.Ruta() / db::kFicheroDatosPropios));  // a read creates nothing
    // Three properties for company 7, with account 4100001 split 60/40.
    GuardaInmuebles(dir.Ruta(), 7, {Piso("4100001", 60), Piso("4100001", 40), Piso("4100002")},
                    true);
    ASSERT_TRUE(fs::exists(dir.Ruta() / db::kFicheroDatosPropios));
    const auto lista = InmueblesDe(dir.Ruta(), 7);
    ASSERT_EQ(lista.size(), 3u);
    EXPECT_EQ(lista[0].Porcentaje, 60);
    EXPECT_EQ(lista[0].ReferenciaCatastral, "9872023VH5797S0001WX");
    EXPECT_TRUE(InmueblesDe(dir.Ruta(), 8).empty());  // by company
    {
        SQLite::Database db((dir.Ruta() / db::kFicheroDatosPropios).string());
        // The file's SQLite user_version holds the format version.
        EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), db::VersionDatosPropios());
    }
    // Saving one account's properties keeps the others.
    GuardaInmuebles(dir.Ruta(), 7, {Piso("4100002", 100)}, false);
    // Before: 4100001 twice and 4100002 once; the account saved again still has one row, so the
    // total stays 3.
    EXPECT_EQ(InmueblesDe(dir.Ruta(), 7).size(), 3u);
    // A wrong property writes nothing.
    EXPECT_THROW(GuardaInmuebles(dir.Ruta(), 7, {Piso("4100002", 50)}, true), Error);
    EXPECT_EQ(InmueblesDe(dir.Ruta(), 7).size(), 3u);
}

TEST(DatosPropios, OlderFileIsMigratedNewerOrDamagedIsRefusedAndKept) {
    pruebas::DirTemporal dir;
    const fs::path ruta = dir.Ruta() / db::kFicheroDatosPropios;
    {
        // A file of version 0: an empty database.
        SQLite::Database db(ruta.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    }
    // Saving over the version-0 file migrates it, and the row is read back.
    GuardaInmuebles(dir.Ruta(), 1, {Piso()}, true);
    EXPECT_EQ(InmueblesDe(dir.Ruta(), 1).size(), 1u);
    {
        SQLite::Database db(ruta.string(), SQLite::OPEN_READWRITE);
        // A version above the program's own makes reads fail with a message.
        db.exec("PRAGMA user_version = 99");
    }
    try {
        InmueblesDe(dir.Ruta(), 1);
        ADD_FAILURE() << "a newer file was opened";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("más nueva"), std::string::npos) << e.what();
    }
    // A damaged file: its bytes stay as they were.
    std::string danado = Lee(ruta);
    // Every seventh byte from offset 100 on is overwritten, leaving SQLite's 100-byte header
    // intact.
    for (std::size_t i = 100; i < danado.size(); i += 7) danado[i] = '\x5a';
    { std::ofstream(ruta, std::ios::binary) << danado; }
    try {
        InmueblesDe(dir.Ruta(), 1);
        ADD_FAILURE() << "a damaged file was opened";
    } catch (const Error& e) {
        // The message names the path and mentions copia de seguridad.
        EXPECT_NE(std::string(e.what()).find(ruta.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("copia de seguridad"), std::string::npos) << e.what();
    }
    // A save is refused too, and the bytes are compared to show nothing rewrote the file.
    EXPECT_THROW(GuardaInmuebles(dir.Ruta(), 1, {Piso()}, true), Error);
    EXPECT_EQ(Lee(ruta), danado);
}

TEST(DatosPropios, ReadOnlyDirectoryUsesTheUsersFolderOneFileEach) {
    pruebas::DirTemporal casa, a, b;
    // XDG_DATA_HOME points the user's data folder into a temporary directory; it is unset at both
    // exits so other tests see the usual value.
    setenv("XDG_DATA_HOME", casa.Texto().c_str(), 1);
    // A directory this user cannot write (here, one that is not there yet).
    const fs::path x = db::RutaDatosPropios(a.Ruta() / "x"),
                   y = db::RutaDatosPropios(a.Ruta() / "y");
    // The fallback file lives in modelos under that folder, one file per data directory.
    EXPECT_EQ(x.parent_path(), casa.Ruta() / "modelos");
    EXPECT_NE(x, y);
    // Spellings of the same directory, with a dot or a trailing slash, map to the same file.
    EXPECT_EQ(x, db::RutaDatosPropios(a.Ruta() / "." / "x"));
    EXPECT_EQ(x, db::RutaDatosPropios(a.Texto() + "x/"));
    if (geteuid() == 0) {
        // Unset before skipping, because GTEST_SKIP returns from the test.
        unsetenv("XDG_DATA_HOME");
        GTEST_SKIP() << "root writes in any directory";
    }
    // Read and search only, so files cannot be created in a or b.
    fs::permissions(a.Ruta(), fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(b.Ruta(), fs::perms::owner_read | fs::perms::owner_exec);
    GuardaInmuebles(a.Ruta(), 1, {Piso("A")}, true);
    GuardaInmuebles(b.Ruta(), 1, {Piso("B")}, true);
    const fs::path ra = db::RutaDatosPropios(a.Ruta()), rb = db::RutaDatosPropios(b.Ruta());
    EXPECT_EQ(ra.parent_path(), casa.Ruta() / "modelos");
    // Each directory's properties go to its own file, so A and B read back apart.
    EXPECT_NE(ra, rb);
    EXPECT_EQ(InmueblesDe(a.Ruta(), 1).at(0).Cuenta, "A");
    EXPECT_EQ(InmueblesDe(b.Ruta(), 1).at(0).Cuenta, "B");
    // Write permission is restored so the temporary directories can be removed.
    fs::permissions(a.Ruta(), fs::perms::owner_all);
    fs::permissions(b.Ruta(), fs::perms::owner_all);
    unsetenv("XDG_DATA_HOME");
}

TEST(CsvInmuebles, RoundTripAndAllOrNothing) {
    pruebas::DirTemporal dir;
    Inmueble conPuntoYComa = Piso("4100001", 60);
    // A semicolon and double quotes inside a field test the CSV quoting on the way out and back.
    conPuntoYComa.Complemento = "Local; esquina \"B\"";
    GuardaInmuebles(dir.Ruta(), 3, {conPuntoYComa, Piso("4100001", 40)}, true);
    const fs::path csv = dir.Ruta() / "inmuebles.csv";
    EXPECT_EQ(ExportaInmuebles(dir.Ruta(), 3, csv), 2u);
    const std::string texto = Lee(csv);
    // The first line, up to its CR, must equal the header constant exactly.
    EXPECT_EQ(texto.substr(0, texto.find('\r')), kCabeceraInmuebles);
    const auto leidos = CsvAInmuebles(texto);
    ASSERT_EQ(leidos.size(), 2u);
    EXPECT_EQ(leidos[0].Complemento, conPuntoYComa.Complemento);
    EXPECT_EQ(leidos[0].Porcentaje, 60);

    // One wrong reference on line 3: nothing written, the line and field named.
    std::string malo = texto;
    malo.replace(malo.rfind("9872023VH5797S0001WX"), 20, "9872023VH5797S0001WQ");
    { std::ofstream(csv, std::ios::binary) << malo; }
    pruebas::DirTemporal otro;
    try {
        ImportaInmuebles(otro.Ruta(), 3, csv);
        ADD_FAILURE() << "imported";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("línea 3, referencia_catastral"), std::string::npos)
            << e.what();
    }
    // The failed import left the other directory with nothing saved.
    EXPECT_TRUE(InmueblesDe(otro.Ruta(), 3).empty());
    // A text holding only the header cuenta;rol is refused.
    EXPECT_THROW(CsvAInmuebles("cuenta;rol\n"), Error);
}

}  // namespace
