// Damaged table definitions: one wrong byte in a column descriptor must stop
// the reading with a message naming the table, never give other values.
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "comun.h"
#include "db/access.h"
#include "support/error.h"

namespace fs = std::filesystem;

namespace {

// The column descriptors of the Jet 4 user-table definitions of a file, found
// by column name and edited in place.
class DefinicionesJet {
  public:
    explicit DefinicionesJet(std::string datos) : datos_(std::move(datos)) {}

    // Calls `cambia` with the offset of every descriptor of a column so named
    // (every table that has one) and the offset of its definition page.
    void Cambia(const std::string& columna,
                const std::function<void(std::size_t tdef, std::size_t col)>& cambia) {
        for (std::size_t p = 4096; p + 4096 <= datos_.size(); p += 4096) {
            if (Byte(p) != 2 || Byte(p + 40) != 0x4e) continue;
            const unsigned columnas = U16(p + 45);
            const std::size_t descriptores = p + 63 + 12 * U32(p + 51);
            std::size_t nombre = descriptores + 25 * columnas;
            for (unsigned c = 0; c < columnas; ++c) {
                const unsigned bytes = U16(nombre);
                if (Ucs2(nombre + 2, bytes) == columna) cambia(p, descriptores + 25 * c);
                nombre += 2 + bytes;
            }
        }
    }
    unsigned char Byte(std::size_t o) const { return static_cast<unsigned char>(datos_.at(o)); }
    unsigned U16(std::size_t o) const { return Byte(o) | Byte(o + 1) << 8; }
    unsigned U32(std::size_t o) const { return U16(o) | U16(o + 2) << 16; }
    void PonByte(std::size_t o, unsigned v) { datos_.at(o) = static_cast<char>(v); }
    void PonU16(std::size_t o, unsigned v) {
        PonByte(o, v & 0xff);
        PonByte(o + 1, v >> 8);
    }
    // Renames a column to a name of the same length.
    void Renombra(std::size_t col, const std::string& nuevo) {
        const std::size_t tdef = col / 4096 * 4096;
        std::size_t nombre = tdef + 63 + 12 * U32(tdef + 51) + 25 * U16(tdef + 45);
        for (std::size_t c = tdef + 63 + 12 * U32(tdef + 51); c < col; c += 25)
            nombre += 2 + U16(nombre);
        for (std::size_t i = 0; i < nuevo.size(); ++i) PonU16(nombre + 2 + 2 * i, nuevo[i]);
    }
    // Sets the UCS-2 code unit `i` (0-based) of a column's name.
    void PonCaracter(std::size_t col, std::size_t i, unsigned ucs2) {
        const std::size_t tdef = col / 4096 * 4096;
        std::size_t nombre = tdef + 63 + 12 * U32(tdef + 51) + 25 * U16(tdef + 45);
        for (std::size_t c = tdef + 63 + 12 * U32(tdef + 51); c < col; c += 25)
            nombre += 2 + U16(nombre);
        PonU16(nombre + 2 + 2 * i, ucs2);
    }
    const std::string& datos() const { return datos_; }

