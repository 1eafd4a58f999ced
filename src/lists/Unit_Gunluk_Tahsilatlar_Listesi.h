#pragma once
// TForm_Gunluk_Tahsilatlar_Listesi: every collection of the branch between
// two dates, first the sub-accounts', then (after a separator row) the
// agents', with the sums by kind and by part.
#include "lists/engine/StatementReads.h"
#include "lists/frame/ListWindow.h"

#include <QPointer>

namespace lists {

class TForm_Gunluk_Tahsilatlar_Listesi : public ListWindow {
    Q_OBJECT
public:
    TForm_Gunluk_Tahsilatlar_Listesi();

    DateRange Tarihler;
    QLineEdit* Edit_Nakit = nullptr;
    QLineEdit* Edit_Cek = nullptr;
    QLineEdit* Edit_Senet = nullptr;
    QLineEdit* Edit_Pos = nullptr;
    QLineEdit* Edit_Iskonto = nullptr;
    QLineEdit* Edit_EkHesap = nullptr;
    QLineEdit* Edit_Komisyoncu = nullptr;
    QLineEdit* Edit_GenelToplam = nullptr;
    QLineEdit* Edit_Toplam = nullptr;

protected:
    void buildStatements() override {}
    void afterOpen() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;

private:
    void openCollection(int row);
};

extern QPointer<TForm_Gunluk_Tahsilatlar_Listesi> Form_Gunluk_Tahsilatlar_Listesi;

platform::report::ListReport TForm_GunlukTahsilatlarListesiQR(const TForm_Gunluk_Tahsilatlar_Listesi& list);

// The word of a collection kind in the list: "NAKİT", "CEK", "SENET", "POS";
// empty for the others.
QString tahsilatIslemText(int tahsilatTuru);

QWidget* makeGunlukTahsilatlarListesi(const QVariantList& args);

}  // namespace lists
