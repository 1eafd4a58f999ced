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
//
// The same hold keeps a season end and a document on one sub-account
// apart: the season end locks the sub-account before it reads its lines, a
// document holds it as its last step and refuses it once closed (code 5).
// Whichever comes second waits for the first and sees what it committed.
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
// A sub-account closed at season end is refused with `seasonClosed` (a
// document's own text; by default the season guard's).  A lock another
// transaction keeps past the waiting throws its DbError.
std::optional<data::Check> holdCards(platform::db::Transaction& work, std::vector<HeldCard> cards);
std::optional<data::Check> holdCards(platform::db::Transaction& work, std::vector<HeldCard> cards,
                                     const data::Check& seasonClosed);

// As holdCards, with the row of a card being saved (`self`, its table's
// kind) held in its place among them: a card save takes its own row and
// the cards it names in the order documents take them.  That row's state
// is left to the save's own stamp check.
std::optional<data::Check> holdCardsWithRow(platform::db::Transaction& work, std::vector<HeldCard> cards,
                                            HeldCard self);

// The kind whose cards live in `table` (MAL: goods, ...); none for a table
// no document holds.
std::optional<Named> namedKindOf(const QString& table);

// One card row locked as holdCards locks it, waiting the same moment: its
// RECORD_CODE, none when the row is not there.
std::optional<int> lockCard(platform::db::Transaction& work, Named kind, int recordNo);

// The goods of the lines that have goods, as cards to hold.
std::vector<HeldCard> goodsCards(const GoodsLines& lines);

}  // namespace documents