  private:
    std::string Ucs2(std::size_t o, unsigned bytes) const {
        std::string r;
        for (unsigned i = 0; i + 1 < bytes; i += 2) r += static_cast<char>(Byte(o + i));
        return r;
    }
    std::string datos_;
};

// Descriptor fields of Jet 4.
constexpr int kTipo = 0, kNumero = 5, kVariable = 7, kMarcas = 15, kFija = 21, kLongitud = 23;
constexpr int kMaximoColumnas = 41;  // in the definition page
constexpr int kIndices = 47;         // the count of indexes, before that of real ones

struct Caso {
    const char* que;
    const char* columna;
    const char* tabla;  // named in the message
    std::function<void(DefinicionesJet&, std::size_t tdef, std::size_t col)> dana;
};

const Caso kCasos[] = {
    {"variable fuera de la cuenta", "Titulo", "PlanContable",
     [](auto& d, auto, auto c) { d.PonU16(c + kVariable, 200); }},
    {"variable repetida", "Titulo", "PlanContable",
     [](auto& d, auto, auto c) { d.PonU16(c + kVariable, d.U16(c + kVariable) + 1); }},
    {"número de columna fuera de la cuenta", "Titulo", "PlanContable",
     [](auto& d, auto, auto c) { d.PonU16(c + kNumero, 99); }},
    {"número de columna repetido", "Titulo", "PlanContable",
     [](auto& d, auto, auto c) { d.PonU16(c + kNumero, 0); }},
    {"tipo desconocido", "COD_PROVINCIA", "PlanContable",
     [](auto& d, auto, auto c) { d.PonByte(c + kTipo, 13); }},
    {"entero largo de dos bytes", "COD_PROVINCIA", "PlanContable",
     [](auto& d, auto, auto c) { d.PonU16(c + kLongitud, 2); }},
    {"entero largo que parece de un byte", "COD_PROVINCIA", "PlanContable",
     [](auto& d, auto, auto c) { d.PonByte(c + kTipo, 2); }},
    {"fija marcada variable", "COD_PROVINCIA", "PlanContable",
     [](auto& d, auto, auto c) { d.PonByte(c + kMarcas, d.Byte(c + kMarcas) & ~1u); }},
    {"fija fuera de la parte fija de la fila", "COD_PROVINCIA", "PlanContable",
     [](auto& d, auto, auto c) { d.PonU16(c + kFija, 8); }},
    {"fijas solapadas", "Base1", "Facturas",
     [](auto& d, auto, auto c) { d.PonU16(c + kFija, d.U16(c + kFija) + 4); }},
    {"nombre repetido", "Titulo", "PlanContable",
     [](auto& d, auto, auto c) { d.Renombra(c, "cuenta"); }},
    // A damaged byte of a name: the column would read as missing.
    {"nombre con un carácter CJK", "COD_PROVINCIA", "PlanContable",
     [](auto& d, auto, auto c) { d.PonCaracter(c, 8, 0x4E49); }},
    {"nombre con un carácter de control", "COD_PAIS", "PlanContable",
     [](auto& d, auto, auto c) { d.PonCaracter(c, 2, 0x0001); }},
    {"nombre con un corchete", "COD_PAIS", "PlanContable",
     [](auto& d, auto, auto c) { d.PonCaracter(c, 0, '['); }},
    {"más columnas de las que caben", "Titulo", "PlanContable",
     [](auto& d, auto t, auto) { d.PonU16(t + kMaximoColumnas, 3); }},
    // A count of indexes that would have the reader make room for billions.
    {"cuenta de índices enorme", "Titulo", "PlanContable",
     [](auto& d, auto t, auto) { d.PonU16(t + kIndices + 2, 0x7FFF); }},
    {"más índices reales que índices", "Titulo", "PlanContable",
     [](auto& d, auto t, auto) { d.PonU16(t + kIndices, 0); }},
};

TEST(DefinicionDanada, FallaNombrandoLaTabla) {
    const fs::path origen = pruebas::Fixtures() / "demo" / "007-2023.MDB";
    if (!fs::exists(origen)) GTEST_SKIP();
    const std::string bueno = pruebas::LeeFichero(origen);
    pruebas::DirTemporal tmp;
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.que);
        DefinicionesJet jet(bueno);
        bool hallada = false;
        jet.Cambia(caso.columna, [&](std::size_t tdef, std::size_t col) {
            caso.dana(jet, tdef, col);
            hallada = true;
        });
        ASSERT_TRUE(hallada);
        const fs::path ruta = tmp.Ruta() / "007-2023.MDB";
        std::ofstream(ruta, std::ios::binary | std::ios::trunc) << jet.datos();
        SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        try {
            modelos::db::ImportaAccess(ruta, db);
            ADD_FAILURE() << "leído sin error";
        } catch (const modelos::Error& e) {
            const std::string mensaje = e.what();
            EXPECT_NE(mensaje.find("El fichero " + ruta.string() + " está dañado"),
                      std::string::npos)
                << mensaje;
            EXPECT_NE(mensaje.find(std::string("tabla ") + caso.tabla), std::string::npos)
                << mensaje;
        }
    }
}

}  // namespace
