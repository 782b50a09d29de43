#pragma once
#include <functional>

#include "db/paso_copia.h"

namespace modelos::db {

// Hands every step `lee` fills, in order, to `escribe`, until `lee` answers
// false. With `segundo_hilo`, `lee` runs on a thread of its own, a few steps
// ahead of `escribe` on the calling thread, so the reading and the writing of
// a copy overlap. Either way the first failure of either side stops both and
// is thrown here, as it was thrown: a failure of `lee` once every step it
// filled before has been written, as on one thread.
void CopiaPorPasos(const std::function<bool(PasoCopia&)>& lee,
                   const std::function<void(const PasoCopia&)>& escribe, bool segundo_hilo);

}  // namespace modelos::db
