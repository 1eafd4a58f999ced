#pragma once
// TForm_AlisKalemSatilanMallar: the sales invoice lines (kind 3) that drew
// on one purchase line, with the purchase line's panel and totals; a double
// click opens the line's invoice and lists again.
#include "lists/frame/ListWindow.h"

#include <QPointer>

namespace sales {

class TForm_AlisKalemSatilanMallar : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_AlisKalemSatilanMallar();

    int AlisKalemRecordNo = 0;   // ALISKALEM.RECORD_NO

    QLineEdit* Edit_FirmaAdi = nullptr;     // "Firma adı :"
    QLineEdit* Edit_FaturaNo = nullptr;     // "Fatura No :"
    QLineEdit* Edit_FatTarihi = nullptr;    // "Fat.Tarihi :"
    QLineEdit* Edit_MalNo = nullptr;        // "Mal No :"
    QLineEdit* Edit_MalAdi = nullptr;       // "Mal Adı :"
    QLineEdit* Edit_MalKodu = nullptr;      // "Mal Kodu :"
    QLineEdit* Edit_Adet = nullptr;
    QLineEdit* Edit_Fiyat = nullptr;
    QLineEdit* Edit_Toplam = nullptr;
    QLineEdit* Edit_Kdv = nullptr;
    QLineEdit* Edit_Sarj = nullptr;         // "SARJ NO"
    QLineEdit* Edit_Imal = nullptr;         // "İmal Tarihi"
    QLineEdit* Edit_SonKullanma = nullptr;  // "Son Kullanma Tarihi"

    QLineEdit* Edit_SatisAdet = nullptr;    // "Satış Adet : " (lines)
    QLineEdit* Edit_TopAdet = nullptr;      // "Adet : "
    QLineEdit* Edit_TopToplam = nullptr;    // "Toplam : "
    QLineEdit* Edit_TopKdv = nullptr;       // "Toplam KDV : " (with VAT)

    lists::ListGrid& liste() { return grid(0); }

protected:
    void fillHeader() override;
    void buildStatements() override;
};

extern QPointer<TForm_AlisKalemSatilanMallar> Form_AlisKalemSatilanMallar;

// args: ALISKALEM.RECORD_NO
QWidget* makeAlisKalemSatilanMallar(const QVariantList& args);

}  // namespace sales
