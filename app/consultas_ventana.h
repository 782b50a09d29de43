#pragma once
#include <QObject>
#include <functional>
#include <string>

#include "db/conexion.h"

struct EstadoVentana;
class CampoCodigo;
class Pagina;
class TSuperADoRejilla;

// The index of that name when the table has it; otherwise empty (natural order).
std::string IndiceSiExiste(modelos::db::Conexion& con, const std::string& tabla,
                           const std::string& nombre);

// The main window's three lookup binders and their binding to the code fields
// of the pages:
//  RejillaA  Empresas of the page's data directory, for the code and year
//            edits; a choice fills the code edit (CODIGO) and the year edit
//            (EJERCICIO).
//  RejillaB  CentrosTrabajo or Diarios of the company selected last, bound on
//            entering a centre or journal edit, which receives CENTRO or DIARIO.
//  RejillaC  PlanContable of that company through the bank-account filter of
//            the selection, for the bank-account edits (CUENTA).
// The tables are taken when the lookup opens, so a lookup always shows the
// databases open at that moment.
class ConsultasVentana : public QObject {
    Q_OBJECT
  public:
    ConsultasVentana(EstadoVentana& estado, QObject* padre);

    // Binds every code field of the page.
    void EnlazaPagina(Pagina& pagina);

    TSuperADoRejilla* RejillaA = nullptr;
    TSuperADoRejilla* RejillaB = nullptr;
    TSuperADoRejilla* RejillaC = nullptr;

  private:
    void Enlaza(CampoCodigo* campo, TSuperADoRejilla* rejilla, const char* columna,
                std::function<void()> enlace);

    EstadoVentana& estado_;
};
