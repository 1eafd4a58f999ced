#include "lists/engine/KeyedRows.h"

#include <algorithm>
#include <unordered_set>

namespace lists {

namespace {
// Up to this many numbers are read by the key, one statement prepared once
// and run for each (an index look-up and a run each); beyond, the whole
// table once.
constexpr size_t kByKey = 3000;
}  // namespace

void readKeyedRows(platform::db::ReadHandle reader, const QString& select, const QString& keyColumn,
                   std::vector<int> keys, const std::function<void(const platform::db::Query& row)>& row)
{
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    if (keys.empty())
        return;
    if (keys.size() > kByKey) {
        const std::unordered_set<int> wanted(keys.begin(), keys.end());
        platform::db::Query q(reader, select.arg(QStringLiteral("1 = 1")));
        for (q.exec(); !q.eof(); q.next())
            if (wanted.contains(int(q.asInt(0))))
                row(q);
        return;
    }
    platform::db::Query q(reader, select.arg(keyColumn + QStringLiteral(" = :KEY_")));
    for (const int key : keys) {
        q.bind(QStringLiteral("KEY_"), key);
        for (q.exec(); !q.eof(); q.next())
            row(q);
    }
}

}  // namespace lists
