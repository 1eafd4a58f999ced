// The figures of the customer, sub-account and agent lists and of the group
// totals, read from the running totals the database keeps, on one small set
// of books worked out by hand; the totals after documents of every kind, the
// fold, the recompute and two workstations saving on one sub-account.
//
// Agents K1 and K2, both of agent group HAL.
// Customer A (no 201, MERKEZ, group KOY1)
//   A1 (agent K1, DOMATES): slip 1
//     L1 300 (20 of it interest), due 10 days ago, 120 collected through
//        the agent (discount 20 of it): overdue 180
//     L2 100, no due date: never overdue
//     sales 400, agent 120, balance 280, overdue 180
//   A2 (agent K2, BİBER): slip 2
//     L3 200, due 30.12.1899 (no due date), 50 collected at the desk
//     L4 80 for two units due in five days; one unit returned: 40
//     sales 240, desk 50, balance 190, overdue 0
//   A: sales 640, desk 50, agent 120, all 170, balance 470, overdue 180
// Customer B (no 202, MERKEZ, group KOY2)
//   B1 (no agent, DOMATES): slip 3
//     L5 150 paid, due 3 days ago; L6 70 due yesterday: overdue 70
//     sales 220, desk 150, balance 70, overdue 70
#include "Books.h"
#include "TestSupport.h"

#include "platform/db/Database.h"
#include "platform/db/UnitOfWork.h"
#include "data/TotalsFold.h"
#include "lists/engine/HesapListReads.h"
#include "shell/engine/TableMaintenance.h"

#include <QDate>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace platform::db;
using testsupport::TestDatabase;

