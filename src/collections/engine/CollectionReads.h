#pragma once
// What the desk collection shows beside its lines, as plain rows: the
// sub-account's panel texts, how many of the customer's sub-accounts are
// closed at season end, and the banks of the card terminals.  No widgets.
#include "documents/engine/PaymentRows.h"
#include "documents/engine/SubAccountState.h"
#include "platform/db/Database.h"

#include <QString>

#include <vector>

namespace collections {

// The sub-account with its adviser (an inner join: without an adviser row
// it is not found) and its agent; a live one only.
struct CollectionPanel {
    bool found = false;
    QString ORTAK, GRUP1, GRUP2, BARKODU, DANISMAN_IS_ADI;
    QString komisyoncu;       // the agent's name and surname
    int musteri = 0;
};
CollectionPanel readCollectionPanel(platform::db::ReadHandle reader, int ekHesap);


}  // namespace collections
