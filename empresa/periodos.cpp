/*
 * Maps settlement period codes to names, dates and 340 declaration numbers, and reads which
 * periods the company's issued and received invoice registers have settled. CodigosLiquidados is
 * the single reader of settled codes, both for CargaPeriodos and for the Access shortcut in
 * CuentaInexistentes; a list remembered on the connection is parsed back instead of queried again.
 * AvisaPeriodosInexistentes gathers the counts of out-of-range codes from both registers into one
 * map before building its single warning.
 */
#include "empresa/periodos.h"

#include <algorithm>
#include <map>

#include "db/metadatos.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace modelos {

const std::array<std::string, 16>& NombresPeriodo() {
    static const std::array<std::string, 16> nombres = {"Primer Trimestre",
                                                        "Segundo Trimestre",
                                                        "Tercer Trimestre",
                                                        "Cuarto Trimestre",
                                                        "Enero",
                                                        "Febrero",
                                                        "Marzo",
                                                        "Abril",
                                                        "Mayo",
                                                        "Junio",
                                                        "Julio",
                                                        "Agosto",
                                                        "Septiembre",
                                                        "Octubre",
                                                        "Noviembre",
                                                        "Diciembre"};
    return nombres;
}

bool PeriodoExiste(long long codigo) {
    return (codigo >= 1 && codigo <= 4) || (codigo >= 11 && codigo <= 22);
}

std::string NombrePeriodo(int codigo) {
    if (codigo >= 1 && codigo <= 4) return NombresPeriodo()[codigo - 1];
    // Month codes come after the four quarters in the array: 11 - 7 = 4 is "Enero", and 22 - 7 =
    // 15 is "Diciembre".
    if (codigo >= 11 && codigo <= 22) return NombresPeriodo()[codigo - 7];
    return "Periodo " + std::to_string(codigo);
}

std::optional<int> CodigoPeriodo(const std::string& texto) {
    std::string t = Recorta(texto);
    // Digits are taken only as a code: a number that is no period, such as "0" or "5", gives
    // nullopt without the names being tried.
    if (auto n = TextoAEntero(t)) {
        if (PeriodoExiste(*n)) return static_cast<int>(*n);
        return std::nullopt;
    }
    const auto& nombres = NombresPeriodo();
    for (int i = 0; i < 16; ++i)
        if (Mayusculas(nombres[i]) == Mayusculas(t)) return i < 4 ? i + 1 : i + 7;
    return std::nullopt;
}

namespace {

// The settled periods of one register, in order. Finding them reads the whole
// register: for one read from an Access file, which does not change, they are
// kept for the next runs.
std::vector<int> CodigosLiquidados(db::Conexion& empresa, const std::string& tabla) {
    // The table name is put in capitals, so "FacturasEmitidas" and "facturasemitidas" share one
    // remembered list.
    const std::string clave = "periodos liquidados de " + Mayusculas(tabla);
    std::vector<int> codigos;
    if (auto guardados = empresa.Recordado(clave)) {
        // The remembered text is the codes joined by commas, as built below: "1,2,13" gives 1, 2
        // and 13. A find that returns npos is clamped to the size, so the last code is read too.
        for (std::size_t i = 0; i < guardados->size();) {
            const std::size_t fin = std::min(guardados->find(',', i), guardados->size());
            codigos.push_back(std::stoi(guardados->substr(i, fin - i)));
            i = fin + 1;
        }
        return codigos;
    }
    // distinct and order by give an ascending list without repeats, which CargaPeriodos relies on;
    // code 0 (not settled) is left out.
    auto q = empresa.Selecciona("SELECT distinct Liqtrimestre from " + tabla +
                                " where Liqtrimestre<>0 order by Liqtrimestre");
    std::string texto;
    while (q.Siguiente()) {
        codigos.push_back(static_cast<int>(q.Entero(0)));
        texto += (texto.empty() ? "" : ",") + std::to_string(codigos.back());
    }
    // Only a table that cannot be written is remembered, since a writable one may gain settled
    // codes later.
    if (!empresa.Escribible(tabla)) empresa.Recuerda(clave, texto);
    return codigos;
}

constexpr const char* kRegistros[] = {"facturasemitidas", "facturasrecibidas"};

// The codes that are no period, with their number of lines, added to `cuentas`.
// The codes are read as the gathering reads them (a whole number).
void CuentaInexistentes(db::Conexion& empresa, const std::string& tabla,
                        std::map<long long, long long>& cuentas) {
    // The settled codes of a register read from an Access file are kept: when
    // all of them are periods, the register need not be read again.
    if (empresa.EsAccess()) {
        const auto codigos = CodigosLiquidados(empresa, tabla);
        // When any remembered code is no period, the full count below still runs, because the
        // remembered list has the codes but not their line counts.
        if (std::all_of(codigos.begin(), codigos.end(), PeriodoExiste)) return;
    }
    const std::string codigo = "CAST(" + db::Cita("LiqTrimestre") + " AS INTEGER)";
    auto q =
        empresa.Selecciona("SELECT " + codigo + ", count(*) FROM " +
                           db::Cita(empresa.TablaExistente(tabla)) + " WHERE NOT (" + codigo +
                           " IN (0, 1, 2, 3, 4) OR " + codigo + " BETWEEN 11 AND 22) GROUP BY 1");
    while (q.Siguiente()) cuentas[q.Entero(0)] += q.Entero(1);
}

}  // namespace

