#pragma once
// The collections of one commission agent, each window under the agent's
// card and leading to the other:
// - TForm_Komisyoncu_Tahsilatlar_Listesi ("Komisyoncu Tahsilatların
//   Listesi"): the collections taken from the agent himself, with the
//   collections taken directly on his sub-accounts as a total; lists again
//   whenever it becomes active.
// - TForm_Komisyoncu_EkHesap_Tahsilatlari ("Komisyoncu Ek Hesaplardan alınan
//   Tahsilatların Listesi"): the collections taken directly on the
//   sub-accounts he serves, with the collections from him as a total.
#include "lists/engine/OverdueListReads.h"
#include "lists/frame/ListWindow.h"

namespace lists {

// The agent's card and the totals both windows share.
class KomisyoncuTahsilatListesi : public ListWindow {
    Q_OBJECT
public:
    KomisyoncuTahsilatListesi(const QString& windowClass, const QString& caption, int komisyoncuRecordNo);

    QLineEdit* Edit_No = nullptr;
    QLineEdit* Edit_Kodu = nullptr;
    QLineEdit* Edit_Adi = nullptr;
    QLineEdit* Edit_Telefon = nullptr;
    QLineEdit* Edit_HalNo = nullptr;
    QLineEdit* Edit_Sirket = nullptr;
    QPushButton* Btn_Diger = nullptr;   // the other window
    QLineEdit* Edit_Diger = nullptr;    // the other window's total: a double click opens it

    int komisyoncu() const { return m_komisyoncu; }
    // The sums of the last listing.
    const CollectionSums& sums() const { return m_sums; }
    const CollectionSums& otherSums() const { return m_other; }
    // The header lines of both print forms.
    QStringList agentLines() const;

protected:
    void fillHeader() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual void openOther() = 0;
    // Keeps this window's sums and the other window's and fills the four
    // total boxes: this window's collections (net of the discount), the
    // discounts, the other window's collections and their total.
    void fillTotals(const CollectionSums& own, const CollectionSums& other, QLineEdit* ownBox,
                    QLineEdit* iskontoBox, QLineEdit* otherBox, QLineEdit* totalBox, QString (*text)(double));

    int m_komisyoncu;
    CollectionSums m_sums;
    CollectionSums m_other;
};

class TForm_Komisyoncu_Tahsilatlar_Listesi : public KomisyoncuTahsilatListesi {
    Q_OBJECT
public:
    explicit TForm_Komisyoncu_Tahsilatlar_Listesi(int komisyoncuRecordNo);

    QLineEdit* Edit_KomisyoncuTahsilat = nullptr;
    QLineEdit* Edit_EkHesapTahsilat = nullptr;   // = Edit_Diger
    QLineEdit* Edit_Iskonto = nullptr;
    QLineEdit* Edit_Toplam = nullptr;

protected:
    void buildStatements() override;
    void afterOpen() override;
    std::optional<platform::report::ListReport> printForm() override;
    void openOther() override;
    void changeEvent(QEvent* event) override;
};

class TForm_Komisyoncu_EkHesap_Tahsilatlari : public KomisyoncuTahsilatListesi {
    Q_OBJECT
public:
    explicit TForm_Komisyoncu_EkHesap_Tahsilatlari(int komisyoncuRecordNo);

    QLineEdit* Edit_EkHesapTahsilat = nullptr;
    QLineEdit* Edit_Iskonto = nullptr;
    QLineEdit* Edit_KomisyoncuTahsilat = nullptr;   // = Edit_Diger
    QLineEdit* Edit_Toplam = nullptr;

protected:
    void buildStatements() override;
    void afterOpen() override;
    std::optional<platform::report::ListReport> printForm() override;
    void openOther() override;
};

platform::report::ListReport TForm_KomisyoncuTahsilatlarQR(const TForm_Komisyoncu_Tahsilatlar_Listesi& list);
platform::report::ListReport TForm_KomisyoncuEkhesapTahsilatlarQR(const TForm_Komisyoncu_EkHesap_Tahsilatlari& list);

QWidget* makeKomisyoncuTahsilatlarListesi(const QVariantList& args);
QWidget* makeKomisyoncuEkHesapTahsilatlari(const QVariantList& args);

}  // namespace lists
