// The plans of the statements that read the books at length, on a database
// as scripts/create-database makes it: every index measured on empty
// tables, as on books grown by use that nothing measured again.  There the
// engine takes every index for a perfect one; each statement here once
// took the wrong way on such books, and now names its plan (or has one way
// only) and keeps it whatever the statistics say.
#include "TestSupport.h"

#include "collections/engine/InterestLists.h"
#include "data/SqlNames.h"
#include "lists/engine/DailyReportReads.h"
#include "lists/engine/GoodsReportReads.h"
#include "lists/engine/MusteriListReads.h"
#include "lists/engine/OverdueListReads.h"
#include "records/engine/RecordReads.h"
#include "sales/engine/CashSaleDetail.h"

#include "platform/db/Database.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace platform::db;
using testsupport::TestDatabase;

namespace {

// The engine's plan of a list statement as its text and values stand.
QString planOf(TestDatabase& db, const lists::ListStatement& s)
{
    Transaction reader(db.connection(), TransactionParams::reader());
    Query q(reader, s.text());
    return q.plan().simplified();
}

// A procedure's source with its blanks and line breaks made single blanks.
QString sourceOf(TestDatabase& db, const char* procedure)
{
    return db.scalar(QStringLiteral("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = '%1'")
                         .arg(QLatin1String(procedure)))
        .toString()
        .simplified();
}

}  // namespace

// The daily sale lines ("Günlük Mal Satışları"): the lines walked by slip
// through the slips' index, the range picked by the date
// index, the rows joined by their keys; their sums through the date index.
// Unnamed, the engine sorted every joined line of the range before the
// first page.  A title click's other order runs without the plan.
TEST(PlansTest, DailySaleLinesWalkTheSlipsInOrder)
{
    TestDatabase db;
    const QDate first(2025, 1, 1), last(2025, 12, 31);
    lists::DailySaleLineSums slips;
    slips.firstSlip = 10;
    slips.lastSlip = 900;
    lists::ListStatement lines = lists::dailySaleLinesStatement(QStringLiteral("MERKEZ"), first, last, slips);
    // A walk-in's typed name by the slip's index of the cash buyers.
    EXPECT_EQ(planOf(db, lines),
              QStringLiteral("PLAN SORT (P INDEX (IX_PESIN_SATISFIS)) "
                             "PLAN JOIN (JOIN (JOIN (SK ORDER NDXSATISKALEMSATISFIS INDEX (NDXSATISKALEMISLEMTARIHI), "
                             "MAL INDEX (PK_MAL), MS INDEX (PK_MUSTERI), EH INDEX (PK_EKHESAP)), "
                             "DNM INDEX (PK_DANISMAN)), SF INDEX (PK_SATISFIS))"));
    EXPECT_EQ(planOf(db, lists::dailySaleLineSumsStatement(QStringLiteral("MERKEZ"), first, last)),
              QStringLiteral("PLAN (SATISKALEM INDEX (NDXSATISKALEMISLEMTARIHI))"));
    lines.orderBy({{QStringLiteral("SK.ISLEMTARIHI")}});
    EXPECT_FALSE(lines.text().contains(QStringLiteral("Plan"), Qt::CaseInsensitive));
}

// The interest totals of every sub-account: the unpaid lines read once in
// the order of the books, whatever the options leave out.  Joined to the
// sub-accounts, the engine read each one's lines through their index, the
// lines of one lying apart (7 s of a million lines), and a look-up of each
// line's goods item by its key took twice as long as the lines alone.
TEST(PlansTest, InterestTotalsReadTheLinesOnce)
{
    TestDatabase db;
    for (const auto& [vadeli, vadesiz] : {std::pair{true, true}, {true, false}, {false, true}}) {
        collections::InterestOptions o;
        o.vadeliSatislar = vadeli;
        o.vadesizSatislar = vadesiz;
        Transaction reader(db.connection(), TransactionParams::reader());
        Query q(reader, collections::subAccountInterestLinesSql(o));
        EXPECT_EQ(q.plan().simplified(), QStringLiteral("PLAN (SK NATURAL)"));
    }
}

// The general overdue report's sale lines: a page of them customer by
// customer through the index of the numbers and the sub-accounts' lines,
// never every overdue line sorted first; the rest of a report read to its
// end in one pass over the lines in the order of the books.
TEST(PlansTest, GeneralOverdueLinesComeByCustomerOrInOneSortedPass)
{
    TestDatabase db;
    EXPECT_EQ(planOf(db, lists::generalOverdueLinesStatement(QStringLiteral("MERKEZ"))),
              QStringLiteral("PLAN (G EKHESAPVADE INDEX (IX_EKHESAPVADE_EKHESAP)) "
                             "PLAN JOIN (JOIN (M ORDER NDXMUSTERIRECORDID, E INDEX (NDXEKHESAPMUSTERI), "
                             "SK INDEX (NDXSATISKALEMEKHESAP)), ML INDEX (PK_MAL))"));
    EXPECT_EQ(planOf(db, lists::overdueLinesInBookOrderStatement()), QStringLiteral("PLAN (SK NATURAL)"));
}

