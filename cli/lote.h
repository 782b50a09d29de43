#pragma once
#include <string>
#include <vector>

namespace modelos {

// The options of "modelos-cli lote" as typed.
struct OpcionesLote {
    std::string datos, salida, programa;
    std::string ejercicio;
    std::vector<std::string> modelos;
    std::vector<int> empresas;  // empty: every company of the year
    std::string periodo;
    std::string diseno = "clasico";  // "clasico", "vigente" or one design's name
    bool revisar = false;            // review first; a company with errors is not exported
    int procesos = 0;                // 0: one per core
};

// What happened to one return of one company: a row of the batch's summary.
struct ResultadoModelo {
    int empresa = 0;
    std::string modelo;
    std::string fichero;  // relative to --salida; empty when nothing was written
    long long registros = -1;
    std::string total;
    std::vector<std::string> avisos;
    int errores = 0;
    std::string estado;  // kEscrito, kFallido
    std::string mensaje;
};

inline constexpr const char* kEscrito = "escrito";
inline constexpr const char* kFallido = "error";
inline constexpr const char* kRevisado = "no exportado";  // the review found errors

// The design a batch writes `modelo` in: "vigente" applies to every return
// that has designs in force, a design's own name only to its return; the
// others are written in their classic design, or in their design in force
// when they have no classic one.
std::string DisenoEnLote(const std::string& diseno, const std::string& modelo);

// The returns that declare one period: the batch writes them into a period
// folder of the company and gives them --periodo; the others are yearly.
bool EsPeriodico(const std::string& modelo);

// "1T" to "4T" for the quarters, "01" to "12" for the months: the period folder
// of a company's output, written as the returns themselves write periods.
std::string CarpetaPeriodo(int codigo);

// The whole batch: every company (in worker processes of `programa`, this
// program), the summary on standard output and in resumen.csv / resumen.json.
// Returns the exit status: 0 every return written, 1 any failed. ErrorUso for
// mistakes in the options.
int EjecutaLote(const OpcionesLote& o, const std::string& programa);

// The worker of one company, run by the batch in a process of its own: the
// company's store is opened once and every return written from it. Prints one
// line per return for the batch to read. Returns its exit status.
int TrabajaEmpresa(const OpcionesLote& o, int empresa);

}  // namespace modelos
