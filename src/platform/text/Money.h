#pragma once
// Amounts are doubles; every rounding and comparison of money goes through
// whole cents: the amount times 100, rounded to the nearest whole number,
// a tie to the even one.
#include <QtGlobal>

namespace platform::text {

// The whole number nearest the exact product a × b (not the double nearest
// to it), a tie to the even one.
qint64 roundedProduct(double a, double b);

qint64 toCents(double amount);
// The amount rounded to cents.
double roundCents(double amount);
// The same to four decimals (net unit prices).
qint64 toTenThousandths(double amount);
double roundTenThousandths(double amount);
// -1, 0 or 1 as a is below, equal to or above b in cents.
int compareCents(double a, double b);
bool centsGreater(double a, double b);

}  // namespace platform::text
