/*
 * Holds the lines of a sale slip in memory and derives their prices, totals and grid texts. A
 * goods row becomes a GoodsItem, setGoods puts it on a line with starting values, update applies
 * later edits, and total and creditSaleCells read the result. A line counts as empty while its
 * goods number is 0, and the sums and texts rely on that. Line numbers start at 1 and are not
 * range-checked, so callers must stay within count().
 */
#include "documents/GoodsLines.h"

#include "platform/db/Database.h"
#include "platform/text/Money.h"
#include "platform/text/Format.h"
#include "platform/text/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace documents {

// Has to name every column that fromRow reads; a field added there needs its column here as well.
const QString GoodsItem::kColumns = QStringLiteral(
    "RECORD_NO, RECORD_ID, RECORD_CODE, ID, ADI, BARKOD, BIRIM, FATURA_SEKLI, KDVORANI, VADEFARKIORANI, "
    "KARORANI, KRITIKSEVIYE, SATISFIYATI1, SATISFIYATI2, SATISFIYATI3, SATISFIYATI4, DEVIRMIKTARI, "
    "DEVIRMIKTARIFATURASIZ, LISTE_SEKLI, MALIYETTIPI");

GoodsItem GoodsItem::fromRow(const platform::db::Query& q)
{
    GoodsItem g;
    g.RECORD_NO = int(q.asInt(QStringLiteral("RECORD_NO")));
    g.RECORD_ID = int(q.asInt(QStringLiteral("RECORD_ID")));
    g.RECORD_CODE = int(q.asInt(QStringLiteral("RECORD_CODE")));
    g.ID = q.asString(QStringLiteral("ID"));
    g.ADI = q.asString(QStringLiteral("ADI"));
    g.BARKOD = q.asString(QStringLiteral("BARKOD"));
    g.BIRIM = q.asString(QStringLiteral("BIRIM"));
    g.faturasiz = q.asInt(QStringLiteral("FATURA_SEKLI")) != 0 ? 1 : 0;
    g.KDVORANI = q.asDouble(QStringLiteral("KDVORANI"));
    g.VADEFARKIORANI = q.asDouble(QStringLiteral("VADEFARKIORANI"));
    g.KARORANI = q.asDouble(QStringLiteral("KARORANI"));
    g.KRITIKSEVIYE = q.asDouble(QStringLiteral("KRITIKSEVIYE"));
    // Columns are numbered from 1 and the array from 0, so SATISFIYATI1 lands in element 0.
    for (int i = 0; i < 4; ++i)
        g.SATISFIYATI[size_t(i)] = q.asDouble(QStringLiteral("SATISFIYATI%1").arg(i + 1));
    g.DEVIRMIKTARI = q.asDouble(QStringLiteral("DEVIRMIKTARI"));
    g.DEVIRMIKTARIFATURASIZ = q.asDouble(QStringLiteral("DEVIRMIKTARIFATURASIZ"));
    g.LISTE_SEKLI = int(q.asInt(QStringLiteral("LISTE_SEKLI")));
    g.MALIYETTIPI = int(q.asInt(QStringLiteral("MALIYETTIPI")));
    return g;
}

double levelPrice(const GoodsItem& goods, int level)
{
    if (level >= 1 && level <= 4)
        return goods.SATISFIYATI[size_t(level - 1)];
    return 1.00;
}

QDate expiryFromManufacture(const QDate& manufacture)
{
    // QDate::addYears keeps the day when it exists, else the month's last.
    return manufacture.isValid() ? manufacture.addYears(2) : QDate();
}

GoodsLines::GoodsLines(int count) : m_lines(size_t(count)) {}

void GoodsLines::setGoods(int n, const GoodsItem& goods, int priceLevel)
{
    GoodsLine& l = line(n);
    // The comparison must come before the new goods is stored, since afterwards the two numbers
    // would be equal and the old batch, dates and pest would stay.
    if (l.goods.RECORD_NO != goods.RECORD_NO) {
        l.batch.clear();
        l.manufacture = QDate();
        l.expiry = QDate();
        l.pest.clear();
    }
    l.goods = goods;
    l.quantity = 1;
    l.price = levelPrice(goods, priceLevel);
    // The price alone is the total because the quantity was just set to 1.
    l.total = l.price;
}

// Only positive numbers, non-empty texts and valid dates are taken over, so this call cannot set a
// value back to zero or empty; clear does that for the whole line. On a line of 3 at 10, a change
// with price 12 alone gives a total of 36.
void GoodsLines::update(int n, const LineChange& c)
{
    GoodsLine& l = line(n);
    if (c.quantity > 0)
        l.quantity = c.quantity;
    if (c.price > 0)
        l.price = c.price;
    if (!c.pest.isEmpty())
        l.pest = c.pest;
    if (!c.batch.isEmpty())
        l.batch = c.batch;
    if (c.manufacture.isValid())
        l.manufacture = c.manufacture;
    if (c.expiry.isValid())
        l.expiry = c.expiry;
    l.total = l.quantity * l.price;
}

void GoodsLines::clear(int n) { line(n) = GoodsLine(); }

void GoodsLines::clearAll()
{
    for (auto& l : m_lines)
        l = GoodsLine();
}

// Rounds before adding. Three lines of 0.333 show 0.33 each and sum to 0.99, where rounding the
// raw sum would give 1.00.
double GoodsLines::total() const
{
    double sum = 0;
    for (const auto& l : m_lines)
        if (!l.empty())
            sum += platform::text::roundCents(l.total);
    return sum;
}

bool GoodsLines::anyGoods() const
{
    for (const auto& l : m_lines)
        if (!l.empty())
            return true;
    return false;
}

QStringList creditSaleCells(const GoodsLine& l, const QString& totalMask)
{
    // Ten empty texts, as many as a filled line returns, so the caller can use the same column
    // indexes for both.
    if (l.empty())
        return QStringList(10, QString());
    using platform::text::Format;
    using platform::text::formatFloat;
    auto date = [](const QDate& d) {
        return d.isValid() ? platform::text::FormatDateTime(QStringLiteral("dd-mm-yyyy"), d) : QString();
    };
    return {Format(QStringLiteral("%-24s"), {l.goods.BARKOD}),
            Format(QStringLiteral("%-24s"), {l.goods.ADI}),
            formatFloat(QStringLiteral(",0.##"), l.goods.KDVORANI).rightJustified(5),
            platform::text::quantity(l.quantity).rightJustified(8),
            formatFloat(QStringLiteral(",0.######"), l.price).leftJustified(20),
            formatFloat(totalMask, l.total).rightJustified(24),
            l.pest,
            l.batch,
            date(l.manufacture),
            date(l.expiry)};
}

// An unreadable text becomes 0, which update treats as no change when it is passed on in a
// LineChange.
double parseTypedNumber(const QString& text)
{
    return platform::text::readTypedNumber(text).value_or(0.0);
}

// The allowance grows with the larger operand: 1e-9 up to one unit, about 5e-6 at 5000. Adding
// 0.7, 0.2 and 0.1 misses 1 by roughly 1e-16 and still compares as equal, while 12.345 against
// 12.34 differs by 0.005 and gives 1.
int compareQuantities(double a, double b)
{
    // A billionth of a unit (relative beyond one unit): far below any
    // quantity typed, far above what adding a few doubles can leave.
    const double tolerance = 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
    // Equality is settled first, since a plain less-than would report the rounding noise as a
    // difference.
    if (std::fabs(a - b) <= tolerance)
        return 0;
    return a < b ? -1 : 1;
}

}  // namespace documents
