// The operations of the database layer, run alike on an Access file (read into
// its working store) and on a native store with the same tables.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "comun.h"
#include "db/conexion.h"
#include "db/esquema.h"
#include "db/tabla.h"
#include "support/error.h"
#include "support/informe.h"

using modelos::Error;
using modelos::db::Conexion;
using modelos::db::Tabla;
using modelos::db::Valor;

namespace {

// The sample company file's CentrosTrabajo and Diarios as a native store.
std::shared_ptr<Conexion> NativaComoMuestra(const std::filesystem::path& ruta) {
    auto c = Conexion::CreaNativa(ruta);
    c->Ejecuta("CREATE TABLE CentrosTrabajo(CENTRO VARCHAR(6), NOMBRE VARCHAR(40))");
    // Rows go in out of key order, so natural order (02, 01, 03, 04) differs from index order; the
    // two Zaragoza rows test that equal keys keep natural order, and the accented Ávila tests the
    // collation.
    c->Ejecuta(
        "INSERT INTO CentrosTrabajo VALUES('02','Zaragoza'),('01','Ávila'),('03','Zaragoza'),"
        "('04','Almería')");
    // The statement has the form SentenciaCreaIndice gives for a non-unique index, double space
    // and trailing space included, so the native store takes the same text the scratch-table
    // builder produces.
    c->Ejecuta("Create  Index [Nombres] on [CentrosTrabajo] (NOMBRE) ");
    c->Ejecuta("CREATE TABLE Diarios(DIARIO VARCHAR(6), NOMBRE VARCHAR(40))");
    c->Ejecuta("INSERT INTO Diarios VALUES('V','Ventas'),('C','Compras'),(NULL,'Sin código')");
    c->Ejecuta("Create Unique Index [Diarios] on [Diarios] (DIARIO) ");
    c->Ejecuta("CREATE TABLE FacturasEmitidas(registroi VARCHAR(10), LiqTrimestre INTEGER)");
    // Periods 2, 0, 2 and 13: the settled-periods query must drop the 0 and collapse the repeated
    // 2, giving 2 and 13.
    c->Ejecuta("INSERT INTO FacturasEmitidas VALUES('1',2),('2',0),('3',2),('4',13)");
    return c;
}

// Each test runs twice: with true on the sample Access file read into its working store, with
// false on the native store built above, under the suite names set by INSTANTIATE_TEST_SUITE_P.
class Operaciones : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        if (GetParam()) {
            SALTA_SIN_FIXTURE("sample", dir_.Ruta());
            con_ = Conexion::Abre(dir_.Ruta() / "007-2024.MDB");
        } else {
            con_ = NativaComoMuestra(dir_.Ruta() / "007-2024.MDB");
        }
    }
    // Rewinds with Primero and reads to Eof, so each call yields the whole column in whatever
    // order Indice or Orden last set; values come back as Texto gives them, so a double 1.5 reads
    // as "1,5".
    std::vector<std::string> Columna(Tabla& t, const char* columna) {
        std::vector<std::string> r;
        for (t.Primero(); !t.Eof(); t.Siguiente()) r.push_back(t.Texto(columna));
        return r;
    }
    pruebas::DirTemporal dir_;
    std::shared_ptr<Conexion> con_;
};

TEST_P(Operaciones, NaturalOrderIndexOrderAndColumnOrder) {
    Tabla t(con_, "centrostrabajo");  // table names without regard to case
    t.Abre();
    EXPECT_EQ(t.Cuenta(), 4);
    EXPECT_EQ(Columna(t, "Centro"), (std::vector<std::string>{"02", "01", "03", "04"}));
    // Worked order under the index: Almería comes before Ávila because, accents aside, l sorts
    // before v; the two Zaragoza rows keep natural order, 02 then 03; so the result is 04, 01, 02,
    // 03.
    t.Indice("Nombres");  // Jet order: accents only break ties, equal keys keep natural order
    EXPECT_EQ(Columna(t, "CENTRO"), (std::vector<std::string>{"04", "01", "02", "03"}));
    // Orden takes columns separated by a semicolon; the second key, CENTRO, breaks the Zaragoza
    // tie as 02 before 03, so the result matches the index order above.
    t.Orden("NOMBRE;CENTRO");
    EXPECT_EQ(Columna(t, "centro"), (std::vector<std::string>{"04", "01", "02", "03"}));
    EXPECT_THROW(t.Indice("NoExiste"), Error);
}

