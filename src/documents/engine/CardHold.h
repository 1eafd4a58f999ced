#pragma once
// A card deleted while another clerk books on it.  A card's delete locks
// its row, then looks for its history, then deletes it; a document that
// books on cards locks their rows too, as the last step of its unit of
// work, and finds each still there.  So the two never cross: a delete that
// came first leaves the document refused (the card is gone), a document
// that came first is history the delete then sees, and while one holds the
// row the other is told another user is at it.  The document's lock is held
// only from that step to its commit; a document meeting another document's
// lock on the same card (two sales of one goods item) tries again for a
// moment instead of failing.
#include "data/Outcome.h"
#include "documents/GoodsLines.h"
#include "documents/engine/WriteChecks.h"
#include "platform/db/Database.h"

#include <optional>
#include <utility>
#include <vector>

namespace documents {

using HeldCard = std::pair<Named, int>;

// Locks each named card row (keys of 0 and below are nobody's and are left
// out; each row once, in one order so that two documents never wait on each
// other); the refusal of the first that is not there, with nothing held.
// A lock another transaction keeps past the waiting throws its DbError.
std::optional<data::Check> holdCards(platform::db::Transaction& work, std::vector<HeldCard> cards);

// The goods of the lines that have goods, as cards to hold.
std::vector<HeldCard> goodsCards(const GoodsLines& lines);

}  // namespace documents