namespace {

qint64 kurus(double amount) { return std::llround(amount * 100.0); }

class HesapToplamlari : public ::testing::Test {
protected:
    int agent(int no)
    {
        return books::agent(db, {{"RECORD_ID", no}, {"ID", QString("K%1").arg(no)}, {"ADI", "KOMİSYONCU"},
                                 {"SOYADI", QString("K%1").arg(no)}, {"GRUP", "HAL"}});
    }
    int customer(int no, const QString& grup1)
    {
        return books::customer(db, {{"RECORD_ID", no}, {"ID", QString::number(no)}, {"ADI", "ÇİFTÇİ"},
                                    {"SOYADI", QString::number(no)}, {"GRUP1", grup1}});
    }
    int subAccount(int musteri, int komisyoncu, const QString& grup1)
    {
        return books::subAccount(db, {{"MUSTERIRECORDNO", musteri}, {"KOMISYONCURECORDNO", komisyoncu},
                                      {"ORTAK", "ORTAK"}, {"GRUP1", grup1}, {"GRUP2", "SERA"}});
    }
    int slip(int musteri, int ekhesap)
    {
        const QDate today = QDate::currentDate();
        return books::saleSlip(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekhesap}, {"FISTARIHI", today},
                                    {"INSERTDATE", today}});
    }
    // A sale line as another workstation writes it, on its own connection
    // and in its own unit of work.
    static QString lineSql()
    {
        return QStringLiteral(
            "INSERT INTO SATISKALEM (RECORD_CODE, SATISFISRECORDNO, MUSTERIRECORDNO, EKHESAPRECORDNO,"
            " KOMISYONCURECORDNO, MALRECORDNO, DEPORECORDNO, ISLEMTARIHI, SUBE, USERADI, ADET, FIYAT, TOPLAM,"
            " ESKIFIYAT, ILKSATISFIYATI, IADEMIKTARI, FATURALANMISMALMIKTARI, VADEFARKITOPLAMI, TAHSILATTOPLAMI,"
            " SARZNUMARASI, ZARARLI, VADETARIHI) VALUES (1, :F, :M, :E, 0, 1, 1, CURRENT_DATE, 'MERKEZ', 'TEST',"
            " :ADET, :FIYAT, :TOPLAM, 0, 0, 0, 0, :VF, 0, '.', '.', :VADE)");
    }
    int line(int fis, int musteri, int ekhesap, double toplam, const QVariant& vade, double vadeFarki = 0,
             int adet = 1)
    {
        return books::saleLine(db, {{"SATISFISRECORDNO", fis}, {"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekhesap},
                                    {"MALRECORDNO", 1}, {"ISLEMTARIHI", QDate::currentDate()}, {"ADET", adet},
                                    {"FIYAT", (toplam - vadeFarki) / adet}, {"TOPLAM", toplam},
                                    {"VADEFARKITOPLAMI", vadeFarki}, {"VADETARIHI", vade}});
    }
    // A collection and what it paid of one line.
    int collect(int musteri, int ekhesap, int code, double meblag, double iskonto, int satisKalem)
    {
        const QDate today = QDate::currentDate();
        const int t = books::collection(db, {{"RECORD_CODE", code}, {"MUSTERIRECORDNO", musteri},
                                             {"EKHESAPRECORDNO", ekhesap}, {"FISTARIHI", today}, {"INSERTDATE", today},
                                             {"MEBLAG", meblag}, {"ISKONTO", iskonto}, {"DAGITILANMEBLAG", meblag}});
        // Added to what the line has collected, as the collection writes it.
        db.exec(QString("UPDATE SATISKALEM SET TAHSILATTOPLAMI = TAHSILATTOPLAMI + %1 WHERE RECORD_NO = %2")
                    .arg(meblag)
                    .arg(satisKalem));
        return t;
    }

    void SetUp() override
    {
        const QDate today = QDate::currentDate();
        k1 = agent(1);
        k2 = agent(2);
        a = customer(201, "KOY1");
        b = customer(202, "KOY2");
        a1 = subAccount(a, k1, "DOMATES");
        a2 = subAccount(a, k2, "BİBER");
        b1 = subAccount(b, 0, "DOMATES");
        const int f1 = slip(a, a1);
        l1 = line(f1, a, a1, 300, today.addDays(-10), 20);
        line(f1, a, a1, 100, QVariant());
        const int f2 = slip(a, a2);
        const int l3 = line(f2, a, a2, 200, QDate(1899, 12, 30));
        const int l4 = line(f2, a, a2, 80, today.addDays(5), 0, 2);
        const int f3 = slip(b, b1);
        const int l5 = line(f3, b, b1, 150, today.addDays(-3));
        line(f3, b, b1, 70, today.addDays(-1));
        collect(a, a1, 5, 120, 20, l1);
        collect(a, a2, 3, 50, 0, l3);
        collect(b, b1, 3, 150, 0, l5);
        // One of the two units of L4 comes back.
        books::set(db, "SATISKALEM", l4, {{"ADET", 1}, {"IADEMIKTARI", 1}, {"TOPLAM", 40.0}});
    }

    // Column -> cents (or count) of each row of a statement, keyed by a column.
    std::map<int, std::map<QString, qint64>> rows(const QString& sql, const QString& key, const QStringList& columns)
    {
        std::map<int, std::map<QString, qint64>> out;
        Transaction tr(db.connection(), TransactionParams::reader());
        Query q(tr, sql);
        for (q.exec(); !q.eof(); q.next())
            for (const QString& c : columns)
                out[int(q.asInt(key))][c] = kurus(q.asDouble(c));
        return out;
    }
    std::map<int, std::map<QString, qint64>> subAccounts()
    {
        return rows("SELECT * FROM EKHESAPLISTE(NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'MERKEZ')", "EH_KAYIT_NO",
                    {"S_FIS_ADET", "SATIS", "E_TAHSILAT", "K_TAHSILAT", "T_TAHSILAT", "BAKIYE", "GECIKEN", "ISKONTO",
                     "KMS_REC", "MS_KAYIT_NO"});
    }
    // Each level's group totals as the window reads them (readGroupTotals)
    // against the procedure's rows: the same rows in the same order, every
    // field to the cent.
    void expectProgramReadsTheProceduresRows(const QString& sube)
    {
        const std::pair<lists::GroupTotals, const char*> kinds[] = {{lists::GroupTotals::Musteri, "MUSTERI"},
                                                                    {lists::GroupTotals::EkHesap, "EKHESAP"}};
        for (const auto& [kind, prefix] : kinds)
            for (int level = 1; level <= 3; ++level) {
                Transaction tr(db.connection(), TransactionParams::reader());
                const QString procedure = QString("%1%2GRUPTOPLAM").arg(prefix).arg(level);
                Query q(tr, QString("SELECT * FROM %1(:SUBE)").arg(procedure));
                q.bind("SUBE", sube);
                std::vector<QStringList> expected;
                for (q.exec(); !q.eof(); q.next()) {
                    // The engine names a group by any of its values, trailing
                    // blanks and all; the program by the value without them.
                    QString name = q.asString("GRUPADI");
                    while (name.endsWith(u' '))
                        name.chop(1);
                    QStringList row{name};
                    for (const QString& field : lists::kGroupTotalsFields.mid(1))
                        row << QString::number(kurus(q.asDouble(field)));
                    expected.push_back(row);
                }
                std::vector<QStringList> got;
                for (const auto& values : lists::readGroupTotals(tr, kind, level, sube)) {
                    QStringList row{values.at(0).toString()};
                    for (size_t i = 1; i < values.size(); ++i)
                        row << QString::number(kurus(values.at(i).toDouble()));
                    got.push_back(row);
                }
                EXPECT_EQ(got, expected) << procedure.toStdString() << " " << sube.toStdString();
            }
    }
    std::vector<shell::TotalsDifference> differences()
    {
        Transaction tr(db.connection(), TransactionParams::reader());
        return shell::totalsDifferences(tr);
    }

    TestDatabase db;
    int k1 = 0, k2 = 0, a = 0, b = 0, a1 = 0, a2 = 0, b1 = 0, l1 = 0;
};

