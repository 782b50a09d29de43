#include "models/347/carga347.h"

#include <cmath>

#include "db/metadatos.h"
#include "models/347/exporta347.h"
#include "support/error.h"
#include "support/informe.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {
namespace {

constexpr int kAnchoNif = 15;     // NIFDECLARADO VARCHAR(15)
constexpr int kAnchoNombre = 40;  // NOMBRE VARCHAR(40)
constexpr int kTipoSujetoPasivo = 6;

// The register columns read, all required.
constexpr const char* kColumnasRegistro[] = {
    "registroi",     "Fecha",    "Centro",        "Diario",
    "OperaTerceros", "Cuenta_I", "Cif",           "Nombre",
    "TipoOperacion", "Base1",    "Base2",         "Base3",
    "TOTAL",         "Efectivo", "CRITERIO_CAJA", "CRI_CAJA_PTECOBRO"};

// Positions of "registroi" and "Nombre" in kColumnasRegistro.
constexpr int kRegistroi = 0, kNombre = 7;

// One register line, as far as model 347 reads it. "registroi" and "Nombre"
// are read from the current row only when needed (a message, a new row).
struct Factura {
    const db::Consulta* fila = nullptr;
    Fecha fecha;
    std::string centro, diario;
    bool marcada = false;
    std::string cuenta, cif;
    long long tipo = 0;
    double base1 = 0, base2 = 0, base3 = 0, total = 0, efectivo = 0;
    bool criterioCaja = false;
    double pteCobro = 0;
};

bool EsAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// Texts compare byte by byte in the Windows code page the registers were
// written in; UTF-8 keeps that order only for ASCII.
std::string ParaComparar(const std::string& utf8) {
    return EsAscii(utf8) ? utf8 : Utf8ACp1252(utf8);
}

// A range of codes compared as text; both ends inclusive.
struct Rango {
    std::string desde, hasta;
    Rango(const std::string& d, const std::string& h)
        : desde(ParaComparar(d)), hasta(ParaComparar(h)) {}
    bool Contiene(const std::string& utf8) const {
        std::string v = ParaComparar(utf8);
        return !(v < desde) && !(hasta < v);
    }
};

// The third party's NIF: letters and digits only. Blanks inside are dropped
// as well as hyphens and dots, so "44963881 P" is the same party as
// "44963881P" and fits the file's nine positions.
std::string NifDeclarado(const std::string& cif) {
    std::string nif;
    for (char c : SoloAlfanumericos(cif))
        if (c != ' ') nif += c;
    return nif;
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
                          const Pgc347& pgc) {
    const CuentaPgc347* cuenta = pgc.Busca(f.cuenta);
    auto provincia = CodigoProvincia347(cuenta);
    if (!provincia)
        throw Error("El código de provincia " + std::to_string(cuenta->Provincia) +
                    " de la cuenta " + f.cuenta + " no cabe en dos cifras.");
    FilaAuxiliar347 nueva;
    nueva.Clave = clave;
    nueva.Nif = nif;
    nueva.Nombre = CortaUtf8(f.fila->Texto(kNombre), kAnchoNombre);
    nueva.Provincia = *provincia;
    return nueva;
}

// Adds one invoice to its row. Everything that can fail is checked before the
// row is created or changed, so a failed invoice leaves no trace.
void AnadeFactura(const Factura& f, const std::string& clave, const Pgc347& pgc, Auxiliar347& aux) {
    const std::string nif = NifDeclarado(f.cif);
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
}

// The order of the register's index "Indice". When the index is the usual
// one on "registroi" alone and every value is made of digits and capital
// letters, Jet's order is plain byte order and the store's own index gives it
// without sorting a million rows by the Jet collation.
std::string OrdenRegistro(db::Conexion& con, const std::string& tabla) {
    const std::string jet = con.OrdenIndice(tabla, "Indice");
    for (const auto& indice : con.Indices(tabla)) {
        if (Mayusculas(indice.nombre) != "INDICE") continue;
        if (indice.columnas.size() != 1 || Mayusculas(indice.columnas[0]) != "REGISTROI")
            return jet;
    }
    const std::string columna = db::Cita("registroi");
    auto q = con.Selecciona("SELECT EXISTS(SELECT 1 FROM " + db::Cita(tabla) + " WHERE " + columna +
                            " GLOB '*[^0-9A-Z]*' OR typeof(" + columna + ") <> 'text')");
    q.Siguiente();
    return q.Entero(0) ? jet : " ORDER BY " + columna + ", rowid";
}

// Reads the register's rows; the columns are found once by name.
class LectorRegistro {
  public:
    LectorRegistro(db::Conexion& con, const std::string& tabla) {
        std::string sql = "SELECT ";
        for (const char* c : kColumnasRegistro) sql += db::Cita(c) + ", ";
        sql.resize(sql.size() - 2);
        sql += " FROM " + db::Cita(tabla) + OrdenRegistro(con, tabla);
        q_ = std::make_unique<db::Consulta>(con.Selecciona(sql));
    }

    bool Siguiente(Factura& f) {
        if (!q_->Siguiente()) return false;
        const db::Consulta& q = *q_;
        f.fila = &q;
        f.fecha = q.LeeFecha(1);
        f.centro = q.Texto(2);
        f.diario = q.Texto(3);
        f.marcada = q.Logico(4);
        f.cuenta = q.Texto(5);
        f.cif = q.Texto(6);
        f.tipo = q.Entero(8);
        f.base1 = q.Doble(9);
        f.base2 = q.Doble(10);
        f.base3 = q.Doble(11);
        f.total = q.Doble(12);
        f.efectivo = q.Doble(13);
        f.criterioCaja = q.Logico(14);
        f.pteCobro = q.Doble(15);
        return true;
    }

  private:
    std::unique_ptr<db::Consulta> q_;
};

// The gauge moves in steps of many rows: the total is the same and a long run
// does not call the window a million times.
class Avance {
  public:
    explicit Avance(Informe& informe) : informe_(informe) {}
    ~Avance() { Vuelca(); }
    void Uno() {
        if (++pendientes_ == 1000) Vuelca();
    }

  private:
    void Vuelca() {
        if (pendientes_ > 0) informe_.Avanza(pendientes_);
        pendientes_ = 0;
    }
    Informe& informe_;
    long long pendientes_ = 0;
};

}  // namespace

void CargaAuxiliar347(db::Conexion& con, const std::string& tabla, const std::string& clave,
                      const Parametros347& p, const Pgc347& pgc, Auxiliar347& aux,
                      Informe& informe) {
    const std::string nombre = con.TablaExistente(tabla);
    ExigeColumnas347(con, nombre, kColumnasRegistro);
    const Fecha desde = p.DFecha.SoloDia(), hasta = p.HFecha.SoloDia();
    const Rango centros(p.DCentro, p.HCentro), diarios(p.DDiario, p.HDiario);

    LectorRegistro lector(con, nombre);
    Avance avance(informe);
    Factura f;
    while (lector.Siguiente(f)) {
        avance.Uno();
        const Fecha dia = f.fecha.SoloDia();
        if (f.fecha.Vacia() || dia < desde || hasta < dia) continue;
        if (!centros.Contiene(f.centro) || !diarios.Contiene(f.diario)) continue;
        if (p.SoloMarcadas && !f.marcada) continue;
        try {
            AnadeFactura(f, clave, pgc, aux);
        } catch (const std::exception& e) {
            informe.Aviso(f.fila->Texto(kRegistroi) + "--" + e.what());
        }
    }
}

}  // namespace modelos
