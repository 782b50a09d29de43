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
        {"vigente", "390", 2024, 0, nullptr},
        {"vigente", "390", 2025, 0, "DR390e25"},
        {"vigente", "390", 2026, 0, nullptr},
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

// A year after the last design the program has: the agency's design for it
// is not in the program yet (the 390 of 2026, whose design is not published).
TEST(EligeDiseno, AYearAfterTheLastDesignSaysItsDesignIsMissing) {
    try {
        EligeDiseno("vigente", "390", 2026, 0);
        FAIL();
    } catch (const Error& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("modelo 390 para el ejercicio 2026 aún no está en el programa"),
                  std::string::npos)
            << m;
    }
}

}  // namespace
}  // namespace modelos
