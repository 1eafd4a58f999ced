#pragma once
// A purchase in memory, without widgets: its lines with their warehouse
// shares, its two cost slots and the arithmetic of both tracks (invoiced and
// order).  The entry windows, their dialogs and the detail windows all keep
// their document in these types and compute through these functions.
#include "documents/GoodsLines.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace purchases {

// Invoiced purchases (ALISFATURA, ALISKALEM, stock kind 3, account kind 65)
// or the order track (ALISGFATURA, ALISGKALEM, stock kind 5, account kind 129).
enum class Track { Invoiced, Order };

// The number of lines an entry window holds: 100 invoiced, 48 order.
int lineCapacity(Track track);

// Part of a line's quantity sent to another warehouse.
struct WarehouseShare {
    int depo = 0;          // DEPO.RECORD_NO, 0 = slot empty
    QString adi;           // warehouse name, at most 48 characters
    double adet = 0;
    bool empty() const { return depo <= 0; }
};
inline constexpr int kShareSlots = 10;
using WarehouseShares = std::array<WarehouseShare, kShareSlots>;

// The sum of the quantities of the shares that have a warehouse.
double distributedOf(const WarehouseShares& shares);

// One line of a purchase.  The order track uses only goods, quantity, price,
// amount and shares.
struct PurchaseLine {
    int mal = 0;           // MAL.RECORD_NO; 0 or less = empty line
    int malNo = 0;         // MAL.RECORD_ID
    int malState = 0;      // MAL.RECORD_CODE
    QString kodu;          // MAL.ID, 8
    QString adi;           // MAL.ADI, 24
    QString barkod;        // MAL.BARKOD, 24
    QString birim;         // MAL.BIRIM, 8
    double kdv = 0;        // VAT rate, percent
    double isk1 = 0, isk2 = 0, isk3 = 0;   // cascaded discounts, percent
    QString sarzNo;        // batch, 16
    QDate imal;            // production date
    QDate sonKul;          // expiry date
    double adet = 0;
    double fiyat = 0;
    double tutar = 0;      // line amount: Round2(adet x fiyat)
    double netFiyat = 0;   // NetPrice, four decimals
    WarehouseShares shares;

    bool empty() const { return mal < 1; }
    double distributed() const { return distributedOf(shares); }
    // What stays in the default warehouse.
    double remaining() const { return adet - distributed(); }
    // The split column's mark: "+" when the shares add up to more than 0.
    QString splitMark() const;
};

// A named cost of the purchase (freight, handling); the order track has no
// VAT on it.
struct CostSlot {
    QString adi;           // at most 16 characters
    double meblag = 0;
    double kdv = 0;        // whole percent 0 to 99 (invoiced track)
};
using CostSlots = std::array<CostSlot, 2>;

// Round(x x 100) / 100 and Round(x x 10000) / 10000 of the double x as it
// stands, a tie to the even one (the exact value of 2.675 lies below the
// half, so it gives 2.67).
double round2(double x);
double round4(double x);

// The arguments of SetLineValues.  With goods, the line takes the goods and
// resets discounts, batch and dates; without, each value updates its field:
// quantity, price and dates when above 0 (valid), a discount when above 0,
// a discount of -1 clears it (0 leaves it), a batch when not empty.
struct LineValues {
    std::optional<documents::GoodsItem> goods;
    QDate sonKul;
    QDate imal;
    double isk3 = 0, isk2 = 0, isk1 = 0;
    QString sarzNo;
    double fiyat = 0;
    double adet = 0;
};

// The net unit price: 0 without price or quantity, the price itself without
// discounts, else the cascaded discounts rounded to four decimals.
double netPrice(double fiyat, double adet, double isk1, double isk2, double isk3);
double netPrice(const PurchaseLine& line);

// Expiry from a production date: two years on, 29 February becoming 28
// February in a common year.
QDate expiryFrom(const QDate& production);

// The lines of one purchase, numbered 1 to capacity.
class PurchaseLines {
public:
    explicit PurchaseLines(Track track);

    Track track() const { return m_track; }
    int count() const { return int(m_lines.size()); }
    const PurchaseLine& line(int n) const { return m_lines.at(std::size_t(n - 1)); }
    PurchaseLine& line(int n) { return m_lines.at(std::size_t(n - 1)); }

    // The one writer of a line's values (see LineValues); recomputes the
    // amount and the net price.  today gives fresh dates to new goods.
    void SetLineValues(int n, const LineValues& values, const QDate& today);
    // ClearMalGridValues: everything 0 or empty but fresh dates, no shares.
    void clear(int n, const QDate& today);
    void clearAll(const QDate& today);
    // Lines with goods.
    int filledCount() const;

private:
    Track m_track;
    std::vector<PurchaseLine> m_lines;
};

// RecalcTotals and the cost figures.
struct PurchaseTotals {
    double TOPLAM = 0;     // sum of the line amounts
    double isk1 = 0, isk2 = 0, isk3 = 0;   // discount totals
    double ISKONTO = 0;    // their sum
    double malKdv = 0;     // goods VAT, whole cents per line
    double masrafKdv = 0;  // cost VAT, whole cents per slot
    double kdv = 0;        // goods VAT + cost VAT
    double MASRAF = 0;     // cost amount 1 + cost amount 2
    double araToplam() const { return TOPLAM - ISKONTO + MASRAF; }
    // GENELTOPLAM as stored: TOPLAM - ISKONTO + MASRAF + goods VAT + cost VAT.
    double genelToplam() const;
};

// Cost VAT: Round(amount x rate) / 100 for each slot with an amount above 0.
double costVat(const CostSlots& costs);
// The totals of the lines: the discounts unrounded, each line's VAT
// Round(net amount x rate) / 100 (the supplier return invoice's rule), the
// cost VAT per slot.  The order track counts only TOPLAM and MASRAF.
PurchaseTotals recalcTotals(const PurchaseLines& lines, const CostSlots& costs);

}  // namespace purchases
