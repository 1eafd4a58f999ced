#pragma once
// TForm_VerilenCekSenetListesi "Verilen Çek Senet Listesi": the open cheques
// and notes given to suppliers and free payees, by due date, optionally
// between two due dates and of one kind, with each kind's remainder and
// count.  A double click pays, changes or deletes the paper in the closing
// window and lists again.  Print form TForm_VerilenCekSenetListesiQR.
#include "lists/frame/ListWindow.h"

#include <QVariantList>

class QButtonGroup;

namespace purchases {

class TForm_VerilenCekSenetListesi : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_VerilenCekSenetListesi();

    lists::DateRange TarihAraligi;
    QButtonGroup* RadioGroup_Tur = nullptr;
    QLineEdit* Edit_CekToplam = nullptr;
    QLineEdit* Edit_SenetToplam = nullptr;
    QLineEdit* Edit_Toplam = nullptr;
    QLineEdit* Edit_CekAdet = nullptr;
    QLineEdit* Edit_SenetAdet = nullptr;
    QLineEdit* Edit_Adet = nullptr;

protected:
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
};

platform::report::ListReport TForm_VerilenCekSenetListesiQR(const TForm_VerilenCekSenetListesi& list);

QWidget* makeVerilenCekSenetListesi(const QVariantList& args);

}  // namespace purchases
