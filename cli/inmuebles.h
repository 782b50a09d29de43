#pragma once
#include <ostream>
#include <string>

// "modelos-cli inmuebles": the register of leased properties of a company,
// listed, or exchanged with a CSV file.
namespace modelos {

struct OpcionesInmuebles {
    std::string accion;  // listar, importar, exportar
    std::string fichero;
    std::string datos;
    int empresa = 0;
};

// Exit status 0; modelos::Error for data that cannot be read or stored;
// ErrorUso for a missing file name.
int Inmuebles(const OpcionesInmuebles& o, std::ostream& salida);

// "modelos-cli subclaves": the subkeys of key G of the 190 assigned to
// accounts, with the same actions and options.
int Subclaves(const OpcionesInmuebles& o, std::ostream& salida);

}  // namespace modelos