// The monthly goods totals ("Aylık Mal Toplamları"): the month's lines
// grouped once through the date index, then each group's goods item by its
// key.  As a left join of the goods to the grouped lines the engine grouped
// the lines again for every goods item: two minutes over 2,000 goods.
TEST(PlansTest, MonthlyGoodsTotalsGroupTheMonthOnce)
{
    TestDatabase db;
    for (const bool onlySold : {false, true}) {
        const QString plan = planOf(db, lists::monthlySalesStatement(QDate(2026, 2, 1), QDate(2026, 2, 28),
                                                                     QStringLiteral("Hepsi"), QStringLiteral("A"),
                                                                     QStringLiteral("Hepsi"), onlySold));
        const auto grouped = plan.indexOf(QLatin1String("T K INDEX (NDXSATISKALEMISLEMTARIHI)"));
        const auto goods = plan.indexOf(QLatin1String("M INDEX (PK_MAL)"));
        EXPECT_GE(grouped, 0) << plan.toStdString();
        EXPECT_GT(goods, grouped) << plan.toStdString();
    }
}

// The procedures' statements name their plans in their text, which the
// engine follows or refuses to compile: what each must keep naming.
TEST(PlansTest, ProceduresNameTheirPlans)
{
    TestDatabase db;
    struct Case {
        const char* procedure;
        std::vector<const char*> plans;
    };
    const Case cases[] = {
        // Each customer's lines of the range by customer and due date, not
        // every line of the range once per customer through the due date.
        {"VADELI_SATIS_SATIRLARI",
         {"PLAN (SK SK INDEX (NDXSATISKALEMVADETARIHI))",
          "PLAN SORT (JOIN (JOIN (JOIN (SK SK INDEX (NDXSATISKALEMVADETARIHI), M INDEX (PK_MUSTERI)), "
          "E INDEX (PK_EKHESAP)), ML INDEX (PK_MAL)))",
          "PLAN (MUSTERI ORDER NDXMUSTERIRECORDID)",
          "PLAN SORT (JOIN (JOIN (SK SK INDEX (IX_SATISKALEM_MUSTERI_VADE), E INDEX (PK_EKHESAP)), "
          "ML INDEX (PK_MAL)))"}},
        // The group totals: the sub-accounts, their running totals and
        // overdue amounts in one order of the sub-account number, merged as
        // they come, the customer by its key; no sort of every sub-account.
        {"GRUPTOPLAM_HESAPLAR",
         {"PLAN (EKHESAPTOPLAM ORDER IX_EKHESAPTOPLAM_EKHESAP)",
          "PLAN (EKHESAPGECIKEN EKHESAPVADE ORDER IX_EKHESAPVADE_EKHESAP)", "PLAN (EKHESAP ORDER PK_EKHESAP)",
          "PLAN (MUSTERI INDEX (PK_MUSTERI))"}},
        // The balances the lists sort by: the accounts and their running
        // totals in one order, merged; no sort, join or look-up of every row;
        // the overdue amounts of the rows kept above a limit in the same order.
        {"EKHESAP_BAKIYELERI",
         {"PLAN (EKHESAPTOPLAM ORDER IX_EKHESAPTOPLAM_EKHESAP)", "PLAN (EKHESAP ORDER PK_EKHESAP)",
          "PLAN (MUSTERI INDEX (PK_MUSTERI))", "PLAN (EKHESAPGECIKEN EKHESAPVADE ORDER IX_EKHESAPVADE_EKHESAP)"}},
        {"MUSTERI_BAKIYELERI", {"PLAN (EKHESAPTOPLAM ORDER IX_EKHESAPTOPLAM_MUSTERI)", "PLAN (MUSTERI ORDER PK_MUSTERI)"}},
        // The balance lists' sums above a limit: the running totals and the
        // overdue amounts grouped straight from their indexes, in order.
        {"MUSTERILISTE_TOPLAM",
         {"PLAN (EKHESAPGECIKEN EKHESAPVADE ORDER IX_EKHESAPVADE_MUSTERI)",
          "PLAN (EKHESAPTOPLAM ORDER IX_EKHESAPTOPLAM_MUSTERI)"}},
        {"EKHESAPLISTE_TOPLAM",
         {"PLAN (EKHESAPGECIKEN EKHESAPVADE ORDER IX_EKHESAPVADE_EKHESAP)",
          "PLAN (EKHESAPTOPLAM ORDER IX_EKHESAPTOPLAM_EKHESAP)"}},
        // The sub-account list by name and number: the names' index walked,
        // not every customer sorted before the first page.
        {"EKHESAPLISTE_MUSTERILERI",
         {"PLAN (MUSTERI ORDER IX_MUSTERI_AD_SOYAD)", "PLAN (MUSTERI ORDER IX_MUSTERI_AD_SOYAD_AZALAN)"}},
        // The reports per goods item over sale dates: each item's lines of
        // the range from the goods item and date index, not every line of
        // the range sorted by goods item.
        {"GUNLUKMALKUMULATIF", {"PLAN (SATISKALEM INDEX (IX_SATISKALEM_MAL_TARIH))"}},
        {"MALLAR_MAL_MALIYET", {"PLAN (K INDEX (IX_SATISKALEM_MAL_TARIH))"}},
        // ZELP_OZEL1's stock at a date: the goods walked in Turkish name
        // order, each listed row's figures from the goods item and date
        // indexes of every stock table, whether a table has a line in the
        // part of the year from the start of its date index (a range read
        // whole would read every line since the day).
        {"MALSTOKLISTE_TARIH",
         {"PLAN (M ORDER IX_MAL_AD)", "PLAN (MALTOPLAMI INDEX (IX_MALTOPLAMI_MAL))",
          "PLAN (MALYILTOPLAMI INDEX (IX_MALYILTOPLAMI_MAL))", "PLAN (SATISKALEM INDEX (IX_SATISKALEM_MAL_TARIH))",
          "PLAN (ALISKALEM INDEX (IX_ALISKALEM_MAL_TARIH))", "PLAN (ALISGKALEM INDEX (IX_ALISGKALEM_MAL_TARIH))",
          "PLAN (SATISFATURAKALEM INDEX (IX_SATISFATURAKALEM_MAL_TARIH))",
          "PLAN (IADEKALEM INDEX (IX_IADEKALEM_MAL_TARIH))", "PLAN (ALISIADEKALEM INDEX (IX_ALISIADEKALEM_MAL_TARIH))",
          "PLAN (SATISKALEM ORDER NDXSATISKALEMISLEMTARIHI)", "PLAN (ALISKALEM ORDER NDXALISKALEMFATURATARIHI)",
          "PLAN (ALISGKALEM ORDER NDXALISGKALEMFATURATARIHI)",
          "PLAN (SATISFATURAKALEM ORDER NDXSATISFATURAKALEMFATURATARIHI)",
          "PLAN (IADEKALEM ORDER NDXIADEKALEMISLEMTARIHI)", "PLAN (ALISIADEKALEM ORDER IX_ALISIADEKALEM_TARIH)"}},
        // Whether a stock line is dated after a day: the start of each
        // table's date index.
        {"STOK_HAREKETI_SONRA",
         {"PLAN (SATISKALEM ORDER NDXSATISKALEMISLEMTARIHI)", "PLAN (ALISKALEM ORDER NDXALISKALEMFATURATARIHI)",
          "PLAN (ALISGKALEM ORDER NDXALISGKALEMFATURATARIHI)",
          "PLAN (SATISFATURAKALEM ORDER NDXSATISFATURAKALEMFATURATARIHI)",
          "PLAN (IADEKALEM ORDER NDXIADEKALEMISLEMTARIHI)", "PLAN (ALISIADEKALEM ORDER IX_ALISIADEKALEM_TARIH)"}},
        // The stock lists: the goods sorted alone, each fetched row's running
        // totals summed through their index, never all grouped before the
        // first page.
        {"MALSTOKLISTE", {"PLAN (MALTOPLAMI INDEX (IX_MALTOPLAMI_MAL))"}},
        // A goods item's batches: the return invoices' draws on its purchase
        // lines from the goods item's index, each purchase line by its key,
        // never every purchase line read.
        {"MAL_SARJ_DOKUM", {"PLAN JOIN (X INDEX (NDXALISSATISKALEMMAL), AK INDEX (PK_ALISKALEM))"}},
        // The batch overview's goods: each item's running totals by its
        // index, never every sale line and stock movement grouped.
        {"MAL_SARJ_DOKUM2",
         {"PLAN (MAL ORDER PK_MAL)", "PLAN (MALTOPLAMI INDEX (IX_MALTOPLAMI_MAL))",
          "PLAN (MALDEPOTOPLAM INDEX (IX_MALDEPOTOPLAM_MAL))"}},
    };
    for (const Case& c : cases) {
        const QString source = sourceOf(db, c.procedure);
        ASSERT_FALSE(source.isEmpty()) << c.procedure;
        for (const char* plan : c.plans)
            EXPECT_TRUE(source.contains(QLatin1String(plan))) << c.procedure << ": " << plan;
    }
    // A code every row shares is compared without its index (RECORD_CODE + 0):
    // its index would widen the read to every row of the table.
    const QRegularExpression codeByIndex(QStringLiteral("\\b(WHERE|AND|ON)\\s+(\\w+\\.)?RECORD_CODE\\s*(>|=|IN\\b)"));
    for (const char* procedure : {"EKHESAPSATISFISLERI", "MALSTOKLISTE_TARIH", "MUSTERILISTE_BAKIYEYE_GORE",
                                  "EKHESAPLISTE_BAKIYEYE_GORE", "EKHESAP_BAKIYELERI", "MUSTERI_BAKIYELERI",
                                  "GRUPTOPLAM_HESAPLAR", "EKHESAPLISTE_MUSTERILERI", "MAL_SARJ_DOKUM2"})
        EXPECT_FALSE(sourceOf(db, procedure).contains(codeByIndex)) << procedure;
}

