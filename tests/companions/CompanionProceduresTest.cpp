// The report procedures of the companion programs on books worked out by
// hand: the stock at a date, the BA and BS reports around their limit, the
// sale lines of a goods item by batch, the lines of the prescription slips.
#include "../lists/GoodsBooks.h"
#include "Books.h"
#include "TestSupport.h"
#include "companions/engine/CompanionReads.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionParams;

// STOK_R (MALSTOKLISTE_TARIH's, the stock on invoices) and STOK_G (as the
// list's statement reads it) of every goods item the statement lists, by name.
std::map<QString, std::pair<double, double>> stocks(testsupport::TestDatabase& db, const companions::StokFilter& f)
{
    Transaction reader(db.connection(), TransactionParams::reader());
    const data::Statement s = companions::stockAtDateStatement(f);
    Query q(reader, s.sql);
    for (auto it = s.binds.cbegin(); it != s.binds.cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    std::map<QString, std::pair<double, double>> out;
    for (; !q.eof(); q.next())
        out[q.asString("MALADI")] = {0, q.asDouble("STOK_G")};
    Query r(reader, "select MALADI, STOK_R from MALSTOKLISTE_TARIH(NULL, NULL, NULL, :T, NULL)");
    r.bind("T", f.tarih.toString(Qt::ISODate));
    for (r.exec(); !r.eof(); r.next())
        if (out.count(r.asString("MALADI")))
            out[r.asString("MALADI")].first = r.asDouble("STOK_R");
    return out;
}

// Rows of a ListStatement: name column -> (SAYI, TOPLAM).
std::map<QString, std::pair<int, double>> report(testsupport::TestDatabase& db, const lists::ListStatement& s)
{
    Transaction reader(db.connection(), TransactionParams::reader());
    Query q(reader, s.text());
    for (auto it = s.parameters().cbegin(); it != s.parameters().cend(); ++it)
        q.bind(it.key(), it.value());
    q.exec();
    std::map<QString, std::pair<int, double>> out;
    for (; !q.eof(); q.next())
        out[q.asString("FIRMA_ADI")] = {int(q.asInt("SAYI")), q.asDouble("TOPLAM")};
    return out;
}

class CompanionProcedures : public ::testing::Test {
protected:
    void purchaseInvoice(int firma, const char* date, double toplam)
    {
        const QDate day = QDate::fromString(QString::fromLatin1(date), Qt::ISODate);
        books::purchaseInvoice(db, {{"FATURANO", ++invoiceNo}, {"FATURATARIHI", day}, {"FIRMARECORDNO", firma},
                                    {"TOPLAM", toplam}, {"GENELTOPLAM", toplam}, {"INSERTDATE", day}});
    }
    void salesInvoice(const QString& name, const QString& vergiNo, const char* date, double toplam)
    {
        const QDate day = QDate::fromString(QString::fromLatin1(date), Qt::ISODate);
        books::invoice(db, {{"FATURASERINO", ++invoiceNo}, {"FATURATARIHI", day}, {"INSERTDATE", day},
                            {"MUSTERIADI", name}, {"MUSTERIVERGINO", vergiNo}, {"TOPLAM", toplam},
                            {"GENELTOPLAM", toplam}});
    }
    int firm(const QString& name, const QString& vergiNo)
    {
        ++firmNo;
        return books::firm(db, {{"RECORD_ID", 100 + firmNo}, {"ID", QStringLiteral("FX%1").arg(firmNo)}, {"ADI", name},
                                {"VERGINO", vergiNo}});
    }

    testsupport::TestDatabase db;
    int invoiceNo = 0;
    int firmNo = 0;
};

}  // namespace

