// Undoing a movement: one of this period is deleted; a carried-over one
// stays and its counter-entry (the sides swapped, the amount and
// description kept, dated the day of the undo, no document number) takes
// it out once; all inside the caller's unit (nothing stays when the unit is
// dropped).
#include "Books.h"
#include "TestSupport.h"

#include "documents/engine/CarryOverReversal.h"

#include <gtest/gtest.h>

using documents::Undone;
using documents::undoMovement;

TEST(CarryOverReversal, ACarriedOverRowStaysAndItsCounterEntryTakesItOutOnce)
{
    testsupport::TestDatabase db;
    const QString aciklama = QStringLiteral(" Devir Edilen Cek Senet Tahsilat İptal İşlemi...");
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
        EXPECT_EQ(undoMovement(work, {carried, 1, 7, 250.0, 1}, aciklama, ctx), Undone::Reversed);
        work.commit();
    }
    const int no = db.scalar("SELECT MAX(RECORD_NO) FROM CARIISLEM WHERE RECORD_CODE = 514").toInt();
    const auto column = [&](const char* name) {
        return db.scalar(QStringLiteral("SELECT %1 FROM CARIISLEM WHERE RECORD_NO = %2").arg(QLatin1String(name)).arg(no));
    };
    EXPECT_EQ(column("BORCLUCARIRECORDNO").toInt(), 7);
    EXPECT_EQ(column("ALACAKLICARIRECORDNO").toInt(), 1);
    EXPECT_EQ(column("REFERANS1RECORDNO").toInt(), carried);
    EXPECT_DOUBLE_EQ(column("MEBLAG").toDouble(), 250.0);
    EXPECT_EQ(column("DEVIRKODU").toInt(), 0);
    EXPECT_EQ(column("ACIKLAMA").toString(), aciklama);
    EXPECT_EQ(column("ISLEMTARIHI").toDate(), QDate(2026, 3, 4));
    EXPECT_TRUE(column("EVRAK").isNull());
    EXPECT_EQ(column("SUBE").toString(), QStringLiteral("MERKEZ"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_NO = %1").arg(carried)).toInt(), 1);
    {
        platform::db::UnitOfWork work(db.connection());
        EXPECT_EQ(undoMovement(work, {carried, 1, 7, 250.0, 1}, aciklama, ctx), Undone::AlreadyReversed);
    }

    // A row of this period is deleted; a dropped unit leaves everything.
    const int fresh = movement(0);
    {
        platform::db::UnitOfWork work(db.connection());
        EXPECT_EQ(undoMovement(work, {fresh, 1, 7, 250.0, 0}, aciklama, ctx), Undone::Deleted);
        EXPECT_EQ(undoMovement(work, {movement(1), 1, 7, 10.0, 1}, aciklama, ctx), Undone::Reversed);
        work.rollback();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_NO = %1").arg(fresh)).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 514")).toInt(), 1);
    {
        platform::db::UnitOfWork work(db.connection());
        EXPECT_EQ(undoMovement(work, {fresh, 1, 7, 250.0, 0}, aciklama, ctx), Undone::Deleted);
        work.commit();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_NO = %1").arg(fresh)).toInt(), 0);
}
