#include "db/tuberia_copia.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace modelos::db {

namespace {

// Steps go round between the two sides: the reading fills an empty one, the
// writing takes the filled ones in order and gives them back. A few of them
// keep both sides busy; more would only take memory.
constexpr int kPasosEnCurso = 4;

class ColaPasos {
  public:
    ColaPasos() {
        for (int i = 0; i < kPasosEnCurso; ++i) {
            todos_.push_back(std::make_unique<PasoCopia>());
            libres_.push_back(todos_.back().get());
        }
    }

    // Reading side: an empty step, or null once the writing gave up.
    PasoCopia* Libre() {
        std::unique_lock cerrojo(mutex_);
        hay_libre_.wait(cerrojo, [&] { return abandonada_ || !libres_.empty(); });
        if (abandonada_) return nullptr;
        PasoCopia* paso = libres_.back();
        libres_.pop_back();
        return paso;
    }
    void Entrega(PasoCopia* paso) {
        {
            std::lock_guard cerrojo(mutex_);
            llenos_.push_back(paso);
        }
        hay_lleno_.notify_one();
    }
    // No more steps; `fallo` is why, when the reading failed.
    void Termina(std::exception_ptr fallo) {
        {
            std::lock_guard cerrojo(mutex_);
            terminada_ = true;
            fallo_ = std::move(fallo);
        }
        hay_lleno_.notify_one();
    }

    // Writing side: the next filled step, or null after the last one.
    PasoCopia* Siguiente() {
        std::unique_lock cerrojo(mutex_);
        hay_lleno_.wait(cerrojo, [&] { return terminada_ || !llenos_.empty(); });
        if (llenos_.empty()) return nullptr;
        PasoCopia* paso = llenos_.front();
        llenos_.pop_front();
        return paso;
    }
    void Devuelve(PasoCopia* paso) {
        {
            std::lock_guard cerrojo(mutex_);
            libres_.push_back(paso);
        }
        hay_libre_.notify_one();
    }
    void Abandona() {
        {
            std::lock_guard cerrojo(mutex_);
            abandonada_ = true;
        }
        hay_libre_.notify_one();
    }
    // After the reading thread ended.
    std::exception_ptr Fallo() const { return fallo_; }

  private:
    std::vector<std::unique_ptr<PasoCopia>> todos_;
    std::mutex mutex_;
    std::condition_variable hay_libre_, hay_lleno_;
    std::vector<PasoCopia*> libres_;
    std::deque<PasoCopia*> llenos_;
    bool terminada_ = false;
    bool abandonada_ = false;
    std::exception_ptr fallo_;
};

void Lee(ColaPasos& cola, const std::function<bool(PasoCopia&)>& lee) {
    std::exception_ptr fallo;
    try {
        while (PasoCopia* paso = cola.Libre()) {
            if (!lee(*paso)) break;
            cola.Entrega(paso);
        }
    } catch (...) {
        fallo = std::current_exception();
    }
    cola.Termina(std::move(fallo));
}

// Whatever way the writing ends, the reading is stopped and waited for
// before anything it uses goes away.
class HiloLector {
  public:
    HiloLector(ColaPasos& cola, const std::function<bool(PasoCopia&)>& lee)
        : cola_(cola), hilo_([&cola, &lee] { Lee(cola, lee); }) {}
    ~HiloLector() {
        cola_.Abandona();
        hilo_.join();
    }

  private:
    ColaPasos& cola_;
    std::thread hilo_;
};

void EnUnHilo(const std::function<bool(PasoCopia&)>& lee,
              const std::function<void(const PasoCopia&)>& escribe) {
    PasoCopia paso;
    while (lee(paso)) escribe(paso);
}

}  // namespace

void CopiaPorPasos(const std::function<bool(PasoCopia&)>& lee,
                   const std::function<void(const PasoCopia&)>& escribe, bool segundo_hilo) {
    if (!segundo_hilo) return EnUnHilo(lee, escribe);
    ColaPasos cola;
    std::unique_ptr<HiloLector> hilo;
    try {
        hilo = std::make_unique<HiloLector>(cola, lee);
    } catch (const std::system_error&) {
        // No thread to be had: the copy is the same on this one.
        return EnUnHilo(lee, escribe);
    }
    while (PasoCopia* paso = cola.Siguiente()) {
        escribe(*paso);
        cola.Devuelve(paso);
    }
    hilo.reset();
    if (auto fallo = cola.Fallo()) std::rethrow_exception(fallo);
}

}  // namespace modelos::db
