#include "lists/engine/FaturaKesimEngeli.h"

#include "data/RecordStamp.h"
#include "data/SeasonGuard.h"
#include "data/Vocabularies.h"
#include "platform/db/Database.h"
#include "platform/db/UnitOfWork.h"

namespace lists {

using platform::db::Query;

bool faturaKesimEngeliDegisir(const QVariant& faturaKalemRecordNo)
{
    if (faturaKalemRecordNo.isNull())
        return true;
    const int value = faturaKalemRecordNo.toInt();
    return value == 0 || value <= data::kFaturaKalemKeptOut;
}

data::Outcome setFaturaKesimEngeli(platform::db::Connection& connection, int satisKalemRecordNo,
                                        const QDateTime& stamp, bool keepOut)
{
    using data::Check;
    using data::Outcome;
    platform::db::UnitOfWork work(connection);
    const quint8 stampCheck = data::checkRecordChanged(work.transaction(), QStringLiteral("SATISKALEM"), satisKalemRecordNo, stamp);
    if (stampCheck == 255)
        return Outcome::refused(Check::error(QStringLiteral("SatisKalem Kayıtına Ulaşılamıyor.")));
    if (stampCheck != 0)
        return data::changedOutcome(stampCheck);
    // A line of a season closed at its end keeps its mark.
    Outcome closed;
    int ekHesap = 0;
    if (!data::seasonOpen(work, QStringLiteral("SATISKALEM"), satisKalemRecordNo, closed, ekHesap))
        return closed;
    Query read(work, QStringLiteral("SELECT FATURA_KALEM_RECORD_NO FROM SATISKALEM WHERE RECORD_NO = :R"));
    read.bind(QStringLiteral("R"), satisKalemRecordNo);
    if (!faturaKesimEngeliDegisir(read.scalar()))
        return Outcome::refused(
            Check::error(QStringLiteral("Seçilen kalem faturalanmış; fatura kesimi engeli değiştirilemez.")));
    Query(work, QStringLiteral("UPDATE SATISKALEM SET FATURA_KALEM_RECORD_NO = :V WHERE RECORD_NO = :R"))
        .bind(QStringLiteral("V"), keepOut ? QVariant(data::kFaturaKalemKeptOut) : QVariant())
        .bind(QStringLiteral("R"), satisKalemRecordNo)
        .execute();
    if (!data::holdSeasonOpen(work, ekHesap, closed))
        return closed;
    work.commit();
    return Outcome::writtenAs(satisKalemRecordNo);
}

}  // namespace lists
