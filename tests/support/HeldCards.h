#pragma once
// Two clerks at once, on connections of their own: a card's delete while a
// document holds the card, a card deleted or a sub-account closed at
// season end while a document is saved, a document holding its cards
// while a card is saved.
#include "data/Outcome.h"
#include "platform/db/Database.h"
#include "platform/db/DbErrorText.h"
#include "documents/engine/CardHold.h"
#include "records/engine/RecordEngine.h"

#include <gtest/gtest.h>

#include <QString>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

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

// What another clerk writes on a connection of his own, held uncommitted
// and committed 400 ms on: what is saved meanwhile meets it pending, then
// committed.
class CommittedMeanwhile {
public:
    CommittedMeanwhile(const platform::db::ConnectionParams& params,
                       const std::function<void(platform::db::Transaction&)>& write)
        : m_other(params), m_writing(m_other, platform::db::TransactionParams::noWait())
    {
        write(m_writing);
        m_commit = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            m_writing.commit();
        });
    }
    ~CommittedMeanwhile() { m_commit.join(); }

private:
    platform::db::Connection m_other;
    platform::db::Transaction m_writing;
    std::thread m_commit;
};

// A card row deleted by another clerk, his delete committed 400 ms on.
class CardDeletedMeanwhile : public CommittedMeanwhile {
public:
    CardDeletedMeanwhile(const platform::db::ConnectionParams& params, const QString& table, int recordNo)
        : CommittedMeanwhile(params, [&](platform::db::Transaction& tr) {
              platform::db::Query del(tr, QStringLiteral("DELETE FROM %1 WHERE RECORD_NO = :R").arg(table));
              EXPECT_EQ(del.bind("R", recordNo).execute(), 1);
          })
    {
    }
};

// The season end of sub-account `ekHesap` run by another clerk: the
// sub-account held and marked closed, its rows recoded, committed 400 ms
// on.
class SeasonClosedMeanwhile : public CommittedMeanwhile {
public:
    SeasonClosedMeanwhile(const platform::db::ConnectionParams& params, int ekHesap)
        : CommittedMeanwhile(params, [&](platform::db::Transaction& tr) {
              platform::db::Query mark(tr, QStringLiteral("UPDATE EKHESAP SET RECORD_CODE = 5, "
                                                           "SEZONSONUISLEMTARIHI = CURRENT_DATE WHERE RECORD_NO = :E"));
              EXPECT_EQ(mark.bind("E", ekHesap).execute(), 1);
              platform::db::Query close(tr, QStringLiteral("EXECUTE PROCEDURE SEZON_SONU_ISLEM(:E)"));
              close.bind("E", ekHesap).execute();
          })
    {
    }
};

// A document saved by another clerk at its last step: it has held the
// cards `first` (in the order documents hold them) when the constructor
// returns, takes `then` 400 ms on and commits.  On a thread and a
// connection of its own, so that both clerks wait at once.
class DocumentHoldingMeanwhile {
public:
    DocumentHoldingMeanwhile(const platform::db::ConnectionParams& params, std::vector<documents::HeldCard> first,
                             std::vector<documents::HeldCard> then)
    {
        std::promise<void> holding;
        std::future<void> held = holding.get_future();
        m_saving = std::thread([&params, first, then, this, holding = std::move(holding)]() mutable {
            bool told = false;
            try {
                platform::db::Connection other(params);
                platform::db::Transaction tr(other, platform::db::TransactionParams::noWait());
                const bool firstHeld = !documents::holdCards(tr, first);
                holding.set_value();
                told = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                m_saved = firstHeld && !documents::holdCards(tr, then);
                if (m_saved)
                    tr.commit();
            } catch (const platform::db::DbError& e) {
                m_failure = e.message().toStdString();
            }
            if (!told)
                holding.set_value();
        });
        held.wait();
    }
    ~DocumentHoldingMeanwhile() { join(); }

    // Waits for the document; whether it held every card and committed.
    bool saved()
    {
        join();
        return m_saved;
    }
    const std::string& failure() const { return m_failure; }

private:
    void join()
    {
        if (m_saving.joinable())
            m_saving.join();
    }

    std::thread m_saving;
    bool m_saved = false;
    std::string m_failure;
};

}  // namespace testsupport
