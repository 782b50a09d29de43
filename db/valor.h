#pragma once
#include <string>
#include <variant>
#include <vector>

namespace modelos::db {

// A value of a column or a bound parameter: null, whole number, real number or
// text (UTF-8). Dates travel as text "yyyy-mm-dd[ hh:mm:ss]", booleans as 0/1.
using Valor = std::variant<std::monostate, long long, double, std::string>;
using Parametros = std::vector<Valor>;

struct DefIndice {
    std::string nombre;
    std::vector<std::string> columnas;
    bool unico = false;
    bool primario = false;
};

}  // namespace modelos::db
