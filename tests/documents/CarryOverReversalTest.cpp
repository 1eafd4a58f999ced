// The reversal of an undone carried-over movement: the sides swapped, the
// amount and description kept, no date and no document number, all inside
// the caller's unit (nothing stays when the unit is dropped).
#include "TestSupport.h"

#include "documents/engine/CarryOverReversal.h"

#include <gtest/gtest.h>

using documents::writeCarryOverReversal;

TEST(CarryOverReversal, SwapsTheSidesAndStaysInTheUnit)
{
    testsupport::TestDatabase db;
    const QString aciklama = QStringLiteral(" Devir Edilen Cek Senet Tahsilat İptal İşlemi...");
    int no = 0;
    {
        platform::db::UnitOfWork work(db.connection());
        no = writeCarryOverReversal(work, {1, 7, 250.0}, aciklama, {QStringLiteral("ADMIN"), QStringLiteral("MERKEZ")});
        work.commit();
    }
    const auto column = [&](const char* name) {
        return db.scalar(QStringLiteral("SELECT %1 FROM CARIISLEM WHERE RECORD_NO = %2").arg(QLatin1String(name)).arg(no));
    };
    EXPECT_EQ(column("RECORD_CODE").toInt(), 514);
    EXPECT_EQ(column("BORCLUCARIRECORDNO").toInt(), 7);
    EXPECT_EQ(column("ALACAKLICARIRECORDNO").toInt(), 1);
    EXPECT_DOUBLE_EQ(column("MEBLAG").toDouble(), 250.0);
    EXPECT_EQ(column("DEVIRKODU").toInt(), 0);
    EXPECT_EQ(column("ACIKLAMA").toString(), aciklama);
    EXPECT_EQ(column("ISLEMTARIHI").toDate(), QDate(1899, 12, 30));
    EXPECT_TRUE(column("EVRAK").isNull());
    EXPECT_EQ(column("SUBE").toString(), QStringLiteral("MERKEZ"));

    {
        platform::db::UnitOfWork work(db.connection());
        writeCarryOverReversal(work, {1, 7, 10.0}, aciklama, {QStringLiteral("ADMIN"), QStringLiteral("MERKEZ")});
        work.rollback();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 514")).toInt(), 1);
}
