/*
 * Builds the property records for leased premises and splits declared rows into their rent part
 * and the rest. Arrendamientos groups the properties held as arrendador by a key of their account,
 * then sums the rent lines of the issued register per NIF. Each party's rent in cents is shared
 * across its properties by percentage, one record per property. It also keeps that party's key "B"
 * rent row from a second load of the register. PartesDeclarado347 later uses those rows to cut
 * each declared row.
 */
#include "models/347/inmuebles347.h"

#include <cmath>
#include <map>

#include "models/115_180/retenciones.h"
#include "models/115_180/vigente180.h"
#include "models/347/carga347.h"
#include "models/347/exporta347.h"
#include "models/347/vigente347.h"
#include "models/comun/registro_iva.h"
#include "support/error.h"
#include "support/informe.h"
#include "support/numeros.h"
#include "support/registro.h"
#include "support/texto.h"

namespace modelos {
namespace {

// Alquileres reads these columns by index: 0 is the type, 1 the total, 2 the account, 3 the
// identifier and 4 the name.
constexpr const char* kColumnas[] = {"TipoOperacion", "TOTAL", "Cuenta_I", "Cif", "Nombre"};
constexpr int kTipoAlquiler = 2;

struct Alquiler {
    std::string nif, nombre, cuenta;
    double total = 0;
};

// Keeps only ASCII letters and digits and upper-cases them: "b-12.345 678" gives "B12345678".
std::string Nif(const std::string& cif) {
    std::string nif;
    for (char c : cif)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) nif += c;
    return Mayusculas(nif);
}

// The rents of the issued register by party, in the order of their first line.
std::vector<Alquiler> Alquileres(db::Conexion& con, const Parametros347& p) {
    FiltroRegistro filtro;
    filtro.DFecha = p.DFecha;
    filtro.HFecha = p.HFecha;
    filtro.Centros.emplace(p.DCentro, p.HCentro);
    filtro.Diarios.emplace(p.DDiario, p.HDiario);
    if (p.SoloMarcadas) filtro.Marca = "OperaTerceros";
    RecorridoRegistro registro(con, "FacturasEmitidas", kColumnas, filtro, OrdenRegistro::Indice,
                               nullptr);
    std::vector<Alquiler> alquileres;
    std::map<std::string, std::size_t> posiciones;
    const db::Consulta& q = registro.Linea();
    while (registro.Siguiente()) {
        // Only lines of operation type 2 count as rent.
        if (q.Entero(0) != kTipoAlquiler) continue;
        const std::string nif = Nif(q.Texto(3));
        // A repeated NIF finds its existing position, so the first line's name and account are
        // kept and later lines only add to the total.
        const auto [it, nuevo] = posiciones.emplace(nif, alquileres.size());
        if (nuevo) alquileres.push_back({nif, q.Texto(4), Recorta(q.Texto(2)), 0});
        alquileres[it->second].total += q.Doble(1);
    }
    return alquileres;
}

// centimos is this property's share, written in euros. EscribeInmueble fills the property's own
// fields, and "Provincia" is the name of the field it uses.
std::string RegistroInmueble(int anio, const std::string& nifEmpresa, const Alquiler& a,
                             const Inmueble& i, long long centimos) {
    Registro r(InmuebleVigente347());
    r.Numero("Ejercicio", anio)
        .Texto("NifDeclarante", nifEmpresa)
        .Texto("NifArrendatario", a.nif)
        .Texto("NifRepresentante", i.NifRepresentante)
        .Texto("NombreArrendatario", a.nombre)
        .Importe("ImporteOperacion", static_cast<double>(centimos) / 100);
    EscribeInmueble(r, i, "Provincia");
    return r.Contenido();
}

// The rent lines of the issued register summed by party as the declared rows
// are, so that a party's rents can be split off its row.
Auxiliar347 FilasDeAlquiler(db::Conexion& con, const Parametros347& p) {
    Auxiliar347 filas;
    InformeMudo mudo;
    // This load is limited to key "B" and operation type 2. It uses an empty chart of accounts,
    // and its warnings go to a silent report.
    CargaAuxiliar347(con, "FacturasEmitidas", "B", p, PlanContable{}, filas, mudo, kTipoAlquiler);
    return filas;
}

long long Centimos(double importe) {
    // Unlike Centimos347, this does not round to two decimals first.
    return std::llround(importe * 100);
}

double Resta(double a, double b) {
    // Rounds the difference to two decimals, so 100.10 - 40.05 gives 60.05 instead of a value with
    // a floating-point tail.
    return RedondeaDec(2, a - b);
}

FilaAuxiliar347 Resto(const FilaAuxiliar347& fila, const FilaAuxiliar347& alquiler) {
    FilaAuxiliar347 resto = fila;
    resto.Importe = Resta(fila.Importe, alquiler.Importe);
    // A quarter is recomputed only where the row has one, and a missing rent quarter counts as 0.
    for (std::size_t t = 0; t < resto.Trimestre.size(); ++t)
        if (fila.Trimestre[t])
            resto.Trimestre[t] = Resta(*fila.Trimestre[t], alquiler.Trimestre[t].value_or(0));
    if (fila.CriCaja) resto.CriCaja = Resta(*fila.CriCaja, alquiler.CriCaja.value_or(0));
    // Under the cash scheme only through its rents: the rest is not.
    if (alquiler.OpCriCaja && Centimos(resto.CriCaja.value_or(0)) == 0) resto.OpCriCaja = false;
    return resto;
}

// Takes the row's identity fields and the rent row's amounts. SujetoPasivo is cleared, and cash is
// zeroed so that it is declared only with the rest.
FilaAuxiliar347 ParteAlquiler(const FilaAuxiliar347& fila, const FilaAuxiliar347& alquiler) {
    FilaAuxiliar347 parte = fila;
    parte.Importe = alquiler.Importe;
    parte.Trimestre = alquiler.Trimestre;
    parte.CriCaja = alquiler.CriCaja;
    parte.OpCriCaja = alquiler.OpCriCaja;
    parte.OpSujPas = false;
    parte.Efectivo = 0;
    return parte;
}

}  // namespace

