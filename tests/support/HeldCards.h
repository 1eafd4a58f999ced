#pragma once
// A card's delete while a document on another connection holds the card:
// the delete does not go through and tells that another user is at it.
#include "data/Outcome.h"
#include "platform/db/Database.h"
#include "platform/db/DbErrorText.h"
#include "records/engine/RecordEngine.h"

#include <gtest/gtest.h>

#include <QString>

#include <chrono>
#include <thread>

namespace testsupport {

inline void expectDeleteHeldOff(records::RecordEngine& cards, int recordNo)
{
    try {
        const data::Outcome o = cards.remove(cards.store().read(recordNo));
        ADD_FAILURE() << "deleted under a pending document: " << int(o.status);
    } catch (const platform::db::DbError& e) {
        EXPECT_TRUE(e.isLockConflict());
        EXPECT_EQ(platform::db::ownMessageOf(e), platform::db::kSaveConflictText);
    }
}

// A card row deleted by another clerk on a connection of his own, his
// delete committed 400 ms on: what is saved meanwhile meets a card whose
// delete is pending, then gone.
class CardDeletedMeanwhile {
public:
    CardDeletedMeanwhile(const platform::db::ConnectionParams& params, const QString& table, int recordNo)
        : m_other(params), m_deleting(m_other, platform::db::TransactionParams::noWait())
    {
        platform::db::Query del(m_deleting, QStringLiteral("DELETE FROM %1 WHERE RECORD_NO = :R").arg(table));
        EXPECT_EQ(del.bind("R", recordNo).execute(), 1);
        m_commit = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            m_deleting.commit();
        });
    }
    ~CardDeletedMeanwhile() { m_commit.join(); }

private:
    platform::db::Connection m_other;
    platform::db::Transaction m_deleting;
    std::thread m_commit;
};

}  // namespace testsupport
