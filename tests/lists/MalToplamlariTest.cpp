// The running totals the database keeps per goods item (and per year):
// after purchases, sales, returns, a transfer, changed lines, lines moved
// across years and goods items and a deleted document they
// equal what the lines give, the stock list and the goods totals read the
// same figures from them as from the lines, and a fold and a recompute
// change nothing.
#include "GoodsBooks.h"

#include "lists/engine/GoodsReportReads.h"
#include "data/TotalsFold.h"
#include "shell/engine/TableMaintenance.h"

#include <gtest/gtest.h>

#include <map>

using namespace lists;
using platform::db::Query;
using platform::db::Transaction;
using platform::db::TransactionParams;

namespace {

class MalToplamlari : public ::testing::Test {
protected:
    void SetUp() override { books.fill(); }

    std::vector<shell::TotalsDifference> differences()
    {
        Transaction tr(db.connection(), TransactionParams::reader());
        return shell::totalsDifferences(tr);
    }

    // Every figure of the stock list and the goods totals per goods item,
    // in cents.
    std::map<int, std::map<QString, qint64>> figures()
    {
        std::map<int, std::map<QString, qint64>> out;
        Transaction tr(db.connection(), TransactionParams::reader());
        auto read = [&](const ListStatement& s, const char* key, const QStringList& fields) {
            Query q(tr, s.text());
            for (auto it = s.parameters().cbegin(); it != s.parameters().cend(); ++it)
                q.bind(it.key(), it.value());
            for (q.exec(); !q.eof(); q.next())
                for (const QString& f : fields)
                    out[int(q.asInt(QString::fromLatin1(key)))][f] = qRound64(q.asDouble(f) * 100);
        };
        read(stockListStatement(StockList::Stock, {}, false), "KAYIT_NO",
             {"ALIS_R", "ALIS_G", "SATIS_R", "SATIS_G", "IADE_R", "IADE_G", "G_IADE", "STOK_R", "STOK_G"});
        for (const int depo : {1, books.depo2}) {
            const QString prefix = QStringLiteral("DEPO%1.").arg(depo == 1 ? 1 : 2);
            Query q(tr, QStringLiteral("SELECT * FROM DEPOSTOKLISTESI(%1)").arg(depo));
            for (q.exec(); !q.eof(); q.next())
                for (const char* f : {"G_MIKTAR", "C_MIKTAR", "STOK"})
                    out[int(q.asInt(QStringLiteral("KAYIT_NO")))][prefix + QLatin1String(f)] =
                        qRound64(q.asDouble(QLatin1String(f)) * 100);
        }
        for (const QString& sube : {QStringLiteral("MERKEZ"), QStringLiteral("ŞUBE2")}) {
            ListStatement s = ListStatement::procedure(
                QStringLiteral("MALTOPLAM"), {{"P1", QVariant()}, {"P2", QVariant()}, {"P3", QVariant()}, {"P4", sube}});
            Query q(tr, s.text());
            for (auto it = s.parameters().cbegin(); it != s.parameters().cend(); ++it)
                q.bind(it.key(), it.value());
            for (q.exec(); !q.eof(); q.next())
                for (const char* f : {"T_ADET", "K_ADET", "T_SATIS", "K_SATIS", "VADEFARKI", "T_TAHSILAT", "GECIKEN"})
                    out[int(q.asInt(QStringLiteral("KAYIT_NO")))][sube + QLatin1Char('.') + QLatin1String(f)] =
                        qRound64(q.asDouble(QLatin1String(f)) * 100);
        }
        return out;
    }

