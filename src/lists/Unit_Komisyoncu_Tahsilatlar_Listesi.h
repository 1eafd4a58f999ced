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
#include "lists/KomisyoncuBaslik.h"

namespace lists {

// What both windows share under the agent's card: the totals and the way to
// the other window.
class KomisyoncuTahsilatListesi : public KomisyoncuListesi {
    Q_OBJECT
public:
    KomisyoncuTahsilatListesi(const QString& windowClass, const QString& caption, int komisyoncuRecordNo);

    QPushButton* Btn_Diger = nullptr;   // the other window
    QLineEdit* Edit_Diger = nullptr;    // the other window's total: a double click opens it

    // The sums of the last listing.
    const CollectionSums& sums() const { return m_sums; }
    // The header lines of both print forms.
    QStringList agentLines() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual void openOther() = 0;
    // Keeps this window's sums and the other window's and fills the four
    // total boxes: this window's collections (net of the discount), the
    // discounts, the other window's collections and their total.
    void fillTotals(const CollectionSums& own, const CollectionSums& other, QLineEdit* ownBox,
                    QLineEdit* iskontoBox, QLineEdit* otherBox, QLineEdit* totalBox, QString (*text)(double));

    CollectionSums m_sums;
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
