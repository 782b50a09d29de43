#include "models/303/fichero303e.h"

#include <algorithm>

#include "models/303/casillas303.h"
#include "models/303/disenos303e.h"
#include "models/303/fichero303.h"
#include "models/vigentes/desarrollador.h"
#include "models/vigentes/iban.h"
#include "support/error.h"
#include "support/fichero_salida.h"
#include "support/texto.h"

namespace modelos {
namespace {

bool UltimoPeriodo(int codigo) {
    return codigo == 4 || codigo == 22;
}

// The flags of positions 109-130 with the design's "no": the program declares
// filers of the common territory in the general regime only.
void Marcas(EscrituraAeat& e, std::string_view diseno, int anio, int codigo) {
    for (const char* marca :
         {"Foral", "Redeme", "Conjunta", "Caja", "DestinatarioCaja", "Concurso", "Sii"})
        e.Literal(marca, "2");
    e.Literal("Simplificado", "3");
    const bool ultimo = UltimoPeriodo(codigo);
    e.Literal("Prorrata", ultimo ? "2" : " ").Literal("RevocaProrrata", ultimo ? "2" : " ");
    e.Literal("Exonerado390", ultimo ? "2" : "0").Literal("Volumen", "0");
    if (diseno == "DR303e26") {
        const bool primerMes = anio == 2026 && codigo == 11;
        e.Literal("Hidrocarburos", primerMes ? " " : codigo <= 4 ? "0" : "2");
    }
}

// The flags the user sets: a name the page does not have, or a value longer
// than its field, is refused.
void MarcasElegidas(EscrituraAeat& e, std::string_view diseno, const Parametros303& p) {
    static const std::vector<std::string> kMarcas = {
        "Foral",        "Redeme",           "Simplificado", "Conjunta",
        "Caja",         "DestinatarioCaja", "Prorrata",     "RevocaProrrata",
        "Concurso",     "FechaConcurso",    "TipoConcurso", "Sii",
        "Exonerado390", "Volumen",          "Hidrocarburos"};
    for (const auto& [campo, valor] : p.Marcas) {
        const bool existe = std::find(kMarcas.begin(), kMarcas.end(), campo) != kMarcas.end() &&
                            (campo != "Hidrocarburos" || diseno == "DR303e26");
        if (!existe) {
            std::string lista;
            for (const auto& m : kMarcas) lista += (lista.empty() ? "" : ", ") + m;
            throw Error("La marca \"" + campo + "\" no está en la página 01 del diseño " +
                        std::string(diseno) + " (" + lista + ").");
        }
        e.Literal(campo, valor);
    }
}

// Every amount of the page from the boxes; each "Tipo %" box with its
// constant, or with the rate in use where the design admits several.
void Importes(EscrituraAeat& e, const PaginaAeat& pagina, const Liquidacion303& l,
              const std::vector<Triplete303>& tripletes) {
    for (const CampoAeat& c : pagina.Campos())
        if (c.clase == ClaseCampo::Importe || c.clase == ClaseCampo::ImporteConSigno)
            e.Importe(c.nombre, l.Casilla(c.nombre));
    for (const Triplete303& t : tripletes) {
        const auto usado = l.Tipos.find(t.tipo);
        if (usado != l.Tipos.end())
            e.Importe(t.tipo, usado->second);
        else if (t.tipos.size() == 1)
            e.Importe(t.tipo, t.tipos.front());
    }
}

std::string Pagina01(const EmpresaActiva& activa, const Parametros303& p, const std::string& diseno,
                     const Liquidacion303& l, char tipo, int anio, int codigo) {
    EscrituraAeat e(Pagina01De303(diseno));
    e.Literal("TipoDeclaracion", std::string(1, tipo))
        .Texto("Nif", SoloAlfanumericos(activa.Nif))
        .Texto("Nombre", p.NombreEmpresa)
        .Numero("Ejercicio", anio)
        .Literal("Periodo", PeriodoAeat(codigo));
    Marcas(e, diseno, anio, codigo);
    MarcasElegidas(e, diseno, p);
    Importes(e, Pagina01De303(diseno), l, Tripletes303(anio, codigo));
    return e.Contenido();
}

std::string Pagina03(const std::string& diseno, const Liquidacion303& l,
                     const TipoDeclaracion303& tipo) {
    EscrituraAeat e(Pagina03De303(diseno));
    Importes(e, Pagina03De303(diseno), l, {});
    if (tipo.SinActividad) e.Literal("SinActividad", "X");
    return e.Contenido();
}

std::string Iban(const Parametros303& p) {
    if (!p.Iban.empty()) return CompruebaIban(p.Iban);
    if (p.Banco.empty())
        throw Error(
            "La domiciliación o la devolución necesita una cuenta bancaria: elija el "
            "banco o escriba el IBAN.");
    return IbanDeCodigoBanco(p.Banco);
}

std::string PaginaBanco(const Parametros303& p, const TipoDeclaracion303& tipo) {
    EscrituraAeat e(PaginaBancoDe303());
    e.Literal("Iban", Iban(p)).Numero("MarcaSepa", tipo.Letra == 'D' ? 1 : 0);
    return e.Contenido();
}

}  // namespace

std::filesystem::path NombreFichero303Vigente(const Parametros303& p) {
    auto clasico = NombreFichero303(p);
    return clasico.replace_extension(".vigente.303");
}

std::string Contenido303Vigente(db::Conexion& empresa, const EmpresaActiva& activa,
                                const Parametros303& p, const std::string& diseno) {
    const int codigo = CompruebaPeriodo303(p.CodigoPeriodo);
    const int anio = EjercicioDe303(p);
    const auto [emitidas, recibidas] = LeeFilas303(empresa);
    const Liquidacion303 l =
        Liquida303(emitidas, recibidas, anio, codigo, {p.Pendiente, p.Aplicada}, activa.Decimales);
    const TipoDeclaracion303 tipo = TipoDeclaracionDe303(LeeDeclaracion303(p.Declaracion), l);
    const std::string periodo = PeriodoAeat(codigo);
    std::string fichero = CabeceraPaginada("303", anio, periodo, LeeDesarrollador(p.DirPrograma));
    fichero += Pagina01(activa, p, diseno, l, tipo.Letra, anio, codigo);
    fichero += Pagina03(diseno, l, tipo);
    if (tipo.ConCuenta) fichero += PaginaBanco(p, tipo);
    return fichero + CierrePaginado("303", anio, periodo);
}

std::filesystem::path EscribeFichero303Vigente(db::Conexion& empresa, const EmpresaActiva& activa,
                                               const Parametros303& p, const std::string& diseno) {
    const auto destino = NombreFichero303Vigente(p);
    std::string contenido;
    try {
        contenido = Contenido303Vigente(empresa, activa, p, diseno);
    } catch (const Error& e) {
        throw Error("No se ha generado el fichero " + destino.string() + ": " + e.what());
    }
    FicheroSalida fichero(destino);
    fichero.Linea(contenido);
    fichero.Confirma();
    return destino;
}

}  // namespace modelos