    testsupport::TestDatabase db;
    GoodsBooks books{db};
};

TEST_F(MalToplamlari, TotalsFollowEveryDocumentAndSurviveTheFoldAndTheRecompute)
{
    EXPECT_TRUE(differences().empty());
    const int a = books.a, b = books.b, c = books.c;

    // A purchase and an order purchase of Cemre, a purchase's quantity
    // corrected, an invoice line moved to another goods item.
    books.purchase(c, "2026-03-01", 8, 3, 3);
    db.exec(QString("UPDATE ALISKALEM SET ADET = 25 WHERE MALRECORDNO = %1 AND ADET = 20").arg(a));
    db.exec(QString("UPDATE SATISFATURAKALEM SET MALRECORDNO = %1 WHERE RECORD_CODE = 7").arg(c));
    // Two slip sales of Cemre (one through an agent) moved to another
    // branch, 5 collected on each, one then carried over; a sale line of
    // Bereket deleted.
    books.sale(c, "2026-03-02", 2, 10, 20, 0, 0, 0, "2026-03-10", 7, 0);
    books.sale(c, "2026-03-03", 1, 10, 10, 0, 0, 0, "2026-03-10", 0, 0);
    db.exec(QString("UPDATE SATISKALEM SET SUBE = 'ŞUBE2' WHERE MALRECORDNO = %1").arg(c));
    db.exec(QString("UPDATE SATISKALEM SET TAHSILATTOPLAMI = 5 WHERE MALRECORDNO = %1").arg(c));
    db.exec(QString("UPDATE SATISKALEM SET DEVIRKODU = 1 WHERE MALRECORDNO = %1 AND ADET = 1").arg(c));
    db.exec(QString("DELETE FROM SATISKALEM WHERE MALRECORDNO = %1").arg(b));
    // Returns both ways; a transfer between the warehouses; a purchase
    // invoice deleted (its lines left as dead rows).
    db.exec(QString("UPDATE IADEKALEM SET ADET = 3 WHERE MALRECORDNO = %1").arg(a));
    db.exec(QString("UPDATE ALISIADEKALEM SET RECORD_CODE = 0 WHERE MALRECORDNO = %1").arg(a));
    books.move(c, 2, 1, 1, 33);
    books.move(c, 1, 2, 1, 33);
    db.exec(QString("DELETE FROM DEPOISLEM WHERE MALRECORDNO = %1 AND DEPORECORDNO = %2").arg(c).arg(books.depo2));
    db.exec(QString("UPDATE ALISKALEM SET RECORD_CODE = 0 WHERE MALRECORDNO = %1").arg(b));
    // Lines moved to another year: a purchase, an order purchase, an invoice
    // line, a slip line (with its goods item and quantity at once), a return.
    db.exec(QString("UPDATE ALISKALEM SET FATURATARIHI = '2025-12-31' WHERE MALRECORDNO = %1 AND ADET = 25").arg(a));
    db.exec("UPDATE ALISGKALEM SET FATURATARIHI = '2024-06-01'");
    db.exec("UPDATE SATISFATURAKALEM SET FATURATARIHI = '2027-01-01' WHERE RECORD_CODE = 5");
    db.exec(QString("UPDATE SATISKALEM SET ISLEMTARIHI = '2025-01-01' WHERE MALRECORDNO = %1 AND ADET = 5").arg(a));
    db.exec(QString("UPDATE SATISKALEM SET MALRECORDNO = %1, ADET = 4 WHERE MALRECORDNO = %2 AND ADET = 5")
                .arg(c).arg(a));
    db.exec(QString("UPDATE SATISKALEM SET MALRECORDNO = %1, ADET = 5 WHERE MALRECORDNO = %2 AND ADET = 4")
                .arg(a).arg(c));
    db.exec("UPDATE IADEKALEM SET ISLEMTARIHI = '2025-02-12'");
    EXPECT_TRUE(differences().empty());
    // Per year: Altın's 25 now in 2025, its slip sale of 5 and a return in
    // 2025 as well.
    auto yearly = [&](int mal, int yil, const char* figure) {
        return qRound64(db.scalar(QString("SELECT COALESCE(SUM(%1), 0) FROM MALYILTOPLAMI"
                                          " WHERE MALRECORDNO = %2 AND YIL = %3").arg(figure).arg(mal).arg(yil))
                            .toDouble());
    };
    EXPECT_EQ(yearly(a, 2025, "ALIS_R"), 25);
    EXPECT_EQ(yearly(a, 2026, "ALIS_R"), 10);
    EXPECT_EQ(yearly(a, 2025, "SATIS_G"), 5);
    EXPECT_EQ(yearly(a, 2026, "SATIS_G"), 0);
    EXPECT_EQ(yearly(a, 2027, "IADE_R"), 2);

    const auto kept = figures();
    // Hand-worked: Altın 10 + 35 bought, 12 invoiced (the cash register's 3
    // went to Cemre), 2 returned to the supplier; Cemre 8 bought, 3 at the
    // register, 3 sold on slips (one carried over) in ŞUBE2, 20 owed there.
    EXPECT_EQ(kept.at(a).at("STOK_R"), 3100);   // 10 + 35 - 12 - 2
    EXPECT_EQ(kept.at(a).at("IADE_G"), 300);
    EXPECT_EQ(kept.at(a).at("G_IADE"), 0);
    EXPECT_EQ(kept.at(b).at("STOK_R"), 0);
    EXPECT_EQ(kept.at(b).at("MERKEZ.T_SATIS"), 0);
    EXPECT_EQ(kept.at(c).at("STOK_R"), 500);    // 8 - 3
    EXPECT_EQ(kept.at(c).at("SATIS_G"), 200);
    EXPECT_EQ(kept.at(c).at("ŞUBE2.T_ADET"), 300);
    EXPECT_EQ(kept.at(c).at("ŞUBE2.K_SATIS"), 2000);
    EXPECT_EQ(kept.at(c).at("ŞUBE2.T_TAHSILAT"), 1000);   // 5 on each line
    EXPECT_EQ(kept.at(c).at("ŞUBE2.GECIKEN"), 2000);      // 15 + 5, due 10.03.2026
    EXPECT_EQ(kept.at(c).at("MERKEZ.T_ADET"), 0);
    // The warehouses: the movements as the lines give them (the documents
    // add their own beside the transfers); Altın's 6 into the second; of
    // Cemre's transfer only the leaving half is left.
    auto moved = [&](int mal, int depo) {
        return qRound64(db.scalar(QString("SELECT SUM(IIF(GIRISCIKIS = 1, ADET, -ADET)) * 100 FROM DEPOISLEM"
                                          " WHERE MALRECORDNO = %1 AND DEPORECORDNO = %2 AND RECORD_CODE > 0")
                                      .arg(mal)
                                      .arg(depo))
                            .toDouble());
    };
    EXPECT_EQ(kept.at(a).at("DEPO1.STOK"), moved(a, 1));
    EXPECT_EQ(kept.at(a).at("DEPO2.G_MIKTAR"), 600);
    EXPECT_EQ(kept.at(c).at("DEPO1.STOK"), moved(c, 1));
    EXPECT_EQ(kept.at(c).count("DEPO2.STOK"), 0u);

    // The fold leaves one row per goods item and branch and the same figures.
    const std::optional<int> folded = data::foldTotals(db.connection());
    ASSERT_TRUE(folded.has_value());
    EXPECT_GT(*folded, 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM (SELECT MALRECORDNO FROM MALTOPLAMI"
                        " GROUP BY MALRECORDNO, SUBE HAVING COUNT(*) > 1)").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM (SELECT MALRECORDNO FROM MALYILTOPLAMI"
                        " GROUP BY MALRECORDNO, YIL HAVING COUNT(*) > 1)").toInt(), 0);
    EXPECT_EQ(figures(), kept);
    EXPECT_TRUE(differences().empty());

    // Books made before the totals: the recompute finds and fills them.
    db.exec("DELETE FROM MALTOPLAMI");
    db.exec("DELETE FROM MALVADE");
    db.exec("DELETE FROM MALDEPOTOPLAM");
    db.exec("DELETE FROM MALYILTOPLAMI");
    EXPECT_EQ(figures().at(a).at("STOK_R"), 1000);   // the opening stock alone
    EXPECT_EQ(figures().at(a).count("DEPO1.STOK"), 0u);
    const std::vector<shell::TotalsDifference> found = shell::recomputeTotals(db.connection());
    bool stockOfA = false, yearOfA = false;
    for (const shell::TotalsDifference& d : found) {
        if (d.mal == a && d.figure == "ALIS_R")
            stockOfA = qRound64(d.computed) == 35 && qRound64(d.kept) == 0;
        if (d.mal == a && d.figure == "ALIS_R 2025")
            yearOfA = qRound64(d.computed) == 25 && qRound64(d.kept) == 0;
    }
    EXPECT_TRUE(stockOfA);
    EXPECT_TRUE(yearOfA);
    EXPECT_EQ(figures(), kept);
    EXPECT_TRUE(differences().empty());
}

// A slip line saved at 8,725 kg and corrected to 3,845: its running totals
// keep 8,725 and -4,88, whose sum is 3,8450000000000006 where the line
// reads 3,845 (3,8449999999999998 as a double); in hundredths one is 3,85
// and the other 3,84.  Neither the checks nor the fold may make that a
// difference, nor hide a real one of a thousandth.
TEST_F(MalToplamlari, TheSameLinesAddedInAnotherOrderAreNoDifference)
{
    const int c = books.c;
    books.sale(c, "2026-03-02", 8.725, 10, 87.25, 0, 0, 0, "2026-03-10", 0, 0);
    db.exec(QString("UPDATE SATISKALEM SET ADET = 3.845 WHERE MALRECORDNO = %1").arg(c));
    EXPECT_TRUE(differences().empty());
    ASSERT_TRUE(data::foldTotals(db.connection()).has_value());
    const std::vector<shell::TotalsDifference> found = differences();
    for (const shell::TotalsDifference& d : found)
        ADD_FAILURE() << d.figure.toStdString() << " of goods " << d.mal << ": " << d.computed << " / " << d.kept;
    // A thousandth kept wrong is one.
    db.exec(QString("UPDATE MALTOPLAMI SET T_ADET = T_ADET + 0.001 WHERE MALRECORDNO = %1 AND T_ADET <> 0").arg(c));
    const std::vector<shell::TotalsDifference> real = differences();
    ASSERT_EQ(real.size(), 1u);
    EXPECT_EQ(real[0].figure, QStringLiteral("T_ADET"));
}

}  // namespace
