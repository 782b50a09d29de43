/*
 * Builds the model 347 file in the designs in force, DR347e14 or DR347e25; any other name gets the
 * DR347e14 layouts. It declares the declarant, declared and property layouts and a format that
 * totals and counts the declared and property sections. Registros347Vigente reads the rents first,
 * then the scratch table in index order. Each row at or above the threshold is split by
 * PartesDeclarado347, built by the classic record writer, adjusted for the design and for
 * community operators, and marked at position 100 when it is premises rent. Property records
 * follow. The declarant record is filled last into a slot reserved at the front, and
 * EscribeFichero347Vigente writes the lines only after every record is built.
 */
#include "models/347/vigente347.h"

#include <algorithm>
#include <cmath>

#include "db/metadatos.h"
#include "models/347/comunitario347.h"
#include "models/347/exporta347.h"
#include "models/347/fichero347.h"
#include "models/347/inmuebles347.h"
#include "support/error.h"
#include "support/fichero_salida.h"
#include "support/numeros.h"

namespace modelos {

const Diseno& DeclaranteVigente347() {
    using namespace aeat;
    // The lambda runs once, adding this model's fields after the shared identification fields.
    static const Diseno d = [] {
        auto campos = IdentificacionDeclarante("347");
        // The layout runs: NumeroDeclarados 136-144, SignoTotal 145, ImporteTotal 146-160,
        // NumeroInmuebles 161-169, then the rentals sign and amount to 185. Blanks follow from 186
        // to 390, NifRepresentante fills 391-399, blanks 400-487 and Sello 488-500.
        campos.insert(campos.end(),
                      {
                          Num("NumeroDeclarados", 136, 9),
                          campo::Signo("SignoTotal", 145),
                          Importe("ImporteTotal", 146, 15).ConSigno("SignoTotal"),
                          Num("NumeroInmuebles", 161, 9),
                          campo::Signo("SignoArrendamientos", 170),
                          Importe("ImporteArrendamientos", 171, 15).ConSigno("SignoArrendamientos"),
                          Reservado("Blancos186", 186, 205),
                          An("NifRepresentante", 391, 9),
                          Reservado("Blancos400", 400, 88),
                          Reservado("Sello", 488, 13),
                      });
        return Diseno(500, std::move(campos));
    }();
    return d;
}

// The declared record as far as the program fills it; the amounts between
// are read as the classic writer puts them.
const Diseno& DeclaradoVigente347(std::string_view diseno) {
    using namespace aeat;
    // The flag adds the six-digit ConvocatoriaBdns at 300-305. Without it, positions 300-500 stay
    // reserved.
    const auto campos = [](bool bdns) {
        std::vector<Campo> c = {
            campo::Constante("TipoRegistro", 1, "2"),
            campo::Constante("Modelo", 2, "347"),
            Num("Ejercicio", 5, 4),
            // Written by the classic record's writer, with its normalisation.
            Codigo("NifDeclarante", 9, 9),
            Codigo("NifDeclarado", 18, 9),
            Codigo("NifRepresentante", 27, 9),
            Codigo("Nombre", 36, 40),
            campo::Constante("TipoHoja", 76, "D"),
            Num("Provincia", 77, 2),
            Codigo("Pais", 79, 2),
            Reservado("Blanco81", 81, 1),
            Codigo("Clave", 82, 1),
            campo::Signo("SignoImporte", 83),
            Importe("Importe", 84, 15).ConSigno("SignoImporte"),
            Codigo("Seguro", 99, 1),
            Codigo("Arrendamiento", 100, 1),
            Importe("Metalico", 101, 15),
            campo::Signo("SignoTransmisiones", 116),
            Importe("Transmisiones", 117, 15).ConSigno("SignoTransmisiones"),
            Num("EjercicioMetalico", 132, 4),
        };
        // Each quarter block is 32 positions: sign at pos, amount pos+1 to pos+15, transmissions
        // sign pos+16, transmissions amount pos+17 to pos+31. The blocks start at 136, 168, 200
        // and 232, and the last ends at 263.
        int pos = 136;
        for (const char* t : {"1T", "2T", "3T", "4T"}) {
            const std::string s(t);
            c.push_back(campo::Signo("Signo" + s, pos));
            c.push_back(Importe("Importe" + s, pos + 1, 15).ConSigno("Signo" + s));
            c.push_back(campo::Signo("SignoTransmisiones" + s, pos + 16));
            c.push_back(
                Importe("Transmisiones" + s, pos + 17, 15).ConSigno("SignoTransmisiones" + s));
            pos += 32;
        }
        c.push_back(Codigo("NifComunitario", 264, 17));
        c.push_back(Codigo("CriterioCaja", 281, 1));
        c.push_back(Codigo("SujetoPasivo", 282, 1));
        c.push_back(Codigo("DepositoAduanero", 283, 1));
        c.push_back(campo::Signo("SignoCriterioCaja", 284));
        c.push_back(Importe("ImporteCriterioCaja", 285, 15).ConSigno("SignoCriterioCaja"));
        if (bdns) {
            c.push_back(Num("ConvocatoriaBdns", 300, 6));
            c.push_back(Reservado("Blancos306", 306, 195));
        } else {
            c.push_back(Reservado("Blancos300", 300, 201));
        }
        return c;
    };
    // Both layouts are built on the first call, and only the exact name "DR347e25" returns the one
    // with the convocatoria field.
    static const Diseno e14(500, campos(false));
    static const Diseno e25(500, campos(true));
    return diseno == "DR347e25" ? e25 : e14;
}

// The property record of a leased business premises, the same in both orders.
const Diseno& InmuebleVigente347() {
    using namespace aeat;
    // TipoHoja "I" sits at 76, blanks fill 77-98, the sign is at 99 and the amount at 100-114. The
    // property fields follow from 115, and Blancos334 runs to 500.
    static const Diseno d(500, {
                                   campo::Constante("TipoRegistro", 1, "2"),
                                   campo::Constante("Modelo", 2, "347"),
                                   Num("Ejercicio", 5, 4),
                                   An("NifDeclarante", 9, 9),
                                   An("NifArrendatario", 18, 9),
                                   An("NifRepresentante", 27, 9),
                                   An("NombreArrendatario", 36, 40),
                                   campo::Constante("TipoHoja", 76, "I"),
                                   Reservado("Blancos77", 77, 22),
                                   campo::Signo("SignoOperacion", 99),
                                   Importe("ImporteOperacion", 100, 15).ConSigno("SignoOperacion"),
                                   Num("Situacion", 115, 1),
                                   An("ReferenciaCatastral", 116, 25),
                                   An("TipoVia", 141, 5),
                                   An("NombreVia", 146, 50),
                                   // "NUM", "KM." or "S/N", as the design lists them.
                                   Codigo("TipoNumeracion", 196, 3),
                                   An("Numero", 199, 5),
                                   An("Calificador", 204, 3),
                                   An("Bloque", 207, 3),
                                   An("Portal", 210, 3),
                                   An("Escalera", 213, 3),
                                   An("Planta", 216, 3),
                                   An("Puerta", 219, 3),
                                   An("Complemento", 222, 40),
                                   An("Localidad", 262, 30),
                                   An("Municipio", 292, 30),
                                   An("CodigoMunicipio", 322, 5),
                                   An("Provincia", 327, 2),
                                   An("CodigoPostal", 329, 5),
                                   Reservado("Blancos334", 334, 167),
                               });
    return d;
}

const FormatoFichero& Formato347Vigente(std::string_view diseno) {
    // The two formats differ only in their name and in the declared layout chosen by that name.
    const auto formato = [](const char* nombre) {
        // The declarant's totals: the sum of the declared amounts (with their
        // signs) and the number of declared records; the property records'
        // count and the sum of their rents.
        return FormatoFichero{std::string("modelo 347, diseño ") + nombre,
                              Separacion::Lineas,
                              {{"declarante", {&DeclaranteVigente347()}, Repeticion::Uno},
                               {"declarado", {&DeclaradoVigente347(nombre)}, Repeticion::Varios},
                               {"inmueble", {&InmuebleVigente347()}, Repeticion::Varios}},
                              {{"ImporteTotal", {{"Importe", 1}}, "declarado"},
                               {"ImporteArrendamientos", {{"ImporteOperacion", 1}}, "inmueble"}},
                              {{"NumeroDeclarados", "declarado"}, {"NumeroInmuebles", "inmueble"}}};
    };
    static const FormatoFichero e14 = formato("DR347e14");
    static const FormatoFichero e25 = formato("DR347e25");
    return diseno == "DR347e25" ? e25 : e14;
}

std::string DeclaranteVigente347(int anio, const std::string& nif, const std::string& nombre,
                                 const DeclaracionVigente347& d, long long declarados, double total,
                                 long long inmuebles, double alquileres) {
    Registro e(DeclaranteVigente347());
    // EscribeDeclaracionAnual fills the identification part from the page's contact and
    // declaration fields.
    EscribeDeclaracionAnual(e, "347", anio, nif, nombre, d);
    e.Numero("NumeroDeclarados", declarados)
        .Importe("ImporteTotal", total)
        .Numero("NumeroInmuebles", inmuebles)
        .Importe("ImporteArrendamientos", alquileres);
    return e.Contenido();
}

std::string DeclaradoVigente347(std::string_view diseno, const std::string& clasico) {
    std::string r = clasico;
    // Offset 299 is position 300, the ConvocatoriaBdns field, which is written as six zeros over
    // what the classic writer put there. DR347e14 records are returned unchanged.
    if (diseno == "DR347e25") r.replace(299, 6, "000000");
    return r;
}

std::vector<std::string> Registros347Vigente(db::Conexion& con, const Parametros347& p,
                                             const std::string& diseno,
                                             const std::string& nifEmpresa,
                                             const std::string& nombreEmpresa,
                                             const std::vector<Inmueble>& inmuebles) {
    const int anio = AnioEjercicio347(p.Ejercicio);
    // The register is read before the declared rows: one query at a time.
    const Arrendamientos347 a = Arrendamientos(con, p, anio, nifEmpresa, inmuebles);
    const std::string tabla = con.TablaExistente(kAuxiliar347);
    auto q = con.Selecciona("SELECT * FROM " + db::Cita(tabla) + con.OrdenIndice(tabla, "Indice"));
    Totales347 totales;
    // Slot 0 is an empty placeholder for the declarant record, which needs the totals.
    std::vector<std::string> registros(1);
    while (q.Siguiente()) {
        const FilaAuxiliar347 fila = LeeFilaAuxiliar347(q);
        if (!AlcanzaUmbral347(fila.Importe, p.Cantidad)) continue;
        // A split row yields two records, and both are counted. Example: a row of 1500.00 with
        // 1000.00 rent adds 2 to Declarados and 150000 to Centimos.
        for (const ParteDeclarada347& parte : PartesDeclarado347(fila, a)) {
            totales.Suma(parte.fila.Importe);
            // The order of steps: the classic record, then the DR347e25 zeros, then the move of a
            // community operator's fields.
            std::string r = SituaOperadorComunitario347(
                DeclaradoVigente347(diseno, RegistroDeclarado347(anio, nifEmpresa, parte.fila)),
                parte.fila);
            // Offset 99 is position 100, the Arrendamiento field.
            if (parte.local) r[99] = 'X';
            registros.push_back(std::move(r));
        }
    }
    // The property records go after every declared record.
    registros.insert(registros.end(), a.registros.begin(), a.registros.end());
    const DeclaracionVigente347 d{p.Telefono, p.Persona, p.NumeroDeclaracion, p.Tipo,
                                  p.NumeroAnterior};
    // The declarant is written last, over the placeholder, with the property count taken from the
    // records built.
    registros.front() = DeclaranteVigente347(anio, nifEmpresa, nombreEmpresa, d, totales.Declarados,
                                             static_cast<double>(totales.Centimos) / 100,
                                             static_cast<long long>(a.registros.size()),
                                             static_cast<double>(a.centimos) / 100);
    return registros;
}

std::filesystem::path EscribeFichero347Vigente(db::Conexion& con, const Parametros347& p,
                                               const std::string& diseno,
                                               const std::string& nifEmpresa,
                                               const std::string& nombreEmpresa,
                                               const std::vector<Inmueble>& inmuebles) {
    const auto destino = p.DirExportacion / ("OP" + p.Ejercicio + ".vigente.347");
    std::vector<std::string> registros;
    try {
        // Any Error while building is rethrown with the destination path, before the file is
        // opened.
        registros = Registros347Vigente(con, p, diseno, nifEmpresa, nombreEmpresa, inmuebles);
    } catch (const Error& e) {
        throw Error("No se ha generado el fichero " + destino.string() + ": " + e.what());
    }
    // The lines are written only once every record exists, and Confirma finishes the file.
    FicheroSalida fichero(destino);
    for (const std::string& r : registros) fichero.Linea(r);
    fichero.Confirma();
    return destino;
}

}  // namespace modelos
