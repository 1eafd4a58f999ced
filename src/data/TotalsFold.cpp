#include "data/TotalsFold.h"

#include "platform/db/DbErrorText.h"
#include "platform/db/ReadWatch.h"
#include "platform/db/UnitOfWork.h"

#include <QElapsedTimer>

#include <algorithm>

namespace data {

using platform::db::Query;

const QString kToplamlarBirlestirilemediMesaji =
    QStringLiteral("Hesap ve mal toplamları birleştirilemedi. Listeler doğru gösterilir, ancak yavaşlayabilir.");

TotalsFoldState totalsFoldState(platform::db::ReadHandle reader)
{
    Query q(reader, QStringLiteral("SELECT GEN_ID(TOPLAM_EKLENEN, 0) - KATLI AS KALAN, TUR_BASI"
                                   " FROM TOPLAM_KATLAMA WHERE ID = 1"));
    q.exec();
    TotalsFoldState state;
    if (q.eof())
        return state;
    state.unfolded = q.asInt(QStringLiteral("KALAN"));
    state.running = !q.isNull(QStringLiteral("TUR_BASI"));
    return state;
}

int nextTotalsFoldStepRows(int rows, qint64 elapsedMs)
{
    if (elapsedMs > kTotalsFoldStepGoalMs)
        return std::max(kTotalsFoldMinStepRows, rows / 2);
    if (elapsedMs < kTotalsFoldStepGoalMs / 4)
        return std::min(kTotalsFoldStepRows, rows * 2);
    return rows;
}

std::optional<TotalsFoldState> foldTotalsStep(platform::db::Connection& connection, int rows)
{
    // Snapshot: the rows a step deletes are the rows it summed.
    platform::db::TransactionParams snapshot = platform::db::TransactionParams::noWait();
    snapshot.readCommitted = false;
    platform::db::UnitOfWork work(connection, snapshot);
    TotalsFoldState state;
    try {
        Query q(work, QStringLiteral("SELECT KALAN, SURUYOR FROM TOPLAMLAR_KATLA(:N)"));
        q.bind(QStringLiteral("N"), rows);
        q.exec();
        state.unfolded = q.asInt(QStringLiteral("KALAN"));
        state.running = q.value(QStringLiteral("SURUYOR")).toBool();
        q.close();
        work.commit();
    } catch (const platform::db::DbError& e) {
        if (e.isLockConflict())
            return std::nullopt;  // the unit rolls back
        throw;
    }
    return state;
}

std::optional<int> foldTotals(platform::db::Connection& connection)
{
    int folded = 0;
    for (;;) {
        platform::db::TransactionParams snapshot = platform::db::TransactionParams::noWait();
        snapshot.readCommitted = false;
        platform::db::UnitOfWork work(connection, snapshot);
        bool running = false;
        try {
            Query q(work, QStringLiteral("SELECT KATLANAN, SURUYOR FROM TOPLAMLAR_KATLA(:N)"));
            q.bind(QStringLiteral("N"), kTotalsFoldStepRows);
            q.exec();
            folded += int(q.asInt(QStringLiteral("KATLANAN")));
            running = q.value(QStringLiteral("SURUYOR")).toBool();
            q.close();
            work.commit();
        } catch (const platform::db::DbError& e) {
            if (e.isLockConflict())
                return std::nullopt;
            throw;
        }
        if (!running)
            return folded;
    }
}

TotalsFolder::TotalsFolder(platform::db::Connection& connection, QObject* parent)
    : QObject(parent), m_connection(connection)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TotalsFolder::tick);
}

void TotalsFolder::start()
{
    m_timer.start(0);
}

void TotalsFolder::tick()
{
    if (!m_connection.isOpen())
        return;
    // A read the user waits for runs on the same connection (the program's
    // events go on meanwhile): the fold waits for it.
    if (platform::db::ReadWatch::current()) {
        m_timer.start(kBetweenStepsMs);
        return;
    }
    try {
        TotalsFoldState state;
        {
            platform::db::Transaction reader(m_connection, platform::db::TransactionParams::reader());
            state = totalsFoldState(reader);
        }
        if (state.due()) {
            QElapsedTimer took;
            took.start();
            const std::optional<TotalsFoldState> after = foldTotalsStep(m_connection, m_stepRows);
            m_stepRows = nextTotalsFoldStepRows(m_stepRows, took.elapsed());
            // Another workstation folds: look again later.
            if (after && after->due()) {
                m_timer.start(kBetweenStepsMs);
                return;
            }
        }
    } catch (const platform::db::DbError& e) {
        // Read-only books were told at the start: nothing is added to them.
        if (failed && !platform::db::isReadOnlyDatabase(e))
            failed(e);
        return;  // no more folding in this session
    }
    m_timer.start(kCheckMs);
}

}  // namespace data
