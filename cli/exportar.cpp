#include <algorithm>
#include <utility>

#include "cli/opciones.h"
#include "empresa/empresa.h"
#include "empresa/periodos.h"
#include "models/115_180/exporta115_180.h"
#include "models/303/casillas303.h"
#include "models/303/exporta303.h"
#include "models/340/exporta340.h"
#include "models/347/exporta347.h"
#include "models/vigentes/eleccion_diseno.h"
#include "revision/resumen.h"
#include "revision/revisa.h"
#include "support/error.h"
#include "support/fecha.h"
#include "support/numeros.h"

namespace modelos {

namespace {

std::pair<std::string, std::string> Rango(const std::string& texto, const char* opcion) {
    auto dos = texto.find(':');
    if (dos == std::string::npos)
        throw ErrorUso{std::string(opcion) + " debe tener la forma DESDE:HASTA."};
    return {texto.substr(0, dos), texto.substr(dos + 1)};
}

std::optional<Fecha> FechaOpcion(const std::string& texto, const char* opcion) {
    if (texto.empty()) return std::nullopt;
    auto f = LeeFecha(texto);
    if (!f) throw ErrorUso{std::string(opcion) + ": fecha no válida (DD/MM/AAAA): " + texto};
    return f;
}

// The period for 340 and 303: it must be one of the settled periods. Without
// one, the first settled period is taken, as the window's period box does,
// and the user is told which.
PeriodoLiquidado PeriodoLiquidadoDe(ContextoEmpresa& ctx, const std::string& texto,
                                    Informe& informe) {
    auto periodos = CargaPeriodos(*ctx.BaseEmpresa);
    if (texto.empty()) {
        if (periodos.empty()) return {0, ""};
        informe.Aviso("Sin --periodo: se toma el primer periodo liquidado, " +
                      periodos.front().nombre + ".");
        return periodos.front();
    }
    auto codigo = CodigoPeriodo(texto);
    if (!codigo) throw ErrorUso{"--periodo: periodo desconocido: " + texto};
    for (const auto& p : periodos)
        if (p.codigo == *codigo) return p;
    throw Error("El periodo " + NombrePeriodo(*codigo) + " no está liquidado en Vantora.");
}

std::string CodigoBanco(ContextoEmpresa& ctx, const std::string& cuenta) {
    if (cuenta.empty()) return {};
    auto ncc = NccDeCuenta(*ctx.BaseEmpresa, cuenta);
    if (!ncc) throw Error("La cuenta " + cuenta + " no existe en el plan contable.");
    return *ncc;
}

// A period that ends before it starts would only give an empty return.
void OrdenFechas(const Fecha& desde, const Fecha& hasta) {
    if (hasta < desde)
        throw ErrorUso{"--desde (" + FormatoFecha(desde) + ") es posterior a --hasta (" +
                       FormatoFecha(hasta) + ")."};
}

// Declaration numbers are thirteen digits in the return.
void NumeroDeclaracion(const std::string& numero, const char* opcion) {
    const bool trece =
        numero.size() == 13 && numero.find_first_not_of("0123456789") == std::string::npos;
    if (!numero.empty() && !trece)
        throw ErrorUso{std::string(opcion) + " debe tener 13 dígitos: " + numero};
}

template <typename P>
void PonRangos(P& p, const OpcionesExportar& o) {
    std::tie(p.DCentro, p.HCentro) = Rango(o.centros, "--centros");
    std::tie(p.DDiario, p.HDiario) = Rango(o.diarios, "--diarios");
}

Parametros347 Parametros347Cli(ContextoEmpresa& ctx, const OpcionesExportar& o,
                               const std::string& salida, Informe& informe) {
    Parametros347 p;
    p.DFecha = FechaEjercicioAnterior(ctx.Fila.Cierre);
    p.HFecha = ctx.Fila.Cierre;
    if (auto f = FechaOpcion(o.desde, "--desde")) p.DFecha = *f;
    if (auto f = FechaOpcion(o.hasta, "--hasta")) p.HFecha = *f;
    OrdenFechas(p.DFecha, p.HFecha);
    PonRangos(p, o);
    p.SoloMarcadas = !o.todas;
    p.Ejercicio = o.ejercicio;
    if (!o.importeMinimo.empty()) {
        auto n = TextoANumero(o.importeMinimo);
        if (!n) throw ErrorUso{"--importe-minimo: importe no válido: " + o.importeMinimo};
        p.Cantidad = *n;
    }
    p.NombreEmpresa = ctx.Fila.Nombre;
    p.DirExportacion = salida;
    p.Diseno = o.diseno;
    p.Telefono = o.telefono;
    p.Persona = o.persona;
    p.NumeroDeclaracion = o.numero;
    p.Tipo = o.tipo;
    p.NumeroAnterior = o.numeroAnterior;
    return p;
}

TipoDeclaracion340 Tipo340(const std::string& t) {
    if (t == "nueva") return TipoDeclaracion340::Nueva;
    if (t == "complementaria") return TipoDeclaracion340::Complementaria;
    if (t == "sustitutiva") return TipoDeclaracion340::Sustitutiva;
    throw ErrorUso{"--tipo debe ser nueva, complementaria o sustitutiva."};
}

Parametros340 Parametros340Cli(ContextoEmpresa& ctx, const OpcionesExportar& o,
                               const std::string& salida, Informe& informe) {
    NumeroDeclaracion(o.numero, "--numero");
    NumeroDeclaracion(o.numeroAnterior, "--numero-anterior");
    Parametros340 p;
    auto periodo = PeriodoLiquidadoDe(ctx, o.periodo, informe);
    p.CodigoPeriodo = periodo.codigo;
    p.NombrePeriodo = periodo.nombre;
    PonRangos(p, o);
    p.Ejercicio = o.ejercicio;
    p.NombreEmpresa = ctx.Fila.Nombre;
    p.Persona = o.persona;
    p.Telefono = o.telefono;
    p.Numero = o.numero.empty() && periodo.codigo
                   ? NumeroDeclaracion340(ctx.Empresa.EjercicioPeriodos, periodo.codigo)
                   : o.numero;
    p.Tipo = Tipo340(o.tipo);
    p.NumeroAnterior = o.numeroAnterior;
    p.DirExportacion = salida;
    p.DirPrograma = o.programa;
    return p;
}

FormaPago Pago(const std::string& t) {
    if (t == "efectivo") return FormaPago::Efectivo;
    if (t == "adeudo") return FormaPago::AdeudoEnCuenta;
    if (t == "cct") return FormaPago::CuentaCorrienteTributaria;
    if (t == "domiciliacion") return FormaPago::DomiciliacionBancaria;
    throw ErrorUso{"--pago debe ser efectivo, adeudo, cct o domiciliacion."};
}

// Item of the fixed period box of pages 115 and 180 (0-15) for a period code.
int ItemPeriodo(int codigo) {
    return codigo <= 4 ? codigo - 1 : codigo - 7;
}

template <typename P>
void PonPeriodoFijo(P& p, const OpcionesExportar& o, int anio, int* item) {
    if (!o.periodo.empty()) {
        auto codigo = CodigoPeriodo(o.periodo);
        if (!codigo) throw ErrorUso{"--periodo: periodo desconocido: " + o.periodo};
        std::tie(p.DFecha, p.HFecha) = FechasPeriodo(*codigo, anio);
        if (item) *item = ItemPeriodo(*codigo);
    }
    if (auto f = FechaOpcion(o.desde, "--desde")) p.DFecha = *f;
    if (auto f = FechaOpcion(o.hasta, "--hasta")) p.HFecha = *f;
    OrdenFechas(p.DFecha, p.HFecha);
}

double ImporteOpcion(const std::string& texto, const char* opcion) {
    if (texto.empty()) return 0;
    auto n = TextoANumero(texto);
    if (!n) throw ErrorUso{std::string(opcion) + ": importe no válido: " + texto};
    return *n;
}

Parametros115 Parametros115Cli(ContextoEmpresa& ctx, const OpcionesExportar& o,
                               const std::string& salida, Informe& informe) {
    if (o.periodo.empty()) throw ErrorUso{"El modelo 115 necesita --periodo."};
    Parametros115 p;
    p.Codigo = o.empresa;
    p.EjercicioValor = ctx.Empresa.EjercicioPeriodos;
    p.Ejercicio = o.ejercicio;
    PonPeriodoFijo(p, o, ctx.Empresa.EjercicioPeriodos, &p.ItemPeriodo);
    PonRangos(p, o);
    p.Persona = o.persona;
    p.Telefono = o.telefono;
    p.Administracion = o.administracion;
    p.Pago = Pago(o.pago);
    p.Banco = CodigoBanco(ctx, o.banco);
    p.FechaHoy = Hoy();
    if (auto f = FechaOpcion(o.fecha, "--fecha")) p.FechaHoy = *f;
    p.DirExportacion = salida;
    p.Diseno = o.diseno;
    p.Anteriores = ImporteOpcion(o.resultadoAnterior, "--resultado-anterior");
    p.Iban = o.iban;
    p.DirPrograma = o.programa;
    return p;
}

Parametros180 Parametros180Cli(ContextoEmpresa& ctx, const OpcionesExportar& o,
                               const std::string& salida, Informe& informe) {
    Parametros180 p;
    int anio = ctx.Empresa.EjercicioPeriodos;
    p.Codigo = o.empresa;
    p.EjercicioValor = anio;
    p.Ejercicio = o.ejercicio;
    // The window selects the first quarter when the company is chosen.
    std::tie(p.DFecha, p.HFecha) = FechasPeriodo(1, anio);
    PonPeriodoFijo(p, o, anio, nullptr);
    if (o.periodo.empty() && (o.desde.empty() || o.hasta.empty()))
        informe.Aviso("Fechas del modelo 180: del " + FormatoFecha(p.DFecha) + " al " +
                      FormatoFecha(p.HFecha) +
                      " (sin --periodo, las que no se indican son las del Primer Trimestre, como "
                      "en la ventana).");
    PonRangos(p, o);
    p.Persona = o.persona;
    p.Telefono = o.telefono;
    p.DirExportacion = salida;
    return p;
}

Parametros303 Parametros303Cli(ContextoEmpresa& ctx, const OpcionesExportar& o,
                               const std::string& salida, Informe& informe) {
    Parametros303 p;
    auto periodo = PeriodoLiquidadoDe(ctx, o.periodo, informe);
    p.CodigoPeriodo = periodo.codigo;
    p.NombrePeriodo = periodo.nombre;
    p.Ejercicio = o.ejercicio;
    p.NombreEmpresa = ctx.Fila.Nombre;
    p.IvaNoDeducible = o.ivaNoDeducible;
    p.Banco = CodigoBanco(ctx, o.banco);
    p.DirExportacion = salida;
    p.Diseno = o.diseno;
    p.Pendiente = ImporteOpcion(o.compensarPendiente, "--compensar-pendiente");
    p.Aplicada = ImporteOpcion(o.compensarAplicada, "--compensar-aplicada");
    p.Declaracion = o.declaracion;
    p.Iban = o.iban;
    p.DirPrograma = o.programa;
    for (const std::string& m : o.marcas) {
        const auto igual = m.find('=');
        if (igual == std::string::npos) throw ErrorUso{"--marca debe tener la forma CAMPO=VALOR."};
        p.Marcas.emplace_back(m.substr(0, igual), m.substr(igual + 1));
    }
    return p;
}

std::string Fechas(const Fecha& desde, const Fecha& hasta) {
    return FormatoFecha(desde) + " a " + FormatoFecha(hasta);
}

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

// A wrong design or kind of declaration is a mistake in the call, found before
// anything is read.
void CompruebaDiseno(const OpcionesExportar& o) {
    const bool conVigentes = o.modelo == "303" || o.modelo == "115" || o.modelo == "347";
    if (!conVigentes && o.diseno != kClasico)
        throw ErrorUso{"--diseno: el modelo " + o.modelo + " solo tiene el diseño clasico."};
    const auto nombres = EleccionesDiseno(o.modelo);
    if (std::find(nombres.begin(), nombres.end(), o.diseno) == nombres.end()) {
        std::string lista;
        for (const auto& n : nombres) lista += (lista.empty() ? "" : ", ") + n;
        throw ErrorUso{"--diseno debe ser " + lista + "."};
    }
    try {
        LeeDeclaracion303(o.declaracion);
    } catch (const Error& e) {
        throw ErrorUso{std::string("--declaracion: ") + e.what()};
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
    std::string usado;
    std::filesystem::path escrito;
    if (o.modelo == "347") {
        const auto p = Parametros347Cli(ctx, o, salida, informe);
        usado = Fechas(p.DFecha, p.HFecha);
        escrito = Exporta347(ctx, p, informe);
    } else if (o.modelo == "340") {
        const auto p = Parametros340Cli(ctx, o, salida, informe);
        usado = p.NombrePeriodo + " de " + o.ejercicio;
        escrito = Exporta340(ctx, p, informe);
    } else if (o.modelo == "115") {
        const auto p = Parametros115Cli(ctx, o, salida, informe);
        usado = Fechas(p.DFecha, p.HFecha);
        escrito = Exporta115(ctx, p, informe);
    } else if (o.modelo == "180") {
        const auto p = Parametros180Cli(ctx, o, salida, informe);
        usado = Fechas(p.DFecha, p.HFecha);
        escrito = Exporta180(ctx, p, informe);
    } else {
        const auto p = Parametros303Cli(ctx, o, salida, informe);
        usado = p.NombrePeriodo + " de " + o.ejercicio;
        escrito = Exporta303(ctx, p, informe);
    }
    if (periodo) *periodo = usado;
    return escrito;
}

std::string Exportar(const OpcionesExportar& o, Informe& informe) {
    int ejercicio = EjercicioDe(o.ejercicio);
    CompruebaDiseno(o);
    std::string salida = ValidaDirectorioExportacion(o.salida);
    ValidaDirectorioPrograma(o.programa);
    ContextoEmpresa ctx = SeleccionaEmpresa(o.datos, o.empresa, ejercicio, true);
    std::string periodo;
    std::filesystem::path escrito = ExportaEnEmpresa(ctx, o, salida, informe, &periodo);
    informe.Informacion(o.modelo == "115" || o.modelo == "180"
                            ? "Proceso de exportación finalizado"
                            : "Proceso de exportación finalizado.");
    // The summary goes with the messages: the path stays alone on standard output.
    // The file is written by now: a summary that cannot be made is a warning,
    // never a failure of the export.
    try {
        std::string resumen = ResumenEnTexto(ResumenFichero(o.modelo, escrito, periodo));
        resumen.pop_back();
        informe.Informacion(resumen);
    } catch (const Error& e) {
        informe.Aviso(std::string("No se ha podido resumir el fichero escrito: ") + e.what());
    }
    return escrito.string();
}

Hallazgos RevisaEnEmpresa(ContextoEmpresa& ctx, const OpcionesExportar& o, Informe& informe) {
    const std::string& salida = o.salida;
    if (o.modelo == "347")
        return Revisa347(ctx, Parametros347Cli(ctx, o, salida, informe), informe);
    if (o.modelo == "340")
        return Revisa340(ctx, Parametros340Cli(ctx, o, salida, informe), informe);
    if (o.modelo == "115")
        return Revisa115(ctx, Parametros115Cli(ctx, o, salida, informe), informe);
    if (o.modelo == "180")
        return Revisa180(ctx, Parametros180Cli(ctx, o, salida, informe), informe);
    return Revisa303(ctx, Parametros303Cli(ctx, o, salida, informe), informe);
}

Hallazgos Revisar(const OpcionesExportar& o, Informe& informe) {
    CompruebaDiseno(o);
    // Nothing is written: the output directory is optional and not checked.
    ContextoEmpresa ctx = SeleccionaEmpresa(o.datos, o.empresa, EjercicioDe(o.ejercicio), true);
    return RevisaEnEmpresa(ctx, o, informe);
}

}  // namespace modelos
