#pragma once
#include <string>

namespace CLI {
class App;
}

namespace modelos {

// Spanish help and usage messages for the program's parser; call before any
// order is added, since orders copy what their program has.
void PreparaAyuda(CLI::App& app);

// An order of the program, listed under "Órdenes" and with the Spanish help flag.
CLI::App* AnadeOrden(CLI::App& app, const std::string& nombre, const std::string& descripcion);

// What the help of "exportar" says after its options: the period rules, the
// ranges and what is taken when an option is left out.
std::string PieDeExportar();

// What the help of "ver" says after its options: what it recognises and its exit status.
std::string PieDeVer();

}  // namespace modelos
