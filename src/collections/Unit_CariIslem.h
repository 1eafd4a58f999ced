#pragma once
// TForm_CariIslem "Cari İşlem": opened empty, a free movement between two
// general accounts (513), a new entry after each save; opened with the
// number of a movement of code 9, 17 or 513, its change or deletion.  Each
// save and deletion is one unit of work that checks the stamp read at
// open; deleting a carried-over movement leaves its 514 reversal.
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

namespace documents {
class EntryFrame;
}
namespace platform::ui {
class CurrencyEdit;
class FormKeys;
}

namespace collections {

class TForm_CariIslem : public QWidget {
    Q_OBJECT
public:
    explicit TForm_CariIslem(QWidget* parent = nullptr);

    static constexpr int kHelpContext = 290;

    // Set by the opener: 0 for a new entry, else the movement to change.
    int MovementRecordNo = 0;

    QLabel* Label_IslemTuru;
    QDateEdit* DateEdit_IslemTarihi;
    QComboBox* RxDBLookupCombo;    // "Borclu Cari:"
    QComboBox* RxDBLookupCombo1;   // "Alacaklı Cari:"
    QLabel* ST_BorcluBakiye;
    QLabel* ST_CariBakiye;
    platform::ui::CurrencyEdit* Edit_Meblag;
    QLineEdit* DBEdit_Evrak;
    QLineEdit* DBEdit_Aciklama;
    QPushButton* Kaydet;
    QPushButton* Bt_Sil;
    QPushButton* Cik;
    QAction* Action_BorcluDokum;
    QAction* Action_AlacakliDokum;

    // The row as the inputs hold it.
    AccountMovement movement() const;

    void FormShow();
    void CikClick();
    void Action_KayitExecute();
    void Bt_SilClick();
    void RxDBLookupComboChange();
    void RxDBLookupCombo1Change();
    void CariIslemTablesRefresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void NewAccountMovement();
    bool EditAccountMovement();
    void SaveAccountMovement();
    void ShowDebitBalance();
    void ShowCreditBalance();
    MovementContext context() const;

    documents::EntryFrame* m_frame;
    platform::ui::FormKeys* m_keys;
    MovementFields m_fields;
    AccountMovement m_read;   // the stored row (edit use)
    bool m_shown = false;
};

QWidget* makeCariIslem(const QVariantList& args);

}  // namespace collections
