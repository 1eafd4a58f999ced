// The batch list of plant-protection goods: one batch bought on two
// purchase lines and sold to growers on three slips, followed through the
// window as a user clicks it: the goods chosen at the start and by the radio
// buttons, each purchase line with what went out of its batch, the sales of
// every batch and of the chosen one, their totals and the column choice.
#include "Books.h"
#include "DataModuleFixture.h"
#include "OnScreen.h"

#include "platform/ui/Progress.h"
#include "reports/Unit_MAL_SARZ_LISTESI2.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace reports;

namespace {

QStringList texts(lists::ListGrid& g, const char* field)
{
    g.model->fetchAll();
    QStringList out;
    for (int row = 0; row < g.model->rowCount(); ++row)
        out << g.model->value(row, QString::fromLatin1(field)).toString();
    return out;
}

std::vector<double> numbers(lists::ListGrid& g, const char* field)
{
    g.model->fetchAll();
    std::vector<double> out;
    for (int row = 0; row < g.model->rowCount(); ++row)
        out.push_back(g.model->value(row, QString::fromLatin1(field)).toDouble());
    return out;
}

void clickRow(lists::ListGrid& g, int row)
{
    const QRect cell = g.grid->visualRect(g.model->index(row, 1));
    QTest::mouseClick(g.grid->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace

class BatchListTest : public testsupport::DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        books::dealer(db, {{"BAYI_ADI", "YEŞİL TARIM"}, {"BAYI_IL", "İzmir"}, {"BAYI_ILCE", "Menemen"}});
        const int firma = books::firm(db, {{"RECORD_ID", 7}, {"ID", "F7"}, {"ADI", "Agro Kimya"}});
        ilac = goods(1, "Abamektin", 2);
        const int serbest = goods(2, "Boş Şekil", QVariant());
        const int gubre = goods(3, "Gübre", 1);
        const QDate imal(2025, 1, 10), son(2027, 1, 10);
        const int f1 = invoice(1001, {2026, 3, 1}, firma);
        const int f2 = invoice(1002, {2026, 3, 20}, firma);
        purchaseLine(f1, firma, ilac, 100, "B-1", imal, son);
        purchaseLine(f2, firma, ilac, 50, "B-1", imal, son);
        purchaseLine(f2, firma, ilac, 20, "B-2", imal, son);
        purchaseLine(f1, firma, serbest, 5, "X", imal, son);
        purchaseLine(f1, firma, gubre, 40, "G", imal, son);

        const int ali = customer(31, "Ali", "Yılmaz");
        const int veli = customer(32, "Veli", "Kara");
        const int aliHesap = subAccount(ali, "DOMATES", "2026");
        const int veliHesap = subAccount(veli, "BİBER", "2026");
        sale(ali, aliHesap, {2026, 3, 5}, 10, "Kırmızı örümcek", "B-1", imal, son);
        sale(veli, veliHesap, {2026, 3, 6}, 15, "Yaprak biti", "B-1", imal, son);
        sale(ali, aliHesap, {2026, 3, 25}, 5, "Kırmızı örümcek", "B-1", imal, son);
        // The same number with another manufacture date is another batch.
        sale(veli, veliHesap, {2026, 3, 26}, 7, "Mildiyö", "B-1", QDate(2025, 2, 1), son);
    }

    int goods(int no, const QString& adi, const QVariant& listeSekli)
    {
        return books::goods(db, {{"RECORD_ID", no}, {"ID", QStringLiteral("M%1").arg(no)}, {"ADI", adi}, {"BIRIM", "LT"},
                                 {"SATISFIYATI1", 1.0}, {"SATISFIYATI2", 1.0}, {"SATISFIYATI3", 1.0},
                                 {"SATISFIYATI4", 1.0}, {"AMBALAJI", "1 LT"}, {"LISTE_SEKLI", listeSekli}});
    }

    int invoice(int no, const QDate& date, int firma)
    {
        return books::purchaseInvoice(db, {{"FATURANO", no}, {"FATURATARIHI", date}, {"FIRMARECORDNO", firma},
                                           {"INSERTDATE", date}});
    }

    void purchaseLine(int fatura, int firma, int mal, double adet, const QString& sarz, const QDate& imal,
                      const QDate& son)
    {
        books::purchaseLine(db, {{"ALISFATURARECORDNO", fatura}, {"FIRMARECORDNO", firma}, {"MALRECORDNO", mal},
                                 {"FATURATARIHI", QDate(2026, 3, 1)}, {"ADET", adet}, {"FIYAT", 1.0},
                                 {"NETFIYAT", 1.0}, {"KDVORANI", 18.0}, {"TOPLAM", adet}, {"IMALTARIHI", imal},
                                 {"SONKULLANMATARIHI", son}, {"SARZNUMARASI", sarz}});
    }

    int customer(int no, const QString& adi, const QString& soyadi)
    {
        return books::customer(db, {{"RECORD_ID", no}, {"ID", QStringLiteral("000000%1").arg(no)}, {"ADI", adi},
                                    {"SOYADI", soyadi}});
    }

    int subAccount(int musteri, const QString& urun, const QString& sezon)
    {
        return books::subAccount(db, {{"MUSTERIRECORDNO", musteri}, {"GRUP1", urun}, {"GRUP2", sezon},
                                      {"BORCDEGERLENDIRMETIPI", 0}, {"DONUM", 12.5}, {"KOMISYONCURECORDNO", QVariant()},
                                      {"DANISMANRECORDNO", QVariant()}, {"ORTAK", QVariant()}});
    }

    void sale(int musteri, int ekHesap, const QDate& date, double adet, const QString& zararli, const QString& sarz,
              const QDate& imal, const QDate& son)
    {
        const int fis = books::saleSlip(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekHesap},
                                             {"FISTARIHI", date}, {"INSERTDATE", date}});
        books::saleLine(db, {{"SATISFISRECORDNO", fis}, {"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ekHesap},
                             {"MALRECORDNO", ilac}, {"ISLEMTARIHI", date}, {"ADET", adet}, {"FIYAT", 1.0},
                             {"TOPLAM", adet}, {"ESKIFIYAT", 1.0}, {"ILKSATISFIYATI", 1.0}, {"SARZNUMARASI", sarz},
                             {"ZARARLI", zararli}, {"IMALTARIHI", imal}, {"SONKULLANIMTARIHI", son}});
    }

