/*
 * Runs a batch. It validates the options, makes the output root and picks the companies. It then
 * builds one "lote-empresa" command line per company and runs these as processes of the given
 * program, as many at once as --procesos or the CPUs available. Each finished worker's results are
 * stored at its company's index, so the summary keeps company order whatever order workers end in.
 * The table goes to standard output and the summary to the output directory, and the exit status
 * is 0 only when every row is kEscrito.
 */
#include "cli/lote.h"

#include <sched.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>

#include "cli/barra_progreso.h"
#include "cli/lote_protocolo.h"
#include "cli/opciones.h"
#include "cli/procesos.h"
#include "cli/resumen_lote.h"
#include "empresa/empresa.h"
#include "empresa/periodos.h"
#include "models/registro/registro_modelos.h"
#include "models/vigentes/eleccion_diseno.h"
#include "support/error.h"
#include "support/motivo.h"

namespace modelos {

namespace {

int Nucleos() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    // Counts only the CPUs this process may run on; if the affinity cannot be read, or counts
    // zero, one process is used.
    if (::sched_getaffinity(0, sizeof cpus, &cpus) == 0) return std::max(1, CPU_COUNT(&cpus));
    return 1;
}

// A design's name must be one of a listed return's; "vigente" needs a return
// that has designs in force.
void ValidaDiseno(const OpcionesLote& o) {
    // The classic design is always accepted here; DisenoEnLote gives returns that lack it their
    // design in force.
    if (o.diseno == kClasico) return;
    for (const auto& m : o.modelos) {
        const auto propios = BuscaModelo(m).Elecciones();
        // One listed return offering the design is enough; the rest fall back in DisenoEnLote.
        if (std::find(propios.begin(), propios.end(), o.diseno) != propios.end()) return;
    }
    throw ErrorUso{"--diseno: " + o.diseno +
                   " no es un diseño de ninguno de los modelos del lote (los de " +
                   ListaModelosVigentes() +
                   " son vigente o el nombre de uno de sus diseños, y clasico los que lo tienen)."};
}

void ValidaOpciones(const OpcionesLote& o) {
    // Called only for its checks: a bad year throws ErrorUso before anything else is examined.
    EjercicioDe(o.ejercicio);
    if (o.modelos.empty()) throw ErrorUso{"--modelos debe nombrar al menos un modelo."};
    std::set<std::string> vistos;
    for (const auto& m : o.modelos)
        if (!vistos.insert(m).second) throw ErrorUso{"--modelos repite el modelo " + m + "."};
    bool periodicos = std::any_of(o.modelos.begin(), o.modelos.end(), EsPeriodico);
    if (periodicos && o.periodo.empty())
        throw ErrorUso{"Los modelos 340, 303 y 115 necesitan --periodo en un lote."};
    if (!o.periodo.empty() && !CodigoPeriodo(o.periodo))
        throw ErrorUso{"--periodo: periodo desconocido: " + o.periodo};
    for (int e : o.empresas)
        if (e < 0 || e > 999) throw ErrorUso{"--empresas: código no válido: " + std::to_string(e)};
    ValidaDiseno(o);
}

// The listed companies, each once, or every company of the year in MAESTROS.MDB.
std::vector<int> Empresas(const OpcionesLote& o) {
    if (!o.empresas.empty()) {
        std::vector<int> r = o.empresas;
        // Sorting and removing duplicates runs each listed company once, in ascending order, which
        // the summary follows.
        std::sort(r.begin(), r.end());
        r.erase(std::unique(r.begin(), r.end()), r.end());
        return r;
    }
    // Opening the master here also reads it into its store once, before the workers start.
    std::string datos = o.datos;
    auto maestro = AbreBaseMaestro(datos);
    int ejercicio = EjercicioDe(o.ejercicio);
    auto r = EmpresasDelEjercicio(*maestro, ejercicio);
    // A year with no companies is a data error, not a usage error.
    if (r.empty())
        throw Error("No hay ninguna empresa del ejercicio " + o.ejercicio + " en " +
                    maestro->Ruta().string() + ".");
    return r;
}

std::vector<std::string> ArgumentosTrabajador(const OpcionesLote& o, int empresa) {
    std::string modelos;
    for (const auto& m : o.modelos) modelos += (modelos.empty() ? "" : ",") + m;
    // Each worker gets all the batch's returns joined by commas, as "340,303", but only its own
    // company.
    std::vector<std::string> a = {"lote-empresa",
                                  "--datos",
                                  o.datos,
                                  "--ejercicio",
                                  o.ejercicio,
                                  "--salida",
                                  o.salida,
                                  "--modelos",
                                  modelos,
                                  "--empresa",
                                  std::to_string(empresa)};
    if (!o.periodo.empty()) a.insert(a.end(), {"--periodo", o.periodo});
    if (!o.programa.empty()) a.insert(a.end(), {"--programa", o.programa});
    // The design is always passed, the classic one included.
    a.insert(a.end(), {"--diseno", o.diseno});
    if (o.revisar) a.push_back("--revisar");
    return a;
}

}  // namespace

