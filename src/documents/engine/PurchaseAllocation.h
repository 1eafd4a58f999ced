#pragma once
// The draw of invoiced quantities on the invoiced purchase lines (ALISKALEM
// code 1), first the one that expires first: each draw raises the purchase
// line's FATURALANANMIKTAR and is recorded as an ALISSATISKALEM row of the
// caller's code (3 sales invoice, 5 supplier return invoice).  Both run
// inside the caller's unit of work; a purchase line another user holds is
// a lock conflict that fails that unit.
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <optional>

namespace documents {

// The invoice line that draws and what its allocation rows carry.
struct AllocationTarget {
    int invoiceLine = 0;   // SATISFATURAKALEM.RECORD_NO (ALISSATISKALEM.SATISKALEMRECORDNO)
    QDate faturaTarihi;
    QString user;
};

// Draws quantity of the goods on the open purchase lines (FATURALANANMIKTAR
// < ADET) by expiry date, equal dates by RECORD_NO.  Answers what could not
// be drawn (0 when the purchases cover it); that rest stays unallocated.
// Each draw holds only while the line's free quantity still covers it: a
// line another invoice drew on since it was read answers nothing, and the
// caller refuses its whole unit with kAlisKalemiBaskaFaturada.
extern const QString kAlisKalemiBaskaFaturada;
std::optional<double> allocateToPurchaseLines(platform::db::Transaction& work, int mal, double quantity, int code,
                               const AllocationTarget& target);

// Gives back every draw of the invoice line made with this code: each
// purchase line's FATURALANANMIKTAR falls by the drawn quantity (never
// below 0) and the ALISSATISKALEM rows go.  Answers the rows undone.
int undoPurchaseAllocations(platform::db::Transaction& work, int invoiceLine, int code);

}  // namespace documents
