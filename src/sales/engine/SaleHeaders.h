#pragma once
// What the sale entry windows read for their header, each one indexed query
// through the reader given: the sub-account with its adviser, its agent,
// and the crop, area and due date a new slip starts from.
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <optional>

namespace sales {

// A live sub-account (RECORD_CODE above 0) as the credit sale heads itself.
struct CreditAccountHeader {
    bool found = false;
    int MUSTERIRECORDNO = 0;
    int KOMISYONCURECORDNO = 0;
    int SATISFIYATSEVIYESI = 0;
    QString ORTAK, GRUP1, GRUP2, BARKODU, DANISMAN_IS_ADI;
};
CreditAccountHeader readCreditAccountHeader(platform::db::ReadHandle reader, int ekHesap);

// The agent of a sale (not deleted): his name and whether his sales are stopped.
struct SaleAgent {
    bool found = false;
    QString adi;   // name and surname
    int SATISDURDUR = 0;
};
SaleAgent readSaleAgent(platform::db::ReadHandle reader, int komisyoncu);

// What a new slip takes from its sub-account: crop, area, field kind, due date or days.
struct SlipDefaults {
    bool found = false;
    QString GRUP1;
    double DONUM = 0;
    std::optional<int> ACIK_ALAN;
    QDate SATISLARVADESI;
    int VADEGUN = 0;
};
SlipDefaults readSlipDefaults(platform::db::ReadHandle reader, int ekHesap);

// A live sub-account with its customer, as the cash sale in customer mode shows it.
struct CashAccountHeader {
    bool found = false;
    int KOMISYONCURECORDNO = 0;
    QString ORTAK, BARKODU, GRUP1;
    double DONUM = 0;
    std::optional<int> ACIK_ALAN;
    QString ADI, SOYADI, ID;
    int RECORD_ID = 0;
};
CashAccountHeader readCashAccountHeader(platform::db::ReadHandle reader, int ekHesap);

}  // namespace sales
