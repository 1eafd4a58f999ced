// The sales and collection analysis: months between rows as zero rows, the
// run-on months up to the one before today on the sales, collections and
// discounts (never on the term sales and papers), the year change, the
// series' rules (collections less discounts, notes net of what was paid,
// open term sales only), totals as the sums of the rows, and the window's
// six tabs.
#include "Books.h"
#include "DataModuleFixture.h"

#include "reports/Unit_Satis_Tahsilat_Analiz.h"
#include "reports/engine/SalesAnalysis.h"
#include "data/SaleLineSql.h"
#include "platform/text/Money.h"

#include <QLineEdit>
#include <QTabWidget>

using namespace reports;

class SalesAnalysisTest : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        ali = books::customer(db, {{"RECORD_ID", 31}, {"ADI", "Ali"}, {"SOYADI", "Yılmaz"}});
        diger = books::customer(db, {{"RECORD_ID", 32}, {"SUBE", "ŞUBE2"}, {"ADI", "Veli"}, {"SOYADI", "Kara"}});
    }

    void line(int musteri, const QDate& date, double toplam, double tahsil, const QVariant& vade, int pesin = 0,
              const QString& sube = QStringLiteral("MERKEZ"))
    {
        books::saleLine(db, {{"SATISFISRECORDNO", 1}, {"MUSTERIRECORDNO", musteri}, {"MALRECORDNO", 1},
                             {"ISLEMTARIHI", date}, {"FIYAT", toplam}, {"TOPLAM", toplam}, {"ESKIFIYAT", 1.0},
                             {"ILKSATISFIYATI", 1.0}, {"TAHSILATTOPLAMI", tahsil}, {"VADETARIHI", vade},
                             {"PESIN", pesin}, {"SUBE", sube}});
    }

    void collection(int kind, const QDate& date, double meblag, double iskonto)
    {
        books::collection(db, {{"RECORD_CODE", kind}, {"MUSTERIRECORDNO", 1}, {"EKHESAPRECORDNO", 1},
                               {"FISTARIHI", date}, {"INSERTDATE", date}, {"MEBLAG", meblag}, {"ISKONTO", iskonto}});
    }

    void paper(int kind, const QDate& vade, double meblag, double odenen, int durum = 1)
    {
        books::paper(db, {{"RECORD_CODE", kind}, {"TAHSILATRECORDNO", 1}, {"MEBLAG", meblag}, {"ODENENMEBLAG", odenen},
                          {"VADESI", vade}, {"DURUMU", durum}});
    }

    static QStringList months(const AnalysisSeries& s)
    {
        QStringList out;
        for (const details::MonthRow& r : s.rows)
            out << QStringLiteral("%1-%2").arg(r.year).arg(r.month);
        return out;
    }

    int ali = 0, diger = 0;
};

