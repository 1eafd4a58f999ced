#include "platform/text/Money.h"

#include <cmath>

namespace platform::text {

// Rounds the exact product, not the double nearest to it: 2.675 is held as
// 2.67499999999999982..., whose double product with 100 is exactly 267.5,
// but the true product is below the tie and gives 267 cents.  fma yields the
// part of the product that the double drops, and every step is exact, so the
// result does not hang on the floating-point rounding mode.
qint64 roundedProduct(double x, double y)
{
    const double a = std::fabs(x);
    const double b = std::fabs(y);
    const double p = a * b;
    if (!std::isfinite(p))
        return 0;
    const double err = std::fma(a, b, -p);  // a × b == p + err exactly
    const double whole = std::floor(p);
    const double rest = p - whole;

    bool up = false;
    if (rest >= 0.25) {
        const double d = rest - 0.5;
        if (d != 0.0)
            up = d > 0.0;  // |d| is at least one unit of p, more than |err|
        else if (err != 0.0)
            up = err > 0.0;
        else
            up = std::fmod(whole, 2.0) != 0.0;  // a true tie: to the even one
    }
    const auto units = static_cast<qint64>(up ? whole + 1.0 : whole);
    return (x < 0) != (y < 0) ? -units : units;
}

qint64 toCents(double amount)
{
    return roundedProduct(amount, 100.0);
}

double roundCents(double amount)
{
    return double(toCents(amount)) / 100.0;
}

qint64 toTenThousandths(double amount)
{
    return roundedProduct(amount, 10000.0);
}

double roundTenThousandths(double amount)
{
    return double(toTenThousandths(amount)) / 10000.0;
}

int compareCents(double a, double b)
{
    const qint64 ca = toCents(a);
    const qint64 cb = toCents(b);
    return ca < cb ? -1 : (ca > cb ? 1 : 0);
}

bool centsGreater(double a, double b)
{
    return compareCents(a, b) > 0;
}

}  // namespace platform::text
