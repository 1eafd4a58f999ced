#pragma once
// The branch's sales of a date range: TForm_Gunluk_Mal_Satislari lists the
// sale lines with their customer, sub-account, adviser, goods, batch and
// prescription, and totals them into credit, cash and interest;
// TForm_Gunluk_Mal_Toplamlari shows one row per goods item
// (GUNLUKMALKUMULATIF) and leads to that item's sales.
#include "lists/engine/DailyReportReads.h"
#include "lists/frame/ListWindow.h"

#include <QPointer>

class QLabel;

namespace lists {

// "first ile last <range>" for two dates, "date <single>" for one, the
// dates as dd.mm.yyyy: the daily lists' titles.
QString gunlukBaslik(const QDate& first, const QDate& last, const QString& range, const QString& single);

class TForm_Gunluk_Mal_Satislari : public ListWindow {
    Q_OBJECT
public:
    TForm_Gunluk_Mal_Satislari();

    DateRange Tarihler;
    QLabel* Label_Baslik = nullptr;
    QLineEdit* Edit_SatisToplami = nullptr;   // "Satış Toplamları"
    QLineEdit* Edit_VadeFarki = nullptr;      // "Vade Farkı Top."
    QLineEdit* Edit_GenelToplam = nullptr;    // "Genel Toplam"
    QLineEdit* Edit_Sayisi = nullptr;         // "Sayısı"
    QLineEdit* Edit_Adet = nullptr;           // "Adet"
    QLineEdit* Edit_Pesin = nullptr;          // "Peşin Satış"
    QLineEdit* Edit_Veresiye = nullptr;       // "Veresiye Satış "

protected:
    void buildStatements() override;
    void afterOpen() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;

private:
    DailySaleLineSums m_sums;
};

class TForm_Gunluk_Mal_Toplamlari : public ListWindow {
    Q_OBJECT
public:
    TForm_Gunluk_Mal_Toplamlari();

    DateRange Tarihler;
    QLabel* Label_Baslik = nullptr;
    QLineEdit* Edit_SatisToplami = nullptr;   // "Satış Toplamı :"
    QLineEdit* Edit_VadeFarki = nullptr;      // "Vade Farkları :"
    QLineEdit* Edit_Odemeler = nullptr;       // "Ödemeler :"
    QLineEdit* Edit_Geciken = nullptr;        // "Geciken :"
    QLineEdit* Edit_Bakiye = nullptr;         // "Bakiye :"
    QLabel* Label_Geciken = nullptr;

protected:
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
};

extern QPointer<TForm_Gunluk_Mal_Satislari> Form_Gunluk_Mal_Satislari;
extern QPointer<TForm_Gunluk_Mal_Toplamlari> Form_Gunluk_Mal_Toplamlari;

platform::report::ListReport TForm_GunlukMalSatisQR(const TForm_Gunluk_Mal_Satislari& list);
platform::report::ListReport TForm_GunlukMalToplamQR(const TForm_Gunluk_Mal_Toplamlari& list);

QWidget* makeGunlukMalSatislari(const QVariantList& args);
QWidget* makeGunlukMalToplamlari(const QVariantList& args);

}  // namespace lists
