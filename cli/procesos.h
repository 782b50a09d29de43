#pragma once
#include <functional>
#include <string>
#include <vector>

namespace modelos {

// How a child process ended and what it wrote (standard output and error together).
struct ProcesoTerminado {
    size_t indice = 0;  // position of its argument list
    std::string salida;
    int estado = -1;  // exit status; -1 when it was killed by a signal
    int senal = 0;    // the signal that killed it, 0 when it exited
};

// Runs `programa` once per argument list, at most `paralelos` at a time, and
// calls `terminado` for each as it ends (in the order they end, on the calling
// thread). A child that cannot be started is reported as ended with status 127.
void EjecutaProcesos(const std::string& programa,
                     const std::vector<std::vector<std::string>>& argumentos, int paralelos,
                     const std::function<void(const ProcesoTerminado&)>& terminado);

}  // namespace modelos
