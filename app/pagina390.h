#pragma once
#include <map>
#include <string>

#include "app/pagina.h"

class CampoImporte;
namespace modelos {
struct Parametros390;
}

class QCheckBox;

// Page "Modelo390": the yearly summary of VAT, gathered from every settled
// period of the year as the 303 gathers each; what the registers cannot tell
// is typed on the page.
class Pagina390 : public Pagina {
    Q_OBJECT
  public:
    explicit Pagina390(EstadoVentana& estado, QWidget* padre = nullptr);

    QCheckBox* ChkIvanodeducible390 = nullptr;
    QCheckBox* Chk347390 = nullptr;  // obliged to file the 347 (page 01, position 430)
    // Typed boxes, by box name ("[95]"); 0 unless typed.
    std::map<std::string, CampoImporte*> Casillas390;
    // Any other box, "NN=IMPORTE" separated by ";".
    QLineEdit* EdtOtras390 = nullptr;

  protected:
    std::filesystem::path Exporta(modelos::ContextoEmpresa& ctx,
                                  modelos::Informe& informe) override;
    modelos::Hallazgos Revisa(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) override;
    QString PeriodoUsado() const override;

  private:
    // What the page's controls hold, for the export and the review alike.
    modelos::Parametros390 Parametros();
};