TEST_F(SalesAnalysisTest, SeriesMonthsRulesAndTotals)
{
    const QDate today(2025, 7, 15);
    line(ali, {2024, 12, 10}, 100, 100, QVariant());
    line(ali, {2025, 2, 3}, 200, 50, QDate(2025, 5, 1), 1);
    line(ali, {2025, 2, 20}, 300, 300, QDate(2025, 5, 1));   // term, paid in full
    line(0, {2025, 2, 20}, 40, 40, QVariant(), 1);          // walk-in, sold at this branch
    line(0, {2025, 2, 21}, 77, 77, QVariant(), 1, "ŞUBE2");  // walk-in, sold at another
    line(diger, {2025, 3, 1}, 999, 0, QDate(2025, 6, 1));   // another branch
    collection(3, {2025, 1, 5}, 100, 5);
    collection(5, {2025, 1, 6}, 70, 0);                      // an agent's share: counted with the agent
    collection(9, {2025, 3, 5}, 60, 10);
    books::agentCollection(db, {{"KOMISYONCURECORDNO", 1}, {"FISTARIHI", QDate(2025, 3, 7)},
                                {"INSERTDATE", QDate(2025, 3, 7)}, {"MEBLAG", 70.0}});
    paper(3, {2025, 9, 1}, 1000, 0);
    paper(5, {2025, 11, 1}, 500, 200);
    paper(17, {2025, 11, 2}, 300, 0);
    paper(3, {2025, 10, 1}, 777, 0, 2);                      // collected: not in hand

    const SatisTahsilatAnalizi a = readSatisTahsilatAnalizi(dm->ReadTransaction(), "MERKEZ", today);
    // December to February across the year, then on to June.
    EXPECT_EQ(months(a.satislar), (QStringList{"2024-12", "2025-1", "2025-2", "2025-3", "2025-4", "2025-5", "2025-6"}));
    EXPECT_EQ(a.satislar.rows[2].values, (std::vector<double>{540, 240, 390, 150}));
    EXPECT_EQ(a.satislar.totals, (std::vector<double>{640, 240, 490, 150}));
    EXPECT_EQ(months(a.pesin), months(a.satislar));
    // The walk-in's cash sale under "Müşteri", the customer's under "Peşin".
    EXPECT_EQ(a.pesin.totals, (std::vector<double>{40, 200, 240}));
    // Open term sales only, by due month, no run-on.
    EXPECT_EQ(months(a.vadeli), QStringList{"2025-5"});
    EXPECT_EQ(a.vadeli.rows[0].values, (std::vector<double>{200, 50, 150}));
    // Collections less discounts: 100 − 5 in January; 60 − 10 and the
    // agent's 70 in March.
    EXPECT_EQ(months(a.tahsilatlar), (QStringList{"2025-1", "2025-2", "2025-3", "2025-4", "2025-5", "2025-6"}));
    EXPECT_EQ(a.tahsilatlar.rows[0].values, (std::vector<double>{95, 0, 95}));
    EXPECT_EQ(a.tahsilatlar.rows[2].values, (std::vector<double>{50, 70, 120}));
    // Papers in hand: the note of 500 with 200 paid counts 300; the notes
    // total is the sum of its rows.
    EXPECT_EQ(months(a.cekler), (QStringList{"2025-9", "2025-10", "2025-11"}));
    EXPECT_EQ(a.cekler.rows[2].values, (std::vector<double>{0, 600, 600}));
    EXPECT_EQ(a.cekler.totals, (std::vector<double>{1000, 600, 1600}));
    // Discounts of desk collections (3 and 9).
    EXPECT_EQ(a.iskontolar.totals, (std::vector<double>{15, 0, 15}));
    EXPECT_EQ(months(a.iskontolar).front(), "2025-1");
    EXPECT_EQ(months(a.iskontolar).back(), "2025-6");

    // An empty branch: nothing at all.
    const SatisTahsilatAnalizi none = readSatisTahsilatAnalizi(dm->ReadTransaction(), "YOK", today);
    EXPECT_TRUE(none.satislar.rows.empty());
    EXPECT_EQ(none.satislar.totals, (std::vector<double>{0, 0, 0, 0}));
}

// Lines of half a kuruş (163,625; 20,51875 collected 20,51875; 32,7275
// collected 32,72): each counts at its cents, as the books and the line
// lists show it, so the sales, collected and remaining figures read the same
// as the customer's, and "Kalan" is "Satis" less "Tahsil" on every row and
// in the totals.  A walk-in's cash sale counts in the branch that made it.
TEST_F(SalesAnalysisTest, HalfKurusLinesCountAtTheirCentsAndKalanIsSatisLessTahsil)
{
    const QDate today(2025, 4, 15);
    line(ali, {2025, 3, 3}, 163.625, 0, QDate(2025, 6, 1));
    line(ali, {2025, 3, 4}, 20.51875, 20.51875, QDate(2025, 6, 1));
    line(ali, {2025, 3, 5}, 32.7275, 32.72, QDate(2025, 6, 1));
    line(0, {2025, 3, 6}, 2.345, 2.345, QVariant(), 1);   // a walk-in's cash sale: 2,35 (234,50000000000003)

    const SatisTahsilatAnalizi a = readSatisTahsilatAnalizi(dm->ReadTransaction(), "MERKEZ", today);
    ASSERT_EQ(a.satislar.rows.size(), 1u);
    // 163,62 + 20,52 + 32,73 + 2,35 sold; 20,52 + 32,72 + 2,35 collected.
    const auto cents = [](const std::vector<double>& v) {
        std::vector<qint64> c;
        for (double x : v)
            c.push_back(platform::text::toCents(x));
        return c;
    };
    EXPECT_EQ(cents(a.satislar.rows[0].values), (std::vector<qint64>{21922, 235, 5559, 16363}));
    EXPECT_EQ(cents(a.satislar.totals), cents(a.satislar.rows[0].values));
    EXPECT_EQ(cents(a.pesin.totals), (std::vector<qint64>{235, 0, 235}));
    // Open term lines: 163,62 and the kuruş still owed on 32,73.
    EXPECT_EQ(cents(a.vadeli.totals), (std::vector<qint64>{19635, 3272, 16363}));
}

