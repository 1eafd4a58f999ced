#pragma once
// TFrom_OZEL_FATURA: a sales invoice of one free-text line (a description,
// a net price and a VAT rate) for a customer, above all the late-payment
// interest a collection charges.  Filled by hand and saved with "Kaydet",
// or, opened with HemenKaydet 1, saved and printed at once with what the
// caller passed.  The invoice is one unit of work (writeSpecialInvoice);
// a serial already used is refused.
#include "sales/engine/SalesInvoice.h"

#include <QVariantList>
#include <QWidget>

class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform::ui {
class CurrencyEdit;
class FormKeys;
}  // namespace platform::ui

namespace documents {
class EntryFrame;
}  // namespace documents

namespace sales {

class TFrom_OZEL_FATURA : public QWidget {
    Q_OBJECT
public:
    explicit TFrom_OZEL_FATURA(QWidget* parent = nullptr);
    ~TFrom_OZEL_FATURA() override;

    // Set by the opener.
    int MusteriRecordNo = 0;
    int HemenKaydet = 0;   // 1: save, print and close when shown
    int KdvTipi = 0;       // passed by the callers (0 both); no way of preparing the line depends on it
    QString Aciklama;      // the line description; empty: none given
    double Fiyat = 0;      // 0: none given
    double KdvOrani = 0;   // 0: none given

    // The line.
    QLineEdit* EDT_ACIKLAMA;                    // "Detay Açıklama"
    platform::ui::CurrencyEdit* EDT_FIYAT;      // "Fiyat"
    platform::ui::CurrencyEdit* EDT_KDV;        // "Kdv"
    // The invoice.
    QDateEdit* DateEdit_FaturaTarihi;
    QLineEdit* Edit_SeriNo;                     // "Seri No :"
    QLabel* Label_SonFaturaTarih;               // "Son Fatura Tarih :"
    QLineEdit* Edit_FaturaAciklama;             // "Fatura Açıklama :"
    // The customer, read only.
    QLineEdit* DBEdit_Adi;
    QLineEdit* DBEdit_Adres;
    QLineEdit* DBEdit_VergiDairesi;
    QLineEdit* DBEdit_VergiNo;
    QLineEdit* DBEdit_Ilce;
    QLineEdit* DBEdit_Sehir;
    // Totals.
    QLineEdit* Edit_Toplam;
    QLineEdit* Edit_ToplamKdv;
    QLineEdit* Edit_GenelToplam;

    QPushButton* BitBtn_Kaydet;
    QPushButton* BitBtn_Cik;
    QAction* Action_Kaydet;   // F2
    QAction* Action_Cik;      // Esc

    // Save with print: checks, writes, tells the new number, prints, closes.
    void Action_KaydetExecute();
    // The checks: the first failure, with the box it is about.
    data::Checks ValidateOzelFatura() const;
    // One unit of work; a serial already used refuses.
    data::Outcome WriteOzelFatura() const;

    // The invoice as the boxes hold it.
    SpecialInvoice invoice() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void loadCustomer();
    void proposeSerial();
    void showTotals();

    SpecialInvoice m_customer;   // the customer's fields
    int m_saved = 0;
    bool m_started = false;
    platform::ui::FormKeys* m_keys = nullptr;
    documents::EntryFrame* m_frame = nullptr;
};

// The opener's factory: args customer RECORD_NO, save-at-once flag, VAT
// mode, description, price, VAT rate.
QWidget* makeOzelFatura(const QVariantList& args);

}  // namespace sales
