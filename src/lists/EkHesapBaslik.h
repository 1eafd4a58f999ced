#pragma once
// What the drill-down lists of one sub-account share: the header of the
// sub-account (customer, partner, agent, adviser) and the remaining amount
// of a sale line.
#include "lists/frame/ListWindow.h"

#include <QString>
#include <QStringList>

namespace lists {

// The header of a sub-account as the overdue and return lists show it.  A
// sub-account whose agent or adviser row is missing has no header (all
// texts empty).
struct EkHesapBaslik {
    QString musteriNo;   // MUSTERI.RECORD_ID
    QString kodu;        // MUSTERI.ID
    QString adiSoyadi;
    QString unvan;
    QString telefon;
    QString ortak;
    QString barkod;
    QString komisyoncu;
    QString danisman;

    static EkHesapBaslik read(int ekHesapRecordNo);
    // The page header lines of their print forms.
    QStringList printLines() const;
};

// A list about one sub-account with the header boxes of the overdue and
// return lists (their order and labels differ by list).
class EkHesapListesi : public ListWindow {
    Q_OBJECT
public:
    int EkHesapRecordNo = 0;

    QLineEdit* Edit_MusteriNo = nullptr;
    QLineEdit* Edit_Kodu = nullptr;
    QLineEdit* Edit_AdiSoyadi = nullptr;
    QLineEdit* Edit_Ortak = nullptr;
    QLineEdit* Edit_Komisyoncu = nullptr;
    QLineEdit* Edit_Danisman = nullptr;
    QLineEdit* Edit_Barkod = nullptr;

    const EkHesapBaslik& baslik() const { return m_baslik; }

protected:
    enum class Basliklar {
        Gecikenler,   // number, code, name, partner, agent, adviser, barcode
        Iadeler,      // "Müşteri No :", code, "Barkodu :", name, partner, agent, "Danışmanı :"
    };
    EkHesapListesi(const QString& windowClass, const QString& caption, Basliklar basliklar);
    void fillHeader() override;

private:
    EkHesapBaslik m_baslik;
};

}  // namespace lists
