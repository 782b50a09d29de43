/*
 * Keeps a store's bookkeeping tables and supplies the JET collation. Each writer first calls
 * CreaMetadatos, whose IF NOT EXISTS makes repeating it harmless. IndicesRegistrados only reads,
 * and returns nothing when the table is absent. Index columns are stored as one comma-joined text
 * and split back on reading. ComparaJet decodes both UTF-8 strings a character at a time into
 * three-level keys. The first base difference decides; failing that, the first accent difference;
 * failing that, the first case difference.
 */
#include "db/metadatos.h"

#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <cstring>
#include <sstream>
#include <string_view>

namespace modelos::db {

namespace {

std::string UneColumnas(const std::vector<std::string>& columnas) {
    std::string r;
    for (const auto& c : columnas) r += (r.empty() ? "" : ",") + c;
    return r;
}

std::vector<std::string> SeparaColumnas(const std::string& texto) {
    std::vector<std::string> r;
    std::stringstream ss(texto);
    for (std::string c; std::getline(ss, c, ',');) r.push_back(c);
    return r;
}

}  // namespace

bool EsTablaInterna(const std::string& nombre) {
    // rfind at position 0 tests only a prefix.
    return nombre.rfind("_modelos_", 0) == 0 || nombre.rfind("sqlite_", 0) == 0;
}

std::string Cita(const std::string& identificador) {
    std::string r = "\"";
    for (char ch : identificador) {
        if (ch == '"') r += '"';
        r += ch;
    }
    return r + "\"";
}

void CreaMetadatos(SQLite::Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS _modelos_indices(tabla TEXT COLLATE NOCASE, indice TEXT, "
        "columnas TEXT, unico INTEGER, primario INTEGER);"
        "CREATE TABLE IF NOT EXISTS _modelos_origen(clave TEXT PRIMARY KEY, valor TEXT);"
        "CREATE TABLE IF NOT EXISTS _modelos_solo_lectura(tabla TEXT PRIMARY KEY COLLATE NOCASE);");
}

void RegistraIndice(SQLite::Database& db, const std::string& tabla, const DefIndice& indice) {
    CreaMetadatos(db);
    SQLite::Statement ins(db,
                          "INSERT INTO _modelos_indices(tabla, indice, columnas, unico, primario) "
                          "VALUES(?,?,?,?,?)");
    ins.bind(1, tabla);
    ins.bind(2, indice.nombre);
    ins.bind(3, UneColumnas(indice.columnas));
    ins.bind(4, indice.unico ? 1 : 0);
    ins.bind(5, indice.primario ? 1 : 0);
    ins.exec();
    // The definition is recorded even with no columns, but only an index with columns gets an
    // SQLite index. Unique "PrimaryKey" on "Codigo" of "Clientes" becomes CREATE UNIQUE INDEX
    // "Clientes__PrimaryKey" ON "Clientes"("Codigo").
    if (indice.columnas.empty()) return;
    std::string sql = std::string("CREATE ") + (indice.unico ? "UNIQUE " : "") + "INDEX " +
                      Cita(tabla + "__" + indice.nombre) + " ON " + Cita(tabla) + "(";
    for (size_t i = 0; i < indice.columnas.size(); ++i)
        sql += (i ? "," : "") + Cita(indice.columnas[i]);
    db.exec(sql + ")");
}

void OlvidaTabla(SQLite::Database& db, const std::string& tabla) {
    CreaMetadatos(db);
    // Only recorded definitions are deleted. The NOCASE column makes the name match regardless of
    // ASCII case.
    SQLite::Statement del(db, "DELETE FROM _modelos_indices WHERE tabla = ?");
    del.bind(1, tabla);
    del.exec();
}

void MarcaSoloLectura(SQLite::Database& db, const std::string& tabla) {
    CreaMetadatos(db);
    // OR IGNORE makes marking a table twice a no-op.
    SQLite::Statement ins(db, "INSERT OR IGNORE INTO _modelos_solo_lectura(tabla) VALUES(?)");
    ins.bind(1, tabla);
    ins.exec();
}

std::vector<DefIndice> IndicesRegistrados(SQLite::Database& db, const std::string& tabla) {
    std::vector<DefIndice> r;
    if (!db.tableExists("_modelos_indices")) return r;
    SQLite::Statement q(db,
                        "SELECT indice, columnas, unico, primario FROM _modelos_indices "
                        "WHERE tabla = ? ORDER BY rowid");
    q.bind(1, tabla);
    while (q.executeStep())
        r.push_back(DefIndice{q.getColumn(0).getString(),
                              SeparaColumnas(q.getColumn(1).getString()),
                              q.getColumn(2).getInt() != 0, q.getColumn(3).getInt() != 0});
    return r;
}

// Jet's general sort order, close enough for the codes, names and NIFs the
// program sorts: letters compare without case or accents first, then accents,
// then case. Text arrives as UTF-8; Latin-1 letters are folded to their base.
namespace {

struct Clave {
    char base;       // primary weight
    char acento;     // secondary
    char mayuscula;  // tertiary: lower case first
};

// Decodes one UTF-8 character from s at i (advancing i) into a code point.
unsigned LeeCodigo(const unsigned char* s, int n, int& i) {
    unsigned c = s[i++];
    if (c < 0x80) return c;
    // The lead byte sets the count of continuation bytes, and the mask keeps its payload: C3 A9
    // gives (0x03 << 6) | 0x29 = 0xE9. A sequence cut short by n stops at the end.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    c &= 0x3F >> extra;
    for (int k = 0; k < extra && i < n; ++k) c = (c << 6) | (s[i++] & 0x3F);
    return c;
}

Clave ClaveDe(unsigned c) {
    static const char* const kBases =
        // 0xC0..0xFF folded to base letters; '\0' keeps the code point as it is.
        "AAAAAAACEEEEIIII"
        "DNOOOOO*OUUUUYTS"
        "AAAAAAACEEEEIIII"
        "DNOOOOO/OUUUUYTY";
    // Lower case gets case weight 0 and upper case 1, so "a" sorts before "A" only on a tie.
    if (c >= 'a' && c <= 'z') return {static_cast<char>(c - 32), 0, 0};
    if (c >= 'A' && c <= 'Z') return {static_cast<char>(c), 0, 1};
    // These letters take a base from kBases and a nonzero accent weight, so they follow the plain
    // letter on a tie. The two excluded code points fall through. Past ASCII, everything else
    // shares base 0x7F and differs only by accent weight.
    if (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) {
        char base = kBases[c - 0xC0];
        bool mayus = c < 0xE0;
        return {base, static_cast<char>(1 + (c & 0x1F)), static_cast<char>(mayus ? 1 : 0)};
    }
    return {static_cast<char>(c < 0x80 ? c : 0x7F), static_cast<char>(c < 0x80 ? 0 : c & 0x7F), 0};
}

int ComparaJet(void*, int n1, const void* p1, int n2, const void* p2) {
    auto s1 = static_cast<const unsigned char*>(p1);
    auto s2 = static_cast<const unsigned char*>(p2);
    int i = 0, j = 0, secundaria = 0, terciaria = 0;
    while (i < n1 && j < n2) {
        Clave a = ClaveDe(LeeCodigo(s1, n1, i));
        Clave b = ClaveDe(LeeCodigo(s2, n2, j));
        if (a.base != b.base)
            return static_cast<unsigned char>(a.base) < static_cast<unsigned char>(b.base) ? -1 : 1;
        if (!secundaria && a.acento != b.acento) secundaria = a.acento < b.acento ? -1 : 1;
        if (!terciaria && a.mayuscula != b.mayuscula)
            terciaria = a.mayuscula < b.mayuscula ? -1 : 1;
    }
    // A string that runs out first sorts first. "ab" against "Ab" ties on bases and returns -1
    // from the case weight.
    if (i < n1) return 1;
    if (j < n2) return -1;
    return secundaria ? secundaria : terciaria;
}

}  // namespace

void RegistraColacionJet(SQLite::Database& db) {
    // SQLITE_UTF8 makes SQLite pass UTF-8 bytes with their lengths, as LeeCodigo expects.
    sqlite3_create_collation(db.getHandle(), "JET", SQLITE_UTF8, nullptr, ComparaJet);
}

}  // namespace modelos::db
