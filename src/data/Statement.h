#pragma once
// A statement with its parameter values, as a reader builds it for a paged
// grid: the text comes only from code, whatever the user typed travels as a
// value.  A grid's model takes it with applyStatement and reads lazily.
#include <QString>
#include <QVariantMap>

namespace data {

struct Statement {
    QString sql;
    QVariantMap binds;
};

// Gives the model the statement: new text is prepared, the same text is run
// again with the new values.  The model (platform::ui::QueryModel) is still
// to be opened.
template <typename Model>
void applyStatement(Model& model, const Statement& statement)
{
    if (model.sql() != statement.sql)
        model.setSql(statement.sql);
    else
        model.close();
    for (auto it = statement.binds.cbegin(); it != statement.binds.cend(); ++it)
        model.bind(it.key(), it.value());
}

}  // namespace data
