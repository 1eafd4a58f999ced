#pragma once
// TForm_BankaIslemleri "Banka İşlemleri": a deposit into (18) or withdrawal
// from (19) a bank's current account against a general account, with the
// bank's balance.  The save writes one row in one unit of work and closes.
#include "collections/engine/BankMovements.h"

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

class TForm_BankaIslemleri : public QWidget {
    Q_OBJECT
public:
    explicit TForm_BankaIslemleri(QWidget* parent = nullptr);

    QComboBox* RxDBLookupCombo2;   // the bank
    QRadioButton* Radio_ParaYatirma;
    QRadioButton* Radio_ParaCekme;
    QDateEdit* DateEdit_IslemTarihi;
    QComboBox* RxDBLookupCombo1;   // the other side
    platform::ui::CurrencyEdit* Edit_Meblag;
    QLineEdit* DBEdit_Evrak;
    QLineEdit* DBEdit_Aciklama;
    QLabel* ST_Borc;
    QLabel* ST_Alacak;
    QLabel* ST_Mevduat;
    QPushButton* Bt_Kaydet;
    QPushButton* Bt_Cik;
    QAction* Action_MevduatHareket;
    QAction* Action_BankaVerilenCekler;
    QAction* Action_BankadaCiroluCekler;

    // The bank's current account as read at the last choice (0: none).
    int bankAccount() const { return m_bankAccount; }
    AccountMovement entry() const;

    void FormShow();
    void FormActivate();
    void RxDBLookupCombo2Change();
    void ShowBankBalance();
    void ST_MevduatDblClick();
    void Bt_KaydetClick();
    void BankaVerilenekler1Click();
    void BankadaCiroluekler1Click();
    void Action_CikExecute();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    int chosenBank() const;

    documents::EntryFrame* m_frame;
    platform::ui::FormKeys* m_keys;
    MovementFields m_fields;
    int m_bankAccount = 0;
    bool m_shown = false;
};

QWidget* makeBankaIslemleri(const QVariantList& args);

}  // namespace collections
