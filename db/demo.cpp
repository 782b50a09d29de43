/*
 * Writes a demonstration data directory: a master database with the companies and currencies, then
 * one database per company with its chart of accounts, work centres, journals and a year of issued
 * and received invoice registers. GeneraDemo refuses a directory that already holds any .MDB. It
 * fills the master without a transaction and each company inside one Transaccion confirmed after
 * its registers. The register lines come from Generador, which numbers them and derives the VAT,
 * surcharge, withholding and total amounts. LlenaRegistros drives it from a seeded mt19937, so a
 * company's amounts follow from its Escala.
 */
#include "db/demo.h"

#include <cmath>
#include <random>

#include "support/error.h"
#include "support/fecha.h"
#include "support/nif.h"
#include "support/texto.h"

namespace modelos::db {

namespace {

// Appended to "CREATE TABLE <name>", so both registers share one layout: three slots each for
// base, rate and amounts, of which Generador fills only the first.
const char* const kRegistro =
    "(registroi VARCHAR(10), Fecha DATETIME, Factura VARCHAR(40), Centro VARCHAR(6), "
    "Diario VARCHAR(6), Cuenta_I VARCHAR(15), Cif VARCHAR(20), Nombre VARCHAR(60), "
    "TipoOperacion INTEGER, Base1 DOUBLE, Base2 DOUBLE, Base3 DOUBLE, Iva1 DOUBLE, Iva2 DOUBLE, "
    "Iva3 DOUBLE, Imp_Iva1 DOUBLE, Imp_Iva2 DOUBLE, Imp_Iva3 DOUBLE, Rec1 DOUBLE, Rec2 DOUBLE, "
    "Rec3 DOUBLE, Imp_Rec1 DOUBLE, Imp_Rec2 DOUBLE, Imp_Rec3 DOUBLE, Exenta DOUBLE, "
    "TOTAL DOUBLE, Efectivo DOUBLE, OperaTerceros BIT NOT NULL DEFAULT 0, "
    "CRITERIO_CAJA BIT NOT NULL DEFAULT 0, CRI_CAJA_PTECOBRO DOUBLE, LiqTrimestre INTEGER, "
    "Ticket_Ini INTEGER, Ticket_Fin INTEGER, BaseRet DOUBLE, Ret DOUBLE, Imp_Ret DOUBLE, "
    "IvaDeducible BIT NOT NULL DEFAULT 0)";

// A customer or supplier account as it goes both into PlanContable and into the register lines.
struct Tercero {
    const char* cuenta;
    const char* cif;
    const char* nombre;
    const char* postal;
    long long provincia;  // 0: none
    const char* pais;     // nullptr: Spain
};

const Tercero kClientes[] = {
    {"43000001", "B-46123451", "Restaurante La Albufera, S.L.", "46012", 46, nullptr},
    // Deliberately wrong (the check digit should be 6), so that a review of the
    // demo shows what a finding looks like.
    {"43000002", "A28765432", "Hoteles Levante, S.A.", "03501", 3, nullptr},
    {"43000003", "12345678Z", "José Martínez Ñúñez", "46870", 0, nullptr},
    {"43000004", "B.12.345.674", "Cafetería Çiutat Vella, S.L.", "12001", 12, nullptr},
    {"43000005", "FR12345678901", "Bistrot Lyonnais SARL", "", 0, "FR"},
    {"43000006", "E98123458", "Comunidad de Bienes El Cabanyal", "46011", 0, nullptr},
};

const Tercero kProveedores[] = {
    {"40000001", "B46987657", "Distribuciones Peña Hermanos, S.L.", "46019", 46, nullptr},
    {"40000002", "A08123457", "Cervecera del Mediterráneo, S.A.", "08005", 8, nullptr},
    {"40000003", "DE123456789", "Küchentechnik GmbH", "", 0, "DE"},
    {"41000001", "B97611313", "Inmuebles Ruzafa, S.L.", "46004", 46, nullptr},
    {"41000002", "22334455Y", "Asesoría Fiscal Ortega", "46001", 46, nullptr},
    // Professionals of models 111 and 190: one starting the activity (7 %),
    // one at a rate that tells no subkey of key G (19 %).
    {"41000003", "24356781B", "Arquitectura Benlloch Puig", "46002", 46, nullptr},
    {"41000004", "53128796S", "Traducciones Ribera Müller", "12003", 12, nullptr},
};

// Rounds to the cent: 3.14159 gives round(314.159) = 314, so 3.14.
double Centimos(double v) {
    return std::round(v * 100.0) / 100.0;
}

// Writes lines into one register table; each generator keeps its own count, so the two tables are
// numbered independently from 000001.
class Generador {
  public:
    Generador(Conexion& con, const char* tabla) : con_(con), tabla_(tabla) {}

