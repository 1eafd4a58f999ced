/*
 * Turns the text of a group of inputs into one query and opens it on the model behind the grid.
 * describe() has to come first, since search() finds its group, table and columns in what was
 * stored there. Both refusals return before the model is touched, so the old list stays.
 */
#include "records/SearchList.h"

#include <QLineEdit>

#include <algorithm>

namespace records {

SearchList::SearchList(platform::db::Connection& connection, QObject* parent)
    : QObject(parent), m_model(new platform::ui::QueryModel(connection, this))
{
    m_model->setKeyField(QStringLiteral("RECORD_NO"));
}

void SearchList::describe(QString table, QString columns, QString condition, std::vector<SearchGroup> groups)
{
    m_table = std::move(table);
    m_columns = std::move(columns);
    m_condition = std::move(condition);
    m_groups = std::move(groups);
}

// The pointer returned points into m_groups, so it holds only until describe() is called again.
const SearchGroup* SearchList::groupOf(const QLineEdit* input) const
{
    for (const SearchGroup& g : m_groups)
        for (const SearchTerm& t : g.terms)
            if (t.input == input)
                return &g;
    return nullptr;
}

bool SearchList::search(const QLineEdit* input)
{
    const SearchGroup* group = groupOf(input);
    if (!group)
        return false;
    std::vector<TypedTerm> typed;
    for (const SearchTerm& t : group->terms)
        typed.push_back({t.column, t.match, t.maxChars, t.input->text()});
    // Text is cut to maxChars before the test, as a limit of 0 would leave nothing to search for.
    const bool anyTyped = std::any_of(typed.begin(), typed.end(),
                                      [](const TypedTerm& t) { return !t.text.left(t.maxChars).isEmpty(); });
    if (!anyTyped && !group->emptyShowsAll)
        return false;
    const data::Statement statement = searchStatement(m_table, m_columns, m_condition, typed, group->orderBy);
    // The same statement is run again with new values.
    if (m_model->sql() != statement.sql)
        m_model->setSql(statement.sql);
    // Values are bound after any setSql(), so they belong to the statement about to be opened.
    for (auto it = statement.binds.cbegin(); it != statement.binds.cend(); ++it)
        m_model->bind(it.key(), it.value());
    // The first page only: the grid reads on as it scrolls.
    m_model->open();
    return true;
}

}  // namespace records
