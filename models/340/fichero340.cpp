/*
 * Writes the model 340 file from the scratch rows. It first totals all rows, because the declarant
 * record carrying those totals is written before any detail. It then writes one detail record per
 * row through a single `Detalles340`. `AvisosNif340` reports each truncated NIF once per file,
 * keyed by NIF and field width. The output goes through `SalidaFormateada`: the caller's
 * `antesDeSustituir` runs after `Sincroniza` and before `Confirma`, which returns the path.
 */
#include "models/340/fichero340.h"

#include "models/340/carga340.h"
#include "models/340/cuentas_contado.h"
#include "models/340/detalle340.h"
#include "models/340/disenos340.h"
#include "support/error.h"
#include "support/formato_fichero.h"
#include "support/nif_recortado.h"
#include "support/numeros.h"
#include "support/registro.h"
#include "support/texto.h"

namespace modelos {
namespace {

// "1T" to "9T" for the quarter codes, the month number for 10 on.
std::string Periodo340(int codigo) {
    // Code 3 gives "3T". Code 14 gives 14 − 10 = 4, written as "04". Code 109 gives "99". Code 0,
    // negative codes and codes above 109 throw.
    if (codigo >= 1 && codigo <= 9) return std::to_string(codigo) + "T";
    if (codigo < 10 || codigo > 109)
        throw Error("El periodo " + std::to_string(codigo) + " no cabe en el campo PERIODO");
    return FormateaEntero(codigo - 10, 2);
}

// A NIF cut to its field is told once per file, not once per line of its party.
class AvisosNif340 {
  public:
    explicit AvisosNif340(Informe& informe) : informe_(informe) {}

    void Avisa(const std::string& nif, int ancho, const std::string& titular) {
        // The key includes the width, so the same NIF cut to 9 and to 20 positions is reported
        // twice. If `insert` finds the key already present, the NIF was already reported.
        if (!avisados_.insert(nif + '|' + std::to_string(ancho)).second) return;
        if (auto aviso = AvisoNifRecortado(nif, ancho, titular)) informe_.Aviso(*aviso);
    }
    void Declarado(const FilaAuxiliar340& f) {
        // An empty trimmed country code means a national party, checked against the 9-wide
        // NIFDECLARADO. Otherwise the 20-wide NIFPAISRESIDENCIA applies.
        const char* campo = Recorta(f.IsoPais).empty() ? "NIFDECLARADO" : "NIFPAISRESIDENCIA";
        Avisa(f.NifDeclarado, DisenoDetalle340(f.ClaveCodigo)->Busca(campo).longitud,
              "del declarado " + f.Nombre);
    }

