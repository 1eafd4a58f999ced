// The codes the database writes itself (triggers, the season end) are the
// ones the program reads them by.
#include "data/Vocabularies.h"

#include "Books.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace data;

namespace {

// Each test gets its own fixture object and so its own TestDatabase, and rows never carry over
// from one test to the next. The helpers build a chain that must be called in order: customer()
// gives the number subAccount() needs, and both numbers go into saleLine() and collection(). They
// insert only the rows a user would enter. Whatever the tests then find in other tables, or find
// recoded, was written by the database itself, and it is compared with code() of the program's own
// enums through plain SQL.
class DatabaseCodes : public ::testing::Test {
protected:
    testsupport::TestDatabase db;

    // COUNT(*) gives one row even when nothing matches, so a missing row shows up as 0 and not as
    // an empty result.
    int count(const QString& sql) { return db.scalar(sql).toInt(); }

    int customer()
    {
        return books::customer(db, {{"RECORD_CODE", kPlainRecordCode}, {"RECORD_ID", 7}, {"ADI", "Ali"},
                                    {"SOYADI", "Veli"}, {"UNVAN", "Ali Veli"}, {"GRUP1", "KÖY"}, {"ADRES", "Adres"},
                                    {"SEHIR", "ANTALYA"}, {"OZEL", 1}});
    }

    int subAccount(int m)
    {
        return books::subAccount(db, {{"RECORD_CODE", kPlainRecordCode}, {"MUSTERIRECORDNO", m}, {"ORTAK", "Ortak"},
                                      {"GRUP2", "SERA"},
                                      {"BORCDEGERLENDIRMETIPI", code(BorcDegerlendirmeTipi::AllOverdueSales)}});
    }

    // A sale line; `mark` in FATURA_KALEM_RECORD_NO (null: none).
    int saleLine(int m, int e, const QVariant& mark)
    {
        // Read once, so that the slip and its line carry the same day even when the test runs
        // across midnight.
        const QDate today = QDate::currentDate();
        // The slip goes in first because the line needs its number in SATISFISRECORDNO.
        const int slip = books::saleSlip(db, {{"RECORD_CODE", kSatisFisCode}, {"MUSTERIRECORDNO", m},
                                              {"EKHESAPRECORDNO", e}, {"FISTARIHI", today}, {"INSERTDATE", today}});
        // The amounts are written out by hand and have to agree: ADET 2.0 times FIYAT 5.0 is
        // TOPLAM 10.0.
        return books::saleLine(db, {{"RECORD_CODE", kSatisFisCode}, {"SATISFISRECORDNO", slip}, {"MUSTERIRECORDNO", m},
                                    {"EKHESAPRECORDNO", e}, {"MALRECORDNO", 1}, {"ISLEMTARIHI", today}, {"ADET", 2.0},
                                    {"FIYAT", 5.0}, {"TOPLAM", 10.0}, {"ESKIFIYAT", 5.0}, {"ILKSATISFIYATI", 5.0},
                                    {"PESIN", 0}, {"FATURA_KALEM_RECORD_NO", mark},
                                    {"DEVIRKODU", code(DevirKodu::Normal)}});
    }

    void collection(int m, int e, EkHesapTahsilatKind kind)
    {
        const QDate today = QDate::currentDate();
        // The kind goes straight into RECORD_CODE, so two calls for the same sub-account give rows
        // that differ in nothing else the test sets.
        books::collection(db, {{"RECORD_CODE", code(kind)}, {"MUSTERIRECORDNO", m}, {"EKHESAPRECORDNO", e},
                               {"FISTARIHI", today}, {"INSERTDATE", today}, {"MEBLAG", 10.0},
                               {"TAHSILATTURU", code(TahsilatTuru::Cash)}, {"DAGITILANMEBLAG", 0.0}});
    }
};

TEST_F(DatabaseCodes, RowsTheTriggersWriteCarryTheNamedKinds)
{
    const int m = customer();
    // customer() writes no CARI row, so the one found here comes from a trigger. Expecting exactly
    // 1 also catches a row written twice.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARI WHERE REFERANSRECORDNO = %1 AND RECORD_CODE = %2")
                        .arg(m)
                        .arg(code(CariKind::Customer))),
              1);

    const int e = subAccount(m);
    // The mark makes this one insert lead to two rows elsewhere: the DEPOISLEM row and the
    // SATISFATURAKALEM row checked below, both tied to the line by its number.
    const int line = saleLine(m, e, kFaturaKalemCashRegister);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DEPOISLEM WHERE REFERANSRECORDNO = %1 AND RECORD_CODE = %2"
                                   " AND GIRISCIKIS = %3")
                        .arg(line)
                        .arg(code(DepoIslemKind::Sale))
                        .arg(code(GirisCikis::Out))),
              1);
    // This asks the program's own table, not the database: the pair the trigger has just written
    // must also be one that hasDirection() accepts.
    EXPECT_TRUE(hasDirection(DepoIslemKind::Sale, GirisCikis::Out));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SATISFATURAKALEM WHERE SATISKALEMRECORDNO = %1"
                                   " AND RECORD_CODE = %2")
                        .arg(line)
                        .arg(code(SatisFaturaKind::CashRegister))),
              1);
}

TEST_F(DatabaseCodes, SeasonEndRecodesToTheNamedClosedCodes)
{
    const int m = customer();
    const int e = subAccount(m);
    const int line = saleLine(m, e, QVariant());
    collection(m, e, EkHesapTahsilatKind::Desk);
    collection(m, e, EkHesapTahsilatKind::ThroughAgent);

    // Runs after the line and both collections are stored, since the checks below are about what
    // it does to existing rows.
    db.exec(QStringLiteral("EXECUTE PROCEDURE SEZON_SONU_ISLEM(%1)").arg(e));

    const auto collections = [&](EkHesapTahsilatKind kind) {
        return count(QStringLiteral("SELECT COUNT(*) FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = %1"
                                    " AND RECORD_CODE = %2")
                         .arg(e)
                         .arg(code(kind)));
    };
    // One collection of each kind was entered, so 0 under the open code together with 1 under the
    // closed code shows that the row was recoded, neither copied nor deleted.
    EXPECT_EQ(collections(EkHesapTahsilatKind::Desk), 0);
    EXPECT_EQ(collections(EkHesapTahsilatKind::ThroughAgent), 0);
    EXPECT_EQ(collections(EkHesapTahsilatKind::DeskSeasonClosed), 1);
    EXPECT_EQ(collections(EkHesapTahsilatKind::ThroughAgentSeasonClosed), 1);
    // Looked up by the number from before the season end: the line keeps its RECORD_NO and changes
    // only its code.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT RECORD_CODE FROM SATISKALEM WHERE RECORD_NO = %1").arg(line)).toInt(),
              kSatisFisSeasonClosed);
    // The sub-account stays open until the caller marks it.
    EXPECT_TRUE(isOpenEkHesap(db.scalar(QStringLiteral("SELECT RECORD_CODE FROM EKHESAP WHERE RECORD_NO = %1")
                                            .arg(e))
                                  .toInt()));
}

}  // namespace
