#pragma once
#include <QDialog>
#include <filesystem>

class QLabel;
class QTableView;
class QThread;
class ModeloFichero;

// A written return file as a table: one row per record, one column per field,
// amounts to the right; the return and design in the title. The file is read
// and checked on a thread of its own, so the window goes on answering while a
// big file is read.
class DialogoFichero : public QDialog {
    Q_OBJECT
  public:
    explicit DialogoFichero(std::filesystem::path fichero, QWidget* padre = nullptr);
    ~DialogoFichero() override;

    QLabel* Estado = nullptr;
    QTableView* Tabla = nullptr;
    // The table's model once the file is read; nullptr before, or when it
    // could not be read.
    ModeloFichero* Modelo() const { return modelo_; }
    bool Leido() const { return leido_; }

  signals:
    // The reading has ended, well or not.
    void Listo();

  private:
    std::filesystem::path fichero_;
    QThread* hilo_ = nullptr;
    ModeloFichero* modelo_ = nullptr;
    bool leido_ = false;
};
