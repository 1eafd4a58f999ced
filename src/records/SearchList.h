#pragma once
// SearchList: a card's search while typing.  Inputs are grouped; a change of
// any input of a group runs the group's one indexed query with what all its
// inputs hold (typed text only as parameter values), over the card's listed
// rows, into a list on the reader that reads its first page and more as the
// grid scrolls.
#include "platform/ui/GridQueryModel.h"
#include "records/engine/RecordReads.h"

#include <QObject>

#include <vector>

class QLineEdit;

namespace records {

// One input of a search while typing.
struct SearchTerm {
    using Match = SearchMatch;
    QLineEdit* input = nullptr;
    QString column;
    Match match = Match::StartsWith;
    int maxChars = 20;
};

// Inputs searched together: a change of any of them rebuilds the list from
// all of them (an empty one adds no condition).
struct SearchGroup {
    std::vector<SearchTerm> terms;
    QString orderBy;
    bool emptyShowsAll = true;  // all empty: every listed row; false: the list stays as it is
};

class SearchList : public QObject {
    Q_OBJECT
public:
    SearchList(platform::db::Connection& connection, QObject* parent);

    // columns: the select list; condition: the rows listed at all.
    void describe(QString table, QString columns, QString condition, std::vector<SearchGroup> groups);
    const std::vector<SearchGroup>& groups() const { return m_groups; }

    platform::ui::QueryModel* model() const { return m_model; }
    bool isOpen() const { return m_model->isOpen(); }
    bool hasRows() const { return m_model->isOpen() && m_model->rowCount() > 0; }

    // Runs the search of the input's group: false when the input searches
    // nothing, or its group's inputs are empty and it lists nothing then
    // (the list stays as it is).  Engine errors are thrown.
    bool search(const QLineEdit* input);
    void close() { m_model->close(); }

private:
    const SearchGroup* groupOf(const QLineEdit* input) const;

    platform::ui::QueryModel* m_model;
    QString m_table;
    QString m_columns;
    QString m_condition;
    std::vector<SearchGroup> m_groups;
};

}  // namespace records
