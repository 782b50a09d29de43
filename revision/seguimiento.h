#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "db/conexion.h"
#include "revision/hallazgos.h"
#include "support/informe.h"

namespace modelos {

// The report a review hands to a return's gathering: the gauge goes on to the
// caller's report, while the register lines taken and the lines left out are
// kept, to name the invoices behind each finding.
class Seguimiento : public Informe {
  public:
    explicit Seguimiento(Informe& fuera) : fuera_(fuera) {}

    void Inicia(long long maximo) override { fuera_.Inicia(maximo); }
    void Avanza(long long pasos) override { fuera_.Avanza(pasos); }
    void Aviso(const std::string& mensaje) override { avisos_.push_back(mensaje); }
    bool SigueLineas() const override { return true; }
    void LineaTomada(const std::string& tabla, const std::string& registroi,
                     const std::string& destino) override;

    long long Tomadas() const { return tomadas_; }
    // The lines of a gathered row, as (table, registroi), in the order taken.
    const std::vector<std::pair<std::string, std::string>>& LineasDe(
        const std::string& destino) const;
    // The messages of the lines the gathering could not take
    // ("registroi--reason"), as errors naming their line, looked up in `tablas`.
    void LineasRechazadas(const std::string& registro, const std::vector<std::string>& tablas,
                          db::Conexion& empresa, Hallazgos& hallazgos) const;

  private:
    Informe& fuera_;
    std::vector<std::string> avisos_;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> lineas_;
    long long tomadas_ = 0;
};

// The invoices behind a finding: each line's "registroi" with the invoice
// number ("Factura") read from its register; the number stays empty when the
// register has no such column or line. At most `maximo` of them.
std::vector<FacturaRevisada> Facturas(
    db::Conexion& empresa, const std::vector<std::pair<std::string, std::string>>& lineas,
    std::size_t maximo = 50);

}  // namespace modelos
