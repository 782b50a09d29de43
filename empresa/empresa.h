#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/conexion.h"
#include "support/error.h"
#include "support/fecha.h"

namespace modelos {

// The company context shared by the pages: the one the company group selected last.
struct EmpresaActiva {
    std::string Nif;            // "Cif" reduced by SoloAlfanumericos
    int Decimales = 2;          // decimals of the company's currency
    int EjercicioPeriodos = 0;  // fiscal year of the pages with periods; 0 until set
};

// The row of `Empresas` located for a code and year.
struct DatosEmpresa {
    int Codigo = 0;
    int Ejercicio = 0;
    std::string Cif;
    std::string Nombre;
    Fecha Cierre;
    int CodigoMoneda = 0;
    int NDig = 0;
};

// Everything a page holds once its company has been selected: both databases
// open, the context filled. Exports receive it.
struct ContextoEmpresa {
    std::string DirDatos;  // data directory, ending in a separator
    std::shared_ptr<db::Conexion> BaseMaestro;
    std::shared_ptr<db::Conexion> BaseEmpresa;
    EmpresaActiva Empresa;
    DatosEmpresa Fila;
    std::string FiltroBancos;  // filter of the bank-account lookup (see FiltroCuentasBanco)
};

// Appends the directory separator when the text does not end in one ("\" or "/").
std::string CompletaDirectorio(const std::string& directorio);

// The file `nombre` inside `directorio`; when the exact name is not there, a
// file whose name differs only in letter case (Windows names on a case-sensitive disk).
std::filesystem::path FicheroEnDirectorio(const std::string& directorio, const std::string& nombre);

// "El directorio de trabajo de Vantora no existe." followed by the directory named.
Error ErrorDirectorioDeDatos(const std::string& directorio);

// "MAESTROS.MDB" of the data directory, opened. ErrorDirectorioDeDatos when
// the directory is missing; the layer's message when the file cannot be
// opened. `directorio` gains its final separator.
std::shared_ptr<db::Conexion> AbreBaseMaestro(std::string& directorio);

// Code formatted "000", "-", year formatted "0000", ".MDB": 007-2023.MDB.
std::string NombreBaseEmpresa(int codigo, int ejercicio);

// Locates the company; "Empresa inexistente." when there is no row, followed by
// why: no company has that code, or the years the company does have.
DatosEmpresa LocalizaEmpresa(db::Conexion& maestro, int codigo, int ejercicio);

// Decimals of a currency from `Divisas`; 2 when the currency is not there.
int DecimalesDivisa(db::Conexion& maestro, int codigoMoneda);

// First day of the fiscal year that ends on `cierre`.
Fecha FechaEjercicioAnterior(const Fecha& cierre);

// "Cuenta>=572" + NDig-3 zeros + " and Cuenta<=572" + NDig-3 nines (0 to 7 of them).
std::string FiltroCuentasBanco(int ndig);

// Codes of the companies of `Empresas` that have the fiscal year, ascending, each once.
std::vector<int> EmpresasDelEjercicio(db::Conexion& maestro, int ejercicio);

// The whole selection of a company for a page: master database, company row,
// context, company database. Throws modelos::Error with the program's messages.
// With `exclusiva` the company's store stays locked while the context lives
// (see db::Conexion::Abre).
ContextoEmpresa SeleccionaEmpresa(const std::string& dirDatos, int codigo, int ejercicio,
                                  bool exclusiva = false);

// Validates an export directory: "El directorio a exportar no existe." and the
// directory named when it is missing, a message naming it when it is something
// else (a file); returns it with its final separator.
std::string ValidaDirectorioExportacion(const std::string& directorio);

// "NCC" of the account of the chart of accounts whose "Cuenta" equals `cuenta`
// exactly; nullopt when there is no such account.
std::optional<std::string> NccDeCuenta(db::Conexion& empresa, const std::string& cuenta);

}  // namespace modelos
