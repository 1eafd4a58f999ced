#pragma once
// TForm_OrtakAra: the partner search dialog of the customer and sub-account
// search window.  The user types part of a partner's name; the open
// sub-accounts whose partner contains it are listed with their customer,
// and a double click chooses one for the search window.
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridQueryModel.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;

namespace records {

class TForm_MusteriEkHesapAraBul;

class TForm_OrtakAra : public QDialog {
    Q_OBJECT
public:
    // Made without owner; the choice is written into `searchWindow`.  The
    // dialog frees itself when it closes.  exec() answers Accepted only when
    // a sub-account was chosen.
    explicit TForm_OrtakAra(TForm_MusteriEkHesapAraBul* searchWindow);
    ~TForm_OrtakAra() override;

    QLineEdit* Edit1;
    platform::ui::DataGrid* RxDBGrid1;
    platform::ui::QueryModel* IBQuery_OrtakAraBul;
    QPushButton* BitBtn_Cik;

    void Edit1Change();
    void RxDBGrid1DblClick();
    void BitBtn_CikClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<TForm_MusteriEkHesapAraBul> m_search;
};

extern QPointer<TForm_OrtakAra> Form_OrtakAra;

}  // namespace records
