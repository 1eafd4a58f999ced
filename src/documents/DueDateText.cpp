/*
 * Turns a date into grid text, falling back to kVadesiz when realDate yields no valid date.
 */
#include "documents/DueDateText.h"

#include "platform/db/Database.h"

namespace documents {

QString dueDateText(const QDate& date, const QString& format)
{
    const QDate real = platform::db::realDate(date);
    return real.isValid() ? real.toString(format) : kVadesiz;
}

}  // namespace documents
