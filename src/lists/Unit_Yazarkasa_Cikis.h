#pragma once
// TForm_Yazarkasa_Cikis: the cash-register output rows (invoice lines of row
// code 7) of a date range with the customer's and the goods' names, their
// count and grand total.  The grid takes its column layout from ZELP.P33,
// which the daily goods sales list writes; this window only reads it.
#include "lists/frame/ListWindow.h"

#include <QPointer>

class QLabel;

namespace lists {

class TForm_Yazarkasa_Cikis : public ListWindow {
    Q_OBJECT
public:
    TForm_Yazarkasa_Cikis();

    DateRange Tarihler;
    QLabel* Label_Baslik = nullptr;
    QLineEdit* Edit_Sayisi = nullptr;
    QLineEdit* Edit_GenelToplam = nullptr;

protected:
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
};

extern QPointer<TForm_Yazarkasa_Cikis> Form_Yazarkasa_Cikis;

platform::report::ListReport TForm_YazarkasaCikisQR(const TForm_Yazarkasa_Cikis& list);

QWidget* makeYazarkasaCikis(const QVariantList& args);

}  // namespace lists
