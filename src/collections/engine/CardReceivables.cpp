#include "collections/engine/CardReceivables.h"

#include "data/Vocabularies.h"
#include "platform/db/UnitOfWork.h"

namespace collections {

const QString kIleriTarihPost = QStringLiteral("İleri Tarihte Postları Tahsiletmiye çalışıyor sunuz? ");
const QString kPostTahsilatSorusu = QStringLiteral("Banka Postları Tahsilatı yapılsın mı? ");
const QString kPostTahsilatTamam = QStringLiteral("Tahsilat İşleminde Tamamlandı.");
const QString kPostTahsilatAksama = QStringLiteral("Tahsilat İşleminde Aksama oldu.");

using platform::db::Query;

std::optional<CardBank> readCardBank(platform::db::ReadHandle reader, int bank)
{
    Query q(reader, QStringLiteral("SELECT RECORD_NO, RECORD_ID, ADI, POST_CIHAZ_NO, \"GUN SAYISI\" AS GUN FROM BANKA "
                                   "WHERE RECORD_NO = :B"));
    q.bind(QStringLiteral("B"), bank);
    q.exec();
    if (q.eof())
        return std::nullopt;
    return CardBank{int(q.asInt(QStringLiteral("RECORD_NO"))), int(q.asInt(QStringLiteral("RECORD_ID"))),
                    q.asString(QStringLiteral("ADI")), q.asString(QStringLiteral("POST_CIHAZ_NO")),
                    int(q.asInt(QStringLiteral("GUN")))};
}

std::vector<DueDateTotal> readDueDateTotals(platform::db::ReadHandle reader, int bankRecordId)
{
    Query q(reader, QStringLiteral("SELECT VADE, TOPLAM, ADET FROM BANKA_POST_TOPLAM(:B)"));
    q.bind(QStringLiteral("B"), bankRecordId);
    std::vector<DueDateTotal> out;
    for (q.exec(); !q.eof(); q.next())
        out.push_back({q.asDate(QStringLiteral("VADE")), q.asDouble(QStringLiteral("TOPLAM")),
                       int(q.asInt(QStringLiteral("ADET")))});
    return out;
}

std::vector<BankDueTotal> readBankDueTotals(platform::db::ReadHandle reader, const QDate& upTo)
{
    Query q(reader, QStringLiteral("SELECT BANKA_ADI, ADET, MEBLAG, BANKA_ID FROM BANKALAR_POST_LISTE(:T)"));
    q.bind(QStringLiteral("T"), upTo);
    std::vector<BankDueTotal> out;
    for (q.exec(); !q.eof(); q.next())
        out.push_back({q.asString(QStringLiteral("BANKA_ADI")), int(q.asInt(QStringLiteral("ADET"))),
                       q.asDouble(QStringLiteral("MEBLAG")), int(q.asInt(QStringLiteral("BANKA_ID")))});
    return out;
}

data::Statement receivablesStatement(int bank, const QDate& date, DueSelection selection)
{
    // IX_POST_TAHSILAT_BANKA_ACIK; a walk-in buyer's receivable names the
    // walk-in customer row 0.
    return {QStringLiteral("SELECT p.POST_TAHSILAT_ID, p.ISLEM_TARIH, m.ADI || ' ' || m.SOYADI AS MUSTERI, "
                           "p.VADE_TARIHI, p.MEBLAG FROM POST_TAHSILAT p LEFT JOIN MUSTERI m ON m.RECORD_NO = "
                           "p.MUSTERI_ID WHERE p.BANKA_ID = :B AND p.RECORD_CODE = %1 AND p.VADE_TARIHI %2 :T "
                           "ORDER BY p.VADE_TARIHI, p.POST_TAHSILAT_ID")
                .arg(data::sql::code(data::kPostTahsilatOpen),
                     selection == DueSelection::On ? QStringLiteral("=") : QStringLiteral("<=")),
            {{QStringLiteral("B"), bank}, {QStringLiteral("T"), date}}};
}

data::Outcome bookCardReceivables(platform::db::Connection& connection, const QDate& upTo, const QDate& today)
{
    if (upTo > today)
        return data::Outcome::refused(data::Check::error(kIleriTarihPost));
    try {
        platform::db::UnitOfWork work(connection);
        Query q(work, QStringLiteral("EXECUTE PROCEDURE BANKALAR_POST_TAHSILATI(:T)"));
        q.bind(QStringLiteral("T"), upTo);
        q.execute();
        work.commit();
        return data::Outcome::writtenAs(0);
    } catch (const platform::db::DbError& e) {
        return data::Outcome::failed(e);
    }
}

}  // namespace collections
