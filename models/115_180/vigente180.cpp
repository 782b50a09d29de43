/*
 * Produces the model 180 file. Arrendadores180 groups the year's rent lines by landlord account
 * and attaches the landlord's properties from the register, and FaltasInmuebles180 lists every
 * missing property datum. Registros180Vigente splits each landlord's base and withholding among
 * its properties in whole cents and writes one recipient record per property. The declarant record
 * is filled last, from the cent sums of those records, so its totals and count agree with the
 * formulas of Formato180Vigente. Exporta180Vigente builds every record before opening the output
 * file.
 */
#include "models/115_180/vigente180.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "models/115_180/comun115_180.h"
#include "models/115_180/declarante.h"
#include "models/115_180/retenciones.h"
#include "models/comun/plan_contable.h"
#include "models/vigentes/declaracion_anual.h"
#include "support/error.h"
#include "support/fecha.h"
#include "support/fichero_salida.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {
namespace {

DeclaracionAnual Declaracion(const Parametros180& p) {
    return {p.Telefono, p.Persona, p.NumeroDeclaracion, p.Tipo, p.NumeroAnterior};
}

// Converting once to integer cents lets RepartoCentimos split the amounts without floating
// remainders.
long long Centimos(double euros) {
    return std::llround(euros * 100);
}

// The totals arrive in cents, summed from the recipient records, and become euros only for the
// fields. registros is the count of recipient records, one per property, not of landlords.
std::string Declarante180(const Declarante& d, const Parametros180& p, long long registros,
                          long long base, long long retenido) {
    const int anio = AnioDeEjercicio(d.Ejercicio);
    Registro r(DeclaranteVigente180());
    EscribeDeclaracionAnual(r, "180", anio, SoloAlfanumericos(d.Cif), d.Nombre, Declaracion(p));
    r.Numero("NumeroPerceptores", registros)
        .Importe("BaseRetenciones", static_cast<double>(base) / 100)
        .Importe("Retenciones", static_cast<double>(retenido) / 100);
    return r.Contenido();
}

std::string Perceptor180(const Declarante& d, const Arrendador180& a, const Inmueble& i,
                         long long base, long long retenido) {
    Registro r(PerceptorVigente180());
    // Porcentaje is the landlord's single rate, the same in every record of its properties, while
    // base and withholding are this property's share.
    r.Numero("Ejercicio", *TextoAEntero(d.Ejercicio))
        .Texto("NifDeclarante", SoloAlfanumericos(d.Cif))
        .Texto("NifPerceptor", SoloAlfanumericos(a.Cif))
        .Texto("NifRepresentante", i.NifRepresentante)
        .Texto("NombrePerceptor", a.Nombre)
        .Numero("Provincia", a.Provincia)
        .Importe("BaseRetenciones", static_cast<double>(base) / 100)
        .Importe("Porcentaje", a.Ret)
        .Importe("Retenciones", static_cast<double>(retenido) / 100);
    // Writes the property's fields, naming the field for its province so that it stays apart from
    // the landlord's Provincia.
    EscribeInmueble(r, i, "ProvinciaInmueble");
    return r.Contenido();
}

std::string Describe(const Arrendador180& a) {
    return "cuenta " + a.Cuenta + " (" + (a.Nombre.empty() ? std::string("sin nombre") : a.Nombre) +
           ")";
}

}  // namespace

const Diseno& DeclaranteVigente180() {
    using namespace aeat;
    // Built once. The common identification fields come first and the totals follow from position
    // 136. The sign at 145 belongs to the base only, since Retenciones has no sign field, and the
    // last reserved field ends at 500.
    static const Diseno d = [] {
        auto campos = IdentificacionDeclarante("180");
        campos.insert(campos.end(), {
                                        Num("NumeroPerceptores", 136, 9),
                                        campo::Signo("SignoBase", 145),
                                        Importe("BaseRetenciones", 146, 15).ConSigno("SignoBase"),
                                        Importe("Retenciones", 161, 15),
                                        Reservado("Blancos176", 176, 62),
                                        Reservado("Sello", 238, 263),
                                    });
        return Diseno(500, std::move(campos));
    }();
    return d;
}

