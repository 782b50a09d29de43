#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace modelos::db {

// Rows of one table as plain values, ready to be bound to its INSERT: what the
// reading of an Access file hands over to the writing of the working store.
// The texts of every row share one buffer, so a batch that is filled again
// costs no allocation once its buffers have grown.
class LoteFilas {
  public:
    enum class Clase : std::uint8_t { Nulo, Entero, Real, Texto, Binario };
    struct Valor {
        Clase clase = Clase::Nulo;
        std::uint32_t bytes = 0;  // of a text or binary value
        union {
            std::int64_t entero = 0;
            double real;
            std::size_t inicio;  // of a text or binary value in the buffer
        };
    };

    // Empties the batch for rows of `columnas` values.
    void Vacia(unsigned columnas);
    // A row of null values, to be set column by column (0-based).
    void NuevaFila();
    void Entero(unsigned columna, std::int64_t valor);
    void Real(unsigned columna, double valor);
    void Texto(unsigned columna, std::string_view texto);
    void Binario(unsigned columna, const void* datos, std::size_t bytes);
    // Room for a text of at most `maximo` bytes written in place; FinTexto
    // takes the end of what was written as the value of the column.
    char* Hueco(std::size_t maximo);
    void FinTexto(unsigned columna, const char* fin);

    std::size_t Filas() const { return columnas_ ? valores_.size() / columnas_ : 0; }
    unsigned Columnas() const { return columnas_; }
    // Big enough to be handed over: the hand-over costs less than the rows.
    bool Lleno() const;
    const Valor& En(std::size_t fila, unsigned columna) const {
        return valores_[fila * columnas_ + columna];
    }
    std::string_view Bytes(const Valor& v) const { return {textos_.data() + v.inicio, v.bytes}; }

  private:
    Valor& Celda(unsigned columna) { return valores_[valores_.size() - columnas_ + columna]; }
    void Guarda(unsigned columna, Clase clase, std::size_t bytes);

    unsigned columnas_ = 0;
    std::vector<Valor> valores_;  // row after row
    std::vector<char> textos_;    // grows, never shrinks: only `usado_` bytes count
    std::size_t usado_ = 0;
};

}  // namespace modelos::db
