#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "db/valor.h"

namespace modelos::db {

// A Jet filter expression turned into an SQL condition whose literals are bound
// parameters. Only comparisons of a known column with a literal, joined by
// "and"/"or" and grouped by parentheses, are accepted: anything else throws
// modelos::Error, so no text can smuggle SQL through a filter.
struct FiltroSql {
    std::string sql;
    Parametros parametros;
};

FiltroSql TraduceFiltro(std::string_view expresion, const std::vector<std::string>& columnas);

}  // namespace modelos::db
