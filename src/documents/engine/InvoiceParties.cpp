#include "documents/engine/InvoiceParties.h"

#include "data/SqlNames.h"

namespace documents {

using platform::db::Query;

std::vector<InvoiceParty> searchInvoiceParties(platform::db::ReadHandle reader, const QString& typed)
{
    Query q(reader, QStringLiteral(
        "SELECT DISTINCT MUSTERIADI, MUSTERIADRESI, MUSTERIILCE, MUSTERISEHIR, MUSTERIBABAADI,"
        " MUSTERICIFTCIBELGENO, MUSTERIVERGIDAIRESI, MUSTERIVERGINO FROM SATISFATURA"
        " WHERE MUSTERIADI LIKE '%' || :ADI || '%' ORDER BY ") + data::sql::turkishOrder(QStringLiteral("MUSTERIADI")));
    q.bind(QStringLiteral("ADI"), typed);
    std::vector<InvoiceParty> out;
    for (q.exec(); !q.eof(); q.next())
        out.push_back({q.asString(QStringLiteral("MUSTERIADI")), q.asString(QStringLiteral("MUSTERIADRESI")),
                       q.asString(QStringLiteral("MUSTERIILCE")), q.asString(QStringLiteral("MUSTERISEHIR")),
                       q.asString(QStringLiteral("MUSTERIBABAADI")), q.asString(QStringLiteral("MUSTERICIFTCIBELGENO")),
                       q.asString(QStringLiteral("MUSTERIVERGIDAIRESI")), q.asString(QStringLiteral("MUSTERIVERGINO"))});
    return out;
}

}  // namespace documents
