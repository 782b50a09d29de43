/*
 * Draws a text progress bar on standard error, only when it is a terminal. The constructor draws
 * it at zero, each Avanza counts one item and redraws it in place after a carriage return, and
 * Termina, also run by the destructor, erases the line once something has been drawn.
 */
#include "cli/barra_progreso.h"

#include <unistd.h>

#include <cstdio>

namespace modelos {

namespace {
constexpr int kAncho = 30;
}

BarraProgreso::BarraProgreso(long long total, std::string unidad)
    : terminal_(::isatty(STDERR_FILENO) != 0), total_(total), unidad_(std::move(unidad)) {
    Dibuja();
}

BarraProgreso::~BarraProgreso() {
    Termina();
}

void BarraProgreso::Avanza() {
    ++hechos_;
    Dibuja();
}

void BarraProgreso::Dibuja() {
    if (!terminal_ || total_ <= 0) return;
    // Filled cells are done × 30 / total, rounded down: 12 of 100 gives 3 cells.
    int llenos = static_cast<int>(kAncho * hechos_ / total_);
    std::string barra(static_cast<size_t>(llenos), '#');
    barra.append(static_cast<size_t>(kAncho - llenos), '-');
    std::fprintf(stderr, "\r[%s] %lld/%lld %s", barra.c_str(), hechos_, total_, unidad_.c_str());
    std::fflush(stderr);
    visible_ = true;
}

void BarraProgreso::Termina() {
    if (!visible_) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    visible_ = false;
}

}  // namespace modelos
