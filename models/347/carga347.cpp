#include "models/347/carga347.h"

#include <cmath>
#include <exception>
#include <system_error>
#include <thread>

#include "models/347/comunitario347.h"
#include "models/347/exporta347.h"
#include "models/comun/registro_iva.h"
#include "support/error.h"
#include "support/hilos.h"
#include "support/informe.h"
#include "support/informe_diferido.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {
namespace {

constexpr int kAnchoNif = 15;     // NIFDECLARADO VARCHAR(15)
constexpr int kAnchoNombre = 40;  // NOMBRE VARCHAR(40)
constexpr int kTipoSujetoPasivo = 6;

// The register columns read besides those of the filter, all required
// ("OperaTerceros" even when every line is taken).
constexpr const char* kColumnasRegistro[] = {"registroi",
                                             "OperaTerceros",
                                             "Cuenta_I",
                                             "Cif",
                                             "Nombre",
                                             "TipoOperacion",
                                             "Base1",
                                             "Base2",
                                             "Base3",
                                             "TOTAL",
                                             "Efectivo",
                                             "CRITERIO_CAJA",
                                             "CRI_CAJA_PTECOBRO"};

// Positions of "registroi", "Cuenta_I" and "Nombre" in kColumnasRegistro.
constexpr int kRegistroi = 0, kCuenta = 2, kNombre = 4;

// One register line, as far as model 347 reads it. "registroi", "Cuenta_I"
// and "Nombre" are read from the current row only when needed (a message, a
// new row): most lines add to a row that already exists.
struct Factura {
    const db::Consulta* fila = nullptr;
    Fecha fecha;
    std::string nif;    // NifDeclarado of "Cif", kept between lines to reuse its buffer
    std::string apoyo;  // "Cif" when it is not stored as text
    long long tipo = 0;
    double base1 = 0, base2 = 0, base3 = 0, total = 0, efectivo = 0;
    bool criterioCaja = false;
    double pteCobro = 0;
};

// The third party's NIF: letters and digits only. Blanks inside are dropped
// as well as hyphens and dots, so "44963881 P" is the same party as
// "44963881P" and fits the file's nine positions.
void NifDeclarado(std::string_view cif, std::string& nif) {
    nif.clear();
    for (char c : cif)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) nif += c;
}

// The first `n` characters of a UTF-8 text.
std::string CortaUtf8(const std::string& s, int n) {
    std::size_t i = 0;
    for (int c = 0; i < s.size(); ++c) {
        if (c == n) return s.substr(0, i);
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return s;
}

// Sums run in extended precision; the columns keep doubles.
double Suma(double acumulado, long double sumando) {
    return static_cast<double>(static_cast<long double>(acumulado) + sumando);
}

double Finito(double v) {
    if (!std::isfinite(v)) throw Error("Un importe de la factura no es un número válido.");
    return v;
}

// The new values of a row once an invoice is added, computed before the row
// is touched: whatever fails, fails here.
struct Sumas {
    double importe, efectivo;
    double parcial;  // the quarter's amount, or Imp_Cri_Caja under the cash scheme
};

Sumas SumaFactura(const Factura& f, const FilaAuxiliar347* fila) {
    const FilaAuxiliar347 vacia;
    const FilaAuxiliar347& base = fila ? *fila : vacia;
    const long double importe = f.tipo == kTipoSujetoPasivo
                                    ? static_cast<long double>(f.base1) + f.base2 + f.base3
                                    : static_cast<long double>(f.total);
    Sumas s{};
    s.importe = Finito(Suma(base.Importe, importe));
    s.efectivo = Finito(Suma(base.Efectivo, f.efectivo));
    if (f.criterioCaja) {
        const double cobrado = RedondeaDec(
            2, Finito(static_cast<double>(static_cast<long double>(f.total) - f.pteCobro)));
        s.parcial = Finito(Suma(base.CriCaja.value_or(0), cobrado));
    } else {
        s.parcial = Finito(Suma(base.Trimestre[(f.fecha.mes - 1) / 3].value_or(0), importe));
    }
    return s;
}

FilaAuxiliar347 FilaNueva(const Factura& f, const std::string& clave, const std::string& nif,
                          const PlanContable& pgc) {
    const std::string codigo = f.fila->Texto(kCuenta);
    const CuentaPlan* cuenta = pgc.Busca(codigo);
    auto provincia = CodigoProvincia347(cuenta);
    if (!provincia)
        throw Error("El código de provincia " + std::to_string(cuenta->Provincia) +
                    " de la cuenta " + codigo + " no cabe en dos cifras.");
    FilaAuxiliar347 nueva;
    nueva.Clave = clave;
    nueva.Nif = nif;
    nueva.Nombre = CortaUtf8(f.fila->Texto(kNombre), kAnchoNombre);
    nueva.Provincia = *provincia;
    if (cuenta && EsOperadorComunitario347(nif)) nueva.Pais = Mayusculas(Recorta(cuenta->CodPais));
    return nueva;
}

// Adds one invoice to its row and returns the row. Everything that can fail is
// checked before the row is created or changed, so a failed invoice leaves no trace.
const FilaAuxiliar347& AnadeFactura(const Factura& f, const std::string& clave,
                                    const PlanContable& pgc, Auxiliar347& aux) {
    const std::string& nif = f.nif;
    if (static_cast<int>(nif.size()) > kAnchoNif)
        throw Error("El NIF " + nif + " tiene más de " + std::to_string(kAnchoNif) +
                    " caracteres.");
    FilaAuxiliar347* fila = aux.Busca(clave, nif);
    const Sumas s = SumaFactura(f, fila);
    if (fila == nullptr) fila = &aux.Agrega(FilaNueva(f, clave, nif, pgc));

    fila->Importe = s.importe;
    fila->Efectivo = s.efectivo;
    if (f.criterioCaja) {
        fila->OpCriCaja = true;
        fila->CriCaja = s.parcial;
    } else {
        fila->Trimestre[(f.fecha.mes - 1) / 3] = s.parcial;
    }
    if (f.tipo == kTipoSujetoPasivo) fila->OpSujPas = true;
    return *fila;
}

// The columns of the line that only included invoices need.
void LeeFactura(const RecorridoRegistro& r, Factura& f) {
    const db::Consulta& q = r.Linea();
    f.fila = &q;
    f.fecha = r.FechaLinea();
    NifDeclarado(q.Vista(3, f.apoyo), f.nif);
    f.tipo = q.Entero(5);
    f.base1 = q.Doble(6);
    f.base2 = q.Doble(7);
    f.base3 = q.Doble(8);
    f.total = q.Doble(9);
    f.efectivo = q.Doble(10);
    f.criterioCaja = q.Logico(11);
    f.pteCobro = q.Doble(12);
}

}  // namespace

