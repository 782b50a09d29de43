// The worker of one company in a batch. It runs in a process of its own, so
// that a fault while reading one company's files ends that company only.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "cli/lote.h"
#include "cli/lote_protocolo.h"
#include "cli/opciones.h"
#include "empresa/empresa.h"
#include "empresa/periodos.h"
#include "revision/hallazgos.h"
#include "revision/resumen.h"
#include "support/error.h"
#include "support/hilos.h"
#include "support/informe.h"

namespace fs = std::filesystem;

namespace modelos {

namespace {

// Keeps the warnings of one return for the summary instead of printing them.
class InformeLote : public Informe {
  public:
    void Aviso(const std::string& mensaje) override { avisos.push_back(mensaje); }
    std::vector<std::string> avisos;
};

long long CuentaRegistros(const fs::path& fichero) {
    std::ifstream f(fichero, std::ios::binary);
    long long n = 0;
    std::string linea;
    while (std::getline(f, linea)) ++n;
    return n;
}

// Records and main totals as the summary of a single export reads them back
// from the file; a file it cannot summarise still counts its lines.
void Resume(const std::string& modelo, const fs::path& escrito, const std::string& periodo,
            ResultadoModelo& r) {
    try {
        const Resumen resumen = ResumenFichero(modelo, escrito, periodo);
        r.registros = resumen.registros;
        for (const auto& [etiqueta, valor] : resumen.totales)
            r.total += (r.total.empty() ? "" : "; ") + etiqueta + ": " + valor;
    } catch (const std::exception&) {
        r.registros = CuentaRegistros(escrito);
    }
}

// The review before the export. Its warnings join the return's warnings; its
// errors, without the lists of invoices (the review itself shows them), make
// the message of a return that is not exported. Returns whether the export
// may go on.
bool Revisa(ContextoEmpresa& ctx, const OpcionesExportar& e, ResultadoModelo& r,
            InformeLote& informe) {
    std::string errores;
    for (const Hallazgo& h : RevisaEnEmpresa(ctx, e, informe)) {
        const std::string texto = h.registro.empty() ? h.mensaje : h.registro + ": " + h.mensaje;
        if (h.gravedad == Gravedad::Aviso) {
            informe.avisos.push_back(texto);
            continue;
        }
        ++r.errores;
        errores += " | " + texto;
    }
    if (r.errores == 0) return true;
    r.estado = kRevisado;
    r.mensaje = "La revisión ha encontrado " + std::to_string(r.errores) +
                (r.errores == 1 ? " error" : " errores") + "; no se exporta" + errores;
    return false;
}

// "007-2023", and the period below it for the periodic returns.
fs::path CarpetaRelativa(const OpcionesLote& o, const std::string& modelo, int empresa,
                         int ejercicio) {
    std::string base = NombreBaseEmpresa(empresa, ejercicio);
    fs::path carpeta = base.substr(0, base.size() - 4);  // without ".MDB"
    if (EsPeriodico(modelo)) carpeta /= CarpetaPeriodo(*CodigoPeriodo(o.periodo));
    return carpeta;
}

void Exporta(ContextoEmpresa& ctx, const OpcionesLote& o, int ejercicio, ResultadoModelo& r) {
    OpcionesExportar e;
    e.modelo = r.modelo;
    e.datos = o.datos;
    e.programa = o.programa;
    e.empresa = r.empresa;
    e.ejercicio = o.ejercicio;
    e.textos["diseno"] = DisenoEnLote(o.diseno, r.modelo);
    if (EsPeriodico(r.modelo)) e.textos["periodo"] = o.periodo;
    // 180 sums up the whole year: a batch files it for the fiscal year, not for the
    // first quarter the window proposes when a company is chosen.
    if (r.modelo == "180") {
        e.textos["desde"] = "01/01/" + std::to_string(ejercicio);
        e.textos["hasta"] = "31/12/" + std::to_string(ejercicio);
    }
    InformeLote informe;
    try {
        if (o.revisar && !Revisa(ctx, e, r, informe)) {
            r.avisos = std::move(informe.avisos);
            return;
        }
        fs::path relativa = CarpetaRelativa(o, r.modelo, r.empresa, ejercicio);
        fs::path carpeta = fs::path(o.salida) / relativa;
        std::error_code ec;
        fs::create_directories(carpeta, ec);
        if (ec) throw Error("No se puede crear el directorio " + carpeta.string() + ".");
        std::string periodo;
        fs::path escrito =
            ExportaEnEmpresa(ctx, e, CompletaDirectorio(carpeta.string()), informe, &periodo);
        r.fichero = (relativa / escrito.filename()).string();
        Resume(r.modelo, escrito, periodo, r);
        r.estado = kEscrito;
    } catch (...) {
        r.avisos = std::move(informe.avisos);
        throw;
    }
    r.avisos = std::move(informe.avisos);
}

void Falla(ResultadoModelo& r, const std::string& mensaje) {
    r.estado = kFallido;
    r.errores = 1;
    r.mensaje = mensaje;
}

}  // namespace

int TrabajaEmpresa(const OpcionesLote& o, int empresa) {
    // The batch already runs one worker per processor.
    PermiteSegundoHilo(false);
    int ejercicio = EjercicioDe(o.ejercicio);
    std::optional<ContextoEmpresa> ctx;
    std::string fallo;
    try {
        // Opened once for every return, and locked while this process works on it.
        ctx = SeleccionaEmpresa(o.datos, empresa, ejercicio, true);
    } catch (const std::exception& e) {
        fallo = e.what();
    }
    for (const auto& modelo : o.modelos) {
        ResultadoModelo r;
        r.empresa = empresa;
        r.modelo = modelo;
        try {
            if (!ctx) throw Error(fallo);
            Exporta(*ctx, o, ejercicio, r);
        } catch (const ErrorUso& e) {
            Falla(r, e.mensaje);
        } catch (const std::exception& e) {
            Falla(r, e.what());
        }
        std::cout << LineaResultado(r) << std::flush;
    }
    return 0;
}

}  // namespace modelos
