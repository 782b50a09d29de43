#pragma once
#include <SQLiteCpp/Statement.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/conexion.h"
#include "db/valor.h"
#include "support/fecha.h"

namespace modelos::db {

// A table opened by name, as the program's pages and lookups use it: natural
// order, the order of a named index, or an order of columns; an optional filter
// expression; a current row; locate; append, edit and post.
//
// For long sequential reads prefer Conexion::Selecciona: a Tabla keeps the
// row ids of its order in memory and reads the current row on demand.
class Tabla {
  public:
    Tabla(std::shared_ptr<Conexion> conexion, std::string nombre);

    // Before or after Abre (after: the rows are read again in the new order).
    void Indice(std::string_view indice);
    void Orden(std::string_view columnas);  // "Cuenta" or "CLAVECODIGO;NIFDECLARADO"
    void OrdenNatural();
    // Jet filter expression made of comparisons "Columna op literal" joined by
    // "and"/"or" (ops = <> < > <= >= like; literals numbers or 'texts'), e.g.
    // "Cuenta>=57200000 and Cuenta<=57299999". The literals reach SQL only as
    // bound parameters. Empty text: no filter. modelos::Error when malformed.
    void Filtro(std::string_view expresion);
    const std::string& FiltroActual() const { return filtro_; }

    void Abre();
    void Cierra();
    bool Abierta() const { return abierta_; }
    const std::string& Nombre() const { return nombre_; }
    Conexion& Con() { return *con_; }

    long long Cuenta() const;  // rows that pass the filter
    bool Eof() const;
    bool Bof() const;
    void Primero();
    void Ultimo();
    void Siguiente();
    void Anterior();
    long long Posicion() const { return pos_; }  // 0-based
    void IrA(long long posicion);

    // Exact, case-sensitive match on one or more columns; on success the table
    // is positioned on the first such row in the current order.
    bool Localiza(const std::vector<std::string>& columnas, const Parametros& valores);

    std::vector<std::string> Columnas() const;
    bool TieneColumna(std::string_view columna) const;
    bool EsNulo(std::string_view columna) const;
    long long Entero(std::string_view columna) const;
    double Doble(std::string_view columna) const;
    std::string Texto(std::string_view columna) const;
    Fecha LeeFecha(std::string_view columna) const;
    bool Logico(std::string_view columna) const;
    Valor Lee(std::string_view columna) const;

    // Append starts a new row (all null), Edita the current one; Pon sets a
    // column; Graba writes it (modelos::Error on a read-only table) and keeps the
    // table on that row; Cancela drops the pending changes.
    void Agrega();
    void Edita();
    void Pon(std::string_view columna, Valor valor);
    void Graba();
    void Cancela();
    bool Editando() const { return modo_ != Modo::Consulta; }

    // Row id of the current row (a bookmark valid for the same table).
    long long Marca() const;
    bool IrAMarca(long long marca);

  private:
    enum class Modo { Consulta, Alta, Edicion };
    void Carga();
    void CargaFila() const;
    void ExigeFila() const;
    void ExigeAbierta() const;
    std::string Donde() const;
    std::string OrdenSql() const;
    int ColumnaFila(std::string_view columna) const;

    std::shared_ptr<Conexion> con_;
    std::string nombre_;
    std::string indice_;
    std::string orden_;
    std::string filtro_;
    std::string filtroSql_;
    Parametros filtroParams_;
    bool abierta_ = false;
    std::vector<long long> filas_;
    long long pos_ = 0;
    std::vector<std::string> columnas_;
    std::unordered_map<std::string, int> indiceColumna_;  // lower-case -> position
    mutable long long filaCargada_ = -1;
    mutable std::vector<Valor> valores_;
    Modo modo_ = Modo::Consulta;
    std::vector<std::pair<int, Valor>> cambios_;
};

}  // namespace modelos::db
