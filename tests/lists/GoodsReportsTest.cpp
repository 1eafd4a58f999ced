// The goods reports' figures on books worked out by hand: one goods item with
// an opening stock, two purchases at different prices, order purchases,
// invoice, cash-register and slip sales, returns both ways and a transfer;
// its stock on both tracks, its average, FIFO and LIFO cost to the cent
// today and at a date before the second purchase; goods and group totals;
// the profit of one sale; the monthly and invoice totals per goods item.
#include "GoodsBooks.h"

#include "lists/engine/DailyReportReads.h"
#include "lists/engine/GoodsReportReads.h"
#include "platform/text/Money.h"

#include <gtest/gtest.h>

using namespace lists;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionParams;

namespace {

class GoodsReportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        books.fill();
        firma = books.firma;
        a = books.a;
        b = books.b;
        c = books.c;
    }

    // The rows of a statement, by field.
    std::vector<std::map<QString, QVariant>> rows(const ListStatement& s)
    {
        Transaction tr(db.connection(), TransactionParams::reader());
        Query q(tr, s.text());
        for (auto it = s.parameters().cbegin(); it != s.parameters().cend(); ++it)
            q.bind(it.key(), it.value());
        std::vector<std::map<QString, QVariant>> out;
        for (q.exec(); !q.eof(); q.next()) {
            std::map<QString, QVariant> row;
            for (int i = 0; i < q.columnCount(); ++i)
                row[q.columnName(i)] = q.value(i);
            out.push_back(row);
        }
        return out;
    }

    std::map<QString, QVariant> procedureRow(const QString& sql)
    {
        return rows(ListStatement(sql)).at(0);
    }

    testsupport::TestDatabase db;
    GoodsBooks books{db};
    int firma = 0, a = 0, b = 0, c = 0;
};

TEST_F(GoodsReportsTest, StockListOnBothTracks)
{
    const auto list = rows(stockListStatement(StockList::Stock, {}, false));
    ASSERT_EQ(list.size(), 3u);   // by name
    const auto& r = list[0];
    EXPECT_EQ(r.at("MALADI"), "Altın");
    EXPECT_EQ(r.at("DEVIR_R").toDouble(), 10);
    EXPECT_EQ(r.at("DEVIR_G").toDouble(), 2);
    EXPECT_EQ(r.at("ALIS_R").toDouble(), 30);
    EXPECT_EQ(r.at("ALIS_G").toDouble(), 4);
    EXPECT_EQ(r.at("SATIS_R").toDouble(), 15);   // invoice 12 + cash register 3
    EXPECT_EQ(r.at("SATIS_G").toDouble(), 5);    // the carried-over line is left out
    EXPECT_EQ(r.at("IADE_R").toDouble(), 2);
    EXPECT_EQ(r.at("IADE_G").toDouble(), 1);
    EXPECT_EQ(r.at("G_IADE").toDouble(), 1);
    EXPECT_EQ(r.at("STOK_R").toDouble(), 23);    // 10 + 30 - 15 - 2
    EXPECT_EQ(r.at("STOK_G").toDouble(), 38);    // 10 + 2 + 30 + 4 - 5 - 1 - 2
    EXPECT_EQ(list[1].at("STOK_R").toDouble(), 4);
    EXPECT_EQ(list[2].at("STOK_R").toDouble(), 0);

    // Filters: firm, group; leaving out zero stock.
    EXPECT_EQ(rows(stockListStatement(StockList::Stock, {firma, "Hepsi", "Hepsi"}, false)).size(), 2u);
    EXPECT_EQ(rows(stockListStatement(StockList::Stock, {{}, "ILAC", "Hepsi"}, true)).size(), 1u);
    EXPECT_EQ(rows(stockListStatement(StockList::Net, {{}, "Hepsi", "SERA"}, true)).size(), 2u);
    // The stock beside a sale: invoiced stock above 0.
    EXPECT_EQ(rows(stockOnHandStatement()).size(), 2u);

    // The cost procedures value the same invoiced stock.
    EXPECT_EQ(procedureRow(QStringLiteral("Select * From MALMALIYET(%1)").arg(a)).at("STOKMIKTAR").toDouble(), 23);
}

TEST_F(GoodsReportsTest, CriticalStockComparesTheLevelWithTheNetStock)
{
    books::set(db, "MAL", a, {{"KRITIKSEVIYE", 38.0}});   // equal: listed
    books::set(db, "MAL", b, {{"KRITIKSEVIYE", 2.0}});    // 2 < 3: not
    // Cemre: level 0, net stock 0: listed only without "levels only".
    auto names = [&](bool onlyWithLevel) {
        QStringList out;
        for (const auto& r : rows(stockListStatement(StockList::Critical, {}, false, onlyWithLevel)))
            out << r.at("MALADI").toString();
        return out;
    };
    EXPECT_EQ(names(false), (QStringList{"Altın", "Cemre"}));
    EXPECT_EQ(names(true), (QStringList{"Altın"}));
}

