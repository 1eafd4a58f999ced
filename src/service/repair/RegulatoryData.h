#pragma once
// The regulatory data of sale lines that the district agriculture list needs:
// pests of a goods item (ZARARLI), the bulk fill of pest, batch and dates on
// the sale lines of one goods item, and the one-step fill of missing
// manufacture dates.  Only goods whose LISTE_SEKLI is not 1 take part.
// Every value travels as a parameter; each write is one unit of work, and the
// bulk fill checks each row's change stamp there.
#include "data/Outcome.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDateTime>

#include <optional>
#include <vector>

namespace repair {

struct NamedRow {
    int recordNo = 0;
    QString name;
};

// Goods that the lists show (LISTE_SEKLI not 1), by name.
std::vector<NamedRow> listedGoods(platform::db::ReadHandle reader);
// The distinct crops (GRUP1) of the sub-accounts, RECORD_NO > 0.
std::vector<QString> cropNames(platform::db::ReadHandle reader);
// The pests of a goods item, by name.
std::vector<NamedRow> pestsOf(platform::db::ReadHandle reader, int goods);

// A pest of the goods item is added by documents::addPest.

// The bulk fill's list.
struct BulkFillFilter {
    int goods = 0;
    QDate from;      // null: no date bounds
    QDate to;
    QString crop;    // empty: every crop
};
struct BulkFillLine {
    int recordNo = 0;
    QString customer;  // MUS_ADI
    QString crop;      // GRUP1
    QDate date;
    double quantity = 0;
    QString batch, pest;
    QDate made, expires;
    QDateTime stamp;
};
std::vector<BulkFillLine> listBulkFill(platform::db::ReadHandle reader, const BulkFillFilter& filter);

struct BulkFillValues {
    QString pest;     // empty: left alone
    QString batch;    // empty: left alone
    QDate made;       // null: both dates left alone
    QDate expires;    // null with a manufacture date: the expiry left alone
};
// Writes the values onto the listed lines in one unit of work.  Written:
// the key is the lines written.  A line changed or deleted meanwhile stops
// it, nothing written: changed, the data module's message as the check.  A
// date outside the dates the books take, or a line of a sub-account closed
// at season end (data::kSezonKapaliDegismez), is refused, nothing written.
// No value or no line: unchanged.  The list leaves closed seasons' lines out.
data::Outcome transferBulkFill(platform::db::Connection& connection, const std::vector<BulkFillLine>& lines,
                               const BulkFillValues& values);

// Sale lines of listed goods (LISTE_SEKLI not 1) without a manufacture date
// (none, or before 30.12.1900), those of closed seasons left out.
int countMissingManufacture(platform::db::ReadHandle reader);
inline const QString kTarihlerBosOlamaz = QStringLiteral("Tarihlerden hiç birisi boş olamaz.");
// Gives exactly those lines the two dates, in one unit of work: written
// with the lines written as its key; refused, nothing written, without both
// dates (kTarihlerBosOlamaz) or with one outside the dates the books take;
// failed with the engine's error.
data::Outcome assignManufactureDates(platform::db::Connection& connection, const QDate& made, const QDate& expires);
// The expiry proposed for a manufacture date: two years later (28 February
// for 29 February).
QDate proposedExpiry(const QDate& made);

}  // namespace repair
