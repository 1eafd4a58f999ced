/*
 * Builds and runs an INSERT for one row of a given table. It asks the Firebird system tables which
 * columns are required and have no default, fills those the caller left out, then turns the
 * completed map into named parameters. The catalogue is read in a transaction of its own,
 * committed before the insert.
 */
#pragma once
// Rows of the master tables for the editor tests: the columns a test names
// get its values, every other required column a value of its type (numbers
// and texts unique per row, so that the unique keys hold).
#include "TestSupport.h"

#include "platform/db/Database.h"

#include <QDateTime>
#include <QStringList>

#include <map>

namespace testsupport {

inline int insertMasterRow(TestDatabase& db, const QString& table, std::map<QString, QVariant> values)
{
    static int counter = 1000;
    platform::db::Transaction tr(db.connection());
    // The null flag and the default can sit on the column or on its domain, so both are checked.
    // TRIM removes the padding of system names, which would spoil the map lookups.
    platform::db::Query cols(tr, QStringLiteral(
        "SELECT TRIM(rf.RDB$FIELD_NAME) AS NAME, f.RDB$FIELD_TYPE AS T, f.RDB$CHARACTER_LENGTH AS L "
        "FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "WHERE rf.RDB$RELATION_NAME = :T AND (rf.RDB$NULL_FLAG = 1 OR f.RDB$NULL_FLAG = 1) "
        "AND rf.RDB$DEFAULT_SOURCE IS NULL AND f.RDB$DEFAULT_SOURCE IS NULL"));
    cols.bind(QStringLiteral("T"), table);
    const int n = ++counter;
    for (cols.exec(); !cols.eof(); cols.next()) {
        const QString name = cols.asString(QStringLiteral("NAME"));
        // The lookup is case-sensitive, so callers must spell columns as the catalogue does.
        if (values.count(name) || name == QLatin1String("RECORD_NO") || name == QLatin1String("RECORD_DATETIME"))
            continue;
        const int type = cols.value(QStringLiteral("T")).toInt();
        // Text keeps the last digits that fit: 1001 becomes 01 in a two-character column.
        if (type == 37 || type == 14)
            values[name] = QString::number(n).right(cols.value(QStringLiteral("L")).toInt());
        else if (type == 12)
            values[name] = QDate(2026, 1, 1);
        else if (type == 35)
            values[name] = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        else if (name == QLatin1String("RECORD_CODE"))
            values[name] = 1;
        else if (name == QLatin1String("RECORD_ID"))
            values[name] = n;
        else if (type == 10 || type == 27)
            values[name] = 0.0;
        else
            values[name] = 0;
    }
    cols.close();
    tr.commit();
    QStringList names;
    QStringList params;
    // One pass fills both lists, keeping them in step: ADI and RECORD_ID pair with :ADI and
    // :RECORD_ID.
    for (const auto& [name, value] : values) {
        names << name;
        params << QLatin1Char(':') + name;
    }
    return db.insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table, names.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))),
                     values);
}

}  // namespace testsupport
