#include "documents/engine/InvoiceParties.h"

namespace sales {

using platform::db::Query;

namespace {

QStringList names(platform::db::ReadHandle reader, const QString& sql)
{
    QStringList out;
    Query q(reader, sql);
    for (q.exec(); !q.eof(); q.next())
        out << q.asString(QStringLiteral("ADI"));
    return out;
}

}  // namespace

PlaceNames readPlaceNames(platform::db::ReadHandle reader)
{
    return {names(reader, QStringLiteral("SELECT ADI FROM ILCELER ORDER BY ADI")),
            names(reader, QStringLiteral("SELECT ADI FROM SEHIRLER ORDER BY ADI"))};
}

std::vector<InvoiceParty> searchInvoiceParties(platform::db::ReadHandle reader, const QString& typed)
{
    Query q(reader, QStringLiteral(
        "SELECT DISTINCT MUSTERIADI, MUSTERIADRESI, MUSTERIILCE, MUSTERISEHIR, MUSTERIBABAADI,"
        " MUSTERICIFTCIBELGENO, MUSTERIVERGIDAIRESI, MUSTERIVERGINO FROM SATISFATURA"
        " WHERE MUSTERIADI LIKE '%' || :ADI || '%' ORDER BY MUSTERIADI"));
    q.bind(QStringLiteral("ADI"), typed);
    std::vector<InvoiceParty> out;
    for (q.exec(); !q.eof(); q.next())
        out.push_back({q.asString(QStringLiteral("MUSTERIADI")), q.asString(QStringLiteral("MUSTERIADRESI")),
                       q.asString(QStringLiteral("MUSTERIILCE")), q.asString(QStringLiteral("MUSTERISEHIR")),
                       q.asString(QStringLiteral("MUSTERIBABAADI")), q.asString(QStringLiteral("MUSTERICIFTCIBELGENO")),
                       q.asString(QStringLiteral("MUSTERIVERGIDAIRESI")), q.asString(QStringLiteral("MUSTERIVERGINO"))});
    return out;
}

}  // namespace sales