TEST_F(CompanionProcedures, StockAtADateCountsWhatHappenedUpToThatDay)
{
    GoodsBooks books(db);
    books.fill();
    books::set(db, "MAL", books.a, {{"LISTE_SEKLI", 0}});
    books::set(db, "MAL", books.b, {{"LISTE_SEKLI", 1}});

    // Altın by 28.02: R = 20 bought + 10 opening - (12 invoiced + 2 returned
    // to the supplier) = 16; G = 20 + 10 + 4 on order + 2 opening without
    // invoice - (5 on slips + 1 sent back + 2) = 28.  The carried-over line
    // of 100 never counts.
    struct Case {
        QDate date;
        double stokR, stokG;
    };
    for (const Case& c : {Case{QDate(2026, 2, 28), 16, 28},
                          // The day before the purchase of 10 on 10.03, and that day itself.
                          Case{QDate(2026, 3, 9), 16, 28}, Case{QDate(2026, 3, 10), 26, 38},
                          // The register sale of 3 on 20.03 lowers only the invoiced stock.
                          Case{QDate(2026, 3, 31), 23, 38},
                          // Today, nothing after it: the goods' running totals.
                          Case{QDate::currentDate(), 23, 38},
                          // Before anything: the opening stock.
                          Case{QDate(2025, 12, 31), 10, 12}}) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        const auto rows = stocks(db, {{}, {}, {}, c.date, false, false});
        ASSERT_TRUE(rows.count("Altın"));
        EXPECT_DOUBLE_EQ(rows.at("Altın").first, c.stokR);
        EXPECT_DOUBLE_EQ(rows.at("Altın").second, c.stokG);
    }

    // A purchase dated after today does not count today (the list then asks
    // MALSTOKLISTE_TARIH), but does on its own day.
    const QDate tomorrow = QDate::currentDate().addDays(1);
    books.purchase(books.a, tomorrow.toString(Qt::ISODate).toUtf8().constData(), 5, 6, 30);
    EXPECT_DOUBLE_EQ(stocks(db, {{}, {}, {}, QDate::currentDate(), false, false}).at("Altın").second, 38);
    EXPECT_DOUBLE_EQ(stocks(db, {{}, {}, {}, tomorrow, false, false}).at("Altın").second, 43);
    EXPECT_DOUBLE_EQ(stocks(db, {{}, {}, {}, tomorrow, false, false}).at("Altın").first, 28);

    // The district list's goods only (LISTE_SEKLI 0): Bereket is left out, and
    // so is Cemre, whose LISTE_SEKLI is not set.
    auto ilce = stocks(db, {{}, {}, {}, QDate(2026, 3, 31), true, false});
    EXPECT_EQ(ilce.size(), 1u);
    EXPECT_TRUE(ilce.count("Altın"));
    // In stock only: Cemre (0) is left out, Bereket (4 - 1) stays.
    auto inStock = stocks(db, {{}, {}, {}, QDate(2026, 3, 31), false, true});
    EXPECT_TRUE(inStock.count("Bereket"));
    EXPECT_FALSE(inStock.count("Cemre"));
    // The group filter.
    auto gubre = stocks(db, {{}, QStringLiteral("GUBRE"), {}, QDate(2026, 3, 31), false, false});
    ASSERT_EQ(gubre.size(), 1u);
    EXPECT_TRUE(gubre.count("Bereket"));
}

TEST_F(CompanionProcedures, BaListsFirmsAboveTheLimitOnly)
{
    const int exact = firm(QStringLiteral("Tam Sınır"), QStringLiteral("111"));
    const int over = firm(QStringLiteral("Bir Kuruş Fazla"), QStringLiteral("222"));
    const int none = firm(QStringLiteral("Aralık Dışı"), QStringLiteral("333"));
    purchaseInvoice(exact, "2026-05-02", 3000);
    purchaseInvoice(exact, "2026-05-20", 2000);      // 5000.00: not above the limit
    purchaseInvoice(over, "2026-05-10", 5000.01);
    purchaseInvoice(none, "2026-04-30", 9000);       // before the range
    purchaseInvoice(none, "2026-06-01", 9000);       // after it

    auto rows = report(db, companions::baStatement(QDate(2026, 5, 1), QDate(2026, 5, 31), 5000));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.at("Bir Kuruş Fazla").first, 1);
    EXPECT_DOUBLE_EQ(rows.at("Bir Kuruş Fazla").second, 5000.01);

    rows = report(db, companions::baStatement(QDate(2026, 5, 1), QDate(2026, 5, 31), 4999.99));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.at("Tam Sınır").first, 2);
    EXPECT_DOUBLE_EQ(rows.at("Tam Sınır").second, 5000);
    // Both ends of the range count.
    rows = report(db, companions::baStatement(QDate(2026, 4, 30), QDate(2026, 6, 1), 4999.99));
    EXPECT_EQ(rows.at("Aralık Dışı").first, 2);
}

TEST_F(CompanionProcedures, BsListsTaxNumbersAboveTheLimitUnderTheLastName)
{
    salesInvoice(QStringLiteral("Ahmet Kaya Tarım"), QStringLiteral("1234"), "2026-05-02", 2500);
    salesInvoice(QStringLiteral("Ahmet Kaya"), QStringLiteral("1234"), "2026-05-03", 2600);
    salesInvoice(QStringLiteral("Tam Limit"), QStringLiteral("5678"), "2026-05-04", 5000);
    salesInvoice(QStringLiteral("Vergisiz"), QString(), "2026-05-05", 90000);

    const auto rows = report(db, companions::bsStatement(QDate(2026, 5, 1), QDate(2026, 5, 31), 5000));
    ASSERT_EQ(rows.size(), 1u);
    // One row for the tax number, under the name that sorts last.
    EXPECT_EQ(rows.begin()->first, "Ahmet Kaya Tarım");
    EXPECT_EQ(rows.begin()->second.first, 2);
    EXPECT_DOUBLE_EQ(rows.begin()->second.second, 5100);
    EXPECT_EQ(report(db, companions::bsStatement(QDate(2026, 5, 1), QDate(2026, 5, 31), 4999.99)).size(), 2u);
}
