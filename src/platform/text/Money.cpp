#include "platform/text/Money.h"

#include <bit>
#include <cmath>

namespace platform::text {

namespace {

// The double nearest a × b, ties to the even one, whatever the rounding mode:
// the product as the processor gives it (stored, so that no wider register
// or fused operation stands in for it), then moved one step when the mode
// has rounded it away from the nearest.  fma gives the exact remainder.
double nearestProduct(double a, double b)
{
    volatile double stored = a * b;
    const double p = stored;
    if (!std::isfinite(p))
        return p;
    const double err = std::fma(a, b, -p);  // a × b == p + err exactly
    if (err == 0.0)
        return p;
    const double next = std::nextafter(p, err > 0.0 ? HUGE_VAL : -HUGE_VAL);
    const double gap = std::fabs(next - p);
    const double twice = 2.0 * std::fabs(err);
    if (twice < gap)
        return p;
    if (twice > gap)
        return next;
    return (std::bit_cast<quint64>(p) & 1u) == 0 ? p : next;
}

}  // namespace

// 2.675 is held as 2.67499999999999982..., but its product with 100 stored as
// a double is exactly 267.5, a tie, and gives 268 cents.  The tie test is
// made here rather than by nearbyint, which follows the current mode.
qint64 roundedProduct(double x, double y)
{
    const double p = std::fabs(nearestProduct(x, y));
    if (!(p < 9.2e18))  // not finite, or beyond whole cents of 64 bits
        return 0;
    const double whole = std::floor(p);
    const double rest = p - whole;  // exact
    const bool up = rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0);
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

double roundMillionths(double amount)
{
    return double(roundedProduct(amount, 1000000.0)) / 1000000.0;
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
