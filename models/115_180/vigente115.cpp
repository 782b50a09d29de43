/*
 * Builds the model 115 return. Reune115 reads the rent lines through RecorreRetenciones and sums
 * them into boxes, and Liquida115 derives the result box [05]. Fichero115Vigente then fills the
 * single 500-position page described by Pagina01De115 and wraps it in the paged header and
 * closing. The declaration type letter and the period code are worked out from the boxes and the
 * page parameters before the page is filled, and the IBAN is written only for a direct debit.
 */
#include "models/115_180/vigente115.h"

#include <unordered_set>

#include "models/vigentes/iban.h"
#include "support/error.h"
#include "support/fecha.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {

const Diseno& Pagina01De115() {
    using namespace aeat;
    // Built once, on the first call, and shared by every caller. Positions are 1-based and
    // contiguous: the opening tag and identifier take 1 to 11, each amount box starts 17 positions
    // after the previous one, and the 12-character closing tag fills 489 to 500.
    static const Diseno pagina(500, {
                                        campo::Constante("Inicio", 1, "<T"),
                                        campo::Constante("Modelo", 3, "115"),
                                        campo::Constante("Pagina", 6, "01"),
                                        campo::Constante("FinIdentificador", 8, "000>"),
                                        Codigo("Complementaria", 12, 1),
                                        Codigo("TipoDeclaracion", 13, 1),
                                        An("Nif", 14, 9),
                                        An("Nombre", 23, 60),
                                        An("NombrePila", 83, 20),
                                        Num("Ejercicio", 103, 4),
                                        Codigo("Periodo", 107, 2),
                                        Num("[01]", 109, 15),
                                        Importe("[02]", 124),
                                        Importe("[03]", 141),
                                        Importe("[04]", 158),
                                        Importe("[05]", 175),
                                        Codigo("DeclaracionComplementaria", 192, 1),
                                        Codigo("JustificanteAnterior", 193, 13),
                                        Codigo("Iban", 206, 34),
                                        Reservado(240, 236),
                                        Reservado("Sello", 476, 13),
                                        campo::Constante("Fin", 489, "</T11501000>"),
                                    });
    return pagina;
}

const FormatoFichero& Formato115Vigente() {
    // The design ends its record with CR LF after the closing tag.
    static const FormatoFichero f = [] {
        // The lambda runs once. The formula added below makes [05] equal to [03] times 1 plus [04]
        // times -1.
        FormatoFichero f = FormatoPaginado("modelo 115, diseño DR115e15", "115",
                                           {{"pagina01", {&Pagina01De115()}, Repeticion::Uno}},
                                           Separacion::Paginas);
        f.formulas = {{"[05]", {{"[03]", 1}, {"[04]", -1}}}};
        return f;
    }();
    return f;
}

Casillas115 Reune115(db::Conexion& empresa, const FiltroRetenciones& filtro, double anteriores,
                     Informe& informe) {
    double base = 0, retenido = 0;
    std::unordered_set<std::string> nifs;
    RecorreRetenciones(empresa, filtro, true, informe, [&](const LineaRetencion& l) {
        base += l.Base;
        retenido += l.Retenido;
        const std::string nif = SoloAlfanumericos(Mayusculas(l.Cif));
        // A line without NIF counts by its account key, prefixed with a newline so it stays apart
        // from a NIF key spelling the same text. Lines with the same NIF count once, whatever
        // their accounts.
        nifs.insert(nif.empty() ? "\n" + ClaveArrendador(l.Cuenta) : nif);
    });
    return Liquida115(static_cast<long long>(nifs.size()), base, retenido, anteriores);
}

Casillas115 Liquida115(long long perceptores, double base, double retenciones, double anteriores) {
    // The amounts are rounded to cents before the difference, and the difference is rounded again,
    // so equal boxes leave an exact 0 that TipoDeclaracion115 compares with ==.
    Casillas115 c{perceptores, RedondeaDec(2, base), RedondeaDec(2, retenciones),
                  RedondeaDec(2, anteriores), 0};
    c.Resultado = RedondeaDec(2, c.Retenciones - c.Anteriores);
    // Example: [03] 1200.10 and [04] 1500.00 give -299.90, which throws instead of being written.
    if (c.Resultado < 0)
        throw Error("El resultado de anteriores declaraciones [04] (" +
                    FormateaMascara(c.Anteriores, "0.00") + ") supera las retenciones [03] (" +
                    FormateaMascara(c.Retenciones, "0.00") + ").");
    return c;
}

char TipoDeclaracion115(double resultado, FormaPago pago) {
    // A zero result takes 'N' whatever the form of payment; the exact comparison relies on
    // Liquida115 having rounded the result.
    if (resultado == 0) return 'N';
    if (pago == FormaPago::DomiciliacionBancaria) return 'U';
    if (pago == FormaPago::CuentaCorrienteTributaria) return 'G';
    return 'I';
}

std::string PeriodoDe115(int item) {
    if (item < 0 || item > 15) throw Error("No se ha seleccionado ningún periodo");
    // Items 0 to 3 are the quarters, so 2 gives "3T". Items 4 to 15 are the months, so 7 gives 7 -
    // 3 = 4 and "04".
    return item < 4 ? std::to_string(item + 1) + "T" : FormateaEntero(item - 3, 2);
}

std::string Fichero115Vigente(const Declarante& d, const Parametros115& p, const Casillas115& c,
                              const std::string& iban, const Desarrollador& desarrollador) {
    const int anio = AnioDeEjercicio(d.Ejercicio);
    const std::string periodo = PeriodoDe115(p.ItemPeriodo);
    const char tipo = TipoDeclaracion115(c.Resultado, p.Pago);
    Registro e(Pagina01De115());
    e.Texto("TipoDeclaracion", std::string(1, tipo))
        .Texto("Nif", SoloAlfanumericos(d.Cif))
        .Texto("Nombre", d.Nombre)
        .Numero("Ejercicio", anio)
        .Texto("Periodo", periodo)
        .Numero("[01]", c.Perceptores)
        .Importe("[02]", c.Base)
        .Importe("[03]", c.Retenciones)
        .Importe("[04]", c.Anteriores)
        .Importe("[05]", c.Resultado);
    // Only the direct debit type 'U' reads the iban argument; for the other types it is ignored.
    if (tipo == 'U') e.Texto("Iban", IbanDomiciliacion(iban));
    return CabeceraPaginada("115", anio, periodo, desarrollador) + e.Contenido() +
           CierrePaginado("115", anio, periodo);
}

}  // namespace modelos
