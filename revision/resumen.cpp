/*
 * Reads a return file once and builds its summary: the format description, the record count, the
 * period and the main totals. Lee walks the records, counting them by layout and decoding only the
 * first record of each kind. ResumeFichero then hands that reading to the summariser of the
 * return's model, and each summariser picks the field names of the classic or the current design.
 * ResumenFichero adds reading the file from disk and checking that it is of the return asked for,
 * and ResumenEnTexto writes the result as lines.
 */
#include "revision/resumen.h"

#include <map>

#include "models/vigentes/eleccion_diseno.h"
#include "support/error.h"
#include "support/fichero_mapeado.h"
#include "support/registro.h"

namespace modelos {
namespace {

// What a summary reads of a file: the first record of each kind, decoded,
// and how many records each layout has. The file is walked once and no more
// than that is kept, so that a file of any size is summed up quickly.
struct Lectura {
    // Keyed by record kind; std::less<> lets Primero look a kind up by string_view without
    // building a string.
    std::map<std::string, RegistroLeido, std::less<>> primeros;
    // Records per layout, keyed by the layout's address.
    std::map<const Diseno*, long long> porDiseno;
    long long registros = 0;

    const RegistroLeido& Primero(std::string_view tipo) const {
        const auto it = primeros.find(tipo);
        // A missing kind throws with its name, as "Falta el registro pagina03.", and ResumeFichero
        // lets the error through to its caller.
        if (it == primeros.end()) throw Error("Falta el registro " + std::string(tipo) + ".");
        return it->second;
    }
};

// A field of a record as the summary shows it.
std::string Muestra(const RegistroLeido& r, const std::string& campo) {
    // The field is looked up in the record's own layout and its decoded value turned into text, so
    // totals are kept as shown, not as numbers.
    return TextoDeValor(r.diseno->Busca(campo), r.En(campo));
}

bool Clasico(const FormatoConocido& f) {
    return f.diseno == kClasico;
}

void Resume347(const Lectura& l, const FormatoConocido& f, Resumen& s) {
    const RegistroLeido& d = l.Primero("declarante");
    const bool c = Clasico(f);
    s.periodo = "ejercicio " + Muestra(d, c ? "EJERCICIO" : "Ejercicio");
    s.totales = {{"Declarados", Muestra(d, c ? "NUMERO_DECLARADOS" : "NumeroDeclarados")},
                 {"Importe total", Muestra(d, c ? "IMPORTE_TOTAL" : "ImporteTotal")}};
}

void Resume340(const Lectura& l, const FormatoConocido&, Resumen& s) {
    const RegistroLeido& d = l.Primero("declarante");
    s.periodo = "periodo " + Muestra(d, "PERIODO") + " de " + Muestra(d, "EJERCICIO");
    std::map<std::string, long long> libros;
    // Every layout but the declarant's counts toward the book given by the fixed value of its
    // CLAVELIBRO field, and layouts of one book add up: two layouts with CLAVELIBRO "X" of 10 and
    // 5 records give "Líneas del libro X: 15".
    for (const auto& [diseno, registros] : l.porDiseno)
        if (diseno != d.diseno) libros[diseno->Busca("CLAVELIBRO").fijo] += registros;
    for (const auto& [libro, lineas] : libros)
        s.totales.emplace_back("Líneas del libro " + libro, std::to_string(lineas));
    // A file holding only the declarant still shows a line count of 0.
    if (libros.empty()) s.totales.emplace_back("Líneas", "0");
}

void Resume303(const Lectura& l, const FormatoConocido& f, Resumen& s) {
    // The current design's result is box [71] of record pagina03; the classic design's result is
    // read from its declaration record below.
    if (!Clasico(f)) {
        const RegistroLeido& p1 = l.Primero("pagina01");
        s.periodo = "periodo " + Muestra(p1, "Periodo") + " de " + Muestra(p1, "Ejercicio");
        s.totales = {{"Resultado [71]", Muestra(l.Primero("pagina03"), "[71]")}};
        return;
    }
    const RegistroLeido& d = l.Primero("declaracion");
    s.periodo = "periodo " + Muestra(d, "Periodo") + " de " + Muestra(d, "Ejercicio");
    // The classic declaration is of type "C": what the deductible VAT exceeds is
    // carried forward to later periods, not paid back.
    const bool compensa = Muestra(d, "TipoDeclaracion") == "C";
    // Any non-zero ADevolver is a refund or a carry-forward, chosen by the declaration type; only
    // a zero one shows the amount to pay.
    if (d.Importe("ADevolver") != 0)
        s.totales = {
            {compensa ? "Resultado a compensar" : "Resultado a devolver", Muestra(d, "ADevolver")}};
    else
        s.totales = {{"Resultado a ingresar", Muestra(d, "AIngresar")}};
}

void Resume115(const Lectura& l, const FormatoConocido& f, Resumen& s) {
    const bool c = Clasico(f);
    // The classic design keeps these totals on its declaration record, the current one on its
    // first page as boxes [01] to [03].
    const RegistroLeido& d = l.Primero(c ? "declaracion" : "pagina01");
    s.periodo = "periodo " + Muestra(d, c ? "PERIODO" : "Periodo") + " de " +
                Muestra(d, c ? "EJERCICIO" : "Ejercicio");
    s.totales = {{"Perceptores", Muestra(d, c ? "PERCEPTORES" : "[01]")},
                 {"Base de retenciones", Muestra(d, c ? "BASE_RETENCIONES" : "[02]")},
                 {"Retenciones", Muestra(d, c ? "RETENCIONES" : "[03]")}};
}

void Resume180(const Lectura& l, const FormatoConocido& f, Resumen& s) {
    const RegistroLeido& d = l.Primero("declarante");
    const bool c = Clasico(f);
    s.periodo = "ejercicio " + Muestra(d, c ? "EJERCICIO" : "Ejercicio");
    s.totales = {{"Perceptores", Muestra(d, c ? "PERCEPTORES" : "NumeroPerceptores")},
                 {"Base de retenciones", Muestra(d, c ? "BASE_RETENCIONES" : "BaseRetenciones")},
                 {"Retenciones", Muestra(d, c ? "RETENCIONES" : "Retenciones")}};
}

// The professionals' block of the 111: recipients [07], base [08] and
// withholdings [09], and what the return pays [30].
void Resume111(const Lectura& l, const FormatoConocido&, Resumen& s) {
    const RegistroLeido& p1 = l.Primero("pagina01");
    s.periodo = "periodo " + Muestra(p1, "Periodo") + " de " + Muestra(p1, "Ejercicio");
    s.totales = {{"Perceptores", Muestra(p1, "[07]")},
                 {"Base de retenciones", Muestra(p1, "[08]")},
                 {"Retenciones", Muestra(p1, "[09]")},
                 {"Resultado [30]", Muestra(p1, "[30]")}};
}

// The year, the total accrued VAT, the total deducted, the year's result and
// the volume of operations.
void Resume390(const Lectura& l, const FormatoConocido&, Resumen& s) {
    s.periodo = "ejercicio " + Muestra(l.Primero("pagina01"), "Ejercicio");
    const RegistroLeido& p06 = l.Primero("pagina06");
    // Page 02B may be absent, and the accrued VAT then shows as "0,00"; pages 01, 04 and 06 are
    // required and throw when they are missing.
    s.totales = {{"IVA devengado [47]",
                  l.primeros.count("pagina02B") ? Muestra(l.Primero("pagina02B"), "[47]") : "0,00"},
                 {"IVA deducible [64]", Muestra(l.Primero("pagina04"), "[64]")},
                 {"Resultado [86]", Muestra(p06, "[86]")},
                 {"Volumen de operaciones [108]", Muestra(p06, "[108]")}};
}

void Resume190(const Lectura& l, const FormatoConocido&, Resumen& s) {
    const RegistroLeido& d = l.Primero("declarante");
    s.periodo = "ejercicio " + Muestra(d, "Ejercicio");
    s.totales = {{"Perceptores", Muestra(d, "NumeroPercepciones")},
                 {"Base de retenciones", Muestra(d, "Percepciones")},
                 {"Retenciones", Muestra(d, "Retenciones")}};
}

Lectura Lee(std::string_view bytes, const FormatoFichero& formato) {
    Lectura l;
    const auto fallo =
        RecorreFichero(bytes, formato, Comprobacion::Forma, [&l](const RegistroSituado& r) {
            ++l.registros;
            ++l.porDiseno[r.diseno];
            // Every record is counted, but only the first of each kind is decoded, so what is kept
            // does not grow with the file.
            if (l.primeros.count(*r.tipo)) return;
            RegistroLeido leido = DecodificaRegistro(*r.diseno, r.bytes);
            leido.tipo = *r.tipo;
            l.primeros.emplace(*r.tipo, std::move(leido));
        });
    // A walk that fails throws its reason, so no summary is built from a file whose form is
    // broken.
    if (fallo) throw Error(fallo->motivo);
    return l;
}

}  // namespace

Resumen ResumeFichero(std::string_view bytes, const FormatoConocido& formato) {
    const Lectura l = Lee(bytes, *formato.formato);
    Resumen s;
    s.formato = DescribeFormato(formato);
    s.registros = l.registros;
    // The models are distinct strings, so at most one summariser runs; a model not listed leaves
    // the period and totals empty, with only the format and count filled in.
    if (formato.modelo == "347") Resume347(l, formato, s);
    if (formato.modelo == "340") Resume340(l, formato, s);
    if (formato.modelo == "303") Resume303(l, formato, s);
    if (formato.modelo == "115") Resume115(l, formato, s);
    if (formato.modelo == "180") Resume180(l, formato, s);
    if (formato.modelo == "111") Resume111(l, formato, s);
    if (formato.modelo == "390") Resume390(l, formato, s);
    if (formato.modelo == "190") Resume190(l, formato, s);
    return s;
}

Resumen ResumenFichero(const std::string& modelo, const std::filesystem::path& fichero,
                       const std::string& periodo) {
    const FicheroMapeado mapeado(fichero);
    std::string_view bytes = mapeado.Bytes();
    if (bytes.empty()) throw Error("El fichero " + fichero.string() + " está vacío.");
    // A last record without its line end (a file cut by hand) is still summed
    // up; "ver" is the one that says the file is not as written.
    std::string completado;
    // The completed copy lives in completado to the end of the function, so bytes can point into
    // it: a file ending "...X" is read as "...X\r\n".
    if (!bytes.ends_with("\r\n")) bytes = completado = std::string(bytes) + "\r\n";
    const FormatoDeFichero reconocido = ReconoceModelo(bytes, Comprobacion::Forma);
    // The file must be recognised and of the very model asked for: a 115 file given for "180" gets
    // the same message as an unknown file.
    if (!reconocido || reconocido.formato->modelo != modelo)
        throw Error("El fichero " + fichero.string() + " no tiene el diseño del modelo " + modelo +
                    ".");
    Resumen s = ResumeFichero(bytes, *reconocido.formato);
    s.fichero = fichero;
    // A period given by the caller replaces the one read from the file.
    if (!periodo.empty()) s.periodo = periodo;
    return s;
}

std::string ResumenEnTexto(const Resumen& s) {
    // Lines come in a fixed order (file, records, format, period), then the totals in the order
    // the summariser added them.
    std::string texto = "Fichero: " + s.fichero.string() + "\n";
    texto += "Registros: " + std::to_string(s.registros) + "\n";
    texto += "Formato: " + s.formato + "\n";
    texto += "Periodo: " + s.periodo + "\n";
    for (const auto& [etiqueta, valor] : s.totales) texto += etiqueta + ": " + valor + "\n";
    return texto;
}

}  // namespace modelos