TEST_F(HesapToplamlari, EveryListGivesTheHandWorkedFigures)
{
    using Row = std::map<QString, qint64>;
    auto eh = subAccounts();
    ASSERT_EQ(eh.size(), 3u);
    EXPECT_EQ(eh[a1], (Row{{"S_FIS_ADET", 100}, {"SATIS", 40000}, {"E_TAHSILAT", 0}, {"K_TAHSILAT", 12000},
                           {"T_TAHSILAT", 12000}, {"BAKIYE", 28000}, {"GECIKEN", 18000}, {"ISKONTO", 2000},
                           {"KMS_REC", k1 * 100}, {"MS_KAYIT_NO", a * 100}}));
    EXPECT_EQ(eh[a2], (Row{{"S_FIS_ADET", 100}, {"SATIS", 24000}, {"E_TAHSILAT", 5000}, {"K_TAHSILAT", 0},
                           {"T_TAHSILAT", 5000}, {"BAKIYE", 19000}, {"GECIKEN", 0}, {"ISKONTO", 0},
                           {"KMS_REC", k2 * 100}, {"MS_KAYIT_NO", a * 100}}));
    EXPECT_EQ(eh[b1], (Row{{"S_FIS_ADET", 100}, {"SATIS", 22000}, {"E_TAHSILAT", 15000}, {"K_TAHSILAT", 0},
                           {"T_TAHSILAT", 15000}, {"BAKIYE", 7000}, {"GECIKEN", 7000}, {"ISKONTO", 0},
                           {"KMS_REC", 0}, {"MS_KAYIT_NO", b * 100}}));
    // One customer's sub-accounts read by index give the same rows.
    auto ofA = rows(QString("SELECT * FROM EKHESAPLISTE(%1, NULL, NULL, NULL, NULL, NULL, NULL, 'MERKEZ')").arg(a),
                    "EH_KAYIT_NO", {"SATIS", "T_TAHSILAT", "BAKIYE", "GECIKEN"});
    ASSERT_EQ(ofA.size(), 2u);
    EXPECT_EQ(ofA[a1]["GECIKEN"], 18000);
    EXPECT_EQ(ofA[a2]["BAKIYE"], 19000);
    // Filters: sub-account group, customer group, another branch.
    EXPECT_EQ(rows("SELECT * FROM EKHESAPLISTE(NULL, 'DOMATES', NULL, NULL, NULL, NULL, NULL, 'MERKEZ')",
                   "EH_KAYIT_NO", {"SATIS"}).size(), 2u);
    EXPECT_EQ(rows("SELECT * FROM EKHESAPLISTE(NULL, NULL, NULL, NULL, 'KOY2', NULL, NULL, 'MERKEZ')",
                   "EH_KAYIT_NO", {"SATIS"}).size(), 1u);
    EXPECT_TRUE(rows("SELECT * FROM EKHESAPLISTE(NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'SUBE2')", "EH_KAYIT_NO",
                     {"SATIS"}).empty());

    // Customers: the sums of their sub-accounts.
    auto ms = rows("SELECT * FROM MUSTERILISTE(NULL, NULL, NULL, 'MERKEZ')", "RECNO_",
                   {"TOPSATIS", "TOPEKHESAPTAHSILAT", "TOPKOMISYONCUTAHSILAT", "TOPTAHSILAT", "TOPBAKIYE",
                    "TOPGECIKEN", "EKHESAPSAYISI"});
    EXPECT_EQ(ms[a], (Row{{"TOPSATIS", 64000}, {"TOPEKHESAPTAHSILAT", 5000}, {"TOPKOMISYONCUTAHSILAT", 12000},
                          {"TOPTAHSILAT", 17000}, {"TOPBAKIYE", 47000}, {"TOPGECIKEN", 18000},
                          {"EKHESAPSAYISI", 200}}));
    EXPECT_EQ(ms[b]["TOPBAKIYE"], 7000);
    EXPECT_EQ(ms[b]["TOPGECIKEN"], 7000);

    // Agents: the sums of the sub-accounts they serve.
    auto km = rows("SELECT * FROM KOMISYONCULISTE(NULL)", "RECNO_",
                   {"TOPSATIS", "TOPTAHSILAT", "TOPBAKIYE", "TOPGECIKEN", "EKHESAPSAYISI"});
    EXPECT_EQ(km[k1], (Row{{"TOPSATIS", 40000}, {"TOPTAHSILAT", 12000}, {"TOPBAKIYE", 28000}, {"TOPGECIKEN", 18000},
                           {"EKHESAPSAYISI", 100}}));
    EXPECT_EQ(km[k2], (Row{{"TOPSATIS", 24000}, {"TOPTAHSILAT", 5000}, {"TOPBAKIYE", 19000}, {"TOPGECIKEN", 0},
                           {"EKHESAPSAYISI", 100}}));
    EXPECT_TRUE(rows("SELECT * FROM KOMISYONCULISTE('YOK')", "RECNO_", {"TOPSATIS"}).empty());
}