void CargaAuxiliar347(db::Conexion& con, const std::string& tabla, const std::string& clave,
                      const Parametros347& p, const PlanContable& pgc, Auxiliar347& aux,
                      Informe& informe, std::optional<long long> soloTipo) {
    FiltroRegistro filtro;
    filtro.DFecha = p.DFecha;
    filtro.HFecha = p.HFecha;
    filtro.Centros.emplace(p.DCentro, p.HCentro);
    filtro.Diarios.emplace(p.DDiario, p.HDiario);
    if (p.SoloMarcadas) filtro.Marca = "OperaTerceros";
    RecorridoRegistro registro(con, tabla, kColumnasRegistro, filtro, OrdenRegistro::Indice,
                               &informe);
    Factura f;
    while (registro.Siguiente()) {
        LeeFactura(registro, f);
        if (soloTipo && f.tipo != *soloTipo) continue;
        try {
            const FilaAuxiliar347& fila = AnadeFactura(f, clave, pgc, aux);
            if (informe.SigueLineas())
                informe.LineaTomada(tabla, registro.Registroi(), fila.Clave + " " + fila.Nif);
        } catch (const std::exception& e) {
            informe.Aviso(f.fila->Texto(kRegistroi) + "--" + e.what());
        }
    }
}

void CargaRegistros347(db::Conexion& con, const Parametros347& p, const PlanContable& pgc,
                       Auxiliar347& aux, Informe& informe) {
    const char* kEmitidas = "FacturasEmitidas";
    const char* kRecibidas = "FacturasRecibidas";
    // Both orders are worked out and kept first: while the other thread
    // reads, this connection could not keep one. Anything unusual about a
    // register is left to the plain path, which reports it where it always has.
    if (!SegundoHiloPermitido() || !PreparaOrdenIndice(con, kEmitidas) ||
        !PreparaOrdenIndice(con, kRecibidas)) {
        CargaAuxiliar347(con, kEmitidas, "B", p, pgc, aux, informe);
        CargaAuxiliar347(con, kRecibidas, "A", p, pgc, aux, informe);
        return;
    }
    auto lectora = con.Lectora();
    Auxiliar347 recibidas;
    InformeDiferido diferido(informe.SigueLineas());
    std::exception_ptr fallo;
    std::thread hilo;
    try {
        hilo = std::thread([&] {
            try {
                CargaAuxiliar347(*lectora, kRecibidas, "A", p, pgc, recibidas, diferido);
            } catch (...) {
                fallo = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: both registers are read on this one.
        CargaAuxiliar347(con, kEmitidas, "B", p, pgc, aux, informe);
        CargaAuxiliar347(con, kRecibidas, "A", p, pgc, aux, informe);
        return;
    }
    try {
        CargaAuxiliar347(con, kEmitidas, "B", p, pgc, aux, informe);
    } catch (...) {
        hilo.join();
        throw;
    }
    hilo.join();
    lectora.reset();
    if (fallo) std::rethrow_exception(fallo);
    diferido.Reproduce(informe);
    // Keys "B" and "A" never share a row: the received rows follow the issued ones.
    for (const FilaAuxiliar347& f : recibidas.Filas()) aux.Agrega(f);
}

}  // namespace modelos
