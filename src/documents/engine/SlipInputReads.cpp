/*
 * Runs one-column queries and returns their values as a list of strings, in the order the SQL
 * sorts them by data::sql::turkishOrder; the two public readers differ only in the statement they
 * pass to the shared helper.
 */
#include "documents/engine/SlipInputReads.h"

#include "data/SqlNames.h"

namespace documents {

namespace {

QStringList firstColumn(platform::db::ReadHandle reader, const QString& sql)
{
    QStringList names;
    platform::db::Query q(reader, sql);
    // The end is tested before the first value is taken, so a query without rows gives an empty
    // list.
    for (q.exec(); !q.eof(); q.next())
        names << q.value(0).toString();
    return names;
}

}  // namespace

QStringList readCropNames(platform::db::ReadHandle reader)
{
    return firstColumn(reader, QStringLiteral("SELECT ADI FROM EKHESAPGRUP1 WHERE RECORD_CODE > 0 ORDER BY ")
                                   + data::sql::turkishOrder(QStringLiteral("ADI")));
}

QStringList readPrescriptionGivers(platform::db::ReadHandle reader)
{
    return firstColumn(reader, QStringLiteral("SELECT DISTINCT RECETE_MUHENDIS FROM SATISFIS "
                                              "WHERE RECETE_MUHENDIS IS NOT NULL ORDER BY ")
                                   + data::sql::turkishOrder(QStringLiteral("RECETE_MUHENDIS")));
}

}  // namespace documents
