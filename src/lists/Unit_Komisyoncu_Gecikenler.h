#pragma once
// TForm_Komisyoncu_Gecikenler ("Komisyoncu Gecikenler Listesi"): under the
// agent's card, the overdue sale lines sold through the agent (with the
// delay of each in days) and the agent's sub-accounts with an overdue
// amount; the remaining total and its average delay weighted by amount.
#include "lists/engine/OverdueListReads.h"
#include "lists/KomisyoncuBaslik.h"

namespace lists {

class TForm_Komisyoncu_Gecikenler : public KomisyoncuListesi {
    Q_OBJECT
public:
    explicit TForm_Komisyoncu_Gecikenler(int komisyoncuRecordNo);

    QWidget* TabSheet_Mallar = nullptr;
    QWidget* TabSheet_EkHesaplar = nullptr;
    QLineEdit* Edit_Toplam = nullptr;
    QLineEdit* Edit_Ortalama = nullptr;

    ListGrid& mallar() { return grid(0); }
    ListGrid& ekHesaplar() { return grid(1); }
    // The sums of the sub-account rows the print shows.
    struct Sums {
        double satis = 0, tahsilat = 0, bakiye = 0, geciken = 0;
    };
    const Sums& sums() const { return m_sums; }

protected:
    void buildStatements() override;
    void afterOpen() override;
    std::optional<platform::report::ListReport> printForm() override;
    platform::ui::QueryModel* printRows() override { return ekHesaplar().model; }

private:
    Sums m_sums;
    QLineEdit* m_ekHesapToplam = nullptr;
    QLineEdit* m_ekHesapOrtalama = nullptr;
};

platform::report::ListReport TForm_KomisyoncuGecikenlerQR(const TForm_Komisyoncu_Gecikenler& list);

QWidget* makeKomisyoncuGecikenler(const QVariantList& args);

}  // namespace lists
