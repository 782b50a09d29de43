#pragma once
#include <filesystem>

// A full check of a working store's pages reads the whole file, which costs
// several times what an export of it does. A store this program closed and
// nothing has touched since was sound when it was left: the check is kept for
// stores changed from outside (a copy, a disk fault, a run killed half way).
//
// What identifies the store as it was left (device, inode, size and the
// change times) is noted in "<store>.revisado" beside it.
namespace modelos::db {

// Notes the store as it is now; errors are ignored (the next run checks it).
void AnotaRevisado(const std::filesystem::path& almacen);

// Whether the store is just as AnotaRevisado last found it.
bool RevisadoSinCambios(const std::filesystem::path& almacen);

std::filesystem::path RutaRevision(const std::filesystem::path& almacen);

// SQLite found a damaged file in this process. From then on no store is
// noted as sound: damage that appeared while a store was open (by another
// hand) must not pass for a store this program left.
void AnotaDano();
bool DanoVisto();

}  // namespace modelos::db