TEST_F(HesapToplamlari, EachLevelOfGroupTotalsSumsToTheLevelAbove)
{
    struct Level {
        const char* procedure;
        std::map<QString, std::vector<qint64>> expected;  // EKHESAP, K_EKHESAP, T_SATIS, K_SATIS, BAKIYE, GECIKEN
    };
    const std::vector<Level> levels{
        {"MUSTERI1GRUPTOPLAM", {{"KOY1", {2, 2, 64000, 64000, 47000, 18000}}, {"KOY2", {1, 0, 22000, 0, 7000, 7000}}}},
        {"MUSTERI2GRUPTOPLAM", {{"", {3, 2, 86000, 64000, 54000, 25000}}}},
        {"EKHESAP1GRUPTOPLAM",
         {{"BİBER", {1, 1, 24000, 24000, 19000, 0}}, {"DOMATES", {2, 1, 62000, 40000, 35000, 25000}}}},
        {"EKHESAP2GRUPTOPLAM", {{"SERA", {3, 2, 86000, 64000, 54000, 25000}}}},
    };
    for (const Level& level : levels) {
        Transaction tr(db.connection(), TransactionParams::reader());
        Query q(tr, QString("SELECT * FROM %1('MERKEZ')").arg(level.procedure));
        std::map<QString, std::vector<qint64>> got;
        for (q.exec(); !q.eof(); q.next())
            got[q.asString("GRUPADI").trimmed()] = {q.asInt("EKHESAP"), q.asInt("K_EKHESAP"),
                                                    kurus(q.asDouble("T_SATIS")), kurus(q.asDouble("K_SATIS")),
                                                    kurus(q.asDouble("BAKIYE")), kurus(q.asDouble("GECIKEN"))};
        EXPECT_EQ(got, level.expected) << level.procedure;
    }
    Transaction tr(db.connection(), TransactionParams::reader());
    Query q(tr, "SELECT * FROM KOMISYONCUGRUPTOPLAM");
    q.exec();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.asString("GRUP_ADI").trimmed(), "HAL");
    EXPECT_EQ(q.asInt("KMS_SAYISI"), 2);
    EXPECT_EQ(q.asInt("EKHESAP"), 2);
    EXPECT_EQ(kurus(q.asDouble("T_SATIS")), 64000);
    EXPECT_EQ(kurus(q.asDouble("T_TAHSILAT")), 17000);
    EXPECT_EQ(kurus(q.asDouble("BAKIYE")), 47000);
    EXPECT_EQ(kurus(q.asDouble("GECIKEN")), 18000);
    EXPECT_EQ(q.asInt("S_ADET"), 2);
    EXPECT_EQ(kurus(q.asDouble("VADEFARKI")), 2000);
    q.next();
    EXPECT_TRUE(q.eof());
}

