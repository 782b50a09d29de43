#include "models/340/carga340.h"

#include <SQLiteCpp/Statement.h>

#include <array>
#include <vector>

#include "db/esquema.h"
#include "db/motivo_sqlite.h"
#include "models/comun/plan_contable.h"
#include "models/comun/registro_iva.h"
#include "support/configuracion.h"
#include "support/error.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {
namespace {

// The scratch table, as three parallel lists (name, SQL type, size).
struct ColumnaAuxiliar {
    const char* nombre;
    const char* tipo;
    int tamano;
};
constexpr std::array<ColumnaAuxiliar, 33> kColumnas = {{
    {"TIPO", "VARCHAR", 1},
    {"MODELO", "VARCHAR", 3},
    {"EJERCICIO", "VARCHAR", 4},
    {"NIFDECLARANTE", "VARCHAR", 15},
    {"NIFDECLARADO", "VARCHAR", 15},
    {"NIFREPRESENTANTE", "VARCHAR", 15},
    {"NOMBRE", "VARCHAR", 40},
    {"TIPOHOJA", "VARCHAR", 1},
    {"CODIGOPROVINCIA", "VARCHAR", 2},
    {"CODIGOPAIS", "VARCHAR", 3},
    {"CLAVECODIGO", "VARCHAR", 1},
    {"IMPORTE", "DOUBLE", 0},
    {"RESTO", "VARCHAR", 230},
    {"B_IMPONIBLE", "DOUBLE", 0},
    {"PORCEN_IVA", "DOUBLE", 0},
    {"IMP_IVA", "DOUBLE", 0},
    {"PORCEN_REC", "DOUBLE", 0},
    {"IMP_RECARGO", "DOUBLE", 0},
    {"FECHA_EXP", "DATE", 0},
    {"FECHA_OPERA", "DATE", 0},
    {"TIPO_IMPO", "DOUBLE", 0},
    {"DOCUMENTO", "VARCHAR", 40},
    {"ID", "INTEGER", 0},
    {"Tipo_Operacion", "INTEGER", 0},
    {"Tipo_Orig", "VARCHAR", 1},
    {"Ticket_Ini", "INTEGER", 0},
    {"Ticket_Fin", "INTEGER", 0},
    {"EFECTIVO", "DOUBLE", 0},
    {"CUENTAC", "VARCHAR", 15},
    {"ISO_PAIS", "VARCHAR", 2},
    {"DIR_INTRA", "VARCHAR", 40},
    {"POB_INTRA", "VARCHAR", 22},
    {"CP_INTRA", "VARCHAR", 10},
}};

// 1-based position of a scratch column among the parameters of the insertion,
// found while compiling.
consteval int Parametro(std::string_view nombre) {
    for (std::size_t i = 0; i < kColumnas.size(); ++i)
        if (nombre == kColumnas[i].nombre) return static_cast<int>(i + 1);
    throw "columna desconocida";
}

// The register columns the gathering reads besides those of the filter.
constexpr std::array<const char*, 26> kColumnasRegistro = {
    "Cuenta_I", "Cif",     "Nombre",     "TipoOperacion", "Base1",    "Base2",    "Base3",
    "Iva1",     "Iva2",    "Iva3",       "Imp_Iva1",      "Imp_Iva2", "Imp_Iva3", "Rec1",
    "Rec2",     "Rec3",    "Imp_Rec1",   "Imp_Rec2",      "Imp_Rec3", "Exenta",   "TOTAL",
    "Fecha",    "Factura", "Ticket_Ini", "Ticket_Fin",    "efectivo"};

// One register line that passed the filters.
struct Linea340 {
    std::string cuenta, nif, nombre, factura;
    long long tipoOperacion = 0, ticketIni = 0, ticketFin = 0;
    std::array<double, 3> base{}, iva{}, impIva{}, rec{}, impRec{};
    double exenta = 0, total = 0, efectivo = 0;
    Fecha fecha;
};

// Blanks and control characters at both ends removed.
std::string SinBlancos(std::string_view s) {
    std::size_t i = 0, j = s.size();
    while (i < j && static_cast<unsigned char>(s[i]) <= ' ') ++i;
    while (j > i && static_cast<unsigned char>(s[j - 1]) <= ' ') --j;
    return std::string(s.substr(i, j - i));
}

std::string Cita(std::string_view nombre) {
    return "\"" + std::string(nombre) + "\"";
}

// Fills the statement's parameters with one scratch row at a time: the values
// of the line stay bound while its base and exempt rows are inserted.
class Insercion340 {
  public:
    Insercion340(db::Conexion& empresa, const Carga340& carga) : s_(empresa.Sqlite(), Sql()) {
        s_.bind(Parametro("TIPO"), "2");
        s_.bind(Parametro("MODELO"), "340");
        s_.bind(Parametro("EJERCICIO"), carga.ejercicio);
        s_.bind(Parametro("NIFDECLARANTE"), carga.nif);
        s_.bind(Parametro("NIFREPRESENTANTE"), "");
        s_.bind(Parametro("TIPOHOJA"), "D");
    }