// Every stock list gives the goods in Turkish order of their names, the
// critical one and the price list too (their rows joined and filtered, not
// sorted again); a goods item
// without running totals has its opening stock alone.
TEST_F(GoodsReportsTest, StockListsInTurkishOrderWithOpeningStockAlone)
{
    const int d = books.goods(4, "Çapa", firma, "GUBRE", 7, 1, 0, 1);
    books.goods(5, "Dere", 0, "GUBRE", 0, 0, 2, 1);
    books::set(db, "MAL", b, {{"KRITIKSEVIYE", 5.0}});
    books::set(db, "MAL", d, {{"KRITIKSEVIYE", 9.0}});
    auto listed = [&](StockList kind) {
        QStringList out;
        for (const auto& r : rows(stockListStatement(kind, {}, false)))
            out << r.at("MALADI").toString() + u' ' + QString::number(r.at("STOK_R").toDouble()) + u' '
                       + QString::number(r.at("STOK_G").toDouble()) + u' ' + QString::number(r.at("ALIS_R").toDouble());
        return out;
    };
    EXPECT_EQ(listed(StockList::Stock),
              (QStringList{"Altın 23 38 30", "Bereket 4 3 4", "Cemre 0 0 0", "Çapa 7 7 0", "Dere 0 2 0"}));
    EXPECT_EQ(listed(StockList::Critical), (QStringList{"Bereket 4 3 4", "Cemre 0 0 0", "Çapa 7 7 0"}));
    QStringList prices;
    for (const auto& r : rows(priceListStatement({}, false)))
        prices << r.at("ADI").toString();
    EXPECT_EQ(prices, (QStringList{"Altın", "Bereket", "Cemre", "Çapa", "Dere"}));
}

TEST_F(GoodsReportsTest, WarehouseSpreadFollowsTheTransfer)
{
    const auto list = rows(warehouseSpreadStatement(a));
    ASSERT_EQ(list.size(), 2u);
    // Warehouse 2 holds what came over; warehouse 1 also has the slip
    // sales' out-movements the database makes.
    EXPECT_EQ(list[1].at("DEPOADI"), "Yan Depo");
    EXPECT_EQ(list[1].at("STOK").toDouble(), 6);
}

TEST_F(GoodsReportsTest, CostsByAverageFifoAndLifoTodayAndAtADate)
{
    // Today: 10 at 5.00, 20 at 6.00, 10 at 7.50; 23 in stock.
    auto gross = procedureRow(QStringLiteral("Select * From MALMALIYET(%1)").arg(a));
    EXPECT_DOUBLE_EQ(gross.at("ORTMALIYET").toDouble(), 245.0 / 40);           // 6.125
    EXPECT_NEAR(gross.at("FIFOMALIYET").toDouble(), 6.65, 0.005);               // (75 + 78) / 23
    EXPECT_NEAR(gross.at("LIFOMALIYET").toDouble(), 5.57, 0.005);               // (50 + 78) / 23
    auto net = procedureRow(QStringLiteral("Select * From NETMALMALIYET(%1)").arg(a));
    EXPECT_DOUBLE_EQ(net.at("ORTMALIYET").toDouble(), 236.0 / 40);              // 5.90
    EXPECT_NEAR(net.at("FIFOMALIYET").toDouble(), 6.35, 0.005);                 // (72 + 74.1) / 23
    EXPECT_NEAR(net.at("LIFOMALIYET").toDouble(), 5.40, 0.005);                 // (50 + 74.1) / 23
    auto g = procedureRow(QStringLiteral("Select * From MALGMALIYET(%1)").arg(a));
    EXPECT_DOUBLE_EQ(g.at("ORTMALIYET").toDouble(), 6.125);
    EXPECT_DOUBLE_EQ(g.at("NETORTMALIYET").toDouble(), 5.9);

    // At 28.02, before the second purchase and the cash-register sale:
    // 10 + 20 - 12 - 2 = 16 in stock.
    auto at = procedureRow(QStringLiteral("Select * From MALMALIYETDONEMSEL('2026-02-28', %1)").arg(a));
    EXPECT_DOUBLE_EQ(at.at("STOKMIKTAR").toDouble(), 16);
    EXPECT_NEAR(at.at("ORTMALIYET").toDouble(), 5.67, 0.005);                   // 170 / 30
    EXPECT_DOUBLE_EQ(at.at("FIFOMALIYET").toDouble(), 6.0);                     // 16 of the purchase
    EXPECT_DOUBLE_EQ(at.at("LIFOMALIYET").toDouble(), 5.375);                   // (50 + 36) / 16
    auto atNet = procedureRow(QStringLiteral("Select * From MALNETMALIYETDONEMSEL('2026-02-28', %1)").arg(a));
    EXPECT_DOUBLE_EQ(atNet.at("FIFOMALIYET").toDouble(), 5.7);
}

