#pragma once
#include "app/pagina.h"

namespace modelos {
struct Parametros180;
}

class CampoFecha;
class QComboBox;

// Page "Modelo180": the yearly summary of the withholdings on rents.
class Pagina180 : public Pagina {
    Q_OBJECT
  public:
    explicit Pagina180(EstadoVentana& estado, QWidget* padre = nullptr);

    void Cmbperiodo180Change();

    QComboBox* Cmbperiodo180 = nullptr;
    CampoFecha *DFecha180 = nullptr, *HFecha180 = nullptr;
    CampoCodigo *DCentro180 = nullptr, *HCentro180 = nullptr;
    CampoCodigo *DDiario180 = nullptr, *HDiario180 = nullptr;
    QLineEdit *EdtPersona180 = nullptr, *EdtTelefono180 = nullptr;
    QPushButton* Inmuebles180 = nullptr;  // the register of leased properties
    // The declaration of the design in force: its number, new or complementary
    // or substitute, and the number of the one it completes or replaces.
    QLineEdit *EdtNumero180 = nullptr, *EdtNumeroAnt180 = nullptr;
    QComboBox* cmbTipo180 = nullptr;

    // Opens the company's register of leased properties.
    void AbreInmuebles();

  protected:
    void TrasSeleccion(modelos::ContextoEmpresa& ctx) override;
    std::filesystem::path Exporta(modelos::ContextoEmpresa& ctx,
                                  modelos::Informe& informe) override;
    modelos::Hallazgos Revisa(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) override;
    QString PeriodoUsado() const override;

  private:
    // What the page's controls hold, for the export and the review alike.
    modelos::Parametros180 Parametros();
};
