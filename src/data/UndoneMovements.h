#pragma once
// A money movement (CARIISLEM) that a code 514 counter-entry has taken out
// is undone: it stays in the books beside its counter-entry, so that every
// balance moves by it once, and it is never changed or deleted again.  The
// rule in statement text, written once for the engines that guard every
// change and deletion of a ledger row (documents/engine/Postings.h) and for
// the lists that show such a row.
#include <QString>

namespace data {

// How the lists and the windows mark an undone movement.
inline const QString kIptalEdilmis = QStringLiteral("İPTAL EDİLMİŞ");

namespace sql {

// The condition "the movement numbered `recordNo` (an expression of the
// statement) is undone": a counter-entry names it (NdxCariIslemReferans1).
QString movementUndone(const QString& recordNo);

}  // namespace sql

}  // namespace data
