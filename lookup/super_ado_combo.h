#pragma once
#include <QLineEdit>
#include <QPointer>

class QAction;
class TSuperADoRejilla;

// The code edit of the program: an edit with a lookup button. It may take
// digits only (Numeric), let one "*" be typed and expand it into zeros
// (UseWildCard), pad a short code with zeros on the right (CeroRight) and take
// the shared fixed length on entering (FixedLength). The button and F5 run the
// lookup of the binder it names (RejillaName); the chosen row's column named by
// DataField becomes its text.
class TSuperAdoCombo : public QLineEdit {
    Q_OBJECT
  public:
    explicit TSuperAdoCombo(QWidget* padre = nullptr);

    void setNumeric(bool soloDigitos) { numeric_ = soloDigitos; }
    bool numeric() const { return numeric_; }
    // Turns what is typed into capitals.
    void setMayusculas(bool mayusculas) { mayusculas_ = mayusculas; }
    void setCeroRight(bool ceros) { ceroRight_ = ceros; }
    bool CeroRight() const { return ceroRight_; }
    void setUseWildCard(bool comodin) { useWildCard_ = comodin; }
    bool UseWildCard() const { return useWildCard_; }
    void setFixedLength(bool fija) { fixedLength_ = fija; }
    bool FixedLength() const { return fixedLength_; }
    void setDataField(const QString& columna) { dataField_ = columna; }
    const QString& DataField() const { return dataField_; }
    void setRejillaName(TSuperADoRejilla* rejilla);
    TSuperADoRejilla* RejillaName() const;

    // The text as a whole number; 0 when it is empty or not one.
    int ValorNumerico() const;
    // The lookup button's action.
    QAction* Boton() const { return boton_; }
    void BotonRejillaClick();
    // The maximum length; 0 when there is none.
    int Longitud() const;

    // Whether a typed character reaches the edit: numeric edits take digits
    // only, and one "*" while the wildcard is allowed and not yet typed.
    static bool TeclaAdmitida(QChar caracter, bool numeric, bool comodin, bool hayComodin);
    // The first "*" of `texto` stands for as many zeros as make the text
    // `longitud` long (at most ten; none when it is already that long or longer).
    static QString ExpandeComodin(const QString& texto, int longitud);
    // A text of 1 to longitud-1 characters with zeros appended (at most ten).
    static QString RellenaCeros(const QString& texto, int longitud);

    // The length all edits with FixedLength take on entering; 0: no limit.
    static constexpr int kLongitudFija = 0;

  signals:
    // Entering and leaving the edit; Sale comes after the wildcard and the
    // padding, so its handlers see the final text.
    void Entra();
    void Sale();
    // Just before the binder's lookup runs from this edit.
    void AntesDeConsulta();

  protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

  private:
    void Consulta();
    void Mayusculas();

    bool numeric_ = false;
    bool mayusculas_ = false;
    bool ceroRight_ = false;
    bool useWildCard_ = false;
    bool fixedLength_ = false;
    QString dataField_;
    QPointer<TSuperADoRejilla> rejilla_;
    QAction* boton_ = nullptr;
};