TEST_F(GoodsReportsTest, CostListsPickTheMethodAddVatAndTotal)
{
    Transaction tr(db.connection(), TransactionParams::reader());
    // Altın by average (6.125 x 23), Bereket by FIFO (100 x 4), Cemre no stock.
    GrossNetCosts costs = readStockCosts(tr, {}, false, false);
    ASSERT_EQ(costs.gross.rows.size(), 2u);
    EXPECT_EQ(costs.gross.rows[0].tur, "ORT");
    EXPECT_DOUBLE_EQ(costs.gross.rows[0].toplam, 6.125 * 23);
    EXPECT_EQ(costs.gross.rows[1].tur, "FIFO");
    EXPECT_DOUBLE_EQ(costs.gross.total, 140.88 + 400);   // the rows as shown: 140,875 at its cents
    EXPECT_DOUBLE_EQ(costs.net.rows[0].toplam, 5.9 * 23);

    // With VAT 18 the unit cost goes to the cent: 6.125 x 1.18 = 7.2275 -> 7.23.
    costs = readStockCosts(tr, {firma, "ILAC", "Hepsi"}, true, false);
    ASSERT_EQ(costs.gross.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(*costs.gross.rows[0].birim, 7.23);
    EXPECT_DOUBLE_EQ(costs.gross.total, 7.23 * 23);
    EXPECT_DOUBLE_EQ(costWithVat(10.125, 18, true), 11.95);
    EXPECT_DOUBLE_EQ(costWithVat(10.125, 18, false), 10.125);

    // An unknown method: stock shown, no unit cost, nothing added.
    books::set(db, "MAL", b, {{"MALIYETTIPI", 0}});
    Transaction tr2(db.connection(), TransactionParams::reader());
    costs = readStockCosts(tr2, {}, false, false);
    EXPECT_FALSE(costs.gross.rows[1].birim.has_value());
    EXPECT_EQ(costs.gross.rows[1].tur, "");
    EXPECT_DOUBLE_EQ(costs.gross.total, 140.88);

    // The net stock cost list values STOK_G (38) at the two averages.
    costs = readNetStockCosts(tr2, {}, false);
    ASSERT_EQ(costs.gross.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(costs.gross.rows[0].stok, 38);
    EXPECT_DOUBLE_EQ(costs.gross.rows[0].toplam, 38 * 6.125);
    EXPECT_DOUBLE_EQ(costs.net.rows[0].toplam, 38 * 5.9);

    // The periodic list at 28.02 by LIFO for every goods item.
    CostList period = readPeriodCosts(tr2, {}, QDate(2026, 2, 28), CostMethod::Lifo, false, false);
    ASSERT_EQ(period.rows.size(), 2u);
    EXPECT_EQ(period.rows[0].tur, "LIFO");
    EXPECT_DOUBLE_EQ(period.rows[0].toplam, 86);
    EXPECT_DOUBLE_EQ(period.total, 86 + 400);
}

TEST_F(GoodsReportsTest, GroupTotalsSumToTheGoodsTotals)
{
    const auto goods = rows(goodsTotalsStatement(1, QStringLiteral("ILAC"), QStringLiteral("MERKEZ"), false));
    ASSERT_EQ(goods.size(), 2u);
    const auto& altin = goods[0];
    EXPECT_EQ(altin.at("T_ADET").toDouble(), 105);    // the carried-over line is a sale too
    EXPECT_EQ(altin.at("T_SATIS").toDouble(), 153);
    EXPECT_EQ(altin.at("VADEFARKI").toDouble(), 3);
    EXPECT_EQ(altin.at("T_TAHSILAT").toDouble(), 20);
    EXPECT_EQ(altin.at("BAKIYE").toDouble(), 133);
    EXPECT_EQ(altin.at("GECIKEN").toDouble(), 133);   // both due 20.02.2026
    EXPECT_EQ(goods[1].at("T_ADET").toDouble(), 0);
    EXPECT_EQ(rows(goodsTotalsStatement(1, QStringLiteral("ILAC"), QStringLiteral("MERKEZ"), true)).size(), 1u);

    for (int grouping : {0, 1, 2}) {
        double satis = 0, bakiye = 0, kSatis = 0;
        int malSayisi = 0;
        for (const auto& r : rows(goodsGroupTotalsStatement(grouping, QStringLiteral("MERKEZ")))) {
            satis += r.at("T_SATIS").toDouble();
            kSatis += r.at("K_SATIS").toDouble();
            bakiye += r.at("BAKIYE").toDouble();
            malSayisi += r.at("MAL_SAYISI").toInt();
        }
        EXPECT_EQ(satis, 303) << grouping;
        EXPECT_EQ(kSatis, 150) << grouping;
        EXPECT_EQ(bakiye, 133) << grouping;
        EXPECT_EQ(malSayisi, 3) << grouping;
    }
    const auto firms = rows(goodsGroupTotalsStatement(2, QStringLiteral("MERKEZ")));
    ASSERT_EQ(firms.size(), 2u);
    EXPECT_EQ(firms[1].at("GRUP_ADI"), "Toros Tarım");
    EXPECT_EQ(firms[1].at("GRUP_REC").toInt(), firma);
    EXPECT_EQ(rows(goodsTotalsStatement(3, QString::number(firma), QStringLiteral("MERKEZ"), false)).size(), 2u);
    // Another branch has no sales.
    for (const auto& r : rows(goodsGroupTotalsStatement(0, QStringLiteral("ŞUBE2"))))
        EXPECT_EQ(r.at("T_SATIS").toDouble(), 0);
}

TEST_F(GoodsReportsTest, ProfitOfOneSale)
{
    // Only the sale of 10.02: 5 at 10 (50 + 3 interest), 20 collected,
    // discount 2; cost 5 x 6.125 gross and 5 x 5.90 net.
    const QDate day(2026, 2, 10);
    const auto lines = rows(profitStatement(ProfitBy::Date, day, day, false));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("TOPLAM").toDouble(), 50);
    EXPECT_EQ(lines[0].at("VADE_FARKI").toDouble(), 3);
    EXPECT_EQ(lines[0].at("MALIYET_TOPLAM").toDouble(), 30.62);   // 30,625 at its cents
    EXPECT_EQ(lines[0].at("NET_MALIYET_TOPLAM").toDouble(), 29.5);

    const ListStatement perGoodsOfTheDay = profitStatement(ProfitBy::Goods, day, day, false);
    ListStatement withSums(perGoodsOfTheDay.textWithRowTotals(profitSumFields(ProfitBy::Goods)));
    for (auto it = perGoodsOfTheDay.parameters().cbegin(); it != perGoodsOfTheDay.parameters().cend(); ++it)
        withSums.bind(it.key(), it.value());
    const auto row = rows(withSums).at(0);
    const ProfitSums sums = profitSums(ProfitBy::Goods, [&](const QString& c) { return row.at(c).toDouble(); });
    EXPECT_EQ(sums.satis, 50);
    EXPECT_EQ(sums.vadeFarki, 3);
    EXPECT_EQ(sums.odenen, 20);
    EXPECT_EQ(sums.iskonto, 2);
    // The cost at its cents, as the line by date shows it: 30,62.
    EXPECT_DOUBLE_EQ(sums.brutMaliyet, 30.62);
    const ProfitColumn brut = profitColumn(sums, sums.brutMaliyet);
    EXPECT_NEAR(brut.fark, 19.38, 1e-9);
    EXPECT_NEAR(*brut.oran, 63.292, 0.001);
    EXPECT_NEAR(brut.netFark, 20.38, 1e-9);

    // The grouped procedures: one customer (the walk-in 0) and one goods
    // item; "collected only" keeps the line, a range without sales is empty.
    {
        Transaction tr(db.connection(), TransactionParams::reader());
        EXPECT_EQ(readProfitPerCustomer(tr, day, day, true).size(), 1u);
    }
    const auto perGoods = rows(profitStatement(ProfitBy::Goods, QDate(2026, 2, 1), QDate(2026, 2, 28), true));
    ASSERT_EQ(perGoods.size(), 2u);   // the carried-over line has nothing collected
    EXPECT_NEAR(perGoods[0].at("GMALIYET_YUZ").toDouble(), 63.292, 0.001);
    EXPECT_TRUE(rows(profitStatement(ProfitBy::Date, QDate(2025, 1, 1), QDate(2025, 1, 2), false)).empty());
}

TEST_F(GoodsReportsTest, ProfitByDateAndCustomerCarryEachGoodsItemsCost)
{
    // February: Altın (6.125 gross, 5.90 net) on 10.02 and 11.02, Bereket
    // (100) on 12.02; the Bereket line moves to customer Ali Veli.
    const int ali = books::customer(db, {{"RECORD_ID", 501}, {"ADI", "Ali"}, {"SOYADI", "Veli"}, {"GRUP1", "SEBZE"},
                                         {"SEHIR", "ANTALYA"}});
    const int bereket =
        db.scalar(QStringLiteral("SELECT RECORD_NO FROM SATISKALEM WHERE MALRECORDNO = %1").arg(b)).toInt();
    books::set(db, "SATISKALEM", bereket, {{"MUSTERIRECORDNO", ali}});
    const QDate first(2026, 2, 1), last(2026, 2, 28);
    struct Line {
        const char* mal;
        QDate day;
        double adet, maliyet, netMaliyet;
    };
    const std::vector<Line> expected{{"Altın", QDate(2026, 2, 10), 5, 6.125, 5.90},
                                     {"Altın", QDate(2026, 2, 11), 100, 6.125, 5.90},
                                     {"Bereket", QDate(2026, 2, 12), 1, 100, 100}};
    const auto lines = rows(profitStatement(ProfitBy::Date, first, last, false));
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].at("MAL_ADI").toString(), QString::fromUtf8(expected[i].mal)) << i;
        EXPECT_EQ(lines[i].at("SATIS_TARIH").toDate(), expected[i].day) << i;
        EXPECT_DOUBLE_EQ(lines[i].at("MALIYET").toDouble(), expected[i].maliyet) << i;
        // A line's cost at its cents, as the row shows it and the summary adds it.
        EXPECT_DOUBLE_EQ(lines[i].at("MALIYET_TOPLAM").toDouble(),
                         platform::text::roundCents(expected[i].adet * expected[i].maliyet)) << i;
        EXPECT_NEAR(lines[i].at("NET_MALIYET_TOPLAM").toDouble(),
                    platform::text::roundCents(expected[i].adet * expected[i].netMaliyet), 1e-9) << i;
    }

    // Per customer, by name: Ali Veli with Bereket, the walk-in customer 0
    // ("Peşin Satış") with both Altın lines; collected only, the 11.02 line
    // drops out.
    Transaction reader(db.connection(), TransactionParams::reader());
    const auto customers = readProfitPerCustomer(reader, first, last, false);
    ASSERT_EQ(customers.size(), 2u);
    EXPECT_EQ(customers[0].musteriAdi, QStringLiteral("Ali Veli"));
    EXPECT_EQ(customers[0].musRecNo, ali);
    EXPECT_DOUBLE_EQ(customers[0].maliyetToplam, 100);
    EXPECT_DOUBLE_EQ(customers[0].odenen, 150);
    EXPECT_DOUBLE_EQ(customers[0].maliyetYuz.value_or(-1), 50);
    EXPECT_EQ(customers[1].musteriAdi, QStringLiteral("Peşin Satış"));
    EXPECT_EQ(customers[1].musRecNo, 0);
    EXPECT_DOUBLE_EQ(customers[1].toplam, 150);
    EXPECT_DOUBLE_EQ(customers[1].adet, 105);
    EXPECT_DOUBLE_EQ(customers[1].maliyetToplam, 643.12);   // 30,62 + 612,50: each line at its cents
    EXPECT_NEAR(customers[1].netMaliyetToplam, 105 * 5.90, 1e-9);

    const auto collected = readProfitPerCustomer(reader, first, last, true);
    ASSERT_EQ(collected.size(), 2u);
    EXPECT_DOUBLE_EQ(collected[1].maliyetToplam, 30.62);
    EXPECT_EQ(rows(profitStatement(ProfitBy::Date, first, last, true)).size(), 2u);

    // The summary's sums, read on their own, are the sums of the listed
    // lines as shown (each at its cents), with and without "Tahsilatlıları
    // Listele".
    for (const bool collectedOnly : {false, true}) {
        ProfitSums listed;
        for (const auto& line : rows(profitStatement(ProfitBy::Date, first, last, collectedOnly))) {
            const auto shown = [&](const char* field) { return platform::text::roundCents(line.at(field).toDouble()); };
            listed.satis += shown("TOPLAM");
            listed.vadeFarki += shown("VADE_FARKI");
            listed.odenen += shown("ODENEN");
            listed.netMaliyet += shown("NET_MALIYET_TOPLAM");
            listed.brutMaliyet += shown("MALIYET_TOPLAM");
            listed.iskonto += shown("ISKONTO");
        }
        Transaction tr(db.connection(), TransactionParams::reader());
        const ProfitSums read = readProfitDateSums(tr, first, last, collectedOnly);
        EXPECT_NEAR(read.satis, listed.satis, 1e-9) << collectedOnly;
        EXPECT_NEAR(read.vadeFarki, listed.vadeFarki, 1e-9) << collectedOnly;
        EXPECT_NEAR(read.odenen, listed.odenen, 1e-9) << collectedOnly;
        EXPECT_NEAR(read.netMaliyet, listed.netMaliyet, 1e-9) << collectedOnly;
        EXPECT_NEAR(read.brutMaliyet, listed.brutMaliyet, 1e-9) << collectedOnly;
        EXPECT_NEAR(read.iskonto, listed.iskonto, 1e-9) << collectedOnly;
        EXPECT_GT(read.brutMaliyet, 0) << collectedOnly;
    }
}