std::string DisenoEnLote(const std::string& diseno, const std::string& modelo) {
    const auto propios = BuscaModelo(modelo).Elecciones();
    const bool suyo = std::find(propios.begin(), propios.end(), diseno) != propios.end();
    if (suyo) return diseno;
    // A return without a classic design takes its design in force instead.
    return propios.front();
}

bool EsPeriodico(const std::string& modelo) {
    return BuscaModelo(modelo).periodico;
}

std::string CarpetaPeriodo(int codigo) {
    // Codes 1 to 4 give "1T" to "4T"; month codes 11 to 22 give two-digit months, so 11 becomes
    // "01" and 22 becomes "12".
    if (codigo >= 1 && codigo <= 4) return std::to_string(codigo) + "T";
    std::string mes = std::to_string(codigo - 10);
    return mes.size() < 2 ? "0" + mes : mes;
}

namespace {

// A batch writes a tree of folders of its own: its root is made as well.
void CreaSalida(const std::string& salida) {
    std::error_code ec;
    // An empty or existing path is left as it is, for ValidaDirectorioExportacion to judge.
    if (salida.empty() || std::filesystem::exists(salida, ec)) return;
    std::filesystem::create_directories(salida, ec);
    if (ec)
        throw Error("No se puede crear el directorio de salida «" + salida + "» (" +
                    MotivoSistema(ec.value()) + ").");
}

}  // namespace

int EjecutaLote(const OpcionesLote& o, const std::string& programa) {
    ValidaOpciones(o);
    CreaSalida(o.salida);
    // Validation comes after CreaSalida so that a root just created passes.
    std::string salida = ValidaDirectorioExportacion(o.salida);
    auto empresas = Empresas(o);
    std::vector<std::vector<std::string>> argumentos;
    for (int e : empresas) argumentos.push_back(ArgumentosTrabajador(o, e));

    std::vector<std::vector<ResultadoModelo>> porEmpresa(empresas.size());
    {
        BarraProgreso barra(static_cast<long long>(empresas.size()), "empresas");
        EjecutaProcesos(programa, argumentos, o.procesos > 0 ? o.procesos : Nucleos(),
                        [&](const ProcesoTerminado& t) {
                            // Results are stored by the worker's index, not in finishing order.
                            porEmpresa[t.indice] =
                                ResultadosDeTrabajador(t, empresas[t.indice], o.modelos);
                            barra.Avanza();
                        });
    }
    std::vector<ResultadoModelo> filas;
    for (auto& f : porEmpresa) filas.insert(filas.end(), f.begin(), f.end());
    std::cout << TablaResumen(filas) << std::flush;
    EscribeResumen(salida, filas);
    // all_of over no rows is true, so an empty summary counts as success.
    bool todo = std::all_of(filas.begin(), filas.end(),
                            [](const ResultadoModelo& r) { return r.estado == kEscrito; });
    return todo ? 0 : 1;
}

}  // namespace modelos
