#pragma once
// The pick lists of a sale slip's header inputs, without widgets.
#include "platform/db/Database.h"

#include <QStringList>

namespace documents {

// The crops: the live names of EKHESAPGRUP1 by name.
QStringList readCropNames(platform::db::ReadHandle reader);
// Every prescription giver written on a slip so far, by name.
QStringList readPrescriptionGivers(platform::db::ReadHandle reader);

}  // namespace documents
