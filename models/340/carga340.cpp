/*
 * Reads the chosen settlement period of a VAT register into memory for model 340, together with
 * the account data the file needs. CargaAuxiliar340 walks one register through RecorridoRegistro
 * and reads each line with the column positions that Posiciones340 looks up once. It links the
 * line to its account in the PlanContable340 loaded beforehand. It then appends to the Recogida340
 * one row per non-zero base, plus one for a non-zero exempt amount. Record numbers come from the
 * shared Ids340 map, one counter per book key, so successive registers of one export keep counting
 * under the same key.
 */
#include "models/340/carga340.h"

#include <array>
#include <vector>

#include "models/comun/plan_contable.h"
#include "models/comun/registro_iva.h"
#include "support/configuracion.h"
#include "support/error.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {
namespace {

// The register columns the gathering reads besides those of the filter.
constexpr std::array<const char*, 26> kColumnasRegistro = {
    "Cuenta_I", "Cif",     "Nombre",     "TipoOperacion", "Base1",    "Base2",    "Base3",
    "Iva1",     "Iva2",    "Iva3",       "Imp_Iva1",      "Imp_Iva2", "Imp_Iva3", "Rec1",
    "Rec2",     "Rec3",    "Imp_Rec1",   "Imp_Rec2",      "Imp_Rec3", "Exenta",   "TOTAL",
    "Fecha",    "Factura", "Ticket_Ini", "Ticket_Fin",    "efectivo"};

// Blanks and control characters at both ends removed.
std::string SinBlancos(std::string_view s) {
    // Every byte up to the space (0x20) counts as blank, control characters included. The unsigned
    // cast keeps bytes above 0x7F, such as those of UTF-8 letters.
    std::size_t i = 0, j = s.size();
    while (i < j && static_cast<unsigned char>(s[i]) <= ' ') ++i;
    while (j > i && static_cast<unsigned char>(s[j - 1]) <= ' ') --j;
    return std::string(s.substr(i, j - i));
}

// Column positions of the register's result, found once.
struct Posiciones340 {
    int cuenta, cif, nombre, tipo, exenta, total, fecha, factura, ticketIni, ticketFin, efectivo;
    std::array<int, 3> base, iva, impIva, rec, impRec;

    // The 26 names are looked up once, so each line is read by position. The three slots carry the
    // suffixes 1 to 3, so base[0] is Base1 and rec[2] is Rec3.
    explicit Posiciones340(const db::Consulta& q)
        : cuenta(q.Columna("Cuenta_I")),
          cif(q.Columna("Cif")),
          nombre(q.Columna("Nombre")),
          tipo(q.Columna("TipoOperacion")),
          exenta(q.Columna("Exenta")),
          total(q.Columna("TOTAL")),
          fecha(q.Columna("Fecha")),
          factura(q.Columna("Factura")),
          ticketIni(q.Columna("Ticket_Ini")),
          ticketFin(q.Columna("Ticket_Fin")),
          efectivo(q.Columna("efectivo")) {
        for (int n = 0; n < 3; ++n) {
            const std::string d = std::to_string(n + 1);
            base[n] = q.Columna("Base" + d);
            iva[n] = q.Columna("Iva" + d);
            impIva[n] = q.Columna("Imp_Iva" + d);
            rec[n] = q.Columna("Rec" + d);
            impRec[n] = q.Columna("Imp_Rec" + d);
        }
    }

    LineaRecogida340 Lee(const db::Consulta& q) const {
        LineaRecogida340 l;
        l.cuenta = q.Texto(cuenta);
        l.nif = SoloAlfanumericos(q.Texto(cif));
        l.nombre = q.Texto(nombre);
        l.factura = q.Texto(factura);
        l.tipoOperacion = q.Entero(tipo);
        l.ticketIni = q.Entero(ticketIni);
        l.ticketFin = q.Entero(ticketFin);
        for (int n = 0; n < 3; ++n) {
            l.base[n] = q.Doble(base[n]);
            l.iva[n] = q.Doble(iva[n]);
            l.impIva[n] = q.Doble(impIva[n]);
            l.rec[n] = q.Doble(rec[n]);
            l.impRec[n] = q.Doble(impRec[n]);
        }
        l.exenta = q.Doble(exenta);
        l.total = q.Doble(total);
        l.efectivo = q.Doble(efectivo);
        l.fecha = q.LeeFecha(fecha);
        return l;
    }
};

}  // namespace

