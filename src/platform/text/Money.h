#pragma once
// Amounts are doubles; every rounding and comparison of money goes through
// whole cents: the amount times 100, that product stored as a double, then
// rounded to the nearest whole number, a tie to the even one.  The database
// rounds by the same rule (KURUS in db/45_money.sql).
#include <QtGlobal>

namespace platform::text {

// The whole number nearest the double product a × b (the product rounded to
// the nearest double first, as a stored product is), a tie to the even one.
// Neither step hangs on the processor's rounding mode.
qint64 roundedProduct(double a, double b);

qint64 toCents(double amount);
// The amount rounded to cents.
double roundCents(double amount);
// The same to four decimals (net unit prices).
qint64 toTenThousandths(double amount);
double roundTenThousandths(double amount);
// The same to six decimals (typed unit prices).
double roundMillionths(double amount);
// -1, 0 or 1 as a is below, equal to or above b in cents.
int compareCents(double a, double b);
bool centsGreater(double a, double b);

}  // namespace platform::text
