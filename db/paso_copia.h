#pragma once
#include <string>
#include <vector>

#include "db/lote_filas.h"
#include "db/metadatos.h"

namespace modelos::db {

// One step of the copy of an Access file into the working store, as its
// reading hands it to its writing: a table begins, some of its rows, the
// table ends. A step is filled again and again; only what its kind says
// counts.
struct PasoCopia {
    enum class Clase { Tabla, Filas, FinTabla };
    struct Columna {
        std::string nombre;
        std::string tipo;  // declared SQL type
    };

    Clase clase = Clase::Tabla;
    std::string tabla;               // Tabla, FinTabla
    std::vector<Columna> columnas;   // Tabla: those copied, in order
    LoteFilas filas;                 // Filas
    std::vector<DefIndice> indices;  // FinTabla
};

}  // namespace modelos::db
