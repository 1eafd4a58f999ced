#pragma once
// The branch's customer returns of a date range: TForm_Gunluk_Mal_Iadeleri
// lists the return lines, TForm_Gunluk_Iade_Toplamlari shows one row per
// goods item (GUNLUKIADEMALTOPLAM) and leads to that item's returns.
#include "lists/frame/ListWindow.h"

#include <QPointer>

class QLabel;

namespace lists {

class TForm_Gunluk_Mal_Iadeleri : public ListWindow {
    Q_OBJECT
public:
    TForm_Gunluk_Mal_Iadeleri();

    DateRange Tarihler;
    QLabel* Label_Baslik = nullptr;
    QLineEdit* Edit_Toplam = nullptr;   // "İadeler Toplamı :"

protected:
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
};

class TForm_Gunluk_Iade_Toplamlari : public ListWindow {
    Q_OBJECT
public:
    TForm_Gunluk_Iade_Toplamlari();

    DateRange Tarihler;
    QLabel* Label_Baslik = nullptr;
    QLineEdit* Edit_Toplam = nullptr;   // "İadeler Toplamı :"

protected:
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
};

extern QPointer<TForm_Gunluk_Mal_Iadeleri> Form_Gunluk_Mal_Iadeleri;
extern QPointer<TForm_Gunluk_Iade_Toplamlari> Form_Gunluk_Iade_Toplamlari;

platform::report::ListReport TForm_GunlukMalIadeQR(const TForm_Gunluk_Mal_Iadeleri& list);
platform::report::ListReport TForm_GunlukIadeToplamQR(const TForm_Gunluk_Iade_Toplamlari& list);

QWidget* makeGunlukMalIadeleri(const QVariantList& args);
QWidget* makeGunlukIadeToplamlari(const QVariantList& args);

}  // namespace lists