TEST(ProfitSummary, RatiosOverTheCostAndNoneOverNoCost)
{
    const ProfitSums s{1000, 30, 0, 750, 800, 20};
    const ProfitColumn brut = profitColumn(s, s.brutMaliyet);
    EXPECT_DOUBLE_EQ(brut.fark, 200);
    EXPECT_DOUBLE_EQ(*brut.oran, 25);
    EXPECT_DOUBLE_EQ(brut.iskontolu, 180);
    EXPECT_DOUBLE_EQ(brut.vadeFarkli, 230);
    EXPECT_DOUBLE_EQ(brut.netFark, 210);
    EXPECT_DOUBLE_EQ(*brut.netOran, 26.25);
    const ProfitColumn net = profitColumn(s, s.netMaliyet);
    EXPECT_NEAR(*net.oran, 33.33, 0.005);
    EXPECT_NEAR(*net.netOran, 34.67, 0.005);
    const ProfitColumn none = profitColumn(ProfitSums{}, 0);
    EXPECT_FALSE(none.oran.has_value());
    EXPECT_FALSE(none.netOran.has_value());
}

TEST(MonthTable, FebruaryByTheCalendar)
{
    EXPECT_EQ(monthLastDay(2024, 2), QDate(2024, 2, 29));
    EXPECT_EQ(monthLastDay(2100, 2), QDate(2100, 2, 28));   // no 29.02.2100
    EXPECT_EQ(monthLastDay(2000, 2), QDate(2000, 2, 29));
    EXPECT_EQ(monthLastDay(2026, 2), QDate(2026, 2, 28));
    EXPECT_EQ(monthLastDay(2026, 12), QDate(2026, 12, 31));
    EXPECT_EQ(goodsFilterPrefix("Toros", "ILAC", "Hepsi"), "Toros Ait , ILAC");
    EXPECT_EQ(goodsFilterPrefix("", "Hepsi", "SERA"), "SERA");
}

