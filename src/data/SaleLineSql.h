#pragma once
// Pieces of statements that round or compare money, and what a sale line's
// figures say of it, written once for every list, detail and engine.  They
// follow the database's functions of the same rules (db/45_money.sql): cents
// are the amount times 100 as a double, rounded half to even, as
// platform/text/Money rounds them in the program.  The line predicates are
// written in the statement, calling a function only for a line within a
// cent of paid, so a statement over many lines stays fast.
//
// alias is the correlation name of SATISKALEM in the statement; empty for
// columns without one.
#include <QString>

namespace data::sql {

// The whole cents of an amount expression: "KURUS(expression)".
QString cents(const QString& expression);
// The same whole cents written in the statement, for a sum over many rows:
// the function is called only for an amount whose product with 100 lies
// within a millionth of a half (a tie to round to the even one).
QString centsInStatement(const QString& expression);

// TOPLAM - TAHSILATTOPLAMI: what the line still owes.
QString lineRemaining(const QString& alias = {});
// Open: TOPLAM above TAHSILATTOPLAMI in cents.
QString lineOpen(const QString& alias = {});
// Unpaid: TOPLAM and TAHSILATTOPLAMI differ in cents, either way.
QString lineUnpaid(const QString& alias = {});
// Overdue: open, and due (VADETARIHI a real date) before today.
QString lineOverdue(const QString& alias = {});
// What an overdue line still owes, 0 for any other line.
QString lineOverdueAmount(const QString& alias = {});

}  // namespace data::sql
