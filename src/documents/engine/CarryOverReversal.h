#pragma once
// Undoing an account movement that a carry-over into a new period made
// (DEVIRKODU 1): the movement is deleted like any other, and a reversal row
// of code 514 books its amount on the opposite side, so that the carried-over
// balance stays right.  The paper deletions, the endorsement cancels and the
// cash, bank and free movement deletions all write it this way.
#include "platform/db/UnitOfWork.h"

#include <QString>

namespace documents {

// The sides and amount of the movement being undone.
struct UndoneMovement {
    int borclu = 0;        // BORCLUCARIRECORDNO of the movement
    int alacakli = 0;      // ALACAKLICARIRECORDNO of the movement
    double meblag = 0;
};

struct ReversalContext {
    QString user;
    QString sube;
};

// Appends the code 514 row in the unit: the movement's credited account is
// debited and its debited account credited, with the movement's amount, the
// description given (kept as it stands, leading blank included), today as
// INSERTDATE, no transaction date and no document number.  Answers the new
// row's RECORD_NO.  Throws the database's error; the caller's unit rolls back.
int writeCarryOverReversal(platform::db::UnitOfWork& work, const UndoneMovement& undone,
                           const QString& aciklama, const ReversalContext& context);

}  // namespace documents
