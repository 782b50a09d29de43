#include <filesystem>

#include "cli/opciones.h"
#include "empresa/empresa.h"
#include "models/registro/registro_modelos.h"
#include "revision/resumen.h"
#include "revision/revisa.h"
#include "revision/revisa_modelo.h"
#include "support/error.h"
#include "support/numeros.h"

namespace modelos {

namespace {

bool SoloDigitos(const std::string& t) {
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

// A directory given by hand that is not there would silently leave the
// cash-sales accounts and the marker file out of the 340.
void ValidaDirectorioPrograma(const std::string& directorio) {
    if (directorio.empty()) return;
    std::error_code ec;
    const auto estado = std::filesystem::status(directorio, ec);
    if (!std::filesystem::exists(estado))
        throw Error("El directorio del programa " + directorio + " no existe.");
    if (!std::filesystem::is_directory(estado))
        throw Error("El directorio del programa " + directorio + " no es un directorio.");
}

PeticionExportacion Peticion(const OpcionesExportar& o, const std::string& salida) {
    PeticionExportacion p;
    p.empresa = o.empresa;
    p.ejercicio = o.ejercicio;
    p.salida = salida;
    p.programa = o.programa;
    for (const auto& [nombre, valor] : o.textos)
        if (!o.sinDar.count(nombre)) p.Pon(nombre, valor);
    for (const auto& [nombre, dada] : o.banderas)
        if (dada) p.Pon(nombre, "1");
    for (const auto& [nombre, valores] : o.listas)
        for (const std::string& valor : valores) p.Pon(nombre, valor);
    return p;
}

// The file is written by now: a summary that cannot be made is a warning,
// never a failure of the export. It goes with the messages: the path stays
// alone on standard output.
void Resume(const ResultadoExportacion& r, Informe& informe) {
    try {
        std::string resumen = ResumenEnTexto(ResumenFichero(r.modelo, r.ruta, PeriodoUsado(r)));
        resumen.pop_back();
        informe.Informacion(resumen);
    } catch (const std::exception& e) {
        informe.Aviso(std::string("No se ha podido resumir el fichero escrito: ") + e.what());
    }
}

}  // namespace

int EjercicioDe(const std::string& texto) {
    if (texto.empty()) throw ErrorUso{"Falta el ejercicio (--ejercicio)."};
    if (!SoloDigitos(texto)) throw ErrorUso{"--ejercicio debe tener solo dígitos."};
    auto ejercicio = TextoAEntero(texto);
    // A leading zero would reach the file names ("Primer Trimestre_02023.340").
    if (!ejercicio || *ejercicio > 9999 || texto[0] == '0')
        throw ErrorUso{"--ejercicio no es un año válido."};
    return static_cast<int>(*ejercicio);
}

std::filesystem::path ExportaEnEmpresa(ContextoEmpresa& ctx, const OpcionesExportar& o,
                                       const std::string& salida, Informe& informe,
                                       std::string* periodo) {
    const ResultadoExportacion r =
        Exporta(BuscaModelo(o.modelo), ctx, Peticion(o, salida), informe);
    if (periodo) *periodo = PeriodoUsado(r);
    return r.ruta;
}

std::string Exportar(const OpcionesExportar& o, Informe& informe) {
    const int ejercicio = EjercicioDe(o.ejercicio);
    const Modelo& modelo = BuscaModelo(o.modelo);
    PeticionExportacion peticion = Peticion(o, {});
    modelo.CompruebaPeticion(peticion);
    peticion.salida = ValidaDirectorioExportacion(o.salida);
    ValidaDirectorioPrograma(o.programa);
    ContextoEmpresa ctx = SeleccionaEmpresa(o.datos, o.empresa, ejercicio, true);
    const ResultadoExportacion r = Exporta(modelo, ctx, peticion, informe);
    informe.Informacion(modelo.mensajeFinal);
    Resume(r, informe);
    return r.ruta.string();
}

Hallazgos RevisaEnEmpresa(ContextoEmpresa& ctx, const OpcionesExportar& o, Informe& informe) {
    return Revisa(BuscaModelo(o.modelo), ctx, Peticion(o, o.salida), informe);
}

Hallazgos Revisar(const OpcionesExportar& o, Informe& informe) {
    const Modelo& modelo = BuscaModelo(o.modelo);
    // Nothing is written: the output directory is optional and not checked.
    const PeticionExportacion peticion = Peticion(o, o.salida);
    modelo.CompruebaPeticion(peticion);
    ContextoEmpresa ctx = SeleccionaEmpresa(o.datos, o.empresa, EjercicioDe(o.ejercicio), true);
    return Revisa(modelo, ctx, peticion, informe);
}

}  // namespace modelos