// The group totals read the sub-accounts in number order: a customer's
// sub-account opened after another customer's, one without any figure, a
// deleted one and one of another branch's customer, each between the others,
// change nothing but what they should; before and after the fold alike.
TEST_F(HesapToplamlari, GroupTotalsTakeEverySubAccountInWhateverOrderItCame)
{
    const QDate today = QDate::currentDate();
    const int c = books::customer(db, {{"RECORD_ID", 203}, {"ID", "203"}, {"SUBE", "SUBE2"}, {"GRUP1", "KOY1"}});
    const int c1 = subAccount(c, k1, "DOMATES");
    line(slip(c, c1), c, c1, 500, today.addDays(-4));
    subAccount(a, k2, "BİBER");   // after B's, with no figure
    const int a4 = subAccount(a, 0, "DOMATES");
    line(slip(a, a4), a, a4, 900, today.addDays(-4));
    db.exec(QString("UPDATE EKHESAP SET RECORD_CODE = 0 WHERE RECORD_NO = %1").arg(a4));
    const int b2 = subAccount(b, 0, "BİBER");
    line(slip(b, b2), b, b2, 30, today.addDays(-2));

    using Figures = std::map<QString, std::vector<qint64>>;  // EKHESAP, K_EKHESAP, T_SATIS, K_SATIS, BAKIYE, GECIKEN
    auto totals = [&](const char* procedure) {
        Transaction tr(db.connection(), TransactionParams::reader());
        Query q(tr, QString("SELECT * FROM %1('MERKEZ')").arg(procedure));
        Figures got;
        for (q.exec(); !q.eof(); q.next())
            got[q.asString("GRUPADI").trimmed()] = {q.asInt("EKHESAP"), q.asInt("K_EKHESAP"),
                                                    kurus(q.asDouble("T_SATIS")), kurus(q.asDouble("K_SATIS")),
                                                    kurus(q.asDouble("BAKIYE")), kurus(q.asDouble("GECIKEN"))};
        return got;
    };
    const Figures customers{{"KOY1", {3, 3, 64000, 64000, 47000, 18000}}, {"KOY2", {2, 0, 25000, 0, 10000, 10000}}};
    const Figures subAccounts{{"BİBER", {3, 2, 27000, 24000, 22000, 3000}}, {"DOMATES", {2, 1, 62000, 40000, 35000, 25000}}};
    EXPECT_EQ(totals("MUSTERI1GRUPTOPLAM"), customers);
    EXPECT_EQ(totals("EKHESAP1GRUPTOPLAM"), subAccounts);
    expectProgramReadsTheProceduresRows("MERKEZ");
    data::foldTotals(db.connection());
    EXPECT_EQ(totals("MUSTERI1GRUPTOPLAM"), customers);
    EXPECT_EQ(totals("EKHESAP1GRUPTOPLAM"), subAccounts);
    expectProgramReadsTheProceduresRows("MERKEZ");

    // The window's own reading gives the procedures' rows with rows of
    // differences beside the folded ones, in Turkish order (ÇİLEK between
    // BİBER and DOMATES, INCI before İNCİR), for the other branch too.
    const int b3 = subAccount(b, k1, "ÇİLEK");
    line(slip(b, b3), b, b3, 45, today.addDays(-6));
    books::set(db, "EKHESAP", b2, {{"GRUP3", "İNCİR"}});
    books::set(db, "EKHESAP", b1, {{"GRUP3", "INCI"}});
    books::set(db, "MUSTERI", b, {{"GRUP2", "ÇAYIR"}});
    expectProgramReadsTheProceduresRows("MERKEZ");
    expectProgramReadsTheProceduresRows("SUBE2");

    // A value stored with trailing blanks is the value without them, and an
    // empty value is NULL's group: one row each, whatever bytes the rows hold.
    books::set(db, "EKHESAP", a1, {{"GRUP3", "INCI  "}});
    books::set(db, "EKHESAP", a2, {{"GRUP3", ""}});
    books::set(db, "MUSTERI", a, {{"GRUP2", "ÇAYIR "}});
    expectProgramReadsTheProceduresRows("MERKEZ");
}

