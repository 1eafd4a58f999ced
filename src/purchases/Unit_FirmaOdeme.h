#pragma once
// TForm_FirmaOdeme "Firma Ödeme İşlemi": one payment to a supplier in cash,
// by the dealer's own cheque or note, or by bank transfer; or a cheque,
// note or transfer given to a free payee without a card.  Each save writes
// the paper, its movement and the supplier's payment record in one unit of
// work (purchases/engine/SupplierPayments.h) and a new entry starts.  The
// month calendar, opened from the due date, writes the day picked there
// into the due date (setDueDate).
#include "purchases/engine/SupplierPayments.h"

#include <QVariantList>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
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
}  // namespace platform::ui

namespace purchases {

class TForm_FirmaOdeme : public QWidget {
    Q_OBJECT
public:
    explicit TForm_FirmaOdeme(QWidget* parent = nullptr);

    static constexpr const char* kWindowClass = "TForm_FirmaOdeme";

    QCheckBox* CheckBox_Muhtelif;
    QGroupBox* GroupBox_Odeme;
    QComboBox* ComboBox_Firma;
    QLineEdit* Edit_Kime;
    QLabel* Label_Kime;
    QLabel* ST_Adres;
    QLabel* ST_Ilce;
    QLabel* ST_Sehir;
    QLabel* ST_Telefon;
    QLabel* ST_Cep;
    QLabel* ST_Borc;
    QLabel* ST_Alacak;
    QLabel* ST_Bakiye;
    QRadioButton* Radio_Nakit;
    QRadioButton* Radio_Cek;
    QRadioButton* Radio_Senet;
    QRadioButton* Radio_Havale;
    QDateEdit* DateEdit_IslemTarihi;
    QDateEdit* DateEdit_Vade;
    QComboBox* ComboBox_Banka;
    QComboBox* ComboBox_Hesap;
    QLabel* Label_Kasa;
    QComboBox* ComboBox_Kasa;
    platform::ui::CurrencyEdit* Edit_Meblag;
    QLineEdit* Edit_EvrakNo;
    QLineEdit* Edit_Aciklama;
    QLabel* ST_ToplamOdeme;
    QPushButton* Kaydet;
    QPushButton* Cik;
    QAction* Action_FirmaDetay;
    QAction* Action_FirmaCariDokum;
    QAction* Action_BankaDetay;
    QAction* Action_BankaCekDokum;
    QAction* Action_YillikOdeme;
    QAction* Action_AylikOdeme;
    QAction* Action_GunlukOdeme;

    // The payment the entry would write now.
    SupplierPayment payment() const;
    // The month calendar's pick.
    void setDueDate(const QDate& date);

    void FormShow();
    void SavePayment();
    void FirmaChange();
    void BankaChange();
    void KindClick();
    void VadeChange();
    void MuhtelifClick();
    void MeblagDblClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadChoices();
    void clearSupplier();
    PaymentKind kind() const;
    void openMonthCalendar();

    documents::EntryFrame* m_frame;
    platform::ui::FormKeys* m_keys;
    int m_firma = 0;
    int m_firmaCari = 0;
    bool m_shown = false;
};

QWidget* makeFirmaOdeme(const QVariantList& args);

}  // namespace purchases