const Diseno& PerceptorVigente180() {
    using namespace aeat;
    // Positions run contiguously from 1 to 500, with the last blank field covering 328 to 500.
    // Only the base carries a sign, in position 79.
    static const Diseno d(500, {
                                   campo::Constante("TipoRegistro", 1, "2"),
                                   campo::Constante("Modelo", 2, "180"),
                                   Num("Ejercicio", 5, 4),
                                   An("NifDeclarante", 9, 9),
                                   An("NifPerceptor", 18, 9),
                                   An("NifRepresentante", 27, 9),
                                   An("NombrePerceptor", 36, 40),
                                   Num("Provincia", 76, 2),
                                   Indicador("Modalidad", 78, '1'),
                                   campo::Signo("SignoBase", 79),
                                   Importe("BaseRetenciones", 80, 13).ConSigno("SignoBase"),
                                   Importe("Porcentaje", 93, 4),
                                   Importe("Retenciones", 97, 13),
                                   Num("EjercicioDevengo", 110, 4),
                                   Num("Situacion", 114, 1),
                                   An("ReferenciaCatastral", 115, 20),
                                   An("TipoVia", 135, 5),
                                   An("NombreVia", 140, 50),
                                   // "NUM", "KM." or "S/N", as the design lists them.
                                   Codigo("TipoNumeracion", 190, 3),
                                   An("Numero", 193, 5),
                                   An("Calificador", 198, 3),
                                   An("Bloque", 201, 3),
                                   An("Portal", 204, 3),
                                   An("Escalera", 207, 3),
                                   An("Planta", 210, 3),
                                   An("Puerta", 213, 3),
                                   An("Complemento", 216, 40),
                                   An("Localidad", 256, 30),
                                   An("Municipio", 286, 30),
                                   An("CodigoMunicipio", 316, 5),
                                   An("ProvinciaInmueble", 321, 2),
                                   An("CodigoPostal", 323, 5),
                                   Reservado("Blancos328", 328, 173),
                               });
    return d;
}

// The count checked is of recipient records, so a landlord with three properties counts three
// times, which matches what Registros180Vigente writes into NumeroPerceptores.
const FormatoFichero& Formato180Vigente() {
    // The declarant's totals are the sums of its recipient records, and its
    // count is how many there are.
    static const FormatoFichero f{"modelo 180, diseño DR180e14",
                                  Separacion::Lineas,
                                  {{"declarante", {&DeclaranteVigente180()}, Repeticion::Uno},
                                   {"perceptor", {&PerceptorVigente180()}, Repeticion::Varios}},
                                  {{"BaseRetenciones", {{"BaseRetenciones", 1}}, "perceptor"},
                                   {"Retenciones", {{"Retenciones", 1}}, "perceptor"}},
                                  {{"NumeroPerceptores", "perceptor"}}};
    return f;
}

