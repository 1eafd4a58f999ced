#pragma once
// What the drill-down lists of one sub-account share: the header of the
// sub-account (customer, partner, agent, adviser).
#include "lists/engine/EkHesapReads.h"
#include "lists/frame/ListWindow.h"

namespace lists {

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
