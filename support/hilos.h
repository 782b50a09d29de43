#pragma once

// Whether one export may put a second thread of its own to work (reading one
// register while the other is read, writing the scratch table while the file
// is written). A batch that already runs one worker per processor turns it
// off: a second thread there only takes a core from another company.
namespace modelos {

void PermiteSegundoHilo(bool permitido);
bool SegundoHiloPermitido();

}  // namespace modelos
