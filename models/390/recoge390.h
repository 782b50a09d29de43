#pragma once
#include <map>
#include <string>
#include <vector>

#include "db/conexion.h"
#include "models/303/casillas303.h"
#include "support/informe.h"

// The gathering of the yearly summary of VAT (model 390): the 303's own
// gathering run over every settled period of the fiscal year, with the same
// sums and rules, its boxes added up period by period and laid out by rate
// and kind as the 390 lays them out.
namespace modelos {

// One settled period of the year as its 303 declares it.
struct Periodo390 {
    int codigo = 0;
    std::string nombre;
    Liquidacion303 liquidacion;  // its 303's boxes in the design in force for the period
};

struct Recogida390 {
    std::vector<Periodo390> periodos;        // the settled periods, in code order
    std::map<std::string, double> casillas;  // the 390's boxes that come from the registers
};

// Every settled period of the registers (lines settled outside the year's
// periods are in none). Throws modelos::Error as the 303 would for a period
// (a rate that has no box, a fourth rate), naming the period, and for a rate
// the 390 has no box for.
Recogida390 Recoge390(db::Conexion& empresa, int anio, bool ivaNoDeducible, int decimales,
                      Informe& informe);

// The 303 design whose rate boxes a period's 303 takes: the one in force for
// it; for a year no design covers (a 390 written in a design chosen by name),
// the nearest one, as a 303 in that design would take it.
std::string Diseno303(int anio, int codigo);

// The boxes the user types (on top of those of the registers, which they
// replace) and then the totals of the design's formulas. A box that is a
// total, or that the design does not have, is refused.
std::map<std::string, double> Casillas390(const Recogida390& r,
                                          const std::map<std::string, double>& tecleadas,
                                          const std::string& diseno, int decimales);

// The boxes a user may type in a design: every amount of the pages the
// program writes that is no total.
std::vector<std::string> CasillasTecleables390(const std::string& diseno);

// "12=1234,56" as (box "[12]", amount); modelos::Error for anything else.
std::pair<std::string, double> LeeCasilla390(const std::string& texto);

}  // namespace modelos
