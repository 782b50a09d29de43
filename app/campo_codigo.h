#pragma once
#include "lookup/super_ado_combo.h"

// The code fields of the pages (company, year, work centres, journals, bank
// accounts): lookup edits that may take digits only, have a maximum length and
// may turn what is typed into capitals; F5 and their button open the lookup of
// the binder the window gives them (app/consultas_ventana.h). The pages
// create every code field through CreaCampoCodigo (campos.h).
class CampoCodigo : public TSuperAdoCombo {
    Q_OBJECT
  public:
    explicit CampoCodigo(QWidget* padre = nullptr);
};
