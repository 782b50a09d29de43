/*
 * Produces the model 190 records for professionals' withholdings under key G. Perceptores190
 * groups the professional withholding lines by account and subkey, taking the subkey from the rate
 * (15 to "01", 7 to "03") or else from the account's assignment. Registros190Vigente stops if any
 * recipient lacks a subkey, writes one recipient record each and then the declarant record with
 * their count and totals summed in cents. DeclaranteVigente190 and PerceptorVigente190 describe
 * the 500-position records, and Formato190Vigente ties them to the formulas the totals follow.
 */
#include "models/111_190/vigente190.h"

#include <cmath>
#include <map>

#include "empresa/subclaves190.h"
#include "models/115_180/comun115_180.h"
#include "models/115_180/declarante.h"
#include "models/115_180/retenciones.h"
#include "models/comun/plan_contable.h"
#include "models/vigentes/declaracion_anual.h"
#include "support/error.h"
#include "support/fecha.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {
namespace {

DeclaracionAnual Declaracion(const Parametros190& p) {
    // Contact phone, person, declaration number, type and earlier number, in the order of
    // DeclaracionAnual's brace initialisation.
    return {p.Telefono, p.Persona, p.NumeroDeclaracion, p.Tipo, p.NumeroAnterior};
}

long long Centimos(double euros) {
    // Whole cents let totals be added without accumulating floating errors; 12.34 becomes 1234.
    return std::llround(euros * 100);
}

std::string Declarante190(const Declarante& d, const Parametros190& p, long long registros,
                          long long base, long long retenido) {
    const int anio = AnioDeEjercicio(d.Ejercicio);
    Registro r(DeclaranteVigente190());
    EscribeDeclaracionAnual(r, "190", anio, SoloAlfanumericos(d.Cif), d.Nombre, Declaracion(p));
    r.Numero("NumeroPercepciones", registros)
        .Importe("Percepciones", static_cast<double>(base) / 100)
        .Importe("Retenciones", static_cast<double>(retenido) / 100);
    return r.Contenido();
}

std::string Perceptor(const Declarante& d, const Perceptor190& a) {
    // A negative yearly withholding is refused; Registros190Vigente prefixes the recipient's
    // description to the message.
    if (a.Retenido < 0)
        throw Error("las retenciones del año son negativas (" +
                    FormateaMascara(a.Retenido, "0.00") + ")");
    Registro r(PerceptorVigente190());
    // Subclave is non-empty here because Registros190Vigente refuses missing ones first;
    // std::stoll turns "01" into 1 for the two-digit numeric field.
    r.Numero("Ejercicio", *TextoAEntero(d.Ejercicio))
        .Texto("NifDeclarante", SoloAlfanumericos(d.Cif))
        .Texto("NifPerceptor", SoloAlfanumericos(a.Cif))
        .Texto("NombrePerceptor", a.Nombre)
        .Numero("Provincia", a.Provincia)
        .Texto("Clave", "G")
        .Numero("Subclave", std::stoll(a.Subclave))
        .Importe("Percepcion", a.Base)
        .Importe("Retenciones", a.Retenido);
    return r.Contenido();
}

// The "Num" fields of the additional data, zeros for key G: (name, position, length).
struct Cifras {
    // Lets the 24 family fields be listed as data and appended in a loop.
    const char* nombre;
    int posicion, longitud;
};

}  // namespace

const Diseno& DeclaranteVigente190() {
    using namespace aeat;
    static const Diseno d = [] {
        // Starts from the shared declarant identification for model 190 and appends the totals
        // from position 136.
        auto campos = IdentificacionDeclarante("190");
        campos.insert(campos.end(),
                      {
                          Num("NumeroPercepciones", 136, 9),
                          campo::Signo("SignoPercepciones", 145),
                          Importe("Percepciones", 146, 15).ConSigno("SignoPercepciones"),
                          Importe("Retenciones", 161, 15),
                          An("Correo", 176, 50),
                          Reservado("Blancos226", 226, 262),
                          Reservado("Sello", 488, 13),
                      });
        return Diseno(500, std::move(campos));
    }();
    return d;
}

