#pragma once
#include <filesystem>
#include <string_view>

namespace modelos {

// Temporary files that are later renamed into place (return files, working
// stores) are held under a lock by the run that writes them. A run killed on
// the way leaves its file unlocked, and a later run tells it apart from one
// still being written by another run and removes it.
class BloqueoTemporal {
  public:
    BloqueoTemporal() = default;
    // Locks the file open at `fd` (kept open by the caller) and checks that
    // `ruta` still names it: false when another run removed it meanwhile.
    bool Toma(int fd, const std::filesystem::path& ruta);
    ~BloqueoTemporal();
    BloqueoTemporal(const BloqueoTemporal&) = delete;
    BloqueoTemporal& operator=(const BloqueoTemporal&) = delete;
    // Gives the lock up (after the rename).
    void Suelta();

  private:
    int fd_ = -1;  // a descriptor of its own, so that closing the caller's keeps the lock
};

// Removes the regular files of `directorio` whose name has `marca` followed
// by more text (".347.tmp-" for "OP2023.347.tmp-x1Y2z3") when no run holds
// them (see BloqueoTemporal). Errors are ignored: a leftover is untidy, never
// a reason to stop.
void BorraTemporalesAbandonados(const std::filesystem::path& directorio, std::string_view marca);

}  // namespace modelos