TEST_F(HesapToplamlari, TotalsFollowEveryKindOfChangeAndSurviveTheFold)
{
    EXPECT_TRUE(differences().empty());
    const QDate today = QDate::currentDate();
    // A slip deleted with its lines, a collection deleted, a line moved to
    // another sub-account and its due date changed, interest put on a line,
    // a season end turning a desk collection into code 9.
    const int f = slip(b, b1);
    const int l = line(f, b, b1, 33.33, today.addDays(-2));
    db.exec(QString("UPDATE SATISKALEM SET RECORD_CODE = 0 WHERE SATISFISRECORDNO = %1").arg(f));
    db.exec(QString("UPDATE SATISFIS SET RECORD_CODE = 0 WHERE RECORD_NO = %1").arg(f));
    db.exec(QString("DELETE FROM SATISKALEM WHERE RECORD_NO = %1").arg(l));
    const int t = collect(b, b1, 3, 10, 0, l1);
    db.exec(QString("DELETE FROM EKHESAPTAHSILAT WHERE RECORD_NO = %1").arg(t));
    db.exec(QString("UPDATE SATISKALEM SET EKHESAPRECORDNO = %1, VADETARIHI = '%2' WHERE RECORD_NO = %3")
                .arg(a2)
                .arg(today.addDays(-20).toString(Qt::ISODate))
                .arg(l1));
    db.exec(QString("UPDATE SATISKALEM SET TOPLAM = TOPLAM + 7.5, VADEFARKITOPLAMI = VADEFARKITOPLAMI + 7.5"
                    " WHERE RECORD_NO = %1").arg(l1));
    db.exec(QString("UPDATE EKHESAPTAHSILAT SET RECORD_CODE = 9 WHERE EKHESAPRECORDNO = %1").arg(a2));
    EXPECT_TRUE(differences().empty());

    const auto before = subAccounts();
    EXPECT_EQ(before.at(a2).at("SATIS"), 54750);    // 240 + L1 307.50
    // L1 307.50 less 130 collected (the 10 of the deleted collection stays
    // on the line), now due 20 days ago.
    EXPECT_EQ(before.at(a2).at("GECIKEN"), 17750);
    EXPECT_EQ(before.at(a2).at("E_TAHSILAT"), 5000);  // code 9 still counts as desk
    EXPECT_EQ(before.at(b1).at("E_TAHSILAT"), 15000);
    EXPECT_EQ(before.at(b1).at("S_FIS_ADET"), 100);
    ASSERT_GT(db.scalar("SELECT COUNT(*) FROM EKHESAPTOPLAM WHERE EKHESAPRECORDNO = " + QString::number(a2)).toInt(),
              1);
    const std::optional<int> folded = data::foldTotals(db.connection());
    ASSERT_TRUE(folded.has_value());
    EXPECT_GT(*folded, 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM (SELECT EKHESAPRECORDNO FROM EKHESAPTOPLAM"
                        " GROUP BY EKHESAPRECORDNO, MUSTERIRECORDNO HAVING COUNT(*) > 1)").toInt(), 0);
    EXPECT_EQ(subAccounts(), before);
    EXPECT_TRUE(differences().empty());
    EXPECT_EQ(data::foldTotals(db.connection()), 0);
}

TEST_F(HesapToplamlari, RecomputeFillsBooksMadeBeforeTheTotals)
{
    const auto kept = subAccounts();
    db.exec("DELETE FROM EKHESAPTOPLAM");
    db.exec("DELETE FROM EKHESAPVADE");
    EXPECT_EQ(subAccounts().at(a1).at("SATIS"), 0);
    const std::vector<shell::TotalsDifference> found = shell::recomputeTotals(db.connection());
    EXPECT_FALSE(found.empty());
    bool salesOfA1 = false;
    for (const shell::TotalsDifference& d : found)
        if (d.ekhesap == a1 && d.figure == "SATIS")
            salesOfA1 = kurus(d.computed) == 40000 && kurus(d.kept) == 0;
    EXPECT_TRUE(salesOfA1);
    EXPECT_EQ(subAccounts(), kept);
    EXPECT_TRUE(differences().empty());
    EXPECT_TRUE(shell::recomputeTotals(db.connection()).empty());
}

