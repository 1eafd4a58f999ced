#include "data/QueryRows.h"

namespace data {

platform::report::VectorRowSource readRows(platform::db::Query& query)
{
    query.exec();
    QStringList fields;
    std::vector<int> columns;   // the query column of each field
    QString table;
    for (int i = 0; i < query.columnCount(); ++i) {
        const QString name = query.columnName(i);
        if (name.endsWith(u'.')) {
            table = name;
            continue;
        }
        fields << table + name;
        columns.push_back(i);
    }
    std::vector<QVariantList> rows;
    if (!query.eof()) {
        do {
            QVariantList row;
            row.reserve(qsizetype(columns.size()));
            for (int c : columns)
                row << query.value(c);
            rows.push_back(std::move(row));
        } while (query.next());
    }
    query.close();
    return platform::report::VectorRowSource(fields, std::move(rows));
}

platform::report::VectorRowSource readRows(platform::db::ReadHandle transaction, const QString& sql,
                                           const QString& parameter, const QVariant& value)
{
    platform::db::Query q(transaction, sql);
    q.bind(parameter, value);
    return readRows(q);
}

}  // namespace data
