/*
 * Builds the classic 303 record from the two totals rows of the scratch table and writes it to the
 * period's file. LeeFilas303 turns the rows into maps from column name to number. Registro303
 * fills the identification, then the accrued side from the first row and the deductible side from
 * the second, then the result from the two totals. EscribeFichero303 checks the file name first
 * and builds the whole record before the output is opened.
 */
#include "models/303/fichero303.h"

#include <map>
#include <utility>

#include "models/303/carga303.h"
#include "support/error.h"
#include "support/fecha.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {
namespace {

// One row of the scratch table, every column as a number (null as 0).
using Fila303 = std::map<std::string, double>;

}  // namespace

// Only the first two rows in rowid order are read, and any further rows are ignored. Registro303
// treats the first as the accrued side and the second as the deductible side, so the order of the
// rows decides which side each one feeds.
std::pair<Fila303, Fila303> LeeFilas303(db::Conexion& empresa) {
    auto q = empresa.Selecciona(std::string("SELECT * FROM ") + kAuxiliar303 + " ORDER BY rowid");
    Fila303 filas[2];
    for (Fila303& fila : filas) {
        if (!q.Siguiente())
            throw Error(std::string("La tabla ") + kAuxiliar303 +
                        " no tiene las dos filas de totales del modelo 303.");
        // Names are upper-cased so that Columna can look them up in upper case whatever case the
        // table uses. Nulls become 0.
        for (int i = 0; i < q.NumColumnas(); ++i)
            fila[Mayusculas(q.NombreColumna(i))] = q.EsNulo(i) ? 0.0 : q.Doble(i);
    }
    return {std::move(filas[0]), std::move(filas[1])};
}

namespace {

// A missing column throws and names the column. map::operator[] would instead insert a 0, so a
// renamed column stops the file rather than writing a zero amount.
double Columna(const Fila303& fila, const std::string& nombre) {
    const auto it = fila.find(nombre);
    if (it == fila.end())
        throw Error("No se encuentra la columna " + nombre + " en la tabla " + kAuxiliar303 + ".");
    return it->second;
}

// Sum of columns in the order given, in extended precision, then rounded.
double Suma(const Fila303& fila, std::initializer_list<const char*> columnas, int decimales) {
    // Adding in long double and rounding once at the end avoids a rounding step after each
    // addition.
    long double suma = 0;
    for (const char* c : columnas) suma += Columna(fila, c);
    return RedondeaDec(decimales, static_cast<double>(suma));
}

void Identificacion(Registro& r, const EmpresaActiva& activa, const Parametros303& p) {
    r.Texto("Nif", activa.Nif);
    r.Texto("Nombre", p.NombreEmpresa);
    // The period is checked again here, so Registro303 also refuses a bad code when called on its
    // own.
    const int codigo = CompruebaPeriodo303(p.CodigoPeriodo);
    const bool mes = codigo >= 10;
    r.Texto("TipoPeriodo", mes ? "1" : "2");
    r.Numero("Ejercicio", EjercicioDe303(p));
    // Codes 10 and up are months: 13 gives TipoPeriodo "1" and month 3 in two positions. Quarter 2
    // gives "2" and "2T".
    r.Texto("Periodo", mes ? FormateaEntero(codigo - 10, 2) : std::to_string(codigo) + "T");
}

// The accrued side: the rate slots, the intra-community kind and their total.
double Devengado(Registro& r, const Fila303& e, int decimales) {
    // Each of the three rate slots takes six fields, from the columns BASEn, IVAn, IMPIVAn,
    // BASERECn, RECn and IMPRECn of the row.
    for (const char* n : {"1", "2", "3"}) {
        const std::string s(n);
        r.Importe("DevBase" + s, Columna(e, "BASE" + s));
        r.Importe("DevTipo" + s, Columna(e, "IVA" + s));
        r.Importe("DevCuota" + s, Columna(e, "IMPIVA" + s));
        r.Importe("DevBaseRecargo" + s, Columna(e, "BASEREC" + s));
        r.Importe("DevTipoRecargo" + s, Columna(e, "REC" + s));
        r.Importe("DevCuotaRecargo" + s, Columna(e, "IMPREC" + s));
    }
    r.Importe("DevBaseIntracom", Columna(e, "BINTRACOM"));
    r.Importe("DevCuotaIntracom", Columna(e, "CINTRACOM"));
    // Only the VAT and surcharge amounts of the slots and the intra-community VAT count toward the
    // total. Bases and rates are left out.
    const double devengado =
        Suma(e, {"IMPIVA1", "IMPIVA2", "IMPIVA3", "IMPREC1", "IMPREC2", "IMPREC3", "CINTRACOM"},
             decimales);
    r.Importe("TotalDevengado", devengado);
    return devengado;
}

// The deductible side: the five kinds of the received invoices and their total.
double Deducible(Registro& r, const Fila303& rec, int decimales) {
    // The interior base and VAT each merge the ordinary, lease and professional kinds. The total
    // deductible adds the investment and intra-community VAT to those.
    r.Importe("DedBaseInteriores", Suma(rec, {"BORDINAL", "BARRENDA", "BPROFESIONAL"}, decimales));
    r.Importe("DedCuotaInteriores", Suma(rec, {"CORDINAL", "CARRENDA", "CPROFESIONAL"}, decimales));
    r.Importe("DedBaseInversion", Columna(rec, "BBINVERSION"));
    r.Importe("DedCuotaInversion", Columna(rec, "CBINVERSION"));
    r.Importe("DedBaseIntracom", Columna(rec, "BINTRACOM"));
    r.Importe("DedCuotaIntracom", Columna(rec, "CINTRACOM"));
    const double deducible =
        Suma(rec, {"CORDINAL", "CBINVERSION", "CARRENDA", "CINTRACOM", "CPROFESIONAL"}, decimales);
    r.Importe("TotalDeducible", deducible);
    return deducible;
}

// The bank account code in its four pieces, each a text field.
void Banco(Registro& r, const std::string& sufijo, const std::string& ncc) {
    // The code is cut by bytes in Windows-1252 and each piece is converted back to UTF-8. A piece
    // starting past the end is empty, and substr clips a piece that runs over the end. For
    // example, "12345678901234567890" gives "1234", "5678", "90" and "1234567890".
    const std::string bytes = Utf8ACp1252(ncc);
    const auto trozo = [&](std::size_t desde, std::size_t n) {
        return desde < bytes.size() ? Cp1252AUtf8(bytes.substr(desde, n)) : std::string();
    };
    r.Texto("Entidad" + sufijo, trozo(0, 4));
    r.Texto("Oficina" + sufijo, trozo(4, 4));
    r.Texto("Dc" + sufijo, trozo(8, 2));
    r.Texto("Cuenta" + sufijo, trozo(10, 10));
}

// The difference and the result: the excess goes to the return (to be paid
// back) or to the payment, with the bank account beside each.
void Resultado(Registro& r, double devengado, double deducible, const Parametros303& p,
               int decimales) {
    // Diferencia keeps the sign. With 100 accrued and 150 deductible it is -50, with ADevolver 50
    // and AIngresar 0. When the two totals are equal, both results are 0.
    r.Importe("Diferencia", RedondeaDec(decimales, devengado - deducible));
    const bool devolver = deducible > devengado;
    r.Importe("ADevolver", devolver ? RedondeaDec(decimales, deducible - devengado) : 0.0);
    r.Importe("AIngresar", devolver ? 0.0 : RedondeaDec(decimales, devengado - deducible));
    // The same account is written under both suffixes, whichever way the result goes.
    Banco(r, "Devolucion", p.Banco);
    Banco(r, "Ingreso", p.Banco);
}

}  // namespace

