#pragma once
// TForm_Gunluk_Depo_Islemleri: the goods lines of the transfer slips
// between warehouses dated in a range; a double click opens the slip.
#include "lists/engine/StatementReads.h"
#include "lists/frame/ListWindow.h"

#include <QPointer>

namespace lists {

class TForm_Gunluk_Depo_Islemleri : public ListWindow {
    Q_OBJECT
public:
    TForm_Gunluk_Depo_Islemleri();

    DateRange Tarihler;

protected:
    void buildStatements() override {}
    void afterOpen() override;
    QString buildTitle() override;
    std::optional<platform::report::ListReport> printForm() override;
};

extern QPointer<TForm_Gunluk_Depo_Islemleri> Form_Gunluk_Depo_Islemleri;

platform::report::ListReport TForm_GunlukDepoIlslemleriQR(const TForm_Gunluk_Depo_Islemleri& list);

QWidget* makeGunlukDepoIslemleri(const QVariantList& args);

}  // namespace lists
