#pragma once
// Helpers of the model 115 and 180 tests.
#include <string>
#include <vector>

#include "comun.h"
#include "support/error.h"

namespace pruebas {

inline std::string B(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// A recipient record of model 180: its written part, blank up to 250.
inline std::string Hasta250(const std::string& inicio) {
    return inicio + B(250 - int(inicio.size()));
}

// The records of a return file; every one must end in CR LF.
inline std::vector<std::string> Registros(const std::string& contenido) {
    std::vector<std::string> r;
    std::size_t desde = 0;
    while (desde < contenido.size()) {
        const auto fin = contenido.find("\r\n", desde);
        if (fin == std::string::npos) {
            ADD_FAILURE() << "Último registro sin CR LF";
            r.push_back(contenido.substr(desde));
            break;
        }
        r.push_back(contenido.substr(desde, fin - desde));
        desde = fin + 2;
    }
    return r;
}

// The message of the modelos::Error that `f` throws; empty when it throws none.
template <class F>
std::string MensajeDe(F&& f) {
    try {
        f();
    } catch (const modelos::Error& e) {
        return e.what();
    }
    return {};
}

}  // namespace pruebas
