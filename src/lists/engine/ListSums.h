#pragma once
// The totals under a list: the sums of its columns and its row count
// (ROW_COUNT_), read in one statement over the list's rows.
#include "lists/engine/ListStatement.h"
#include "platform/db/Database.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace lists {

// Each of the columns and ROW_COUNT_ with its value (0 for no rows); the
// columns of `centsColumns` summed row by row in cents (aggregateText).
QMap<QString, double> readListSums(platform::db::ReadHandle reader, const ListStatement& statement,
                                   const QStringList& sumColumns, const QStringList& centsColumns = {});

}  // namespace lists
