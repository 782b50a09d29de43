#include "db/access.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "db/definicion_mdb.h"
#include "db/metadatos.h"
#include "db/motivo_sqlite.h"
#include "db/texto_access.h"
#include "support/error.h"
#include "support/fecha.h"
#include "support/motivo.h"

namespace fs = std::filesystem;

namespace modelos::db {

namespace {

constexpr std::string_view kFirmaJet = "Standard Jet DB";
constexpr std::string_view kFirmaAce = "Standard ACE DB";
constexpr std::string_view kFirmaSqlite{"SQLite format 3\0", 16};
constexpr int kOffsetVersion = 0x14;          // 0 = Jet 3 (2 KB pages), later versions 4 KB pages
constexpr int kIndiceClaveAjena = 2;          // Jet's own index behind a relationship
constexpr unsigned long kPaginaCatalogo = 2;  // definition of MSysObjects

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

Error Danado(const fs::path& ruta, const std::string& detalle = {}) {
    return Error("El fichero " + ruta.string() +
                 " está dañado o no es una base de datos de Access" +
                 (detalle.empty() ? "" : " (" + detalle + ")") + ".");
}

// Little-endian fixed-size values straight from the page, bit for bit.
template <typename T>
T Lee(const unsigned char* p) {
    std::array<unsigned char, sizeof(T)> b;
    std::memcpy(b.data(), p, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(b.begin(), b.end());
    return std::bit_cast<T>(b);
}

struct CierraMdb {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
struct LiberaTabla {
    void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};
using Mdb = std::unique_ptr<MdbHandle, CierraMdb>;
using TablaMdb = std::unique_ptr<MdbTableDef, LiberaTabla>;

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

std::uintmax_t PaginasDe(const fs::path& ruta, MdbHandle* mdb) {
    std::error_code ec;
    return fs::file_size(ruta, ec) / static_cast<std::uintmax_t>(mdb->fmt->pg_size);
}

// mdb_read_table takes the usage map of a table definition on trust, and a
// damaged reference sends libmdb through a null pointer: check it first.
bool DefinicionLegible(MdbHandle* mdb, std::uintmax_t paginas, unsigned long tdef) {
    const auto pagina_legible = [&](std::uintmax_t p) {
        return p != 0 && p < paginas && mdb_read_pg(mdb, p) == mdb->fmt->pg_size;
    };
    if (!pagina_legible(tdef) || mdb->pg_buf[0] != MDB_PAGE_TABLE) return false;
    const auto mapa = Lee<uint32_t>(mdb->pg_buf + mdb->fmt->tab_usage_map_offset);
    const int fila = static_cast<int>(mapa & 0xff);
    int inicio = 0;
    std::size_t tamano = 0;
    return pagina_legible(mapa >> 8) &&
           fila < Lee<uint16_t>(mdb->pg_buf + mdb->fmt->row_count_offset) &&
           mdb_find_row(mdb, fila, &inicio, &tamano) == 0 && tamano >= 5;
}

// Declared types give the SQLite affinity each value keeps.
std::string TipoSql(const MdbColumn& col) {
    switch (col.col_type) {
        case MDB_TEXT: {
            // Jet 3 counts the size in bytes of its code page, later versions in UCS-2.
            const bool jet3 = col.table->entry->mdb->f->jet_version == MDB_VER_JET3;
            return "VARCHAR(" + std::to_string(jet3 ? col.col_size : col.col_size / 2) + ")";
        }
        case MDB_MEMO:
            return "LONGTEXT";
        case MDB_BYTE:
            return "TINYINT";
        case MDB_INT:
            return "SMALLINT";
        case MDB_LONGINT:
            return "INTEGER";
        case MDB_FLOAT:
        case MDB_DOUBLE:
            return "DOUBLE";
        case MDB_MONEY:
            return "CURRENCY";
        case MDB_BOOL:
            return "BIT";
        case MDB_DATETIME:
            return "DATETIME";
        default:
            return "BLOB";
    }
}

// OLE objects and the attachment columns of later versions hold nothing a
// register needs; leaving them out makes any use of them fail plainly
// instead of reading an empty value.
bool SeCopia(const MdbColumn& col) {
    return col.col_type != MDB_OLE && col.col_type != MDB_COMPLEX;
}

// Row offsets on a data page carry two flags in their high bits.
constexpr uint16_t kFilaBorrada = 0x8000;     // deleted, or the far end of a moved row
constexpr uint16_t kFilaDesplazada = 0x4000;  // the row moved: its data is a pointer
constexpr uint16_t kOffsetFila = 0x1fff;
constexpr int kSaltosMaximos = 8;

// Reads the rows of one table into its prepared INSERT.
//
// The pages are walked here rather than with mdb_fetch_row, which takes the
// two row flags the wrong way round: it returns rows Jet marks deleted when
// only that flag is set, and it skips the slot of a row that was moved to
// another page, so the moved row turns up out of its place, or not at all.
// Walking here also checks each row's layout before libmdb cracks it.
class LectorFilas {
  public:
    LectorFilas(const fs::path& ruta, MdbTableDef* tabla, SQLite::Statement& insercion)
        : ruta_(ruta),
          tabla_(tabla),
          mdb_(tabla->entry->mdb),
          insercion_(insercion),
          paginas_(PaginasDe(ruta, tabla->entry->mdb)) {
        campos_.resize(tabla->num_cols);
        for (unsigned i = 0; i < tabla->num_cols; ++i) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(tabla->columns, i));
            parametro_.push_back(SeCopia(*col) ? static_cast<int>(++copiadas_) : 0);
        }
        valores_.resize(copiadas_ + 1);
    }

    // Copies every row in the file's natural order; returns how many.
    unsigned long Copia() {
        unsigned long filas = 0;
        mdb_rewind_table(tabla_);
        while (mdb_read_next_dpg(tabla_)) {
            const auto pagina = tabla_->cur_phys_pg;
            const int n = FilasEnPagina();
            if (n > (mdb_->fmt->pg_size - mdb_->fmt->row_count_offset - 2) / 2)
                throw Danada("página ilegible");
            for (int r = 0; r < n; ++r) {
                if (Marca(r) & kFilaBorrada) continue;
                CopiaFila(pagina, r);
                ++filas;
            }
        }
        return filas;
    }

  private:
    int FilasEnPagina() const { return Lee<uint16_t>(mdb_->pg_buf + mdb_->fmt->row_count_offset); }
    uint16_t Marca(int fila) const {
        return Lee<uint16_t>(mdb_->pg_buf + mdb_->fmt->row_count_offset + 2 + 2 * fila);
    }

    Error Danada(const std::string& que) const {
        return Danado(ruta_, que + " en la tabla " + std::string(tabla_->name));
    }

    void CopiaFila(guint32 pagina, int fila) {
        bool fuera = false;
        for (int saltos = 0; Marca(fila) & kFilaDesplazada; ++saltos) {
            int inicio = 0;
            std::size_t tamano = 0;
            if (saltos == kSaltosMaximos || mdb_find_row(mdb_, fila, &inicio, &tamano) != 0 ||
                tamano < 4)
                throw Danada("fila desplazada ilegible");
            const unsigned char* p = mdb_->pg_buf + (inicio & kOffsetFila);
            const guint32 destino = p[1] | (p[2] << 8) | (p[3] << 16);
            fila = p[0];
            if (destino >= paginas_ || mdb_read_pg(mdb_, destino) != mdb_->fmt->pg_size ||
                mdb_->pg_buf[0] != MDB_PAGE_DATA || fila >= FilasEnPagina())
                throw Danada("fila desplazada ilegible");
            fuera = true;
        }
        CopiaDatos(fila);
        // Back to the page being walked.
        if (fuera && mdb_read_pg(mdb_, pagina) != mdb_->fmt->pg_size)
            throw Danada("página ilegible");
    }

    void CopiaDatos(int fila) {
        int inicio = 0;
        std::size_t tamano = 0;
        if (mdb_find_row(mdb_, fila, &inicio, &tamano) != 0 || tamano == 0 ||
            !BienFormada(inicio & kOffsetFila, tamano) ||
            mdb_crack_row(tabla_, inicio & kOffsetFila, tamano, campos_.data()) < 0)
            throw Danada("fila ilegible");
        inicio &= kOffsetFila;
        insercion_.reset();
        for (unsigned i = 0; i < tabla_->num_cols; ++i) {
            const MdbField& campo = campos_[i];
            const int p = parametro_[campo.colnum];
            if (p == 0) continue;
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(tabla_->columns, campo.colnum));
            const std::size_t fin = col->is_fixed ? inicio + fin_fijos_ : inicio + tamano;
            if (col->col_type != MDB_BOOL && !campo.is_null &&
                (campo.siz < BytesFijos(col->col_type) || campo.start < inicio ||
                 campo.start + static_cast<std::size_t>(campo.siz) > fin))
                throw Danada("valor fuera de su fila");
            Asigna(p, *col, campo);
        }
        insercion_.exec();
    }

