#include "db/access.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Transaction.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "db/avisos_mdb.h"
#include "db/escritor_almacen.h"
#include "db/lector_access.h"
#include "db/metadatos.h"
#include "db/motivo_sqlite.h"
#include "db/tuberia_copia.h"
#include "support/error.h"
#include "support/hilos.h"
#include "support/motivo.h"

namespace fs = std::filesystem;

namespace modelos::db {

namespace {

constexpr std::string_view kFirmaJet = "Standard Jet DB";
constexpr std::string_view kFirmaAce = "Standard ACE DB";
constexpr std::string_view kFirmaSqlite{"SQLite format 3\0", 16};
constexpr int kOffsetVersion = 0x14;  // 0 = Jet 3 (2 KB pages), later versions 4 KB pages

// The first bytes of a file; throws when it is missing or cannot be read.
// Only a regular file is read: a pipe or a device of that name would block
// the program or feed it without end.
std::string Cabecera(const fs::path& ruta, std::size_t bytes) {
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int codigo = errno;
        if (codigo == ENOENT) throw Error("No se encuentra el fichero " + ruta.string());
        throw Error("No se puede abrir el fichero " + ruta.string() + ": " + MotivoSistema(codigo) +
                    ".");
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool directorio = S_ISDIR(st.st_mode);
        ::close(fd);
        if (directorio) throw Error("No se puede leer el fichero " + ruta.string());
        throw Error("No se puede abrir el fichero " + ruta.string() + ": no es un fichero normal.");
    }
    std::string datos(bytes, '\0');
    std::size_t leidos = 0;
    while (leidos < bytes) {
        const ssize_t n = ::read(fd, datos.data() + leidos, bytes - leidos);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            throw Error("No se puede leer el fichero " + ruta.string());
        }
        if (n == 0) break;
        leidos += static_cast<std::size_t>(n);
    }
    ::close(fd);
    datos.resize(leidos);
    return datos;
}

bool EsCabeceraAccess(std::string_view cabecera) {
    if (cabecera.size() < 4 + kFirmaJet.size()) return false;
    auto firma = cabecera.substr(4, kFirmaJet.size());
    return firma == kFirmaJet || firma == kFirmaAce;
}

// Opens the file after checking what libmdb does not: the header, and a size
// that is a whole number of pages (a cut-off copy would otherwise read as a
// shorter table without a word).
Mdb AbreMdb(const fs::path& ruta) {
    const std::string cabecera = Cabecera(ruta, kOffsetVersion + 1);
    if (!EsCabeceraAccess(cabecera) || cabecera.size() <= kOffsetVersion) throw Danado(ruta);
    const std::uintmax_t pagina = cabecera[kOffsetVersion] == 0 ? 2048 : 4096;
    std::error_code ec;
    const std::uintmax_t tamano = fs::file_size(ruta, ec);
    if (ec || tamano < 2 * pagina || tamano % pagina != 0) throw Danado(ruta, "tamaño incompleto");
    // An absolute path: libmdb looks a name it cannot open up in $MDBPATH.
    Mdb mdb(mdb_open(fs::absolute(ruta).c_str(), MDB_NOFLAGS));
    if (!mdb) throw Danado(ruta);
    // Text must come as UTF-8 whatever $MDBICONV says.
    if (std::string_view(mdb_target_charset(mdb.get())) != "UTF-8" &&
        mdb->f->jet_version != MDB_VER_JET3) {
        iconv_close(mdb->iconv_in);
        mdb->iconv_in = iconv_open("UTF-8", "UCS-2LE");
    }
    return mdb;
}

}  // namespace

TipoFichero TipoDeFichero(const fs::path& ruta) {
    const std::string cabecera = Cabecera(ruta, 32);
    if (EsCabeceraAccess(cabecera)) return TipoFichero::Access;
    if (std::string_view(cabecera).substr(0, kFirmaSqlite.size()) == kFirmaSqlite)
        return TipoFichero::Sqlite;
    return TipoFichero::Desconocido;
}

namespace {

void Importa(const fs::path& ruta, SQLite::Database& destino) {
    LectorAccess lector(ruta, AbreMdb(ruta));
    try {
        SQLite::Transaction transaccion(destino);
        CreaMetadatos(destino);
        EscritorAlmacen escritor(destino);
        // On a second thread, libmdb reads and converts the next rows while
        // SQLite writes the last ones.
        CopiaPorPasos([&](PasoCopia& paso) { return lector.Siguiente(paso); },
                      [&](const PasoCopia& paso) { escritor.Aplica(paso); },
                      SegundoHiloPermitido());
        transaccion.commit();
    } catch (const SQLite::Exception& e) {
        // What the tables of the file make SQLite refuse (repeated names, repeated
        // keys in a unique index) is damage of the file; the rest is the store's.
        const int primario = e.getErrorCode() & 0xff;
        if (primario == SQLITE_ERROR || primario == SQLITE_CONSTRAINT)
            throw Danado(ruta, MotivoSqlite(e));
        throw Error("No se pueden copiar las tablas de " + ruta.string() + " en " +
                    destino.getFilename() + ": " + MotivoSqlite(e) + ".");
    }
}

}  // namespace

// libmdb's own English warnings are kept from the user; when the file cannot
// be read they follow the program's message, in parentheses.
void ImportaAccess(const fs::path& ruta, SQLite::Database& destino) {
    const AvisosMdb avisos;
    try {
        Importa(ruta, destino);
    } catch (const Error& e) {
        const std::string texto = avisos.Texto();
        if (texto.empty()) throw;
        std::string mensaje = e.what();
        if (!mensaje.empty() && mensaje.back() == '.') mensaje.pop_back();
        throw Error(mensaje + " (libmdb: " + texto + ").");
    }
}

}  // namespace modelos::db
