#pragma once
// The district and city names an invoice header offers, each by name, read
// fresh so that names another user added are there.  No widgets.
#include "platform/db/Database.h"

#include <QStringList>

namespace documents {

struct PlaceNames {
    QStringList districts;   // ILCELER
    QStringList cities;      // SEHIRLER
};
PlaceNames readPlaceNames(platform::db::ReadHandle reader);

}  // namespace documents
