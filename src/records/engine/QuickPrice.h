#pragma once
// The quick price definition without widgets: the working list of one
// supplier's goods, the price rule and its recomputations, and the save of
// the changed rows in one unit of work.
#include "platform/db/Database.h"
#include "data/Outcome.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <utility>
#include <vector>

namespace records {

// One goods item of the working list.
struct PriceRow {
    bool changed = false;     // its new prices are to be saved
    int recordNo = 0;
    int recordId = 0;
    int recordCode = 0;
    QDateTime stamp;          // RECORD_DATETIME when the list was loaded
    QString name;
    double reference = 0;
    std::array<double, 4> newPrice{};
    std::array<double, 4> oldPrice{};  // the stored prices; never changed
};

// R + p·R/100, the sum in extended precision, stored as a double and
// rounded to hundredths (a tie to the even hundredth).
double priceRule(double reference, double percent);

// The levels of "Fiyat Seviyesi": 0 "Manuel", 1 to 4 "1. Fiyat" to "4. Fiyat".
class PriceList {
public:
    std::vector<PriceRow> rows;
    // Set whenever a price is recomputed or typed.
    bool pricesChanged = false;

    const std::array<bool, 4>& zeros() const { return m_zero; }
    int level() const { return m_level; }

    // A fresh list of the goods, nothing pending; the settings stay.
    void load(std::vector<PriceRow> goods);
    // Everything back to the start: no rows, "Manuel", no percentages, no
    // box ticked.
    void reset();

    // The row's four new prices from its reference; a reference at 0 or
    // below gets the stored prices back and clears the mark (answers false:
    // the window beeps).
    bool recomputeRow(int row);
    // A typed reference price: the row recomputed (false: beep).
    bool setReference(int row, double value);
    // A typed new price k (0..3) stands as typed; the row is marked.
    void setNewPrice(int row, int k, double value);
    // Percentage k: new price k of every row with a positive reference.
    void setPercent(int k, double percent);
    // "SIFIR" box k: answers false when all four would be ticked (the first
    // box is then cleared); then every row is recomputed.  `beeps` counts
    // the rows that got their stored prices back.
    bool setZero(int k, bool on, int* beeps = nullptr);
    // The level and its percentage: with a level the references are derived
    // from the stored prices and every row recomputed and marked.
    void setLevel(int level, int* beeps = nullptr);
    void setLevelPercent(int percent, int* beeps = nullptr);
    // Every row: its reference from the level (not with "Manuel"), its prices
    // recomputed, its mark set.
    void applyLevelPrice(int* beeps = nullptr);

    int changedCount() const;

private:
    double newPriceOf(double reference, int k) const;

    std::array<double, 4> m_percent{};
    std::array<bool, 4> m_zero{};
    int m_level = 0;
    int m_levelPercent = 0;
};

// The live suppliers by name (RECORD_NO, ADI): one query through the reader.
std::vector<std::pair<int, QString>> readPriceSuppliers(platform::db::ReadHandle reader);
// The supplier's live goods by name, loaded as the working list wants them.
std::vector<PriceRow> readSupplierGoods(platform::db::ReadHandle reader, int firmaRecordNo);

// Writes the four new prices of every marked row in one unit of work, each
// row only while its stamp is the one loaded.  Changed: a row changed or
// deleted meanwhile (nothing written); Failed: a database error (the
// save-failed message, help 1115, or the error's own message).
data::Outcome savePrices(platform::db::Connection& connection, const std::vector<PriceRow>& rows);

}  // namespace records
