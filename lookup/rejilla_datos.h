#pragma once
#include <QTableView>

// The grid of the lookup dialog: a table view that can keep its first column
// in place while the others scroll sideways (a second view drawn over it shows
// that column).
class RejillaDatos : public QTableView {
    Q_OBJECT
  public:
    explicit RejillaDatos(QWidget* padre = nullptr);

    void setModel(QAbstractItemModel* modelo) override;
    void FijaPrimeraColumna(bool fijar);
    bool PrimeraFijada() const { return fija_ != nullptr; }
    // Hands the value of an open cell editor to the model and closes it.
    void ConfirmaEditor();
    void scrollTo(const QModelIndex& indice, ScrollHint pista = EnsureVisible) override;

  protected:
    void resizeEvent(QResizeEvent* evento) override;

  private:
    void ColocaFija();
    void MuestraSoloPrimera();

    QTableView* fija_ = nullptr;
};