int CompruebaPeriodo303(int codigo) {
    if (codigo == 0) throw Error("No se ha seleccionado ningún periodo");
    // Code 0 has its own message above. Codes 5 to 10 and any code past 22 fall here.
    if ((codigo < 1 || codigo > 4) && (codigo < 11 || codigo > 22))
        throw Error("El periodo " + std::to_string(codigo) +
                    " no es un trimestre (1 a 4) ni un mes (11 a 22): el modelo 303 no se puede "
                    "presentar por ese periodo.");
    return codigo;
}

int EjercicioDe303(const Parametros303& p) {
    return AnioDeEjercicio(p.Ejercicio);
}

std::filesystem::path NombreFichero303(const Parametros303& p) {
    const std::string nombre = p.NombrePeriodo + "_" + p.Ejercicio + ".303";
    // Only the period name is checked. An empty name, or one with a slash or backslash, is
    // refused, so the name cannot point into another directory.
    if (p.NombrePeriodo.empty() || nombre.find_first_of("/\\") != std::string::npos)
        throw Error("El nombre del periodo \"" + p.NombrePeriodo +
                    "\" no sirve como nombre de fichero.");
    return p.DirExportacion / nombre;
}

std::string Registro303(db::Conexion& empresa, const EmpresaActiva& activa,
                        const Parametros303& p) {
    Registro r(Diseno303());
    // Identification comes before the table is read, so a bad period throws before any query.
    Identificacion(r, activa, p);
    const auto [e, rec] = LeeFilas303(empresa);
    const double devengado = Devengado(r, e, activa.Decimales);
    const double deducible = Deducible(r, rec, activa.Decimales);
    Resultado(r, devengado, deducible, p, activa.Decimales);
    return r.Contenido();
}

std::filesystem::path EscribeFichero303(db::Conexion& empresa, const EmpresaActiva& activa,
                                        const Parametros303& p) {
    const auto destino = NombreFichero303(p);
    std::string registro;
    // Any Error raised while building is thrown again with the destination prefixed. The output is
    // not opened until after this, so a failure leaves nothing started.
    try {
        registro = Registro303(empresa, activa, p);
    } catch (const Error& e) {
        throw Error("No se ha generado el fichero " + destino.string() + ": " + e.what());
    }
    SalidaFormateada fichero(Formato303(), destino);
    fichero.Registro(registro);
    // The path comes from Confirma.
    return fichero.Confirma();
}

}  // namespace modelos