TEST_F(HesapToplamlari, TwoWorkstationsSaveOnOneSubAccountAtOnce)
{
    Connection second(db.params());
    UnitOfWork one(db.connection());
    UnitOfWork two(second);
    const QDate due = QDate::currentDate().addDays(-4);
    for (UnitOfWork* work : {&one, &two}) {
        Query q(*work, lineSql());
        q.bind("F", 0).bind("M", a).bind("E", a1).bind("ADET", 1).bind("FIYAT", 10.0).bind("TOPLAM", 10.0)
            .bind("VF", 0.0).bind("VADE", due);
        q.execute();  // no wait: a conflict would throw here
        Query c(*work, QString("UPDATE SATISKALEM SET TAHSILATTOPLAMI = TAHSILATTOPLAMI + 1 WHERE RECORD_NO = %1")
                           .arg(work == &one ? l1 : l1 + 1));
        c.execute();
    }
    one.commit();
    two.commit();
    auto eh = subAccounts();
    EXPECT_EQ(eh[a1]["SATIS"], 40000 + 2000);
    EXPECT_EQ(eh[a1]["GECIKEN"], 18000 - 100 + 2000);
    EXPECT_TRUE(differences().empty());
}

}  // namespace

namespace {

// Every row of every running-totals table, for comparing the kept totals of
// sub-accounts and goods as a whole.
qint64 totalsRows(TestDatabase& db)
{
    return db.scalar("SELECT (SELECT COUNT(*) FROM EKHESAPTOPLAM) + (SELECT COUNT(*) FROM EKHESAPVADE)"
                     " + (SELECT COUNT(*) FROM MALTOPLAMI) + (SELECT COUNT(*) FROM MALVADE)"
                     " + (SELECT COUNT(*) FROM MALDEPOTOPLAM) + (SELECT COUNT(*) FROM MALYILTOPLAMI)"
                     " FROM RDB$DATABASE")
        .toLongLong();
}

TEST_F(HesapToplamlari, TheFoldInStepsKeepsWhatIsSavedBetweenItsSteps)
{
    data::TotalsFoldState state;
    {
        Transaction tr(db.connection(), TransactionParams::reader());
        state = data::totalsFoldState(tr);
    }
    EXPECT_GT(state.unfolded, 0);   // the documents of the books added rows
    EXPECT_FALSE(state.running);
    EXPECT_FALSE(state.due());      // far below the bound
    const auto before = subAccounts();
    const qint64 rowsBefore = totalsRows(db);

    // Steps of two rows read each; another workstation saves a line on A1
    // after the first step.
    Connection second(db.params());
    int steps = 0;
    for (;;) {
        const std::optional<data::TotalsFoldState> after = data::foldTotalsStep(db.connection(), 2);
        ASSERT_TRUE(after.has_value());
        ++steps;
        if (steps == 1) {
            EXPECT_TRUE(after->running);
            UnitOfWork work(second);
            Query q(work, lineSql());
            q.bind("F", 0).bind("M", a).bind("E", a1).bind("ADET", 1).bind("FIYAT", 10.0).bind("TOPLAM", 10.0)
                .bind("VF", 0.0).bind("VADE", QDate::currentDate().addDays(-4));
            q.execute();
            work.commit();
        }
        if (!after->running) {
            // What was added during the pass is not folded yet.
            EXPECT_GT(after->unfolded, 0);
            break;
        }
        ASSERT_LT(steps, 200);
    }
    EXPECT_GT(steps, 3);
    EXPECT_LT(totalsRows(db), rowsBefore);
    const auto got = subAccounts();
    EXPECT_EQ(got.at(a1).at("SATIS"), before.at(a1).at("SATIS") + 1000);
    EXPECT_EQ(got.at(a1).at("GECIKEN"), before.at(a1).at("GECIKEN") + 1000);
    EXPECT_EQ(got.at(a2), before.at(a2));
    EXPECT_EQ(got.at(b1), before.at(b1));
    EXPECT_TRUE(differences().empty());

    // A whole pass more leaves one row per account, goods item, branch,
    // due date, warehouse and year.
    ASSERT_TRUE(data::foldTotals(db.connection()).has_value());
    for (const char* sql : {"SELECT COUNT(*) FROM (SELECT 1 AS X FROM EKHESAPTOPLAM GROUP BY EKHESAPRECORDNO,"
                            " MUSTERIRECORDNO HAVING COUNT(*) > 1)",
                            "SELECT COUNT(*) FROM (SELECT 1 AS X FROM MALTOPLAMI GROUP BY MALRECORDNO, SUBE"
                            " HAVING COUNT(*) > 1)",
                            "SELECT COUNT(*) FROM (SELECT 1 AS X FROM MALDEPOTOPLAM GROUP BY MALRECORDNO, DEPORECORDNO"
                            " HAVING COUNT(*) > 1)",
                            "SELECT COUNT(*) FROM (SELECT 1 AS X FROM MALYILTOPLAMI GROUP BY MALRECORDNO, YIL"
                            " HAVING COUNT(*) > 1)",
                            "SELECT COUNT(*) FROM (SELECT 1 AS X FROM EKHESAPVADE GROUP BY EKHESAPRECORDNO,"
                            " MUSTERIRECORDNO, VADETARIHI HAVING COUNT(*) > 1)"})
        EXPECT_EQ(db.scalar(sql).toInt(), 0) << sql;
    EXPECT_EQ(subAccounts(), got);
    EXPECT_TRUE(differences().empty());
    {
        Transaction tr(db.connection(), TransactionParams::reader());
        EXPECT_EQ(data::totalsFoldState(tr).unfolded, 0);
    }
}

TEST_F(HesapToplamlari, TwoWorkstationsNeverFoldAtOnce)
{
    Connection second(db.params());
    TransactionParams snapshot = TransactionParams::noWait();
    snapshot.readCommitted = false;
    UnitOfWork other(second, snapshot);
    Query(other, "SELECT KATLANAN FROM TOPLAMLAR_KATLA(2)").scalar();
    const qint64 rows = totalsRows(db);
    EXPECT_FALSE(data::foldTotalsStep(db.connection(), 1000).has_value());
    EXPECT_FALSE(data::foldTotals(db.connection()).has_value());
    EXPECT_EQ(totalsRows(db), rows);
    other.commit();
    EXPECT_TRUE(data::foldTotals(db.connection()).has_value());
    EXPECT_TRUE(differences().empty());
}

// A slow step halves the next one down to the least, a quick one doubles it
// up to the most; one within the goal keeps its size.
TEST(TotalsFoldPacing, StepsShrinkWhenSlowAndGrowBackWhenQuick)
{
    struct Case {
        int rows;
        qint64 ms;
        int next;
    } const cases[] = {
        {5000, 1100, 2500},  {2500, 900, 1250}, {300, 14000, 250}, {250, 800, 250},
        {250, 20, 500},      {4000, 50, 5000},  {5000, 10, 5000},  {1250, 200, 1250},
        {1250, 400, 1250},   {1250, 401, 625},  {1250, 99, 2500},  {1250, 100, 1250},
    };
    for (const Case& c : cases)
        EXPECT_EQ(data::nextTotalsFoldStepRows(c.rows, c.ms), c.next) << c.rows << " rows in " << c.ms << " ms";

    // A run of slow steps never stops the fold, a run of quick ones never
    // passes the most.
    int rows = data::kTotalsFoldStepRows;
    for (int i = 0; i < 20; ++i)
        rows = data::nextTotalsFoldStepRows(rows, 5000);
    EXPECT_EQ(rows, data::kTotalsFoldMinStepRows);
    for (int i = 0; i < 20; ++i)
        rows = data::nextTotalsFoldStepRows(rows, 1);
    EXPECT_EQ(rows, data::kTotalsFoldStepRows);
}

// The program's folder: a fold due is done in steps through the event loop;
// a failure is told once and ends the folding.
TEST_F(HesapToplamlari, TheProgramsFolderFoldsWhenDueAndTellsAFailureOnce)
{
    db.scalar("SELECT GEN_ID(TOPLAM_EKLENEN, 20000) FROM RDB$DATABASE");
    const qint64 rows = totalsRows(db);
    {
        data::TotalsFolder folder(db.connection());
        int failures = 0;
        folder.failed = [&](const DbError&) { ++failures; };
        folder.start();
        for (int i = 0; i < 400 && totalsRows(db) == rows; ++i)
            QTest::qWait(10);
        QTest::qWait(200);
        EXPECT_EQ(failures, 0);
    }
    EXPECT_LT(totalsRows(db), rows);
    Transaction tr(db.connection(), TransactionParams::reader());
    EXPECT_FALSE(data::totalsFoldState(tr).due());
    tr.commit();

    db.scalar("SELECT GEN_ID(TOPLAM_EKLENEN, 20000) FROM RDB$DATABASE");
    db.execAsOwner("DROP PROCEDURE TOPLAMLAR_KATLA");
    data::TotalsFolder folder(db.connection());
    QStringList told;
    folder.failed = [&](const DbError& e) { told << e.message(); };
    folder.start();
    QTest::qWait(300);
    ASSERT_EQ(told.size(), 1);
    EXPECT_FALSE(told.front().isEmpty());
}

}  // namespace
