#pragma once
// What the desk collection shows beside its lines, as plain rows: the
// sub-account's panel texts, how many of the customer's sub-accounts are
// closed at season end, and the banks of the card terminals.  No widgets.
#include "platform/db/Database.h"

#include <QString>

#include <vector>

namespace sales {

// The sub-account with its adviser (an inner join: without an adviser row
// it is not found) and its agent; a live one only.
struct CollectionPanel {
    bool found = false;
    QString ORTAK, GRUP1, GRUP2, BARKODU, DANISMAN_IS_ADI;
    QString komisyoncu;       // the agent's name and surname
    int musteri = 0;
};
CollectionPanel readCollectionPanel(platform::db::ReadHandle reader, int ekHesap);

// The customer's sub-accounts closed at season end.
int closedSubAccounts(platform::db::ReadHandle reader, int musteri);

struct PostBank {
    int recordNo = 0;
    QString adi;
};
// The banks with a card terminal, by name.
std::vector<PostBank> readPostBanks(platform::db::ReadHandle reader);

}  // namespace sales
