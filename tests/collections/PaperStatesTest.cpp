// The states of a received paper and the moves between them, the cashing
// arithmetic in cents and the average due date of an endorsement.
#include "collections/engine/PaperStates.h"

#include <gtest/gtest.h>

#include <optional>

namespace paper_states_test {

using namespace collections;

struct MoveCase {
    PaperMove move;
    int from;
    std::optional<QString> refusal;   // empty: allowed
    int to;                           // the state after an allowed move
};

// Every move from every state: allowed with the state it leads to, or
// refused with its message.
TEST(PaperStates, EachMoveFromEachState)
{
    const QString notInHandCash = QStringLiteral("Bu Çek / Senet elde değil. Tahsilat yapılamaz.");
    const QString notInHandEndorse = QStringLiteral("Bu Çek / Senet elde değil. Ciro edilemez.");
    const QString paidNoCancel = QStringLiteral("Bu Çek / Senet tahsil edilmiş. Cirosu iade alınamaz.");
    const QString notEndorsedNoCancel = QStringLiteral("Bu Çek / Senet ciro edilmemiş. Ciro iadesi yapılamaz.");
    const QString notEndorsedNoPay =
        QStringLiteral("Bu Çek / Senet bankaya ciro edilmiş değil. Banka tahsili yapılamaz.");
    const QString endorsedNoDelete = QStringLiteral("Bu Çek / Senet ciro edilmiş. Tahsilatı silinemez.");
    const MoveCase cases[] = {
        {PaperMove::Cash, 1, std::nullopt, 2},
        {PaperMove::Cash, 2, notInHandCash, 0},
        {PaperMove::Cash, 3, notInHandCash, 0},
        {PaperMove::Endorse, 1, std::nullopt, 3},
        {PaperMove::Endorse, 2, notInHandEndorse, 0},
        {PaperMove::Endorse, 3, notInHandEndorse, 0},
        {PaperMove::CancelEndorsement, 1, notEndorsedNoCancel, 0},
        {PaperMove::CancelEndorsement, 2, paidNoCancel, 0},
        {PaperMove::CancelEndorsement, 3, std::nullopt, 1},
        {PaperMove::BankPayment, 1, notEndorsedNoPay, 0},
        {PaperMove::BankPayment, 2, notEndorsedNoPay, 0},
        {PaperMove::BankPayment, 3, std::nullopt, 2},
        {PaperMove::DeleteCashing, 1, std::nullopt, 1},   // a part cashing of a note in hand
        {PaperMove::DeleteCashing, 2, std::nullopt, 1},
        {PaperMove::DeleteCashing, 3, endorsedNoDelete, 0},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "move " << int(c.move) << " from " << c.from);
        EXPECT_EQ(refuseMove(c.from, c.move), c.refusal);
        if (!c.refusal) {
            EXPECT_EQ(data::code(stateAfter(c.move, true)), c.to);
        }
    }
    // A cashing that does not pay the paper in full keeps it in hand.
    EXPECT_EQ(stateAfter(PaperMove::Cash, false), PaperState::InHand);
    // A state the books do not know moves nowhere.
    EXPECT_TRUE(refuseMove(0, PaperMove::Cash));
    EXPECT_TRUE(refuseMove(0, PaperMove::DeleteCashing));
}

// Cashings compare in cents: 300.30 paid as 100.10 + 200.20 is paid in
// full, one cent more is refused, 0.30 less 0.10 leaves 0.20 to take.
TEST(PaperStates, CashingsCompareInCents)
{
    const Cashing first = applyCashing(300.30, 0, 100.10);
    EXPECT_FALSE(first.refused);
    EXPECT_FALSE(first.paidInFull);
    const Cashing second = applyCashing(300.30, first.odenen, 200.20);
    EXPECT_FALSE(second.refused);
    EXPECT_TRUE(second.paidInFull);
    EXPECT_DOUBLE_EQ(second.odenen, 300.30);
    EXPECT_TRUE(applyCashing(300.30, first.odenen, 200.21).refused);

    const Cashing rest = applyCashing(0.30, 0.10, 0.30 - 0.10);
    EXPECT_FALSE(rest.refused);
    EXPECT_TRUE(rest.paidInFull);
}

// The marked total and count and the average due date, as the marking of
// papers in the endorsement windows moves them.
TEST(PaperStates, AverageDueDateOfTheMarkedPapers)
{
    const QDate today(2026, 12, 15);
    struct Case {
        std::vector<std::pair<double, int>> marked;   // amount, days to the due date
        int days;                                     // "Gün"
    };
    const Case cases[] = {
        {{{1000, 10}}, 10},
        {{{500, 0}}, 1},          // due today: one day ahead
        {{{500, -5}}, -5},        // overdue by 5 days
        {{{1000, 10}, {3000, -2}}, 1},   // 11,000 - 9,000: offset 0, then one day ahead
        {{}, 0},
    };
    for (const Case& c : cases) {
        EndorsementSelection s;
        double total = 0;
        for (const auto& [amount, days] : c.marked) {
            s.mark(amount, today.addDays(days), today);
            total += amount;
        }
        const auto average = s.average(today);
        EXPECT_EQ(average.days, c.days);
        EXPECT_EQ(average.date, today.addDays(c.days));
        EXPECT_DOUBLE_EQ(s.total(), total);
        EXPECT_EQ(s.count(), int(c.marked.size()));
    }

    // Unmarking the last paper brings everything back to nothing; saving
    // takes a total of at least 1.
    EndorsementSelection s;
    s.mark(0.99, today.addDays(3), today);
    EXPECT_FALSE(s.canSave());
    s.mark(0.01, today.addDays(3), today);
    EXPECT_TRUE(s.canSave());
    s.unmark(0.99, today.addDays(3), today);
    s.unmark(0.01, today.addDays(3), today);
    EXPECT_EQ(s.count(), 0);
    EXPECT_DOUBLE_EQ(s.total(), 0);
    EXPECT_EQ(s.average(today).date, today);
    EXPECT_EQ(s.average(today).days, 0);
    EXPECT_FALSE(s.canSave());

    EXPECT_EQ(endorsementDescription(QDate(2027, 1, 4), true), QStringLiteral("04-01-2027 Vadeli Çek Ciro İşlemi"));
    EXPECT_EQ(endorsementDescription(QDate(2027, 1, 4), false),
              QStringLiteral("04-01-2027 Vadeli Senet Ciro İşlemi"));
}

}  // namespace paper_states_test
