#include "models/340/exporta340.h"

#include <exception>
#include <memory>
#include <system_error>
#include <thread>

#include "db/conexion.h"
#include "empresa/periodos.h"
#include "models/340/auxiliar340.h"
#include "models/340/carga340.h"
#include "models/340/fichero340.h"
#include "models/340/recogida340.h"
#include "support/error.h"
#include "support/hilos.h"
#include "support/texto.h"

namespace modelos {
namespace {

// The page's values, with what the caller left empty taken from the company.
Parametros340 Completa(const Parametros340& p, const ContextoEmpresa& ctx) {
    Parametros340 r = p;
    if (r.Ejercicio.empty() && ctx.Fila.Ejercicio != 0)
        r.Ejercicio = std::to_string(ctx.Fila.Ejercicio);
    if (r.NombreEmpresa.empty()) r.NombreEmpresa = ctx.Fila.Nombre;
    if (r.NombrePeriodo.empty()) r.NombrePeriodo = NombrePeriodo(r.CodigoPeriodo);
    return r;
}

// One export's rows in memory, with the parameters they were gathered with.
struct Recogido340 {
    Parametros340 parametros;
    PlanContable340 plan;  // the rows point to its accounts
    Recogida340 recogida;
    ConstantesAuxiliar340 constantes;
};

// Reads both registers into memory; the store is not written.
void RecogeEnMemoria(ContextoEmpresa& ctx, const Parametros340& pagina, Informe& informe,
                     Recogido340& r) {
    // Nothing is touched without a period: the scratch table keeps its rows and
    // no file is written.
    if (pagina.CodigoPeriodo == 0) throw Error(kSinPeriodo340);
    CompruebaDeclaracionAnterior340(pagina);
    if (!ctx.BaseEmpresa) throw Error("No se ha seleccionado ninguna empresa.");
    r.parametros = Completa(pagina, ctx);
    const Parametros340& p = r.parametros;
    AnioEjercicio340(p.Ejercicio);  // a year that is not a number stops the run before any work
    r.constantes = {p.Ejercicio, ctx.Empresa.Nif};
    db::Conexion& empresa = *ctx.BaseEmpresa;

    informe.Inicia(1 + empresa.CuentaFilas("FacturasEmitidas") +
                   empresa.CuentaFilas("FacturasRecibidas"));
    r.plan = CargaPlanContable340(empresa, &informe);
    Ids340 ids;
    Carga340 carga{empresa, p, r.plan, ids, r.recogida, informe};
    CargaAuxiliar340(carga, "FacturasEmitidas", "E");
    CargaAuxiliar340(carga, "FacturasRecibidas", "R");
    AvisaPeriodosInexistentes(empresa, informe);
}

// Fills the scratch table on a thread of its own while the caller writes the
// file. Until Espera() (or the destructor) the connection belongs to that
// thread alone.
class LlenadoEnParalelo {
  public:
    LlenadoEnParalelo(db::Conexion& empresa, const Recogido340& r)
        : hilo_([this, &empresa, &r] {
              try {
                  LlenaAuxiliar340(empresa, r.recogida, r.constantes);
              } catch (...) {
                  fallo_ = std::current_exception();
              }
          }) {}

    // Waits for the table; its failure is rethrown.
    void Espera() {
        if (hilo_.joinable()) hilo_.join();
        if (fallo_) std::rethrow_exception(fallo_);
    }

  private:
    std::exception_ptr fallo_;
    std::jthread hilo_;  // last: joined by the destructor before fallo_ goes
};

// The filling on a second thread, when one is allowed and can be had; null
// when the table is to be filled on this one.
std::unique_ptr<LlenadoEnParalelo> LlenadoSiSePuede(db::Conexion& empresa, const Recogido340& r) {
    if (!SegundoHiloPermitido()) return nullptr;
    try {
        return std::make_unique<LlenadoEnParalelo>(empresa, r);
    } catch (const std::system_error&) {
        return nullptr;
    }
}

}  // namespace

void CompruebaDeclaracionAnterior340(const Parametros340& p) {
    if (p.Tipo == TipoDeclaracion340::Nueva || !Recorta(p.NumeroAnterior).empty()) return;
    const char* tipo =
        p.Tipo == TipoDeclaracion340::Complementaria ? "complementaria" : "sustitutiva";
    throw Error(std::string("Una declaración ") + tipo +
                " necesita el número de la declaración anterior (Nº Declara. Anterior).");
}

Parametros340 Recoge340(ContextoEmpresa& ctx, const Parametros340& pagina, Informe& informe) {
    Recogido340 r;
    RecogeEnMemoria(ctx, pagina, informe, r);
    LlenaAuxiliar340(*ctx.BaseEmpresa, r.recogida, r.constantes);
    return r.parametros;
}

std::filesystem::path Exporta340(ContextoEmpresa& ctx, const Parametros340& pagina,
                                 Informe& informe) {
    Recogido340 r;
    RecogeEnMemoria(ctx, pagina, informe, r);
    db::Conexion& empresa = *ctx.BaseEmpresa;
    std::filesystem::path ruta;
    const auto llenado = LlenadoSiSePuede(empresa, r);
    if (!llenado) {
        LlenaAuxiliar340(empresa, r.recogida, r.constantes);
        ruta = EscribeFichero340(r.recogida, r.parametros, ctx.Empresa, informe);
    } else {
        try {
            ruta = EscribeFichero340(r.recogida, r.parametros, ctx.Empresa, informe,
                                     [&] { llenado->Espera(); });
        } catch (...) {
            // The table's failure comes first, as it would without the second thread.
            llenado->Espera();
            throw;
        }
    }
    informe.Avanza(1);
    return ruta;
}

}  // namespace modelos
