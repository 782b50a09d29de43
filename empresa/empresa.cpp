/*
 * Finds a company in the master database and opens its per-year database. File names are resolved
 * inside the data directory, falling back to a match that ignores letter case. Export directories
 * are also checked here. SeleccionaEmpresa runs the steps in order: AbreBaseMaestro checks the
 * directory and completes it, then LocalizaEmpresa, then DecimalesDivisa and FiltroCuentasBanco,
 * and finally the company file named by NombreBaseEmpresa is opened. Failures throw modelos::Error
 * with a sentence the user can read. A missing company gets a second query that explains why no
 * row matched.
 */
#include "empresa/empresa.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "db/metadatos.h"
#include "support/error.h"
#include "support/motivo.h"
#include "support/numeros.h"
#include "support/texto.h"

namespace fs = std::filesystem;

namespace modelos {

namespace {

bool TerminaEnSeparador(const std::string& d) {
    return !d.empty() && (d.back() == '\\' || d.back() == '/');
}

// The error_code overload makes a missing or unreadable path give false instead of throwing, and
// empty text is never a directory.
bool ExisteDirectorio(const std::string& d) {
    std::error_code ec;
    return !d.empty() && fs::is_directory(fs::path(d), ec);
}

// The fixed sentence first, as the user knows it, then the directory it is about.
std::string ConDirectorio(const std::string& frase, const std::string& directorio) {
    // With no directory given, the sentence stands alone rather than naming an empty «».
    if (directorio.empty()) return frase;
    return frase + " Directorio indicado: «" + directorio + "».";
}

std::string ListaEjercicios(const std::vector<long long>& ejercicios) {
    std::string texto;
    for (std::size_t i = 0; i < ejercicios.size(); ++i) {
        // Items are joined by ", " with " y " before the last, so {2021, 2022, 2023} gives "2021,
        // 2022 y 2023", one year gives just that year, and none gives "".
        if (i > 0) texto += i + 1 == ejercicios.size() ? " y " : ", ";
        texto += std::to_string(ejercicios[i]);
    }
    return texto;
}

// Why no row matched: the code is unknown, or it is known in other years.
std::string MotivoEmpresaInexistente(db::Conexion& maestro, const std::string& tabla, int codigo,
                                     int ejercicio) {
    // This runs only after the exact code-and-year lookup failed. The years listed, in ascending
    // order, tell an unknown code apart from a wrong year.
    auto q = maestro.Selecciona("SELECT DISTINCT Ejercicio FROM " + db::Cita(tabla) +
                                    " WHERE Codigo = ? ORDER BY Ejercicio",
                                {static_cast<long long>(codigo)});
    std::vector<long long> ejercicios;
    while (q.Siguiente()) ejercicios.push_back(q.Entero(0));
    const std::string empresa = std::to_string(codigo);
    // With no year at all, the message names the master file searched rather than the years.
    if (ejercicios.empty())
        return "No hay ninguna empresa con el código " + empresa + " en «" +
               maestro.Ruta().string() + "».";
    return "La empresa " + empresa + " no tiene el ejercicio " + std::to_string(ejercicio) +
           (ejercicios.size() == 1 ? "; su único ejercicio es " : "; sus ejercicios son ") +
           ListaEjercicios(ejercicios) + ".";
}

// A directory can exist and still take no new file (a read-only disk, a
// system folder such as /proc): a file created and removed tells, whoever runs
// the program. The return file would fail later with a worse message.
void CompruebaEscritura(const std::string& directorio) {
    // The process id in the name keeps two runs from sharing a probe. O_EXCL makes open fail if
    // the name is taken, so an existing file is never truncated or removed.
    const std::string prueba =
        (fs::path(directorio) / (".modelos-prueba-" + std::to_string(::getpid()))).string();
    const int fd = ::open(prueba.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(prueba.c_str());
        return;
    }
    // errno is copied before any further call can overwrite it.
    const int codigo = errno;
    // A directory that exists answers "no such file" only when it takes no files.
    const std::string motivo =
        codigo == ENOENT ? "no admite ficheros nuevos" : MotivoSistema(codigo);
    throw Error(ConDirectorio("No se puede escribir en el directorio a exportar (" + motivo + ").",
                              directorio));
}

}  // namespace

std::string CompletaDirectorio(const std::string& directorio) {
    // Examples: "/srv/datos" becomes "/srv/datos/", "C:\Datos" becomes "C:\Datos\", and a text
    // holding both kinds of separator gets "/".
    if (directorio.empty() || TerminaEnSeparador(directorio)) return directorio;
    // A Windows path given on the command line keeps its own separator.
    bool windows =
        directorio.find('\\') != std::string::npos && directorio.find('/') == std::string::npos;
    return directorio + (windows ? "\\" : "/");
}

fs::path FicheroEnDirectorio(const std::string& directorio, const std::string& nombre) {
    // The exact name is tried first, and the directory is scanned only when it is missing. When
    // several names match, the first one the listing yields wins. With no match, the exact path is
    // returned so the later open error names the expected file.
    fs::path exacto = fs::path(directorio) / nombre;
    std::error_code ec;
    if (fs::exists(exacto, ec)) return exacto;
    std::string buscado = Mayusculas(nombre);
    for (const auto& e : fs::directory_iterator(fs::path(directorio), ec))
        if (Mayusculas(e.path().filename().string()) == buscado) return e.path();
    return exacto;
}

Error ErrorDirectorioDeDatos(const std::string& directorio) {
    return Error(ConDirectorio("El directorio de trabajo de Vantora no existe.", directorio));
}

std::shared_ptr<db::Conexion> AbreBaseMaestro(std::string& directorio) {
    // The directory is checked before the separator is added. `directorio` is updated in place, so
    // the caller's copy ends in a separator too.
    if (!ExisteDirectorio(directorio)) throw ErrorDirectorioDeDatos(directorio);
    directorio = CompletaDirectorio(directorio);
    return db::Conexion::Abre(FicheroEnDirectorio(directorio, "MAESTROS.MDB"));
}

std::string NombreBaseEmpresa(int codigo, int ejercicio) {
    return FormateaEntero(codigo, 3) + "-" + FormateaEntero(ejercicio, 4) + ".MDB";
}

DatosEmpresa LocalizaEmpresa(db::Conexion& maestro, int codigo, int ejercicio) {
    auto tabla = maestro.TablaExistente("Empresas");
    // ORDER BY rowid LIMIT 1 takes the earliest row when the same code and year appear more than
    // once.
    auto q =
        maestro.Selecciona("SELECT * FROM " + db::Cita(tabla) +
                               " WHERE Codigo = ? AND Ejercicio = ? ORDER BY rowid LIMIT 1",
                           {static_cast<long long>(codigo), static_cast<long long>(ejercicio)});
    if (!q.Siguiente())
        throw Error("Empresa inexistente. " +
                    MotivoEmpresaInexistente(maestro, tabla, codigo, ejercicio));
    DatosEmpresa d;
    d.Codigo = static_cast<int>(q.Entero("Codigo"));
    d.Ejercicio = static_cast<int>(q.Entero("Ejercicio"));
    d.Cif = q.Texto("Cif");
    d.Nombre = q.Texto("Nombre");
    d.Cierre = q.LeeFecha("Cierre");
    d.CodigoMoneda = static_cast<int>(q.Entero("CodigoMoneda"));
    d.NDig = static_cast<int>(q.Entero("NDig"));
    return d;
}

int DecimalesDivisa(db::Conexion& maestro, int codigoMoneda) {
    auto tabla = maestro.TablaExistente("Divisas");
    auto q = maestro.Selecciona(
        "SELECT decimales FROM " + db::Cita(tabla) + " WHERE codigo = ? ORDER BY rowid LIMIT 1",
        {static_cast<long long>(codigoMoneda)});
    // A currency missing from `Divisas` gives 2 decimals, the same default as EmpresaActiva.
    return q.Siguiente() ? static_cast<int>(q.Entero(0)) : 2;
}

Fecha FechaEjercicioAnterior(const Fecha& cierre) {
    // Example: a close on 29-02-2024 has no counterpart on 29-02-2023, so the year starts on
    // 01-03-2023.
    if (cierre.mes == 2 && cierre.dia == 29) return Fecha{cierre.anio - 1, 3, 1};
    // This is the day after the same date one year earlier. Example: a close on 31-12-2023 gives
    // 31-12-2022 plus one day, which is 01-01-2023.
    Fecha f = SumaDias(Fecha{cierre.anio - 1, cierre.mes, cierre.dia}, 1);
    // Example: a close on 28-02-2025 gives 28-02-2024 plus one day, which is 29-02-2024. That is
    // moved on to 01-03-2024, the day after the previous year's close.
    if (f.mes == 2 && f.dia == 29) f = SumaDias(f, 1);
    return f;
}

std::string FiltroCuentasBanco(int ndig) {
    // Example: NDig 8 gives five digits, "Cuenta>=57200000 and Cuenta<=57299999". NDig 3 or less
    // gives "572" on both sides, and more than 10 is capped at seven digits.
    int n = std::clamp(ndig - 3, 0, 7);
    return "Cuenta>=572" + std::string(n, '0') + " and Cuenta<=572" + std::string(n, '9');
}

std::vector<int> EmpresasDelEjercicio(db::Conexion& maestro, int ejercicio) {
    auto tabla = maestro.TablaExistente("Empresas");
    // DISTINCT lists a code once even when it has several rows for the year.
    auto q = maestro.Selecciona("SELECT DISTINCT Codigo FROM " + db::Cita(tabla) +
                                    " WHERE Ejercicio = ? AND Codigo IS NOT NULL ORDER BY Codigo",
                                {static_cast<long long>(ejercicio)});
    std::vector<int> codigos;
    while (q.Siguiente()) codigos.push_back(static_cast<int>(q.Entero(0)));
    return codigos;
}

ContextoEmpresa SeleccionaEmpresa(const std::string& dirDatos, int codigo, int ejercicio,
                                  bool exclusiva) {
    ContextoEmpresa ctx;
    ctx.DirDatos = dirDatos;
    // AbreBaseMaestro completes ctx.DirDatos in place, and FicheroEnDirectorio relies on that
    // separator below.
    ctx.BaseMaestro = AbreBaseMaestro(ctx.DirDatos);
    // The row is located before the company file is opened, so a missing company reports "Empresa
    // inexistente" rather than a file error. The file name itself comes from the parameters, not
    // from the row.
    ctx.Fila = LocalizaEmpresa(*ctx.BaseMaestro, codigo, ejercicio);
    ctx.Empresa.Nif = SoloAlfanumericos(ctx.Fila.Cif);
    ctx.Empresa.Decimales = DecimalesDivisa(*ctx.BaseMaestro, ctx.Fila.CodigoMoneda);
    ctx.Empresa.EjercicioPeriodos = ejercicio;
    ctx.FiltroBancos = FiltroCuentasBanco(ctx.Fila.NDig);
    // The company database is opened last, so with `exclusiva` the lock is taken only after every
    // other step has succeeded.
    ctx.BaseEmpresa = db::Conexion::Abre(
        FicheroEnDirectorio(ctx.DirDatos, NombreBaseEmpresa(codigo, ejercicio)), exclusiva);
    return ctx;
}

std::string ValidaDirectorioExportacion(const std::string& directorio) {
    std::error_code ec;
    // This test comes first so that an existing file gets its own message rather than "no existe".
    // fs::exists with an error_code yields false on failure.
    if (!directorio.empty() && fs::exists(fs::path(directorio), ec) &&
        !ExisteDirectorio(directorio))
        throw Error("El directorio a exportar " + directorio + " no es un directorio.");
    if (!ExisteDirectorio(directorio))
        throw Error(ConDirectorio("El directorio a exportar no existe.", directorio));
    // The write probe runs only on a directory known to exist, so its ENOENT can mean only that
    // the directory takes no new files.
    CompruebaEscritura(directorio);
    return CompletaDirectorio(directorio);
}

std::optional<std::string> NccDeCuenta(db::Conexion& empresa, const std::string& cuenta) {
    auto tabla = empresa.TablaExistente("PlanContable");
    // The match is exact on `Cuenta`, and the earliest row by rowid wins when the account repeats.
    auto q = empresa.Selecciona(
        "SELECT NCC FROM " + db::Cita(tabla) + " WHERE Cuenta = ? ORDER BY rowid LIMIT 1",
        {cuenta});
    if (!q.Siguiente()) return std::nullopt;
    return q.Texto(0);
}

}  // namespace modelos
