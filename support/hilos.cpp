#include "support/hilos.h"

#include <atomic>
#include <thread>

namespace modelos {
namespace {

// On a machine of one core a second thread gains nothing.
std::atomic<bool> permitido{std::thread::hardware_concurrency() > 1};

}  // namespace

void PermiteSegundoHilo(bool p) {
    permitido = p;
}

bool SegundoHiloPermitido() {
    return permitido;
}

}  // namespace modelos
