#pragma once
// What the season-end windows show of a sub-account and of a customer, as
// plain rows.  No widgets.
#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>

namespace collections {

// The customer's card texts.
struct SeasonCustomer {
    bool found = false;
    QString RECORD_ID, ID, ADI, SOYADI, ADRES, ILCE, SEHIR, TELEFON, CEPTLFN;
};
SeasonCustomer readSeasonCustomer(platform::db::ReadHandle reader, int musteri);

// The sub-account with its customer and agent, and its change stamp.
struct SeasonSubAccount {
    SeasonCustomer customer;           // found: the sub-account was found
    QDateTime stamp;                   // EKHESAP.RECORD_DATETIME
    QString ORTAK, ADRES, SEHIR, GRUP1, GRUP2, GRUP3;
    QString komisyoncu;                // the agent's name and surname
};
SeasonSubAccount readSeasonSubAccount(platform::db::ReadHandle reader, int ekHesap);

}  // namespace collections
