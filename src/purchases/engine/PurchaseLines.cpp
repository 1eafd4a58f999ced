#include "purchases/engine/PurchaseLines.h"

#include "platform/text/Money.h"

namespace purchases {

int lineCapacity(Track track)
{
    return track == Track::Invoiced ? 100 : 48;
}

double distributedOf(const WarehouseShares& shares)
{
    double sum = 0;
    for (const WarehouseShare& s : shares)
        if (!s.empty())
            sum += s.adet;
    return sum;
}

QString PurchaseLine::splitMark() const
{
    return distributed() > 0 ? QStringLiteral("+") : QStringLiteral(" ");
}

double round2(double x)
{
    return platform::text::roundCents(x);
}

double round4(double x)
{
    return platform::text::roundTenThousandths(x);
}

double netPrice(double fiyat, double adet, double isk1, double isk2, double isk3)
{
    if (fiyat == 0 || adet == 0)
        return 0;
    if (isk1 == 0 && isk2 == 0 && isk3 == 0)
        return fiyat;
    double p = fiyat - fiyat * isk1 / 100;
    p = p - p * isk2 / 100;
    p = p - p * isk3 / 100;
    return round4(p);
}

double netPrice(const PurchaseLine& line)
{
    return netPrice(line.fiyat, line.adet, line.isk1, line.isk2, line.isk3);
}

QDate expiryFrom(const QDate& production)
{
    return documents::expiryFromManufacture(production);
}

PurchaseLines::PurchaseLines(Track track) : m_track(track), m_lines(std::size_t(lineCapacity(track))) {}

void PurchaseLines::SetLineValues(int n, const LineValues& values, const QDate& today)
{
    PurchaseLine& l = line(n);
    const bool invoiced = m_track == Track::Invoiced;
    if (values.goods) {
        const documents::GoodsItem& g = *values.goods;
        l.mal = g.RECORD_NO;
        l.malNo = g.RECORD_ID;
        l.malState = g.RECORD_CODE;
        l.kodu = g.ID.left(8);
        l.adi = g.ADI.left(24);
        l.barkod = g.BARKOD.left(24);
        if (invoiced) {
            l.birim = g.BIRIM.left(8);
            l.kdv = g.KDVORANI;
            l.isk1 = l.isk2 = l.isk3 = 0;
            l.sarzNo.clear();
            l.imal = today;
            l.sonKul = expiryFrom(today);
        }
    } else {
        if (values.adet > 0)
            l.adet = values.adet;
        if (values.fiyat > 0)
            l.fiyat = values.fiyat;
        if (invoiced) {
            if (values.imal.isValid())
                l.imal = values.imal;
            if (values.sonKul.isValid())
                l.sonKul = values.sonKul;
            // A discount editor passes -1 for a typed 0; 0 leaves the discount.
            const auto discount = [](double& field, double value) {
                if (value > 0)
                    field = value;
                else if (value < 0)
                    field = 0;
            };
            discount(l.isk1, values.isk1);
            discount(l.isk2, values.isk2);
            discount(l.isk3, values.isk3);
            if (!values.sarzNo.isEmpty())
                l.sarzNo = values.sarzNo.left(16);
        }
    }
    // The product is held as a double before it is rounded.
    const double product = l.adet * l.fiyat;
    l.tutar = round2(product);
    // Recomputed after a new goods item too, so the stored net price never
    // keeps the discounts the item change dropped.
    if (invoiced)
        l.netFiyat = netPrice(l);
}

void PurchaseLines::clear(int n, const QDate& today)
{
    PurchaseLine& l = line(n);
    l = PurchaseLine{};
    l.imal = today;
    l.sonKul = expiryFrom(today);
}

void PurchaseLines::clearAll(const QDate& today)
{
    for (int n = 1; n <= count(); ++n)
        clear(n, today);
}

int PurchaseLines::filledCount() const
{
    int filled = 0;
    for (const PurchaseLine& l : m_lines)
        if (!l.empty())
            ++filled;
    return filled;
}

double PurchaseTotals::genelToplam() const
{
    return TOPLAM - ISKONTO + MASRAF + malKdv + masrafKdv;
}

double costVat(const CostSlots& costs)
{
    qint64 cents = 0;
    for (const CostSlot& c : costs)
        if (c.meblag > 0)
            cents += platform::text::roundedProduct(c.meblag, c.kdv);
    return double(cents) / 100;
}

PurchaseTotals recalcTotals(const PurchaseLines& lines, const CostSlots& costs)
{
    PurchaseTotals t;
    const bool invoiced = lines.track() == Track::Invoiced;
    qint64 vatCents = 0;
    for (int n = 1; n <= lines.count(); ++n) {
        const PurchaseLine& l = lines.line(n);
        if (l.empty())
            continue;
        const double a = l.tutar;
        t.TOPLAM += a;
        if (!invoiced)
            continue;
        const double x1 = a * l.isk1 / 100;
        double rest = a - x1;
        const double x2 = rest * l.isk2 / 100;
        rest = rest - x2;
        const double x3 = rest * l.isk3 / 100;
        // Each line's VAT in cents, as the supplier return invoice words the
        // same line: the invoice's VAT is the sum of its lines'.
        vatCents += platform::text::roundedProduct(rest - x3, l.kdv);
        t.isk1 += x1;
        t.isk2 += x2;
        t.isk3 += x3;
    }
    t.malKdv = double(vatCents) / 100;
    t.ISKONTO = t.isk1 + t.isk2 + t.isk3;
    t.MASRAF = costs[0].meblag + costs[1].meblag;
    if (invoiced)
        t.masrafKdv = costVat(costs);
    t.kdv = t.malKdv + t.masrafKdv;
    return t;
}

}  // namespace purchases
