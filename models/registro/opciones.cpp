/*
 * Turns the text of each export option into a typed value, or throws ErrorParametro naming the
 * option. The settled-period and bank helpers also query the company's database through the
 * context; when the text is well formed but the company lacks the data, they throw plain Error
 * instead. Empty text usually means "not given": no date, an amount of 0, no bank code, or the
 * first settled period.
 */
#include "models/registro/opciones.h"

#include "support/numeros.h"

namespace modelos::opciones {

std::pair<std::string, std::string> Rango(const std::string& texto, const char* opcion) {
    // Only the first colon splits, so "A:B:C" gives "A" and "B:C"; either side may be empty.
    auto dos = texto.find(':');
    if (dos == std::string::npos)
        throw ErrorParametro(std::string(opcion) + " debe tener la forma DESDE:HASTA.");
    return {texto.substr(0, dos), texto.substr(dos + 1)};
}

std::optional<Fecha> FechaOpcion(const std::string& texto, const char* opcion) {
    if (texto.empty()) return std::nullopt;
    auto f = LeeFecha(texto);
    if (!f) throw ErrorParametro(std::string(opcion) + ": fecha no válida (DD/MM/AAAA): " + texto);
    return f;
}

double Importe(const std::string& texto, const char* opcion) {
    // An unset amount is 0 rather than an error, so only text that TextoANumero rejects throws.
    if (texto.empty()) return 0;
    auto n = TextoANumero(texto);
    if (!n) throw ErrorParametro(std::string(opcion) + ": importe no válido: " + texto);
    return *n;
}

int CodigoPeriodoOpcion(const std::string& texto) {
    // An unknown name or code reaches the user together with the full list of accepted periods.
    auto codigo = CodigoPeriodo(texto);
    if (!codigo)
        throw ErrorParametro("--periodo: periodo desconocido: " + texto +
                             ". Se admiten los trimestres 1 a 4 (Primer Trimestre a Cuarto "
                             "Trimestre) y los meses 11 a 22 (Enero a Diciembre), por código o "
                             "por nombre.");
    return *codigo;
}

namespace {

// "Primer Trimestre (1), Marzo (13)": what the user may give instead.
std::string ListaLiquidados(const std::vector<PeriodoLiquidado>& periodos) {
    std::string lista;
    for (const auto& p : periodos) {
        if (!lista.empty()) lista += ", ";
        lista += p.nombre + " (" + std::to_string(p.codigo) + ")";
    }
    return lista;
}

}  // namespace

PeriodoLiquidado PeriodoLiquidadoDe(ContextoEmpresa& ctx, const std::string& texto,
                                    Informe& informe) {
    // Periods are loaded before the empty-text test because both branches need them; with no text,
    // the first one in load order is taken and a warning names it.
    auto periodos = CargaPeriodos(*ctx.BaseEmpresa);
    if (texto.empty()) {
        if (periodos.empty()) return {0, ""};
        informe.Aviso("Sin --periodo: se toma el primer periodo liquidado, " +
                      periodos.front().nombre + ".");
        return periodos.front();
    }
    const int codigo = CodigoPeriodoOpcion(texto);
    // A code that is valid as text but not among the company's settled periods falls through to
    // Error, which lists the settled ones so the user can pick one.
    for (const auto& p : periodos)
        if (p.codigo == codigo) return p;
    throw Error("El periodo " + NombrePeriodo(codigo) + " no está liquidado en Vantora. " +
                (periodos.empty() ? std::string("La empresa no tiene ningún periodo liquidado.")
                                  : "Periodos liquidados: " + ListaLiquidados(periodos) + "."));
}

std::string CodigoBanco(ContextoEmpresa& ctx, const std::string& cuenta) {
    if (cuenta.empty()) return {};
    auto ncc = NccDeCuenta(*ctx.BaseEmpresa, cuenta);
    if (!ncc) throw Error("La cuenta " + cuenta + " no existe en el plan contable.");
    return *ncc;
}

void OrdenFechas(const Fecha& desde, const Fecha& hasta) {
    // Equal dates pass; only an end strictly before the start is rejected.
    if (hasta < desde)
        throw ErrorParametro("--desde (" + FormatoFecha(desde) + ") es posterior a --hasta (" +
                             FormatoFecha(hasta) + ").");
}

void NumeroDeclaracion(const std::string& numero, const char* opcion) {
    // Exactly 13 characters, all ASCII digits; spaces or signs make it fail.
    const bool trece =
        numero.size() == 13 && numero.find_first_not_of("0123456789") == std::string::npos;
    if (!numero.empty() && !trece)
        throw ErrorParametro(std::string(opcion) + " debe tener 13 dígitos: " + numero);
}

int ItemPeriodo(int codigo) {
    // Quarters 1-4 map to items 0-3 and months 11-22 to items 4-15, e.g. 13 gives 6; the code is
    // expected to come already checked from CodigoPeriodoOpcion.
    return codigo <= 4 ? codigo - 1 : codigo - 7;
}

}  // namespace modelos::opciones