  private:
    Informe& informe_;
    std::unordered_set<std::string> avisados_;
};

}  // namespace

// Reads the whole row, but only the base and the VAT amount are handed back.
void FilasAuxiliar340::Importes(std::size_t i, double& base, double& cuota) const {
    FilaAuxiliar340 fila;
    Lee(i, fila);
    base = fila.BImponible;
    cuota = fila.ImpIva;
}

// Rounding after every addition keeps the running sums at the company's decimals. The total comes
// from the rounded base plus quota, not from the rows' own totals. With no rows, every figure is
// zero.
Totales340 TotalesAuxiliar340(const FilasAuxiliar340& filas, int decimales) {
    Totales340 t;
    for (std::size_t i = 0; i < filas.Cuenta(); ++i) {
        double base = 0, cuota = 0;
        filas.Importes(i, base, cuota);
        ++t.Registros;
        t.Base = RedondeaDec(decimales, t.Base + base);
        t.Cuota = RedondeaDec(decimales, t.Cuota + cuota);
    }
    t.Total = RedondeaDec(decimales, t.Base + t.Cuota);
    return t;
}

// Empty names are dropped and the rest are upper-cased, so `Contiene` matches regardless of case.
CuentasContado340::CuentasContado340(const std::vector<std::string>& cuentas) {
    for (const auto& c : cuentas)
        if (!c.empty()) cuentas_.insert(Mayusculas(c));
}

bool CuentasContado340::Contiene(const std::string& cuenta) const {
    return !cuentas_.empty() && cuentas_.count(Mayusculas(cuenta)) > 0;
}

// Precedence is tickets, then cash account, then type 6. A row with both ticket numbers set gets
// 'B' even when its account is a cash account.
char ClaveOperacion340(const FilaAuxiliar340& f, const CuentasContado340& contado) {
    if (f.TicketIni != 0 && f.TicketFin != 0) return 'B';
    if (contado.Contiene(f.CuentaC)) return 'J';
    if (f.TipoOperacion == 6) return 'I';
    return ' ';
}

std::string RegistroDeclarante340(const Parametros340& p, const Cabecera340& c,
                                  const Totales340& t) {
    Registro r(DisenoDeclarante340());
    r.Numero("EJERCICIO", c.Anio).Texto("NIFDECLARANTE", c.Nif).Texto("NOMBRE", p.NombreEmpresa);
    r.Texto("TELEFONO", Recorta(p.Telefono)).Texto("PERSONACONTACTO", Recorta(p.Persona));
    r.Texto("NUMERODECLARACION", Recorta(p.Numero));
    // For a new declaration, TIPODECLARACION and NUMEROANTERIOR are not set here. The
    // two-character TIPODECLARACION puts C in its first position and S in its second.
    switch (p.Tipo) {
        case TipoDeclaracion340::Nueva:
            break;
        case TipoDeclaracion340::Complementaria:
            r.Texto("TIPODECLARACION", "C ").Texto("NUMEROANTERIOR", Recorta(p.NumeroAnterior));
            break;
        case TipoDeclaracion340::Sustitutiva:
            r.Texto("TIPODECLARACION", " S").Texto("NUMEROANTERIOR", Recorta(p.NumeroAnterior));
            break;
    }
    r.Texto("PERIODO", Periodo340(p.CodigoPeriodo)).Numero("NUMEROREGISTROS", t.Registros);
    r.Importe("BASEIMPONIBLE", t.Base).Importe("CUOTAIMPUESTO", t.Cuota);
    r.Importe("IMPORTETOTAL", t.Total);
    return r.Contenido();
}

// Builds a fresh `Detalles340` for each call, preparing all three templates every time. Returning
// by value copies the record before `detalles` goes away.
std::string RegistroDetalle340(const FilaAuxiliar340& f, const Cabecera340& c,
                               const CuentasContado340& contado) {
    Detalles340 detalles(c, contado);
    return detalles.Registro(f);
}

std::filesystem::path NombreFichero340(const Parametros340& p) {
    // A slash or backslash in the period name or year throws. This keeps the name a single
    // component under DirExportacion.
    const std::string nombre = p.NombrePeriodo + "_" + p.Ejercicio + ".340";
    if (nombre.find_first_of("/\\") != std::string::npos)
        throw Error("El nombre del fichero " + nombre + " no es válido.");
    return p.DirExportacion / nombre;
}

int AnioEjercicio340(const std::string& ejercicio) {
    // The range 0 to 9999 is what the four-digit EJERCICIO field holds.
    const auto anio = TextoAEntero(ejercicio);
    if (!anio || *anio < 0 || *anio > 9999)
        throw Error("El ejercicio \"" + ejercicio + "\" no es un año válido.");
    return static_cast<int>(*anio);
}

std::filesystem::path EscribeFichero340(const FilasAuxiliar340& filas, const Parametros340& p,
                                        const EmpresaActiva& empresaActiva, Informe& informe,
                                        const std::function<void()>& antesDeSustituir) {
    // With no program directory or no ini file, the set stays empty and 'J' is never chosen.
    const auto ini = FicheroCuentasContado(p.DirPrograma);
    const CuentasContado340 contado(ini.empty() ? std::vector<std::string>{}
                                                : LeeCuentasContado(ini));
    // This check runs before the year, the name or the file are touched. Otherwise `Periodo340`
    // would only throw for code 0 while the declarant record was being built.
    if (p.CodigoPeriodo == 0) throw Error(kSinPeriodo340);

    const Cabecera340 cabecera{AnioEjercicio340(p.Ejercicio), empresaActiva.Nif,
                               empresaActiva.Decimales};
    const auto ruta = NombreFichero340(p);
    const Totales340 totales = TotalesAuxiliar340(filas, cabecera.Decimales);

    AvisosNif340 avisos(informe);
    avisos.Avisa(cabecera.Nif, DisenoDeclarante340().Busca("NIFDECLARANTE").longitud,
                 "de la empresa " + p.NombreEmpresa);

    SalidaFormateada fichero(Formato340(), ruta);
    fichero.Registro(RegistroDeclarante340(p, cabecera, totales));
    // `Registro` returns a buffer that the next call overwrites, so each record is handed to the
    // file before the loop moves on.
    Detalles340 detalles(cabecera, contado);
    FilaAuxiliar340 fila;
    for (std::size_t i = 0; i < filas.Cuenta(); ++i) {
        filas.Lee(i, fila);
        fichero.Registro(detalles.Registro(fila));
        // The warning follows the write. A value that does not fit its field throws first, and
        // then no warning is given.
        avisos.Declarado(fila);
    }
    if (antesDeSustituir) {
        // The callback runs after the data is flushed but before the earlier file is replaced. If
        // it throws, `Confirma` is never reached.
        fichero.Sincroniza();  // while the caller's other work goes on
        antesDeSustituir();
    }
    return fichero.Confirma();
}

}  // namespace modelos
