#include "records/SearchList.h"

#include <QLineEdit>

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
    QStringList conditions{m_condition};
    QVariantList binds;
    bool typed = false;
    for (const SearchTerm& t : group->terms) {
        const QString text = t.input->text().left(t.maxChars);
        if (text.isEmpty())
            continue;
        typed = true;
        const QString param = QStringLiteral(":P%1").arg(binds.size());
        switch (t.match) {
        case SearchTerm::Match::Number: {
            bool ok = false;
            const qlonglong n = text.toLongLong(&ok);
            if (!ok) {
                conditions << QStringLiteral("1 = 0");
                continue;
            }
            conditions << QStringLiteral("%1 = %2").arg(t.column, param);
            binds << n;
            break;
        }
        case SearchTerm::Match::Equals:
            conditions << QStringLiteral("%1 = CAST(%2 AS VARCHAR(%3))").arg(t.column, param).arg(t.maxChars);
            binds << text;
            break;
        case SearchTerm::Match::StartsWith:
            conditions << QStringLiteral("%1 STARTING WITH CAST(%2 AS VARCHAR(%3))").arg(t.column, param).arg(t.maxChars);
            binds << text;
            break;
        }
    }
    if (!typed && !group->emptyShowsAll)
        return false;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                            .arg(m_columns, m_table, conditions.join(QStringLiteral(" AND ")), group->orderBy);
    if (m_model->sql() != sql)
        m_model->setSql(sql);  // the same statement is run again with new values
    for (int i = 0; i < binds.size(); ++i)
        m_model->bind(QStringLiteral("P%1").arg(i), binds.at(i));
    // The first page only: the grid reads on as it scrolls.
    m_model->open();
    return true;
}

}  // namespace records