    // The column count, null mask and table of variable-length offsets must
    // fit in the row before mdb_crack_row reads them. Notes where the row's
    // fixed part ends, which no fixed value may cross (Jet 3 rows: their end).
    bool BienFormada(int inicio, std::size_t tamano) {
        const unsigned char* p = mdb_->pg_buf + inicio;
        const bool jet3 = mdb_->f->jet_version == MDB_VER_JET3;
        const std::size_t cuenta = jet3 ? 1 : 2;
        if (tamano <= cuenta) return false;
        const std::size_t columnas = jet3 ? p[0] : Lee<uint16_t>(p);
        const std::size_t mascara = (columnas + 7) / 8;
        if (cuenta + mascara + 2 > tamano) return false;
        fin_fijos_ = jet3 ? tamano : tamano - mascara;
        if (tabla_->num_var_cols == 0) return true;
        const std::size_t fin = tamano - 1;
        if (jet3) {
            const std::size_t variables = p[fin - mascara];
            return cuenta + mascara + 1 + fin / 256 + variables + 1 <= tamano;
        }
        const std::size_t variables = Lee<uint16_t>(p + fin - mascara - 1);
        // The first offset is where the variable part, and so the fixed part's end, is.
        fin_fijos_ = Lee<uint16_t>(p + fin - mascara - 3);
        return cuenta + mascara + 2 + 2 * (variables + 1) <= tamano && fin_fijos_ <= tamano;
    }