// The critical stock list and the price list keep the procedure's order
// (name, then number) with their goods joined by key: no second sort of
// every goods item.  A title click's other order sorts.
TEST(PlansTest, CriticalStockKeepsTheProceduresOrder)
{
    TestDatabase db;
    lists::ListStatement critical = lists::stockListStatement(lists::StockList::Critical, {}, false, false);
    EXPECT_EQ(planOf(db, critical), QStringLiteral("PLAN JOIN (S NATURAL, M INDEX (PK_MAL))"));
    EXPECT_EQ(planOf(db, lists::priceListStatement({}, true)), QStringLiteral("PLAN JOIN (S NATURAL, M INDEX (PK_MAL))"));
    critical.orderBy({{QStringLiteral("S.STOK_G")}});
    EXPECT_TRUE(planOf(db, critical).startsWith(QLatin1String("PLAN SORT"))) << planOf(db, critical).toStdString();
}

// Names and codes in Turkish order come from their Turkish-order indexes,
// the first page at once, not after a sort of every row: the customer cards
// by name and by code both ways, the goods by name (the sale lines' name
// lookup, the goods card's search).
TEST(PlansTest, TurkishOrdersWalkTheirIndexes)
{
    TestDatabase db;
    using data::sql::turkishOrder;
    lists::ListStatement cards = lists::customerCardsStatement({QStringLiteral("MERKEZ"), {}, {}, {}});
    EXPECT_TRUE(planOf(db, cards).contains(QLatin1String("MUSTERI ORDER IX_MUSTERI_AD_SOYAD "))) << planOf(db, cards).toStdString();
    cards.orderBy({{turkishOrder(QStringLiteral("ID"))}});
    EXPECT_TRUE(planOf(db, cards).contains(QLatin1String("MUSTERI ORDER IX_MUSTERI_KOD "))) << planOf(db, cards).toStdString();
    cards.orderBy({{turkishOrder(QStringLiteral("ID"))}, true});
    EXPECT_TRUE(planOf(db, cards).contains(QLatin1String("MUSTERI ORDER IX_MUSTERI_KOD_AZALAN"))) << planOf(db, cards).toStdString();

    const data::Statement goods = records::searchStatement(QStringLiteral("MAL"), QStringLiteral("RECORD_NO, ADI"),
                                                           QStringLiteral("RECORD_CODE > 0"), {},
                                                           turkishOrder(QStringLiteral("ADI")));
    Transaction reader(db.connection(), TransactionParams::reader());
    Query q(reader, goods.sql);
    EXPECT_TRUE(q.plan().simplified().startsWith(QLatin1String("PLAN (MAL ORDER IX_MAL_AD"))) << q.plan().toStdString();
}

// A cash sale's own collection, found when its window opens: down the
// slip's lines to their shares. Joined plainly, the engine read every share
// of the books first (3-5 s on the benchmark books).
TEST(PlansTest, ACashSaleFindsItsCollectionDownItsOwnLines)
{
    TestDatabase db;
    Transaction reader(db.connection(), TransactionParams::reader());
    Query q(reader, sales::cashSaleCollectionSql());
    EXPECT_EQ(q.plan().simplified(),
              QStringLiteral("PLAN JOIN (K INDEX (NDXSATISKALEMSATISFIS), T INDEX (NDXTAHSILATKALEMSATISKALEM))"));
}
