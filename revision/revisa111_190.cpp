/*
 * Reviews the 111 and 190 returns of professionals' withholdings before filing. Both returns check
 * the dates and the declarant, then each professional's NIF and name among the lines of
 * professional type, attaching their invoices to what is found. Both end by building the return's
 * file in memory and checking it against its design in force. The 190 also requires a province for
 * each recipient's account and complete subkeys, and warns when its totals differ from the sum of
 * the year's four quarters; the 111 requires a bank account or an IBAN when it is paid by direct
 * debit.
 */
#include "empresa/periodos.h"
#include "models/111_190/exporta111_190.h"
#include "models/111_190/vigente111.h"
#include "models/111_190/vigente190.h"
#include "models/115_180/comun115_180.h"
#include "models/115_180/vigente115.h"
#include "models/comun/plan_contable.h"
#include "revision/comprobaciones.h"
#include "revision/perceptores.h"
#include "revision/prevalidacion.h"
#include "revision/revisa.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {
namespace {

// The professionals of the lines: each with a valid NIF and a name that fits.
void RevisaProfesionales(db::Conexion& empresa, const FiltroRetenciones& filtro, Informe& informe,
                         Hallazgos& h) {
    const auto perceptores = Perceptores(empresa, filtro, informe);
    RevisaSinLineas(static_cast<long long>(perceptores.size()),
                    "de profesionales con retención entre las fechas elegidas", h);
    for (const Perceptor& perceptor : perceptores) {
        // The count before this recipient's checks marks which findings ConFacturas gives its
        // invoices to.
        const std::size_t antes = h.size();
        const Sujeto s{RegistroDe(perceptor), {}};
        RevisaNif(perceptor.cif, kAnchoNif, s, h);
        RevisaNombre(perceptor.nombre, kAnchoNombre, s, h);
        ConFacturas(empresa, perceptor, antes, h);
    }
}

// Takes the filter by value and sets only its type, so the caller's filter keeps whatever type it
// had.
FiltroRetenciones Profesionales(FiltroRetenciones f) {
    f.Tipo = kTipoProfesional;
    return f;
}

// The withholdings of the four quarters' 111 of the year, with the 190's
// work centres and journals: what the 190 must add up to.
Casillas115 CuatroTrimestres(db::Conexion& empresa, const Parametros190& p, Informe& informe) {
    Casillas115 suma;
    for (int t = 1; t <= 4; ++t) {
        // Each quarter starts from the 190's own filter, narrowed to professionals and to that
        // quarter's dates, so work centres and journals match the 190's selection.
        FiltroRetenciones f = Profesionales(FiltroDe(p));
        std::tie(f.DFecha, f.HFecha) = FechasPeriodo(t, p.EjercicioValor);
        const Casillas115 c = Reune115(empresa, f, 0, informe);
        suma.Base += c.Base;
        suma.Retenciones += c.Retenciones;
    }
    // The sum is rounded to cents once, after all four quarters, as RevisaTrimestres rounds the
    // 190's totals, so the exact comparison there is between two values each rounded to two
    // decimals.
    suma.Base = RedondeaDec(2, suma.Base);
    suma.Retenciones = RedondeaDec(2, suma.Retenciones);
    return suma;
}

std::string Euros(double v) {
    return FormateaMascara(v, "0.00");
}

// The check an accountant makes by hand: the 190's totals are the four
// quarters' [08] and [09]. A difference means lines outside the year's
// quarters (other dates than the year's) or a 111 that must be completed.
void RevisaTrimestres(db::Conexion& empresa, const Parametros190& p,
                      const std::vector<Perceptor190>& perceptores, Informe& informe,
                      Hallazgos& h) {
    double base = 0, retenido = 0;
    for (const Perceptor190& a : perceptores) base += a.Base, retenido += a.Retenido;
    base = RedondeaDec(2, base);
    retenido = RedondeaDec(2, retenido);
    const Casillas115 t = CuatroTrimestres(empresa, p, informe);
    // The comparison is exact on both rounded totals: a difference of one cent in either total
    // gives the finding, which is a warning, not an error.
    if (base == t.Base && retenido == t.Retenciones) return;
    h.push_back({Gravedad::Aviso,
                 "totales del modelo 190",
                 {},
                 "El 190 declara una base de " + Euros(base) + " y unas retenciones de " +
                     Euros(retenido) + ", y los cuatro 111 del ejercicio " +
                     std::to_string(p.EjercicioValor) + " suman [08] " + Euros(t.Base) +
                     " y [09] " + Euros(t.Retenciones) +
                     ": hay líneas fuera de los trimestres del ejercicio o un 111 que "
                     "completar."});
}

}  // namespace

Hallazgos Revisa190(ContextoEmpresa& ctx, const Parametros190& p, Informe& informe) {
    Hallazgos h;
    RevisaFechas(p.DFecha, p.HFecha, "periodo", h);
    RevisaDeclarante(ctx, p.Codigo, p.EjercicioValor, p.Ejercicio, h);
    db::Conexion& empresa = BaseEmpresa(ctx);
    RevisaProfesionales(empresa, Profesionales(FiltroDe(p)), informe, h);
    const auto perceptores = Perceptores190(ctx, p, informe);
    // Each recipient whose province is zero or less is an error of its own, since the file would
    // carry 00.
    for (const Perceptor190& a : perceptores)
        if (a.Provincia <= 0)
            h.push_back({Gravedad::Error,
                         "perceptor " + DescribePerceptor190(a),
                         {},
                         "La cuenta " + a.Cuenta +
                             " no tiene provincia en el plan contable: se escribiría 00."});
    const auto faltas = FaltasSubclaves190(perceptores);
    for (const std::string& falta : faltas)
        h.push_back({Gravedad::Error, "subclaves del modelo 190", {}, falta});
    RevisaTrimestres(empresa, p, perceptores, informe, h);
    // The file is only built and checked when no subkey is missing; otherwise the subkey errors
    // stand alone.
    if (faltas.empty())
        PrevalidaDiseno(
            [&] {
                std::string fichero;
                // Every record gets "\r\n" after it, the last one included.
                for (const std::string& r : Registros190Vigente(ctx, p, informe))
                    fichero += r + "\r\n";
                return fichero;
            },
            Formato190Vigente(), h);
    return h;
}

Hallazgos Revisa111(ContextoEmpresa& ctx, const Parametros111& p, Informe& informe) {
    Hallazgos h;
    RevisaFechas(p.DFecha, p.HFecha, "periodo", h);
    RevisaDeclarante(ctx, p.Codigo, p.EjercicioValor, p.Ejercicio, h);
    // Both fields are trimmed, so spaces alone count as empty; either a bank account or an IBAN is
    // enough.
    if (p.Pago == FormaPago::DomiciliacionBancaria && Recorta(p.Banco).empty() &&
        Recorta(p.Iban).empty())
        h.push_back({Gravedad::Error,
                     "forma de pago",
                     {},
                     "El pago es por domiciliación y no hay cuenta bancaria ni IBAN."});
    RevisaProfesionales(BaseEmpresa(ctx), Profesionales(FiltroDe(p)), informe, h);
    // The 111 is built and checked whatever was found before; if building it throws,
    // PrevalidaDiseno adds that error only when no error was found earlier.
    PrevalidaDiseno([&] { return Contenido111(ctx, p, informe); }, Formato111Vigente(), h);
    return h;
}

}  // namespace modelos
