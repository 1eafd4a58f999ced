/*
 * Assembles a list's SQL from parts kept separately: the fixed Select, conditions, named
 * parameters, an order and an optional plan. Nothing is joined until text() or parameters() is
 * called, and both depend on the current order, so they belong together and must be taken after
 * the last orderBy(). A source can state the orders it delivers by itself; when the current one is
 * among them, text() omits the Order By and parameters() tells the source which one is wanted.
 * aggregateText() and textWithRowTotals() wrap the same unordered body to add sums.
 */
#include "lists/engine/ListStatement.h"

#include "data/SaleLineSql.h"

#include <QRegularExpression>

#include <algorithm>

namespace lists {

// The text is trimmed for the test, so blanks alone mean no choice. Letter case counts: a
// differently written kHepsi is taken as a real value.
bool isHepsi(const QString& chosen)
{
    const QString t = chosen.trimmed();
    return t.isEmpty() || t == kHepsi;
}

QString chosenGroupNames(const QString& grup1, const QString& grup2, const QString& grup3)
{
    QString names;
    if (!isHepsi(grup1))
        names += grup1 + u',';
    if (!isHepsi(grup2))
        names += grup2;
    if (!isHepsi(grup3))
        names += grup3 + u',';
    return names;
}

// Turns no choice into a NULL parameter, for procedures that take the group as an argument. A real
// choice is passed on untrimmed.
QVariant choice(const QString& chosen)
{
    return isHepsi(chosen) ? QVariant() : QVariant(chosen);
}

// One direction serves all columns: ADI and NO descending give "Order By ADI DESC, NO DESC".
QString SortOrder::line() const
{
    if (columns.isEmpty())
        return {};
    const QString dir = descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    QStringList parts;
    for (const QString& c : columns)
        parts << c + dir;
    return QStringLiteral("Order By ") + parts.join(QStringLiteral(", "));
}

// Reads back what line() writes. "order by ADI, NO desc" gives the columns ADI and NO with
// descending set. The text is split at commas, so a column expression must not contain one.
SortOrder SortOrder::parse(const QString& line)
{
    static const QRegularExpression head(QStringLiteral("^\\s*Order\\s+By\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
    SortOrder order;
    QString rest = line;
    // Text that does not begin with Order By gives an empty order, not an error.
    if (!rest.contains(head))
        return order;
    rest.remove(head);
    for (QString part : rest.split(u',', Qt::SkipEmptyParts)) {
        QStringList words = part.trimmed().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const QString last = words.last();
        // A single word is always a column, even if it reads DESC; only a last word after
        // something else is a direction.
        if (words.size() > 1
            && (last.compare(QStringLiteral("DESC"), Qt::CaseInsensitive) == 0
                || last.compare(QStringLiteral("ASC"), Qt::CaseInsensitive) == 0)) {
            order.descending = last.compare(QStringLiteral("DESC"), Qt::CaseInsensitive) == 0;
            words.removeLast();
        }
        order.columns << words.join(u' ');
    }
    return order;
}

// "M.ADI Collate X" becomes "M.ADI" and then "ADI". Without a dot lastIndexOf gives -1, so mid(0)
// keeps the whole name.
QString SortOrder::field(const QString& column)
{
    QString name = column.section(u' ', 0, 0);
    return name.mid(name.lastIndexOf(u'.') + 1);
}

QStringList SortOrder::fields() const
{
    QStringList names;
    for (const QString& c : columns)
        names << field(c);
    return names;
}

// Sequence and number of columns count, and so does a collation in the text; only letter case is
// ignored.
bool SortOrder::sameColumns(const SortOrder& other) const
{
    if (columns.size() != other.columns.size())
        return false;
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(other.columns[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

ListStatement::ListStatement(QString fixedPart) : m_fixed(std::move(fixedPart).trimmed()) {}

// The placeholders are written in the order of `arguments`, which must be the procedure's own:
// GRUP for KOMISYONCULISTE ends the text with "From KOMISYONCULISTE(:GRUP)".
ListStatement ListStatement::procedure(const QString& name, const QList<QPair<QString, QVariant>>& arguments,
                                       const QString& selectList)
{
    QStringList names;
    for (const auto& [argName, value] : arguments)
        names << u':' + argName;
    ListStatement s(QStringLiteral("Select %1 From %2(%3)").arg(selectList, name, names.join(QStringLiteral(", "))));
    // Parameter names are kept in capitals throughout, so a later bind() in any letter case
    // replaces the value and adds no second entry.
    for (const auto& [argName, value] : arguments)
        s.m_params.insert(argName.toUpper(), value);
    return s;
}

ListStatement& ListStatement::bind(const QString& parameter, const QVariant& value)
{
    m_params.insert(parameter.toUpper(), value);
    return *this;
}

// The condition is joined to the others with And exactly as written, so one containing Or needs
// its own parentheses.
ListStatement& ListStatement::where(const QString& condition)
{
    m_conditions << condition;
    return *this;
}

ListStatement& ListStatement::where(const QString& condition, const QString& parameter, const QVariant& value)
{
    m_conditions << condition;
    m_params.insert(parameter.toUpper(), value);
    return *this;
}

// Returns whether a condition was added, and for that reason cannot be chained like where().
bool ListStatement::whereChosen(const QString& column, const QString& parameter, const QString& chosen)
{
    if (isHepsi(chosen))
        return false;
    where(QStringLiteral("%1 = :%2").arg(column, parameter), parameter, chosen);
    return true;
}

// Both ends are included. The two parameter names must differ, or the last date would overwrite
// the first.
ListStatement& ListStatement::whereDates(const QString& column, const QDate& first, const QDate& last,
                                         const QString& firstParameter, const QString& lastParameter)
{
    m_conditions << QStringLiteral("%1 >= :%2").arg(column, firstParameter)
                 << QStringLiteral("%1 <= :%2").arg(column, lastParameter);
    m_params.insert(firstParameter.toUpper(), first);
    m_params.insert(lastParameter.toUpper(), last);
    return *this;
}

ListStatement& ListStatement::orderBy(const SortOrder& order)
{
    m_order = order;
    return *this;
}

// The first condition opens the Where, so the fixed part must not contain one of its own at its
// end.
QString ListStatement::textWithoutOrder() const
{
    QStringList lines{m_fixed};
    for (int i = 0; i < m_conditions.size(); ++i)
        lines << (i == 0 ? QStringLiteral("Where ") : QStringLiteral("  And ")) + m_conditions[i];
    return lines.join(u'\n');
}

// For a source with one fixed order; clearing the parameter name stops parameters() from sending a
// position.
ListStatement& ListStatement::sourceOrder(const SortOrder& order)
{
    m_sourceOrders = {order};
    m_sourceParameter.clear();
    return *this;
}

// The position in `orders` is the value sent to the source, so their sequence is part of the
// agreement with the procedure.
ListStatement& ListStatement::sourceOrders(const QString& parameter, QList<SortOrder> orders)
{
    m_sourceOrders = std::move(orders);
    m_sourceParameter = parameter.toUpper();
    return *this;
}

// Held through shared pointers because a ListStatement cannot contain itself by value; being
// const, they can be shared by copies.
ListStatement& ListStatement::otherSource(const ListStatement& rows, const ListStatement& sums)
{
    m_otherRows = std::make_shared<const ListStatement>(rows);
    m_otherSums = std::make_shared<const ListStatement>(sums);
    return *this;
}

// Sets the order on a copy and offers it only if that source delivers it unsorted by the engine;
// otherwise the caller gets nothing and stays with this statement.
std::optional<ListStatement> ListStatement::otherSourceIn(const SortOrder& order) const
{
    if (!m_otherRows)
        return std::nullopt;
    ListStatement other = *m_otherRows;
    other.orderBy(order);
    if (!other.servesOrder())
        return std::nullopt;
    return other;
}

// Direction must match as well as columns, so a source that can deliver both ways lists the order
// twice. -1 means no order is set or none matches.
int ListStatement::servedOrder() const
{
    for (int i = 0; i < m_sourceOrders.size(); ++i)
        if (!m_order.isEmpty() && m_sourceOrders[i].sameColumns(m_order)
            && m_sourceOrders[i].descending == m_order.descending)
            return i;
    return -1;
}

QVariantMap ListStatement::parameters() const
{
    QVariantMap values = m_params;
    // An order not served gives -1, which max() turns into 0: the source then runs in its first
    // order and text() adds the Order By that sorts the rows.
    if (!m_sourceParameter.isEmpty())
        values.insert(m_sourceParameter, std::max(0, servedOrder()));
    return values;
}

QString ListStatement::text() const
{
    QString body = textWithoutOrder();
    // The plan holds while the order is the one it was written for.
    if (!m_plan.isEmpty() && m_order.line() == m_planOrder.line())
        body += u'\n' + m_plan;
    // The plan has to stand before the Order By, which is why it is added to the body first.
    return m_order.isEmpty() || servesOrder() ? body : body + u'\n' + m_order.line();
}

// Remembers the order set at this moment, so call it after orderBy(); under a different order
// text() leaves the plan out.
ListStatement& ListStatement::plan(const QString& plan)
{
    m_plan = plan;
    m_planOrder = m_order;
    return *this;
}

int ListStatement::lineCount() const { return int(text().count(u'\n')) + 1; }

namespace {

// The sum of a column over the derived table L_ (`over`: its window
// clause), in cents where asked.
QString columnSum(const QString& column, const QStringList& centsColumns, const QString& over = {})
{
    // Summing whole cents avoids the rounding of fractions: 1050 and 25 give 1075, and dividing by
    // 100e0, a floating number, gives 10.75 where a whole-number division would give 10.
    return centsColumns.contains(column, Qt::CaseInsensitive)
               ? QStringLiteral("Sum(%1)%2 / 100e0").arg(data::sql::centsInStatement(QStringLiteral("L_.") + column), over)
               : QStringLiteral("Sum(L_.%1)%2").arg(column, over);
}

}  // namespace

// Sums the body as a derived table without its order, which would only cost a sort. The parameters
// are those of the rows. With no rows the count is 0 but each sum is NULL.
QString ListStatement::aggregateText(const QStringList& sumColumns, const QStringList& centsColumns) const
{
    QStringList parts;
    for (const QString& c : sumColumns)
        parts << QStringLiteral("%1 As %2").arg(columnSum(c, centsColumns), c);
    parts << QStringLiteral("Count(*) As ROW_COUNT_");
    return QStringLiteral("Select %1\nFrom (\n%2\n) L_").arg(parts.join(QStringLiteral(", ")), textWithoutOrder());
}

ListStatement& ListStatement::totalsInRows()
{
    m_totalsInRows = true;
    return *this;
}

// The empty Over () spans the whole result, so each row repeats the same totals and a result
// without rows brings none. The SUM_ prefix keeps them apart from the columns of L_.*.
QString ListStatement::textWithRowTotals(const QStringList& sumColumns, const QStringList& centsColumns) const
{
    QStringList parts{QStringLiteral("L_.*")};
    for (const QString& c : sumColumns)
        parts << QStringLiteral("%1 As SUM_%2").arg(columnSum(c, centsColumns, QStringLiteral(" Over ()")), c);
    parts << QStringLiteral("Count(*) Over () As ROW_COUNT_");
    const QString body = QStringLiteral("Select %1\nFrom (\n%2\n) L_").arg(parts.join(QStringLiteral(", ")), textWithoutOrder());
    if (m_order.isEmpty())
        return body;
    // The order columns as the derived table names them, with their collation.
    SortOrder outer = m_order;
    // The inner table names are not visible outside the derived table, so "M.ADI Collate X"
    // becomes "L_.ADI Collate X".
    for (QString& c : outer.columns) {
        const qsizetype blank = c.indexOf(u' ');
        c = QStringLiteral("L_.") + SortOrder::field(c) + (blank < 0 ? QString() : c.mid(blank));
    }
    // Written even when the source serves the order, since the wrapping Select gives no promise to
    // keep it.
    return body + u'\n' + outer.line();
}

}  // namespace lists
