#pragma once
// TForm_MusteriAraBul: the customer picker of invoiced sales.  The user
// finds a customer as in the customer and sub-account search window, and
// the picker opens the invoiced-sale window for it ("Tamam"), an invoice
// without a customer ("Peşin") or the one-line special invoice ("Özel"),
// and closes.
#include "documents/ui/MusteriSearch.h"

#include <QPointer>
#include <QVariantList>
#include <QWidget>

class QAction;
class QMenu;
class QPushButton;

namespace records {

class TForm_MusteriAraBul : public QWidget {
    Q_OBJECT
public:
    explicit TForm_MusteriAraBul(QWidget* parent = nullptr);
    ~TForm_MusteriAraBul() override;

    // The purpose given by the opener (1: invoiced sale); not read.
    int Tag = 0;

    documents::MusteriSearch* Musteri;
    QLineEdit* Edit_MusteriNO;
    QLineEdit* Edit_MusteriKODu;
    QLineEdit* Edit_MusteriADi;
    QLineEdit* Edit_MusteriSOYADi;
    platform::ui::DataGrid* RxDBGrid_Musteri;
    platform::ui::QueryModel* Qry_Musteri;

    QPushButton* BitBtn_Tamam;
    QPushButton* BitBtn_Pesin;
    QPushButton* BitBtn_Ozel;
    QPushButton* BitBtn_Islemler;
    QPushButton* BitBtn_Vazgec;
    QPushButton* BitBtn_Cik;
    QPushButton* BitBtn_Yardim;
    QMenu* PopupMenu_Islemler;
    QAction* MusteriDetay1;   // "Müşteri Detay" (Ctrl+F5): no command is bound to it

    QAction* Action_Tamam;           // F2
    QAction* Action_Pesin;           // Ctrl+P
    QAction* Action_Ozel;
    QAction* Action_MusteriNIOEOD;   // Ctrl+M
    QAction* Action_Vazgec;          // Ctrl+Z
    QAction* Action_Cik;             // Esc

public slots:
    // Showing, and the reset of Vazgeç: settings read again, inputs empty,
    // all live customers listed by name, focus in ADI.
    void FormShow();
    // The pick step: the current customer into the inputs, its reminder.
    void PickCustomer();

    void Action_TamamExecute();
    void Action_PesinExecute();
    void Action_OzelExecute();
    void Action_MusteriNIOEODExecute();
    void Action_VazgecExecute();
    void Action_CikExecute();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void openFaturaliSatis(int musteri);
};

extern QPointer<TForm_MusteriAraBul> Form_MusteriAraBul;

// The opener's factory: args = {purpose, caption}; the opener sets the
// caption after showing.
QWidget* makeMusteriAraBul(const QVariantList& args);

}  // namespace records
