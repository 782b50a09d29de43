#pragma once
// mdbtools.h wraps its own includes in extern "C", where glib's C++
// templates do not compile: glib (and iconv) must come first.
// clang-format off
#include <glib.h>
#include <iconv.h>
#include <mdbtools.h>
// clang-format on

#include <string>

namespace modelos::db {

// The column descriptors of a table definition, as libmdb read them, checked
// against each other and against the counts the definition stores. libmdb
// takes them on trust, and one damaged descriptor makes every row of the
// table read wrong without a word. Reads the definition's first page again
// (pg_buf changes). Returns what is wrong, in Spanish, or an empty text.
std::string FalloDefinicion(MdbTableDef* tabla);

// Bytes a fixed-size value needs in the row; 0 for the other types.
int BytesFijos(int tipo);

}  // namespace modelos::db
