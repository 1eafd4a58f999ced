// Undoing rows that a carry-over into a new period made: whichever window
// undoes them, the row stays, one counter-entry dated today takes it out,
// every account moves by the amount once, and a second undo is refused.
#include "PaperBooks.h"

#include "collections/engine/AccountMovements.h"
#include "collections/engine/PaperReads.h"
#include "collections/engine/PaperWrites.h"
#include "documents/engine/CarryOverReversal.h"

#include <functional>

namespace carry_over_undo_test {

using namespace collections;

class CarryOverUndoTest : public PaperBooks {
protected:
    int movement(int code, int borclu, int alacakli, double meblag)
    {
        const QDate day(2025, 12, 31);
        return books::movement(db, {{"RECORD_CODE", code}, {"INSERTDATE", day}, {"SUBE", "ESKİ"}, {"USERADI", "ESKİ"},
                                    {"BORCLUCARIRECORDNO", borclu}, {"ALACAKLICARIRECORDNO", alacakli},
                                    {"ISLEMTARIHI", day}, {"MEBLAG", meblag}, {"EVRAK", "DEVİR"}, {"ACIKLAMA", "devir"},
                                    {"DEVIRKODU", 1}});
    }
    void carryOver(int row) { books::set(db, "CARIISLEM", row, {{"DEVIRKODU", 1}}); }
    bool deleteMovement(int row)
    {
        const auto m = collections::readAccountMovement(dm->ReadTransaction(), row, {9, 17, 18, 19, 513});
        return m && collections::deleteAccountMovement(dm->IBDatabase_ZELP, *m, QStringLiteral(" Devir İptal"),
                                                       {QStringLiteral("TEST"), QStringLiteral("MERKEZ"), 1})
                        .written();
    }
    bool deleteCashing(int row)
    {
        ShownCashing s;
        s.collection = *documents::readMovement(dm->ReadTransaction(), row);
        s.paper = readPaper(s.collection.REFERANS2RECORDNO);
        s.expense = readExpenseOf(dm->ReadTransaction(), s.collection);
        return deletePaperCashing(dm->IBDatabase_ZELP, s, context()).written();
    }
    int endorsedRow(int paperNo, bool toBank)
    {
        const Outcome out = endorsePapers(dm->IBDatabase_ZELP, {{paperNo, QStringLiteral("EV-1"), QStringLiteral("X")}},
                                          toBank ? EndorsementTarget{true, 0, bankaCiroCari}
                                                 : EndorsementTarget{false, firma, firmaCari},
                                          context());
        EXPECT_TRUE(out.written());
        return count(QStringLiteral("SELECT MAX(RECORD_NO) FROM CARIISLEM WHERE REFERANS1RECORDNO = %1 AND "
                                    "RECORD_CODE IN (320, 321)").arg(paperNo));
    }
    bool cancel(int paperNo)
    {
        return cancelEndorsement(dm->IBDatabase_ZELP, paperNo, readPaper(paperNo).RECORD_DATETIME, context()).written();
    }
    using Outcome = data::Outcome;
};

TEST_F(CarryOverUndoTest, EachUndoMovesEveryAccountOnceAndDatesItsCounterEntryToday)
{
    struct Case {
        const char* name;
        std::function<int()> carried;             // the carried-over row, made and marked
        std::function<bool(int row)> undo;
    };
    int paperNo = 0;
    const std::vector<Case> cases = {
        {"cash receipt", [&] { return movement(9, 1, masrafCari, 333.33); }, [&](int r) { return deleteMovement(r); }},
        {"cash payment", [&] { return movement(17, masrafCari, 1, 120); }, [&](int r) { return deleteMovement(r); }},
        {"bank deposit", [&] { return movement(18, bankaCari, 1, 5000); }, [&](int r) { return deleteMovement(r); }},
        {"bank withdrawal", [&] { return movement(19, 1, bankaCari, 75.5); }, [&](int r) { return deleteMovement(r); }},
        {"free movement", [&] { return movement(513, masrafCari, bankaCari, 400); },
         [&](int r) { return deleteMovement(r); }},
        {"paper cashing",
         [&] {
             paperNo = paper(3, 900);
             const int row = cashPaper(dm->IBDatabase_ZELP, {paperNo, readPaper(paperNo).RECORD_DATETIME, 900, 0, 0},
                                       context()).key;
             carryOver(row);
             return row;
         },
         [&](int r) { return deleteCashing(r); }},
        {"endorsement to a supplier",
         [&] {
             paperNo = paper(2, 2000);
             const int row = endorsedRow(paperNo, false);
             carryOver(row);
             return row;
         },
         [&](int) { return cancel(paperNo); }},
        {"endorsement to a bank",
         [&] {
             paperNo = paper(3, 1500);
             const int row = endorsedRow(paperNo, true);
             carryOver(row);
             return row;
         },
         [&](int) { return cancel(paperNo); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int row = c.carried();
        ASSERT_GT(row, 0);
        const int borclu = count(QStringLiteral("SELECT BORCLUCARIRECORDNO FROM CARIISLEM WHERE RECORD_NO = %1").arg(row));
        const int alacakli = count(QStringLiteral("SELECT ALACAKLICARIRECORDNO FROM CARIISLEM WHERE RECORD_NO = %1").arg(row));
        const double meblag = number(QStringLiteral("SELECT MEBLAG FROM CARIISLEM WHERE RECORD_NO = %1").arg(row));
        const double debit = borclu > 0 ? balance(borclu) : 0;
        const double credit = alacakli > 0 ? balance(alacakli) : 0;

        ASSERT_TRUE(c.undo(row));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_NO = %1").arg(row)), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 514 AND REFERANS1RECORDNO = %1 "
                                       "AND BORCLUCARIRECORDNO = %2 AND ALACAKLICARIRECORDNO = %3 AND ISLEMTARIHI = '%4'")
                          .arg(row).arg(alacakli).arg(borclu).arg(QDate::currentDate().toString(Qt::ISODate))),
                  1);
        if (borclu > 0) {
            EXPECT_NEAR(balance(borclu), debit - meblag, 0.001);
        }
        if (alacakli > 0) {
            EXPECT_NEAR(balance(alacakli), credit + meblag, 0.001);
        }
        // Nothing is dated in 1899.
        EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM WHERE ISLEMTARIHI < '1900-01-01'"), 0);

        // Undone once, the row is not undone again.
        EXPECT_FALSE(c.undo(row));
        if (borclu > 0) {
            EXPECT_NEAR(balance(borclu), debit - meblag, 0.001);
        }
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 514 AND REFERANS1RECORDNO = %1")
                          .arg(row)),
                  1);
    }
}

// A carried-over endorsement taken back stays beside a later endorsement of
// the same paper to the same supplier; the later one is the one cancelled.
TEST_F(CarryOverUndoTest, ALaterEndorsementIsTheOneCancelled)
{
    const int p = paper(2, 700);
    const int old = endorsedRow(p, false);
    carryOver(old);
    ASSERT_TRUE(cancel(p));
    const double before = balance(firmaCari);
    const int later = endorsedRow(p, false);
    ASSERT_NE(later, old);
    EXPECT_DOUBLE_EQ(balance(firmaCari), before + 700);
    ASSERT_TRUE(cancel(p));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_NO = %1").arg(later)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_NO = %1").arg(old)), 1);
    EXPECT_DOUBLE_EQ(balance(firmaCari), before);
}

}  // namespace carry_over_undo_test