TEST_F(GoodsReportsTest, MonthlyAndInvoiceTotalsPerGoodsItem)
{
    // February's slip sales of customers that exist: the walk-in row 0.
    auto sales = rows(monthlySalesStatement(QDate(2026, 2, 1), QDate(2026, 2, 28), "Hepsi", "Hepsi", "Hepsi", false));
    ASSERT_EQ(sales.size(), 3u);   // every live goods item, by number
    EXPECT_EQ(sales[0].at("SATISADET").toDouble(), 105);
    EXPECT_EQ(sales[1].at("ORTALAMAFIYAT").toDouble(), 150);
    EXPECT_EQ(sales[2].at("SATISADET").toDouble(), 0);
    EXPECT_EQ(rows(monthlySalesStatement(QDate(2026, 2, 1), QDate(2026, 2, 28), "Hepsi", "Hepsi", "Hepsi", true))
                  .size(),
              2u);

    // January: Altın and Bereket invoiced, February: Altın on order only.
    EXPECT_EQ(rows(monthlyPurchasesStatement(0, QDate(2026, 1, 1), QDate(2026, 1, 31))).size(), 2u);
    EXPECT_TRUE(rows(monthlyPurchasesStatement(0, QDate(2026, 2, 1), QDate(2026, 2, 28))).empty());
    const auto both = rows(monthlyPurchasesStatement(2, QDate(2026, 2, 1), QDate(2026, 2, 28)));
    ASSERT_EQ(both.size(), 1u);
    EXPECT_EQ(both[0].at("ORTALAMA").toDouble(), 6);

    // Invoice totals: quantity x unit price whatever the discount; return
    // invoices on no tab; the running numbers per tab.
    const auto alis = rows(invoiceTotalsStatement(0, {}, {}, {}));
    ASSERT_EQ(alis.size(), 2u);
    EXPECT_EQ(alis[0].at("SAYI").toInt(), 1);
    EXPECT_EQ(alis[1].at("SAYI").toInt(), 2);
    EXPECT_EQ(alis[0].at("TOPLAM").toDouble(), 195);   // 20 x 6 + 10 x 7.5 at the list price
    const auto satis = rows(invoiceTotalsStatement(1, {}, {}, {}));
    ASSERT_EQ(satis.size(), 1u);
    EXPECT_EQ(satis[0].at("ADET").toDouble(), 12);
    EXPECT_EQ(satis[0].at("TOPLAM").toDouble(), 120);
    EXPECT_EQ(rows(invoiceTotalsStatement(2, {}, {}, {})).at(0).at("ADET").toDouble(), 3);
    EXPECT_TRUE(rows(invoiceTotalsStatement(2, {}, QDate(2026, 2, 1), QDate(2026, 2, 28))).empty());
    EXPECT_TRUE(rows(invoiceTotalsStatement(0, {firma, "GUBRE", "Hepsi"}, QDate(2026, 3, 1), QDate(2026, 3, 31)))
                    .empty());
}

