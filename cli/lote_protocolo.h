#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/lote.h"
#include "cli/procesos.h"

namespace modelos {

// A worker tells the batch about each return on one line of its output, so
// that anything else a dying process may print (a library's complaint, a crash
// report) can be told apart: "=" and the fields separated by tabs, the
// warnings separated by the unit separator. Tabs and line ends inside a text
// become blanks.
std::string LineaResultado(const ResultadoModelo& r);

// The result of such a line (the company is not in the line); nullopt for any other line.
std::optional<ResultadoModelo> LeeLineaResultado(std::string_view linea);

// The rows of one company, one per return asked for, from what its worker
// printed; the returns it never reported (it died on the way) fail with the way
// it ended and whatever else it printed.
std::vector<ResultadoModelo> ResultadosDeTrabajador(const ProcesoTerminado& t, int empresa,
                                                    const std::vector<std::string>& modelos);

}  // namespace modelos
