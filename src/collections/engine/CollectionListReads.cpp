/*
 * Builds the list query for one sub-account's collections and reads two small summaries beside it.
 * The statement is only put together here and handed back for the caller to run, while the two
 * read functions run their own query on the given handle and return plain values. The three share
 * no state and can be called in any order.
 */
#include "collections/engine/CollectionListReads.h"

#include "data/Vocabularies.h"

namespace collections {

lists::ListStatement collectionListStatement(int ekHesap, CollectionListKind kind, const QDate& first,
                                             const QDate& last, bool datesApply)
{
    // With Meblag 100, Iskonto 5 and DagitilanMeblag 60 a row shows F_1 = 95 and F_2 = 40. A
    // TahsilatTuru outside 1 to 5 leaves ISLEM_ NULL, because Decode has no default here.
    lists::ListStatement s(QStringLiteral(
        "Select Eh.*, Eh.Meblag-Eh.Iskonto as F_1, Eh.Meblag-Eh.DagitilanMeblag as F_2, "
        "Decode(Eh.TahsilatTuru, 1, 'Nakit', 2, 'Çek', 3, 'Senet', 4, 'Kmsyn', 5, 'POS') as ISLEM_ "
        "From EkHesapTahsilat Eh"));
    s.where(QStringLiteral("Eh.EkHesapRECORDNO = :E"), QStringLiteral("E"), ekHesap);   // NdxEkHesapTahsilatEkHesap
    // Tum matches neither branch and so adds no condition on RECORD_CODE. At most one branch runs,
    // which is why both can use the parameter name C.
    if (kind == CollectionListKind::Musteri)
        s.where(QStringLiteral("Eh.RECORD_Code = :C"), QStringLiteral("C"),
                data::code(data::EkHesapTahsilatKind::Desk));
    else if (kind == CollectionListKind::Komisyoncu)
        s.where(QStringLiteral("Eh.RECORD_Code = :C"), QStringLiteral("C"),
                data::code(data::EkHesapTahsilatKind::ThroughAgent));
    if (datesApply)
        s.whereDates(QStringLiteral("Eh.FisTarihi"), first, last);
    s.orderBy(lists::SortOrder{{QStringLiteral("RECORD_NO")}});
    return s;
}

CollectionKindTotals readCollectionKindTotals(platform::db::ReadHandle reader, int ekHesap)
{
    // A cash row with MEBLAG 100 and ISKONTO 10 adds 90 to NAKIT, 0 to the other kinds and 10 to
    // ISK.
    platform::db::Query q(reader, QStringLiteral(
        "SELECT SUM(IIF(TAHSILATTURU = %1, MEBLAG - ISKONTO, 0)) AS NAKIT, "
        "SUM(IIF(TAHSILATTURU = %2, MEBLAG - ISKONTO, 0)) AS CEK, "
        "SUM(IIF(TAHSILATTURU = %3, MEBLAG - ISKONTO, 0)) AS SENET, "
        "SUM(IIF(TAHSILATTURU = %4, MEBLAG - ISKONTO, 0)) AS POS, "
        "SUM(IIF(TAHSILATTURU = %5, MEBLAG - ISKONTO, 0)) AS KMS, SUM(ISKONTO) AS ISK "
        "FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = :E")
        .arg(data::sql::code(data::TahsilatTuru::Cash), data::sql::code(data::TahsilatTuru::Cheque),
             data::sql::code(data::TahsilatTuru::Note), data::sql::code(data::TahsilatTuru::Pos),
             data::sql::code(data::TahsilatTuru::ThroughAgent)));
    q.bind(QStringLiteral("E"), ekHesap);
    // No eof test is needed: an aggregate without GROUP BY gives exactly one row, even for a
    // sub-account with no collections.
    q.exec();
    CollectionKindTotals t;
    t.nakit = q.asDouble(QStringLiteral("NAKIT"));
    t.cek = q.asDouble(QStringLiteral("CEK"));
    t.senet = q.asDouble(QStringLiteral("SENET"));
    t.pos = q.asDouble(QStringLiteral("POS"));
    t.komisyoncu = q.asDouble(QStringLiteral("KMS"));
    t.iskonto = q.asDouble(QStringLiteral("ISK"));
    return t;
}

CollectionPaper readCollectionPaper(platform::db::ReadHandle reader, int tahsilat)
{
    // If several live papers name the collection, the one with the lowest RECORD_NO is taken.
    platform::db::Query q(reader, QStringLiteral(
        "SELECT FIRST 1 RECORD_NO, ODENENMEBLAG FROM CEKSENET WHERE TAHSILATRECORDNO = :T AND RECORD_CODE > 0 "
        "ORDER BY RECORD_NO"));
    q.bind(QStringLiteral("T"), tahsilat);
    q.exec();
    CollectionPaper p;
    if (!q.eof()) {
        p.recordNo = int(q.asInt(QStringLiteral("RECORD_NO")));
        p.odenen = q.asDouble(QStringLiteral("ODENENMEBLAG"));
    }
    return p;
}

}  // namespace collections
