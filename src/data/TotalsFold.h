#pragma once
// The running totals of the sub-accounts and the goods are rows of
// differences that the documents add; the lists sum an account's rows, so
// they slow down as the rows pile up.  Every program folds them in short
// steps (TOPLAMLAR_KATLA, db/47_goods_totals.sql) whenever the rows added
// since the last whole pass pass a bound: each step is one short snapshot
// unit of work, and the user's events run between the steps.
#include "data/Outcome.h"
#include "platform/db/Database.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

namespace data {

// Rows the documents may add before a fold begins (a few days of sales).
constexpr qint64 kTotalsFoldBound = 10000;
// Rows one step reads at most: a few tenths of a second on books of a
// million sale lines on an idle machine.
constexpr int kTotalsFoldStepRows = 5000;
// The fewest rows a step reads, however slow the machine.
constexpr int kTotalsFoldMinStepRows = 250;
// How long a step may keep the user waiting.
constexpr qint64 kTotalsFoldStepGoalMs = 400;

// The rows of the next step after one of `rows` rows took `elapsedMs`: a
// busy machine or a large backlog makes a step slow, so the steps shrink
// until one fits the goal and grow back when they are quick.
int nextTotalsFoldStepRows(int rows, qint64 elapsedMs);

struct TotalsFoldState {
    qint64 unfolded = 0;   // rows added since the last whole pass began
    bool running = false;  // a pass is under way
    bool due() const { return running || unfolded > kTotalsFoldBound; }
};
// Where the fold stands (one indexed read).
TotalsFoldState totalsFoldState(platform::db::ReadHandle reader);

// One step of at most `rows` rows read; answers where the fold stands after
// it, or nothing when another workstation was folding at that moment
// (nothing changed then).  Other errors are thrown.
std::optional<TotalsFoldState> foldTotalsStep(platform::db::Connection& connection, int rows = kTotalsFoldStepRows);
// Steps until a whole pass is done; answers the rows folded away, or nothing
// when another workstation was folding.
std::optional<int> foldTotals(platform::db::Connection& connection);

// The Turkish message of a fold that failed.
extern const QString kToplamlarBirlestirilemediMesaji;

// Folds in the background of a program: looks at the state at once and then
// every half minute, and when a fold is due runs its steps one after another
// with the program's events between them, each step sized by the time the
// last one took.  A failure other than another
// workstation's fold is told once through `failed` and ends the folding for
// this session.
class TotalsFolder : public QObject {
    Q_OBJECT
public:
    explicit TotalsFolder(platform::db::Connection& connection, QObject* parent = nullptr);

    void start();
    std::function<void(const platform::db::DbError&)> failed;

    static constexpr int kCheckMs = 30000;
    static constexpr int kBetweenStepsMs = 20;

private:
    void tick();

    platform::db::Connection& m_connection;
    QTimer m_timer;
    int m_stepRows = kTotalsFoldStepRows;
};

}  // namespace data
