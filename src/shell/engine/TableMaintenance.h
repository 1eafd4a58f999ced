#pragma once
// What "İşlem Sayıları" reads and does, without widgets: the row counts of
// the main tables, page by page, and the rebuild of the indexes, group by
// group, all in one unit of work on a connection of the owner's.
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace shell {

// A count page: its title and its tables, in their order.
struct CountPage {
    QString title;
    std::vector<const char*> tables;
};
const std::vector<CountPage>& countPages();
// "Select Count(Adi) From Sehirler" / "... Ilceler", else
// "Select Count(Record_No) From " and the table.
QString countStatement(const QString& table);
// The rows of a table of the count pages.
qint64 countRows(platform::db::ReadHandle reader, const QString& table);

// An index group of the rebuild: check box (name, caption), status box and
// its indexes in the order they are rebuilt.  210 indexes in seven groups.
struct IndexGroup {
    const char* checkName;
    QString caption;
    const char* statusName;
    std::vector<const char*> indexes;
};
const std::vector<IndexGroup>& indexGroups();

// The statement the rebuild refused: the index and "InActive" or "Active".
struct IndexRebuildFailure {
    QString index;
    QString state;
};
// What the rebuild tells as it goes, group by group in order: a group not
// chosen is skipped, a chosen one tells each index before it is rebuilt and
// its end.
struct IndexRebuildProgress {
    std::function<void(int group)> skipped;
    std::function<void(int group, const QString& index)> rebuilding;
    std::function<void(int group)> done;
};
// Switches every index of the chosen groups (by the order of indexGroups())
// off and on again, in one unit of work committed when every group is
// done, then measures every index afresh (data::refreshIndexStatistics);
// the first refused statement rolls everything back and is answered.
// An error of the connection itself is thrown.
std::optional<IndexRebuildFailure> rebuildIndexes(platform::db::Connection& owner, const std::vector<bool>& chosen,
                                                  const IndexRebuildProgress& progress);

// The running totals the database keeps per customer and sub-account
// (EKHESAPTOPLAM) and per due date (EKHESAPVADE), and per goods item and
// branch (MALTOPLAMI, MALVADE) or warehouse (MALDEPOTOPLAM).  A figure
// where they and the lines disagree: the account (or the goods item and
// branch or warehouse), the due date of an open amount (null otherwise),
// the figure's name, what the lines give and what is kept.
struct TotalsDifference {
    int musteri = 0;
    int ekhesap = 0;
    int mal = 0;
    QString sube;
    int depo = 0;
    QDate vade;
    QString figure;
    double computed = 0;
    double kept = 0;
};
std::vector<TotalsDifference> totalsDifferences(platform::db::ReadHandle reader);
// Compares the totals with the lines and makes them afresh from the lines,
// in one snapshot unit of work (so that what it deletes and what it sums
// are one moment's); answers the differences it found.  Fills the totals of
// books made before them.
std::vector<TotalsDifference> recomputeTotals(platform::db::Connection& connection);

}  // namespace shell
