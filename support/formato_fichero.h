#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/fichero_salida.h"
#include "support/registro.h"

// A return file described as data: which records it holds, in which order, and
// how they follow each other. Two shapes exist:
//  - records of fixed width, each ended by CR LF (the classic designs);
//  - tagged pages: a header page ("<T3030...>" with its "<AUX>" block), one or
//    more pages, each a fixed-length block between its own tags, and a closing
//    tag ("</T3030EEEEPP0000>"), all on one line, ended by CR LF or by the
//    closing tag itself as the design says. The header, each page and the
//    closing tag are each a Diseno whose constants are the tags.
namespace modelos {

enum class Separacion {
    Lineas,         // every record ends with CR LF
    Paginas,        // records follow each other; the file ends with CR LF
    PaginasSinFin,  // records follow each other; the file ends with the last one
};

enum class Repeticion { Uno, Opcional, Varios /* none or more */, AlMenosUno };

// Records that take one place in the file: a record of one of `disenos`
// (told apart by their constants), as many times as `repeticion` allows.
struct GrupoRegistros {
    std::string nombre;  // "declarante", "declarado", "cabecera", "pagina01", "cierre"
    std::vector<const Diseno*> disenos;
    Repeticion repeticion = Repeticion::Uno;
};

// A total that the design defines as a sum of other boxes of the file, each
// added or taken off: "[46]" = "[27]" - "[45]". A box the file does not hold
// counts as 0. With a group, each box is summed over every record of that
// group (the 347 declarant's total of its declared parties' amounts).
struct Formula {
    std::string casilla;
    std::vector<std::pair<std::string, int>> sumandos;  // (box, +1 or -1)
    std::string grupo = {};
};

// A number that the design defines as how many records of a group the file holds.
struct Recuento {
    std::string campo;
    std::string grupo;
};

struct FormatoFichero {
    std::string nombre;  // for messages: "modelo 347 (clásico)"
    Separacion separacion = Separacion::Lineas;
    std::vector<GrupoRegistros> grupos;    // in file order
    std::vector<Formula> formulas = {};    // the totals the checks of a file recompute
    std::vector<Recuento> recuentos = {};  // and the counts
};

// Why a file does not fit a format: the first record that does not, 1-based,
// and the 1-based byte position in the file where the fault is.
struct FalloLectura {
    int registro = 0;
    std::size_t posicion = 0;
    std::string motivo;
    // Of two formats that stop at the same byte, the one whose constants the
    // record holds more of is the nearer (thousandths of them that match).
    std::size_t parecido = 0;
};

struct FicheroLeido {
    const FormatoFichero* formato = nullptr;  // the format that fits; nullptr when none
    std::vector<RegistroLeido> registros;     // each with its group's name in `tipo`
    std::optional<FalloLectura> fallo;        // when no format fits: the one that came furthest
    explicit operator bool() const { return formato != nullptr; }
};

// Every record of `bytes` decoded with `formato`, or the first one that does not fit.
FicheroLeido DecodificaFichero(std::string_view bytes, const FormatoFichero& formato);

// Which of the candidate formats the file has, with its records decoded; when
// none fits, the fault of the one whose reading came furthest (its name leads
// the reason, unless no format could read the file at all).
FicheroLeido ReconoceFichero(std::string_view bytes,
                             std::span<const FormatoFichero* const> candidatos);

// How closely a reading looks at each record.
enum class Comprobacion {
    Forma,   // its length and constants: quick, enough to tell one format from another
    Campos,  // every field decoded as well
};

// A record of a file where its format places it.
struct RegistroSituado {
    const Diseno* diseno = nullptr;
    const std::string* tipo = nullptr;  // the name of its group
    std::size_t inicio = 0;             // 0-based offset of its first byte in the file
    std::string_view bytes;
    RegistroLeido* leido = nullptr;  // Comprobacion::Campos: its values (the visit may take them)
};
using VisitaRegistro = std::function<void(const RegistroSituado&)>;

// Reads `bytes` as `formato` one record at a time, giving each to `visita`
// (when there is one) and keeping none, so that a file of any size reads in
// little memory. The first record that does not fit, when one does not.
std::optional<FalloLectura> RecorreFichero(std::string_view bytes, const FormatoFichero& formato,
                                           Comprobacion comprobacion,
                                           const VisitaRegistro& visita = {});

struct FormatoReconocido {
    const FormatoFichero* formato = nullptr;  // the first candidate that fits; nullptr when none
    std::optional<FalloLectura> fallo;        // when none fits, as ReconoceFichero gives it
    explicit operator bool() const { return formato != nullptr; }
};

// ReconoceFichero without keeping the records.
FormatoReconocido ReconoceFormato(std::string_view bytes,
                                  std::span<const FormatoFichero* const> candidatos,
                                  Comprobacion comprobacion);

// A return file being written in a format: records joined as the format says,
// into a FicheroSalida (the previous file stays until Confirma()).
class SalidaFormateada {
  public:
    SalidaFormateada(const FormatoFichero& formato, std::filesystem::path destino);
    // One record, exactly as long as one of the format's layouts.
    void Registro(std::string_view bytes);
    // The records written so far put on disk (FicheroSalida::Sincroniza).
    void Sincroniza() { fichero_.Sincroniza(); }
    // Writes what is pending and replaces the target. Returns its path.
    std::filesystem::path Confirma();
    int Registros() const { return registros_; }

  private:
    const FormatoFichero& formato_;
    FicheroSalida fichero_;
    std::string linea_;  // Separacion::Paginas: the one line being built
    int registros_ = 0;
};

}  // namespace modelos
