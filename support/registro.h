#pragma once
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Record layouts as data: a record is described once as a list of fields
// (name, 1-based start, length); the builder fills the fields by name and the
// reader takes a written record apart again, so tests and viewers speak of
// "field NIFDECLARADO of record 2" instead of slicing strings.
namespace modelos {

struct Campo {
    std::string nombre;
    int posicion;  // 1-based
    int longitud;
};

class Diseno {
  public:
    // Throws std::logic_error when the fields are not contiguous from position 1
    // or do not add up to `longitud`: a layout is a fixed part of the program.
    Diseno(int longitud, std::initializer_list<Campo> campos);
    Diseno(int longitud, std::vector<Campo> campos);

    int Longitud() const { return longitud_; }
    const std::vector<Campo>& Campos() const { return campos_; }
    const Campo& Busca(std::string_view nombre) const;  // std::logic_error when unknown

  private:
    void Valida() const;
    int longitud_;
    std::vector<Campo> campos_;
};

// One record being built: Windows-1252 bytes, blanks where nothing was put.
// A value that does not fit its field throws modelos::Error with a message that
// names the field, rather than shifting every later position.
class Registro {
  public:
    explicit Registro(const Diseno& diseno);

    // Alphanumeric field: NormalizaTexto(AjustaTexto(text, n)); text in UTF-8.
    Registro& Texto(std::string_view campo, std::string_view utf8);
    // Text as it stands (converted to Windows-1252, cut or blank-padded, not normalised).
    Registro& Literal(std::string_view campo, std::string_view utf8);
    // Zero-padded whole number; a negative value or one with too many digits is an error.
    Registro& Numero(std::string_view campo, long long valor);
    // Amount without separator: the value formatted with a zero mask of the
    // field's width and `decimales` decimals, then ImporteSinComa (sign dropped,
    // first digit the added 0). Too many digits is an error.
    Registro& Importe(std::string_view campo, double valor, int decimales = 2);
    // Bytes already formatted; must have exactly the field's length.
    Registro& Bytes(std::string_view campo, std::string_view cp1252);

    const std::string& Contenido() const { return bytes_; }

  private:
    const Campo& Prepara(std::string_view campo) const;
    const Diseno& diseno_;
    std::string bytes_;
};

// The fields of a written record, by name, as Windows-1252 bytes.
std::map<std::string, std::string> LeeRegistro(const Diseno& diseno, std::string_view registro);

}  // namespace modelos
