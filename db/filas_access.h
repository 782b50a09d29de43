#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "db/definicion_mdb.h"
#include "db/lote_filas.h"
#include "support/error.h"

namespace modelos::db {

// OLE objects and the attachment columns of later versions hold nothing a
// register needs; leaving them out makes any use of them fail plainly
// instead of reading an empty value.
bool SeCopia(const MdbColumn& col);

// Reads the rows of one table of an Access file, in the file's natural order,
// into batches of plain values: one value for each column that is copied, in
// the order of the columns. Every value is exact (doubles bit for bit, dates
// as "yyyy-mm-dd[ hh:mm:ss]", booleans 0/1, nulls, text as UTF-8).
//
// The pages are walked here rather than with mdb_fetch_row, which takes the
// two row flags the wrong way round: it returns rows Jet marks deleted when
// only that flag is set, and it skips the slot of a row that was moved to
// another page, so the moved row turns up out of its place, or not at all.
// Walking here also checks each row's layout before libmdb cracks it.
//
// The table's page stays in libmdb's buffer between two batches: nothing else
// may read the file meanwhile.
class LectorFilas {
  public:
    LectorFilas(const std::filesystem::path& ruta, MdbTableDef* tabla);

    // Empties `lote` and fills it with the next rows until it is full or the
    // table ends. False when no row was left. Throws modelos::Error naming
    // the file and the table when a row cannot be read.
    bool Llena(LoteFilas& lote);
    // Rows read so far.
    unsigned long Filas() const { return filas_; }

  private:
    struct Columna {
        const MdbColumn* col;
        int copia;  // its place among the values of a row; -1 when not copied
        int bytes_fijos;
    };

    bool SiguientePagina();
    int FilasEnPagina() const;
    std::uint16_t Marca(int fila) const;
    Error Danada(const std::string& que) const;
    void CopiaFila(int fila, LoteFilas& lote);
    void CopiaDatos(int fila, LoteFilas& lote);
    bool BienFormada(int inicio, std::size_t tamano);
    void Asigna(const Columna& c, const MdbField& campo, LoteFilas& lote);
    void AsignaOtro(const Columna& c, const MdbField& campo, LoteFilas& lote);
    void Texto(unsigned columna, const unsigned char* v, int bytes, LoteFilas& lote);
    std::string FechaTexto(double serie) const;
    std::string Memo(const MdbField& campo) const;

    const std::filesystem::path& ruta_;
    MdbTableDef* tabla_;
    MdbHandle* mdb_;
    const std::uintmax_t paginas_;  // in the file
    const bool jet3_;
    std::vector<Columna> columnas_;  // by column number
    unsigned copiadas_ = 0;
    std::vector<MdbField> campos_;
    std::uint32_t pagina_ = 0;  // being walked
    int filas_pagina_ = 0;      // slots on it
    int siguiente_ = 0;         // slot to read next
    bool terminada_ = false;
    unsigned long filas_ = 0;
    std::size_t fin_fijos_ = 0;  // of the row being read, from its start
};

}  // namespace modelos::db
