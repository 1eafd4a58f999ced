#pragma once
// The statement of a list, built afresh at every load: the fixed select,
// from and join lines, one condition per active filter, and the order line
// last.  Whatever a user typed or chose (group names, branch, limits, dates)
// travels as a named parameter; only column names written in the program go
// into the text.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace lists {

// The entry of a lookup combo that applies no filter.
inline const QString kHepsi = QStringLiteral("Hepsi");

// A chosen filter value as a parameter: "Hepsi" or empty is NULL.
QVariant choice(const QString& chosen);
bool isHepsi(const QString& chosen);
// The chosen values of three group levels as the master lists' titles name
// them: group 1 and a comma, group 2, group 3 and a comma ("Hepsi" left out).
QString chosenGroupNames(const QString& grup1, const QString& grup2, const QString& grup3);

// One ORDER BY: the columns (with their alias, "Ms.ADI", and names in
// Turkish order with their collation, data::sql::turkishOrder) and the
// direction, which holds for every column of it.
struct SortOrder {
    QStringList columns;
    bool descending = false;

    bool isEmpty() const { return columns.isEmpty(); }
    // The result column an order column names, its alias and collation left
    // out: "S.MALADI COLLATE PXW_TURK" names MALADI.
    static QString field(const QString& column);
    // The result columns of the order, in order.
    QStringList fields() const;
    // "Order By Ms.ADI ASC", "Order By ADI DESC, SOYADI DESC"
    QString line() const;
    // Reads an order line back; an empty order for any other text.
    static SortOrder parse(const QString& line);
    bool sameColumns(const SortOrder& other) const;
};

class ListStatement {
public:
    ListStatement() = default;
    // The fixed part, as lines ("Select ...", "From ...", "Left Join ...").
    explicit ListStatement(QString fixedPart);
    // A selectable procedure with its arguments in order: "Select * From
    // NAME(:A1, :A2)"; a NULL argument (a filter left at "Hepsi") passes NULL.
    static ListStatement procedure(const QString& name, const QList<QPair<QString, QVariant>>& arguments,
                                   const QString& selectList = QStringLiteral("*"));

    // A value for a parameter the fixed part names (a procedure's input, ":DEPO").
    ListStatement& bind(const QString& parameter, const QVariant& value);
    // A condition without values ("RECORD_CODE > 0").
    ListStatement& where(const QString& condition);
    // A condition naming one parameter (":LIMIT") and its value.
    ListStatement& where(const QString& condition, const QString& parameter, const QVariant& value);
    // column = :parameter, only when the value is chosen (not "Hepsi", not
    // empty); answers whether the condition applies.
    bool whereChosen(const QString& column, const QString& parameter, const QString& chosen);
    // first <= column <= last with two date parameters.
    ListStatement& whereDates(const QString& column, const QDate& first, const QDate& last,
                              const QString& firstParameter = QStringLiteral("ILKTARIH"),
                              const QString& lastParameter = QStringLiteral("SONTARIH"));

    ListStatement& orderBy(const SortOrder& order);
    const SortOrder& order() const { return m_order; }
    // The order the source already gives its rows in (a procedure that reads
    // them through an index): while the order line is this one, the text
    // leaves it out, so that the engine does not sort rows that come sorted
    // and the first page comes at once.
    ListStatement& sourceOrder(const SortOrder& order);
    // The orders a source gives its rows in as one of its inputs chooses (a
    // procedure that sorts only its card rows before it works out each
    // row's figures): the i-th order when `parameter` is i.  While the order
    // line is one of them, the text leaves it out and the parameter names
    // it; for any other order the line stays and the parameter is 0.
    ListStatement& sourceOrders(const QString& parameter, QList<SortOrder> orders);
    // Whether the source gives the rows in the order line's order.
    bool servesOrder() const { return servedOrder() >= 0; }
    // The same rows from another source, read again from it for the orders
    // it gives and this one does not (a balance list by balance whose titles
    // sort by name or number), with the sums of those rows for a grid whose
    // rows here carry their sums (totalsInRows) and there do not.
    ListStatement& otherSource(const ListStatement& rows, const ListStatement& sums);
    // That source in `order`, when it gives its rows in that order.
    std::optional<ListStatement> otherSourceIn(const SortOrder& order) const;
    const ListStatement* otherSourceSums() const { return m_otherSums.get(); }
    // The plan the engine follows ("Plan Join (SK Order ...)"), whatever its
    // index statistics say: a line between the conditions and the order
    // line, while the order line is the one set before it (a title click's
    // other order runs without it).  Aggregates over the rows leave it out.
    ListStatement& plan(const QString& plan);

    // The whole text: fixed lines, "Where ..." and "  And ..." lines, the
    // plan line, the order line last.
    QString text() const;
    // The text without its order line (for aggregates over the same rows).
    QString textWithoutOrder() const;
    int lineCount() const;
    // The values of the parameters, the source's order among them.
    QVariantMap parameters() const;

    // One statement that sums the given columns (and counts the rows as
    // ROW_COUNT_) over the same rows and parameters.  A column of
    // `centsColumns` (money the rows show to the cent) is summed as its rows
    // show it: each row's cents by the one cents rule, so the total is the
    // sum of the figures above it.
    QString aggregateText(const QStringList& sumColumns, const QStringList& centsColumns = {}) const;

    // The same rows with the sums in every row, for lists whose rows come
    // from one costly source (a procedure) that must run only once: each
    // row carries SUM_<column> and ROW_COUNT_ of all rows.  The order line
    // names the result's columns ("Ms.ADI" orders by the result's ADI).
    // A column of `centsColumns` is summed in cents as aggregateText sums it.
    QString textWithRowTotals(const QStringList& sumColumns, const QStringList& centsColumns = {}) const;
    // The source gives the sums of all its rows in every row itself
    // (SUM_<column> and ROW_COUNT_, as textWithRowTotals names them), summed
    // by the same pass that reads the rows: its list reads nothing more for
    // its totals.
    ListStatement& totalsInRows();
    bool carriesTotals() const { return m_totalsInRows; }

    // Gives the text and the values to a grid's model
    // (platform::ui::QueryModel, not opened); with sums, the text of
    // textWithRowTotals.
    template <typename Model>
    void applyTo(Model& model, const QStringList& rowTotals = {}, const QStringList& centsTotals = {}) const
    {
        model.setSql(rowTotals.isEmpty() ? text() : textWithRowTotals(rowTotals, centsTotals));
        bindTo(model);
    }

    // Gives the values to a query (or model) made of this statement's text.
    template <typename Target>
    void bindTo(Target& target) const
    {
        const QVariantMap values = parameters();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            target.bind(it.key(), it.value());
    }

private:
    // The source order that is the order line's, -1 when none is.
    int servedOrder() const;

    QString m_fixed;
    QStringList m_conditions;
    QVariantMap m_params;
    SortOrder m_order;
    QList<SortOrder> m_sourceOrders;
    QString m_sourceParameter;   // the input choosing among them; empty: one order, no input
    bool m_totalsInRows = false;
    std::shared_ptr<const ListStatement> m_otherRows, m_otherSums;
    QString m_plan;
    SortOrder m_planOrder;       // the order the plan was written for
};

}  // namespace lists
