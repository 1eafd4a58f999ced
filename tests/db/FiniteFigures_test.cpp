// Every money, quantity and rate column of the books refuses a figure that
// is not one (NaN, an infinity, beyond a trillion), whoever writes: each
// such column has its range check, and a row that breaks one is refused.
#include "Books.h"
#include "TestSupport.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace finite_figures_test {

using namespace platform::db;
using testsupport::TestDatabase;

class FiniteFigures : public ::testing::Test {
protected:
    TestDatabase db;
};

TEST_F(FiniteFigures, EveryFigureColumnHasItsRange)
{
    Transaction tr(db.connection(), TransactionParams::reader());
    std::multimap<QString, QString> checks;   // table -> check source
    {
        Query q(tr, QStringLiteral(
            "SELECT TRIM(RC.RDB$RELATION_NAME) AS T, CAST(TR.RDB$TRIGGER_SOURCE AS VARCHAR(8000)) AS S "
            "FROM RDB$RELATION_CONSTRAINTS RC "
            "JOIN RDB$CHECK_CONSTRAINTS CC ON CC.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
            "JOIN RDB$TRIGGERS TR ON TR.RDB$TRIGGER_NAME = CC.RDB$TRIGGER_NAME "
            "WHERE RC.RDB$CONSTRAINT_TYPE = 'CHECK' AND TR.RDB$TRIGGER_TYPE = 1"));
        for (q.exec(); !q.eof(); q.next())
            checks.emplace(q.asString(QStringLiteral("T")), q.asString(QStringLiteral("S")));
    }
    // Every stored double of a table (views and computed columns aside).
    Query q(tr, QStringLiteral(
        "SELECT TRIM(RF.RDB$RELATION_NAME) AS T, TRIM(RF.RDB$FIELD_NAME) AS C FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
        "WHERE F.RDB$FIELD_TYPE = 27 AND F.RDB$COMPUTED_BLR IS NULL AND R.RDB$VIEW_BLR IS NULL "
        "AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, 2"));
    int columns = 0;
    for (q.exec(); !q.eof(); q.next()) {
        const QString table = q.asString(QStringLiteral("T"));
        const QString column = q.asString(QStringLiteral("C"));
        const QString range = QStringLiteral("(%1 > -1e12 AND %1 < 1e12)").arg(column);
        bool found = false;
        for (auto [it, end] = checks.equal_range(table); it != end && !found; ++it)
            found = it->second.contains(range);
        EXPECT_TRUE(found) << table.toStdString() << "." << column.toStdString();
        ++columns;
    }
    EXPECT_GT(columns, 100);
}

// Columns of the invoices, purchases, returns and cards refuse NaN, the
// infinities and 1e15, and take a real figure.
TEST_F(FiniteFigures, RowsOfEveryKindRefuseAFigureThatIsNone)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<const char*, const char*> columns[] = {
        {"ALISKALEM", "FIYAT"},         {"ALISGKALEM", "ADET"},       {"ALISFATURA", "GENELTOPLAM"},
        {"ALISGFATURA", "TOPLAM"},      {"ALISIADE", "TOPLAM"},       {"ALISIADEKALEM", "FIYAT"},
        {"IADEKALEM", "TUTAR"},         {"SATISFATURA", "GENELTOPLAM"}, {"SATISFATURAKALEM", "ADET"},
        {"KOMISYONCUTAHSILAT", "DAGITILANMEBLAG"}, {"MAL", "SATISFIYATI1"}, {"MUSTERI", "RISK"},
    };
    for (const auto& [table, column] : columns) {
        for (const double bad : {nan, inf, -inf, 1e15}) {
            EXPECT_THROW(books::filledRow(db, QString::fromLatin1(table), {{QString::fromLatin1(column), bad}}),
                         DbError)
                << table << "." << column << " " << bad;
        }
        EXPECT_NO_THROW(books::filledRow(db, QString::fromLatin1(table), {{QString::fromLatin1(column), 12.5}}))
            << table << "." << column;
    }
}

}  // namespace finite_figures_test
