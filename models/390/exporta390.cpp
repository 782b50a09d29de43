#include "models/390/exporta390.h"

#include <algorithm>

#include "models/390/disenos390.h"
#include "models/vigentes/desarrollador.h"
#include "models/vigentes/eleccion_diseno.h"
#include "support/error.h"
#include "support/fichero_salida.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {
namespace {

// The answers of page 01 the program gives: a filer of the common territory
// in the general regime, outside the monthly refunds, groups and insolvency,
// that did not opt for cash accounting. "0" stands for a blank where the
// design gives "1" yes, "2" no; the questions of the form are answered "no".
struct Marca390 {
    const char* campo;
    const char* valor;
    std::vector<std::string> admitidos;  // empty: any text that fits
};
const std::vector<Marca390>& Marcas390() {
    static const std::vector<Marca390> m = {
        {"Redeme", "0", {"0", "1"}},
        {"Grupo", "0", {"0", "1"}},
        {"Dominante", "0", {"0", "1"}},
        {"Dependiente", "0", {"0", "1"}},
        {"GrupoSexies", "0", {"0", "1", "2"}},
        {"Concurso", "2", {"0", "1", "2"}},
        {"Caja", "2", {"0", "1", "2"}},
        {"DestinatarioCaja", "2", {"0", "1", "2"}},
        {"Modelo347", "0", {"0", "1"}},
        {"Sustitutiva", "0", {"0", "1"}},
        {"SustitutivaConcurso", "0", {"0", "1"}},
    };
    return m;
}

// A field of page 01 the user may give: the marks and every text but the
// declarant's NIF (from the company) and the year.
bool Editable(const Campo& c) {
    return (c.clase == Clase::Texto || c.clase == Clase::Numero) && c.nombre != "Nif" &&
           c.nombre != "Ejercicio";
}

void MarcaElegida(Registro& e, const Diseno& pagina, const std::string& campo,
                  const std::string& valor) {
    const auto& campos = pagina.Campos();
    const auto c = std::find_if(campos.begin(), campos.end(),
                                [&](const Campo& x) { return x.nombre == campo && Editable(x); });
    if (c == campos.end()) {
        std::string lista;
        for (const Campo& x : campos)
            if (Editable(x)) lista += (lista.empty() ? "" : ", ") + x.nombre;
        throw Error("El campo \"" + campo +
                    "\" no está entre los de la página 01 del modelo 390 (" + lista + ").");
    }
    for (const Marca390& m : Marcas390())
        if (campo == m.campo &&
            std::find(m.admitidos.begin(), m.admitidos.end(), valor) == m.admitidos.end())
            throw Error("La marca " + campo + " no admite el valor \"" + valor + "\".");
    const std::string bytes = Utf8ACp1252(valor);
    if (static_cast<int>(bytes.size()) > c->longitud ||
        (c->clase == Clase::Numero && bytes.find_first_not_of("0123456789") != std::string::npos))
        throw Error("El campo " + campo + " no admite el valor \"" + valor + "\" (" +
                    std::to_string(c->longitud) + " posiciones).");
    if (c->clase == Clase::Numero)
        e.Bytes(campo,
                std::string(static_cast<std::size_t>(c->longitud) - bytes.size(), '0') + bytes);
    else
        e.Texto(campo, valor);
}

std::string Pagina01(const EmpresaActiva& activa, const Parametros390& p, const std::string& diseno,
                     int anio) {
    const Diseno& pagina = Pagina390(diseno, "01000");
    Registro e(pagina);
    e.Texto("Nif", SoloAlfanumericos(activa.Nif))
        .Texto("Apellidos", p.NombreEmpresa)
        .Numero("Ejercicio", anio);
    for (const Marca390& m : Marcas390())
        if (pagina.Busca(m.campo).clase == Clase::Texto) e.Texto(m.campo, m.valor);
    for (const auto& [campo, valor] : p.Marcas) MarcaElegida(e, pagina, campo, valor);
    return e.Contenido();
}

// Every amount of a page from the boxes. A box the design fixes at zero for
// the year takes no amount: the rate or kind that reached it has no box.
std::string Pagina(const std::string& diseno, const char* codigo,
                   const std::map<std::string, double>& casillas, int anio) {
    const Diseno& pagina = Pagina390(diseno, codigo);
    Registro e(pagina);
    e.Periodo(anio, "0A");
    for (const Campo& c : pagina.Campos()) {
        if (c.clase != Clase::Importe) continue;
        const auto it = casillas.find(c.nombre);
        const double valor = it == casillas.end() ? 0.0 : it->second;
        if (!c.periodos.empty()) {
            if (valor != 0)
                throw Error("La casilla " + c.nombre + " (" + FormateaMascara(valor, "0.00") +
                            ") debe ser 0 en el diseño " + diseno + " del ejercicio " +
                            std::to_string(anio) + ": ese tipo no existe ese año.");
            continue;
        }
        e.Importe(c.nombre, valor);
    }
    return e.Contenido();
}

// Page 07 goes into the file only when one of its boxes holds an amount.
bool Usada(const std::string& diseno, const char* codigo,
           const std::map<std::string, double>& casillas) {
    for (const Campo& c : Pagina390(diseno, codigo).Campos()) {
        const auto it = casillas.find(c.nombre);
        if (it != casillas.end() && it->second != 0) return true;
    }
    return false;
}

// The boxes a filer in the general regime may need that the registers cannot
// tell: the results of the year's returns, the carry-forward and the volume of
// operations by kind. Those not typed are named in one warning: they are 0.
void AvisaNoTecleadas(const Parametros390& p, Informe& informe) {
    static const char* kSoloTecleadas[] = {"[85]",  "[95]",  "[96]",  "[97]",  "[98]",
                                           "[662]", "[103]", "[104]", "[105]", "[110]",
                                           "[126]", "[127]", "[128]", "[106]"};
    std::string lista;
    for (const char* c : kSoloTecleadas)
        if (!p.Casillas.count(c)) lista += (lista.empty() ? "" : ", ") + std::string(c);
    if (!lista.empty())
        informe.Aviso(
            "Casillas que los registros no dan y valen 0 porque no se han escrito: " + lista + ".");
}

}  // namespace

