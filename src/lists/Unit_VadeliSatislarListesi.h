#pragma once
// TForm_VadeliSatislarListesi ("Vadeli Satışlar Listesi"): the unpaid sale
// lines whose due date falls in a date range, line by line ("Detay") and
// summed per customer and partner ("Müşteri Toplam").  The engine sums the
// lines per sub-account; those sums are summed per customer and partner,
// ordered and totalled as they are read.  The lines' grid fetches page by
// page and the lines are read only once their tab is shown.
#include "lists/engine/OverdueListReads.h"
#include "lists/frame/ListWindow.h"

#include <QPointer>

namespace lists {

class TForm_VadeliSatislarListesi : public ListWindow {
    Q_OBJECT
public:
    explicit TForm_VadeliSatislarListesi(QWidget* parent = nullptr);

    DateRange Tarihler;
    QWidget* TabSheet_Musteri = nullptr;
    QWidget* TabSheet_Detay = nullptr;
    QLineEdit* Edit_Satis = nullptr;
    QLineEdit* Edit_VadeFarki = nullptr;
    QLineEdit* Edit_Tahsilat = nullptr;
    QLineEdit* Edit_Kalan = nullptr;
    QLabel* Label_Sayi = nullptr;
    QLineEdit* Edit_Sayi = nullptr;

    ListGrid& musteriler() { return grid(0); }
    ListGrid& detay() { return grid(1); }
    const TermSaleTotals& totals() const { return m_totals; }

protected:
    void buildStatements() override;
    void afterOpen() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;

private:
    void showTab();
    TermSaleTotals m_totals;
};

extern QPointer<TForm_VadeliSatislarListesi> Form_VadeliSatislarListesi;

platform::report::ListReport TForm_VadeliSatislarListesiQR(const TForm_VadeliSatislarListesi& list);
platform::report::ListReport TForm_VadeliSatislarListesi2QR(const TForm_VadeliSatislarListesi& list);

QWidget* makeVadeliSatislarListesi(const QVariantList& args);

}  // namespace lists
