// Season end of a sub-account: the checks, the rows after the closing, a
// stale sub-account, and the totals of the season-closed list.
#include "CollectionBooks.h"

#include "collections/engine/SeasonEnd.h"

using namespace collections;

namespace {

class SeasonEndTest : public CollectionBooks {
protected:
    QDateTime stamp(int e)
    {
        return db.scalar(QStringLiteral("SELECT RECORD_DATETIME FROM EKHESAP WHERE RECORD_NO = %1").arg(e))
            .toDateTime();
    }
    int agentSlip(double meblag)
    {
        return books::agentCollection(db, {{"RECORD_CODE", 1}, {"FISTARIHI", QDate(2026, 3, 1)},
                                           {"INSERTDATE", QDate::currentDate()}, {"MEBLAG", meblag}});
    }
    QString codes(const QString& table, int e)
    {
        QStringList out;
        platform::db::Query q(reader(), QStringLiteral("SELECT RECORD_CODE FROM %1 WHERE EKHESAPRECORDNO = :E "
                                                       "ORDER BY RECORD_NO").arg(table));
        q.bind(QStringLiteral("E"), e);
        for (q.exec(); !q.eof(); q.next())
            out << QString::number(q.asInt("RECORD_CODE"));
        return out.join(' ');
    }
};

}  // namespace

TEST(SeasonCheck, BalanceAndMovements)
{
    struct Case {
        double s, c1, c2;
        SeasonCheck check;
    };
    for (const Case& k : {Case{1000, 600, 400, SeasonCheck::Close}, Case{1000, 990, 0, SeasonCheck::AskBalance},
                          Case{0, 0, 0, SeasonCheck::Refuse}, Case{0, 100, -100, SeasonCheck::Refuse},
                          Case{1000.004, 1000, 0, SeasonCheck::Close}, Case{0, 10, 0, SeasonCheck::AskBalance}}) {
        SCOPED_TRACE(k.s);
        EXPECT_EQ(checkSeason({k.s, k.c1, k.c2}), k.check);
    }
}

TEST_F(SeasonEndTest, ClosingRecodesTheBooksAndOpensTheSuccessor)
{
    books::set(db, "EKHESAP", ek,
               {{"GRUP3", "G3"}, {"ADRES", "Köy yolu"}, {"SEHIR", "ANTALYA"}, {"VADEGUN", 30},
                {"SATISLARVADESI", QDate(2026, 9, 1)}, {"HESAPVADESI", QDate(2026, 10, 1)}, {"DANISMANRECORDNO", 0},
                {"KOMISYONCURECORDNO", 7}, {"SEZONSONUISKONTOMIKTARI", 2.5}, {"ACIKLAMA", "Not"}});
    const int a = line(1000, 1000);
    const int desk = collectionRow(600);
    const int slip = agentSlip(400);
    const int agent = collectionRow(400, 5, slip);
    share(desk, a, 600);
    share(agent, a, 400);
    const int other = ekHesap(musteri);
    line(50, 0, 0, {}, QDate(2026, 1, 10), {}, 1, 1, other);
    collectionRow(20, 3, 0, 0, other);

    const SeasonFigures f = readSeasonFigures(reader(), ek);
    EXPECT_DOUBLE_EQ(f.S, 1000);
    EXPECT_DOUBLE_EQ(f.C1, 600);
    EXPECT_DOUBLE_EQ(f.C2, 400);
    EXPECT_EQ(checkSeason(f), SeasonCheck::Close);

    const data::Outcome r = closeSeason(dm->IBDatabase_ZELP, ek, stamp(ek), readSeasonFigures(reader(), ek), true);
    ASSERT_TRUE(r.written()) << (r.error ? r.error->message().toStdString() : "");
    EXPECT_EQ(codes("EKHESAPTAHSILAT", ek), "9 17");
    EXPECT_EQ(codes("SATISKALEM", ek), "3");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TAHSILATKALEM WHERE RECORD_CODE = 3"), 2);   // shares keep theirs
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT SEZONSONUMEBLAG FROM KOMISYONCUTAHSILAT WHERE RECORD_NO = %1")
                                .arg(slip)), 400);
    EXPECT_EQ(count(QStringLiteral("SELECT RECORD_CODE FROM EKHESAP WHERE RECORD_NO = %1").arg(ek)), 5);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SEZONSONUISLEMTARIHI FROM EKHESAP WHERE RECORD_NO = %1").arg(ek))
                  .toDate(), QDate::currentDate());
    // The other sub-account is untouched.
    EXPECT_EQ(codes("EKHESAPTAHSILAT", other), "3");
    EXPECT_EQ(codes("SATISKALEM", other), "1");

    ASSERT_GT(r.key, ek);
    platform::db::Query n(reader(), QStringLiteral("SELECT * FROM EKHESAP WHERE RECORD_NO = :E"));
    n.bind(QStringLiteral("E"), r.key);
    n.exec();
    ASSERT_FALSE(n.eof());
    EXPECT_EQ(n.asInt("RECORD_CODE"), 1);
    EXPECT_EQ(n.asInt("MUSTERIRECORDNO"), musteri);
    EXPECT_EQ(n.asInt("KOMISYONCURECORDNO"), 0);
    EXPECT_EQ(n.asString("ORTAK"), "Veli");
    EXPECT_EQ(n.asString("GRUP1"), "DOMATES");
    EXPECT_EQ(n.asString("GRUP3"), "G3");
    EXPECT_EQ(n.asString("ADRES"), "Köy yolu");
    EXPECT_EQ(n.asInt("VADEGUN"), 30);
    EXPECT_EQ(n.asDate("HESAPVADESI"), QDate(2026, 10, 1));
    EXPECT_DOUBLE_EQ(n.asDouble("DONUM"), 12.5);
    EXPECT_DOUBLE_EQ(n.asDouble("SEZONSONUISKONTOMIKTARI"), 2.5);
    EXPECT_TRUE(n.isNull("SEZONSONUISLEMTARIHI"));
    EXPECT_EQ(n.asString("ACIKLAMA"), "Not");
    EXPECT_EQ(n.asString("BARKODU"), "EK1");
    EXPECT_EQ(n.asInt("ACIK_ALAN"), 1);

    // Without the tick no successor is made.
    const int lone = ekHesap(musteri);
    const int before = count("SELECT COUNT(*) FROM EKHESAP");
    EXPECT_EQ(closeSeason(dm->IBDatabase_ZELP, lone, stamp(lone), readSeasonFigures(reader(), lone), false).key, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM EKHESAP"), before);
}