int EjercicioDe390(const Parametros390& p) {
    const auto anio = TextoAEntero(p.Ejercicio);
    if (!anio || *anio < 1 || *anio > 9999)
        throw Error("El ejercicio \"" + p.Ejercicio + "\" no es un año válido.");
    return static_cast<int>(*anio);
}

std::string Diseno390(const Parametros390& p) {
    if (p.Diseno == kClasico)
        throw Error(
            "El modelo 390 no tiene diseño clásico: se escribe en el diseño de registro de la "
            "Agencia Tributaria del ejercicio (\"vigente\").");
    return EligeDiseno(p.Diseno, "390", EjercicioDe390(p), 0);
}

std::filesystem::path NombreFichero390(const Parametros390& p) {
    return p.DirExportacion / ("IVA" + std::to_string(EjercicioDe390(p)) + ".390");
}

std::string Contenido390(const std::map<std::string, double>& casillas, const EmpresaActiva& activa,
                         const Parametros390& p, const std::string& diseno) {
    const int anio = EjercicioDe390(p);
    std::string f = CabeceraPaginada("390", anio, "0A", LeeDesarrollador(p.DirPrograma));
    f += Pagina01(activa, p, diseno, anio);
    for (const char* codigo : {"02000", "02B00", "03000", "04000", "06000"})
        f += Pagina(diseno, codigo, casillas, anio);
    if (Usada(diseno, "07000", casillas)) f += Pagina(diseno, "07000", casillas, anio);
    return f + CierrePaginado("390", anio, "0A");
}

Resumen390 Calcula390(ContextoEmpresa& ctx, const Parametros390& p, Informe& informe) {
    Resumen390 r;
    r.diseno = Diseno390(p);
    if (!ctx.BaseEmpresa) throw Error("No se ha seleccionado ninguna empresa.");
    r.recogida = Recoge390(*ctx.BaseEmpresa, EjercicioDe390(p), p.IvaNoDeducible,
                           ctx.Empresa.Decimales, informe);
    r.casillas = Casillas390(r.recogida, p.Casillas, r.diseno, ctx.Empresa.Decimales);
    return r;
}

std::filesystem::path Exporta390(ContextoEmpresa& ctx, const Parametros390& p, Informe& informe) {
    // Everything the file needs from the page is checked before the registers are read.
    const std::string diseno = Diseno390(p);
    const auto destino = NombreFichero390(p);
    Parametros390 pagina = p;
    if (pagina.NombreEmpresa.empty()) pagina.NombreEmpresa = ctx.Fila.Nombre;
    std::string contenido;
    try {
        const Resumen390 r = Calcula390(ctx, pagina, informe);
        contenido = Contenido390(r.casillas, ctx.Empresa, pagina, diseno);
        AvisaNoTecleadas(pagina, informe);
    } catch (const Error& e) {
        throw Error("No se ha generado el fichero " + destino.string() + ": " + e.what());
    }
    // The design lists nothing after the closing tag: the file ends with it.
    FicheroSalida fichero(destino);
    fichero.Bytes(contenido);
    fichero.Confirma();
    return destino;
}

}  // namespace modelos