    int ilac = 0;
};

TEST_F(BatchListTest, OneBatchThroughTwoPurchasesAndThreeSales)
{
    auto* w = static_cast<TFORM_MAL_SARZ_LISTESI2*>(makeMalSarzListesi2({}));
    w->show();
    EXPECT_EQ(w->windowTitle(), "Mal Listesi ");
    EXPECT_EQ(w->DBEdit_BAYI_ADI->text(), "YEŞİL TARIM");

    // At the start only goods with a list mark other than 1.
    EXPECT_EQ(texts(w->Mallar(), "MAL_ADI_"), QStringList{"Abamektin"});
    EXPECT_EQ(numbers(w->Mallar(), "ALISMIKTAR"), (std::vector<double>{170}));
    EXPECT_EQ(numbers(w->Mallar(), "SATISMIKTAR"), (std::vector<double>{37}));

    // Each purchase line counts what went out of its own batch.
    EXPECT_EQ(texts(w->Alislar(), "SARZNUMARASI"), (QStringList{"B-1", "B-1", "B-2"}));
    EXPECT_EQ(numbers(w->Alislar(), "SATIS"), (std::vector<double>{30, 30, 0}));
    EXPECT_EQ(numbers(w->Alislar(), "KALAN"), (std::vector<double>{70, 20, 20}));
    EXPECT_EQ(w->Edit_ToplamAlislar->text(), "170");

    // Goods mode: every batch, the batch columns shown.
    EXPECT_FALSE(w->batchMode());
    EXPECT_EQ(texts(w->Satislar(), "MUSTERIADI"), (QStringList{"Ali Yılmaz", "Veli Kara", "Ali Yılmaz", "Veli Kara"}));
    EXPECT_EQ(w->Edit_ToplamSatislar->text(), "37");
    EXPECT_FALSE(w->Satislar().grid->isColumnHidden(10));

    // The first purchase line clicked: its batch's three sales to both growers.
    clickRow(w->Alislar(), 0);
    EXPECT_TRUE(w->batchMode());
    EXPECT_EQ(texts(w->Satislar(), "MUSTERIADI"), (QStringList{"Ali Yılmaz", "Veli Kara", "Ali Yılmaz"}));
    EXPECT_EQ(texts(w->Satislar(), "URUN"), (QStringList{"DOMATES", "BİBER", "DOMATES"}));
    EXPECT_EQ(texts(w->Satislar(), "ZARARLI"), (QStringList{"Kırmızı örümcek", "Yaprak biti", "Kırmızı örümcek"}));
    EXPECT_EQ(w->Edit_ToplamSatislar->text(), "30");
    EXPECT_TRUE(w->Satislar().grid->isColumnHidden(10));
    // A batch never sold.
    clickRow(w->Alislar(), 2);
    EXPECT_EQ(w->Satislar().model->rowCount(), 0);
    EXPECT_EQ(w->Edit_ToplamSatislar->text(), "0");

    // "Stokdaki Mallar" chosen: every goods item with movements; "Tamamı":
    // the ones without too.
    QTest::mouseClick(w->RB_Tamami, Qt::LeftButton);
    const QStringList all = texts(w->Mallar(), "MAL_ADI_");
    EXPECT_TRUE(all.contains("Boş Şekil") && all.contains("Gübre") && all.contains("Abamektin"));
    QTest::mouseClick(w->RB_Stokdaki, Qt::LeftButton);
    EXPECT_EQ(texts(w->Mallar(), "MAL_ADI_"), (QStringList{"Abamektin", "Boş Şekil", "Gübre"}));
    EXPECT_FALSE(w->batchMode());

    // The column choice of the purchases: "Fatura No" ticked shows it.
    ASSERT_TRUE(w->Alislar().grid->isColumnHidden(0));
    QContextMenuEvent press(QContextMenuEvent::Mouse, {10, 10}, w->Alislar().grid->viewport()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(w->Alislar().grid->viewport(), &press);
    ASSERT_TRUE(w->Choice_Giris.panel->isVisible());
    QCheckBox* faturaNo = w->Choice_Giris.boxes.front().first;
    EXPECT_EQ(faturaNo->text(), "Fatura No");
    QTest::mouseClick(faturaNo, Qt::LeftButton);
    QTest::mouseClick(w->Choice_Giris.Tamam, Qt::LeftButton);
    EXPECT_FALSE(w->Choice_Giris.panel->isVisible());
    EXPECT_FALSE(w->Alislar().grid->isColumnHidden(0));
}

// A read of another purchase line's batch or of another goods item that the
// user stops (Esc in the read's window) leaves what was shown: the goods
// row, its purchases, the sales of every batch or of the batch chosen, and
// the batch columns as they were.
TEST_F(BatchListTest, AReadOfAnotherBatchOrGoodsItemStoppedLeavesTheOneShown)
{
    using platform::ui::ReadProgress;
    auto* w = static_cast<TFORM_MAL_SARZ_LISTESI2*>(makeMalSarzListesi2({}));
    w->show();
    QTest::mouseClick(w->RB_Stokdaki, Qt::LeftButton);
    ASSERT_EQ(texts(w->Mallar(), "MAL_ADI_"), (QStringList{"Abamektin", "Boş Şekil", "Gübre"}));
    const auto shown = [&] {
        return QStringList{QString::number(w->Mallar().grid->currentIndex().row())}
               + texts(w->Alislar(), "SARZNUMARASI") + texts(w->Satislar(), "MUSTERIADI")
               + QStringList{w->Edit_ToplamSatislar->text(), w->batchMode() ? "batch" : "goods",
                             w->Satislar().grid->isColumnHidden(10) ? "hidden" : "shown"};
    };
    const int showAfter = ReadProgress::showAfter();
    ReadProgress::setShowAfter(0);
    int stops = 0;
    const auto escOnEachRead = [&](bool on) {
        ReadProgress::setShownWatcher(on ? std::function<void(QDialog*)>([&](QDialog* d) {
            ++stops;
            QTimer::singleShot(0, d, [d] { QTest::keyClick(d, Qt::Key_Escape); });
        })
                                         : std::function<void(QDialog*)>());
    };

    // Goods mode: a purchase line clicked, its batch's read stopped.
    const QStringList goodsMode = shown();
    EXPECT_EQ(goodsMode.mid(goodsMode.size() - 3), (QStringList{"37", "goods", "shown"}));
    escOnEachRead(true);
    clickRow(w->Alislar(), 0);
    EXPECT_EQ(stops, 1);
    escOnEachRead(false);
    EXPECT_EQ(shown(), goodsMode);

    // Batch mode: another goods item clicked, its read stopped.
    clickRow(w->Alislar(), 0);
    const QStringList batchMode = shown();
    EXPECT_EQ(batchMode.mid(batchMode.size() - 3), (QStringList{"30", "batch", "hidden"}));
    escOnEachRead(true);
    clickRow(w->Mallar(), 1);
    EXPECT_GE(stops, 2);
    escOnEachRead(false);
    EXPECT_EQ(shown(), batchMode);

    // Read to the end, the other goods item shows.
    clickRow(w->Mallar(), 2);
    EXPECT_EQ(w->Mallar().grid->currentIndex().row(), 2);
    EXPECT_EQ(texts(w->Alislar(), "SARZNUMARASI"), QStringList{"G"});
    EXPECT_FALSE(w->batchMode());
    ReadProgress::setShowAfter(showAfter);
    delete w;
}

// On a screen of 1024x768 (the fixture runs on one) the list opens as wide
// as the screen: a batch bought in 6,5 more and sold in 0,5 more shows its
// totals as kept and whole within what the window shows, and the purchases'
// "Kalan Miktar" stands in view.
class WindowsOnScreen : public BatchListTest {};

TEST_F(WindowsOnScreen, TheBatchListShowsItsTotalsAndWhatIsLeftWhole)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    const int firma = int(db.scalar(QStringLiteral("SELECT RECORD_NO FROM FIRMA WHERE RECORD_ID = 7")).toInt());
    const QDate imal(2025, 1, 10), son(2027, 1, 10);
    purchaseLine(invoice(1003, {2026, 3, 28}, firma), firma, ilac, 6.5, "B-3", imal, son);
    const int ali = int(db.scalar(QStringLiteral("SELECT RECORD_NO FROM MUSTERI WHERE RECORD_ID = 31")).toInt());
    const int hesap = int(db.scalar(QStringLiteral("SELECT MIN(RECORD_NO) FROM EKHESAP WHERE MUSTERIRECORDNO = %1").arg(ali)).toInt());
    sale(ali, hesap, {2026, 3, 29}, 0.5, "Mildiyö", "B-3", imal, son);

    auto* w = static_cast<TFORM_MAL_SARZ_LISTESI2*>(makeMalSarzListesi2({}));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QCoreApplication::processEvents();
    EXPECT_TRUE(testsupport::withinScreen(w));
    EXPECT_EQ(w->Edit_ToplamAlislar->text(), "176,5");
    EXPECT_EQ(w->Edit_ToplamSatislar->text(), "37,5");
    for (QLineEdit* box : {w->Edit_ToplamAlislar, w->Edit_ToplamSatislar}) {
        const testsupport::ShownSpan shown = testsupport::shownSpan(w, box, 0, box->width());
        EXPECT_EQ(shown.width(), box->width()) << box->text().toStdString();
        EXPECT_GE(box->contentsRect().width(), box->fontMetrics().horizontalAdvance(box->text()));
    }
    lists::ListGrid& alislar = w->Alislar();
    const int kalan = alislar.grid->columnOf(QStringLiteral("KALAN"));
    const testsupport::ShownSpan shown = testsupport::shownSpan(
        w, alislar.grid->viewport(), alislar.grid->columnViewportPosition(kalan), alislar.grid->columnWidth(kalan));
    EXPECT_EQ(shown.width(), alislar.grid->columnWidth(kalan));
    delete w;
}
