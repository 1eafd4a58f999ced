// The codes the database writes itself (triggers, the season end) are the
// ones the program reads them by.
#include "data/Vocabularies.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace data;

namespace {

class DatabaseCodes : public ::testing::Test {
protected:
    testsupport::TestDatabase db;

    int count(const QString& sql) { return db.scalar(sql).toInt(); }

    int customer()
    {
        return db.insert(QStringLiteral("INSERT INTO MUSTERI (RECORD_CODE, RECORD_ID, ID, SUBE, ADI, SOYADI, UNVAN,"
                                        " GRUP1, ADRES, SEHIR, RISK, OZEL) VALUES (:C, 7, '00000007', 'MERKEZ',"
                                        " 'Ali', 'Veli', 'Ali Veli', 'KÖY', 'Adres', 'ANTALYA', 0, 1)"),
                         {{"C", kPlainRecordCode}});
    }

    int subAccount(int m)
    {
        return db.insert(QStringLiteral("INSERT INTO EKHESAP (RECORD_CODE, MUSTERIRECORDNO, KOMISYONCURECORDNO,"
                                        " DANISMANRECORDNO, ORTAK, GRUP1, GRUP2, SATISFIYATSEVIYESI,"
                                        " BORCDEGERLENDIRMETIPI) VALUES (:C, :M, 0, 0, 'Ortak', 'DOMATES', 'SERA',"
                                        " 1, :B)"),
                         {{"C", kPlainRecordCode}, {"M", m}, {"B", code(BorcDegerlendirmeTipi::AllOverdueSales)}});
    }

    // A sale line; `mark` in FATURA_KALEM_RECORD_NO (null: none).
    int saleLine(int m, int e, const QVariant& mark)
    {
        const int slip = db.insert(QStringLiteral("INSERT INTO SATISFIS (RECORD_CODE, MUSTERIRECORDNO, EKHESAPRECORDNO,"
                                                  " KOMISYONCURECORDNO, FISTARIHI, INSERTDATE, USERADI)"
                                                  " VALUES (:C, :M, :E, 0, CURRENT_DATE, CURRENT_DATE, 'TEST')"),
                                   {{"C", kSatisFisCode}, {"M", m}, {"E", e}});
        return db.insert(
            QStringLiteral("INSERT INTO SATISKALEM (RECORD_CODE, SATISFISRECORDNO, MUSTERIRECORDNO, EKHESAPRECORDNO,"
                           " KOMISYONCURECORDNO, MALRECORDNO, DEPORECORDNO, ISLEMTARIHI, SUBE, USERADI, ADET, FIYAT,"
                           " TOPLAM, ESKIFIYAT, ILKSATISFIYATI, IADEMIKTARI, FATURALANMISMALMIKTARI, VADEFARKITOPLAMI,"
                           " TAHSILATTOPLAMI, SARZNUMARASI, ZARARLI, PESIN, FATURA_KALEM_RECORD_NO, DEVIRKODU)"
                           " VALUES (:C, :F, :M, :E, 0, 1, 1, CURRENT_DATE, 'MERKEZ', 'TEST', 2, 5, 10, 5, 5, 0, 0, 0,"
                           " 0, '.', '.', 0, :MARK, :DEVIR)"),
            {{"C", kSatisFisCode}, {"F", slip}, {"M", m}, {"E", e}, {"MARK", mark},
             {"DEVIR", code(DevirKodu::Normal)}});
    }

    void collection(int m, int e, EkHesapTahsilatKind kind)
    {
        db.insert(QStringLiteral("INSERT INTO EKHESAPTAHSILAT (RECORD_CODE, MUSTERIRECORDNO, EKHESAPRECORDNO,"
                                 " KOMISYONCURECORDNO, FISTARIHI, INSERTDATE, MEBLAG, ISKONTO, TAHSILATTURU, SUBE,"
                                 " USERADI, DAGITILANMEBLAG) VALUES (:C, :M, :E, 0, CURRENT_DATE, CURRENT_DATE, 10, 0,"
                                 " :T, 'MERKEZ', 'TEST', 0)"),
                  {{"C", code(kind)}, {"M", m}, {"E", e}, {"T", code(TahsilatTuru::Cash)}});
    }
};

TEST_F(DatabaseCodes, RowsTheTriggersWriteCarryTheNamedKinds)
{
    const int m = customer();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CARI WHERE REFERANSRECORDNO = %1 AND RECORD_CODE = %2")
                        .arg(m)
                        .arg(code(CariKind::Customer))),
              1);

    const int e = subAccount(m);
    const int line = saleLine(m, e, kFaturaKalemCashRegister);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM DEPOISLEM WHERE REFERANSRECORDNO = %1 AND RECORD_CODE = %2"
                                   " AND GIRISCIKIS = %3")
                        .arg(line)
                        .arg(code(DepoIslemKind::Sale))
                        .arg(code(GirisCikis::Out))),
              1);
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

    db.exec(QStringLiteral("EXECUTE PROCEDURE SEZON_SONU_ISLEM(%1)").arg(e));

    const auto collections = [&](EkHesapTahsilatKind kind) {
        return count(QStringLiteral("SELECT COUNT(*) FROM EKHESAPTAHSILAT WHERE EKHESAPRECORDNO = %1"
                                    " AND RECORD_CODE = %2")
                         .arg(e)
                         .arg(code(kind)));
    };
    EXPECT_EQ(collections(EkHesapTahsilatKind::Desk), 0);
    EXPECT_EQ(collections(EkHesapTahsilatKind::ThroughAgent), 0);
    EXPECT_EQ(collections(EkHesapTahsilatKind::DeskSeasonClosed), 1);
    EXPECT_EQ(collections(EkHesapTahsilatKind::ThroughAgentSeasonClosed), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT RECORD_CODE FROM SATISKALEM WHERE RECORD_NO = %1").arg(line)).toInt(),
              kSatisFisSeasonClosed);
    // The sub-account stays open until the caller marks it.
    EXPECT_TRUE(isOpenEkHesap(db.scalar(QStringLiteral("SELECT RECORD_CODE FROM EKHESAP WHERE RECORD_NO = %1")
                                            .arg(e))
                                  .toInt()));
}

}  // namespace
