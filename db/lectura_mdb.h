#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "db/definicion_mdb.h"
#include "support/error.h"

// What the parts of the Access reader share: libmdb handles that free
// themselves, values read straight from a page, and the message of a file
// that cannot be read.
namespace modelos::db {

struct CierraMdb {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
struct LiberaTabla {
    void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};
using Mdb = std::unique_ptr<MdbHandle, CierraMdb>;
using TablaMdb = std::unique_ptr<MdbTableDef, LiberaTabla>;

// Little-endian fixed-size values straight from the page, bit for bit.
template <typename T>
T Lee(const unsigned char* p) {
    std::array<unsigned char, sizeof(T)> b;
    std::memcpy(b.data(), p, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) std::reverse(b.begin(), b.end());
    return std::bit_cast<T>(b);
}

// The file is damaged or not an Access file; `detalle` says where, when known.
Error Danado(const std::filesystem::path& ruta, const std::string& detalle = {});

// Whole pages in the file, for checking the page numbers it refers to.
std::uintmax_t PaginasDe(const std::filesystem::path& ruta, MdbHandle* mdb);

}  // namespace modelos::db
