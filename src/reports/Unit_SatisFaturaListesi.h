#pragma once
// TForm_SatisFaturaListesi ("Satış Fatura Listesi"): the sales invoices and
// the return invoices to suppliers by invoice date with their totals; mode
// 1 lists the sales invoices, mode 2 the returns.  Money shows the decimals
// of VIRGUL in PRINTER_SET.INI.  A double click opens the invoice's detail
// and lists again.  Printed by TForm_SatisFaturaListesiQR.
#include "lists/frame/ListWindow.h"

#include <QPointer>

namespace reports {

class TForm_SatisFaturaListesi : public lists::ListWindow {
    Q_OBJECT
public:
    explicit TForm_SatisFaturaListesi(int mode);

    QCheckBox* CB_Normal = nullptr;
    QCheckBox* CB_Iade = nullptr;
    lists::DateRange Tarihler;
    QLineEdit* Edit_Adet = nullptr;
    QLineEdit* Edit_Matrah = nullptr;
    QLineEdit* Edit_Kdv = nullptr;
    QLineEdit* Edit_Iskonto = nullptr;
    QLineEdit* Edit_Toplam = nullptr;
    int Virgul = 2;
    QString IlkTarihText, SonTarihText;   // the print heading's dates

protected:
    void buildStatements() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
};

extern QPointer<TForm_SatisFaturaListesi> Form_SatisFaturaListesi;

platform::report::ListReport TForm_SatisFaturaListesiQR(const TForm_SatisFaturaListesi& list);

QWidget* makeSatisFaturaListesi(const QVariantList& args);

}  // namespace reports
