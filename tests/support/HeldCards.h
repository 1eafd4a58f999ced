#pragma once
// A card's delete while a document on another connection holds the card:
// the delete does not go through and tells that another user is at it.
#include "data/Outcome.h"
#include "platform/db/Database.h"
#include "platform/db/DbErrorText.h"
#include "records/engine/RecordEngine.h"

#include <gtest/gtest.h>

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

}  // namespace testsupport