// The sales, cash sales and open term sales come from one read of the
// lines grouped by both months: each month's figures are those of the
// series' own statement, the lines of a sale month falling due in several
// months (one due before it was sold, some within a kuruş of paid) and those
// of a due month sold in several, without a due date, of the zero date, of
// another branch and walk-in sales among them.
TEST_F(SalesAnalysisTest, OneReadGivesEachSeriesTheFiguresOfItsOwnStatement)
{
    const QDate today(2025, 7, 15);
    line(ali, {2025, 1, 5}, 100, 0, QDate(2025, 3, 1));
    line(ali, {2025, 1, 20}, 50, 50, QDate(2025, 4, 1));        // paid: no term sale
    line(ali, {2025, 1, 25}, 33.335, 10, QDate(2025, 2, 15));
    line(ali, {2025, 2, 10}, 80, 0, QDate(2025, 3, 10), 1);
    line(ali, {2025, 2, 11}, 20, 5, QDate(2025, 1, 31));        // due before it was sold
    line(ali, {2025, 2, 12}, 20, 19.995, QDate(2025, 1, 31));   // paid to the kuruş
    line(ali, {2025, 2, 13}, 20.004, 19.99, QDate(2025, 2, 1)); // a kuruş owed
    line(ali, {2025, 3, 1}, 40, 0, QVariant(), 1);
    line(ali, {2025, 3, 2}, 60, 0, QDate(1899, 12, 30));
    line(0, {2025, 3, 3}, 25, 25, QVariant(), 1);
    line(0, {2025, 3, 4}, 13, 13, QVariant(), 1, "ŞUBE2");
    line(diger, {2025, 1, 9}, 999, 0, QDate(2025, 3, 1));
    line(ali, {2025, 5, 30}, 7.125, 3, QDate(2025, 3, 1));

    const SatisTahsilatAnalizi a = readSatisTahsilatAnalizi(dm->ReadTransaction(), "MERKEZ", today);
    const QString branch = " From SATISKALEM SK Join MUSTERI M On M.RECORD_NO = SK.MUSTERIRECORDNO"
                           " Where Iif(SK.MUSTERIRECORDNO = 0, SK.SUBE, M.SUBE) = 'MERKEZ'";
    // Each row of a series' statement (year, month, its sums) against the
    // series' row of that month; the months between are zero rows.
    const auto compare = [&](const AnalysisSeries& series, const QString& sql,
                             const std::function<std::vector<double>(const platform::db::Query&)>& values) {
        platform::db::Query q(dm->ReadTransaction(), sql);
        QStringList found;
        for (q.exec(); !q.eof(); q.next()) {
            const auto row = std::find_if(series.rows.begin(), series.rows.end(), [&](const details::MonthRow& r) {
                return r.year == q.value(0).toInt() && r.month == q.value(1).toInt();
            });
            ASSERT_NE(row, series.rows.end()) << q.value(0).toInt() << "-" << q.value(1).toInt();
            EXPECT_EQ(row->values, values(q)) << row->year << "-" << row->month;
            found << QStringLiteral("%1-%2").arg(row->year).arg(row->month);
        }
        EXPECT_GT(found.size(), 1);
        for (const details::MonthRow& r : series.rows)
            if (!found.contains(QStringLiteral("%1-%2").arg(r.year).arg(r.month)))
                EXPECT_TRUE(std::all_of(r.values.begin(), r.values.end(), [](double v) { return v == 0; }))
                    << r.year << "-" << r.month;
    };
    compare(a.satislar,
            "Select Extract(Year From SK.ISLEMTARIHI), Extract(Month From SK.ISLEMTARIHI),"
            " Sum(SK.TOPLAM_KURUS) / 100e0, Sum(IIF(SK.PESIN = 1, SK.TOPLAM_KURUS, 0)) / 100e0,"
            " Sum(SK.TAHSILAT_KURUS) / 100e0"
                + branch + " Group By 1, 2",
            [](const platform::db::Query& q) {
                const double s = q.value(2).toDouble(), t = q.value(4).toDouble();
                return std::vector<double>{s, q.value(3).toDouble(), t, s - t};
            });
    compare(a.pesin,
            "Select Extract(Year From SK.ISLEMTARIHI), Extract(Month From SK.ISLEMTARIHI),"
            " Sum(IIF(SK.PESIN = 1 And SK.MUSTERIRECORDNO = 0, SK.TOPLAM_KURUS, 0)) / 100e0,"
            " Sum(IIF(SK.PESIN = 1 And SK.MUSTERIRECORDNO <> 0, SK.TOPLAM_KURUS, 0)) / 100e0"
                + branch + " Group By 1, 2",
            [](const platform::db::Query& q) {
                const double w = q.value(2).toDouble(), c = q.value(3).toDouble();
                return std::vector<double>{w, c, w + c};
            });
    compare(a.vadeli,
            "Select Extract(Year From SK.VADETARIHI), Extract(Month From SK.VADETARIHI),"
            " Sum(SK.TOPLAM_KURUS) / 100e0, Sum(SK.TAHSILAT_KURUS) / 100e0"
                + branch + " And SK.VADETARIHI > Date '1899-12-30' And "
                + data::sql::lineOpen("SK") + " Group By 1, 2",
            [](const platform::db::Query& q) {
                const double s = q.value(2).toDouble(), t = q.value(3).toDouble();
                return std::vector<double>{s, t, s - t};
            });
    EXPECT_EQ(months(a.vadeli).front(), "2025-1");
    EXPECT_EQ(months(a.vadeli).back(), "2025-3");
}

