#include "models/115_180/retenciones.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_set>

#include "db/metadatos.h"
#include "support/error.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {

namespace {

constexpr const char* kTabla = "FacturasRecibidas";
constexpr int kTipoAlquiler = 2;  // operation type of rents of urban property
constexpr long long kPasoGauge = 4096;

bool EsAscii(const std::string& s) {
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Windows-1252 bytes; an ASCII text is already its own encoding.
std::string Bytes1252(const std::string& utf8) {
    return EsAscii(utf8) ? utf8 : Utf8ACp1252(utf8);
}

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

void CompruebaColumnas(db::Conexion& empresa, const std::string& tabla,
                       std::initializer_list<const char*> columnas) {
    for (const char* c : columnas)
        if (!empresa.TieneColumna(tabla, c))
            throw Error("No se encuentra la columna " + std::string(c) + " en la tabla " + tabla +
                        " de " + empresa.Ruta().string() + ".");
}

// The range bounds, converted once.
struct Rangos {
    std::string dCentro, hCentro, dDiario, hDiario;
};

bool EnRangoCp(const std::string& valorUtf8, const std::string& desde, const std::string& hasta) {
    const std::string v = Bytes1252(valorUtf8);
    return desde <= v && v <= hasta;
}

}  // namespace

bool EnRango(const std::string& valor, const std::string& desde, const std::string& hasta) {
    return EnRangoCp(valor, Bytes1252(desde), Bytes1252(hasta));
}

std::string ClaveArrendador(const std::string& cuenta) {
    return MayusculasCp1252(Bytes1252(Recorta(cuenta)));
}

void RecorreRetenciones(db::Conexion& empresa, const FiltroRetenciones& filtro, bool conPerceptor,
                        Informe& informe, const std::function<void(const LineaRetencion&)>& toma) {
    const std::string tabla = empresa.TablaExistente(kTabla);
    CompruebaColumnas(
        empresa, tabla,
        {"Fecha", "Centro", "Diario", "TipoOperacion", "BaseRet", "Imp_Ret", "Cuenta_I"});
    std::string columnas = "Fecha, Centro, Diario, TipoOperacion, BaseRet, Imp_Ret, Cuenta_I";
    if (conPerceptor) {
        CompruebaColumnas(empresa, tabla, {"Cif", "Nombre", "Ret"});
        columnas += ", Cif, Nombre, Ret";
    }
    informe.Inicia(empresa.CuentaFilas(tabla));

    const Rangos r{Bytes1252(filtro.DCentro), Bytes1252(filtro.HCentro), Bytes1252(filtro.DDiario),
                   Bytes1252(filtro.HDiario)};
    const Fecha desde = filtro.DFecha.SoloDia(), hasta = filtro.HFecha.SoloDia();

    // The whole table in its natural order; the tests are the program's own.
    auto q =
        empresa.Selecciona("SELECT " + columnas + " FROM " + db::Cita(tabla) + " ORDER BY rowid");
    const int cFecha = q.Columna("Fecha"), cCentro = q.Columna("Centro"),
              cDiario = q.Columna("Diario"), cTipo = q.Columna("TipoOperacion"),
              cBase = q.Columna("BaseRet"), cRetenido = q.Columna("Imp_Ret"),
              cCuenta = q.Columna("Cuenta_I");
    const int cCif = conPerceptor ? q.Columna("Cif") : -1,
              cNombre = conPerceptor ? q.Columna("Nombre") : -1,
              cRet = conPerceptor ? q.Columna("Ret") : -1;
    long long pendientes = 0;
    LineaRetencion l;
    while (q.Siguiente()) {
        if (++pendientes == kPasoGauge) {
            informe.Avanza(pendientes);
            pendientes = 0;
        }
        // Cheap tests first: most lines of a register are not rents.
        if (q.Entero(cTipo) != kTipoAlquiler) continue;
        l.Base = q.Doble(cBase);
        if (l.Base == 0) continue;  // a line without base is no rent withholding
        // A line dated on the last day counts whatever its time of day.
        l.Dia = q.LeeFecha(cFecha).SoloDia();
        if (l.Dia < desde || hasta < l.Dia) continue;
        if (!EnRangoCp(q.Texto(cCentro), r.dCentro, r.hCentro)) continue;
        if (!EnRangoCp(q.Texto(cDiario), r.dDiario, r.hDiario)) continue;
        l.Retenido = q.Doble(cRetenido);
        l.Cuenta = q.Texto(cCuenta);
        if (conPerceptor) {
            l.Cif = q.Texto(cCif);
            l.Nombre = q.Texto(cNombre);
            l.Ret = q.Doble(cRet);
        }
        toma(l);
    }
    if (pendientes > 0) informe.Avanza(pendientes);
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
