#pragma once
// What "İşlem Sayıları" reads and does, without widgets: the row counts of
// the main tables, page by page, and the rebuild of the indexes, group by
// group, all in one unit of work on a connection of the owner's.
#include "platform/db/Database.h"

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
// done; the first refused statement rolls everything back and is answered.
// An error of the connection itself is thrown.
std::optional<IndexRebuildFailure> rebuildIndexes(platform::db::Connection& owner, const std::vector<bool>& chosen,
                                                  const IndexRebuildProgress& progress);

}  // namespace shell