    // One register line; `tipo` is the kind of operation.
    void Linea(const Fecha& fecha, const Tercero& t, int tipo, double base, double iva, double rec,
               int liq, bool criterioCaja = false, double efectivo = 0, double exenta = 0,
               double ret = 0, bool deducible = true, long long ticketIni = 0,
               long long ticketFin = 0) {
        ++n_;
        // Each amount is rounded on its own before the total is summed. For base 1800 at 21 % with
        // 19 % withheld: 378 of VAT, 342 withheld, total 1800 + 378 - 342 = 1836.
        double impIva = Centimos(base * iva / 100.0);
        double impRec = Centimos(base * rec / 100.0);
        double impRet = Centimos(base * ret / 100.0);
        double total = Centimos(base + impIva + impRec + exenta - impRet);
        std::string id = std::to_string(1000000 + n_).substr(1);
        // The placeholders follow kRegistro column by column; the literal zeros fill the second
        // and third slots. Every third line goes to centre 02, the others to 01. tabla_[8] is the
        // letter after "Facturas", 'E' for FacturasEmitidas, which picks journal VEN, else COM.
        // OperaTerceros is always 1, and the pending amount is half the total under the cash
        // criterion, NULL otherwise.
        con_.Ejecuta(std::string("INSERT INTO ") + tabla_ +
                         " VALUES(?,?,?,?,?,?,?,?,?,?,0,0,?,0,0,?,0,0,?,0,0,?,0,0,?,?,?,?,?,?,?,?,"
                         "?,?,?,?,?)",
                     {id,
                      FechaIso(fecha),
                      std::string("F/") + id,
                      std::string(n_ % 3 ? "01" : "02"),
                      std::string(tabla_[8] == 'E' ? "VEN" : "COM"),
                      std::string(t.cuenta),
                      std::string(t.cif),
                      std::string(t.nombre),
                      static_cast<long long>(tipo),
                      base,
                      iva,
                      impIva,
                      rec,
                      impRec,
                      exenta,
                      total,
                      efectivo,
                      1LL,
                      criterioCaja ? 1LL : 0LL,
                      criterioCaja ? Valor(Centimos(total / 2)) : Valor(),
                      static_cast<long long>(liq),
                      ticketIni,
                      ticketFin,
                      ret ? base : 0.0,
                      ret,
                      impRet,
                      deducible ? 1LL : 0LL});
    }

