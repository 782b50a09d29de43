/*
 * Console report: Inicia sets the total and shows 0 %, and Avanza adds steps, rewriting the
 * percentage only when its whole value changes. Each message first wipes any percentage shown, so
 * it starts on a clean line. No percentage is shown unless standard error is a terminal.
 */
#include "cli/informe_consola.h"

#include <unistd.h>

#include <cstdio>

namespace modelos {

InformeConsola::InformeConsola() : terminal_(::isatty(STDERR_FILENO) != 0) {}

InformeConsola::~InformeConsola() {
    Borra();
}

void InformeConsola::Borra() {
    if (terminal_ && mostrado_ >= 0) std::fputs("\r              \r", stderr);
    mostrado_ = -1;
}

void InformeConsola::Inicia(long long maximo) {
    maximo_ = maximo;
    actual_ = 0;
    Avanza(0);
}

void InformeConsola::Avanza(long long pasos) {
    actual_ += pasos;
    if (!terminal_ || maximo_ <= 0) return;
    // Steps beyond the total are capped at 100 %.
    int porcentaje = static_cast<int>(100 * std::min(actual_, maximo_) / maximo_);
    if (porcentaje == mostrado_) return;
    mostrado_ = porcentaje;
    std::fprintf(stderr, "\r%3d %%", porcentaje);
    std::fflush(stderr);
}

void InformeConsola::Aviso(const std::string& mensaje) {
    Borra();
    std::fprintf(stderr, "%s\n", mensaje.c_str());
}

void InformeConsola::Informacion(const std::string& mensaje) {
    Aviso(mensaje);
}

}  // namespace modelos
