// Reading the real Access test databases: every table must come back equal to
// the JSON it was written from, and damaged files must fail with a message.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "comun.h"
#include "db/access.h"
#include "db/metadatos.h"
#include "support/error.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace modelos::db;

namespace {

const fs::path kFixtures = MODELOS_FIXTURES;

// A fresh directory removed at the end of the test.
class DirectorioTemporal {
  public:
    DirectorioTemporal() {
        std::string plantilla = (fs::temp_directory_path() / "modelos-access-XXXXXX").string();
        ruta_ = ::mkdtemp(plantilla.data());
    }
    ~DirectorioTemporal() {
        std::error_code ec;
        fs::remove_all(ruta_, ec);
    }
    const fs::path& ruta() const { return ruta_; }

  private:
    fs::path ruta_;
};

json LeeJson(const fs::path& ruta) {
    std::ifstream f(ruta);
    return json::parse(f);
}

std::string Contenido(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void Escribe(const fs::path& ruta, const std::string& datos) {
    std::ofstream(ruta, std::ios::binary) << datos;
}

// The declared SQL type for a column type of the JSON.
std::string TipoEsperado(const json& columna) {
    const std::string tipo = columna.at("type");
    if (tipo == "TEXT") return "VARCHAR(" + std::to_string(columna.at("size").get<int>()) + ")";
    static const std::map<std::string, std::string> tipos = {
        {"MEMO", "LONGTEXT"}, {"BYTE", "TINYINT"},     {"INT", "SMALLINT"},
        {"LONG", "INTEGER"},  {"DOUBLE", "DOUBLE"},    {"CURRENCY", "CURRENCY"},
        {"BOOLEAN", "BIT"},   {"DATETIME", "DATETIME"}};
    return tipos.at(tipo);
}

// Dates of the JSON ("yyyy-mm-dd" or "yyyy-mm-ddThh:mm:ss") as the store keeps them.
std::string FechaEsperada(std::string texto) {
    if (texto.size() > 10 && texto.substr(10) == "T00:00:00") return texto.substr(0, 10);
    if (texto.size() > 10) texto[10] = ' ';
    return texto;
}

std::uint64_t Bits(double d) {
    return std::bit_cast<std::uint64_t>(d);
}

void ComparaValor(const std::string& tipo, const json& esperado, const SQLite::Column& leido) {
    const bool nulo = esperado.is_null();
    if (tipo == "BOOLEAN") {
        ASSERT_TRUE(leido.isInteger()) << leido.getString();
        EXPECT_EQ(leido.getInt(), !nulo && esperado.get<bool>() ? 1 : 0);
    } else if (nulo) {
        EXPECT_TRUE(leido.isNull()) << leido.getString();
    } else if (tipo == "LONG" || tipo == "INT" || tipo == "BYTE") {
        ASSERT_TRUE(leido.isInteger()) << leido.getString();
        EXPECT_EQ(leido.getInt64(), esperado.get<std::int64_t>());
    } else if (tipo == "DOUBLE" || tipo == "CURRENCY") {
        ASSERT_TRUE(leido.isFloat() || leido.isInteger()) << leido.getString();
        const double e = esperado.get<double>();  // the JSON parser reads with strtod
        // SQLite writes a zero of a numeric column as the integer 0, so -0.0
        // reads back as +0.0; every other double must come back bit for bit.
        if (e == 0.0)
            EXPECT_EQ(leido.getDouble(), 0.0);
        else
            EXPECT_EQ(Bits(leido.getDouble()), Bits(e)) << leido.getDouble() << " != " << e;
    } else if (tipo == "DATETIME") {
        ASSERT_TRUE(leido.isText()) << leido.getType();
        EXPECT_EQ(leido.getString(), FechaEsperada(esperado.get<std::string>()));
    } else {  // TEXT, MEMO: an empty text is not a null
        ASSERT_TRUE(leido.isText()) << leido.getType();
        EXPECT_EQ(leido.getString(), esperado.get<std::string>());
    }
}

void ComparaTabla(SQLite::Database& db, const json& tabla) {
    const std::string nombre = tabla.at("name");
    SCOPED_TRACE("tabla " + nombre);
    const json& columnas = tabla.at("columns");

    SQLite::Statement info(db, "SELECT name, type FROM pragma_table_info(?) ORDER BY cid");
    info.bind(1, nombre);
    std::size_t n = 0;
    for (; info.executeStep(); ++n) {
        ASSERT_LT(n, columnas.size());
        EXPECT_EQ(info.getColumn(0).getString(), columnas[n].at("name").get<std::string>());
        EXPECT_EQ(info.getColumn(1).getString(), TipoEsperado(columnas[n]));
    }
    ASSERT_EQ(n, columnas.size());

    SQLite::Statement filas(db, "SELECT * FROM " + Cita(nombre) + " ORDER BY rowid");
    std::size_t f = 0;
    for (; filas.executeStep(); ++f) {
        ASSERT_LT(f, tabla.at("rows").size());
        const json& fila = tabla.at("rows")[f];
        for (std::size_t c = 0; c < columnas.size(); ++c) {
            const std::string columna = columnas[c].at("name");
            SCOPED_TRACE("fila " + std::to_string(f) + " columna " + columna);
            ComparaValor(columnas[c].at("type"), fila.value(columna, json()),
                         filas.getColumn(static_cast<int>(c)));
        }
    }
    EXPECT_EQ(f, tabla.at("rows").size());

    std::vector<DefIndice> indices = IndicesRegistrados(db, nombre);
    ASSERT_EQ(indices.size(), tabla.at("indexes").size());
    for (const json& e : tabla.at("indexes")) {
        auto it = std::find_if(indices.begin(), indices.end(),
                               [&](const DefIndice& d) { return d.nombre == e.at("name"); });
        ASSERT_NE(it, indices.end()) << e.at("name");
        EXPECT_EQ(it->columnas, e.at("columns").get<std::vector<std::string>>());
        EXPECT_EQ(it->unico, e.value("unique", false)) << it->nombre;
        EXPECT_EQ(it->primario, e.value("primary", false)) << it->nombre;
    }
}

std::set<std::string> TablasDe(SQLite::Database& db) {
    std::set<std::string> r;
    SQLite::Statement q(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
    while (q.executeStep())
        if (!EsTablaInterna(q.getColumn(0).getString())) r.insert(q.getColumn(0).getString());
    return r;
}

// Each folder of test databases, read with and without a second thread.
class AccessFixtures : public testing::TestWithParam<std::tuple<std::string, bool>> {};

TEST_P(AccessFixtures, CadaTablaIgualASuJson) {
    const auto& [nombre, hilo] = GetParam();
    const fs::path carpeta = kFixtures / nombre;
    if (!fs::exists(carpeta)) GTEST_SKIP() << "sin bases de prueba en " << carpeta;
    pruebas::SegundoHilo segundo(hilo);
    DirectorioTemporal tmp;
    const json fuente = LeeJson(kFixtures / (nombre + ".json"));
    for (const auto& [fichero, base] : fuente.at("databases").items()) {
        SCOPED_TRACE(nombre + "/" + fichero);
        const fs::path copia = tmp.ruta() / fichero;
        fs::copy_file(carpeta / fichero, copia);
        EXPECT_EQ(TipoDeFichero(copia), TipoFichero::Access);

        SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        ImportaAccess(copia, db);

        std::set<std::string> esperadas;
        for (const json& tabla : base.at("tables")) {
            esperadas.insert(tabla.at("name").get<std::string>());
            ComparaTabla(db, tabla);
            SQLite::Statement sl(db, "SELECT count(*) FROM _modelos_solo_lectura WHERE tabla = ?");
            sl.bind(1, tabla.at("name").get<std::string>());
            ASSERT_TRUE(sl.executeStep());
            EXPECT_EQ(sl.getColumn(0).getInt(), 1) << "sin marcar como de solo lectura";
        }
        EXPECT_EQ(TablasDe(db), esperadas);
        // Reading never touches the Access file.
        EXPECT_EQ(Contenido(copia), Contenido(carpeta / fichero));
    }
}

INSTANTIATE_TEST_SUITE_P(Carpetas, AccessFixtures,
                         testing::Combine(testing::Values("sample", "demo", "casos"),
                                          testing::Bool()),
                         [](const auto& info) {
                             return std::get<0>(info.param) +
                                    (std::get<1>(info.param) ? "_dos_hilos" : "_un_hilo");
                         });

// The JSON of the sample says -0.0 and 5e-324; check they are really read.
TEST(Access, DoublesExtremosLlegan) {
    const fs::path origen = kFixtures / "sample" / "007-2024.MDB";
    if (!fs::exists(origen)) GTEST_SKIP();
    DirectorioTemporal tmp;
    fs::copy_file(origen, tmp.ruta() / "007-2024.MDB");
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    ImportaAccess(tmp.ruta() / "007-2024.MDB", db);
    SQLite::Statement q(db, "SELECT D FROM Tipos WHERE Id IN (10, 11) ORDER BY Id");
    ASSERT_TRUE(q.executeStep());
    EXPECT_EQ(Bits(q.getColumn(0).getDouble()), 1u);  // the smallest subnormal
    ASSERT_TRUE(q.executeStep());
    EXPECT_EQ(q.getColumn(0).getDouble(), 0.0);
}

// Jet 4 data pages, edited in place the way Jet itself leaves them after a
// deletion or after a row grew and had to move to another page.
class PaginasJet {
  public:
    explicit PaginasJet(std::string datos) : datos_(std::move(datos)) {}

    // The data pages of the table whose definition says it has `filas` rows.
    std::vector<std::uint32_t> PaginasDeTabla(std::uint32_t filas) {
        std::uint32_t tdef = 0;
        for (std::uint32_t p = 1; p < Paginas() && !tdef; ++p)
            if (Byte(p, 0) == 2 && U32(p, 16) == filas) tdef = p;
        std::vector<std::uint32_t> r;
        for (std::uint32_t p = 1; p < Paginas(); ++p)
            if (Byte(p, 0) == 1 && U32(p, 4) == tdef) r.push_back(p);
        tdef_ = tdef;
        return r;
    }
    int FilasEn(std::uint32_t p) { return U16(p, 12); }
    void Marca(std::uint32_t p, int fila, std::uint16_t marca) {
        PonU16(p, 14 + 2 * fila, U16(p, 14 + 2 * fila) | marca);
    }
    // Row `fila` of page `p` now points at row `destino_fila` of page `destino`.
    void Desplaza(std::uint32_t p, int fila, std::uint32_t destino, int destino_fila) {
        const std::size_t inicio = p * 4096 + (U16(p, 14 + 2 * fila) & 0x1fff);
        datos_[inicio] = static_cast<char>(destino_fila);
        for (int i = 0; i < 3; ++i) datos_[inicio + 1 + i] = static_cast<char>(destino >> (8 * i));
        Marca(p, fila, 0x4000);
        Marca(destino, destino_fila, 0x8000);
    }
    // Row `fila` of page `p` now points past the end of the file.
    void DesplazaFuera(std::uint32_t p, int fila) {
        const std::size_t inicio = p * 4096 + (U16(p, 14 + 2 * fila) & 0x1fff);
        for (int i = 1; i < 4; ++i) datos_[inicio + i] = '\xff';
        Marca(p, fila, 0x4000);
    }
    void RestaFila() { PonU32(tdef_, 16, U32(tdef_, 16) - 1); }
    const std::string& datos() const { return datos_; }

  private:
    std::uint32_t Paginas() const { return static_cast<std::uint32_t>(datos_.size() / 4096); }
    unsigned char Byte(std::uint32_t p, int o) const { return datos_[p * 4096 + o]; }
    std::uint32_t U16(std::uint32_t p, int o) const { return Byte(p, o) | Byte(p, o + 1) << 8; }
    std::uint32_t U32(std::uint32_t p, int o) const { return U16(p, o) | U16(p, o + 2) << 16; }
    void PonU16(std::uint32_t p, int o, std::uint32_t v) {
        datos_[p * 4096 + o] = static_cast<char>(v);
        datos_[p * 4096 + o + 1] = static_cast<char>(v >> 8);
    }
    void PonU32(std::uint32_t p, int o, std::uint32_t v) {
        PonU16(p, o, v & 0xffff);
        PonU16(p, o + 2, v >> 16);
    }
    std::string datos_;
    std::uint32_t tdef_ = 0;
};

json TablaDeJson(const json& fuente, const std::string& fichero, const std::string& nombre) {
    for (const json& t : fuente.at("databases").at(fichero).at("tables"))
        if (t.at("name") == nombre) return t;
    return {};
}

// Deleted rows are skipped whichever deletion bits are set (libmdb alone
// returns a row that has only Jet's deleted bit), and a moved row is read
// from where it went but keeps its place in the natural order.
TEST(Access, FilasBorradasYDesplazadas) {
    const fs::path origen = kFixtures / "demo" / "007-2023.MDB";
    if (!fs::exists(origen)) GTEST_SKIP();
    const json esperada =
        TablaDeJson(LeeJson(kFixtures / "demo.json"), "007-2023.MDB", "FacturasEmitidas");
    PaginasJet jet(Contenido(origen));
    const auto paginas = jet.PaginasDeTabla(static_cast<std::uint32_t>(esperada.at("rows").size()));
    ASSERT_GE(paginas.size(), 3u);
    const int en_primera = jet.FilasEn(paginas[0]);
    const int en_segunda = jet.FilasEn(paginas[1]);
    json tabla = esperada;
    json& filas = tabla["rows"];

    // Row 1 moves to the first row of the second page (that copy is marked
    // deleted, as Jet marks it); row 0 is deleted with both bits, the last
    // row of the second page with the deleted bit only.
    jet.Desplaza(paginas[0], 1, paginas[1], 0);
    jet.Marca(paginas[0], 0, 0xC000);
    jet.Marca(paginas[1], en_segunda - 1, 0x8000);
    for (int i = 0; i < 3; ++i) jet.RestaFila();
    filas[1] = filas[en_primera];
    filas.erase(en_primera + en_segunda - 1);
    filas.erase(en_primera);
    filas.erase(0);

    DirectorioTemporal tmp;
    Escribe(tmp.ruta() / "007-2023.MDB", jet.datos());
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    ImportaAccess(tmp.ruta() / "007-2023.MDB", db);
    ComparaTabla(db, tabla);
}

// libmdb converts text to the character set named by $MDBICONV; the store
// always gets UTF-8.
TEST(Access, TextoEnUtf8AunqueMdbiconvDigaOtraCosa) {
    const fs::path origen = kFixtures / "sample" / "007-2024.MDB";
    if (!fs::exists(origen)) GTEST_SKIP();
    DirectorioTemporal tmp;
    fs::copy_file(origen, tmp.ruta() / "007-2024.MDB");
    ::setenv("MDBICONV", "ISO-8859-1", 1);
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    ImportaAccess(tmp.ruta() / "007-2024.MDB", db);
    ::unsetenv("MDBICONV");
    SQLite::Statement q(db, "SELECT T, TU FROM Tipos WHERE Id = 1");
    ASSERT_TRUE(q.executeStep());
    EXPECT_EQ(q.getColumn(0).getString(), "ñ Ñ ç Ç á ´ €");
    EXPECT_EQ(q.getColumn(1).getString(), "ñ Ñ ç Ç á ´ €");
}

TEST(Access, TipoDeFicheroPorContenido) {
    DirectorioTemporal tmp;
    const fs::path sqlite = tmp.ruta() / "ALMACEN.MDB";
    {
        SQLite::Database(sqlite.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
            .exec("CREATE TABLE t(a)");
    }
    Escribe(tmp.ruta() / "texto.MDB", "Standard Jet DB, pero esto es un texto\n");
    Escribe(tmp.ruta() / "vacio.MDB", "");
    std::string jet(64, '\0');
    jet.replace(4, 15, "Standard ACE DB");
    Escribe(tmp.ruta() / "ace.accdb", jet);

    EXPECT_EQ(TipoDeFichero(sqlite), TipoFichero::Sqlite);
    EXPECT_EQ(TipoDeFichero(tmp.ruta() / "texto.MDB"), TipoFichero::Desconocido);
    EXPECT_EQ(TipoDeFichero(tmp.ruta() / "vacio.MDB"), TipoFichero::Desconocido);
    EXPECT_EQ(TipoDeFichero(tmp.ruta() / "ace.accdb"), TipoFichero::Access);
}

TEST(Access, TipoDeFicheroSinFicheroFallaConSuNombre) {
    DirectorioTemporal tmp;
    for (const fs::path& ruta : {tmp.ruta() / "NOESTA.MDB", tmp.ruta()}) {
        try {
            TipoDeFichero(ruta);
            ADD_FAILURE() << "sin error para " << ruta;
        } catch (const modelos::Error& e) {
            EXPECT_NE(std::string(e.what()).find(ruta.string()), std::string::npos) << e.what();
        }
    }
}

// Damaged or foreign files fail with a message naming them and leave the
// destination as it was.
TEST(Access, FicherosDanadosFallanSinTocarElDestino) {
    const fs::path origen = kFixtures / "demo" / "007-2023.MDB";
    if (!fs::exists(origen)) GTEST_SKIP();
    DirectorioTemporal tmp;
    const std::string bueno = Contenido(origen);
    const std::size_t paginas = bueno.size() / 4096;
    const std::map<std::string, std::string> casos = {
        {"cortado.MDB", bueno.substr(0, bueno.size() / 2 + 1000)},
        {"cortado_en_pagina.MDB", bueno.substr(0, (paginas - 2) * 4096)},
        {"solo_cabecera.MDB", bueno.substr(0, 3 * 4096)},
        {"texto.MDB", "Codigo;Nombre\n7;Construcciones\n"},
        {"ceros.MDB", std::string(4096, '\0')},
    };
    for (const auto& [nombre, datos] : casos) {
        SCOPED_TRACE(nombre);
        const fs::path ruta = tmp.ruta() / nombre;
        Escribe(ruta, datos);
        SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE previa(a); INSERT INTO previa VALUES(1)");
        try {
            ImportaAccess(ruta, db);
            ADD_FAILURE() << "leído sin error";
        } catch (const modelos::Error& e) {
            EXPECT_NE(std::string(e.what()).find(ruta.string()), std::string::npos) << e.what();
        }
        EXPECT_EQ(TablasDe(db), std::set<std::string>{"previa"});
    }
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    const fs::path falta = tmp.ruta() / "NOESTA.MDB";
    try {
        ImportaAccess(falta, db);
        ADD_FAILURE() << "leído sin error";
    } catch (const modelos::Error& e) {
        EXPECT_EQ(std::string(e.what()), "No se encuentra el fichero " + falta.string());
    }
}

// libmdb's own English warnings about a damaged file never reach standard
// error: they follow the program's Spanish message, in parentheses.
TEST(Access, LosAvisosDeLibmdbVanEnElMensaje) {
    const fs::path origen = kFixtures / "demo" / "007-2023.MDB";
    if (!fs::exists(origen)) GTEST_SKIP();
    DirectorioTemporal tmp;
    const std::string bueno = Contenido(origen);
    const fs::path ruta = tmp.ruta() / "cortado_en_pagina.MDB";
    Escribe(ruta, bueno.substr(0, (bueno.size() / 4096 - 2) * 4096));
    for (const bool hilo : {false, true}) {
        SCOPED_TRACE(hilo ? "dos hilos" : "un hilo");
        pruebas::SegundoHilo segundo(hilo);
        SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        ::testing::internal::CaptureStderr();
        std::string mensaje;
        try {
            ImportaAccess(ruta, db);
        } catch (const modelos::Error& e) {
            mensaje = e.what();
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(mensaje.rfind("El fichero " + ruta.string() +
                                    " está dañado o no es una base de datos de Access",
                                0),
                  0u)
            << mensaje;
        EXPECT_NE(mensaje.find(" (libmdb: "), std::string::npos) << mensaje;
        EXPECT_EQ(mensaje.back(), '.') << mensaje;
    }
    // Standard error is back where it was.
    ::testing::internal::CaptureStderr();
    std::fputs("visible\n", stderr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "visible\n");
}

// A fault found on the last page of a register, once many of its rows are
// written, reaches the caller with its message, and nothing of the copy stays.
TEST(Access, FalloAlLeerLlegaConSuMensaje) {
    const fs::path origen = kFixtures / "demo" / "007-2023.MDB";
    if (!fs::exists(origen)) GTEST_SKIP();
    PaginasJet jet(Contenido(origen));
    const auto paginas = jet.PaginasDeTabla(595);  // FacturasEmitidas
    ASSERT_GE(paginas.size(), 3u);
    jet.DesplazaFuera(paginas.back(), 0);
    DirectorioTemporal tmp;
    const fs::path ruta = tmp.ruta() / "007-2023.MDB";
    Escribe(ruta, jet.datos());
    for (const bool hilo : {false, true}) {
        SCOPED_TRACE(hilo ? "dos hilos" : "un hilo");
        pruebas::SegundoHilo segundo(hilo);
        SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE previa(a); INSERT INTO previa VALUES(1)");
        try {
            ImportaAccess(ruta, db);
            ADD_FAILURE() << "leído sin error";
        } catch (const modelos::Error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "El fichero " + ruta.string() +
                          " está dañado o no es una base de datos de Access (fila desplazada "
                          "ilegible en la tabla FacturasEmitidas).");
        }
        EXPECT_EQ(TablasDe(db), std::set<std::string>{"previa"});
    }
}

// SQLite refusing a table while the file is still being read stops the
// reading too: the message arrives and nothing of the copy stays.
TEST(Access, FalloAlEscribirDetieneLaLectura) {
    const fs::path origen = kFixtures / "demo" / "007-2023.MDB";
    if (!fs::exists(origen)) GTEST_SKIP();
    DirectorioTemporal tmp;
    const fs::path ruta = tmp.ruta() / "007-2023.MDB";
    fs::copy_file(origen, ruta);
    for (const bool hilo : {false, true}) {
        SCOPED_TRACE(hilo ? "dos hilos" : "un hilo");
        pruebas::SegundoHilo segundo(hilo);
        SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE FacturasRecibidas(a)");
        try {
            ImportaAccess(ruta, db);
            ADD_FAILURE() << "leído sin error";
        } catch (const modelos::Error& e) {
            const std::string mensaje = e.what();
            EXPECT_NE(mensaje.find(ruta.string()), std::string::npos) << mensaje;
            EXPECT_NE(mensaje.find("nombre repetido"), std::string::npos) << mensaje;
        }
        EXPECT_EQ(TablasDe(db), std::set<std::string>{"FacturasRecibidas"});
    }
}

// A missing file is not looked for elsewhere: libmdb would search $MDBPATH.
TEST(Access, NoBuscaEnMdbpath) {
    const fs::path origen = kFixtures / "sample" / "MAESTROS.MDB";
    if (!fs::exists(origen)) GTEST_SKIP();
    DirectorioTemporal tmp;
    fs::create_directory(tmp.ruta() / "otra");
    fs::copy_file(origen, tmp.ruta() / "otra" / "MAESTROS.MDB");
    ::setenv("MDBPATH", (tmp.ruta() / "otra").c_str(), 1);
    const fs::path actual = fs::current_path();
    fs::current_path(tmp.ruta());
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    EXPECT_THROW(ImportaAccess("MAESTROS.MDB", db), modelos::Error);
    fs::current_path(actual);
    ::unsetenv("MDBPATH");
}

}  // namespace
