#pragma once
#include <QString>

#include "support/fecha.h"

class CampoCodigo;
class CampoFecha;
class QGridLayout;
class QWidget;

// The option rows that several pages share: work-centre and journal ranges
// and the pair of date fields.
namespace modelos::ui {

struct Rangos {
    CampoCodigo *DCentro, *HCentro, *DDiario, *HDiario;
};

// Four code fields of at most 4 characters on rows `fila` and `fila`+1; the
// final ones start as "ZZZZ".
Rangos CreaRangos(QWidget* grupo, QGridLayout* rejilla, int fila, const QString& sufijo);

struct Fechas {
    CampoFecha *Desde, *Hasta;
};
Fechas CreaFechas(QWidget* grupo, QGridLayout* rejilla, int fila, const QString& nombreDesde,
                  const QString& nombreHasta);

// The date of a field, or the error "Fecha no válida" naming the field.
modelos::Fecha FechaDe(const CampoFecha* campo, const char* cual);

}  // namespace modelos::ui