TEST_P(Operaciones, LocateIsExactAndCaseSensitive) {
    Tabla t(con_, "CentrosTrabajo");
    t.Indice("Nombres");
    t.Abre();
    ASSERT_TRUE(t.Localiza({"NOMBRE", "CENTRO"}, {std::string("Zaragoza"), std::string("03")}));
    EXPECT_EQ(t.Posicion(), 3);
    // A different case or a prefix of the stored name finds nothing: whole values must match
    // exactly.
    EXPECT_FALSE(t.Localiza({"NOMBRE"}, {std::string("zaragoza")}));
    EXPECT_FALSE(t.Localiza({"NOMBRE"}, {std::string("Zarag")}));
}

TEST_P(Operaciones, NullsReadAsZeroFalseOrEmpty) {
    Tabla t(con_, "Diarios");
    t.Abre();
    ASSERT_TRUE(t.Localiza({"NOMBRE"}, {std::string("Sin código")}));
    EXPECT_TRUE(t.EsNulo("DIARIO"));
    // Each typed reader maps NULL to its type's empty value, so only EsNulo tells a NULL from an
    // empty text or a zero.
    EXPECT_EQ(t.Texto("DIARIO"), "");
    EXPECT_EQ(t.Entero("DIARIO"), 0);
    EXPECT_EQ(t.Doble("DIARIO"), 0.0);
    EXPECT_FALSE(t.Logico("DIARIO"));
    EXPECT_TRUE(t.LeeFecha("DIARIO").Vacia());
    EXPECT_THROW(t.Texto("NoExiste"), Error);
    EXPECT_TRUE(con_->TieneColumna("diarios", "diario"));
    EXPECT_FALSE(con_->TieneColumna("Diarios", "COD_PROVINCIA"));
}

TEST_P(Operaciones, FiltersBindTheirLiterals) {
    Tabla t(con_, "CentrosTrabajo");
    t.Filtro("CENTRO>='02' and CENTRO<='03'");
    t.Abre();
    EXPECT_EQ(Columna(t, "CENTRO"), (std::vector<std::string>{"02", "03"}));
    // A quote inside a literal is data, never SQL.
    t.Filtro("NOMBRE='x'' or ''a''=''a'");
    // Doubled quotes are one quote inside the literal, so the right side is the single value x' or
    // 'a'='a, which no name equals; Cuenta reflects the new filter without calling Abre again.
    EXPECT_EQ(t.Cuenta(), 0);
    EXPECT_THROW(t.Filtro("NOMBRE='a'; DROP TABLE Diarios"), Error);
    EXPECT_THROW(t.Filtro("NoExiste=1"), Error);
    EXPECT_TRUE(con_->NombreTabla("Diarios"));
}

TEST_P(Operaciones, SettledPeriodsQueryRunsOnBothStores) {
    // Table and column names are written in another case than their definitions, and the column is
    // read back as LIQTRIMESTRE, so both stores must resolve names without regard to case.
    auto q = con_->Selecciona(
        "SELECT distinct Liqtrimestre from facturasemitidas where Liqtrimestre<>0 order by "
        "Liqtrimestre");
    std::vector<long long> codigos;
    while (q.Siguiente()) codigos.push_back(q.Entero("LIQTRIMESTRE"));
    // The sample file's lines have no period at all (null is not "<>0").
    std::vector<long long> esperados;
    // The native store's periods 2, 0, 2, 13 reduce to 2 and 13; the Access case expects no rows.
    if (!GetParam()) esperados = {2, 13};
    EXPECT_EQ(codigos, esperados);
}

