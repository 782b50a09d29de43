#pragma once
#include "app/pagina.h"

namespace modelos {
struct Parametros111;
}

class CampoFecha;
class CampoImporte;
class QComboBox;

// Page "Modelo111": withholdings of one period on professionals' invoices,
// with the boxes the registers cannot fill typed by the user.
class Pagina111 : public Pagina {
    Q_OBJECT
  public:
    explicit Pagina111(EstadoVentana& estado, QWidget* padre = nullptr);

    void AlAbrir() override;
    void cmbperiodo111Change();

    QComboBox* cmbperiodo111 = nullptr;
    CampoFecha *DFecha111 = nullptr, *HFecha111 = nullptr;
    CampoCodigo *DCentro111 = nullptr, *HCentro111 = nullptr;
    CampoCodigo *DDiario111 = nullptr, *HDiario111 = nullptr;
    QComboBox* cmbfpago111 = nullptr;
    CampoCodigo* CBanco111 = nullptr;
    QLineEdit* EdtBanco111 = nullptr;
    QLineEdit* EdtIban111 = nullptr;  // empty: built from the bank code
    // Earned income in cash [01]-[03], from the payroll.
    CampoImporte *EdtPerceptores111 = nullptr, *EdtImporte111 = nullptr,
                 *EdtRetenciones111 = nullptr;
    QLineEdit* EdtOtras111 = nullptr;          // any other box, "NN=IMPORTE" separated by ";"
    CampoImporte* EdtAnteriores111 = nullptr;  // [29]
    QLineEdit* EdtJustificante111 = nullptr;   // the return completed

  protected:
    void TrasSeleccion(modelos::ContextoEmpresa& ctx) override;
    std::filesystem::path Exporta(modelos::ContextoEmpresa& ctx,
                                  modelos::Informe& informe) override;
    modelos::Hallazgos Revisa(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) override;
    QString PeriodoUsado() const override;

  private:
    // What the page's controls hold, for the export and the review alike.
    modelos::Parametros111 Parametros();
};