    void Asigna(int p, const MdbColumn& col, const MdbField& campo) {
        // A Yes/No value lives in the null mask itself: set means yes.
        if (col.col_type == MDB_BOOL) return insercion_.bind(p, campo.is_null ? 0 : 1);
        if (campo.is_null) return insercion_.bind(p);
        const unsigned char* v = mdb_->pg_buf + campo.start;
        switch (col.col_type) {
            case MDB_BYTE:
                return insercion_.bind(p, static_cast<int32_t>(v[0]));
            case MDB_INT:
                return insercion_.bind(p, static_cast<int32_t>(Lee<int16_t>(v)));
            case MDB_LONGINT:
                return insercion_.bind(p, Lee<int32_t>(v));
            case MDB_FLOAT:
                return insercion_.bind(p, static_cast<double>(Lee<float>(v)));
            case MDB_DOUBLE:
                return insercion_.bind(p, Lee<double>(v));
            case MDB_MONEY:
                return insercion_.bind(p, Moneda(Lee<int64_t>(v)));
            case MDB_DATETIME:
                valores_[p] = FechaTexto(Lee<double>(v));
                return insercion_.bindNoCopy(p, valores_[p]);
            case MDB_TEXT:
                Texto(v, campo.siz, valores_[p]);
                return insercion_.bindNoCopy(p, valores_[p]);
            case MDB_MEMO:
                return insercion_.bind(p, Memo(campo));
            default:
                return AsignaOtro(p, col, campo);
        }
    }

    void AsignaOtro(int p, const MdbColumn& col, const MdbField& campo) {
        if (col.col_type == MDB_NUMERIC || col.col_type == MDB_REPID) {
            char* texto =
                col.col_type == MDB_NUMERIC
                    ? mdb_numeric_to_string(mdb_, campo.start, col.col_scale, col.col_prec)
                    : mdb_uuid_to_string(mdb_->pg_buf, campo.start);
            insercion_.bind(p, texto ? texto : "");
            g_free(texto);
            return;
        }
        insercion_.bind(p, mdb_->pg_buf + campo.start, campo.siz);
    }

    // Hundredths of a cent as a whole number; one rounding to the nearest double.
    static double Moneda(int64_t diezmilesimas) {
        if (diezmilesimas > -(1LL << 53) && diezmilesimas < (1LL << 53))
            return static_cast<double>(diezmilesimas) / 1e4;
        return static_cast<double>(static_cast<long double>(diezmilesimas) / 10000.0L);
    }

