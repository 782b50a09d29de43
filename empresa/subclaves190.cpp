/*
 * Keeps the 190 subkey of each account, per company, in the program's own store, and moves the
 * assignments to and from CSV. Every path into the store passes through Normaliza and Comprueba.
 * GuardaSubclaves checks the whole list before it opens the store for writing, and CsvASubclaves
 * checks every line, so ImportaSubclaves stores nothing from a file with any fault.
 * ExportaSubclaves writes what SubclavesDe reads, under the header that CsvASubclaves demands, so
 * an exported file can be imported back.
 */
#include "empresa/subclaves190.h"

#include "db/datos_propios.h"
#include "empresa/csv.h"
#include "support/error.h"
#include "support/fichero_salida.h"
#include "support/texto.h"

namespace modelos {
namespace {

constexpr const char* kCabecera = "cuenta;subclave";

// "1" is "01": a spreadsheet drops the leading zero.
Subclave190 Normaliza(Subclave190 s) {
    s.Cuenta = Recorta(s.Cuenta);
    s.Subclave = Recorta(s.Subclave);
    // Only a single character is padded: "3" becomes "03", while an empty subkey stays empty and
    // means that the assignment is removed.
    if (s.Subclave.size() == 1) s.Subclave = "0" + s.Subclave;
    return s;
}

std::string Comprueba(const Subclave190& s) {
    // An empty subkey passes, since it removes the assignment; an empty return means that the row
    // is fine.
    if (s.Cuenta.empty()) return "falta la cuenta";
    if (!s.Subclave.empty() && !SubclaveValida190(s.Subclave))
        return "la subclave \"" + s.Subclave + "\" no es de la clave G (01 a 08)";
    return {};
}

}  // namespace

bool SubclaveValida190(std::string_view s) {
    // Exactly two characters, "0" followed by a digit from 1 to 8: "09" and "010" fail.
    return s.size() == 2 && s[0] == '0' && s[1] >= '1' && s[1] <= '8';
}

std::vector<Subclave190> SubclavesDe(const std::filesystem::path& datos, int empresa) {
    // Opened without writing; when there is no own data yet, the result is an empty list.
    auto propios = db::DatosPropios::Abre(datos, false);
    if (!propios) return {};
    SQLite::Statement q(propios->Base(),
                        "SELECT cuenta, subclave FROM subclaves190 WHERE empresa = ? ORDER BY "
                        "cuenta");
    q.bind(1, empresa);
    std::vector<Subclave190> lista;
    while (q.executeStep())
        lista.push_back({q.getColumn(0).getString(), q.getColumn(1).getString()});
    return lista;
}

void GuardaSubclaves(const std::filesystem::path& datos, int empresa,
                     std::vector<Subclave190> subclaves, bool todas) {
    std::string errores;
    // Every row is normalised and checked before anything is written, and each fault is listed
    // with its row number counted from 1.
    for (std::size_t n = 0; n < subclaves.size(); ++n) {
        subclaves[n] = Normaliza(std::move(subclaves[n]));
        const std::string mal = Comprueba(subclaves[n]);
        if (!mal.empty())
            errores += "\n  fila " + std::to_string(n + 1) + " (cuenta " + subclaves[n].Cuenta +
                       "): " + mal + ".";
    }
    if (!errores.empty()) throw Error("No se ha guardado ninguna subclave:" + errores);
    // The store is opened for writing only once every row has passed.
    auto propios = db::DatosPropios::Abre(datos, true);
    propios->Cambia([&](SQLite::Database& db) {
        if (todas) {
            // With todas, all of the company's assignments are removed first, so accounts left out
            // of the list lose theirs.
            SQLite::Statement q(db, "DELETE FROM subclaves190 WHERE empresa = ?");
            q.bind(1, empresa);
            q.exec();
        }
        for (const Subclave190& s : subclaves) {
            // Each account's row is deleted before the insert, so an account named twice ends with
            // its last subkey, and an empty subkey leaves it with none.
            SQLite::Statement borra(db,
                                    "DELETE FROM subclaves190 WHERE empresa = ? AND cuenta = ?");
            borra.bind(1, empresa);
            borra.bind(2, s.Cuenta);
            borra.exec();
            if (s.Subclave.empty()) continue;
            // The values bind by position: company, account, subkey.
            SQLite::Statement q(db, "INSERT INTO subclaves190 VALUES (?, ?, ?)");
            q.bind(1, empresa);
            q.bind(2, s.Cuenta);
            q.bind(3, s.Subclave);
            q.exec();
        }
    });
}

std::string SubclavesACsv(const std::vector<Subclave190>& subclaves) {
    // Lines end in CR LF, and each field goes through CitaCsv.
    std::string csv = std::string(kCabecera) + "\r\n";
    for (const Subclave190& s : subclaves)
        csv += CitaCsv(s.Cuenta) + ";" + CitaCsv(s.Subclave) + "\r\n";
    return csv;
}

std::vector<Subclave190> CsvASubclaves(std::string_view texto) {
    const auto filas = FilasCsv(texto);
    if (CabeceraCsv(filas) != kCabecera)
        throw Error(std::string("La primera línea ha de ser la cabecera ") + kCabecera + ".");
    std::vector<Subclave190> subclaves;
    std::string errores;
    for (std::size_t n = 1; n < filas.size(); ++n) {
        const std::string linea = "\n  línea " + std::to_string(n + 1) + ", ";
        // A row with the wrong number of fields is reported and skipped; the later rows are still
        // checked, so one error lists every bad line.
        if (filas[n].size() != 2) {
            errores +=
                linea + "tiene " + std::to_string(filas[n].size()) + " campos y han de ser 2.";
            continue;
        }
        const Subclave190 s = Normaliza({filas[n][0], filas[n][1]});
        const std::string mal = Comprueba(s);
        if (!mal.empty()) errores += linea + mal + ".";
        subclaves.push_back(s);
    }
    if (!errores.empty()) throw Error("No se ha importado ninguna subclave:" + errores);
    return subclaves;
}

std::size_t ImportaSubclaves(const std::filesystem::path& datos, int empresa,
                             const std::filesystem::path& fichero) {
    std::vector<Subclave190> subclaves;
    try {
        // Reading and parsing errors get the file's path in front; those raised by GuardaSubclaves
        // pass unchanged.
        subclaves = CsvASubclaves(LeeCsv(fichero));
    } catch (const Error& e) {
        throw Error(fichero.string() + ": " + e.what());
    }
    const std::size_t n = subclaves.size();
    // Without todas, only the accounts in the file change. The count includes rows with an empty
    // subkey, which remove an assignment.
    GuardaSubclaves(datos, empresa, std::move(subclaves), false);
    return n;
}

std::size_t ExportaSubclaves(const std::filesystem::path& datos, int empresa,
                             const std::filesystem::path& fichero) {
    const auto subclaves = SubclavesDe(datos, empresa);
    FicheroSalida salida(fichero);
    salida.Bytes(SubclavesACsv(subclaves));
    salida.Confirma();
    // The count is of assignments and leaves out the header.
    return subclaves.size();
}

}  // namespace modelos
