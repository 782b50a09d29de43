#pragma once
#include <array>
#include <string>

#include "models/340/fichero340.h"
#include "support/campo.h"
#include "support/registro.h"

// The detail records of one model 340 file, filled by position: the fields of
// the three book layouts are found once, and what every record of the file
// shares (the year, the company NIF) is put into their templates once.
namespace modelos {

class Detalles340 {
  public:
    Detalles340(const Cabecera340& cabecera, const CuentasContado340& contado);

    // The record of a scratch row, valid until the next call. modelos::Error
    // naming the field when a value does not fit it.
    const std::string& Registro(const FilaAuxiliar340& fila);

  private:
    // An amount and the field that keeps its sign (nullptr: none).
    struct Importe {
        const Campo* campo = nullptr;
        const Campo* signo = nullptr;
    };
    // One book's layout: its fields, found once.
    struct Libro {
        std::string plantilla;
        const Campo *nifDeclarado = nullptr, *codigoPais = nullptr, *claveIdentificacion = nullptr,
                    *nifPaisResidencia = nullptr, *nombre = nullptr, *claveOperacion = nullptr,
                    *fechaExpedicion = nullptr, *fechaOperacion = nullptr, *idFactura = nullptr,
                    *numeroRegistro = nullptr;
        Importe tipoImpositivo, base, cuota, total;
        // The tails: nullptr where the book has no such field.
        const Campo *ticketInicial = nullptr, *ticketFinal = nullptr, *ejercicioMetalico = nullptr;
        Importe recargo, cuotaRecargo, metalico, cuotaDeducible;
    };
    Libro Prepara(const Diseno& diseno) const;

    void Texto(const Campo& c, const std::string& utf8);
    void Ascii(const Campo& c, std::string_view ascii);
    void Numero(const Campo& c, long long valor);
    void Fecha(const Campo& c, const modelos::Fecha& f);
    void Pon(const Importe& i, double valor);
    void Coloca(const Campo& c, std::string_view bytes);
    void Colas(const Libro& libro, const FilaAuxiliar340& f);

    const Cabecera340& cabecera_;
    const CuentasContado340& contado_;
    std::array<Libro, 3> libros_;  // E, R, I
    std::string registro_;
};

}  // namespace modelos
