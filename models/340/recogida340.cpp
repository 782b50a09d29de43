/*
 * Keeps the gathered register lines in fixed-size blocks, with the scratch rows that point into
 * them, and hands the rows out as FilasAuxiliar340 in the order of the table's index. Linea stores
 * a line, and Fila then adds the rows of that last stored line, each also filed under its book.
 * EnOrden walks the books E, I, R in turn, and Lee and Importes rebuild each row as the scratch
 * table would return it, through DobleAlmacenado and FechaAlmacenada.
 */
#include "models/340/recogida340.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "models/340/carga340.h"

namespace modelos {
namespace {

// Position of a book key among the keys of the index, in their order.
std::size_t PosicionLibro(char libro) {
    switch (libro) {
        case 'E':
            return 0;
        case 'I':
            return 1;
        case 'R':
            return 2;
    }
    throw std::logic_error("clave de libro 340 desconocida");
}

}  // namespace

double DobleAlmacenado(double v) {
    // Both NaN and -0 come back as +0.0.
    return std::isnan(v) || v == 0 ? 0.0 : v;
}

Fecha FechaAlmacenada(const Fecha& f) {
    return EsValida(f) ? f : Fecha{};
}

ImportesFila340 ImportesDe(const LineaRecogida340& l, int parte) {
    // For the exempt row, the amount is the line's total and the base is its exempt amount, with
    // no VAT and no surcharge.
    if (parte == FilaRecogida340::kExenta) return {l.total, l.exenta, 0.0, 0.0, false, 0.0, 0.0};
    const auto n = static_cast<std::size_t>(parte);
    // For bases 0 to 2, the amount is base plus VAT amount: base 100 with impIva 21 gives 121. The
    // surcharge counts as set only when its amount is nonzero.
    return {l.base[n] + l.impIva[n], l.base[n], l.iva[n],   l.impIva[n],
            l.impRec[n] != 0,        l.rec[n],  l.impRec[n]};
}

const LineaRecogida340& Recogida340::Linea(LineaRecogida340 linea) {
    // Checked first, so an unknown key throws before anything is stored.
    PosicionLibro(linea.libro);  // a key the index does not know is a fault of the program
    if (lineas_ == std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("Recogida340: demasiadas líneas");
    if (lineas_ % kPorBloque == 0) bloques_.emplace_back(new LineaRecogida340[kPorBloque]);
    LineaRecogida340& guardada = bloques_.back()[lineas_ % kPorBloque];
    guardada = std::move(linea);
    ++lineas_;
    return guardada;
}

void Recogida340::Fila(int parte, long long id) {
    if (lineas_ == 0) throw std::logic_error("Recogida340::Fila sin línea");
    // Rows always belong to the most recently stored line.
    const std::uint32_t linea = lineas_ - 1;
    libros_[PosicionLibro(LineaEn(linea).libro)].push_back(
        static_cast<std::uint32_t>(filas_.size()));
    filas_.push_back({linea, parte, id});
}

// With books of sizes 2, 0 and 5 and i = 3, the first book leaves i = 1, the empty one leaves it
// unchanged, and the result is row 1 of book R.
const FilaRecogida340& Recogida340::EnOrden(std::size_t i) const {
    for (const auto& libro : libros_) {
        if (i < libro.size()) return filas_[libro[i]];
        i -= libro.size();
    }
    throw std::out_of_range("Recogida340: fila fuera de la tabla");
}

void Recogida340::Lee(std::size_t i, FilaAuxiliar340& f) const {
    const FilaRecogida340& fila = EnOrden(i);
    const LineaRecogida340& l = LineaEn(fila.linea);
    const ImportesFila340 importes = ImportesDe(l, fila.parte);
    f.IsoPais = l.plan ? l.plan->IsoPais : std::string();
    f.Nombre = l.nombre;
    f.NifDeclarado = l.nif;
    f.ClaveCodigo.assign(1, l.libro);
    f.CuentaC = l.cuenta;
    f.Documento = l.factura;
    f.TicketIni = l.ticketIni;
    f.TicketFin = l.ticketFin;
    f.TipoOperacion = l.tipoOperacion;
    f.Id = fila.id;
    // Both dates take the line's single date.
    f.FechaExp = f.FechaOpera = FechaAlmacenada(l.fecha);
    f.PorcenIva = DobleAlmacenado(importes.porcenIva);
    f.BImponible = DobleAlmacenado(importes.base);
    f.ImpIva = DobleAlmacenado(importes.impIva);
    f.Importe = DobleAlmacenado(importes.importe);
    // PorcenRec and ImpRecargo stay zero unless the row carries a surcharge.
    f.PorcenRec = importes.conRecargo ? DobleAlmacenado(importes.porcenRec) : 0.0;
    f.ImpRecargo = importes.conRecargo ? DobleAlmacenado(importes.impRecargo) : 0.0;
    f.Efectivo = DobleAlmacenado(l.efectivo);
}

// Resolves the row as Lee does but converts only the two amounts the totals need.
void Recogida340::Importes(std::size_t i, double& base, double& cuota) const {
    const FilaRecogida340& fila = EnOrden(i);
    const ImportesFila340 importes = ImportesDe(LineaEn(fila.linea), fila.parte);
    base = DobleAlmacenado(importes.base);
    cuota = DobleAlmacenado(importes.impIva);
}

}  // namespace modelos