TEST_F(GoodsReportsTest, ProfitPerCustomerSummedInTheProgramAsTheEnginesProcedure)
{
    // Names that only the Turkish order tells apart (Ç after C, I before İ,
    // Ş after S, case), one with a blank at its end, two customers of one
    // name, several lines and goods items each, some without a discount
    // (NULL); the program's rows are the
    // engine's procedure's, in its order, figure for figure.
    const char* names[][2] = {{"Çetin", "Ak"}, {"Cem", "Öz"}, {"cem", "öz"}, {"İlker", "Us"}, {"Ilgın", "Su"},
                              {"Şule", "Ta"}, {"Sude", "Ta"}, {"Zeki", ""},  {"Cem", "Öz"}};
    const QDate first(2026, 3, 1), last(2026, 3, 31);
    int id = 600;
    for (const auto& n : names) {
        const int customer = books::customer(db, {{"RECORD_ID", ++id}, {"ADI", n[0]}, {"SOYADI", n[1]}});
        for (const int mal : {a, b, c})
            books::saleLine(db, {{"MUSTERIRECORDNO", customer}, {"MALRECORDNO", mal}, {"ISLEMTARIHI", first.addDays(id % 9)},
                                 {"ADET", 1.5 + id % 4}, {"TOPLAM", 10.0 * id + mal}, {"VADEFARKITOPLAMI", 1.25},
                                 {"TAHSILATTOPLAMI", id % 2 ? 3.0 : 0.0},
                                 {"ISKONTO", id % 3 ? QVariant(0.5) : QVariant()}});
    }
    for (const bool collectedOnly : {false, true}) {
        Transaction tr(db.connection(), TransactionParams::reader());
        const auto program = readProfitPerCustomer(tr, first, last, collectedOnly);
        const auto engine = rows(ListStatement::procedure(
            QStringLiteral("MUSTERI_MAL_MALIYET"),
            {{QStringLiteral("ILK"), first}, {QStringLiteral("SON"), last}, {QStringLiteral("TAHSILATLI"), collectedOnly ? 1 : 0}}));
        ASSERT_EQ(program.size(), engine.size()) << collectedOnly;
        ASSERT_EQ(program.size(), collectedOnly ? 5u : 9u);
        for (size_t i = 0; i < program.size(); ++i) {
            const auto& p = program[i];
            const auto& e = engine[i];
            EXPECT_EQ(p.musteriAdi, e.at("MUSTERI_ADI").toString()) << i;
            EXPECT_EQ(p.musRecNo, e.at("MUS_REC_NO").toInt()) << i;
            EXPECT_NEAR(p.toplam, e.at("GTOPLAM").toDouble(), 1e-9) << i;
            EXPECT_NEAR(p.vadeFarki, e.at("GVADE_FARKI").toDouble(), 1e-9) << i;
            EXPECT_NEAR(p.odenen, e.at("GODENEN").toDouble(), 1e-9) << i;
            EXPECT_NEAR(p.adet, e.at("GADET").toDouble(), 1e-9) << i;
            EXPECT_NEAR(p.iskonto, e.at("GISKONTO").toDouble(), 1e-9) << i;
            EXPECT_NEAR(p.maliyetToplam, e.at("GMALIYET_TOPLAM").toDouble(), 1e-9) << i;
            EXPECT_NEAR(p.netMaliyetToplam, e.at("GNET_MALIYET_TOPLAM").toDouble(), 1e-9) << i;
            EXPECT_EQ(p.maliyetYuz.has_value(), !e.at("GMALIYET_YUZ").isNull()) << i;
            EXPECT_NEAR(p.maliyetYuz.value_or(0), e.at("GMALIYET_YUZ").toDouble(), 1e-9) << i;
            EXPECT_NEAR(p.netMaliyetYuz.value_or(0), e.at("GNET_MALIYET_YUZ").toDouble(), 1e-9) << i;
        }
        if (!collectedOnly) {
            std::vector<QString> order;
            for (const auto& p : program)
                order.push_back(p.musteriAdi);
            EXPECT_EQ(order, (std::vector<QString>{"cem öz", "Cem Öz", "Cem Öz", "Çetin Ak", "Ilgın Su", "İlker Us",
                                                   "Sude Ta", "Şule Ta", "Zeki "}));
        }
    }
}