    // The texts stay bound without being copied: `l`, the keys and the
    // account outlive the rows of the line, and the texts worked out here are
    // kept in members.
    void Linea(const Linea340& l, const std::string& clave, const std::string& origen,
               const CuentaPlan340* cuenta) {
        nif_ = SoloAlfanumericos(l.nif);
        s_.bindNoCopy(Parametro("NIFDECLARADO"), nif_);
        s_.bindNoCopy(Parametro("NOMBRE"), l.nombre);
        s_.bindNoCopy(Parametro("CODIGOPROVINCIA"), cuenta ? cuenta->Provincia : kSinProvincia);
        s_.bindNoCopy(Parametro("CLAVECODIGO"), clave);
        if (l.fecha.Vacia()) {
            s_.bind(Parametro("FECHA_EXP"));
            s_.bind(Parametro("FECHA_OPERA"));
        } else {
            fecha_ = FechaIso(l.fecha);
            s_.bindNoCopy(Parametro("FECHA_EXP"), fecha_);
            s_.bindNoCopy(Parametro("FECHA_OPERA"), fecha_);
        }
        s_.bindNoCopy(Parametro("DOCUMENTO"), l.factura);
        s_.bind(Parametro("Tipo_Operacion"), static_cast<int64_t>(l.tipoOperacion));
        s_.bindNoCopy(Parametro("Tipo_Orig"), origen);
        s_.bind(Parametro("Ticket_Ini"), static_cast<int64_t>(l.ticketIni));
        s_.bind(Parametro("Ticket_Fin"), static_cast<int64_t>(l.ticketFin));
        s_.bind(Parametro("EFECTIVO"), l.efectivo);
        s_.bindNoCopy(Parametro("CUENTAC"), l.cuenta);
        if (cuenta == nullptr || cuenta->IsoPais.empty())
            s_.bind(Parametro("ISO_PAIS"));
        else
            s_.bindNoCopy(Parametro("ISO_PAIS"), cuenta->IsoPais);
        s_.bindNoCopy(Parametro("DIR_INTRA"), cuenta ? cuenta->Domicilio : kVacio);
        s_.bindNoCopy(Parametro("POB_INTRA"), cuenta ? cuenta->Poblacion : kVacio);
        s_.bindNoCopy(Parametro("CP_INTRA"), cuenta ? cuenta->CPostal : kVacio);
    }

    void Base(const Linea340& l, int n, long long id) {
        s_.bind(Parametro("IMPORTE"), l.base[n] + l.impIva[n]);
        s_.bind(Parametro("B_IMPONIBLE"), l.base[n]);
        s_.bind(Parametro("PORCEN_IVA"), l.iva[n]);
        s_.bind(Parametro("IMP_IVA"), l.impIva[n]);
        if (l.impRec[n] != 0) {
            s_.bind(Parametro("PORCEN_REC"), l.rec[n]);
            s_.bind(Parametro("IMP_RECARGO"), l.impRec[n]);
        } else {
            s_.bind(Parametro("PORCEN_REC"));
            s_.bind(Parametro("IMP_RECARGO"));
        }
        Inserta(id);
    }

    void Exenta(const Linea340& l, long long id) {
        s_.bind(Parametro("IMPORTE"), l.total);
        s_.bind(Parametro("B_IMPONIBLE"), l.exenta);
        s_.bind(Parametro("PORCEN_IVA"), 0.0);
        s_.bind(Parametro("IMP_IVA"), 0.0);
        s_.bind(Parametro("PORCEN_REC"));
        s_.bind(Parametro("IMP_RECARGO"));
        Inserta(id);
    }

  private:
    static std::string Sql() {
        std::string columnas, valores;
        for (const auto& c : kColumnas) {
            columnas += (columnas.empty() ? "" : ",") + Cita(c.nombre);
            valores += valores.empty() ? "?" : ",?";
        }
        return "INSERT INTO " + Cita(kTablaAuxiliar340) + "(" + columnas + ") VALUES(" + valores +
               ")";
    }