TEST_F(SalesAnalysisTest, WindowTabsAndTotals)
{
    const QDate thisMonth(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    line(ali, thisMonth.addMonths(-2), 120.5, 20, QVariant());
    auto* w = static_cast<TForm_Satis_Tahsilat_Analiz*>(makeSatisTahsilatAnaliz({}));
    w->show();
    EXPECT_EQ(w->windowTitle(), "Satis-Tahsilat Analizi");
    ASSERT_TRUE(w->tabs);
    EXPECT_EQ(w->tabs->count(), 6);
    EXPECT_EQ(w->tabs->tabText(w->tabs->currentIndex()), "Peşin Satış");
    lists::ListGrid& s = w->series(TForm_Satis_Tahsilat_Analiz::Satislar);
    ASSERT_EQ(s.model->rowCount(), 2);   // the sale's month and the one after; not this month
    EXPECT_EQ(s.model->value(1, "SATIS").toDouble(), 0);
    EXPECT_EQ(s.totals[0].box->text(), "120,50");
    EXPECT_EQ(s.totals[3].box->text(), "100,50");
    EXPECT_EQ(s.model->data(s.model->index(1, 0), Qt::BackgroundRole).value<QColor>(), QColor(87, 136, 55));
    EXPECT_EQ(w->series(TForm_Satis_Tahsilat_Analiz::Cekler).model->rowCount(), 0);
}
