#pragma once
// The states of a received cheque or note (CEKSENET.DURUMU) and the moves
// between them, written once for every window of the papers:
//
//   in hand (1) -> collected (2)   cashed in full
//   in hand (1) -> endorsed (3)    endorsed to a supplier or a bank
//   endorsed (3) -> in hand (1)    the endorsement cancelled
//   endorsed (3) -> collected (2)  paid through the bank it was endorsed to
//   collected (2) -> in hand (1)   its cashing deleted
//
// A part cashing of a note and the deletion of one keep it in hand (1 -> 1).
// No widget: the engines of the papers ask here before they write.
#include "data/Vocabularies.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace collections {

using PaperState = data::CekSenetDurum;

// What is done to a paper.
enum class PaperMove {
    Cash,                // a cashing into the cash box: 1 -> 2 (in full) or 1 -> 1 (in part)
    Endorse,             // to a supplier or a bank: 1 -> 3
    CancelEndorsement,   // 3 -> 1
    BankPayment,         // 3 -> 2
    DeleteCashing,       // 2 -> 1, or 1 -> 1 for a part cashing
};

// The refusal of a move from the state (empty: the move is allowed).
std::optional<QString> refuseMove(int durum, PaperMove move);

// The state after the move (the move allowed).  A cashing names whether it
// pays the paper in full.
PaperState stateAfter(PaperMove move, bool paidInFull = false);

// Whether the paper is a cheque (kinds 3 and 9) or a note (5 and 17).
bool isCheque(int recordCode);
// Whether it came from a customer (3, 5) or through an agent (9, 17).
bool isCustomerPaper(int recordCode);

// A cashing of `amount` on a paper of `meblag` of which `odenen` was cashed:
// the new cashed total (to the cent) and whether it pays the paper.  Above
// the remaining in cents it is refused.
struct Cashing {
    bool refused = false;
    double odenen = 0;
    bool paidInFull = false;
};
Cashing applyCashing(double meblag, double odenen, double amount);

// The marking of papers for an endorsement, shared by the supplier and the
// bank endorsement: the marked total, count and the weighted day sum of
// their due dates against today, from which the average due date is made.
class EndorsementSelection {
public:
    void mark(double amount, const QDate& vade, const QDate& today);
    void unmark(double amount, const QDate& vade, const QDate& today);
    void clear();

    double total() const { return m_cents / 100.0; }
    int count() const { return m_count; }
    // Saving takes a marked total of at least 1.
    bool canSave() const { return m_cents >= 100; }

    // The average due date and the whole days from today to it: today and
    // 0 with nothing marked.
    struct Average {
        QDate date;
        qint64 days = 0;
    };
    Average average(const QDate& today) const;

private:
    static qint64 weight(const QDate& vade, const QDate& today);
    qint64 m_cents = 0;
    int m_count = 0;
    // The day weights times the amounts in cents.
    qint64 m_weighted = 0;
};

// "dd-mm-yyyy Vadeli Çek Ciro İşlemi" (or "Senet"): the description of an
// endorsement movement.
QString endorsementDescription(const QDate& vade, bool cheque);

}  // namespace collections
