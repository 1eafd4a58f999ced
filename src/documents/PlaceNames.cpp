#include "documents/PlaceNames.h"

#include "data/SqlNames.h"

namespace documents {

namespace {

QStringList namesOf(platform::db::ReadHandle reader, const QString& sql)
{
    QStringList names;
    platform::db::Query q(reader, sql);
    for (q.exec(); !q.eof(); q.next())
        names << q.asString(QStringLiteral("ADI"));
    return names;
}

}  // namespace

PlaceNames readPlaceNames(platform::db::ReadHandle reader)
{
    const QString byName = data::sql::turkishOrder(QStringLiteral("ADI"));
    return {namesOf(reader, QStringLiteral("SELECT ADI FROM ILCELER ORDER BY ") + byName),
            namesOf(reader, QStringLiteral("SELECT ADI FROM SEHIRLER ORDER BY ") + byName)};
}

}  // namespace documents
