/*
 * Turns received papers into rows for the reports in three ways. The daily read runs one union
 * statement and copies its rows into structs, the bank list only narrows a statement built by
 * papersStatement and leaves running it to the caller, and the bank names come back as pairs.
 * Nothing is kept between calls, and each read uses the handle it is given.
 */
#include "reports/engine/Papers.h"

#include "data/SqlNames.h"
#include "data/Vocabularies.h"
#include "reports/engine/BatchLists.h"

namespace reports {

using data::CekSenetKind;
using data::TahsilatTuru;

// One SELECT template is filled twice, once per collection table. The RECORD_CODE list separates
// the halves, since TAHSILATRECORDNO alone does not say which table a number belongs to. The left
// join keeps a paper whose giver is not found; its ADSOY is then a single blank.
std::vector<DailyPaper> readDailyPapers(platform::db::ReadHandle reader, const QString& sube, const QDate& ilk,
                                        const QDate& son)
{
    // Both collections in one read; KIND orders the customers' first.
    const QString part = QStringLiteral(
        "Select %1 As KIND, P.RECORD_NO, P.RECORD_CODE, P.VADESI, P.MEBLAG, P.BANKA, P.EVRAK, P.BORCLU,\n"
        "  Coalesce(G.ADI, '') || ' ' || Coalesce(G.SOYADI, '') As ADSOY, T.RECORD_NO As TH_REC, T.FISTARIHI\n"
        "From %2 T\n"
        "Join CEKSENET P On P.TAHSILATRECORDNO = T.RECORD_NO And P.RECORD_CODE In (%3)\n"
        "Left Join %4 G On G.RECORD_NO = T.%5\n"
        "Where T.TAHSILATTURU In (%6) And T.SUBE = :SUBE And T.FISTARIHI Between :ILK And :SON\n");
    const QString turler = data::sql::codes(TahsilatTuru::Cheque, TahsilatTuru::Note);
    // Order By goes by column position: 1 is KIND, 11 FISTARIHI, 10 TH_REC and 2 the paper's
    // RECORD_NO. Papers of one collection therefore stay together, and moving a column in the
    // template means renumbering here.
    const QString sql =
        part.arg(QStringLiteral("1"), QStringLiteral("EKHESAPTAHSILAT"),
                 data::sql::codes(CekSenetKind::CustomerCheque, CekSenetKind::CustomerNote), QStringLiteral("MUSTERI"),
                 QStringLiteral("MUSTERIRECORDNO"), turler)
        + QStringLiteral("Union All\n")
        + part.arg(QStringLiteral("2"), QStringLiteral("KOMISYONCUTAHSILAT"),
                   data::sql::codes(CekSenetKind::AgentCheque, CekSenetKind::AgentNote), QStringLiteral("KOMISYONCU"),
                   QStringLiteral("KOMISYONCURECORDNO"), turler)
        + QStringLiteral("Order By 1, 11, 10, 2");
    platform::db::Query q(reader, sql);
    q.bind(QStringLiteral("SUBE"), sube);
    q.bind(QStringLiteral("ILK"), ilk);
    q.bind(QStringLiteral("SON"), son);
    std::vector<DailyPaper> out;
    for (q.exec(); !q.eof(); q.next()) {
        DailyPaper p;
        p.kind = int(q.asInt(QStringLiteral("KIND")));
        p.RECORD_NO = int(q.asInt(QStringLiteral("RECORD_NO")));
        p.RECORD_CODE = int(q.asInt(QStringLiteral("RECORD_CODE")));
        p.tahsilat = int(q.asInt(QStringLiteral("TH_REC")));
        p.FISTARIHI = q.asDate(QStringLiteral("FISTARIHI"));
        p.VADESI = q.asDate(QStringLiteral("VADESI"));
        p.MEBLAG = q.asDouble(QStringLiteral("MEBLAG"));
        p.adSoyad = q.asString(QStringLiteral("ADSOY"));
        p.BANKA = q.asString(QStringLiteral("BANKA"));
        p.EVRAK = q.asString(QStringLiteral("EVRAK"));
        p.BORCLU = q.asString(QStringLiteral("BORCLU"));
        out.push_back(std::move(p));
    }
    return out;
}

lists::ListStatement bankPapersStatement(int banka)
{
    lists::ListStatement s = papersStatement(int(data::CekSenetDurum::Endorsed), std::nullopt);
    // Coalesce turns a missing account into 0; without it the comparison would be with null and
    // match no row at all.
    s.where(QStringLiteral("P.REFERANS2RECORDNO = Coalesce((Select First 1 K.RECORD_NO From CARI K"
                           " Where K.RECORD_CODE = %1 And K.REFERANSRECORDNO = :BANKA Order By K.RECORD_NO), 0)")
                .arg(data::sql::code(data::CariKind::BankEndorsed)),
            QStringLiteral("BANKA"), banka);
    return s;
}

std::vector<std::pair<QString, int>> readBankaAdlari(platform::db::ReadHandle reader)
{
    platform::db::Query q(reader, QStringLiteral("Select RECORD_NO, ADI From BANKA Order By ")
                                      + data::sql::turkishOrder(QStringLiteral("ADI")));
    std::vector<std::pair<QString, int>> out;
    // Name first, number second; the order is the statement's, so no sorting follows.
    for (q.exec(); !q.eof(); q.next())
        out.emplace_back(q.asString(QStringLiteral("ADI")), int(q.asInt(QStringLiteral("RECORD_NO"))));
    return out;
}

}  // namespace reports