TEST_F(GoodsReportsTest, ProfitPerCustomerNamesAsItsReaderSeesThem)
{
    // Customers without a name and a line whose customer row is gone come
    // first, by number among themselves, then the names in order.  The
    // names are those the reader sees: a reader of committed rows the
    // committed ones, a transaction that renamed a customer its own change.
    const QDate day(2026, 4, 6);
    const int blank = books::customer(db, {{"ADI", ""}, {"SOYADI", ""}});
    const int gone = books::customer(db, {{"ADI", "Silinen"}, {"SOYADI", "Kayıt"}});
    const int spaces = books::customer(db, {{"ADI", " "}, {"SOYADI", ""}});
    const int ali = books::customer(db, {{"ADI", "Ali"}, {"SOYADI", "Can"}});
    ASSERT_TRUE(blank < gone && gone < spaces);
    for (const int customer : {ali, spaces, gone, blank})
        books::saleLine(db, {{"MUSTERIRECORDNO", customer}, {"MALRECORDNO", a}, {"ISLEMTARIHI", day},
                             {"ADET", 2.0}, {"TOPLAM", 30.0}, {"VADEFARKITOPLAMI", 0.0}});
    db.exec(QStringLiteral("DELETE FROM MUSTERI WHERE RECORD_NO = %1").arg(gone));

    using Listed = std::vector<std::pair<int, QString>>;
    const auto listed = [&](platform::db::ReadHandle reader) {
        Listed out;
        for (const ProfitCustomer& c : readProfitPerCustomer(reader, day, day, false)) {
            EXPECT_EQ(c.toplam, 30) << c.musRecNo;
            EXPECT_EQ(c.adet, 2) << c.musRecNo;
            out.emplace_back(c.musRecNo, c.musteriAdi);
        }
        return out;
    };
    const Listed committed{{blank, " "}, {gone, ""}, {spaces, "  "}, {ali, "Ali Can"}};
    {
        Transaction reader(db.connection(), TransactionParams::reader());
        EXPECT_EQ(listed(reader), committed);
    }
    Transaction writer(db.connection());
    Query(writer, QStringLiteral("UPDATE MUSTERI SET ADI = 'Zafer' WHERE RECORD_NO = :R")).bind("R", blank).execute();
    EXPECT_EQ(listed(writer), (Listed{{gone, ""}, {spaces, "  "}, {ali, "Ali Can"}, {blank, "Zafer "}}));
    Transaction reader(db.connection(), TransactionParams::reader());
    EXPECT_EQ(listed(reader), committed);
}

}  // namespace

