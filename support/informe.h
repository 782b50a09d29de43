#pragma once
#include <string>

namespace modelos {

// How an export talks to whoever runs it (the window's page or the command
// line): the progress gauge and the messages that do not stop the run.
class Informe {
  public:
    virtual ~Informe() = default;
    // The gauge is shown with this maximum and set to 0.
    virtual void Inicia(long long /*maximo*/) {}
    virtual void Avanza(long long /*pasos*/ = 1) {}
    // A message shown without stopping the run (for instance a line that could not be added).
    virtual void Aviso(const std::string& /*mensaje*/) {}
    // An information message (for instance the end of the run).
    virtual void Informacion(const std::string& /*mensaje*/) {}

    // Whether the caller wants to hear of every register line the gathering
    // takes into the return (a review does, to name the invoices behind a
    // finding; an export does not, and pays nothing for it).
    virtual bool SigueLineas() const { return false; }
    // A register line taken into the return: its table, its "registroi" and
    // the gathered row it went to (for model 347, key and NIF: "B 12345678Z").
    virtual void LineaTomada(const std::string& /*tabla*/, const std::string& /*registroi*/,
                             const std::string& /*destino*/) {}
};

// An Informe that says nothing, for callers and tests that do not care.
class InformeMudo : public Informe {};

}  // namespace modelos