std::vector<ParteDeclarada347> PartesDeclarado347(const FilaAuxiliar347& fila,
                                                  const Arrendamientos347& a) {
    // Only key "B" rows are looked up, by upper-cased NIF, which matches the keys Nif() builds.
    const auto it =
        fila.Clave == "B" ? a.alquileres.find(Mayusculas(fila.Nif)) : a.alquileres.end();
    if (it == a.alquileres.end()) return {{fila, false}};
    const long long alquiler = Centimos(it->second.Importe), total = Centimos(fila.Importe);
    // When rent equals the row's amount in cents, the whole row becomes one marked record.
    if (alquiler == total) return {{fila, true}};
    // Example: a row of 800.00 whose rents are 1000.00 (lowered by credit notes) stays whole and
    // unmarked, as does rent of 0 or less.
    if (alquiler <= 0 || alquiler > total) return {{fila, false}};
    // Example: a row of 1500.00 with 1000.00 rent gives a marked part of 1000.00, then an unmarked
    // rest of 500.00.
    return {{ParteAlquiler(fila, it->second), true}, {Resto(fila, it->second), false}};
}

Arrendamientos347 Arrendamientos(db::Conexion& con, const Parametros347& p, int anio,
                                 const std::string& nifEmpresa,
                                 const std::vector<Inmueble>& inmuebles) {
    Arrendamientos347 a;
    std::map<std::string, std::vector<const Inmueble*>> porCuenta;
    for (const Inmueble& i : inmuebles)
        if (i.Rol == kArrendador) porCuenta[ClaveArrendador(i.Cuenta)].push_back(&i);
    // With no arrendador property, neither the register nor the scratch load is read.
    if (porCuenta.empty()) return a;
    Auxiliar347 filas = FilasDeAlquiler(con, p);
    for (const Alquiler& alquiler : Alquileres(con, p)) {
        const auto it = porCuenta.find(ClaveArrendador(alquiler.cuenta));
        if (it == porCuenta.end()) continue;
        // The party's rent in whole cents is what the percentages share out.
        const long long total = std::llround(alquiler.total * 100);
        std::vector<double> partes;
        for (const Inmueble* i : it->second) partes.push_back(i->Porcentaje);
        const auto rentas = RepartoCentimos(total, partes);
        for (std::size_t k = 0; k < rentas.size(); ++k) {
            try {
                a.registros.push_back(
                    RegistroInmueble(anio, nifEmpresa, alquiler, *it->second[k], rentas[k]));
            } catch (const Error& e) {
                throw Error("En el inmueble arrendado a " + alquiler.nif + " (cuenta " +
                            alquiler.cuenta + "): " + e.what());
            }
            // a.centimos adds up the shares actually written, which is the figure for the
            // declarant's rentals total.
            a.centimos += rentas[k];
        }
        // A party with property records but no key "B" row gets no split of its declared row.
        if (const FilaAuxiliar347* fila = filas.Busca("B", alquiler.nif))
            a.alquileres.emplace(alquiler.nif, *fila);
    }
    return a;
}

}  // namespace modelos
