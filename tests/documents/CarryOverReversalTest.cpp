// Undoing a movement: one of this period is deleted; a carried-over one
// stays and its counter-entry (the sides swapped, the amount and
// description kept, dated the day of the undo, no document number) takes
// it out once; all inside the caller's unit (nothing stays when the unit is
// dropped).  Once taken out it is never changed or deleted again.
#include "Books.h"
#include "TestSupport.h"

#include "documents/engine/CarryOverReversal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

using documents::Undone;
using documents::undoMovement;

TEST(CarryOverReversal, ACarriedOverRowStaysAndItsCounterEntryTakesItOutOnce)
{
    testsupport::TestDatabase db;
    // The text starts with a space and holds Turkish letters, so the later ACIKLAMA comparison
    // also shows that nothing is trimmed or lost in the database's encoding.
    const QString aciklama = QStringLiteral(" Devir Edilen Cek Senet Tahsilat İptal İşlemi...");
    // Only the carry-over code varies between rows. Day, branch and user differ from those in ctx,
    // so a counter-entry that copied its day or branch from the old row would fail the checks
    // below.
    const auto movement = [&](int devir) {
        const QDate day(2025, 12, 31);
        return books::movement(db, {{"RECORD_CODE", 33}, {"INSERTDATE", day}, {"SUBE", "ESKİ"}, {"USERADI", "ESKİ"},
                                    {"BORCLUCARIRECORDNO", 1}, {"ALACAKLICARIRECORDNO", 7}, {"ISLEMTARIHI", day},
                                    {"MEBLAG", 250.0}, {"DEVIRKODU", devir}});
    };
    const documents::ReversalContext ctx{QStringLiteral("ADMIN"), QStringLiteral("MERKEZ"), QDate(2026, 3, 4)};
    const int carried = movement(1);
    {
        platform::db::UnitOfWork work(db.connection());
        // The braces repeat the stored row's number, its two sides, amount and carry-over code.
        // The last 1 matches movement(1) and leads to a counter-entry instead of a deletion.
        EXPECT_EQ(undoMovement(work, {carried, 1, 7, 250.0, 1}, aciklama, ctx), Undone::Reversed);
        work.commit();
    }
    // Counter-entries carry RECORD_CODE 514. Only one exists at this point, so MAX picks exactly
    // the row the undo wrote.
    const int no = db.scalar("SELECT MAX(RECORD_NO) FROM CARIISLEM WHERE RECORD_CODE = 514").toInt();
    // A column name cannot be bound as a parameter, so it is put into the statement text; callers
    // pass literals only.
    const auto column = [&](const char* name) {
        return db.scalar(QStringLiteral("SELECT %1 FROM CARIISLEM WHERE RECORD_NO = %2").arg(QLatin1String(name)).arg(no));
    };
    // The original has 1 and 7 on its sides, the counter-entry 7 and 1. With the same positive
    // 250.0 on both, the two rows cancel out for each account, and no negative amount is needed.
    EXPECT_EQ(column("BORCLUCARIRECORDNO").toInt(), 7);
    EXPECT_EQ(column("ALACAKLICARIRECORDNO").toInt(), 1);
    // This reference is what ties the counter-entry to the movement it takes out.
    EXPECT_EQ(column("REFERANS1RECORDNO").toInt(), carried);
    EXPECT_DOUBLE_EQ(column("MEBLAG").toDouble(), 250.0);
    // The original has 1 here. The counter-entry is a movement of the current period, so it must
    // not be marked as carried over itself.
    EXPECT_EQ(column("DEVIRKODU").toInt(), 0);
    EXPECT_EQ(column("ACIKLAMA").toString(), aciklama);
    EXPECT_EQ(column("ISLEMTARIHI").toDate(), QDate(2026, 3, 4));
    EXPECT_TRUE(column("EVRAK").isNull());
    EXPECT_EQ(column("SUBE").toString(), QStringLiteral("MERKEZ"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_NO = %1").arg(carried)).toInt(), 1);
    {
        platform::db::UnitOfWork work(db.connection());
        // The same arguments as the first undo now give another outcome, so the answer depends on
        // what the books already hold, not on the values passed in.
        EXPECT_EQ(undoMovement(work, {carried, 1, 7, 250.0, 1}, aciklama, ctx), Undone::AlreadyReversed);
    }

    // A row of this period is deleted; a dropped unit leaves everything.
    const int fresh = movement(0);
    {
        // Both kinds of undo share one unit, so the rollback has to bring back a deleted row and
        // remove a new counter-entry together.
        platform::db::UnitOfWork work(db.connection());
        EXPECT_EQ(undoMovement(work, {fresh, 1, 7, 250.0, 0}, aciklama, ctx), Undone::Deleted);
        EXPECT_EQ(undoMovement(work, {movement(1), 1, 7, 10.0, 1}, aciklama, ctx), Undone::Reversed);
        work.rollback();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_NO = %1").arg(fresh)).toInt(), 1);
    // Still the one from the first block: a second 514 row would mean that the repeated undo or
    // the dropped unit had left something behind.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 514")).toInt(), 1);
    {
        platform::db::UnitOfWork work(db.connection());
        // The deletion succeeds again because the rollback restored the row; this time it is
        // committed, and the row is gone for good.
        EXPECT_EQ(undoMovement(work, {fresh, 1, 7, 250.0, 0}, aciklama, ctx), Undone::Deleted);
        work.commit();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_NO = %1").arg(fresh)).toInt(), 0);
}

// A movement a counter-entry has taken out is undone for good: the one rule
// refuses every change and deletion of it, and of a payment row naming it,
// with nothing written; a live movement changes only into a row the
// posting rules would post.
TEST(CarryOverReversal, AnUndoneMovementIsNeitherChangedNorDeletedAgain)
{
    testsupport::TestDatabase db;
    const QDate day(2025, 12, 31);
    const auto movement = [&](int code, int borclu, int alacakli, int devir) {
        return books::movement(db, {{"RECORD_CODE", code}, {"INSERTDATE", day}, {"SUBE", "ESKİ"}, {"USERADI", "ESKİ"},
                                    {"BORCLUCARIRECORDNO", borclu}, {"ALACAKLICARIRECORDNO", alacakli},
                                    {"ISLEMTARIHI", day}, {"MEBLAG", 333.33}, {"DEVIRKODU", devir}});
    };
    const auto scalar = [&](const QString& sql) { return db.scalar(sql); };
    const int carried = movement(9, 1, 7, 1);
    // The payment points at the carried movement through CARIISLEMRECORDNO, which is how the
    // refusal of the movement reaches the payment steps below.
    const int payment = books::supplierPayment(db, {{"CARIISLEMRECORDNO", carried}, {"MEBLAG", 333.33}});
    {
        platform::db::UnitOfWork work(db.connection());
        // An assertion that stops the test, since every refusal below depends on this
        // counter-entry being in the books.
        ASSERT_EQ(documents::undoMovement(work, {carried, 1, 7, 333.33, 1}, QStringLiteral(" İptal"),
                                          {QStringLiteral("ADMIN"), QStringLiteral("MERKEZ")}),
                  Undone::Reversed);
        work.commit();
    }
    // Count and total are joined into one text, so a single comparison notices an added or removed
    // row as well as a changed amount: 500 in place of 333.33 would raise the total by 166.67.
    const QString rows = QStringLiteral("SELECT COUNT(*) || '/' || SUM(MEBLAG) FROM CARIISLEM");
    const QString before = scalar(rows).toString();
    const QString paymentBefore =
        scalar(QStringLiteral("SELECT MEBLAG FROM FIRMAODEME WHERE RECORD_NO = %1").arg(payment)).toString();

    using Step = std::function<std::optional<QString>(platform::db::Transaction&)>;
    // Only the amount is set; fields left alone in a change keep the row's stored values, as the
    // last checks of this test show.
    documents::CariChange amount;
    amount.meblag = 500;
    documents::FirmaChange paymentAmount;
    paymentAmount.meblag = 500;
    // Each step returns the refusal text, or nothing when the change is accepted. The lambdas
    // capture by reference, so the record numbers and changes above must outlive the list.
    const std::vector<std::pair<const char*, Step>> undone = {
        {"change", [&](auto& w) { return documents::changeCariIslem(w, carried, amount); }},
        {"delete", [&](auto& w) { return documents::deleteCariIslem(w, carried); }},
        {"payment change", [&](auto& w) { return documents::changeFirmaOdeme(w, payment, paymentAmount); }},
        {"payment delete", [&](auto& w) { return documents::deleteFirmaOdeme(w, payment); }},
    };
    for (const auto& [name, step] : undone) {
        SCOPED_TRACE(name);
        platform::db::UnitOfWork work(db.connection());
        EXPECT_EQ(step(work).value_or(QString()), documents::kDevirZatenIptal);
        // Committed although the step was refused: anything written before the refusal would then
        // stay and show up in the comparisons below, where a rollback would hide it.
        work.commit();
        EXPECT_EQ(scalar(rows).toString(), before);
        EXPECT_EQ(scalar(QStringLiteral("SELECT MEBLAG FROM FIRMAODEME WHERE RECORD_NO = %1").arg(payment)).toString(),
                  paymentBefore);
    }
    {
        platform::db::UnitOfWork work(db.connection());
        EXPECT_EQ(documents::refuseMovementChange(work, carried).value_or(QString()), documents::kDevirZatenIptal);
        // Its counter-entry is fixed as well; a row of the books beside them is not.
        const int counter = scalar(QStringLiteral("SELECT RECORD_NO FROM CARIISLEM WHERE RECORD_CODE = 514")).toInt();
        EXPECT_EQ(documents::refuseMovementChange(work, counter).value_or(QString()), documents::kIptalKaydiDegismez);
        // Same code, sides and amount as the undone movement, but no counter-entry names it, so no
        // refusal comes back.
        EXPECT_FALSE(documents::refuseMovementChange(work, movement(9, 1, 7, 0)));
        EXPECT_EQ(documents::undoMovement(work, {carried, 1, 7, 333.33, 1}, QStringLiteral(" İptal"), {}),
                  Undone::AlreadyReversed);
    }

    // A live movement: the change must leave a row the posting would take.
    const int live = movement(18, 7, 1, 0);
    // An empty refusal stands for an accepted change, matching the value_or below.
    struct Case {
        const char* name;
        documents::CariChange change;
        QString refusal;
    };
    // Starts each case from an untouched CariChange, so a refusal can only come from the fields
    // that case sets.
    const auto change = [](auto set) {
        documents::CariChange c;
        set(c);
        return c;
    };
    // The live row has 7 and 1 on its sides, so setting alacakli to 7 makes both the same and 0
    // leaves one side empty. NaN needs its own case because it compares false with any limit, so a
    // plain range test could let it pass.
    const std::vector<Case> cases = {
        {"negative", change([](auto& c) { c.meblag = -1; }), documents::kMeblagGecersiz},
        {"not a number", change([](auto& c) { c.meblag = std::nan(""); }), documents::kMeblagGecersiz},
        {"beyond the books", change([](auto& c) { c.meblag = 1e13; }), documents::kMeblagGecersiz},
        {"one account on both sides", change([](auto& c) { c.alacakli = 7; }), documents::kCariAyni},
        {"a deposit with one side", change([](auto& c) { c.alacakli = 0; }), documents::kCariKarsiYok},
        {"valid", change([](auto& c) {
             c.meblag = 120.5;
             c.evrak = QStringLiteral("D-2");
         }),
         {}},
    };
    // All cases work on the same live row, and the valid one comes last because it is the one that
    // alters it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::db::UnitOfWork work(db.connection());
        EXPECT_EQ(documents::changeCariIslem(work, live, c.change).value_or(QString()), c.refusal);
        work.commit();
    }
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT MEBLAG FROM CARIISLEM WHERE RECORD_NO = %1").arg(live)).toDouble(),
                     120.5);
    // The valid case does not set this side, so 1 proves both that an unset field is left alone
    // and that neither refused value, 7 or 0, was stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ALACAKLICARIRECORDNO FROM CARIISLEM WHERE RECORD_NO = %1").arg(live)).toInt(),
              1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT EVRAK FROM CARIISLEM WHERE RECORD_NO = %1").arg(live)).toString(), "D-2");
}
