#pragma once
#include <array>
#include <map>
#include <string>
#include <utility>

#include "support/numeros.h"

namespace modelos {

// One rate slot of a register pass: the total base and tax amount of one VAT
// or surcharge rate. Totals are kept in long double: a period can add a
// million rounded amounts, and the double sum could drift by a cent.
struct TotalPorTipo {
    bool Usado = false;
    double Tipo = 0;  // the rate in percent, as read
    long double Base = 0;
    long double Cuota = 0;
};

// The total of one kind of operation (TipoOperacion 0 to 4).
struct TotalPorOperacion {
    long double Base = 0;
    long double Cuota = 0;
};

// The bases and VAT amounts of one register by kind of operation (any value
// of TipoOperacion) and VAT rate in hundredths of a percent: what the yearly
// summary (model 390) lays out box by box and the 303 does not.
using Desglose303 = std::map<std::pair<long long, long long>, TotalPorOperacion>;

// The kinds of operation, by TipoOperacion.
enum ClaseOperacion303 { kOrdinal = 0, kIntracom, kArrenda, kProfesional, kBInversion };

// The columns of one register line that the 303 reads.
struct LineaIva303 {
    std::array<double, 3> Base{}, Iva{}, ImpIva{}, Rec{}, ImpRec{};
    long long TipoOperacion = 0;
};

// The three rate slots of the return: a rate takes the first slot holding it or
// the first free one. The return has room for three rates only, so a fourth
// distinct rate stops the run (modelos::Error naming the rates) rather than
// losing its amounts.
class SlotsPorTipo {
  public:
    static constexpr int kSlots = 3;
    // `que`: "tipos de IVA" or "tipos de recargo"; `donde`: the register and
    // period, for the message.
    SlotsPorTipo(std::string que, std::string donde);
    void Suma(double tipo, double base, double cuota);
    // Used slots by rate, highest first; free slots behind them.
    void Ordena();
    const std::array<TotalPorTipo, kSlots>& Slots() const { return slots_; }

  private:
    [[noreturn]] void DemasiadosTipos(double nuevo) const;
    std::array<TotalPorTipo, kSlots> slots_{};
    std::string que_, donde_;
};

// The totals of one register in one period: the row of the scratch table.
class Totales303 {
  public:
    // `donde` names the register and period in the messages ("las facturas
    // emitidas del periodo Julio").
    Totales303(int decimales, const std::string& donde);

    // Adds a line: each base that is not 0 to the slot of its VAT rate and, when
    // its surcharge rate is above 0, to the slot of that rate; the line's bases
    // and VAT amounts to its kind. An intra-community line (kind 1) goes to its
    // kind only and takes no slot. Every addend is rounded to the currency's
    // decimals first.
    void SumaLinea(const LineaIva303& linea);
    // Orders the slots; call once, when the register has been read.
    void Cierra();

    const SlotsPorTipo& Iva() const { return iva_; }
    const SlotsPorTipo& Recargo() const { return recargo_; }
    const std::array<TotalPorOperacion, 5>& Operaciones() const { return operaciones_; }
    // Every base or VAT amount that is not 0, intra-community and reverse
    // charge lines included, by kind and rate; each addend rounded.
    const Desglose303& Desglose() const { return desglose_; }
    // An addend or total rounded to the currency's decimals.
    double Redondea(double valor) const { return RedondeaDec(decimales_, valor); }

  private:
    int decimales_;
    SlotsPorTipo iva_, recargo_;
    std::array<TotalPorOperacion, 5> operaciones_{};
    Desglose303 desglose_;
};

}  // namespace modelos
