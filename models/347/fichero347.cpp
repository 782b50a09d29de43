/*
 * Turns the rows of the 347 scratch table into the classic file. Rows are read in index order,
 * rows below the threshold in cents are skipped, and one declared record is built per remaining
 * row while Totales347 gathers their count and cents. The declarant record is written first from
 * those totals, then the declared records, and SalidaFormateada is confirmed at the end. The year
 * parser, threshold test, row reader and record builders are also used by the design-in-force
 * writer.
 */
#include "models/347/fichero347.h"

#include <cmath>
#include <vector>

#include "db/metadatos.h"
#include "models/347/disenos347.h"
#include "models/347/exporta347.h"
#include "support/error.h"
#include "support/informe.h"
#include "support/nif_recortado.h"
#include "support/numeros.h"

namespace modelos {
namespace {

// Cash amounts are declared only above this figure.
constexpr double kLimiteEfectivo = 6000;

// An amount in whole cents, rounded as the amount fields round it.
long long Centimos347(double v) {
    // std::llround rounds to the nearest whole cent, so a product such as 29.999999 becomes 30
    // instead of being truncated to 29.
    return std::llround(RedondeaDec(2, v) * 100);
}

void AvisaNif(const std::string& nif, std::string_view campo, const std::string& titular,
              Informe& informe) {
    // The width comes from the declared design, so NIF_DECLARANTE is checked against that design's
    // 9 positions, as is NIF_DECLARADO.
    const int ancho = DisenoDeclarado347().Busca(campo).longitud;
    if (auto aviso = AvisoNifRecortado(nif, ancho, titular)) informe.Aviso(*aviso);
}

}  // namespace

FilaAuxiliar347 LeeFilaAuxiliar347(const db::Consulta& q) {
    FilaAuxiliar347 f;
    f.Clave = q.Texto("CLAVECODIGO");
    f.Nif = q.Texto("NIFDECLARADO");
    f.Nombre = q.Texto("NOMBRE");
    f.Provincia = q.Texto("CODIGOPROVINCIA");
    f.Pais = q.Texto("CODIGOPAIS");
    f.Importe = q.Doble("IMPORTE");
    f.Efectivo = q.Doble("EFECTIVO");
    const char* trimestres[] = {"Imp_1Tri", "Imp_2Tri", "Imp_3Tri", "Imp_4Tri"};
    // The quarter columns fill Trimestre[0] to Trimestre[3] in this order.
    for (int t = 0; t < 4; ++t) f.Trimestre[t] = q.Doble(trimestres[t]);
    f.CriCaja = q.Doble("Imp_Cri_Caja");
    f.OpCriCaja = q.Logico("Op_Cri_Caja");
    f.OpSujPas = q.Logico("Op_Suj_Pas");
    return f;
}

int AnioEjercicio347(const std::string& ejercicio) {
    // "2024" and "7" pass. "", "20245", "24a" and "-1" throw. At most four digits keeps std::stoi
    // far from overflow.
    const bool digitos = !ejercicio.empty() && ejercicio.size() <= 4 &&
                         ejercicio.find_first_not_of("0123456789") == std::string::npos;
    if (!digitos) throw Error("El ejercicio \"" + ejercicio + "\" no es un año válido.");
    return std::stoi(ejercicio);
}

void Totales347::Suma(double importe) {
    // The count and the cents move together. For example, Suma(10.10) then Suma(20.20) gives
    // Declarados 2 and Centimos 3030.
    ++Declarados;
    Centimos += Centimos347(importe);
}

bool AlcanzaUmbral347(double importe, double cantidad) {
    // Comparing in cents means 3005.99 (300599) does not reach a threshold of 3006 (300600), while
    // 3006.00 does.
    return Centimos347(importe) >= Centimos347(cantidad);
}

std::string RegistroDeclarante347(int anio, const std::string& nif, const std::string& nombre,
                                  const Totales347& t) {
    Registro r(DisenoDeclarante347());
    r.Numero("EJERCICIO", anio).Texto("NIF_DECLARANTE", nif).Texto("NOMBRE_DECLARANTE", nombre);
    r.Numero("NUMERO_DECLARADOS", t.Declarados);
    // The integer cents are turned back into euros only here, so 3030 is written as 30.30.
    r.Importe("IMPORTE_TOTAL", static_cast<double>(t.Centimos) / 100);
    return r.Contenido();
}

std::string RegistroDeclarado347(int anio, const std::string& nifDeclarante,
                                 const FilaAuxiliar347& f) {
    Registro r(DisenoDeclarado347());
    // Every field write sits inside the try, so any Error is rethrown naming the party's NIF and
    // key.
    try {
        r.Numero("EJERCICIO", anio);
        r.Texto("NIF_DECLARANTE", nifDeclarante);
        r.Texto("NIF_DECLARADO", f.Nif);
        r.Texto("NOMBRE", f.Nombre);
        r.Texto("CODIGO_PROVINCIA", f.Provincia);
        r.Texto("CLAVE_OPERACION", f.Clave);
        r.Importe("IMPORTE", f.Importe);
        // The year of the cash amounts goes with them: an amount without its
        // year is a record the agency refuses.
        if (f.Efectivo > kLimiteEfectivo)
            r.Importe("IMPORTE_METALICO", f.Efectivo).Numero("EJERCICIO_METALICO", anio);
        const char* importes[] = {"IMPORTE_1T", "IMPORTE_2T", "IMPORTE_3T", "IMPORTE_4T"};
        // A missing quarter is written as 0.
        for (int t = 0; t < 4; ++t) r.Importe(importes[t], f.Trimestre[t].value_or(0));
        r.Marca("CRITERIO_CAJA", f.OpCriCaja).Marca("SUJETO_PASIVO", f.OpSujPas);
        r.Importe("IMPORTE_CRITERIO_CAJA", f.CriCaja.value_or(0));
    } catch (const Error& e) {
        throw Error("No se puede escribir el declarado " + f.Nif + " (clave " + f.Clave +
                    ") en el modelo 347: " + e.what() + ".");
    }
    return r.Contenido();
}

std::filesystem::path EscribeFichero347(db::Conexion& con, const Parametros347& p,
                                        const std::string& nifEmpresa,
                                        const std::string& nombreEmpresa, Informe& informe) {
    // An invalid year throws before any query is run.
    const int anio = AnioEjercicio347(p.Ejercicio);
    const std::string tabla = con.TablaExistente(kAuxiliar347);
    auto q = con.Selecciona("SELECT * FROM " + db::Cita(tabla) + con.OrdenIndice(tabla, "Indice"));

    // The declarant NIF is warned about once, before the rows.
    AvisaNif(nifEmpresa, "NIF_DECLARANTE", "de la empresa " + nombreEmpresa, informe);
    // The declarant record comes first and sums up the others: they are built first.
    Totales347 totales;
    std::vector<std::string> declarados;
    while (q.Siguiente()) {
        const FilaAuxiliar347 fila = LeeFilaAuxiliar347(q);
        // A skipped row is neither written, counted nor totalled, so the declarant's figures match
        // the records in the file.
        if (!AlcanzaUmbral347(fila.Importe, p.Cantidad)) continue;
        // If this throws, no output file has been opened yet.
        declarados.push_back(RegistroDeclarado347(anio, nifEmpresa, fila));
        AvisaNif(fila.Nif, "NIF_DECLARADO",
                 "del declarado " + fila.Nombre + " (clave " + fila.Clave + ")", informe);
        totales.Suma(fila.Importe);
    }

    // The name uses the year text as typed: "2024" gives OP2024.347.
    SalidaFormateada fichero(Formato347(), p.DirExportacion / ("OP" + p.Ejercicio + ".347"));
    fichero.Registro(RegistroDeclarante347(anio, nifEmpresa, nombreEmpresa, totales));
    for (const auto& registro : declarados) fichero.Registro(registro);
    return fichero.Confirma();
}

}  // namespace modelos
