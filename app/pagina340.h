#pragma once
#include "app/pagina.h"

namespace modelos {
struct Parametros340;
}

class QComboBox;

// Page "Modelo340": the VAT register books of one settled period.
class Pagina340 : public Pagina {
    Q_OBJECT
  public:
    explicit Pagina340(EstadoVentana& estado, QWidget* padre = nullptr);

    void AlAbrir() override;
    void CmbperiodoChange();

    QComboBox* Cmbperiodo = nullptr;
    CampoCodigo *DCentro340 = nullptr, *HCentro340 = nullptr;
    CampoCodigo *DDiario340 = nullptr, *HDiario340 = nullptr;
    QLineEdit *EdtPersona = nullptr, *EdtTelefono = nullptr, *EdtNumero = nullptr;
    QComboBox* cmbTipo = nullptr;
    QLineEdit* EdtNumeroAnt = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "&Configura"

  protected:
    void TrasSeleccion(modelos::ContextoEmpresa& ctx) override;
    std::filesystem::path Exporta(modelos::ContextoEmpresa& ctx,
                                  modelos::Informe& informe) override;
    modelos::Hallazgos Revisa(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) override;
    QString PeriodoUsado() const override;

  private:
    // What the page's controls hold, for the export and the review alike.
    modelos::Parametros340 Parametros();

  private:
    void Configura();
};
