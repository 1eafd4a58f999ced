#include "data/UndoneMovements.h"

#include "data/Vocabularies.h"

namespace data::sql {

QString movementUndone(const QString& recordNo)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM CARIISLEM IPT WHERE IPT.REFERANS1RECORDNO = %1 AND IPT.RECORD_CODE = %2)")
        .arg(recordNo, sql::code(CariIslemKind::Cancellation));
}

}  // namespace data::sql
