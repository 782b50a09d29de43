#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/conexion.h"
#include "support/fecha.h"

// One way for every return to walk a VAT register ("FacturasEmitidas",
// "FacturasRecibidas"): the columns it reads, checked before the first row,
// the lines of a date range, of ranges of work centres and journals and of a
// settlement period, and the gauge moved for every row read.
namespace modelos {

class Informe;

// `desde` <= `valor` <= `hasta`, byte by byte on the Windows-1252 texts (a
// prefix sorts first, lower case after upper case). Texts in UTF-8.
bool EnRango(std::string_view valor, std::string_view desde, std::string_view hasta);

// A range of codes compared as EnRango does, its ends converted once.
class RangoTexto {
  public:
    RangoTexto(std::string_view desde, std::string_view hasta);
    bool Contiene(std::string_view utf8) const;

  private:
    std::string desde_, hasta_;  // Windows-1252
};

// Which lines a return takes. A part left unset lets every line through.
struct FiltroRegistro {
    std::optional<Fecha> DFecha, HFecha;  // "Fecha", whole days, both inclusive
    std::optional<std::pair<std::string, std::string>> Centros;  // "Centro"
    std::optional<std::pair<std::string, std::string>> Diarios;  // "Diario"
    std::optional<long long> Periodo;                            // "LiqTrimestre"
    std::optional<std::string> Marca;  // a Yes/No column the line must have set
};

enum class OrdenRegistro {
    Natural,  // the order the accounting application wrote the lines in
    Indice,   // the order of the register's index "Indice"
};

// modelos::Error "No se encuentra la columna X en la tabla T de F." for the
// first of `columnas` that `tabla` lacks.
void ExigeColumnas(db::Conexion& con, const std::string& tabla,
                   std::span<const char* const> columnas);

// Works out and keeps now the order in which a walk in index order reads
// `tabla`, so that a reading connection of another thread finds it kept
// (Conexion::Lectora cannot keep it). False when it cannot be worked out (no
// such table, column or index): read the register as usual, which says why.
// Nothing is done for a native store, which keeps nothing.
bool PreparaOrdenIndice(db::Conexion& con, std::string_view tabla);

class RecorridoRegistro {
  public:
    // Finds the register `tabla`, checks that it has `columnas` and the
    // columns the filter looks at, and starts reading. `avance`, when given,
    // moves by one for every row read, taken or not.
    RecorridoRegistro(db::Conexion& con, std::string_view tabla,
                      std::span<const char* const> columnas, const FiltroRegistro& filtro,
                      OrdenRegistro orden, Informe* avance);
    ~RecorridoRegistro();
    RecorridoRegistro(const RecorridoRegistro&) = delete;
    RecorridoRegistro& operator=(const RecorridoRegistro&) = delete;

    // Moves to the next line the filter takes; false after the last one.
    bool Siguiente();
    // The current line: column i is `columnas[i]` of the constructor.
    const db::Consulta& Linea() const { return *q_; }
    // "Fecha" of the current line, when the filter looks at dates.
    const Fecha& FechaLinea() const { return fecha_; }
    const std::string& Tabla() const { return tabla_; }
    // "registroi" of the current line, read only when the report follows the
    // lines (Informe::SigueLineas) and the register has it; empty otherwise.
    std::string Registroi() const;

  private:
    bool Toma();
    void Vuelca();

    std::string tabla_;
    FiltroRegistro filtro_;
    std::optional<RangoTexto> centros_, diarios_;
    std::unique_ptr<db::Consulta> q_;
    db::Conexion& con_;
    int cFecha_ = -1, cCentro_ = -1, cDiario_ = -1, cPeriodo_ = -1, cMarca_ = -1, cRegistroi_ = -1;
    Fecha fecha_;
    std::string apoyo_;
    Informe* avance_;
    long long pendientes_ = 0;
    long long leidas_ = 0;      // rows the query gave
    bool prefiltrada_ = false;  // the query itself leaves out lines
};

}  // namespace modelos
