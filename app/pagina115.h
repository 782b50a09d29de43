#pragma once
#include "app/pagina.h"

namespace modelos {
struct Parametros115;
}

class CampoFecha;
class CampoImporte;
class QComboBox;

// Page "Modelo115": withholdings on rents of urban property of one period.
class Pagina115 : public Pagina {
    Q_OBJECT
  public:
    explicit Pagina115(EstadoVentana& estado, QWidget* padre = nullptr);

    void AlAbrir() override;
    void cmbperiodo115Change();

    QComboBox* cmbperiodo115 = nullptr;
    CampoFecha *DFecha115 = nullptr, *HFecha115 = nullptr;
    CampoCodigo *DCentro115 = nullptr, *HCentro115 = nullptr;
    CampoCodigo *DDiario115 = nullptr, *HDiario115 = nullptr;
    QLineEdit *EdtPersona115 = nullptr, *EdtTelefono115 = nullptr, *EdtAdministracion = nullptr;
    QComboBox* cmbfpago = nullptr;
    CampoCodigo* CBanco = nullptr;
    QLineEdit* EdtBanco = nullptr;
    // What only the design in force reads.
    CampoImporte* EdtAnteriores115 = nullptr;  // [04]
    QLineEdit* EdtIban115 = nullptr;           // empty: built from the bank code

  protected:
    void TrasSeleccion(modelos::ContextoEmpresa& ctx) override;
    std::filesystem::path Exporta(modelos::ContextoEmpresa& ctx,
                                  modelos::Informe& informe) override;
    modelos::Hallazgos Revisa(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) override;
    QString PeriodoUsado() const override;

  private:
    // What the page's controls hold, for the export and the review alike.
    modelos::Parametros115 Parametros();
};
