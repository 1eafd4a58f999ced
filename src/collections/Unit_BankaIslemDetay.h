#pragma once
// TForm_BankaIslemDetay "Banka İşlem Detay": the date, amount, document
// number and description of one bank movement (18 / 19) changed, or the
// movement deleted, each in one unit of work that checks the stamp read at
// show.  A carried-over movement leaves its 514 reversal when deleted.
#include "collections/engine/BankMovements.h"

#include "collections/MovementInputs.h"

#include <QVariantList>
#include <QWidget>

#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace documents {
class EntryFrame;
}
namespace platform::ui {
class CurrencyEdit;
class FormKeys;
}

namespace collections {

class TForm_BankaIslemDetay : public QWidget {
    Q_OBJECT
public:
    explicit TForm_BankaIslemDetay(QWidget* parent = nullptr);

    // Set by the opener.
    int MovementRecordNo = 0;

    QLabel* Label_BankaAdi;
    QLabel* Label_CariAdi;
    QLabel* Label_IslemTuru;
    QDateEdit* DateEdit_IslemTarihi;
    platform::ui::CurrencyEdit* Edit_Meblag;
    QLineEdit* DBEdit_Evrak;
    QLineEdit* DBEdit_Aciklama;
    QPushButton* Bt_Kaydet;
    QPushButton* BitBtn1;   // "Sil"
    QPushButton* Bt_Cik;

    AccountMovement edited() const;

    void FormShow();
    void Bt_KaydetClick();
    void BitBtn1Click();
    void Action_CikExecute();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void DeleteBankMovement();
    bool ConfirmDelete();
    // The outcome of a save or deletion told; true when it was written.
    bool told(const data::Outcome& outcome);

    documents::EntryFrame* m_frame;
    platform::ui::FormKeys* m_keys;
    MovementFields m_fields;
    std::optional<AccountMovement> m_read;
    bool m_shown = false;
};

QWidget* makeBankaIslemDetay(const QVariantList& args);

// The messages of the detail.
extern const QString kBankaIslemiYok;
extern const QString kBankaIslemiDegismis;
extern const QString kBankaIslemiSilinsinMi;
extern const QString kBankaSilmeTamam;

}  // namespace collections
