#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "models/340/fichero340.h"
#include "support/fecha.h"

// The scratch rows of one model 340 export, kept in memory as the gathering
// makes them: the file is written from them and the scratch table is filled
// from them, so nothing reads the table back.
namespace modelos {

struct CuentaPlan340;

// One register line taken into the return, with the values as read.
struct LineaRecogida340 {
    std::string cuenta, nif, nombre, factura;  // nif already reduced to letters and digits
    long long tipoOperacion = 0, ticketIni = 0, ticketFin = 0;
    std::array<double, 3> base{}, iva{}, impIva{}, rec{}, impRec{};
    double exenta = 0, total = 0, efectivo = 0;
    Fecha fecha;
    const CuentaPlan340* plan = nullptr;  // nullptr: not in the chart of accounts
    char libro = 'E';                     // book key: 'E', 'R' or 'I'
    char origen = 'E';                    // register read: 'E' or 'R'
};

// One scratch row: which line, which of its amounts, its record number.
struct FilaRecogida340 {
    static constexpr int kExenta = 3;  // `parte` of the exempt row; 0 to 2 are the bases
    std::uint32_t linea = 0;
    int parte = 0;
    long long id = 0;
};

// The rows in the order they were made (the order of insertion into the
// table); read through FilasAuxiliar340 in the order of the table's index.
class Recogida340 : public FilasAuxiliar340 {
  public:
    // The line is kept; its rows are added with Fila().
    const LineaRecogida340& Linea(LineaRecogida340 linea);
    void Fila(int parte, long long id);

    const LineaRecogida340& LineaEn(std::uint32_t i) const {
        return bloques_[i / kPorBloque][i % kPorBloque];
    }
    const std::vector<FilaRecogida340>& Filas() const { return filas_; }

    std::size_t Cuenta() const override { return filas_.size(); }
    void Lee(std::size_t i, FilaAuxiliar340& fila) const override;
    void Importes(std::size_t i, double& base, double& cuota) const override;

  private:
    const FilaRecogida340& EnOrden(std::size_t i) const;

    // The lines in blocks: growing never moves them, and a line costs no
    // allocation of its own.
    static constexpr std::uint32_t kPorBloque = 4096;
    std::vector<std::unique_ptr<LineaRecogida340[]>> bloques_;
    std::uint32_t lineas_ = 0;
    std::vector<FilaRecogida340> filas_;
    // The rows of each book ("E", "I", "R": the order of the keys in the
    // index) in the order they were made, which is the order of their numbers.
    std::array<std::vector<std::uint32_t>, 3> libros_;
};

// What the scratch table holds for the amounts of a row. Null marks a value
// the table leaves unset.
struct ImportesFila340 {
    double importe, base, porcenIva, impIva;
    bool conRecargo;  // PORCEN_REC and IMP_RECARGO set
    double porcenRec, impRecargo;
};
ImportesFila340 ImportesDe(const LineaRecogida340& l, int parte);

// A double as the scratch table gives it back: SQLite keeps no NaN (it is
// stored as null, read as 0) and keeps an integral REAL as an integer, so -0
// comes back as 0.
double DobleAlmacenado(double v);
// A date as the table gives it back: the store keeps it as ISO text, which
// reads back as the same date when it is a valid one and as no date otherwise.
Fecha FechaAlmacenada(const Fecha& f);

}  // namespace modelos
