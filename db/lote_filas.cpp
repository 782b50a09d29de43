/*
 * Fills one batch of rows. NuevaFila appends a row of nulls and each setter writes into that last
 * row, so NuevaFila must come first. Text and binary bytes share one buffer, and each value keeps
 * an offset rather than a pointer, so the buffer can grow without breaking earlier values.
 */
#include "db/lote_filas.h"

#include <algorithm>
#include <cstring>

namespace modelos::db {

namespace {

// About a hundred rows of a register; a memo may make a batch bigger.
constexpr std::size_t kValoresPorLote = 4096;
// A batch is full at 4096 values or 1 MiB of buffered bytes, whichever comes first.
constexpr std::size_t kBytesPorLote = 1 << 20;

}  // namespace

void LoteFilas::Vacia(unsigned columnas) {
    columnas_ = columnas;
    valores_.clear();
    usado_ = 0;
}

void LoteFilas::NuevaFila() {
    valores_.resize(valores_.size() + columnas_);  // null values
}

bool LoteFilas::Lleno() const {
    return valores_.size() >= kValoresPorLote || usado_ >= kBytesPorLote;
}

void LoteFilas::Entero(unsigned columna, std::int64_t valor) {
    Valor& v = Celda(columna);
    v.clase = Clase::Entero;
    v.entero = valor;
}

void LoteFilas::Real(unsigned columna, double valor) {
    Valor& v = Celda(columna);
    v.clase = Clase::Real;
    v.real = valor;
}

char* LoteFilas::Hueco(std::size_t maximo) {
    // Growth at least doubles the buffer. A pointer from an earlier Hueco is invalid after a later
    // one.
    if (textos_.size() < usado_ + maximo)
        textos_.resize(std::max(2 * textos_.size(), usado_ + maximo));
    return textos_.data() + usado_;
}

void LoteFilas::Guarda(unsigned columna, Clase clase, std::size_t bytes) {
    Valor& v = Celda(columna);
    v.clase = clase;
    v.inicio = usado_;
    v.bytes = static_cast<std::uint32_t>(bytes);
    usado_ += bytes;
}

void LoteFilas::FinTexto(unsigned columna, const char* fin) {
    Guarda(columna, Clase::Texto, static_cast<std::size_t>(fin - (textos_.data() + usado_)));
}

void LoteFilas::Texto(unsigned columna, std::string_view texto) {
    if (!texto.empty()) std::memcpy(Hueco(texto.size()), texto.data(), texto.size());
    Guarda(columna, Clase::Texto, texto.size());
}

void LoteFilas::Binario(unsigned columna, const void* datos, std::size_t bytes) {
    if (bytes) std::memcpy(Hueco(bytes), datos, bytes);
    Guarda(columna, Clase::Binario, bytes);
}

}  // namespace modelos::db
