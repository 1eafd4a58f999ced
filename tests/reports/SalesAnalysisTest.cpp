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