  private:
    // Held by reference: the connection must outlive the generator.
    Conexion& con_;
    // Not copied: it points at the text the caller passes, here a literal.
    const char* tabla_;
    int n_ = 0;
};

void CreaRegistro(Conexion& con, const char* tabla) {
    con.Ejecuta(std::string("CREATE TABLE ") + tabla + kRegistro);
    // The unique index on registroi is declared WITH PRIMARY, which makes it the table's primary
    // key in Jet's DDL.
    con.Ejecuta(std::string("Create Unique Index [Indice] on [") + tabla +
                "] (registroi) With Primary");
}

// A valid CIF of a limited company for the demo company `codigo` (2 on).
std::string CifDemo(long long codigo) {
    // The number gets a trailing digit that is then replaced by the check character CompruebaNif
    // expects: for code 2 the text is "B46000020" before its last character is replaced.
    std::string cif = "B" + std::to_string(4600000 + codigo) + "0";
    cif.back() = CompruebaNif(cif).esperado;
    return cif;
}

void LlenaMaestro(Conexion& con, int empresas, int anio) {
    const std::string a = std::to_string(anio);
    // Company 1 gets fixed values; codes 2 to `empresas` follow with a generated CIF and name, so
    // a count below 2 writes only company 1. Every company has the year `anio` and closes on 31
    // December.
    con.Ejecuta("INSERT INTO Empresas VALUES(1, " + a +
                ", 'B-46000014', 'Demostraciones Hosteleras, S.L.', '" + a +
                "-12-31', 1, 8, 'CL', 'Avenida del Puerto', '112', NULL, '3', 'B', '963456789', "
                "'València', 'Valencia', '46023')");
    for (long long codigo = 2; codigo <= empresas; ++codigo)
        con.Ejecuta(
            "INSERT INTO Empresas VALUES(?, " + a + ", ?, ?, '" + a +
                "-12-31', 1, 8, 'CL', 'Calle de la Paz', '1', NULL, '2', 'A', "
                "'963000000', 'València', 'Valencia', '46003')",
            {codigo, CifDemo(codigo), "Demostraciones " + std::to_string(codigo) + ", S.L."});
    con.Ejecuta("INSERT INTO Divisas VALUES(1, 2, 'Euro'), (2, 0, 'Peseta')");
}

void LlenaPlan(Conexion& con) {
    // A province of 0 and a missing country are stored as NULL rather than as 0 or an empty text;
    // NCC, Domicilio and Poblacion stay NULL for third parties.
    auto cuenta = [&](const Tercero& t) {
        con.Ejecuta("INSERT INTO PlanContable VALUES(?,?,NULL,?,?,?,NULL,NULL)",
                    {std::string(t.cuenta), std::string(t.nombre), std::string(t.postal),
                     t.provincia ? Valor(t.provincia) : Valor(),
                     t.pais ? Valor(std::string(t.pais)) : Valor()});
    };
    for (const auto& t : kClientes) cuenta(t);
    for (const auto& t : kProveedores) cuenta(t);
    // The bank accounts carry their account number in NCC; the cash account has none.
    con.Ejecuta(
        "INSERT INTO PlanContable VALUES('57200001','Banco de Valencia c/c','21001234560200123456',"
        "NULL,NULL,NULL,NULL,NULL), ('57200002','Caja Rural c/c','30580001120123456789',"
        "NULL,NULL,NULL,NULL,NULL), ('57000000','Caja, euros',NULL,NULL,NULL,NULL,NULL,NULL)");
    con.Ejecuta(
        "INSERT INTO CentrosTrabajo VALUES('01','Central València'), ('02','Delegación Alacant')");
    con.Ejecuta(
        "INSERT INTO Diarios VALUES('VEN','Ventas'), ('COM','Compras'), ('GEN','Operaciones "
        "diversas')");
}

// How many lines a company's registers get each month; the seed makes each company differ.
struct Escala {
    unsigned semilla;
    int emitidas, recibidas;
};

void LlenaRegistros(Conexion& con, const Escala& escala, int anio) {
    std::mt19937 azar(escala.semilla);
    auto importe = [&](double desde, double hasta) {
        return Centimos(std::uniform_real_distribution<double>(desde, hasta)(azar));
    };
    const double tipos[] = {21, 10, 4};
    const double recargos[] = {5.2, 1.4, 0.5};
    Generador emitidas(con, "FacturasEmitidas");
    Generador recibidas(con, "FacturasRecibidas");
    long long ticket = 1;
    for (int mes = 1; mes <= 12; ++mes) {
        // The quarter of the month: (1 + 2) / 3 = 1, (4 + 2) / 3 = 2, (12 + 2) / 3 = 4.
        int liq = (mes + 2) / 3;
        for (int k = 0; k < escala.emitidas; ++k) {
            // Issued invoices step a week apart and wrap within the month: with k = 5 in a 30-day
            // month the day is 1 + 35 % 30 = 6.
            Fecha f{anio, mes, 1 + (k * 7) % DiasMes(mes, anio)};
            // Customers are taken in turn; when k % 6 is 4 the foreign one comes up and goes down
            // the exempt branch.
            const Tercero& c = kClientes[k % std::size(kClientes)];
            int i = k % 3;
            bool conRecargo = k % 5 == 0;
            if (c.pais) {
                // An intra-community delivery is exempt: no base, no rate.
                emitidas.Linea(f, c, 1, 0, 0, 0, liq, false, 0, importe(300, 5000));
                // The taxed line is skipped, so a foreign customer's turn gives one exempt line
                // only.
                continue;
            }
            // The rate index is k % 3; a surcharge applies when k % 5 is 0, the cash criterion
            // when k % 11 is 0, a cash payment when k % 4 is 0 and an exempt part when k % 9 is 0.
            emitidas.Linea(f, c, 0, importe(100, 4000), tipos[i], conRecargo ? recargos[i] : 0, liq,
                           k % 11 == 0, k % 4 == 0 ? importe(10, 900) : 0,
                           k % 9 == 0 ? importe(10, 300) : 0);
        }
        // A ticket summary line per month.
        emitidas.Linea(Fecha{anio, mes, DiasMes(mes, anio)}, kClientes[2], 0, importe(500, 2000),
                       10, 0, liq, false, 0, 0, 0, true, ticket, ticket + 199);
        // Each month's ticket range takes the next 200 numbers: 1 to 200 in January, 201 to 400 in
        // February.
        ticket += 200;
        for (int k = 0; k < escala.recibidas; ++k) {
            // Received invoices start on day 2 and stay off the last day: in a 28-day February the
            // day is 2 + (k * 5) % 26, from 2 to 27.
            Fecha f{anio, mes, 2 + (k * 5) % (DiasMes(mes, anio) - 2)};
            // Only the first three suppliers appear here, the third of them foreign; the others
            // get their own fixed lines below.
            const Tercero& p = kProveedores[k % 3];
            // Operation kinds 4 and 6 appear only when a month has more than 8 and more than 12
            // received lines: the full demo's 15 does, the small companies' 3 do not. A line with
            // k % 8 equal to 3 is written as not deductible.
            int tipo = p.pais ? 1 : (k == 7 ? 4 : (k == 11 ? 6 : 0));
            // The VAT of an intra-community acquisition is self-assessed at the general rate.
            recibidas.Linea(f, p, tipo, importe(50, 3000), p.pais ? tipos[0] : tipos[k % 3], 0, liq,
                            k % 13 == 0, 0, 0, 0, k % 8 != 3);
        }
        // Every month brings a line of kind 2 from the property supplier, base 1800 at 21 % with
        // 19 % withheld, and one of kind 3 from the adviser with 15 % withheld.
        recibidas.Linea(Fecha{anio, mes, 1}, kProveedores[3], 2, 1800, 21, 0, liq, false, 0, 0, 19);
        recibidas.Linea(Fecha{anio, mes, 15}, kProveedores[4], 3, importe(200, 600), 21, 0, liq,
                        false, 0, 0, 15);
        // Fixed amounts, so that the random lines above stay as they were.
        if (mes % 3 == 2)
            recibidas.Linea(Fecha{anio, mes, 20}, kProveedores[5], 3, 850, 21, 0, liq, false, 0, 0,
                            7);
        // March and October add a line from the second professional at 19 %. With the 7 % lines of
        // months 2, 5, 8 and 11 above, these are the only lines of those two accounts.
        if (mes == 3 || mes == 10)
            recibidas.Linea(Fecha{anio, mes, 25}, kProveedores[6], 3, 400, 21, 0, liq, false, 0, 0,
                            19);
    }
}

// The first database of the directory, which the demo must not write over:
// its own two files are .MDB too, and the letter case of a data directory
// copied from Windows varies. Empty when there is none.
std::string DatosExistentes(const std::filesystem::path& directorio) {
    // A directory that cannot be listed leaves the loop empty and sets ec, which is then reported.
    // Extensions compare upper-cased, so "x.mdb" counts too.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(directorio, ec)) {
        if (Mayusculas(e.path().extension().string()) == ".MDB")
            return e.path().filename().string();
    }
    if (ec) throw Error("No se puede leer el directorio " + directorio.string() + ".");
    return {};
}

}  // namespace

