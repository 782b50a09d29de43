#pragma once
#include "app/pagina.h"

namespace modelos {
struct Parametros347;
}

class CampoFecha;
class CampoImporte;
class QCheckBox;
class QComboBox;

// Page "Modelo347": the yearly statement of operations with third parties.
class Pagina347 : public Pagina {
    Q_OBJECT
  public:
    explicit Pagina347(EstadoVentana& estado, QWidget* padre = nullptr);

    CampoImporte* Cantidad = nullptr;
    CampoFecha *DFecha = nullptr, *HFecha = nullptr;
    CampoCodigo *DCentro = nullptr, *HCentro = nullptr, *DDiario = nullptr, *HDiario = nullptr;
    QCheckBox* chk347 = nullptr;
    // What only the designs in force read.
    QLineEdit *EdtPersona347 = nullptr, *EdtTelefono347 = nullptr;
    QLineEdit *EdtNumero347 = nullptr, *EdtAnterior347 = nullptr;
    QComboBox* CmbTipo347 = nullptr;

  protected:
    void DatosDeclaracion();
    void TrasSeleccion(modelos::ContextoEmpresa& ctx) override;
    std::filesystem::path Exporta(modelos::ContextoEmpresa& ctx,
                                  modelos::Informe& informe) override;
    modelos::Hallazgos Revisa(modelos::ContextoEmpresa& ctx, modelos::Informe& informe) override;
    QString PeriodoUsado() const override;

  private:
    // What the page's controls hold, for the export and the review alike.
    modelos::Parametros347 Parametros();
};
