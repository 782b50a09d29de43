#include "models/115_180/retenciones.h"

#include <iterator>
#include <unordered_set>

#include "models/comun/registro_iva.h"
#include "support/error.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {

namespace {

constexpr const char* kTabla = "FacturasRecibidas";

// The columns read besides those of the filter; the recipient's only for the 180.
constexpr const char* kColumnas[] = {"TipoOperacion", "BaseRet", "Imp_Ret", "Cuenta_I",
                                     "Cif",           "Nombre",  "Ret"};
constexpr std::size_t kColumnasSinPerceptor = 4;
enum { kTipo, kBase, kRetenido, kCuenta, kCif, kNombre, kRet };

// Upper case of the letters of Windows-1252: a-z and the Latin-1 range à-þ
// (except ÷), as the system's case-insensitive comparison folds them.
std::string MayusculasCp1252(std::string s) {
    for (char& c : s) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
            c = static_cast<char>(b - 0x20);
    }
    return s;
}

}  // namespace

std::string ClaveArrendador(const std::string& cuenta) {
    return MayusculasCp1252(Utf8ACp1252(Recorta(cuenta)));
}

void RecorreRetenciones(db::Conexion& empresa, const FiltroRetenciones& filtro, bool conPerceptor,
                        Informe& informe, const std::function<void(const LineaRetencion&)>& toma) {
    FiltroRegistro f;
    f.DFecha = filtro.DFecha;
    f.HFecha = filtro.HFecha;
    f.Centros.emplace(filtro.DCentro, filtro.HCentro);
    f.Diarios.emplace(filtro.DDiario, filtro.HDiario);
    const std::span<const char* const> columnas(
        kColumnas, conPerceptor ? std::size(kColumnas) : kColumnasSinPerceptor);
    // The whole table in its natural order; the tests are the program's own.
    RecorridoRegistro registro(empresa, kTabla, columnas, f, OrdenRegistro::Natural, &informe);
    informe.Inicia(empresa.CuentaFilas(registro.Tabla()));
    const db::Consulta& q = registro.Linea();
    LineaRetencion l;
    while (registro.Siguiente()) {
        if (q.Entero(kTipo) != filtro.Tipo) continue;
        l.Base = q.Doble(kBase);
        if (l.Base == 0) continue;  // a line without base has no withholding
        // A line dated on the last day counts whatever its time of day.
        l.Dia = registro.FechaLinea().SoloDia();
        l.Retenido = q.Doble(kRetenido);
        l.Cuenta = q.Texto(kCuenta);
        if (conPerceptor) {
            l.Cif = q.Texto(kCif);
            l.Nombre = q.Texto(kNombre);
            l.Ret = q.Doble(kRet);
        }
        l.Registroi = registro.Registroi();
        toma(l);
    }
}

TotalesRetenciones SumaRetenciones(db::Conexion& empresa, const FiltroRetenciones& filtro,
                                   Informe& informe) {
    double base = 0, retenido = 0;
    std::unordered_set<std::string> arrendadores;
    RecorreRetenciones(empresa, filtro, false, informe, [&](const LineaRetencion& l) {
        base += l.Base;
        retenido += l.Retenido;
        arrendadores.insert(ClaveArrendador(l.Cuenta));
    });
    // Rounded to cents, so that lines that cancel out leave an exact zero and
    // not a remainder of the binary sums.
    return {RedondeaDec(2, base), RedondeaDec(2, retenido),
            static_cast<long long>(arrendadores.size())};
}

}  // namespace modelos