const Diseno& PerceptorVigente190() {
    using namespace aeat;
    static const Diseno d = [] {
        // Each signed amount has its own one-position sign field just before it; Perceptor fills
        // only the identification, province, key, subkey, Percepcion and Retenciones.
        std::vector<Campo> c = {
            campo::Constante("TipoRegistro", 1, "2"),
            campo::Constante("Modelo", 2, "190"),
            Num("Ejercicio", 5, 4),
            An("NifDeclarante", 9, 9),
            An("NifPerceptor", 18, 9),
            An("NifRepresentante", 27, 9),
            An("NombrePerceptor", 36, 40),
            Num("Provincia", 76, 2),
            Codigo("Clave", 78, 1),
            Num("Subclave", 79, 2),
            campo::Signo("SignoPercepcion", 81),
            Importe("Percepcion", 82, 13).ConSigno("SignoPercepcion"),
            Importe("Retenciones", 95, 13),
            campo::Signo("SignoEspecie", 108),
            Importe("ValorEspecie", 109, 13).ConSigno("SignoEspecie"),
            Importe("IngresosCuenta", 122, 13),
            Importe("IngresosRepercutidos", 135, 13),
            Num("EjercicioDevengo", 148, 4),
            Num("CeutaMelilla", 152, 1),
            Num("AnioNacimiento", 153, 4),
            Num("SituacionFamiliar", 157, 1),
            An("NifConyuge", 158, 9),
            Num("Discapacidad", 167, 1),
            Num("Contrato", 168, 1),
            Num("TitularUnidad", 169, 1),
            Num("Movilidad", 170, 1),
            Importe("Reducciones", 171, 13),
            Importe("Gastos", 184, 13),
            Importe("PensionConyuge", 197, 13),
            Importe("AnualidadesHijos", 210, 13),
        };
        // Descendants, ascendants and children (223-254): counts, zeros for key G.
        static const Cifras familia[] = {
            {"Hijos3", 223, 1},          {"Hijos3Entero", 224, 1},
            {"Hijos", 225, 2},           {"HijosEntero", 227, 2},
            {"Hijos33", 229, 2},         {"Hijos33Entero", 231, 2},
            {"HijosMovilidad", 233, 2},  {"HijosMovilidadEntero", 235, 2},
            {"Hijos65", 237, 2},         {"Hijos65Entero", 239, 2},
            {"Ascendientes", 241, 1},    {"AscendientesEntero", 242, 1},
            {"Ascendientes75", 243, 1},  {"Ascendientes75Entero", 244, 1},
            {"Ascendientes33", 245, 1},  {"Ascendientes33Entero", 246, 1},
            {"AscendientesMov", 247, 1}, {"AscendientesMovEntero", 248, 1},
            {"Ascendientes65", 249, 1},  {"Ascendientes65Entero", 250, 1},
            {"Hijo1", 251, 1},           {"Hijo2", 252, 1},
            {"Hijo3", 253, 1},           {"Vivienda", 254, 1},
        };
        // Appended in table order straight after AnualidadesHijos, which ends at 222.
        for (const Cifras& f : familia) c.push_back(Num(f.nombre, f.posicion, f.longitud));
        // The tail runs from 255; Blancos395 at 395 with 106 positions closes the record at 500.
        c.insert(c.end(),
                 {
                     campo::Signo("SignoIncapacidad", 255),
                     Importe("Incapacidad", 256, 13).ConSigno("SignoIncapacidad"),
                     Importe("RetencionesIncapacidad", 269, 13),
                     campo::Signo("SignoIncapacidadEspecie", 282),
                     Importe("IncapacidadEspecie", 283, 13).ConSigno("SignoIncapacidadEspecie"),
                     Importe("IngresosIncapacidad", 296, 13),
                     Importe("RepercutidosIncapacidad", 309, 13),
                     Num("AyudaInfancia", 322, 1),
                     Importe("RetencionesEstado", 323, 13),
                     Importe("RetencionesNavarra", 336, 13),
                     Importe("RetencionesAlava", 349, 13),
                     Importe("RetencionesGipuzkoa", 362, 13),
                     Importe("RetencionesBizkaia", 375, 13),
                     Num("Emergentes", 388, 1),
                     Num("Carried", 389, 1),
                     Num("Jubilacion", 390, 1),
                     Num("Viudedad", 391, 1),
                     Num("IncapacidadPermanente", 392, 1),
                     Num("NoContributivas", 393, 1),
                     Num("OtrasPrestaciones", 394, 1),
                     Reservado("Blancos395", 395, 106),
                 });
        return Diseno(500, std::move(c));
    }();
    return d;
}

const FormatoFichero& Formato190Vigente() {
    // The declarant's totals are the sums of its recipient records, and its
    // count is how many there are; key G fills only the cash payment.
    static const FormatoFichero f{
        "modelo 190, diseño DR190e25",
        Separacion::Lineas,
        {{"declarante", {&DeclaranteVigente190()}, Repeticion::Uno},
         {"perceptor", {&PerceptorVigente190()}, Repeticion::Varios}},
        {{"Percepciones",
          {{"Percepcion", 1}, {"ValorEspecie", 1}, {"Incapacidad", 1}, {"IncapacidadEspecie", 1}},
          "perceptor"},
         {"Retenciones",
          {{"Retenciones", 1},
           {"IngresosCuenta", 1},
           {"RetencionesIncapacidad", 1},
           {"IngresosIncapacidad", 1}},
          "perceptor"}},
        {{"NumeroPercepciones", "perceptor"}}};
    return f;
}

std::string SubclavePorTipo190(double ret) {
    // Rates match within half a cent, so 14.999 still gives "01"; any other rate returns empty and
    // the account's assignment is tried instead.
    if (std::fabs(ret - 15) < 0.005) return "01";
    if (std::fabs(ret - 7) < 0.005) return "03";
    return {};
}

