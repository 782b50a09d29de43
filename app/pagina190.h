#pragma once
#include "app/pagina.h"

namespace modelos {
struct Parametros190;
}

class CampoFecha;
class QComboBox;

// Page "Modelo190": the yearly summary of the withholdings on professionals'
// invoices, one record per professional and subkey of key G.
class Pagina190 : public Pagina {
    Q_OBJECT
  public:
    explicit Pagina190(EstadoVentana& estado, QWidget* padre = nullptr);

    CampoFecha *DFecha190 = nullptr, *HFecha190 = nullptr;
    CampoCodigo *DCentro190 = nullptr, *HCentro190 = nullptr;
    CampoCodigo *DDiario190 = nullptr, *HDiario190 = nullptr;
    QLineEdit *EdtPersona190 = nullptr, *EdtTelefono190 = nullptr;
    QLineEdit *EdtNumero190 = nullptr, *EdtNumeroAnt190 = nullptr;
    QComboBox* cmbTipo190 = nullptr;
    QPushButton* Subclaves190 = nullptr;  // the subkeys assigned to accounts

    // Opens the company's subkeys of key G.
    void AbreSubclaves();

  protected:
    void TrasSeleccion(modelos::ContextoEmpresa& ctx) override;
    std::filesystem::path Exporta(modelos::ContextoEmpresa& ctx,
                                  modelos::Informe& informe) override;
    modelos::Hallazgos Revisa(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) override;
    QString PeriodoUsado() const override;

  private:
    // What the page's controls hold, for the export and the review alike.
    modelos::Parametros190 Parametros();
};
