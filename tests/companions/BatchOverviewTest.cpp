// The batch overview window: goods, their purchase lines (batches) and the
// sale lines of all batches or of the current purchase line's batch; its
// boxes show a long name or address from its start.
#include "Books.h"
#include "OnScreen.h"
#include "TestSupport.h"
#include "companions/Unit_MAL_SARZ_LISTESI2.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridQueryModel.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class BatchOverview : public ::testing::Test {
protected:
    int goods(const QString& adi, int liste)
    {
        ++no;
        return books::goods(db, {{"RECORD_ID", no}, {"ID", QStringLiteral("M%1").arg(no)}, {"ADI", adi},
                                 {"SATISFIYATI1", 1.0}, {"SATISFIYATI2", 1.0}, {"SATISFIYATI3", 1.0},
                                 {"SATISFIYATI4", 1.0}, {"ETKILIMADDE", "Etken"}, {"LISTE_SEKLI", liste}});
    }
    void purchase(int mal, const QString& batch)
    {
        const QDate day(2026, 3, 1);
        const int fatura = books::purchaseInvoice(db, {{"FATURANO", ++no}, {"FATURATARIHI", day},
                                                       {"FIRMARECORDNO", firma}, {"INSERTDATE", day}});
        books::purchaseLine(db, {{"ALISFATURARECORDNO", fatura}, {"FIRMARECORDNO", firma}, {"MALRECORDNO", mal},
                                 {"FATURATARIHI", day}, {"ADET", 10.0}, {"FIYAT", 1.0}, {"NETFIYAT", 1.0},
                                 {"KDVORANI", 18.0}, {"TOPLAM", 10.0}, {"IMALTARIHI", QDate(2026, 1, 1)},
                                 {"SONKULLANMATARIHI", QDate(2028, 1, 1)}, {"SARZNUMARASI", batch}});
    }
    void sale(int mal, const QString& batch, double adet)
    {
        books::saleLine(db, {{"MALRECORDNO", mal}, {"ISLEMTARIHI", QDate(2026, 3, 5)}, {"ADET", adet}, {"FIYAT", 1.0},
                             {"TOPLAM", 1.0}, {"ESKIFIYAT", 1.0}, {"ILKSATISFIYATI", 1.0}, {"SARZNUMARASI", batch},
                             {"ZARARLI", "Kurt"}});
    }

    testsupport::TestDatabase db;
    int no = 0;
    int firma = 0;
};

}  // namespace

TEST_F(BatchOverview, SaleLinesOfAllBatchesOrOfTheChosenOne)
{
    const QString name = QStringLiteral("İ İLAÇ SANAYİ VE TİCARET LİMİTED ŞİRKETİ");
    const QString address = QStringLiteral("MERSİN YOLU ÜZERİ ÇUKUROVA SANAYİ SİTESİ ÜZÜMLÜ SOKAK NO 5");
    firma = books::firm(db, {{"RECORD_ID", 90}, {"ID", "F90"}, {"ADI", name}, {"ADRES", address},
                             {"SEHIR", "Adana"}, {"TELEFON", "322"}});
    const int deva = goods("Deva", 0);
    goods("Listesiz", 1);     // never shown
    goods("Hareketsiz", 0);   // shown only with "Tamamı"
    purchase(deva, "A'1");    // a batch with a quote
    purchase(deva, "B2");
    sale(deva, "A'1", 2);
    sale(deva, "B2", 3);
    sale(deva, "X9", 4);      // a batch bought nowhere

    testsupport::TempDir working;
    testsupport::writeFile(working.file("ZELP.INI"), "[Database]\r\nName=" + db.path().toUtf8() + "\r\n");
    platform::db::Connection connection;
    ASSERT_TRUE(companions::ReadConnectionSettings({working.path(), working.path()}, connection));
    companions::TFORM_MAL_SARZ_LISTESI2 w(connection);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Bitki Koruma Genel Görünüm");
    ASSERT_EQ(w.IBQ_MAL->rowCount(), 1);
    EXPECT_EQ(w.IBQ_MAL->value(0, "MAL_ADI_").toString(), "Deva");
    EXPECT_EQ(w.ED_Etken->text(), "Etken");
    ASSERT_EQ(w.IBQ_Alislar->rowCount(), 2);
    EXPECT_EQ(w.ED_FirmaAdi->text(), name);
    // All batches, the one bought nowhere too.
    EXPECT_EQ(w.IBQ_Satislar->rowCount(), 3);

    // A purchase line clicked: the sale lines of its batch, quote and all.
    for (int row = 0; row < 2; ++row) {
        const QString batch = w.IBQ_Alislar->value(row, "SARZNUMARASI").toString();
        QTest::mouseClick(w.GridAlis->viewport(), Qt::LeftButton, {},
                          w.GridAlis->visualRect(w.IBQ_Alislar->index(row, 0)).center());
        ASSERT_EQ(w.IBQ_Satislar->rowCount(), 1) << batch.toStdString();
        EXPECT_EQ(w.IBQ_Satislar->value(0, "SARZNUMARASI").toString(), batch);
        // The same supplier's name and address given again: still from
        // their start ("Firma Adı : İ İLAÇ SANAYİ VE…" once showed its end).
        EXPECT_EQ(w.ED_FirmaAdres->text(), address);
        EXPECT_EQ(testsupport::boxesNotFromTheirStart(&w), QStringList()) << batch.toStdString();
    }

    QTest::mouseClick(w.RB_Tamami, Qt::LeftButton);
    EXPECT_EQ(w.IBQ_MAL->rowCount(), 2);

    // Esc closes it from a grid as "Çıkış" does.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.GridSatis->setFocus();
    QTest::keyClick(w.GridSatis, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}
