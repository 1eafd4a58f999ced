#pragma once
// The pickers of the opening entries: TForm_FirmaDevir (suppliers; mode 1
// leads to the opening entry, mode 2 to the return invoice and closes) and
// TForm_MalDevir (goods; mode 1 the invoiced track's opening stock, mode 2
// the order track's).  One window described by a table: as the user types
// a number, code or start of a name the list is read again (one indexed
// statement, the typed text as a parameter); Enter and double clicks walk
// inputs, grid and "Tamam".
#include "purchases/engine/Openings.h"

#include <QDialog>
#include <QVariantList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::ui {
class DataGrid;
class QueryModel;
class FormKeys;
}  // namespace platform::ui

namespace purchases {

class OpeningPicker : public QDialog {
    Q_OBJECT
public:
    // What one picker is.
    struct Kind {
        QString table;                 // FIRMA or MAL
        QString objectName;
        QString captionMode1, captionOtherModes;
        QString noLabel, codeLabel;
        bool showsAddress = false;
    };
    OpeningPicker(const Kind& kind, int mode, QWidget* parent = nullptr);
    ~OpeningPicker() override;

    int mode() const { return m_mode; }

    QLineEdit* Edit_No;
    QLineEdit* Edit_Kod;
    QLineEdit* Edit_Adi;
    platform::ui::DataGrid* DBGrid1;
    QLabel* ST_Adres = nullptr;        // suppliers only
    QPushButton* BitBtn_Tamam;
    QPushButton* BitBtn_Vazgec;
    QPushButton* BitBtn_Cik;

    // Empties the inputs and lists everything again.
    void reset();
    // "Tamam" on the current row.
    void Tamam();

protected:
    // The picked row's key: what follows.
    virtual void picked(int recordNo) = 0;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search(PickBy by, const QString& typed);
    void showAddress();
    int currentKey() const;
    bool hasRows() const;

    Kind m_kind;
    int m_mode;
    platform::ui::QueryModel* m_model = nullptr;
    platform::ui::FormKeys* m_keys = nullptr;
};

class TForm_FirmaDevir : public OpeningPicker {
    Q_OBJECT
public:
    explicit TForm_FirmaDevir(int mode, QWidget* parent = nullptr);

protected:
    void picked(int firma) override;
};

class TForm_MalDevir : public OpeningPicker {
    Q_OBJECT
public:
    explicit TForm_MalDevir(int mode, QWidget* parent = nullptr);

protected:
    void picked(int mal) override;
};

QWidget* makeFirmaDevir(const QVariantList& args);
QWidget* makeMalDevir(const QVariantList& args);

}  // namespace purchases
