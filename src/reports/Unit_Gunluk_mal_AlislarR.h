#pragma once
// TForm_GunlukMalAlislarR ("Günlük Mal Alışlar Listesi"): the invoiced
// purchase lines of a date range with batch, manufacture and expiry dates,
// by goods groups; count, quantity and grand total under the grid.  The
// grid takes its column layout from ZELP.P34 at every load and never
// writes it.  Printed by TForm_GunlukMalAlislarRQR.
#include "lists/frame/ListWindow.h"

#include <QPointer>

namespace reports {

class TForm_GunlukMalAlislarR : public lists::ListWindow {
    Q_OBJECT
public:
    TForm_GunlukMalAlislarR();

    lists::DateRange Tarihler;
    QComboBox* Grup1Sec = nullptr;
    QComboBox* Grup2Sec = nullptr;
    QLineEdit* Edit_GenelToplam = nullptr;
    QLineEdit* Edit_Sayisi = nullptr;
    QLineEdit* Edit_Adet = nullptr;

protected:
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
};

extern QPointer<TForm_GunlukMalAlislarR> Form_GunlukMalAlislarR;

platform::report::ListReport TForm_GunlukMalAlislarRQR(const TForm_GunlukMalAlislarR& list);

QWidget* makeGunlukMalAlislarR(const QVariantList& args);

}  // namespace reports
