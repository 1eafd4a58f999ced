/*
 * Recalculates the four sale prices of a supplier's goods in memory and then writes the changed
 * rows back to MAL. Rows come from readSupplierGoods into PriceList::load; edits to reference,
 * percent, zero flag or level set new prices and mark rows as changed, and savePrices writes the
 * marked ones in one unit of work. The percents and zero flags belong to the list, not to a row,
 * so they apply to all goods loaded. Row indexes, price columns 0 to 3 and levels 0 to 4 are not
 * checked here and must be valid.
 */
#include "records/engine/QuickPrice.h"
#include "documents/engine/Postings.h"
#include "records/engine/StampedUpdate.h"
#include "data/SqlNames.h"
#include "data/Vocabularies.h"

#include "data/Outcome.h"
#include "platform/db/DbErrorText.h"
#include "platform/db/UnitOfWork.h"
#include "platform/text/Money.h"

namespace records {

using platform::db::DbError;
using platform::db::Query;

// Rounding happens once, on the final sum, with the steps before it in long double. A reference of
// 19.99 with 10 percent gives 21.989, stored as 21.99.
double priceRule(double reference, double percent)
{
    const long double r = reference;
    const double sum = double(r + (long double)percent * r / 100.0L);
    return platform::text::roundCents(sum);
}

// The zero flag wins over the percent, which is kept and applies again once the flag is cleared.
double PriceList::newPriceOf(double reference, int k) const
{
    return m_zero[size_t(k)] ? 0.0 : priceRule(reference, m_percent[size_t(k)]);
}

// Percents and zero flags survive a new load, but the fresh rows keep their prices until something
// recalculates them; reset clears those settings too.
void PriceList::load(std::vector<PriceRow> goods)
{
    rows = std::move(goods);
    pricesChanged = false;
    m_level = 0;
}

void PriceList::reset()
{
    rows.clear();
    pricesChanged = false;
    m_percent = {};
    m_zero = {};
    m_level = 0;
    m_levelPercent = 0;
}

bool PriceList::recomputeRow(int row)
{
    PriceRow& r = rows[size_t(row)];
    if (r.reference > 0) {
        for (int k = 0; k < 4; ++k)
            r.newPrice[size_t(k)] = newPriceOf(r.reference, k);
        r.changed = true;
        pricesChanged = true;
        return true;
    }
    // Without a positive reference the row returns to its stored prices and drops its mark; false
    // lets the caller count it for a beep. pricesChanged is left as it was.
    r.newPrice = r.oldPrice;
    r.changed = false;
    return false;
}

bool PriceList::setReference(int row, double value)
{
    rows[size_t(row)].reference = value;
    return recomputeRow(row);
}

// A typed price stands until the next recalculation of its column, and it is not rounded here.
void PriceList::setNewPrice(int row, int k, double value)
{
    PriceRow& r = rows[size_t(row)];
    r.newPrice[size_t(k)] = value;
    r.changed = true;
    pricesChanged = true;
}

// Touches column k alone, so prices typed into the other columns survive; rows without a positive
// reference stay as they are.
void PriceList::setPercent(int k, double percent)
{
    m_percent[size_t(k)] = percent;
    for (PriceRow& r : rows) {
        if (r.reference > 0) {
            r.newPrice[size_t(k)] = newPriceOf(r.reference, k);
            r.changed = true;
        }
    }
    pricesChanged = true;
}

bool PriceList::setZero(int k, bool on, int* beeps)
{
    m_zero[size_t(k)] = on;
    // The four flags cannot all be on: the one that completes the set switches column 0 off, even
    // if column 0 was the one just set. The false result tells the caller that this happened.
    const bool allFour = m_zero[0] && m_zero[1] && m_zero[2] && m_zero[3];
    if (allFour)
        m_zero[0] = false;
    int silent = 0;
    for (int i = 0; i < int(rows.size()); ++i)
        if (!recomputeRow(i))
            ++silent;
    if (beeps)
        *beeps = silent;
    return !allFour;
}

// Level 0 is stored without recalculating, so references and prices already derived stay in place.
void PriceList::setLevel(int level, int* beeps)
{
    m_level = level;
    if (level > 0)
        applyLevelPrice(beeps);
}

void PriceList::setLevelPercent(int percent, int* beeps)
{
    m_levelPercent = percent;
    applyLevelPrice(beeps);
}

void PriceList::applyLevelPrice(int* beeps)
{
    int silent = 0;
    for (int i = 0; i < int(rows.size()); ++i) {
        PriceRow& r = rows[size_t(i)];
        // Levels count from 1, prices from 0. Starting from the old price keeps repeated changes
        // from adding up: with an old price of 200, 10 percent gives 220 and then 20 percent gives
        // 240, not 264.
        if (m_level > 0)
            r.reference = priceRule(r.oldPrice[size_t(m_level - 1)], m_levelPercent);
        if (!recomputeRow(i))
            ++silent;
        // Set after recomputeRow, which clears the mark on rows without a positive reference, so
        // these are saved as well, with their old prices.
        r.changed = true;
    }
    pricesChanged = true;
    if (beeps)
        *beeps = silent;
}

int PriceList::changedCount() const
{
    int n = 0;
    for (const PriceRow& r : rows)
        n += r.changed ? 1 : 0;
    return n;
}

std::vector<std::pair<int, QString>> readPriceSuppliers(platform::db::ReadHandle reader)
{
    Query q(reader,
            QStringLiteral("SELECT RECORD_NO, ADI FROM FIRMA WHERE RECORD_CODE > 0 ORDER BY ")
                + data::sql::turkishOrder(QStringLiteral("ADI")));
    std::vector<std::pair<int, QString>> firms;
    for (q.exec(); !q.eof(); q.next())
        firms.emplace_back(q.value(QStringLiteral("RECORD_NO")).toInt(), q.asString(QStringLiteral("ADI")));
    return firms;
}

std::vector<PriceRow> readSupplierGoods(platform::db::ReadHandle reader, int firmaRecordNo)
{
    Query q(reader,
            QStringLiteral("SELECT RECORD_NO, RECORD_ID, RECORD_CODE, RECORD_DATETIME, ADI, SATISFIYATI1, "
                           "SATISFIYATI2, SATISFIYATI3, SATISFIYATI4 FROM MAL "
                           "WHERE RECORD_CODE > 0 AND FIRMARECORDNO = :FirmaRN ORDER BY ")
                + data::sql::turkishOrder(QStringLiteral("ADI")));
    q.bind(QStringLiteral("FirmaRN"), firmaRecordNo);
    std::vector<PriceRow> goods;
    for (q.exec(); !q.eof(); q.next()) {
        PriceRow r;
        r.recordNo = q.value(QStringLiteral("RECORD_NO")).toInt();
        r.recordId = q.value(QStringLiteral("RECORD_ID")).toInt();
        r.recordCode = q.value(QStringLiteral("RECORD_CODE")).toInt();
        // The stamp read here goes back to upd.write in savePrices, so it must stay with its row
        // unchanged.
        r.stamp = q.asDateTime(QStringLiteral("RECORD_DATETIME"));
        r.name = q.asString(QStringLiteral("ADI"));
        for (int k = 0; k < 4; ++k)
            r.oldPrice[size_t(k)] = q.asDouble(QStringLiteral("SATISFIYATI%1").arg(k + 1));
        r.newPrice = r.oldPrice;
        goods.push_back(r);
    }
    return goods;
}

// All changed rows are checked before the unit of work opens, so one unacceptable price refuses
// the whole save, naming the item, before anything is written.
data::Outcome savePrices(platform::db::Connection& connection, const std::vector<PriceRow>& rows)
{
    // Prices a goods card takes: real figures within the books.
    for (const PriceRow& r : rows)
        if (r.changed)
            for (const double price : r.newPrice)
                if (!documents::finiteAmount(price))
                    return data::Outcome::refused(
                        data::Check::error(r.name + QStringLiteral("\n\r") + documents::kMeblagGecersiz));
    try {
        platform::db::UnitOfWork work(connection);
        StampedUpdate upd(work, QStringLiteral("MAL"),
                          {QStringLiteral("SATISFIYATI1"), QStringLiteral("SATISFIYATI2"),
                           QStringLiteral("SATISFIYATI3"), QStringLiteral("SATISFIYATI4")});
        for (const PriceRow& r : rows) {
            if (!r.changed)
                continue;
            // The values follow the column order given to upd. A nonzero code ends the save before
            // commit, including for rows written earlier in the loop.
            if (const quint8 code = upd.write(r.recordNo, r.stamp,
                                              {r.newPrice[0], r.newPrice[1], r.newPrice[2], r.newPrice[3]}))
                return data::changedOutcome(code);
        }
        work.commit();
    } catch (const DbError& e) {
        if (e.isConnectionLost())
            throw;
        // The database's own message is shown when there is one, otherwise the general save error.
        const QString own = platform::db::ownMessageOf(e);
        return data::Outcome::failed(
            data::Check::error(own.isEmpty() ? data::kKayitHatasiMesaji : own, {}, data::kKayitHatasiHelp), e);
    }
    return data::Outcome::writtenAs(0);
}

}  // namespace records