void CreaTablasMaestro(Conexion& con) {
    con.Ejecuta(
        "CREATE TABLE Empresas(Codigo INTEGER, Ejercicio INTEGER, Cif VARCHAR(20), "
        "Nombre VARCHAR(60), Cierre DATETIME, CodigoMoneda INTEGER, NDig INTEGER, Capla "
        "VARCHAR(2), "
        "Via VARCHAR(40), Numero VARCHAR(5), Escalera VARCHAR(2), Piso VARCHAR(2), "
        "Puerta VARCHAR(2), Telefono VARCHAR(15), Municipio VARCHAR(40), Provincia VARCHAR(30), "
        "CPostal VARCHAR(5))");
    // One master row per company and fiscal year, keyed by the pair.
    con.Ejecuta(
        "Create Unique Index [Codigo y Ejercicio] on [Empresas] (Codigo,Ejercicio) With Primary");
    con.Ejecuta("CREATE TABLE Divisas(codigo INTEGER, decimales INTEGER, Nombre VARCHAR(30))");
    con.Ejecuta("Create Unique Index [Codigos] on [Divisas] (codigo) With Primary");
}

void CreaTablasEmpresa(Conexion& con) {
    CreaRegistro(con, "FacturasEmitidas");
    CreaRegistro(con, "FacturasRecibidas");
    con.Ejecuta(
        "CREATE TABLE PlanContable(Cuenta VARCHAR(15), Titulo VARCHAR(60), NCC VARCHAR(20), "
        "C_Postal VARCHAR(5), COD_PROVINCIA INTEGER, COD_PAIS VARCHAR(3), Domicilio VARCHAR(40), "
        "Poblacion VARCHAR(30))");
    con.Ejecuta("Create Unique Index [Cuenta] on [PlanContable] (Cuenta) With Primary");
    con.Ejecuta("CREATE TABLE CentrosTrabajo(CENTRO VARCHAR(6), NOMBRE VARCHAR(40))");
    // CentrosTrabajo gets a non-unique index on its name; Diarios gets a unique one on its code
    // without WITH PRIMARY.
    con.Ejecuta("Create  Index [Nombres] on [CentrosTrabajo] (NOMBRE) ");
    con.Ejecuta("CREATE TABLE Diarios(DIARIO VARCHAR(6), NOMBRE VARCHAR(40))");
    con.Ejecuta("Create Unique Index [Diarios] on [Diarios] (DIARIO) ");
}

