#pragma once
// The mark that keeps a sale line out of invoicing: FATURA_KALEM_RECORD_NO
// -3.  Empty lets the invoicing steps take the line; a positive number (the
// invoice line that invoiced it) and -2 (sent to the cash register) say it
// is invoiced already, and such a line's mark is not changed.
#include "data/Outcome.h"

#include <QDateTime>
#include <QVariant>

namespace platform::db {
class Connection;
}

namespace lists {

// Whether a line's mark may be set or cleared: empty, 0, or -3 and below.
bool faturaKesimEngeliDegisir(const QVariant& faturaKalemRecordNo);

// Sets (keepOut) or clears the mark of the sale line `satisKalemRecordNo`
// in one unit of work, while the line still carries the change stamp read
// with it.  A line gone meanwhile is refused with "SatisKalem Kayıtına
// Ulaşılamıyor.", a line changed meanwhile answers the changed outcome, and
// a line invoiced meanwhile is refused; nothing is written then.
data::Outcome setFaturaKesimEngeli(platform::db::Connection& connection, int satisKalemRecordNo,
                                   const QDateTime& stamp, bool keepOut);

}  // namespace lists
