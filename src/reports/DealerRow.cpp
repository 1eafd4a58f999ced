/*
 * Reads the dealer's details as a column map and turns single columns into display text, with
 * missing data ending as empty text rather than an error.
 */
#include "reports/DealerRow.h"

#include "data/DealerRecords.h"
#include "data/Unit_ZELPData.h"
#include "platform/text/Format.h"
#include "platform/ui/DbErrors.h"

#include <QDate>

namespace reports {

QVariantMap dealerRow()
{
    try {
        return data::readDealerDetails(data::ZELPData->ReadTransaction()).value_or(QVariantMap());
    } catch (const platform::db::DbError& e) {
        platform::ui::showDbError(e);
    }
    return {};
}

QString dealerText(const QVariantMap& row, const char* column)
{
    const QVariant v = row.value(QString::fromLatin1(column));
    if (v.typeId() == QMetaType::QDate) {
        const QDate d = v.toDate();
        // Dates up to and including 30.12.1899 count as no date, so 31.12.1899 is the first one
        // shown.
        return d.isValid() && d > QDate(1899, 12, 30) ? platform::text::FormatDateTime(QStringLiteral("dd.mm.yyyy"), d)
                                                      : QString();
    }
    return v.toString();
}

}  // namespace reports
