#pragma once
// The sales profitability analyses: by sale line in date order
// (TForm_Tarih_Mal_Kar_Analiz), by customer (TForm_Musteri_Mal_Kar_Analiz)
// and by goods item (TForm_Mal_Kar_Analiz).  "Listele" reads the rows and
// their sums for the date range; the summary tab sets the sales against the
// gross and the net cost.
#include "lists/engine/GoodsReportReads.h"
#include "lists/frame/ListWindow.h"

#include <array>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace lists {

class MalKarAnalizi : public ListWindow {
    Q_OBJECT
public:
    MalKarAnalizi(ProfitBy by, const QString& windowClass, const QString& caption);

    QDateEdit* EDT_ILK = nullptr;
    QDateEdit* EDT_SON = nullptr;
    QCheckBox* CB_Tahsilat = nullptr;   // "Tahsilatlıları Listele"
    QPushButton* Btn_Listele = nullptr;
    QWidget* TabSheet_Toplamlar = nullptr;
    QWidget* TabSheet_Detay = nullptr;

    // The summary's figures by row label and column (0 left, 1 gross, 2 net).
    QLineEdit* figure(const QString& row, int column) const;

    void Listele();

protected:
    void buildStatements() override;
    void afterOpen() override;
    void showEvent(QShowEvent* event) override;

private:
    void fillSummary(const ProfitSums& sums);

    ProfitBy m_by;
    ProfitSums m_customerSums;   // the sums of the customers' rows, as they are made
    bool m_listed = false;
    std::map<QString, std::array<QLineEdit*, 3>> m_figures;
};

class TForm_Tarih_Mal_Kar_Analiz : public MalKarAnalizi {
    Q_OBJECT
public:
    TForm_Tarih_Mal_Kar_Analiz();
};
class TForm_Musteri_Mal_Kar_Analiz : public MalKarAnalizi {
    Q_OBJECT
public:
    TForm_Musteri_Mal_Kar_Analiz();
};
class TForm_Mal_Kar_Analiz : public MalKarAnalizi {
    Q_OBJECT
public:
    TForm_Mal_Kar_Analiz();
};

QWidget* makeTarihMalKarAnaliz(const QVariantList& args);
QWidget* makeMusteriMalKarAnaliz(const QVariantList& args);
QWidget* makeMalKarAnaliz(const QVariantList& args);

}  // namespace lists
