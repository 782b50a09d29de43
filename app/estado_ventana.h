#pragma once
#include <filesystem>
#include <optional>

#include "empresa/empresa.h"
#include "empresa/parametros.h"

// What the pages of the main window share: the command-line values, the
// company selected last (databases open, context filled) and whether an
// export is running.
struct EstadoVentana {
    modelos::ParametrosArranque parametros;
    std::optional<modelos::ContextoEmpresa> empresa;
    std::filesystem::path ficheroConfiguracion;  // the program's path with ".ini"
    bool exportando = false;
};
