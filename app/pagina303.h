#pragma once
#include "app/pagina.h"

class CampoImporte;
namespace modelos {
struct Parametros303;
}

class QCheckBox;
class QComboBox;

// Page "Modelo303": the VAT self-assessment of one settled period.
class Pagina303 : public Pagina {
    Q_OBJECT
  public:
    explicit Pagina303(EstadoVentana& estado, QWidget* padre = nullptr);

    QComboBox* Cmbperiodo303 = nullptr;
    CampoCodigo *DCentro303 = nullptr, *HCentro303 = nullptr;
    CampoCodigo *DDiario303 = nullptr, *HDiario303 = nullptr;
    QCheckBox* ChkIvanodeducible = nullptr;
    QComboBox* ComboBox1 = nullptr;  // "Forma de Pago"
    CampoCodigo* SCBanco303 = nullptr;
    QLineEdit* EdtBanco303 = nullptr;
    // What only the designs in force read.
    QComboBox* CmbDeclaracion303 = nullptr;
    CampoImporte* EdtPendiente303 = nullptr;  // [110]
    CampoImporte* EdtAplicada303 = nullptr;   // [78]
    QLineEdit* EdtIban303 = nullptr;          // empty: built from the bank code

  protected:
    void TrasSeleccion(modelos::ContextoEmpresa& ctx) override;
    std::filesystem::path Exporta(modelos::ContextoEmpresa& ctx,
                                  modelos::Informe& informe) override;
    modelos::Hallazgos Revisa(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) override;
    QString PeriodoUsado() const override;

    bool MaestroEnInformacion() const override { return true; }

  private:
    // What the page's controls hold, for the export and the review alike.
    modelos::Parametros303 Parametros();
    void AdicionalesVigentes(QWidget* grupo, QGridLayout* rejilla);
};
