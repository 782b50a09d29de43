#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "support/formato_fichero.h"

// The checks of a written file against its design, as the tax agency's
// validation makes them: a constant that differs, a value the design does
// not give for the period, a blank or a letter in a numeric field, a
// negative amount in an unsigned one, a character an alphanumeric field does
// not admit, a total that breaks its formula. A file that these checks pass
// may still be refused for what they cannot see (a NIF, the data behind it),
// but one they fail is refused.
namespace modelos {

struct Incumplimiento {
    std::string campo;       // "[154]"
    std::string registro;    // the record's group: "pagina01", "declarado"
    int posicionEnRegistro;  // 1-based
    std::size_t posicion;    // 1-based, in the file
    std::string regla;       // Spanish: what the design wants and what the field holds

    // "Campo [154] (posición 265 de pagina01, 593 del fichero): ..."
    std::string Mensaje() const;
};

// The fiscal year and period ("1T", "01") of a return, when the file has them.
struct PeriodoDeclarado {
    int anio = 0;
    std::string codigo;
};

// What the field's bytes break, if anything: "" when they keep the rules.
// `periodo` may be null (the values the design fixes by period are not
// looked at then).
std::string ReglaIncumplida(const Campo& c, std::string_view bytes,
                            const PeriodoDeclarado* periodo);

// Every field of every record of a file that the format reads, and its
// formulas; a trailing line end where the format wants none. A file the
// format does not read gives nothing (its reading says why).
std::vector<Incumplimiento> CompruebaFichero(std::string_view bytes, const FormatoFichero& formato);
// Only the formulas and counts: the program's classic designs have no rules
// per field beyond what reading them checks, but their totals still add up.
std::vector<Incumplimiento> CompruebaTotales(std::string_view bytes, const FormatoFichero& formato);

}  // namespace modelos
