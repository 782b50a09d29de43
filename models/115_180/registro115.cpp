/*
 * Builds the one classic record of model 115 from the declarant, the page's parameters and the
 * summed withholdings. A Registro over Diseno115 is filled field by field by name. Helpers choose
 * the kind of return, turn the period item into its code, and split the bank code into its four
 * parts. The result is the record's content as a string, which the caller writes.
 */
#include <array>

#include "models/115_180/disenos115_180.h"
#include "models/115_180/registros115_180.h"
#include "support/error.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {

namespace {

constexpr std::array<const char*, 12> kMeses = {"Enero",      "Febrero", "Marzo",     "Abril",
                                                "Mayo",       "Junio",   "Julio",     "Agosto",
                                                "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// Kind of return: "N" without base, otherwise as the tax is paid.
const char* TipoDeclaracion(double base, FormaPago pago) {
    // A zero base gives "N" whatever the payment: base 0 with direct debit gives "N", not "U".
    if (base == 0) return "N";
    switch (pago) {
        case FormaPago::CuentaCorrienteTributaria:
            return "G";
        case FormaPago::DomiciliacionBancaria:
            return "U";
        case FormaPago::Efectivo:
        case FormaPago::AdeudoEnCuenta:
            break;
    }
    // Cash and account debit both fall through to here and give "I".
    return "I";
}

// "1T" to "4T" for the quarters, "01" to "12" for the months.
std::string Periodo(int item) {
    if (item < 0 || item > 15) throw Error("No se ha seleccionado ningún periodo");
    // Item 2 gives "3T". Item 4 gives month 1, written "01", and item 15 gives "12".
    if (item < 4) return std::to_string(item + 1) + "T";
    return FormateaEntero(item - 3, 2);
}

// Characters `desde` (0-based) to `desde + n` of the bank code, counted in the
// single-byte code page of the file.
std::string Trozo(const std::string& cp1252, std::size_t desde, std::size_t n) {
    // A start past the end gives an empty part, and substr clips a short tail, so a short or empty
    // bank code still yields four parts.
    if (desde >= cp1252.size()) return {};
    return Cp1252AUtf8(cp1252.substr(desde, n));
}

void CuentaBancaria(Registro& r, const std::string& banco) {
    // The code is converted to the single-byte page first, so the offsets count characters rather
    // than UTF-8 bytes; each slice is converted back before it is written.
    const std::string cp = Utf8ACp1252(banco);
    r.Texto("ENTIDAD", Trozo(cp, 0, 4))
        .Texto("OFICINA", Trozo(cp, 4, 4))
        .Texto("DIGITOS_CONTROL", Trozo(cp, 8, 2))
        .Texto("NUMERO_CUENTA", Trozo(cp, 10, 10));
}

}  // namespace

std::string Registro115(const Declarante& d, const Parametros115& p, const TotalesRetenciones& t,
                        const Fecha& hoy) {
    Registro r(Diseno115());
    // The NIF keeps only its letters and digits. RESULTADO and, below, IMPORTE_INGRESO both repeat
    // the withheld total.
    r.Texto("TIPO_DECLARACION", TipoDeclaracion(t.Base, p.Pago))
        .Texto("ADMINISTRACION", p.Administracion)
        .Texto("NIF", SoloAlfanumericos(d.Cif))
        .Texto("LETRAS_ETIQUETA", d.Nombre)
        .Texto("NOMBRE", d.Nombre)
        .Texto("SIGLAS_VIA", d.Capla)
        .Texto("VIA", d.Via)
        .Texto("NUMERO", d.Numero)
        .Texto("ESCALERA", d.Escalera)
        .Texto("PISO", d.Piso)
        .Texto("PUERTA", d.Puerta)
        .Texto("TELEFONO", d.Telefono)
        .Texto("MUNICIPIO", d.Municipio)
        .Texto("PROVINCIA", d.Provincia)
        .Texto("CODIGO_POSTAL", d.CPostal)
        .Texto("EJERCICIO", d.Ejercicio)
        .Texto("PERIODO", Periodo(p.ItemPeriodo))
        .Numero("PERCEPTORES", t.Arrendadores)
        .Importe("BASE_RETENCIONES", t.Base)
        .Importe("RETENCIONES", t.Retenido)
        .Importe("RESULTADO", t.Retenido)
        .Texto("PERSONA_CONTACTO", Recorta(p.Persona))
        .Texto("TELEFONO_CONTACTO", Recorta(p.Telefono));

    // Exactly one of the two marks is set. Every payment other than cash counts as paid through an
    // account and gets the bank parts, which are empty when Banco is empty.
    const bool efectivo = p.Pago == FormaPago::Efectivo;
    r.Marca("PAGO_EFECTIVO", efectivo)
        .Marca("PAGO_CUENTA", !efectivo)
        .Importe("IMPORTE_INGRESO", t.Retenido);
    if (!efectivo) CuentaBancaria(r, p.Banco);

    // This check runs before kMeses is indexed with mes - 1.
    if (!EsValida(hoy)) throw Error("La fecha de la declaración no es válida.");
    r.Numero("DIA", hoy.dia).Texto("MES", kMeses[hoy.mes - 1]).Numero("ANIO", hoy.anio);
    return r.Contenido();
}

}  // namespace modelos
