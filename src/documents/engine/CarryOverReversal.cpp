#include "documents/engine/CarryOverReversal.h"

#include "data/Vocabularies.h"

#include <QDate>

namespace documents {

int writeCarryOverReversal(platform::db::UnitOfWork& work, const UndoneMovement& undone,
                           const QString& aciklama, const ReversalContext& context)
{
    platform::db::Query q(work, QStringLiteral(
        "INSERT INTO CARIISLEM (RECORD_CODE, INSERTDATE, SUBE, USERADI, BORCLUCARIRECORDNO, "
        "ALACAKLICARIRECORDNO, REFERANS1RECORDNO, REFERANS2RECORDNO, ISLEMTARIHI, MEBLAG, DEVIRKODU, ACIKLAMA) "
        "VALUES (%1, :INSERTDATE, :SUBE, :USERADI, :BORCLU, :ALACAKLI, 0, 0, :ISLEMTARIHI, :MEBLAG, %2, :ACIKLAMA) "
        "RETURNING RECORD_NO")
        .arg(data::sql::code(data::CariIslemKind::Cancellation), data::sql::code(data::DevirKodu::Normal)));
    q.bind(QStringLiteral("INSERTDATE"), QDate::currentDate())
        .bind(QStringLiteral("SUBE"), context.sube)
        .bind(QStringLiteral("USERADI"), context.user)
        .bind(QStringLiteral("BORCLU"), undone.alacakli)
        .bind(QStringLiteral("ALACAKLI"), undone.borclu)
        .bind(QStringLiteral("ISLEMTARIHI"), platform::db::kZeroDate)   // no date
        .bind(QStringLiteral("MEBLAG"), undone.meblag)
        .bind(QStringLiteral("ACIKLAMA"), aciklama);
    q.exec();
    return int(q.asInt(QStringLiteral("RECORD_NO")));
}

}  // namespace documents
