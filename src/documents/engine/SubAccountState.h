#pragma once
// What the sub-account panels, the collection, the credit sale and the
// revaluation read of a sub-account: its EKHESAP_DURUM row.
#include "platform/db/Database.h"

namespace documents {

// EKHESAP_DURUM of one sub-account.
struct SubAccountState {
    int S_FIS_ADET = 0;
    double SATIS = 0;
    double E_TAHSILAT = 0;
    double K_TAHSILAT = 0;
    double T_TAHSILAT = 0;
    double BAKIYE = 0;
    double GECIKEN = 0;
    // B: the current balance the distribution works against.
    double balance() const { return SATIS - T_TAHSILAT; }
    // Sales and collections equal to the cent (season end may follow).
    bool settled() const;
};
SubAccountState readSubAccountState(platform::db::ReadHandle reader, int ekHesap);

// How many of the customer's sub-accounts have had their season closed.
int closedSubAccounts(platform::db::ReadHandle reader, int musteri);

}  // namespace documents
