/*
 * Runs the command-line binary through the shell with every argument single-quoted, drains its
 * standard output through a pipe, and collects its standard error from a temporary file. It
 * reports the exit code of each run. A single run is a batch of one.
 */
#pragma once
// Runs modelos-cli as a firm's script would: exit status, standard output and standard error.
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "comun.h"

namespace pruebas {

struct ResultadoCli {
    int estado;
    std::string salida, errores;
};

inline std::string Comillas(const std::string& s) {
    std::string r = "'";
    // Each embedded quote becomes '\'' (close, escaped quote, reopen), so it's reaches the shell
    // as 'it'\''s' and arrives as one unchanged argument.
    for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

// Several runs at once: all are started before any is read.
inline std::vector<ResultadoCli> EjecutaCliALaVez(
    const std::vector<std::vector<std::string>>& runs) {
    DirTemporal tmp;
    std::vector<FILE*> tubos;
    for (size_t i = 0; i < runs.size(); ++i) {
        std::string orden = Comillas(MODELOS_CLI);
        for (const auto& a : runs[i]) orden += " " + Comillas(a);
        // Standard error goes to a file named by the run's index, so no second pipe has to be
        // read.
        orden += " 2>" + Comillas((tmp.Ruta() / std::to_string(i)).string());
        tubos.push_back(popen(orden.c_str(), "r"));
    }
    std::vector<ResultadoCli> r(runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, tubos[i])) > 0;) r[i].salida.append(buf, n);
        int st = pclose(tubos[i]);
        // A run ended by a signal has no exit code and is reported as -1.
        r[i].estado = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        // Read only after pclose has waited for the process, so the file is complete.
        r[i].errores = LeeFichero(tmp.Ruta() / std::to_string(i));
    }
    return r;
}

inline ResultadoCli EjecutaCli(const std::vector<std::string>& args) {
    return EjecutaCliALaVez({args}).front();
}

}  // namespace pruebas
