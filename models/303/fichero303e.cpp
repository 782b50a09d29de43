/*
 * Writes the 303 in a design in force as a single string: header, page 01, page 03, the bank page
 * when needed, and the closing tag. Contenido303Vigente reads the two scratch rows and liquidates
 * them with the design's triplets for the year and period. It then derives the declaration type
 * from the user's choice and the liquidation, and builds each page through a Registro on that
 * page's design. EscribeFichero303Vigente builds all the content before opening the output, and
 * prefixes the destination to any Error raised while building.
 */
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

// The flags the user sets; every other flag keeps the value the design gives
// it for the period (the program declares filers of the common territory in
// the general regime only). A name the page does not have, or a value the
// field does not admit, is refused.
void MarcasElegidas(Registro& e, std::string_view diseno, const Parametros303& p) {
    // Hidrocarburos is accepted only in DR303e26, yet the error message lists it for every design.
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
        const Campo& c = Pagina01De303(diseno).Busca(campo);
        // Converting to Windows-1252 makes the length count bytes. A numeric field accepts digits
        // only, and an empty value passes that test. For a numeric field of length 1, "12" is too
        // long and "X" is not digits. The value is then fitted to the field's length.
        const std::string bytes = Utf8ACp1252(valor);
        const bool cifras = bytes.find_first_not_of("0123456789") == std::string::npos;
        if (static_cast<int>(bytes.size()) > c.longitud || (c.clase == Clase::Numero && !cifras))
            throw Error("La marca " + campo + " no admite el valor \"" + valor + "\" (" +
                        std::to_string(c.longitud) +
                        (c.clase == Clase::Numero ? " cifra" : " posición") +
                        (c.longitud == 1 ? "" : "s") + ").");
        e.Bytes(campo, AjustaTexto(bytes, c.longitud));
    }
}

// Every amount of the page from the boxes; each "Tipo %" box with the rate in
// use, or with the value the design gives it for the period.
void Importes(Registro& e, const Diseno& pagina, const Liquidacion303& l) {
    // An amount restricted to some periods is written only when the liquidation holds a value
    // under its name. Otherwise the field keeps what the design gives it.
    for (const Campo& c : pagina.Campos())
        if (c.clase == Clase::Importe && (c.periodos.empty() || l.Importes.count(c.nombre)))
            e.Importe(c.nombre, l.Casilla(c.nombre));
}

std::string Pagina01(const EmpresaActiva& activa, const Parametros303& p, const std::string& diseno,
                     const Liquidacion303& l, char tipo, int anio, int codigo) {
    // The period goes first, then identification, flags and amounts. The rates from l.Tipos come
    // last, after the amounts.
    Registro e(Pagina01De303(diseno));
    e.Periodo(anio, PeriodoAeat(codigo));
    e.Texto("TipoDeclaracion", std::string(1, tipo))
        .Texto("Nif", SoloAlfanumericos(activa.Nif))
        .Texto("Nombre", p.NombreEmpresa)
        .Numero("Ejercicio", anio)
        .Texto("Periodo", PeriodoAeat(codigo));
    MarcasElegidas(e, diseno, p);
    Importes(e, Pagina01De303(diseno), l);
    for (const auto& [casilla, tipo] : l.Tipos) e.Importe(casilla, tipo);
    return e.Contenido();
}

std::string Pagina03(const std::string& diseno, const Liquidacion303& l,
                     const TipoDeclaracion303& tipo) {
    Registro e(Pagina03De303(diseno));
    Importes(e, Pagina03De303(diseno), l);
    if (tipo.SinActividad) e.Texto("SinActividad", "X");
    return e.Contenido();
}

// A typed IBAN is checked and takes precedence over the bank code. With neither, the call throws.
// It is reached only when the declaration needs an account.
std::string Iban(const Parametros303& p) {
    if (!p.Iban.empty()) return CompruebaIban(p.Iban);
    if (p.Banco.empty())
        throw Error(
            "La domiciliación o la devolución necesita una cuenta bancaria: elija el "
            "banco o escriba el IBAN.");
    return IbanDeCodigoBanco(p.Banco);
}

std::string PaginaBanco(const Parametros303& p, const TipoDeclaracion303& tipo) {
    Registro e(PaginaBancoDe303());
    // MarcaSepa is 1 only for declaration letter 'D'.
    e.Texto("Iban", Iban(p)).Numero("MarcaSepa", tipo.Letra == 'D' ? 1 : 0);
    return e.Contenido();
}

}  // namespace

std::filesystem::path NombreFichero303Vigente(const Parametros303& p) {
    auto clasico = NombreFichero303(p);
    // "name_year.303" becomes "name_year.vigente.303". The period-name check of NombreFichero303
    // applies here too.
    return clasico.replace_extension(".vigente.303");
}

std::string Contenido303Vigente(db::Conexion& empresa, const EmpresaActiva& activa,
                                const Parametros303& p, const std::string& diseno) {
    // The code and the year are checked before the table is read. The same period text then serves
    // the header and the closing tag.
    const int codigo = CompruebaPeriodo303(p.CodigoPeriodo);
    const int anio = EjercicioDe303(p);
    const auto [emitidas, recibidas] = LeeFilas303(empresa);
    const Liquidacion303 l = Liquida303(emitidas, recibidas, Tripletes303(diseno, anio, codigo),
                                        anio, codigo, {p.Pendiente, p.Aplicada}, activa.Decimales);
    const TipoDeclaracion303 tipo = TipoDeclaracionDe303(LeeDeclaracion303(p.Declaracion), l);
    const std::string periodo = PeriodoAeat(codigo);
    std::string fichero = CabeceraPaginada("303", anio, periodo, LeeDesarrollador(p.DirPrograma));
    fichero += Pagina01(activa, p, diseno, l, tipo.Letra, anio, codigo);
    fichero += Pagina03(diseno, l, tipo);
    // The bank page is added only when the declaration type calls for an account.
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
    // The design lists nothing after the closing tag: the file ends with it.
    FicheroSalida fichero(destino);
    // The content is written as it stands, and the path returned is the computed destination.
    fichero.Bytes(contenido);
    fichero.Confirma();
    return destino;
}

}  // namespace modelos
