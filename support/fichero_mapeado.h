#pragma once
#include <filesystem>
#include <string_view>

// A file's bytes mapped read-only into memory: a return file of hundreds of
// megabytes is walked without being copied first. Only for short readings:
// a file cut short by another program while it is mapped cannot be read.
namespace modelos {

class FicheroMapeado {
  public:
    // modelos::Error naming the file when it does not exist, is not a regular
    // file or cannot be read.
    explicit FicheroMapeado(const std::filesystem::path& ruta);
    ~FicheroMapeado();
    FicheroMapeado(const FicheroMapeado&) = delete;
    FicheroMapeado& operator=(const FicheroMapeado&) = delete;

    std::string_view Bytes() const { return {datos_, tamano_}; }

  private:
    const char* datos_ = nullptr;
    std::size_t tamano_ = 0;
};

}  // namespace modelos
