#include "purchases/engine/EntryReads.h"

#include "data/SqlNames.h"
#include "data/Vocabularies.h"

namespace purchases {

using platform::db::Query;

std::vector<PurchaseSupplier> readPurchaseSuppliers(platform::db::ReadHandle reader)
{
    std::vector<PurchaseSupplier> list;
    Query q(reader, QStringLiteral("SELECT F.RECORD_NO, F.RECORD_CODE, F.ADI, C.RECORD_NO AS CARINO FROM FIRMA F "
                                   "JOIN CARI C ON C.RECORD_CODE = :KIND AND C.REFERANSRECORDNO = F.RECORD_NO "
                                   "ORDER BY ")
                        + data::sql::turkishOrder(QStringLiteral("F.ADI")));
    q.bind(QStringLiteral("KIND"), data::code(data::CariKind::Supplier));
    for (q.exec(); !q.eof(); q.next())
        list.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), int(q.asInt(QStringLiteral("CARINO"))),
                        int(q.asInt(QStringLiteral("RECORD_CODE"))), q.asString(QStringLiteral("ADI"))});
    return list;
}

std::optional<SupplierCard> readSupplierCard(platform::db::ReadHandle reader, int firma)
{
    Query f(reader, QStringLiteral("SELECT RECORD_CODE, ADRES, ILCE, SEHIR, TELEFON, FAX, CEPTLFN, ACIKLAMA "
                                   "FROM FIRMA WHERE RECORD_NO = :F"));
    f.bind(QStringLiteral("F"), firma);
    f.exec();
    if (f.eof())
        return std::nullopt;
    return SupplierCard{int(f.asInt(QStringLiteral("RECORD_CODE"))), f.asString(QStringLiteral("ADRES")),
                        f.asString(QStringLiteral("ILCE")),          f.asString(QStringLiteral("SEHIR")),
                        f.asString(QStringLiteral("TELEFON")),       f.asString(QStringLiteral("FAX")),
                        f.asString(QStringLiteral("CEPTLFN")),       f.asString(QStringLiteral("ACIKLAMA"))};
}

std::vector<Warehouse> readWarehouses(platform::db::ReadHandle reader)
{
    std::vector<Warehouse> list;
    Query q(reader, QStringLiteral("SELECT RECORD_NO, ADI FROM DEPO ORDER BY ") + data::sql::turkishOrder(QStringLiteral("ADI")));
    for (q.exec(); !q.eof(); q.next())
        list.push_back({int(q.asInt(QStringLiteral("RECORD_NO"))), q.asString(QStringLiteral("ADI"))});
    return list;
}

}  // namespace purchases
