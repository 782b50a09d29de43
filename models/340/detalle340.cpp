/*
 * Formats the fixed-width detail records of the model 340 file, one per scratch row. The
 * constructor prepares one Libro for each of the book keys E, R and I. Each holds a template
 * record already carrying the year and the declarant's NIF, plus pointers to that book's layout
 * fields, looked up once. Registro copies the row's template into a buffer that is reused and
 * writes each field in place. It uses direct paths for digits, ASCII text and dates, and the
 * general FormateaCampo for any case those do not cover. The returned reference points into that
 * buffer, so each call overwrites the previous record.
 */
#include "models/340/detalle340.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "models/340/disenos340.h"
#include "support/error.h"
#include "support/numeros.h"
#include "support/registro.h"
#include "support/texto.h"

namespace modelos {
namespace {

// A double has 53 significant bits and 10^3 takes 10: scaled by up to 1000 it
// is exact in the 64 bits of a long double, so rounding that product rounds
// the double's exact decimal expansion, as the zero masks do.
static_assert(std::numeric_limits<long double>::digits >= 63);
// Amounts in fields with more decimals than this go to FormateaCampo instead of the exact scaling
// in Pon.
constexpr int kDecimalesExactos = 3;

// `n` in decimal, right-aligned and zero-padded over `ancho` bytes; false
// when it needs more of them.
bool Cifras(unsigned long long n, char* destino, int ancho) {
    // kPotencias10[ancho] is the smallest number that needs ancho+1 digits, and widths above 18
    // are refused. Example: 42 over 5 bytes gives "00042"; 100000 over 5 gives false.
    if (ancho < 0 || ancho > 18 || n >= kPotencias10[ancho]) return false;
    for (int i = ancho - 1; i >= 0; --i, n /= 10) destino[i] = static_cast<char>('0' + n % 10);
    return true;
}

std::string Contexto(const FilaAuxiliar340& f) {
    return "Registro " + std::to_string(f.Id) + " del libro " + f.ClaveCodigo + " (factura " +
           f.Documento + "): ";
}

// Index into libros_. The value 3 marks an unknown key, which Registro rejects.
std::size_t PosicionLibro(const std::string& clave) {
    if (clave == "E") return 0;
    if (clave == "R") return 1;
    if (clave == "I") return 2;
    return 3;
}

}  // namespace

Detalles340::Detalles340(const Cabecera340& cabecera, const CuentasContado340& contado)
    : cabecera_(cabecera),
      contado_(contado),
      libros_{Prepara(DisenoDetalleE340()), Prepara(DisenoDetalleR340()),
              Prepara(DisenoDetalleI340())} {}

// Required fields go through Busca, while optional ones come back null when the layout lacks them.
// An amount whose sign goes in a separate field also records that field.
Detalles340::Libro Detalles340::Prepara(const Diseno& d) const {
    const auto campo = [&d](const char* nombre) { return &d.Busca(nombre); };
    const auto opcional = [&d](const char* nombre) -> const Campo* {
        for (const Campo& c : d.Campos())
            if (c.nombre == nombre) return &c;
        return nullptr;
    };
    const auto importe = [&](const char* nombre) {
        Importe i;
        i.campo = opcional(nombre);
        if (i.campo != nullptr && i.campo->signo == ReglaSigno::Aparte)
            i.signo = campo(i.campo->campoSigno.c_str());
        return i;
    };
    // The template carries the year and the declarant's NIF, so each record overwrites only the
    // fields that vary.
    modelos::Registro plantilla(d);
    plantilla.Numero("EJERCICIO", cabecera_.Anio).Texto("NIFDECLARANTE", cabecera_.Nif);
    Libro l;
    l.plantilla = plantilla.Contenido();
    l.nifDeclarado = campo("NIFDECLARADO");
    l.codigoPais = campo("CODIGOPAIS");
    l.claveIdentificacion = campo("CLAVEIDENTIFICACION");
    l.nifPaisResidencia = campo("NIFPAISRESIDENCIA");
    l.nombre = campo("NOMBRE");
    l.claveOperacion = campo("CLAVEOPERACION");
    l.fechaExpedicion = campo("FECHAEXPEDICION");
    l.fechaOperacion = campo("FECHAOPERACION");
    l.idFactura = campo("IDFACTURA");
    l.numeroRegistro = campo("NUMEROREGISTRO");
    l.tipoImpositivo = importe("TIPOIMPOSITIVO");
    l.base = importe("BASEIMPONIBLE");
    l.cuota = importe("CUOTAIMPUESTO");
    l.total = importe("IMPORTETOTAL");
    l.ticketInicial = opcional("TICKETINICIAL");
    l.ticketFinal = opcional("TICKETFINAL");
    l.ejercicioMetalico = opcional("EJERCICIOMETALICO");
    l.recargo = importe("RECARGO");
    l.cuotaRecargo = importe("CUOTARECARGO");
    l.metalico = importe("IMPORTEMETALICO");
    l.cuotaDeducible = importe("CUOTADEDUCIBLE");
    return l;
}

// Every write that the direct paths cannot make ends here, and posicion is 1-based. A value of the
// wrong width raises std::logic_error, which Registro does not catch, so it carries no row
// context.
void Detalles340::Coloca(const Campo& c, std::string_view bytes) {
    if (static_cast<int>(bytes.size()) != c.longitud)
        throw std::logic_error("Detalles340: " + c.nombre + " mal formateado");
    registro_.replace(static_cast<std::size_t>(c.posicion - 1), bytes.size(), bytes);
}

void Detalles340::Texto(const Campo& c, const std::string& utf8) {
    Coloca(c, FormateaCampo(c, utf8));
}

// Text of ASCII characters in a literal field is its own bytes, cut or padded
// with blanks to the field's width.
void Detalles340::Ascii(const Campo& c, std::string_view ascii) {
    // A field that normalises its text goes through FormateaCampo instead of the byte copy.
    if (c.normaliza) return Texto(c, std::string(ascii));
    char* destino = registro_.data() + c.posicion - 1;
    const std::size_t ancho = static_cast<std::size_t>(c.longitud);
    const std::size_t n = std::min(ascii.size(), ancho);
    ascii.copy(destino, n);
    std::fill(destino + n, destino + ancho, ' ');
}

// A non-negative value that fits is written straight into the buffer as zero-padded digits.
void Detalles340::Numero(const Campo& c, long long valor) {
    if (valor < 0 || !Cifras(static_cast<unsigned long long>(valor),
                             registro_.data() + c.posicion - 1, c.longitud))
        Coloca(c, FormateaCampo(c, valor));  // names the fault
}

void Detalles340::Fecha(const Campo& c, const modelos::Fecha& f) {
    char* d = registro_.data() + c.posicion - 1;
    // Only an eight-byte year-month-day field with every part in range takes the direct path.
    // Example: year 7, month 3, day 5 is written 00070305.
    const bool cabe = c.orden == OrdenFecha::AAAAMMDD && c.longitud == 8 && f.anio >= 0 &&
                      f.anio <= 9999 && f.mes >= 0 && f.mes <= 99 && f.dia >= 0 && f.dia <= 99;
    if (!cabe) return Coloca(c, FormateaCampo(c, f));
    Cifras(static_cast<unsigned long long>(f.anio), d, 4);
    Cifras(static_cast<unsigned long long>(f.mes), d + 4, 2);
    Cifras(static_cast<unsigned long long>(f.dia), d + 6, 2);
}

// Example: 0.125 in a field with 8 whole and 2 decimal digits and width 12 scales to 12.5 and
// rounds to 13. Cifras writes 0000000013 after 2 filling zeros. The magnitude alone is written
// here. Sign-in-first-position fields, NaN and infinity go to FormateaCampo.
void Detalles340::Pon(const Importe& i, double valor) {
    const Campo& c = *i.campo;
    const int cifras = c.enteros + c.decimales;
    bool hecho = std::isfinite(valor) && c.decimales >= 0 && c.decimales <= kDecimalesExactos &&
                 c.signo != ReglaSigno::EnPrimeraPosicion && cifras <= 18 && cifras <= c.longitud;
    if (hecho) {
        const long double escalado =
            std::fabs(static_cast<long double>(valor)) * kPotencias10[c.decimales];
        // At 10^18 or above the digits could exceed the 18 that Cifras takes, so FormateaCampo
        // handles the value.
        hecho = escalado < 1e18L;
        if (hecho) {
            // roundl takes a tie away from zero, as the masks do.
            const auto n = static_cast<unsigned long long>(std::roundl(escalado));
            char* d = registro_.data() + c.posicion - 1;
            const int ceros = c.longitud - cifras;
            hecho = Cifras(n, d + ceros, cifras);
            if (hecho) std::fill(d, d + ceros, '0');
        }
    }
    if (!hecho) Coloca(c, FormateaCampo(c, valor));  // the general routine, or the fault named
    // The separate sign field is filled whichever path wrote the digits.
    if (i.signo != nullptr) Coloca(*i.signo, SignoDe(valor));
}

// Any modelos::Error raised while filling fields is thrown again with the row's id, book and
// invoice in front.
const std::string& Detalles340::Registro(const FilaAuxiliar340& f) {
    const std::size_t posicion = PosicionLibro(f.ClaveCodigo);
    if (posicion >= libros_.size())
        throw Error(Contexto(f) + "clave de libro \"" + f.ClaveCodigo + "\" desconocida.");
    const Libro& l = libros_[posicion];
    registro_ = l.plantilla;
    try {
        // A row whose country is blank after trimming is a resident counterpart: NIFDECLARADO,
        // country ES, key 1. Otherwise the NIF goes to the residence-country field with key 2, and
        // NIFDECLARADO keeps the template's content.
        if (Recorta(f.IsoPais).empty()) {
            Texto(*l.nifDeclarado, f.NifDeclarado);
            Ascii(*l.codigoPais, "ES");
            Ascii(*l.claveIdentificacion, "1");
        } else {
            Texto(*l.codigoPais, f.IsoPais);
            Ascii(*l.claveIdentificacion, "2");
            Texto(*l.nifPaisResidencia, f.NifDeclarado);
        }
        Texto(*l.nombre, f.Nombre);
        const char clave = ClaveOperacion340(f, contado_);
        Ascii(*l.claveOperacion, std::string_view(&clave, 1));
        Fecha(*l.fechaExpedicion, f.FechaExp);
        Fecha(*l.fechaOperacion, f.FechaOpera);
        const int decimales = cabecera_.Decimales;
        // Detail amounts and rates are rounded to the currency decimals before they are formatted.
        Pon(l.tipoImpositivo, RedondeaDec(decimales, f.PorcenIva));
        Pon(l.base, RedondeaDec(decimales, f.BImponible));
        Pon(l.cuota, RedondeaDec(decimales, f.ImpIva));
        Pon(l.total, RedondeaDec(decimales, f.Importe));
        Texto(*l.idFactura, f.Documento);
        // A long long takes at most 20 characters, which fit in the 24 given. The record number is
        // written unpadded.
        char id[24];
        const auto fin = std::to_chars(id, id + sizeof id, f.Id).ptr;
        Ascii(*l.numeroRegistro, std::string_view(id, static_cast<std::size_t>(fin - id)));
        Colas(l, f);
    } catch (const Error& e) {
        throw Error(Contexto(f) + e.what());
    }
    return registro_;
}

// These fields exist only in some books' layouts, and each is written only when the layout has it.
void Detalles340::Colas(const Libro& l, const FilaAuxiliar340& f) {
    // Ticket numbers left-aligned, the field left blank for 0.
    for (const auto& [campo, ticket] :
         {std::pair{l.ticketInicial, f.TicketIni}, std::pair{l.ticketFinal, f.TicketFin}}) {
        if (campo == nullptr || ticket == 0) continue;
        char texto[24];
        const auto fin = std::to_chars(texto, texto + sizeof texto, ticket).ptr;
        Ascii(*campo, std::string_view(texto, static_cast<std::size_t>(fin - texto)));
    }
    const int decimales = cabecera_.Decimales;
    if (l.recargo.campo != nullptr) Pon(l.recargo, RedondeaDec(decimales, f.PorcenRec));
    if (l.cuotaRecargo.campo != nullptr) Pon(l.cuotaRecargo, RedondeaDec(decimales, f.ImpRecargo));
    // Cash received above 6000 is declared with its year.
    if (l.metalico.campo != nullptr && f.Efectivo > 6000) {
        // The cash amount is not rounded to the currency's decimals first, unlike the other
        // amounts; Pon rounds it to the field's decimals.
        Pon(l.metalico, f.Efectivo);
        Numero(*l.ejercicioMetalico, cabecera_.Anio);
    }
    // The deductible amount repeats the row's VAT amount.
    if (l.cuotaDeducible.campo != nullptr) Pon(l.cuotaDeducible, RedondeaDec(decimales, f.ImpIva));
}

}  // namespace modelos
