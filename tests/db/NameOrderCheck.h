#pragma once
// Whether the code orders names as Turkish reads them: every statement of
// src/ and db/ that orders by a text column orders it through
// data::sql::turkishOrder (COLLATE PXW_TURK), and every sort of texts in
// the program compares them through platform::text::compareTurkish.
//
// The statements are read as the program puts them together: string
// literals joined by "+", QStringLiteral and the like, placeholders filled
// by .arg(); what an expression adds (a variable, a call) is followed to
// its definition (a variable of the same file, a function's return) until
// it is a text or the helper, and an order that cannot be followed counts as
// a fault, so that an order column is written where it can be seen.  The
// list orders (ListStatement::orderBy, SortOrder, a grid's sortable
// columns, a search's orderBy) are order columns too.

#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace platform::db {
class Connection;
}

namespace nameorder {

// The database's text columns: its tables', views' and procedures' CHAR
// and VARCHAR columns.  A statement that says which relation a column is of
// is judged by that relation; elsewhere a name counts as text when more
// relations have it as text than not.
struct TextColumns {
    QSet<QString> names;                                    // upper case
    std::map<QString, std::map<QString, bool>> relations;   // relation -> column -> text
};

struct SourceFile {
    QString path;   // as reported: "src/lists/engine/X.cpp"
    QString text;   // as stored
};

struct Finding {
    QString where;   // "path:line"
    QString what;    // the order item or the sort, and why
};

class Check {
public:
    Check(TextColumns columns, std::vector<SourceFile> cppFiles, std::vector<SourceFile> sqlFiles);

    // Statements that order a text column outside the helper.
    std::vector<Finding> statements() const;
    // Sorts of texts in the program that do not compare through
    // compareTurkish.
    std::vector<Finding> programSorts() const;

    struct Impl;

private:
    std::shared_ptr<Impl> m;
};

// The database's text columns, read from a database made from db/.
TextColumns readTextColumns(platform::db::Connection& connection);

// The source tree's files: src/**/*.cpp|h and db/*.sql.
std::vector<SourceFile> cppSources(const QString& root);
std::vector<SourceFile> sqlSources(const QString& root);

QString report(const std::vector<Finding>& findings);

}  // namespace nameorder
