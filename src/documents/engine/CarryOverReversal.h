#pragma once
// Undoing an account movement.  A movement of this period is deleted; a
// movement that a carry-over into a new period made (DEVIRKODU 1) stays
// where it is and a counter-entry of code 514, dated the day of the undo,
// takes it out, so that every balance moves by the amount once.  The
// counter-entry names the row it takes out, so that the same carried-over
// row is never taken out twice.  The paper deletions, the endorsement
// cancels, the collection deletions and the cash, bank and free movement
// deletions all undo through here; the caller decides by the mark of the
// row being undone.
#include "documents/engine/Postings.h"
#include "platform/db/UnitOfWork.h"

#include <QDate>
#include <QString>

namespace documents {

// The movement being undone, as it stands in the unit.
struct UndoneMovement {
    int recordNo = 0;      // its RECORD_NO
    int borclu = 0;        // BORCLUCARIRECORDNO of the movement
    int alacakli = 0;      // ALACAKLICARIRECORDNO of the movement
    double meblag = 0;
    int devirKodu = 0;     // its DEVIRKODU
};

struct ReversalContext {
    QString user;
    QString sube;
    QDate today = QDate::currentDate();   // the day of the undo
};

enum class Undone {
    Deleted,           // a row of this period, gone
    Reversed,          // a carried-over row, kept and taken out by a counter-entry
    AlreadyReversed,   // taken out before, or a counter-entry itself: nothing written
};

// Undoes the movement in the unit as said above; `aciklama` is the
// counter-entry's description (kept as it stands, leading blank included).
// Throws the database's error; the caller's unit rolls back.
Undone undoMovement(platform::db::UnitOfWork& work, const UndoneMovement& undone, const QString& aciklama,
                    const ReversalContext& context);

}  // namespace documents
