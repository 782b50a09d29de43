#include "models/347/vigente347.h"

#include <cmath>

#include "db/metadatos.h"
#include "models/347/comunitario347.h"
#include "models/347/exporta347.h"
#include "models/347/fichero347.h"
#include "support/error.h"
#include "support/fichero_salida.h"
#include "support/numeros.h"

namespace modelos {
namespace {

using C = ClaseCampo;

bool SoloDigitos(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

void CompruebaNumero(const std::string& numero, const char* que) {
    if (numero.size() != 13 || !SoloDigitos(numero) || numero.rfind("347", 0) != 0)
        throw Error(std::string("El ") + que + " \"" + numero +
                    "\" debe tener 13 dígitos y empezar por 347.");
}

}  // namespace

const PaginaAeat& DeclaranteVigente347() {
    static const PaginaAeat d(
        500, {
                 {"TipoRegistro", 1, 1, C::Constante, "1"},
                 {"Modelo", 2, 3, C::Constante, "347"},
                 {"Ejercicio", 5, 4, C::Numero},
                 {"NifDeclarante", 9, 9, C::Texto},
                 {"NombreDeclarante", 18, 40, C::Texto},
                 {"TipoSoporte", 58, 1, C::Constante, "T"},
                 {"Telefono", 59, 9, C::Numero},
                 {"PersonaContacto", 68, 40, C::Texto},
                 {"ModeloDeclaracion", 108, 3, C::Constante, "347"},
                 {"NumeroDeclaracion", 111, 10, C::Numero},
                 {"Complementaria", 121, 1, C::Texto},
                 {"Sustitutiva", 122, 1, C::Texto},
                 {"NumeroAnterior", 123, 13, C::Numero},
                 {"NumeroDeclarados", 136, 9, C::Numero},
                 {"SignoTotal", 145, 1, C::Texto},
                 {"ImporteTotal", 146, 15, C::Importe, {}, "SignoTotal"},
                 {"NumeroInmuebles", 161, 9, C::Numero},
                 {"SignoArrendamientos", 170, 1, C::Texto},
                 {"ImporteArrendamientos", 171, 15, C::Importe, {}, "SignoArrendamientos"},
                 {"Blancos186", 186, 205, C::Reservado},
                 {"NifRepresentante", 391, 9, C::Texto},
                 {"Blancos400", 400, 88, C::Reservado},
                 {"Sello", 488, 13, C::Reservado},
             });
    return d;
}

// The declared record as far as the program fills it; the amounts between
// are read as the classic writer puts them.
const PaginaAeat& DeclaradoVigente347(std::string_view diseno) {
    const auto campos = [](bool bdns) {
        std::vector<CampoAeat> c = {
            {"TipoRegistro", 1, 1, C::Constante, "2"},
            {"Modelo", 2, 3, C::Constante, "347"},
            {"Ejercicio", 5, 4, C::Numero},
            {"NifDeclarante", 9, 9, C::Texto},
            {"NifDeclarado", 18, 9, C::Texto},
            {"NifRepresentante", 27, 9, C::Texto},
            {"Nombre", 36, 40, C::Texto},
            {"TipoHoja", 76, 1, C::Constante, "D"},
            {"Provincia", 77, 2, C::Texto},
            {"Pais", 79, 2, C::Texto},
            {"Blanco81", 81, 1, C::Reservado},
            {"Clave", 82, 1, C::Texto},
            {"SignoImporte", 83, 1, C::Texto},
            {"Importe", 84, 15, C::Importe, {}, "SignoImporte"},
            {"Seguro", 99, 1, C::Texto},
            {"Arrendamiento", 100, 1, C::Texto},
            {"Metalico", 101, 15, C::Importe},
            {"SignoTransmisiones", 116, 1, C::Texto},
            {"Transmisiones", 117, 15, C::Importe, {}, "SignoTransmisiones"},
            {"EjercicioMetalico", 132, 4, C::Numero},
        };
        int pos = 136;
        for (const char* t : {"1T", "2T", "3T", "4T"}) {
            const std::string s(t);
            c.push_back({"Signo" + s, pos, 1, C::Texto});
            c.push_back({"Importe" + s, pos + 1, 15, C::Importe, {}, "Signo" + s});
            c.push_back({"SignoTransmisiones" + s, pos + 16, 1, C::Texto});
            c.push_back(
                {"Transmisiones" + s, pos + 17, 15, C::Importe, {}, "SignoTransmisiones" + s});
            pos += 32;
        }
        c.push_back({"NifComunitario", 264, 17, C::Texto});
        c.push_back({"CriterioCaja", 281, 1, C::Texto});
        c.push_back({"SujetoPasivo", 282, 1, C::Texto});
        c.push_back({"DepositoAduanero", 283, 1, C::Texto});
        c.push_back({"SignoCriterioCaja", 284, 1, C::Texto});
        c.push_back({"ImporteCriterioCaja", 285, 15, C::Importe, {}, "SignoCriterioCaja"});
        if (bdns) {
            c.push_back({"ConvocatoriaBdns", 300, 6, C::Numero});
            c.push_back({"Blancos306", 306, 195, C::Reservado});
        } else {
            c.push_back({"Blancos300", 300, 201, C::Reservado});
        }
        return c;
    };
    static const PaginaAeat e14(500, campos(false));
    static const PaginaAeat e25(500, campos(true));
    return diseno == "DR347e25" ? e25 : e14;
}

const FormatoFichero& Formato347Vigente(std::string_view diseno) {
    const auto formato = [](const char* nombre) {
        return FormatoFichero{
            std::string("modelo 347, diseño ") + nombre,
            Separacion::Lineas,
            {{"declarante", {&DeclaranteVigente347().Disposicion()}, Repeticion::Uno},
             {"declarado", {&DeclaradoVigente347(nombre).Disposicion()}, Repeticion::Varios}}};
    };
    static const FormatoFichero e14 = formato("DR347e14");
    static const FormatoFichero e25 = formato("DR347e25");
    return diseno == "DR347e25" ? e25 : e14;
}

std::string NumeroPropuesto347(int anio) {
    return "347" + FormateaEntero(anio, 4) + "000001";
}

void CompruebaDeclaracion347(const DeclaracionVigente347& d) {
    if (!d.Telefono.empty() && (d.Telefono.size() > 9 || !SoloDigitos(d.Telefono)))
        throw Error("El teléfono de contacto \"" + d.Telefono + "\" debe tener hasta 9 dígitos.");
    if (!d.Numero.empty()) CompruebaNumero(d.Numero, "número de declaración");
    if (d.Tipo != "nueva" && d.Tipo != "complementaria" && d.Tipo != "sustitutiva")
        throw Error("El tipo de declaración \"" + d.Tipo +
                    "\" debe ser nueva, complementaria o sustitutiva.");
    if (d.Tipo != "nueva") CompruebaNumero(d.Anterior, "número de la declaración anterior");
}

std::string DeclaranteVigente347(int anio, const std::string& nif, const std::string& nombre,
                                 const DeclaracionVigente347& d, long long declarados,
                                 double total) {
    CompruebaDeclaracion347(d);
    EscrituraAeat e(DeclaranteVigente347());
    e.Numero("Ejercicio", anio)
        .Texto("NifDeclarante", nif)
        .Texto("NombreDeclarante", nombre)
        .Texto("PersonaContacto", d.Persona)
        .Numero("NumeroDeclaracion",
                std::stoll((d.Numero.empty() ? NumeroPropuesto347(anio) : d.Numero).substr(3)))
        .Numero("NumeroDeclarados", declarados)
        .Literal("SignoTotal", std::llround(total * 100) < 0 ? "N" : " ")
        .Importe("ImporteTotal", std::abs(total));
    if (!d.Telefono.empty()) e.Numero("Telefono", std::stoll(d.Telefono));
    if (d.Tipo == "complementaria") e.Literal("Complementaria", "C");
    if (d.Tipo == "sustitutiva") e.Literal("Sustitutiva", "S");
    if (d.Tipo != "nueva") e.Numero("NumeroAnterior", std::stoll(d.Anterior));
    return e.Contenido();
}

std::string DeclaradoVigente347(std::string_view diseno, const std::string& clasico) {
    std::string r = clasico;
    if (diseno == "DR347e25") r.replace(299, 6, "000000");
    return r;
}

std::filesystem::path EscribeFichero347Vigente(db::Conexion& con, const Parametros347& p,
                                               const std::string& diseno,
                                               const std::string& nifEmpresa,
                                               const std::string& nombreEmpresa) {
    const auto destino = p.DirExportacion / ("OP" + p.Ejercicio + ".vigente.347");
    std::vector<std::string> declarados;
    std::string declarante;
    try {
        const int anio = AnioEjercicio347(p.Ejercicio);
        const std::string tabla = con.TablaExistente(kAuxiliar347);
        auto q =
            con.Selecciona("SELECT * FROM " + db::Cita(tabla) + con.OrdenIndice(tabla, "Indice"));
        Totales347 totales;
        while (q.Siguiente()) {
            const FilaAuxiliar347 fila = LeeFilaAuxiliar347(q);
            if (!AlcanzaUmbral347(fila.Importe, p.Cantidad)) continue;
            totales.Suma(fila.Importe);
            declarados.push_back(SituaOperadorComunitario347(
                DeclaradoVigente347(diseno, RegistroDeclarado347(anio, nifEmpresa, fila)), fila));
        }
        const DeclaracionVigente347 d{p.Telefono, p.Persona, p.NumeroDeclaracion, p.Tipo,
                                      p.NumeroAnterior};
        declarante = DeclaranteVigente347(anio, nifEmpresa, nombreEmpresa, d, totales.Declarados,
                                          static_cast<double>(totales.Centimos) / 100);
    } catch (const Error& e) {
        throw Error("No se ha generado el fichero " + destino.string() + ": " + e.what());
    }
    FicheroSalida fichero(destino);
    fichero.Linea(declarante);
    for (const std::string& r : declarados) fichero.Linea(r);
    fichero.Confirma();
    return destino;
}

}  // namespace modelos
