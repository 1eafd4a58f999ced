#pragma once
// A small table of the data module held whole in memory: the settings row,
// the users, cities, districts, units, group values and warehouses.  Cards
// and entry windows fill their pick lists from it; the data module's add
// routines append to it.  It reads through the shared transaction.
#include "platform/db/Database.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <optional>

#include <vector>

namespace data {

// Something whose pending insert or change can be dropped.
class PendingEdits {
public:
    virtual ~PendingEdits() = default;
    virtual void cancel() = 0;
};

class LookupTable : public QObject, public PendingEdits {
    Q_OBJECT
public:
    enum class State { Browse, Insert, Edit };
    // The order the rows are read in: as stored, by their names (ADI) in
    // Turkish order, or by their numbers (RECORD_NO).
    enum class Order { AsStored, ByName, ByNumber };

    // The rows are read in `order`; `keyColumns` find the current row again
    // after a refresh; `selectList` names the columns read (all when empty).
    LookupTable(QString tableName, QStringList keyColumns, Order order, QObject* parent = nullptr,
                QString selectList = QString());

    const QString& tableName() const { return m_table; }

    void open(platform::db::ReadHandle transaction);
    void close();
    bool isOpen() const { return m_open; }

    // Reads the rows again and goes back to the row it was on.
    void refresh();

    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    void first() { setCurrentRow(0); }
    void last() { setCurrentRow(rowCount() - 1); }

    QStringList columns() const { return m_columns; }
    QVariant value(const QString& column) const;  // of the current row
    QVariant value(int row, const QString& column) const;
    // The values of one column in row order (for pick lists).
    QStringList strings(const QString& column) const;

    // An insert or change pending on the table (a card's edit buffer).
    State state() const { return m_state; }
    void setState(State s) { m_state = s; }
    void cancel() override { m_state = State::Browse; }

    // The controls bound to the table follow it only while enabled.
    void disableControls() { ++m_disabled; }
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

signals:
    void changed();

private:
    QString m_table;
    QStringList m_keyColumns;
    Order m_order;
    QString m_selectList;
    std::optional<platform::db::ReadHandle> m_transaction;
    bool m_open = false;
    QStringList m_columns;
    std::vector<std::vector<QVariant>> m_rows;
    int m_current = -1;
    State m_state = State::Browse;
    int m_disabled = 0;
};

}  // namespace data