TEST_P(Operaciones, ScratchTablesLiveBesideTheData) {
    modelos::InformeMudo mudo;
    // Names, types and lengths are parallel lists: the length 1 makes CLAVE a VARCHAR(1), the
    // zeros leave the other types unsized, and true drops any same-named table first.
    modelos::CreaTabla(*con_, "Aux", {"ID", "CLAVE", "IMPORTE", "MARCA"},
                       {"AUTOINCREMENT", "VARCHAR", "DOUBLE", "BIT"}, {0, 1, 0, 0}, true, mudo);
    modelos::CreaIndice(*con_, "Aux", "Indice", "CLAVE", true, true);
    Tabla t(con_, "Aux");
    t.Indice("Indice");
    t.Abre();
    // B goes in before A, so the autoincrement gives B the ID 1 and A the ID 2, while the index
    // lists A first: hence IDs 2, 1 below.
    for (const char* clave : {"B", "A"}) {
        t.Agrega();
        t.Pon("CLAVE", std::string(clave));
        // Each row gets 1.5; B is raised to 3.5 below, so the index order reads 1,5 then 3,5, with
        // a decimal comma.
        t.Pon("IMPORTE", 1.5);
        t.Graba();
    }
    ASSERT_TRUE(t.Localiza({"CLAVE"}, {std::string("B")}));
    t.Edita();
    t.Pon("importe", t.Doble("IMPORTE") + 2);
    t.Graba();
    t.Indice("Indice");
    EXPECT_EQ(Columna(t, "CLAVE"), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Columna(t, "IMPORTE"), (std::vector<std::string>{"1,5", "3,5"}));
    EXPECT_EQ(Columna(t, "ID"), (std::vector<std::string>{"2", "1"}));
    // The unique index refuses a second row with the same key.
    t.Agrega();
    t.Pon("CLAVE", std::string("A"));
    EXPECT_THROW(t.Graba(), Error);
}

INSTANTIATE_TEST_SUITE_P(Almacenes, Operaciones, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Access" : "Nativa"; });

// Every write path is tried on the Access connection: an edited row's Graba and a DROP both throw,
// and the file's bytes, read before opening, must be unchanged at the end.
TEST(AccessSoloLectura, TablesOfTheAccessFileAreNeverWritten) {
    pruebas::DirTemporal dir;
    SALTA_SIN_FIXTURE("sample", dir.Ruta());
    auto antes = pruebas::LeeFichero(dir.Ruta() / "007-2024.MDB");
    auto con = Conexion::Abre(dir.Ruta() / "007-2024.MDB");
    EXPECT_TRUE(con->EsAccess());
    Tabla t(con, "Diarios");
    t.Abre();
    t.Edita();
    t.Pon("NOMBRE", std::string("Otro"));
    EXPECT_THROW(t.Graba(), Error);
    EXPECT_THROW(con->Ejecuta("Drop Table Diarios"), Error);
    EXPECT_EQ(pruebas::LeeFichero(dir.Ruta() / "007-2024.MDB"), antes);
}

TEST(AccessAlmacen, UnchangedFileReusesItsWorkingStoreAndAChangedOneIsReadAgain) {
    pruebas::DirTemporal dir;
    SALTA_SIN_FIXTURE("sample", dir.Ruta());
    auto mdb = dir.Ruta() / "007-2024.MDB";
    {
        auto con = Conexion::Abre(mdb);
        modelos::InformeMudo mudo;
        // Marca is created only in the working store, so it serves as a marker for whether that
        // store was rebuilt.
        modelos::CreaTabla(*con, "Marca", {"X"}, {"INTEGER"}, {0}, true, mudo);
    }
    // The scratch table survives a second opening: the store was not rebuilt.
    EXPECT_TRUE(Conexion::Abre(mdb)->NombreTabla("Marca"));
    // Only the modification time moves, 5 seconds on; the contents stay the same, so the re-read
    // below is caused by the time stamp alone.
    std::filesystem::last_write_time(
        mdb, std::filesystem::last_write_time(mdb) + std::chrono::seconds(5));
    auto con = Conexion::Abre(mdb);
    EXPECT_FALSE(con->NombreTabla("Marca"));
    EXPECT_EQ(con->CuentaFilas("CentrosTrabajo"), 4);
}

TEST(FicherosMalos, GiveMessagesThatNameTheFile) {
    pruebas::DirTemporal dir;
    auto escribe = [&](const char* nombre, const std::string& contenido) {
        std::ofstream(dir.Ruta() / nombre, std::ios::binary) << contenido;
        return dir.Ruta() / nombre;
    };
    // A missing file, plain text, 4096 zero bytes and, when the sample fixture is present, its
    // first third; each must be refused.
    std::vector<std::filesystem::path> malos = {
        dir.Ruta() / "NOEXISTE.MDB", escribe("TEXTO.MDB", "esto no es una base de datos\n"),
        escribe("CEROS.MDB", std::string(4096, '\0'))};
    if (std::filesystem::exists(pruebas::Fixtures() / "sample/007-2024.MDB")) {
        auto entero = pruebas::LeeFichero(pruebas::Fixtures() / "sample/007-2024.MDB");
        malos.push_back(escribe("CORTADO.MDB", entero.substr(0, entero.size() / 3)));
    }
    for (const auto& f : malos) {
        try {
            Conexion::Abre(f);
            ADD_FAILURE() << f << " se abrió";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(f.filename().string()), std::string::npos)
                << e.what();
        }
    }
}

