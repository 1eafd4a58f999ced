#pragma once
// The goods lines of a sale slip as an entry window holds them until the
// save: a fixed number of line records, each a goods item with quantity,
// price, pest, batch and dates.  No widget and no database: the windows
// fill the lines from what they read and draw the grid from the texts below.
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace platform::db {
class Query;
}

namespace documents {

// One MAL row as a sale line takes it.
struct GoodsItem {
    int RECORD_NO = 0;
    int RECORD_ID = 0;
    int RECORD_CODE = 0;
    QString ID;
    QString ADI;
    QString BARKOD;
    QString BIRIM;
    int faturasiz = 0;   // 1 when FATURA_SEKLI is set and not 0: the goods is not invoiced
    double KDVORANI = 0;
    double VADEFARKIORANI = 0;
    double KARORANI = 0;
    double KRITIKSEVIYE = 0;
    std::array<double, 4> SATISFIYATI{};
    double DEVIRMIKTARI = 0;
    double DEVIRMIKTARIFATURASIZ = 0;
    int LISTE_SEKLI = 0;   // 1: goods of the district list that need no pest or batch
    int MALIYETTIPI = 0;   // 1 average, 2 FIFO, 3 LIFO

    // The MAL columns fromRow reads, for a select list.
    static const QString kColumns;
    static GoodsItem fromRow(const platform::db::Query& q);
};

struct GoodsLine {
    GoodsItem goods;
    double quantity = 0;
    double price = 0;
    double total = 0;     // quantity x price, not rounded
    double listPrice = 0; // the cash sale's price before its discount
    QString pest;
    QString batch;
    QDate manufacture;    // null: not given
    QDate expiry;

    bool empty() const { return goods.RECORD_NO == 0; }
};

// The changes of a line: a zero or empty member leaves that item alone.
struct LineChange {
    double quantity = 0;
    double price = 0;
    QString pest{};
    QString batch{};
    QDate manufacture{};
    QDate expiry{};
};

// The list price of a price level: 1 to 4 take SATISFIYATI1 to 4; any other
// level gives 1.00.
double levelPrice(const GoodsItem& goods, int level);

// The expiry date of a batch made on the date: two years later, the day cut
// to the month's length (29.02.2024 gives 28.02.2026).
QDate expiryFromManufacture(const QDate& manufacture);

class GoodsLines {
public:
    explicit GoodsLines(int count = 48);

    int count() const { return int(m_lines.size()); }
    // Lines are numbered 1..count().
    const GoodsLine& line(int n) const { return m_lines[size_t(n - 1)]; }
    GoodsLine& line(int n) { return m_lines[size_t(n - 1)]; }

    // Goods mode: another goods item than the line held clears its pest,
    // batch and dates (the same item keeps them); quantity 1, the price of
    // the level, total := price.
    void setGoods(int n, const GoodsItem& goods, int priceLevel);
    // Update mode: what the change gives replaces the line's item; the
    // total is recomputed.
    void update(int n, const LineChange& change);
    void clear(int n);
    void clearAll();

    // The sum of the line totals each at its cents, as the lines show them:
    // the slip's total is the sum of its lines as shown.
    double total() const;
    bool anyGoods() const;

private:
    std::vector<GoodsLine> m_lines;
};

// The line's texts as the credit sale grid draws them, columns 1 to 10
// (barcode, name, VAT, quantity, price, total, pest, batch, manufacture,
// expiry); an empty line gives empty texts.  The cash sale shows the
// total with `totalMask` ",0.00".
QStringList creditSaleCells(const GoodsLine& line, const QString& totalMask = QStringLiteral(",0.##"));
// The columns of the quantity, the price and the batch in those grids, where a check
// of a line puts the cursor.
inline constexpr int kSaleQuantityColumn = 4;
inline constexpr int kSalePriceColumn = 5;
inline constexpr int kSaleBatchColumn = 8;

// A number typed in a cell editor (platform::text::readTypedNumber); 0
// when unreadable.
double parseTypedNumber(const QString& text);

// Quantities are kept as they are typed and never rounded to cents (only
// money is): -1, 0 or 1 as a is below, equal to or above b.  Two quantities
// within the noise that adding doubles leaves are equal (shares of 0.7, 0.2
// and 0.1 use up 1); 12,345 and 12,34 are not.
int compareQuantities(double a, double b);

}  // namespace documents