std::vector<PeriodoLiquidado> CargaPeriodos(db::Conexion& empresa) {
    std::vector<PeriodoLiquidado> lista;
    // The issued codes arrive ascending and distinct, so the list starts out sorted.
    for (const int c : CodigosLiquidados(empresa, "facturasemitidas"))
        if (PeriodoExiste(c)) lista.push_back({c, NombrePeriodo(c)});
    for (const int c : CodigosLiquidados(empresa, "facturasrecibidas")) {
        if (!PeriodoExiste(c)) continue;
        auto igual = [c](const PeriodoLiquidado& p) { return p.codigo == c; };
        if (std::any_of(lista.begin(), lista.end(), igual)) continue;
        auto mayor = [c](const PeriodoLiquidado& p) { return p.codigo > c; };
        // Each new received code goes before the first larger one, which keeps the order: issued 1
        // and 3 with received 2 and 3 give 1, 2, 3.
        lista.insert(std::find_if(lista.begin(), lista.end(), mayor), {c, NombrePeriodo(c)});
    }
    return lista;
}

void AvisaPeriodosInexistentes(db::Conexion& empresa, Informe& informe) {
    std::map<long long, long long> cuentas;
    for (const char* tabla : kRegistros) CuentaInexistentes(empresa, tabla, cuentas);
    if (cuentas.empty()) return;
    long long lineas = 0;
    std::string codigos;
    // The map iterates by code, so the codes in the message are ascending, and the total covers
    // both registers.
    for (const auto& [codigo, n] : cuentas) {
        lineas += n;
        codigos += (codigos.empty() ? "" : ", ") + std::to_string(codigo);
    }
    // The wording agrees with the count: 1 gives "línea ... tiene ... no entra", and more give
    // "líneas", "tienen" and "entran".
    informe.Aviso(std::to_string(lineas) +
                  (lineas == 1 ? " línea de los registros de IVA de "
                               : " líneas de los registros de IVA de ") +
                  empresa.Ruta().string() + " tiene" + (lineas == 1 ? "" : "n") +
                  " un periodo de liquidación que no existe (" + codigos + "): no entra" +
                  (lineas == 1 ? "" : "n") + " en ningún periodo.");
}

std::pair<Fecha, Fecha> FechasPeriodo(int codigo, int anio) {
    if (codigo >= 1 && codigo <= 4) {
        // A quarter ends on month 3 × code and starts two months earlier: code 2 runs from 1 April
        // to day DiasMes(6, anio), 30 June.
        int ultimo = 3 * codigo;
        return {Fecha{anio, ultimo - 2, 1}, Fecha{anio, ultimo, DiasMes(ultimo, anio)}};
    }
    // Month codes 11-22 are months 1-12: code 14 covers the whole of April.
    int mes = codigo - 10;
    return {Fecha{anio, mes, 1}, Fecha{anio, mes, DiasMes(mes, anio)}};
}

std::string NumeroDeclaracion340(int ejercicio, int codigo) {
    std::string periodo;
    // The period part is the last month in two digits: quarter 4 gives "12" and month code 13
    // gives "03", so year 2024 with code 13 makes "3402024030001".
    if (codigo >= 1 && codigo <= 4)
        periodo = FormateaEntero(3 * codigo, 2);
    else if (codigo >= 11 && codigo <= 22)
        periodo = FormateaEntero(codigo - 10, 2);
    return "340" + FormateaEntero(ejercicio, 4) + periodo + "0001";
}

}  // namespace modelos