// A native store whose pages are damaged reads as other rows without an
// error from SQLite: it is refused when opened, naming the file, also after a
// clean run noted it as sound.
TEST(NativaDanada, IsRefusedWhenOpened) {
    pruebas::DirTemporal dir;
    const auto ruta = dir.Ruta() / "007-2023.MDB";
    {
        // 2000 rows of about 150 bytes each fill well over 20 pages of 4096 bytes, which the swaps
        // at pages 5, 10, 15 and 20 need.
        auto c = Conexion::CreaNativa(ruta);
        c->Ejecuta("CREATE TABLE FacturasEmitidas(registroi VARCHAR(10), Nombre VARCHAR(200))");
        modelos::db::Transaccion t(*c);
        for (int i = 0; i < 2000; ++i)
            c->Ejecuta("INSERT INTO FacturasEmitidas VALUES(?, ?)",
                       {std::to_string(i), std::string(150, 'a' + i % 26)});
        t.Confirma();
    }
    Conexion::Abre(ruta);  // sound: opened, and noted as sound when closed
    const std::string bueno = pruebas::LeeFichero(ruta);
    const std::size_t pagina = 4096, paginas = bueno.size() / pagina;
    ASSERT_GT(paginas, 20u);
    // Swaps whole pages a and b of the sound copy; both replacements read from bueno, so the
    // second is not disturbed by the first.
    const auto cambia = [&](std::size_t a, std::size_t b) {
        std::string r = bueno;
        r.replace(a * pagina, pagina, bueno, b * pagina, pagina);
        r.replace(b * pagina, pagina, bueno, a * pagina, pagina);
        return r;
    };
    // Three damages: two page swaps and the file cut 5 pages short; each is written over the store
    // in turn and must make Abre throw.
    const std::pair<const char*, std::string> casos[] = {
        {"dos páginas de filas cambiadas", cambia(10, 20)},  // every row still there
        {"dos páginas cambiadas", cambia(5, 15)},
        {"cortado", bueno.substr(0, (paginas - 5) * pagina)},
    };
    for (const auto& [que, datos] : casos) {
        SCOPED_TRACE(que);
        std::ofstream(ruta, std::ios::binary | std::ios::trunc) << datos;
        try {
            Conexion::Abre(ruta);
            ADD_FAILURE() << "abierto sin error";
        } catch (const Error& e) {
            const std::string mensaje = e.what();
            EXPECT_NE(mensaje.find(ruta.string()), std::string::npos) << mensaje;
            EXPECT_NE(mensaje.find("está dañado"), std::string::npos) << mensaje;
        }
    }
}

