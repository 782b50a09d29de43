#include "db/filas_access.h"

#include <algorithm>

#include "db/lectura_mdb.h"
#include "db/texto_access.h"
#include "support/fecha.h"

namespace fs = std::filesystem;

namespace modelos::db {

namespace {

// Row offsets on a data page carry two flags in their high bits.
constexpr std::uint16_t kFilaBorrada = 0x8000;     // deleted, or the far end of a moved row
constexpr std::uint16_t kFilaDesplazada = 0x4000;  // the row moved: its data is a pointer
constexpr std::uint16_t kOffsetFila = 0x1fff;
constexpr int kSaltosMaximos = 8;

// Hundredths of a cent as a whole number; one rounding to the nearest double.
double Moneda(std::int64_t diezmilesimas) {
    if (diezmilesimas > -(1LL << 53) && diezmilesimas < (1LL << 53))
        return static_cast<double>(diezmilesimas) / 1e4;
    return static_cast<double>(static_cast<long double>(diezmilesimas) / 10000.0L);
}

}  // namespace

bool SeCopia(const MdbColumn& col) {
    return col.col_type != MDB_OLE && col.col_type != MDB_COMPLEX;
}

LectorFilas::LectorFilas(const fs::path& ruta, MdbTableDef* tabla)
    : ruta_(ruta),
      tabla_(tabla),
      mdb_(tabla->entry->mdb),
      paginas_(PaginasDe(ruta, tabla->entry->mdb)),
      jet3_(tabla->entry->mdb->f->jet_version == MDB_VER_JET3) {
    campos_.resize(tabla->num_cols);
    for (unsigned i = 0; i < tabla->num_cols; ++i) {
        auto* col = static_cast<const MdbColumn*>(g_ptr_array_index(tabla->columns, i));
        const int copia = SeCopia(*col) ? static_cast<int>(copiadas_++) : -1;
        columnas_.push_back({col, copia, BytesFijos(col->col_type)});
    }
    mdb_rewind_table(tabla_);
}

bool LectorFilas::Llena(LoteFilas& lote) {
    lote.Vacia(copiadas_);
    while (!lote.Lleno()) {
        if (siguiente_ == filas_pagina_) {
            if (!SiguientePagina()) break;
            continue;
        }
        const int fila = siguiente_++;
        if (Marca(fila) & kFilaBorrada) continue;
        CopiaFila(fila, lote);
        ++filas_;
    }
    return lote.Filas() > 0;
}

bool LectorFilas::SiguientePagina() {
    if (terminada_ || !mdb_read_next_dpg(tabla_)) {
        terminada_ = true;
        return false;
    }
    pagina_ = tabla_->cur_phys_pg;
    filas_pagina_ = FilasEnPagina();
    siguiente_ = 0;
    if (filas_pagina_ > (mdb_->fmt->pg_size - mdb_->fmt->row_count_offset - 2) / 2)
        throw Danada("página ilegible");
    return true;
}

int LectorFilas::FilasEnPagina() const {
    return Lee<std::uint16_t>(mdb_->pg_buf + mdb_->fmt->row_count_offset);
}

std::uint16_t LectorFilas::Marca(int fila) const {
    return Lee<std::uint16_t>(mdb_->pg_buf + mdb_->fmt->row_count_offset + 2 + 2 * fila);
}

Error LectorFilas::Danada(const std::string& que) const {
    return Danado(ruta_, que + " en la tabla " + std::string(tabla_->name));
}

void LectorFilas::CopiaFila(int fila, LoteFilas& lote) {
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
    CopiaDatos(fila, lote);
    // Back to the page being walked.
    if (fuera && mdb_read_pg(mdb_, pagina_) != mdb_->fmt->pg_size) throw Danada("página ilegible");
}

void LectorFilas::CopiaDatos(int fila, LoteFilas& lote) {
    int inicio = 0;
    std::size_t tamano = 0;
    if (mdb_find_row(mdb_, fila, &inicio, &tamano) != 0 || tamano == 0 ||
        !BienFormada(inicio & kOffsetFila, tamano) ||
        mdb_crack_row(tabla_, inicio & kOffsetFila, tamano, campos_.data()) < 0)
        throw Danada("fila ilegible");
    inicio &= kOffsetFila;
    lote.NuevaFila();
    for (const MdbField& campo : campos_) {
        const Columna& c = columnas_[campo.colnum];
        if (c.copia < 0) continue;
        const std::size_t fin = c.col->is_fixed ? inicio + fin_fijos_ : inicio + tamano;
        if (c.col->col_type != MDB_BOOL && !campo.is_null &&
            (campo.siz < c.bytes_fijos || campo.start < inicio ||
             campo.start + static_cast<std::size_t>(campo.siz) > fin))
            throw Danada("valor fuera de su fila");
        Asigna(c, campo, lote);
    }
}

// The column count, null mask and table of variable-length offsets must
// fit in the row before mdb_crack_row reads them. Notes where the row's
// fixed part ends, which no fixed value may cross (Jet 3 rows: their end).
bool LectorFilas::BienFormada(int inicio, std::size_t tamano) {
    const unsigned char* p = mdb_->pg_buf + inicio;
    const std::size_t cuenta = jet3_ ? 1 : 2;
    if (tamano <= cuenta) return false;
    const std::size_t columnas = jet3_ ? p[0] : Lee<std::uint16_t>(p);
    const std::size_t mascara = (columnas + 7) / 8;
    if (cuenta + mascara + 2 > tamano) return false;
    fin_fijos_ = jet3_ ? tamano : tamano - mascara;
    if (tabla_->num_var_cols == 0) return true;
    const std::size_t fin = tamano - 1;
    if (jet3_) {
        const std::size_t variables = p[fin - mascara];
        return cuenta + mascara + 1 + fin / 256 + variables + 1 <= tamano;
    }
    const std::size_t variables = Lee<std::uint16_t>(p + fin - mascara - 1);
    // The first offset is where the variable part, and so the fixed part's end, is.
    fin_fijos_ = Lee<std::uint16_t>(p + fin - mascara - 3);
    return cuenta + mascara + 2 + 2 * (variables + 1) <= tamano && fin_fijos_ <= tamano;
}

void LectorFilas::Asigna(const Columna& c, const MdbField& campo, LoteFilas& lote) {
    const auto n = static_cast<unsigned>(c.copia);
    // A Yes/No value lives in the null mask itself: set means yes.
    if (c.col->col_type == MDB_BOOL) return lote.Entero(n, campo.is_null ? 0 : 1);
    if (campo.is_null) return;  // a new row's values are null
    const unsigned char* v = mdb_->pg_buf + campo.start;
    switch (c.col->col_type) {
        case MDB_BYTE:
            return lote.Entero(n, v[0]);
        case MDB_INT:
            return lote.Entero(n, Lee<std::int16_t>(v));
        case MDB_LONGINT:
            return lote.Entero(n, Lee<std::int32_t>(v));
        case MDB_FLOAT:
            return lote.Real(n, static_cast<double>(Lee<float>(v)));
        case MDB_DOUBLE:
            return lote.Real(n, Lee<double>(v));
        case MDB_MONEY:
            return lote.Real(n, Moneda(Lee<std::int64_t>(v)));
        case MDB_DATETIME:
            return lote.Texto(n, FechaTexto(Lee<double>(v)));
        case MDB_TEXT:
            return Texto(n, v, campo.siz, lote);
        case MDB_MEMO:
            return lote.Texto(n, Memo(campo));
        default:
            return AsignaOtro(c, campo, lote);
    }
}

void LectorFilas::AsignaOtro(const Columna& c, const MdbField& campo, LoteFilas& lote) {
    const auto n = static_cast<unsigned>(c.copia);
    const int tipo = c.col->col_type;
    if (tipo == MDB_NUMERIC || tipo == MDB_REPID) {
        char* texto = tipo == MDB_NUMERIC ? mdb_numeric_to_string(mdb_, campo.start,
                                                                  c.col->col_scale, c.col->col_prec)
                                          : mdb_uuid_to_string(mdb_->pg_buf, campo.start);
        lote.Texto(n, texto ? texto : "");
        g_free(texto);
        return;
    }
    lote.Binario(n, mdb_->pg_buf + campo.start, static_cast<std::size_t>(campo.siz));
}

std::string LectorFilas::FechaTexto(double serie) const {
    const Fecha f = FechaDesdeSerie(serie);
    if (f.Vacia()) throw Danada("fecha no válida");
    return FechaIso(f);
}

// Text columns: Unicode (compressed or not) or the code page of Jet 3, to
// UTF-8. Later versions are decoded here: through iconv, one value at a
// time, they cost more than the rest of the row.
void LectorFilas::Texto(unsigned columna, const unsigned char* v, int bytes, LoteFilas& lote) {
    const auto n = static_cast<std::size_t>(std::max(bytes, 0));
    // One byte of the value never needs more than 3 bytes of UTF-8.
    char* destino = lote.Hueco(3 * n + 16);
    if (!jet3_) return lote.FinTexto(columna, TextoJet4(v, n, destino));
    const int escritos =
        n == 0 ? 0
               : mdb_unicode2ascii(mdb_, reinterpret_cast<const char*>(v), n, destino, 3 * n + 16);
    lote.FinTexto(columna, destino + std::max(escritos, 0));
}

// Memo fields can be longer than libmdb's buffer, which it cuts silently:
// size that buffer to the length the field declares before reading it.
std::string LectorFilas::Memo(const MdbField& campo) const {
    if (campo.siz == 0) return {};
    const unsigned char* v = mdb_->pg_buf + campo.start;
    if (campo.siz < MDB_MEMO_OVERHEAD) throw Danada("memo ilegible");
    // Flags in the top byte: 0x80 the text follows in the row, 0x40 it is
    // one row of another page, none a chain of pages.
    const auto cabecera = Lee<std::uint32_t>(v);
    const std::size_t longitud = cabecera & 0x00ffffffu;
    const unsigned marcas = cabecera >> 24;
    const bool en_fila = marcas & 0x80;
    if ((marcas != 0 && marcas != 0x80 && marcas != 0x40) ||
        (en_fila && longitud > static_cast<std::size_t>(campo.siz) - MDB_MEMO_OVERHEAD) ||
        (!en_fila && (Lee<std::uint32_t>(v + 4) >> 8) >= paginas_))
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

}  // namespace modelos::db
