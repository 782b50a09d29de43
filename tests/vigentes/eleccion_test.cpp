// Which design a period gets: the notes of the agency's designs, edge by edge.
#include <gtest/gtest.h>

#include "models/vigentes/eleccion_diseno.h"
#include "support/error.h"

namespace modelos {
namespace {

struct Caso {
    const char* eleccion;
    const char* modelo;
    int anio, codigo;
    const char* diseno;  // nullptr: refused
};

TEST(EligeDiseno, PeriodsOfEachDesign) {
    const Caso casos[] = {
        {"clasico", "303", 2026, 1, ""},
        {"vigente", "303", 2024, 2, nullptr},      // 2T 2024: before DR303e24
        {"vigente", "303", 2024, 18, nullptr},     // August 2024
        {"vigente", "303", 2024, 19, "DR303e24"},  // September 2024
        {"vigente", "303", 2024, 3, "DR303e24"},
        {"vigente", "303", 2025, 22, "DR303e24"},
        {"vigente", "303", 2026, 11, "DR303e26"},
        {"vigente", "303", 2026, 4, "DR303e26"},
        {"vigente", "303", 2027, 1, nullptr},
        {"DR303e26", "303", 2023, 1, "DR303e26"},  // forced
        {"DR115e15", "303", 2026, 1, nullptr},     // another model's design
        {"moderno", "303", 2026, 1, nullptr},
        {"vigente", "115", 2014, 4, nullptr},
        {"vigente", "115", 2015, 1, "DR115e15"},
        {"vigente", "347", 2024, 0, "DR347e14"},
        {"vigente", "347", 2025, 0, "DR347e25"},
        {"vigente", "347", 2013, 0, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.eleccion) + " " + c.modelo + " " + std::to_string(c.anio) + "/" +
                     std::to_string(c.codigo));
        if (c.diseno)
            EXPECT_EQ(EligeDiseno(c.eleccion, c.modelo, c.anio, c.codigo), c.diseno);
        else
            EXPECT_THROW(EligeDiseno(c.eleccion, c.modelo, c.anio, c.codigo), Error);
    }
}

TEST(EligeDiseno, AnUncoveredPeriodIsNamed) {
    try {
        EligeDiseno("vigente", "303", 2024, 18);
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("Agosto de 2024"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace modelos