// COD_PAIS is not among the required columns, so a table without it still loads. When avisos is
// given, its absence is reported along with what follows from it.
PlanContable340 CargaPlanContable340(db::Conexion& empresa, Informe* avisos) {
    static constexpr const char* kExigidas[] = {"C_Postal", "Domicilio", "Poblacion"};
    PlanContable340 plan;
    const PlanContable leido = PlanContable::Carga(empresa, kExigidas);
    if (avisos)
        leido.AvisaSiFalta("COD_PAIS", "cada contraparte se declara sin país de residencia",
                           *avisos);
    for (const auto& [codigo, c] : leido.Cuentas()) {
        CuentaPlan340 cuenta{c.CPostal,
                             c.CodPais,
                             c.Domicilio,
                             c.Poblacion,
                             CodigoProvincia340(c.CPostal),
                             SinBlancos(c.CodPais)};
        // Spain is stored as an empty country, like a missing one. The detail record then declares
        // the counterpart as resident: country ES, identification key 1.
        if (cuenta.IsoPais == "ES") cuenta.IsoPais.clear();
        plan.emplace(codigo, std::move(cuenta));
    }
    return plan;
}

// Example: "28001" reads its first two characters "28" and gives "28". "7" is too short and gives
// "00", and a negative reading also gives "00".
std::string CodigoProvincia340(const std::string& cpostal) {
    if (cpostal.size() < 2) return "00";
    const auto numero = TextoAEntero(std::string_view(cpostal).substr(0, 2));
    if (!numero || *numero < 0) return "00";
    return FormateaEntero(*numero, 2);
}

// operator[] starts an unseen key at 0, so the first call gives 1. Because the map is shared by
// every register of one export, "E" goes on from where the previous register left it.
long long SiguienteId340(Ids340& ids, const std::string& clave) {
    return ++ids[clave];
}

bool ExisteMarcaQueldar(const std::filesystem::path& dirPrograma) {
    return ExisteMarca(dirPrograma, "QUELDAR.CFG");
}

namespace {

// The record number of a new scratch row; a report that follows the lines
// hears which register line it comes from.
long long Toma(Carga340& carga, const RecorridoRegistro& registro, const std::string& libro) {
    const long long id = SiguienteId340(carga.ids, libro);
    // The text the report hears, such as "E 12", is the row's book key and record number.
    if (carga.informe.SigueLineas())
        carga.informe.LineaTomada(registro.Tabla(), registro.Registroi(),
                                  libro + " " + std::to_string(id));
    return id;
}

}  // namespace

void CargaAuxiliar340(Carga340& carga, const std::string& tabla, const std::string& clave) {
    // Code 0 marks the lines not yet settled: they are never declared.
    if (carga.parametros.CodigoPeriodo == 0) throw Error(kSinPeriodo340);
    // With the marker file, investment-goods lines (TipoOperacion 4) keep their register's book
    // key. Without it they go to book "I".
    const bool queldar = ExisteMarcaQueldar(carga.parametros.DirPrograma);
    const Parametros340& p = carga.parametros;
    FiltroRegistro filtro;
    filtro.Periodo = p.CodigoPeriodo;
    filtro.Centros.emplace(p.DCentro, p.HCentro);
    filtro.Diarios.emplace(p.DDiario, p.HDiario);
    RecorridoRegistro registro(carga.empresa, tabla, kColumnasRegistro, filtro,
                               OrdenRegistro::Natural, &carga.informe);
    // q always refers to the register's current line, so the column positions can be found once,
    // before the first call to Siguiente.
    const db::Consulta& q = registro.Linea();
    const Posiciones340 pos(q);
    const std::string libroInversion = queldar ? clave : "I";
    while (registro.Siguiente()) {
        LineaRecogida340 l = pos.Lee(q);
        // A line that yields no row is not kept.
        if (l.base[0] == 0 && l.base[1] == 0 && l.base[2] == 0 && l.exenta == 0) continue;
        const auto encontrada = carga.plan.find(l.cuenta);
        // A line whose account is not in the chart keeps a null plan. Its scratch rows then get
        // blank address columns and no country.
        l.plan = encontrada == carga.plan.end() ? nullptr : &encontrada->second;
        const std::string& libro = l.tipoOperacion == 4 ? libroInversion : clave;
        // Only the first character of each key is kept, since CLAVECODIGO and Tipo_Orig are one
        // character wide.
        l.libro = libro[0];
        l.origen = clave[0];
        // The rows refer to the stored copy, so the loop reads guardada and not the moved-from l.
        const LineaRecogida340& guardada = carga.recogida.Linea(std::move(l));
        // Each non-zero base takes its own record number, in slot order. Example: Base1 100, Base2
        // 0, Base3 50 and exempt 20, with the book last at n, give rows for slot 0, slot 2 and the
        // exempt part with ids n+1, n+2 and n+3.
        for (int n = 0; n < 3; ++n)
            if (guardada.base[n] != 0) carga.recogida.Fila(n, Toma(carga, registro, libro));
        if (guardada.exenta != 0)
            carga.recogida.Fila(FilaRecogida340::kExenta, Toma(carga, registro, libro));
    }
}

}  // namespace modelos
