#pragma once
// A money movement (CARIISLEM) that a counter-entry has taken out is undone:
// it stays in the books beside its counter-entry, so that every balance
// moves by it once.  Both rows are fixed from then on: neither the undone
// row nor the row written to undo it is ever changed or deleted again.
//
// Every counter-entry is marked as one when it is written (IPTALKODU 1) and
// names the row it takes out in REFERANS1RECORDNO, whatever its record code:
// the undo of a carried-over movement writes a code 514, the cancel of a
// carried-over agent cash collection a code 513 (which also names the
// cancelled slip in REFERANS2RECORDNO).  The mark, not the code, tells that
// 513 from a free movement.  A row of code 514 is a counter-entry whatever
// its mark: the old books hold such rows unmarked, naming nothing (their
// undone row was deleted then).
//
// The rules in statement text, written once for the engines that guard every
// change and deletion of a ledger row (documents/engine/Postings.h) and for
// the lists that show such rows.
#include <QString>

namespace data {

// How the lists and the windows mark an undone movement and its counter-entry.
inline const QString kIptalEdilmis = QStringLiteral("İPTAL EDİLMİŞ");

namespace sql {

// The condition "the movement numbered `recordNo` (an expression of the
// statement) is undone": a counter-entry names it (NdxCariIslemReferans1).
QString movementUndone(const QString& recordNo);

// The condition "the CARIISLEM row of `alias` was written to undo another".
QString counterEntry(const QString& alias);

// The condition "the CARIISLEM row of `alias` is fixed": undone, or a
// counter-entry.
QString movementFixed(const QString& alias);

}  // namespace sql

}  // namespace data
