#pragma once
// TMAL_FATURALAR_TOPLAMLARI: per goods item the quantities and amounts of
// invoiced purchases, of sales invoices and of cash-register sales, for a
// firm, goods groups and optionally a date range; "Listele" lists, a change
// of a filter empties the tabs until the next "Listele".
#include "lists/MalListesi.h"

#include <array>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace lists {

class TMAL_FATURALAR_TOPLAMLARI : public MalListesi {
    Q_OBJECT
public:
    TMAL_FATURALAR_TOPLAMLARI();

    QCheckBox* CB_TARIH = nullptr;       // "İlk Tarih :"
    QDateEdit* EDT_ILK_TARIH = nullptr;
    QDateEdit* EDT_SON_TARIH = nullptr;  // "Son Tarih :"
    QMenu* TarihMenu = nullptr;          // "Bu gün", "Son 7 gün", "Son 30 gün", "Yıl Başından"
    QPushButton* Btn_Listele = nullptr;
    // Per tab: "Sayı :", "Adet :", "Toplam :".
    std::array<std::array<QLineEdit*, 3>, 3> totals{};

    void Listele();
    // The pop-up of the date check box: the range from `first` to today.
    void chooseRange(const QDate& first);

protected:
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
    void filterChanged() override;

private:
    bool m_listed = false;
};

QWidget* makeMalFaturalarToplamlari(const QVariantList& args);

}  // namespace lists
