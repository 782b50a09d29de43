#pragma once
#include <vector>

#include "empresa/periodos.h"

class CampoFecha;
class QComboBox;
class QWidget;

// The period boxes. Each item of a box of settled periods keeps its own
// period code, so two pages never share a list of codes.
namespace modelos::ui {

// Replaces the items by the settled periods and selects the first one,
// without running the box's change handling.
void LlenaPeriodos(QComboBox* caja, const std::vector<modelos::PeriodoLiquidado>& periodos);
// Code of the selected period; 0 when none is selected.
int CodigoSeleccionado(const QComboBox* caja);

// The 16 fixed periods of pages 115 and 180: the quarters, then the months,
// each item with its code; `conEjercicio` puts the whole fiscal year first
// (code 0), as the yearly 180 wants it.
void LlenaPeriodosFijos(QComboBox* caja, bool conEjercicio = false);
// Code (1-4, 11-22) of an item of that box.
int CodigoDeItemFijo(int item);
// What changing the fixed box does: the dates of the period in `anio` (the whole
// year for code 0), or the
// message that asks for a company first when there is no year yet.
void CambiaPeriodoFijo(QWidget* padre, const QComboBox* caja, int anio, CampoFecha* desde,
                       CampoFecha* hasta);

}  // namespace modelos::ui
