#pragma once
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/registro.h"

// The records of the agency's designs in force, described as data: every field
// with its position, length and kind, so that one description both writes a
// page and reads a written one back.
namespace modelos {

enum class ClaseCampo {
    Constante,        // fixed bytes, put when the page is started
    Texto,            // alphanumeric: upper case, no accents, blank-padded
    Numero,           // unsigned whole number, zero-padded
    Importe,          // "Num": unsigned amount in cents, zero-padded; never negative
    ImporteConSigno,  // "N": amount in cents, "N" in the first position when negative
    Reservado,        // blanks
};

struct CampoAeat {
    std::string nombre;  // a box as "[27]", other fields by what they hold
    int posicion;        // 1-based
    int longitud;
    ClaseCampo clase;
    std::string constante = {};
    // An amount whose sign is written apart: the name of its one-position
    // text field ("N" below zero, a blank otherwise).
    std::string signo = {};
};

// One page or record. Throws std::logic_error when the fields do not follow one
// another from position 1 up to `longitud`, or a constant does not fill its field.
// Its typed layout (Disposicion) reads a written page back: reserved positions
// are blanks, texts are taken as they stand, amounts are in cents over the
// whole width.
class PaginaAeat {
  public:
    PaginaAeat(int longitud, std::vector<CampoAeat> campos);
    int Longitud() const { return diseno_.Longitud(); }
    const Diseno& Disposicion() const { return diseno_; }
    const std::vector<CampoAeat>& Campos() const { return campos_; }
    const CampoAeat& Campo(std::string_view nombre) const;  // std::logic_error when unknown

  private:
    static std::vector<modelos::Campo> Tipados(const std::vector<CampoAeat>& campos);
    std::vector<CampoAeat> campos_;
    Diseno diseno_;
};

// A page being written: constants in place, numbers and amounts at zero,
// everything else blank. Values that do not fit, negatives in unsigned fields
// and values of the wrong kind throw modelos::Error naming the field.
class EscrituraAeat {
  public:
    explicit EscrituraAeat(const PaginaAeat& pagina);
    EscrituraAeat& Importe(std::string_view campo, double valor);
    EscrituraAeat& Numero(std::string_view campo, long long valor);
    EscrituraAeat& Texto(std::string_view campo, std::string_view utf8);
    // Text as given (a flag, a code): converted to Windows-1252 and blank-padded.
    EscrituraAeat& Literal(std::string_view campo, std::string_view utf8);
    const std::string& Contenido() const { return registro_.Contenido(); }

  private:
    const CampoAeat& DeClase(std::string_view campo,
                             std::initializer_list<ClaseCampo> clases) const;
    const PaginaAeat& pagina_;
    Registro registro_;
};

// An alphanumeric field of the designs in force: Windows-1252 bytes of
// `longitud`, upper case, accents dropped, Ñ and Ç kept, digits kept, any
// other character a blank; left-aligned, blank-padded, cut to the field.
std::string TextoAeat(std::string_view utf8, int longitud);

// An amount in cents as an "N" or "Num" field of `longitud` positions; a
// negative value in an unsigned field or one with too many digits throws
// modelos::Error naming `campo`.
std::string FormateaImporteAeat(std::string_view campo, double valor, int longitud, bool conSigno);

// The amount a written amount field holds, in euros; modelos::Error when the
// bytes are not an amount.
double LeeImporteAeat(std::string_view bytes);

// The fields of a written page by name; modelos::Error when its length is not
// the page's or a constant differs.
std::map<std::string, std::string> LeePaginaAeat(const PaginaAeat& pagina, std::string_view bytes);

}  // namespace modelos