// Two tables' pages swapped: every tree stays in order, so SQLite's quick
// check passes and a read returns one table's rows as the other's; only the
// indexes' disagreement with their tables shows it, and the store is refused.
TEST(NativaDanada, TablesSwappedAreRefusedThoughTheQuickCheckPasses) {
    pruebas::DirTemporal dir;
    const auto ruta = dir.Ruta() / "007-2023.MDB";
    long long raizEmitidas = 0, raizRecibidas = 0;
    {
        auto c = Conexion::CreaNativa(ruta);
        modelos::db::Transaccion t(*c);
        for (const char* tabla : {"FacturasEmitidas", "FacturasRecibidas"}) {
            c->Ejecuta("CREATE TABLE " + std::string(tabla) +
                       "(registroi VARCHAR(10), Nombre VARCHAR(200))");
            c->Ejecuta("CREATE INDEX [Indice " + std::string(tabla) + "] ON " + tabla +
                       "(registroi)");
            for (int i = 0; i < 5; ++i)
                c->Ejecuta("INSERT INTO " + std::string(tabla) + " VALUES(?, ?)",
                           {std::string(tabla).substr(8, 1) + std::to_string(i), tabla});
        }
        t.Confirma();
        auto raiz = [&](const char* tabla) {
            auto q = c->Selecciona("SELECT rootpage FROM sqlite_master WHERE name = '" +
                                   std::string(tabla) + "'");
            return q.Siguiente() ? q.Entero(0) : 0;
        };
        raizEmitidas = raiz("FacturasEmitidas");
        raizRecibidas = raiz("FacturasRecibidas");
    }
    ASSERT_GT(raizEmitidas, 1);
    ASSERT_GT(raizRecibidas, 1);
    std::string datos = pruebas::LeeFichero(ruta);
    const std::size_t pagina = 4096;
    const std::size_t a = (raizEmitidas - 1) * pagina, b = (raizRecibidas - 1) * pagina;
    // Page numbers start at 1, so page n begins at byte (n - 1) * 4096; the first page is saved
    // before it is overwritten, so the original A page lands in B's place.
    const std::string paginaA = datos.substr(a, pagina);
    datos.replace(a, pagina, datos, b, pagina);
    datos.replace(b, pagina, paginaA);
    std::ofstream(ruta, std::ios::binary | std::ios::trunc) << datos;

    // Opening the file read-only with plain SQLite shows the swapped file passing quick_check with
    // ok.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(ruta.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &q, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "ok");
    sqlite3_finalize(q);
    sqlite3_close(db);

    try {
        Conexion::Abre(ruta);
        ADD_FAILURE() << "abierto sin error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find(ruta.string() + " está dañado"), std::string::npos)
            << e.what();
    }
}

// Missing names fail at each stage: a table at Abre, a column at Selecciona, and an unknown column
// name when reading a row.
TEST(Tablas, MissingTableOrColumnIsAnError) {
    pruebas::DirTemporal dir;
    auto con = NativaComoMuestra(dir.Ruta() / "X.MDB");
    Tabla t(con, "NoExiste");
    EXPECT_THROW(t.Abre(), Error);
    EXPECT_THROW(con->Selecciona("SELECT NoExiste FROM Diarios"), Error);
    auto q = con->Selecciona("SELECT * FROM Diarios");
    ASSERT_TRUE(q.Siguiente());
    EXPECT_THROW(q.Texto("NoExiste"), Error);
}

}  // namespace
