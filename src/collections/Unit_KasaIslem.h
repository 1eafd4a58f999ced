#pragma once
// TForm_KasaIslem "Kasa İşlem": money taken into the cash box from a general
// account ("Tahsilat", 9) or paid out of it to one ("Tediyat", 17).  The
// window keeps one new entry; each save writes it in one unit of work and a
// new entry starts at once.  Changes and deletions are the account movement
// window's (TForm_CariIslem).
#include "collections/engine/AccountMovements.h"

#include "collections/MovementInputs.h"

#include <QVariantList>
#include <QWidget>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace documents {
class EntryFrame;
}
namespace platform::ui {
class CurrencyEdit;
class FormKeys;
}

namespace collections {

class TForm_KasaIslem : public QWidget {
    Q_OBJECT
public:
    explicit TForm_KasaIslem(QWidget* parent = nullptr);

    static constexpr int kHelpContext = 290;

    QRadioButton* Radio_Tahsilat;
    QRadioButton* Radio_Tediyat;
    QDateEdit* DateEdit_IslemTarihi;
    QComboBox* RxDBLookupCombo;
    platform::ui::CurrencyEdit* Edit_Meblag;
    QLineEdit* DBEdit_Evrak;
    QLineEdit* DBEdit_Aciklama;
    QLabel* ST_KasaBakiye;
    QLabel* ST_CariBakiye;
    QPushButton* Kaydet;
    QPushButton* Cik;
    QAction* Action_Kayit;
    QAction* Action_KasaCariDokum;
    QAction* Action_CariDokum;

    // The row the entry would write now.
    AccountMovement entry() const;

    void FormShow();
    void CikClick();
    void Action_KayitExecute();
    void RxDBLookupComboChange();
    void DBRadioGroup1Change();
    void ST_KasaBakiyeClick();
    void ST_CariBakiyeClick();
    void CariIslemTablesRefresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void NewCashEntry();
    void SaveCashEntry();
    int kasa() const;

    documents::EntryFrame* m_frame;
    platform::ui::FormKeys* m_keys;
    MovementFields m_fields;
    bool m_shown = false;
};

QWidget* makeKasaIslem(const QVariantList& args);

}  // namespace collections