std::vector<Perceptor190> Perceptores190(ContextoEmpresa& ctx, const Parametros190& p,
                                         Informe& informe) {
    db::Conexion& empresa = BaseEmpresa(ctx);
    // The chart of accounts supplies each recipient's province; an account missing from it gets 0.
    const PlanContable plan = PlanContable::Carga(empresa, {});
    std::map<std::string, std::string> asignadas;
    for (const Subclave190& s : SubclavesDe(ctx.DirDatos, p.Codigo))
        asignadas[ClaveArrendador(s.Cuenta)] = s.Subclave;
    FiltroRetenciones filtro = FiltroDe(p);
    filtro.Tipo = kTipoProfesional;
    std::vector<Perceptor190> perceptores;
    std::map<std::string, std::size_t> posiciones;
    RecorreRetenciones(empresa, filtro, true, informe, [&](const LineaRetencion& l) {
        const std::string cuenta = ClaveArrendador(l.Cuenta);
        std::string subclave = SubclavePorTipo190(l.Ret);
        // A subkey from the rate wins over an assigned one.
        if (subclave.empty() && asignadas.count(cuenta)) subclave = asignadas[cuenta];
        // Without a subkey, each rate is a recipient of its own to name.
        const std::string clave =
            cuenta + "\n" + (subclave.empty() ? "?" + FormateaMascara(l.Ret, "0.00") : subclave);
        // emplace keeps the first position for a key, so the first line of a group decides name,
        // NIF, province and rate, and later lines only add amounts.
        const auto [it, nuevo] = posiciones.emplace(clave, perceptores.size());
        if (nuevo) {
            const CuentaPlan* c = plan.Busca(l.Cuenta);
            Perceptor190 a;
            a.Cuenta = Recorta(l.Cuenta);
            a.Cif = l.Cif;
            a.Nombre = l.Nombre;
            a.Provincia = c ? c->Provincia : 0;
            a.Subclave = subclave;
            a.Ret = l.Ret;
            perceptores.push_back(std::move(a));
        }
        perceptores[it->second].Base += l.Base;
        perceptores[it->second].Retenido += l.Retenido;
    });
    // Rounding to cents happens once, after all lines are summed.
    for (Perceptor190& a : perceptores) {
        a.Base = RedondeaDec(2, a.Base);
        a.Retenido = RedondeaDec(2, a.Retenido);
    }
    return perceptores;
}

std::string DescribePerceptor190(const Perceptor190& p) {
    // Used in error messages: account, name or "sin nombre", NIF when present, and the rate.
    return "cuenta " + p.Cuenta + " (" + (p.Nombre.empty() ? std::string("sin nombre") : p.Nombre) +
           (p.Cif.empty() ? std::string() : ", NIF " + Recorta(p.Cif)) + "): retención al " +
           NumeroATexto(p.Ret) + " %";
}

std::vector<std::string> FaltasSubclaves190(const std::vector<Perceptor190>& perceptores) {
    // One message per recipient without a subkey, in grouping order.
    std::vector<std::string> faltas;
    for (const Perceptor190& p : perceptores)
        if (p.Subclave.empty())
            faltas.push_back(DescribePerceptor190(p) +
                             ", que no dice la subclave de la clave G: asígnela a la cuenta "
                             "(modelos-cli subclaves o \"Subclaves\" en la página del 190).");
    return faltas;
}

std::vector<std::string> Registros190Vigente(ContextoEmpresa& ctx, const Parametros190& p,
                                             Informe& informe) {
    // Declarant and declaration data are checked before any withholding line is read.
    const Declarante d = LocalizaDeclarante(BaseMaestro(ctx), p.Codigo, p.EjercicioValor,
                                            TextoCodigo(p.CodigoTexto, p.Codigo), p.Ejercicio);
    CompruebaDeclaracionAnual("190", Declaracion(p));
    const auto perceptores = Perceptores190(ctx, p, informe);
    const auto faltas = FaltasSubclaves190(perceptores);
    if (!faltas.empty()) {
        std::string lista;
        for (const std::string& f : faltas) lista += "\n  " + f;
        throw Error("Faltan subclaves de estos perceptores:" + lista);
    }
    // Slot 0 is kept for the declarant record, which needs the totals and is written last.
    std::vector<std::string> registros(1);
    long long base = 0, retenido = 0;
    for (const Perceptor190& a : perceptores) {
        try {
            registros.push_back(Perceptor(d, a));
        } catch (const Error& e) {
            throw Error("En el perceptor " + DescribePerceptor190(a) + ": " + e.what());
        }
        // Totals add each recipient's already rounded amounts in cents, so the declarant's sums
        // match its records exactly.
        base += Centimos(a.Base);
        retenido += Centimos(a.Retenido);
    }
    registros.front() =
        Declarante190(d, p, static_cast<long long>(registros.size()) - 1, base, retenido);
    return registros;
}

}  // namespace modelos
