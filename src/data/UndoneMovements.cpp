#include "data/UndoneMovements.h"

#include "data/Vocabularies.h"

namespace data::sql {

QString counterEntry(const QString& alias)
{
    return QStringLiteral("(%1.RECORD_CODE = %2 OR %1.IPTALKODU = %3)")
        .arg(alias, sql::code(CariIslemKind::Cancellation), sql::code(IptalKodu::CounterEntry));
}

QString movementUndone(const QString& recordNo)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM CARIISLEM IPT WHERE IPT.REFERANS1RECORDNO = %1 AND %2)")
        .arg(recordNo, counterEntry(QStringLiteral("IPT")));
}

QString movementFixed(const QString& alias)
{
    return QStringLiteral("(%1 OR %2)").arg(counterEntry(alias), movementUndone(alias + QStringLiteral(".RECORD_NO")));
}

}  // namespace data::sql
