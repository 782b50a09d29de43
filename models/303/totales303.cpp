#include "models/303/totales303.h"

#include <algorithm>
#include <cmath>

#include "support/error.h"
#include "support/numeros.h"

namespace modelos {

SlotsPorTipo::SlotsPorTipo(std::string que, std::string donde)
    : que_(std::move(que)), donde_(std::move(donde)) {}

void SlotsPorTipo::Suma(double tipo, double base, double cuota) {
    for (TotalPorTipo& s : slots_) {
        if (s.Usado && s.Tipo != tipo) continue;
        s.Usado = true;
        s.Tipo = tipo;
        s.Base += base;
        s.Cuota += cuota;
        return;
    }
    DemasiadosTipos(tipo);
}

void SlotsPorTipo::DemasiadosTipos(double nuevo) const {
    std::string tipos;
    // With the decimals of the rate boxes: a damaged rate prints short.
    for (const TotalPorTipo& s : slots_) tipos += CifraDeMensaje(s.Tipo, 2) + "; ";
    tipos += CifraDeMensaje(nuevo, 2);
    throw Error("En " + donde_ + " hay más de tres " + que_ + " distintos (" + tipos +
                ") y el modelo 303 solo tiene casillas para tres. No se ha generado el fichero.");
}

void SlotsPorTipo::Ordena() {
    std::stable_sort(slots_.begin(), slots_.end(),
                     [](const TotalPorTipo& a, const TotalPorTipo& b) {
                         if (a.Usado != b.Usado) return a.Usado;
                         return a.Usado && a.Tipo > b.Tipo;
                     });
}

Totales303::Totales303(int decimales, const std::string& donde)
    : decimales_(decimales),
      iva_("tipos de IVA", donde),
      recargo_("tipos de recargo de equivalencia", donde) {}

void Totales303::SumaLinea(const LineaIva303& l) {
    // An intra-community line carries its self-charged VAT in the boxes of its
    // kind only: in a rate slot as well, the accrued total would count it twice.
    const bool intracomunitaria = l.TipoOperacion == kIntracom;
    for (int n = 0; n < 3 && !intracomunitaria; ++n) {
        // A base of exactly 0 skips the base, its surcharge included.
        if (l.Base[n] == 0) continue;
        const double base = Redondea(l.Base[n]);
        iva_.Suma(l.Iva[n], base, Redondea(l.ImpIva[n]));
        if (l.Rec[n] > 0) recargo_.Suma(l.Rec[n], base, Redondea(l.ImpRec[n]));
    }
    for (int n = 0; n < 3; ++n) {
        if (l.Base[n] == 0 && l.ImpIva[n] == 0) continue;
        TotalPorOperacion& d = desglose_[{l.TipoOperacion, std::llround(l.Iva[n] * 100)}];
        d.Base += Redondea(l.Base[n]);
        d.Cuota += Redondea(l.ImpIva[n]);
    }
    // The kinds take the line as a whole, VAT amounts of zero bases included;
    // surcharges never enter them.
    if (l.TipoOperacion < kOrdinal || l.TipoOperacion > kBInversion) return;
    TotalPorOperacion& o = operaciones_[static_cast<std::size_t>(l.TipoOperacion)];
    o.Base +=
        Redondea(static_cast<double>(static_cast<long double>(l.Base[0]) + l.Base[1] + l.Base[2]));
    o.Cuota += Redondea(
        static_cast<double>(static_cast<long double>(l.ImpIva[0]) + l.ImpIva[1] + l.ImpIva[2]));
}

void Totales303::Cierra() {
    iva_.Ordena();
    recargo_.Ordena();
}

}  // namespace modelos