    std::string FechaTexto(double serie) {
        const Fecha f = FechaDesdeSerie(serie);
        if (f.Vacia()) throw Danada("fecha no válida");
        return FechaIso(f);
    }

    // Text columns: Unicode (compressed or not) or the code page of Jet 3, to
    // UTF-8. Later versions are decoded here: through iconv, one value at a
    // time, they cost more than the rest of the row.
    void Texto(const unsigned char* v, int bytes, std::string& texto) {
        if (mdb_->f->jet_version != MDB_VER_JET3)
            return TextoJet4(v, static_cast<std::size_t>(std::max(bytes, 0)), texto);
        // One byte of the code page never needs more than 3 bytes.
        texto.resize(3 * static_cast<std::size_t>(bytes) + 16);
        const int n = bytes <= 0 ? 0
                                 : mdb_unicode2ascii(mdb_, reinterpret_cast<const char*>(v),
                                                     static_cast<std::size_t>(bytes), texto.data(),
                                                     texto.size());
        texto.resize(static_cast<std::size_t>(std::max(n, 0)));
    }

    // Memo fields can be longer than libmdb's buffer, which it cuts silently:
    // size that buffer to the length the field declares before reading it.
    std::string Memo(const MdbField& campo) {
        if (campo.siz == 0) return {};
        const unsigned char* v = mdb_->pg_buf + campo.start;
        if (campo.siz < MDB_MEMO_OVERHEAD) throw Danada("memo ilegible");
        // Flags in the top byte: 0x80 the text follows in the row, 0x40 it is
        // one row of another page, none a chain of pages.
        const auto cabecera = Lee<uint32_t>(v);
        const std::size_t longitud = cabecera & 0x00ffffffu;
        const unsigned marcas = cabecera >> 24;
        const bool en_fila = marcas & 0x80;
        if ((marcas != 0 && marcas != 0x80 && marcas != 0x40) ||
            (en_fila && longitud > static_cast<std::size_t>(campo.siz) - MDB_MEMO_OVERHEAD) ||
            (!en_fila && (Lee<uint32_t>(v + 4) >> 8) >= paginas_))
            throw Danada("memo ilegible");
        const std::size_t antes = mdb_->bind_size;
        mdb_set_bind_size(mdb_, std::max<std::size_t>(antes, 3 * longitud + 16));
        char* texto = mdb_col_to_string(mdb_, mdb_->pg_buf, campo.start, MDB_MEMO, campo.siz);
        mdb_set_bind_size(mdb_, antes);
        std::string r = texto ? texto : "";
        g_free(texto);
        // libmdb answers an empty text when it cannot follow the pages.
        if (r.empty() && longitud > 2) throw Danada("memo ilegible");
        return r;
    }