// Example: 100 cents with shares 33.33, 33.33 and 33.34 give weights 3333, 3333 and 3334 over
// 10000. The floor parts are 33, 33 and 33, with remainders 3300, 3300 and 3400, and the one cent
// left goes to the largest remainder, giving 33, 33 and 34. Shares are weights relative to their
// sum, so 50 and 25 split two to one.
std::vector<long long> RepartoCentimos(long long total, const std::vector<double>& porcentajes) {
    std::vector<long long> partes(porcentajes.size());
    std::vector<std::pair<long long, std::size_t>> restos;
    // Shares in hundredths of a percent: the whole split is in integers.
    long long suma = 0;
    for (double p : porcentajes) suma += std::llround(p * 100);
    // With no shares, or shares whose rounded weights sum to zero or less, every part is 0 and
    // none of total is assigned.
    if (suma <= 0) return partes;
    long long repartido = 0;
    for (std::size_t i = 0; i < porcentajes.size(); ++i) {
        const long long peso = std::llround(porcentajes[i] * 100);
        partes[i] = total * peso / suma;
        restos.emplace_back(total * peso % suma, i);
        repartido += partes[i];
    }
    // stable_sort keeps equal remainders in share order, so a tie goes to the earlier share.
    std::stable_sort(restos.begin(), restos.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // Each leftover cent goes to a different share. The loop stops once the parts reach total or
    // every share has had one.
    for (std::size_t k = 0; repartido < total && k < restos.size(); ++k, ++repartido)
        ++partes[restos[k].second];
    return partes;
}

std::vector<Arrendador180> Arrendadores180(ContextoEmpresa& ctx, const Parametros180& p,
                                           Informe& informe) {
    db::Conexion& empresa = BaseEmpresa(ctx);
    // Loaded once, to give each new landlord the province of its account.
    const PlanContable plan = PlanContable::Carga(empresa, {});
    std::vector<Arrendador180> arrendadores;
    // posiciones maps a landlord key to its index in arrendadores, which keeps the order of first
    // lines. ultimas holds, per index, the date of the line whose rate was last taken.
    std::map<std::string, std::size_t> posiciones;
    std::map<std::size_t, Fecha> ultimas;
    RecorreRetenciones(empresa, FiltroDe(p), true, informe, [&](const LineaRetencion& l) {
        // The key ignores surrounding blanks and case, so "4100a " and "4100A" are one landlord.
        // The chart lookup below uses the account as read.
        const auto [it, nuevo] = posiciones.emplace(ClaveArrendador(l.Cuenta), arrendadores.size());
        if (nuevo) {
            const CuentaPlan* c = plan.Busca(l.Cuenta);
            Arrendador180 a;
            a.Cuenta = Recorta(l.Cuenta);
            a.Cif = l.Cif;
            a.Nombre = l.Nombre;
            a.Provincia = c ? c->Provincia : 0;
            arrendadores.push_back(std::move(a));
        }
        Arrendador180& a = arrendadores[it->second];
        a.Base += l.Base;
        a.Retenido += l.Retenido;
        // The first line always sets the rate. On equal dates the later line read wins, because
        // the test is >=. ultimas is only read once the new case is ruled out, so it already has
        // an entry whenever it is compared.
        if (nuevo || l.Dia >= ultimas[it->second]) a.Ret = l.Ret, ultimas[it->second] = l.Dia;
    });
    const auto inmuebles = InmueblesDe(ctx.DirDatos, p.Codigo);
    for (Arrendador180& a : arrendadores) {
        // Rounding happens once, after all of a landlord's lines are summed, not line by line.
        a.Base = RedondeaDec(2, a.Base);
        a.Retenido = RedondeaDec(2, a.Retenido);
        // A property belongs to a landlord when its role is kInquilino and its account has the
        // same key; properties with other roles are ignored.
        for (const Inmueble& i : inmuebles)
            if (i.Rol == kInquilino && ClaveArrendador(i.Cuenta) == ClaveArrendador(a.Cuenta))
                a.Inmuebles.push_back(i);
    }
    return arrendadores;
}

std::vector<std::string> FaltasInmuebles180(const std::vector<Arrendador180>& arrendadores) {
    std::vector<std::string> faltas;
    for (const Arrendador180& a : arrendadores) {
        // Every landlord's problems are gathered, rather than stopping at the first, so a single
        // error lists everything left to complete.
        if (a.Inmuebles.empty()) {
            faltas.push_back(Describe(a) +
                             ": no tiene inmuebles en el registro (modelos-cli inmuebles o "
                             "\"Inmuebles\" en la página del 180).");
            continue;
        }
        for (const Inmueble& i : a.Inmuebles)
            for (const ErrorInmueble& e : CompruebaInmueble(i))
                faltas.push_back(
                    Describe(a) + ", inmueble " +
                    (i.ReferenciaCatastral.empty() ? i.NombreVia : i.ReferenciaCatastral) + ": " +
                    e.campo + ": " + e.motivo + ".");
        for (const std::string& m : PorcentajesIncompletos(a.Inmuebles))
            faltas.push_back(Describe(a) + ": " + m + ".");
        // A negative yearly base is refused here, before any split.
        if (a.Base < 0)
            faltas.push_back(Describe(a) + ": la base del año es negativa (" +
                             FormateaMascara(a.Base, "0.00") +
                             "); un reintegro necesita el ejercicio de devengo.");
    }
    return faltas;
}

std::vector<std::string> Registros180Vigente(ContextoEmpresa& ctx, const Parametros180& p,
                                             Informe& informe) {
    // The declarant is located and the annual declaration data checked before the rent table is
    // scanned.
    const Declarante d = LocalizaDeclarante(BaseMaestro(ctx), p.Codigo, p.EjercicioValor,
                                            TextoCodigo(p.CodigoTexto, p.Codigo), p.Ejercicio);
    CompruebaDeclaracionAnual("180", Declaracion(p));
    const auto arrendadores = Arrendadores180(ctx, p, informe);
    const auto faltas = FaltasInmuebles180(arrendadores);
    if (!faltas.empty()) {
        std::string lista;
        for (const std::string& f : faltas) lista += "\n  " + f;
        throw Error("Faltan datos de los inmuebles de estos arrendadores:" + lista);
    }
    // Slot 0 is reserved for the declarant record, which is filled after the loop, once the totals
    // are known.
    std::vector<std::string> registros(1);
    long long base = 0, retenido = 0;
    for (const Arrendador180& a : arrendadores) {
        std::vector<double> partes;
        for (const Inmueble& i : a.Inmuebles) partes.push_back(i.Porcentaje);
        // Base and withholding are split separately by the same shares, each split adding up to
        // the landlord's own cents.
        const auto bases = RepartoCentimos(Centimos(a.Base), partes);
        const auto retenciones = RepartoCentimos(Centimos(a.Retenido), partes);
        for (std::size_t k = 0; k < a.Inmuebles.size(); ++k) {
            try {
                registros.push_back(Perceptor180(d, a, a.Inmuebles[k], bases[k], retenciones[k]));
            } catch (const Error& e) {
                // Any field that does not fit a recipient record stops the whole file, and the
                // message names the landlord.
                throw Error("En el arrendador " + Describe(a) + ": " + e.what());
            }
            // The declarant totals add up the split cents actually written, so they equal the sum
            // of the recipient records exactly.
            base += bases[k];
            retenido += retenciones[k];
        }
    }
    registros.front() =
        Declarante180(d, p, static_cast<long long>(registros.size()) - 1, base, retenido);
    return registros;
}

std::filesystem::path Exporta180Vigente(ContextoEmpresa& ctx, const Parametros180& p,
                                        Informe& informe) {
    // The exercise text is appended as it stands between "RET" and the extension.
    const auto destino = p.DirExportacion / ("RET" + p.Ejercicio + ".vigente.180");
    std::vector<std::string> registros;
    try {
        // All records are built before the output file is opened, so a failure here opens nothing.
        // The error names the path the file would have had.
        registros = Registros180Vigente(ctx, p, informe);
    } catch (const Error& e) {
        throw Error("No se ha generado el fichero " + destino.string() + ": " + e.what());
    }
    FicheroSalida fichero(destino);
    for (const std::string& r : registros) fichero.Linea(r);
    fichero.Confirma();
    return destino;
}

}  // namespace modelos