    void Inserta(long long id) {
        s_.bind(Parametro("ID"), static_cast<int64_t>(id));
        s_.exec();
        s_.reset();
    }

    inline static const std::string kVacio;
    // A counterpart missing from the chart of accounts: its postal code counts as five blanks.
    inline static const std::string kSinProvincia = CodigoProvincia340("     ");
    SQLite::Statement s_;
    std::string nif_, fecha_;
};

// Column positions of the register's result, found once.
struct Posiciones340 {
    int cuenta, cif, nombre, tipo, exenta, total, fecha, factura, ticketIni, ticketFin, efectivo;
    std::array<int, 3> base, iva, impIva, rec, impRec;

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

    Linea340 Lee(const db::Consulta& q) const {
        Linea340 l;
        l.cuenta = q.Texto(cuenta);
        l.nif = q.Texto(cif);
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

void CreaAuxiliar340(db::Conexion& empresa, Informe& informe) {
    std::vector<std::string> nombres, tipos;
    std::vector<int> tamanos;
    for (const auto& c : kColumnas) {
        nombres.emplace_back(c.nombre);
        tipos.emplace_back(c.tipo);
        tamanos.push_back(c.tamano);
    }
    CreaTabla(empresa, kTablaAuxiliar340, nombres, tipos, tamanos, true, informe);
    CreaIndice(empresa, kTablaAuxiliar340, "Indice", "CLAVECODIGO,ID", true, true);
}

PlanContable340 CargaPlanContable340(db::Conexion& empresa) {
    static constexpr const char* kExigidas[] = {"C_Postal", "Domicilio", "Poblacion"};
    PlanContable340 plan;
    const PlanContable leido = PlanContable::Carga(empresa, kExigidas);
    for (const auto& [codigo, c] : leido.Cuentas()) {
        CuentaPlan340 cuenta{c.CPostal,
                             c.CodPais,
                             c.Domicilio,
                             c.Poblacion,
                             CodigoProvincia340(c.CPostal),
                             SinBlancos(c.CodPais)};
        if (cuenta.IsoPais == "ES") cuenta.IsoPais.clear();
        plan.emplace(codigo, std::move(cuenta));
    }
    return plan;
}

std::string CodigoProvincia340(const std::string& cpostal) {
    if (cpostal.size() < 2) return "00";
    const auto numero = TextoAEntero(std::string_view(cpostal).substr(0, 2));
    if (!numero || *numero < 0) return "00";
    return FormateaEntero(*numero, 2);
}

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
    if (carga.informe.SigueLineas())
        carga.informe.LineaTomada(registro.Tabla(), registro.Registroi(),
                                  libro + " " + std::to_string(id));
    return id;
}

}  // namespace

void CargaAuxiliar340(Carga340& carga, const std::string& tabla, const std::string& clave) {
    // Code 0 marks the lines not yet settled: they are never declared.
    if (carga.parametros.CodigoPeriodo == 0) throw Error(kSinPeriodo340);
    const bool queldar = ExisteMarcaQueldar(carga.parametros.DirPrograma);
    const Parametros340& p = carga.parametros;
    FiltroRegistro filtro;
    filtro.Periodo = p.CodigoPeriodo;
    filtro.Centros.emplace(p.DCentro, p.HCentro);
    filtro.Diarios.emplace(p.DDiario, p.HDiario);
    RecorridoRegistro registro(carga.empresa, tabla, kColumnasRegistro, filtro,
                               OrdenRegistro::Natural, &carga.informe);
    const db::Consulta& q = registro.Linea();
    const Posiciones340 pos(q);
    try {
        Insercion340 insercion(carga.empresa, carga);
        while (registro.Siguiente()) {
            const Linea340 l = pos.Lee(q);
            const auto encontrada = carga.plan.find(l.cuenta);
            const CuentaPlan340* cuenta =
                encontrada == carga.plan.end() ? nullptr : &encontrada->second;
            const std::string libro = l.tipoOperacion == 4 && !queldar ? "I" : clave;

            insercion.Linea(l, libro, clave, cuenta);
            for (int n = 0; n < 3; ++n)
                if (l.base[n] != 0) insercion.Base(l, n, Toma(carga, registro, libro));
            if (l.exenta != 0) insercion.Exenta(l, Toma(carga, registro, libro));
        }
    } catch (const SQLite::Exception& e) {
        throw Error("No se puede añadir una fila a la tabla " + std::string(kTablaAuxiliar340) +
                    " en " + carga.empresa.RutaAlmacen().string() + ": " + db::MotivoSqlite(e));
    }
}

}  // namespace modelos
