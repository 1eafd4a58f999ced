#pragma once
// TForm_EkHesap_Gecikenler: the sale lines of one sub-account that are past
// their due date and not fully paid, with the days overdue, the remaining
// total and the delay weighed by the remaining amounts.
#include "lists/EkHesapBaslik.h"

#include <QPointer>

namespace lists {

class TForm_EkHesap_Gecikenler : public EkHesapListesi {
    Q_OBJECT
public:
    TForm_EkHesap_Gecikenler();

    QLineEdit* Edit_Toplam = nullptr;
    QLineEdit* Edit_Ortalama = nullptr;

protected:
    void buildStatements() override {}
    void afterOpen() override;
    std::optional<platform::report::ListReport> printForm() override;
};

extern QPointer<TForm_EkHesap_Gecikenler> Form_EkHesap_Gecikenler;

platform::report::ListReport TForm_EkhesapGecikenlerQR(const TForm_EkHesap_Gecikenler& list);

// args: the sub-account's RECORD_NO.
QWidget* makeEkHesapGecikenler(const QVariantList& args);

}  // namespace lists