TEST_F(SeasonEndTest, AStaleOrMissingSubAccountChangesNothing)
{
    const int a = line(100, 100);
    const int t = collectionRow(100);
    share(t, a, 100);
    const QDateTime seen = stamp(ek);
    touch("EKHESAP", ek);
    const int rows = count("SELECT COUNT(*) FROM EKHESAP");
    const data::Outcome r = closeSeason(dm->IBDatabase_ZELP, ek, seen, readSeasonFigures(reader(), ek), true);
    EXPECT_EQ(r.status, data::Outcome::Status::Changed);
    ASSERT_EQ(r.told.size(), 1u);   // the data module's word, then the window's own
    EXPECT_EQ(r.told.front().helpContext, 1006);
    ASSERT_TRUE(r.check.has_value());
    EXPECT_EQ(r.check->text, kSezonEkHesapDegismis);
    EXPECT_EQ(codes("EKHESAPTAHSILAT", ek), "3");
    EXPECT_EQ(codes("SATISKALEM", ek), "1");
    EXPECT_EQ(count(QStringLiteral("SELECT RECORD_CODE FROM EKHESAP WHERE RECORD_NO = %1").arg(ek)), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM EKHESAP"), rows);

    const data::Outcome missing = closeSeason(dm->IBDatabase_ZELP, 999999, seen, {}, true);
    EXPECT_EQ(missing.status, data::Outcome::Status::Refused);
    ASSERT_TRUE(missing.check.has_value());
    EXPECT_EQ(missing.check->text, kSezonEkHesapYok);
}

TEST_F(SeasonEndTest, SeasonClosedListTotals)
{
    EXPECT_TRUE(readSeasonClosedAccounts(reader(), musteri).empty());
    const int a = line(1000, 1000);
    const int desk = collectionRow(600, 3, 0, 20);
    const int agent = collectionRow(400, 5, 0, 5);
    share(desk, a, 600);
    share(agent, a, 400);
    books::returnLine(db, {{"SATISKALEMRECORDNO", a}, {"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ek},
                           {"MALRECORDNO", mal}, {"ISLEMTARIHI", QDate::currentDate()}, {"FIYAT", 35.5},
                           {"TUTAR", 35.5}});
    ASSERT_TRUE(closeSeason(dm->IBDatabase_ZELP, ek, stamp(ek), readSeasonFigures(reader(), ek), true).written());

    const std::vector<SeasonClosedAccount> list = readSeasonClosedAccounts(reader(), musteri);
    ASSERT_EQ(list.size(), 1u);   // the successor is open
    EXPECT_EQ(list[0].RECORD_NO, ek);
    EXPECT_EQ(list[0].ORTAK, "Veli");
    EXPECT_EQ(list[0].SEZONSONUISLEMTARIHI, QDate::currentDate());
    const SeasonClosedTotals t = readSeasonClosedTotals(reader(), ek);
    EXPECT_DOUBLE_EQ(t.Satis, 1000);
    EXPECT_DOUBLE_EQ(t.EkHesapTahsilat, 580);
    EXPECT_DOUBLE_EQ(t.KomisyoncuTahsilat, 395);
    EXPECT_DOUBLE_EQ(t.Iskonto, 25);
    EXPECT_DOUBLE_EQ(t.ToplamTahsilat(), 1000);
    EXPECT_DOUBLE_EQ(t.Iade, 35.5);

    EXPECT_EQ(seasonDate(QDate(2026, 9, 1)), "01-09-2026");
    EXPECT_EQ(seasonDate(QDate(1899, 12, 30)), "  . .   ");
    EXPECT_EQ(priceLevelText(2), " 2. Fiyat Seviyesi ");
    EXPECT_EQ(debtTypeText(3), "YENİDEN DEĞERLENDİRMEDEN MUAF ");
}