// Books of half-kuruş lines in May: Altın 3 x 250,55 and twice 0,75 x 250,55
// (187,9125: 187,91), Bereket twice 2,5 x 65,45 (163,625: 163,62), one of
// them with 163,62 collected; a return of a third of 65,45 twice. Every
// goods report adds the lines as their lists show them (1.127,47 and
// 327,24, where their exact sums are 1.127,475 and 327,25), the profit
// analyses by date, customer and goods give one figure, and an average
// price is the price the goods were sold at.
TEST_F(GoodsReportsTest, EveryGoodsReportAddsTheLinesAsShown)
{
    const QDate first(2026, 5, 1), last(2026, 5, 31);
    for (double adet : {3.0, 0.75, 0.75})
        books.sale(a, "2026-05-04", adet, 250.55, adet * 250.55, 0, 0, 0, "2026-05-20", 0, 0);
    books.sale(b, "2026-05-05", 2.5, 65.45, 2.5 * 65.45, 0, 163.62, 0, "2026-05-20", 0, 0);
    books.sale(b, "2026-05-06", 2.5, 65.45, 2.5 * 65.45, 0, 0, 0, "2026-05-20", 0, 0);
    for (int i = 0; i < 2; ++i)
        books::returnLine(db, {{"IADEFISRECORDNO", 1}, {"MALRECORDNO", b}, {"ISLEMTARIHI", QDate(2026, 5, 7)},
                               {"ADET", 1.0 / 3}, {"FIYAT", 65.45}, {"TUTAR", 65.45 / 3}});
    using platform::text::toCents;
    const qint64 altin = 112747, bereket = 32724;

    // Per goods item: the daily goods totals, the monthly goods totals and
    // the profit per goods.
    const auto daily = rows(dailyGoodsTotalsStatement(first, last, "MERKEZ"));
    ASSERT_EQ(daily.size(), 2u);
    EXPECT_EQ(toCents(daily[0].at("SATIS_TOPLAM").toDouble()), altin);
    EXPECT_EQ(toCents(daily[1].at("SATIS_TOPLAM").toDouble()), bereket);
    EXPECT_EQ(toCents(daily[1].at("SATIS_ODENEN").toDouble()), 16362);
    EXPECT_EQ(toCents(daily[1].at("SATIS_KALAN").toDouble()), 16362);
    EXPECT_NEAR(daily[0].at("SATIS_ORTALA").toDouble(), 250.55, 1e-9);
    EXPECT_NEAR(daily[1].at("SATIS_ORTALA").toDouble(), 65.45, 1e-9);
    const auto monthly = rows(monthlySalesStatement(first, last, "Hepsi", "Hepsi", "Hepsi", true));
    ASSERT_EQ(monthly.size(), 2u);
    EXPECT_EQ(toCents(monthly[0].at("TOPLAM").toDouble()), altin);
    EXPECT_EQ(toCents(monthly[1].at("TOPLAM").toDouble()), bereket);
    EXPECT_NEAR(monthly[0].at("ORTALAMAFIYAT").toDouble(), 250.55, 1e-9);
    const auto perGoods = rows(profitStatement(ProfitBy::Goods, first, last, false));
    ASSERT_EQ(perGoods.size(), 2u);
    EXPECT_EQ(toCents(perGoods[0].at("GTOPLAM").toDouble()), altin);
    EXPECT_EQ(toCents(perGoods[1].at("GTOPLAM").toDouble()), bereket);
    EXPECT_EQ(toCents(perGoods[1].at("GODENEN").toDouble()), 16362);

    // The returns: each third at its cents (21,82), twice.
    const auto returns = rows(dailyReturnTotalsStatement(first, last, "MERKEZ"));
    ASSERT_EQ(returns.size(), 1u);
    EXPECT_EQ(toCents(returns[0].at("IADE_TOPLAM").toDouble()), 2 * 2182);

    // By date: the summary is the sum of its rows as shown, sales and costs.
    const auto byDate = rows(profitStatement(ProfitBy::Date, first, last, false));
    ASSERT_EQ(byDate.size(), 5u);
    qint64 sales = 0, cost = 0, netCost = 0;
    for (const auto& r : byDate) {
        sales += toCents(r.at("TOPLAM").toDouble());
        cost += toCents(r.at("MALIYET_TOPLAM").toDouble());
        netCost += toCents(r.at("NET_MALIYET_TOPLAM").toDouble());
    }
    EXPECT_EQ(sales, altin + bereket);
    Transaction tr(db.connection(), TransactionParams::reader());
    const ProfitSums dated = readProfitDateSums(tr, first, last, false);
    EXPECT_EQ(toCents(dated.satis), sales);
    EXPECT_EQ(toCents(dated.brutMaliyet), cost);
    EXPECT_EQ(toCents(dated.netMaliyet), netCost);
    EXPECT_EQ(toCents(dated.odenen), 16362);
    // By customer (the walk-in alone): the same figure.
    const auto customers = readProfitPerCustomer(tr, first, last, false);
    ASSERT_EQ(customers.size(), 1u);
    EXPECT_EQ(toCents(customers[0].toplam), altin + bereket);
}

// The daily sale lines name a walk-in's buyer as typed on the cash sale;
// a walk-in without a typed name, and a customer, by the customer's name.
TEST_F(GoodsReportsTest, DailySaleLinesNameTheWalkInBuyerAsTyped)
{
    const QDate day(2026, 6, 2);
    const int ali = books::customer(db, {{"RECORD_ID", 601}, {"ADI", "Ali"}, {"SOYADI", "Veli"}});
    const auto sale = [&](int slip, int musteri) {
        books::saleLine(db, {{"SATISFISRECORDNO", slip}, {"MUSTERIRECORDNO", musteri}, {"MALRECORDNO", a},
                             {"ISLEMTARIHI", day}, {"TOPLAM", 10.0}, {"PESIN", 1}});
    };
    sale(901, 0);
    books::cashBuyer(db, 901, QStringLiteral("Mehmet Öz"));
    sale(902, 0);
    sale(903, ali);
    DailySaleLineSums slips;
    slips.firstSlip = 901;
    slips.lastSlip = 903;
    QStringList names;
    for (const auto& r : rows(dailySaleLinesStatement(QStringLiteral("MERKEZ"), day, day, slips)))
        names << r.at("F_1").toString().trimmed();
    EXPECT_EQ(names, (QStringList{"Mehmet Öz", "Peşin Satış", "Ali Veli"}));
}