void GeneraDemo(const std::filesystem::path& directorio, int empresas, int anio) {
    std::error_code ec;
    // The error of create_directories is ignored: is_directory decides, and it also accepts a
    // directory that already existed.
    std::filesystem::create_directories(directorio, ec);
    if (!std::filesystem::is_directory(directorio))
        throw Error("No se puede crear el directorio " + directorio.string() + ".");
    if (auto existente = DatosExistentes(directorio); !existente.empty())
        throw Error("El directorio " + directorio.string() + " ya tiene datos (" + existente +
                    "): los datos de demostración solo se escriben en un directorio sin bases "
                    "de datos.");
    auto maestro = Conexion::CreaNativa(directorio / "MAESTROS.MDB");
    CreaTablasMaestro(*maestro);
    LlenaMaestro(*maestro, empresas, anio);
    for (int codigo = 1; codigo <= empresas; ++codigo) {
        // Company files are named by a three-digit code and the year: code 1 in 2024 gives
        // "001-2024.MDB".
        std::string nombre =
            std::to_string(1000 + codigo).substr(1) + "-" + std::to_string(anio) + ".MDB";
        auto empresa = Conexion::CreaNativa(directorio / nombre);
        Transaccion t(*empresa);
        CreaTablasEmpresa(*empresa);
        LlenaPlan(*empresa);
        // Company 1 is the full demo; the others are small, for batches of many companies.
        LlenaRegistros(*empresa,
                       codigo == 1 ? Escala{2023, 25, 15}
                                   : Escala{2023u + static_cast<unsigned>(codigo), 4, 3},
                       anio);
        // Confirmed only after the registers. Company 1 gets 25 issued and 15 received lines a
        // month plus the fixed ones, seed 2023; company n gets 4 and 3, seed 2023 + n.
        t.Confirma();
    }
}

}  // namespace modelos::db
