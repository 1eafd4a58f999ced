#pragma once
// TForm_MusteriFaturaListesi: one customer's sales invoices (kind 3) with
// their figures; a double click opens the invoice's detail.
#include "lists/frame/ListWindow.h"

#include <QPointer>

namespace sales {

class TForm_MusteriFaturaListesi : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_MusteriFaturaListesi();

    int MusteriRecordNo = 0;   // MUSTERI.RECORD_NO

    QLineEdit* Edit_No = nullptr;        // "No :"
    QLineEdit* Edit_Kodu = nullptr;      // "Kodu :"
    QLineEdit* Edit_Adi = nullptr;       // "Adı :"
    QLineEdit* Edit_Soyadi = nullptr;    // "Soyad :"
    QLineEdit* Edit_Adres = nullptr;     // "Adres :"
    QLineEdit* Edit_IlceSehir = nullptr; // district " / " city
    QLineEdit* Edit_Tel = nullptr;       // "Tel :"

    QLineEdit* Edit_Sayi = nullptr;          // "Fatura Sayısı"
    QLineEdit* Edit_Toplam = nullptr;        // "Toplam"
    QLineEdit* Edit_KdvToplam = nullptr;     // "Kdv Toplam"
    QLineEdit* Edit_GenelToplam = nullptr;   // "Genel Toplam"
    QLineEdit* Edit_IskontoToplam = nullptr; // "İskonto Toplam"

    lists::ListGrid& liste() { return grid(0); }

protected:
    void fillHeader() override;
    void buildStatements() override;
};

// The drill-down of the invoice lists: the detail of an invoice numbered
// above 0, through shell::open.
int openSatisFaturasiDetay(int satisFatura);

extern QPointer<TForm_MusteriFaturaListesi> Form_MusteriFaturaListesi;

// args: customer RECORD_NO
QWidget* makeMusteriFaturaListesi(const QVariantList& args);

}  // namespace sales