    const fs::path& ruta_;
    MdbTableDef* tabla_;
    MdbHandle* mdb_;
    SQLite::Statement& insercion_;
    const std::uintmax_t paginas_;  // in the file
    std::vector<MdbField> campos_;
    std::vector<int> parametro_;  // SQL parameter of each column, 0 when not copied
    unsigned copiadas_ = 0;
    // The texts of the row being copied, by SQL parameter: bound without a
    // copy, they stay put until the row is inserted.
    std::vector<std::string> valores_;
    std::size_t fin_fijos_ = 0;  // of the row being read, from its start
};

MdbColumn* Columna(MdbTableDef* tabla, unsigned i) {
    return static_cast<MdbColumn*>(g_ptr_array_index(tabla->columns, i));
}

void CreaTabla(SQLite::Database& destino, MdbTableDef* tabla, std::string& insercion) {
    std::string crea = "CREATE TABLE " + Cita(tabla->name) + "(";
    std::string columnas, parametros;
    for (unsigned i = 0; i < tabla->num_cols; ++i) {
        const MdbColumn& col = *Columna(tabla, i);
        if (!SeCopia(col)) continue;
        const char* sep = columnas.empty() ? "" : ",";
        crea += sep + Cita(col.name) + " " + TipoSql(col);
        columnas += sep + Cita(col.name);
        parametros += std::string(sep) + "?";
    }
    destino.exec(crea + ")");
    insercion =
        "INSERT INTO " + Cita(tabla->name) + "(" + columnas + ") VALUES(" + parametros + ")";
}

void RegistraIndices(const fs::path& ruta, SQLite::Database& destino, MdbTableDef* tabla) {
    const unsigned indices = tabla->indices ? tabla->indices->len : 0;
    for (unsigned i = 0; i < indices; ++i) {
        auto* idx = static_cast<MdbIndex*>(g_ptr_array_index(tabla->indices, i));
        if (idx->index_type == kIndiceClaveAjena) continue;
        DefIndice def{idx->name, {}, (idx->flags & 0x01) != 0, idx->index_type == 1};
        def.unico = def.unico || def.primario;
        for (unsigned k = 0; k < idx->num_keys && k < MDB_MAX_IDX_COLS; ++k) {
            const int n = idx->key_col_num[k];
            if (n < 1 || n > static_cast<int>(tabla->num_cols))
                throw Danado(ruta, "índice " + def.nombre + " de la tabla " + tabla->name);
            def.columnas.push_back(Columna(tabla, static_cast<unsigned>(n - 1))->name);
        }
        RegistraIndice(destino, tabla->name, def);
    }
}

void ImportaTabla(const fs::path& ruta, SQLite::Database& destino, MdbCatalogEntry* entrada) {
    if (!DefinicionLegible(entrada->mdb, PaginasDe(ruta, entrada->mdb), entrada->table_pg))
        throw Danado(ruta, std::string("tabla ") + entrada->object_name);
    TablaMdb tabla(mdb_read_table(entrada));
    if (!tabla || !mdb_read_columns(tabla.get()) || tabla->num_cols == 0)
        throw Danado(ruta, std::string("tabla ") + entrada->object_name);
    if (auto fallo = FalloDefinicion(tabla.get()); !fallo.empty())
        throw Danado(ruta, "definición de la tabla " + std::string(tabla->name) + ", " + fallo);
    mdb_read_indices(tabla.get());
    if (EsTablaInterna(tabla->name))
        throw Error("La tabla " + std::string(tabla->name) + " del fichero " + ruta.string() +
                    " tiene un nombre reservado por el programa.");

    std::string sql;
    CreaTabla(destino, tabla.get(), sql);
    SQLite::Statement insercion(destino, sql);
    const unsigned long filas = LectorFilas(ruta, tabla.get(), insercion).Copia();
    // Jet keeps the row count in the table definition: fewer rows read means
    // pages that could not be read.
    if (filas != tabla->num_rows)
        throw Danado(ruta, "la tabla " + std::string(tabla->name) + " declara " +
                               std::to_string(tabla->num_rows) + " filas y se leen " +
                               std::to_string(filas));
    RegistraIndices(ruta, destino, tabla.get());
    MarcaSoloLectura(destino, tabla->name);
}

}  // namespace

TipoFichero TipoDeFichero(const fs::path& ruta) {
    const std::string cabecera = Cabecera(ruta, 32);
    if (EsCabeceraAccess(cabecera)) return TipoFichero::Access;
    if (std::string_view(cabecera).substr(0, kFirmaSqlite.size()) == kFirmaSqlite)
        return TipoFichero::Sqlite;
    return TipoFichero::Desconocido;
}

void ImportaAccess(const fs::path& ruta, SQLite::Database& destino) {
    Mdb mdb = AbreMdb(ruta);
    if (!DefinicionLegible(mdb.get(), PaginasDe(ruta, mdb.get()), kPaginaCatalogo))
        throw Danado(ruta, "sin catálogo");
    // The catalog is read once: every table entry below points into it.
    GPtrArray* catalogo = mdb_read_catalog(mdb.get(), MDB_TABLE);
    if (!catalogo || catalogo->len == 0) throw Danado(ruta, "sin catálogo");
    try {
        SQLite::Transaction transaccion(destino);
        CreaMetadatos(destino);
        for (unsigned i = 0; i < catalogo->len; ++i) {
            auto* entrada = static_cast<MdbCatalogEntry*>(g_ptr_array_index(catalogo, i));
            if (entrada->object_type != MDB_TABLE || mdb_is_system_table(entrada)) continue;
            ImportaTabla(ruta, destino, entrada);
        }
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

}  // namespace modelos::db
