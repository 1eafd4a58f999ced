// The batch overview window: goods, their purchase lines (batches) and the
// sale lines of all batches or of the current purchase line's batch.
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
        return db.insert("INSERT INTO MAL (RECORD_CODE, RECORD_ID, ID, ADI, BARKOD, BIRIM, FIRMARECORDNO, GRUP1,"
                         " KDVORANI, VADEFARKIORANI, KARORANI, KRITIKSEVIYE, SATISFIYATI1, SATISFIYATI2, SATISFIYATI3,"
                         " SATISFIYATI4, MALIYETTIPI, DEVIRMIKTARI, DEVIRMALIYETI, DEVIRMIKTARIFATURASIZ,"
                         " DEVIRMALIYETIFATURASIZ, ETKILIMADDE, LISTE_SEKLI) VALUES (1, :N, :I, :A, :I, 'KUTU', 0,"
                         " 'ILAC', 18, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 'Etken', :L)",
                         {{"N", ++no}, {"I", QStringLiteral("M%1").arg(no)}, {"A", adi}, {"L", liste}});
    }
    void purchase(int mal, const QString& batch)
    {
        const int fatura = db.insert(
            "INSERT INTO ALISFATURA (RECORD_CODE, FATURANO, FATURATARIHI, FIRMARECORDNO, TOPLAM, ISKONTO, KDV,"
            " GENELTOPLAM, ODENEN, MASRAF1ADI, MASRAF2ADI, MASRAF1MEBLAG, MASRAF2MEBLAG, MASRAF1KDV, MASRAF2KDV,"
            " YUVARLAMA, INSERTDATE, USERADI) VALUES (1, :N, '2026-03-01', :F, 0, 0, 0, 0, 0, '', '', 0, 0, 0, 0, 0,"
            " '2026-03-01', 'T')",
            {{"N", ++no}, {"F", firma}});
        db.insert("INSERT INTO ALISKALEM (RECORD_CODE, ALISFATURARECORDNO, FIRMARECORDNO, MALRECORDNO, DEPORECORDNO,"
                  " FATURATARIHI, ADET, FIYAT, ISKONTO1, ISKONTO2, ISKONTO3, NETFIYAT, KDVORANI, TOPLAM, IMALTARIHI,"
                  " SONKULLANMATARIHI, SUBE, USERADI, SARZNUMARASI) VALUES (1, :A, :F, :M, 1, '2026-03-01', 10, 1, 0,"
                  " 0, 0, 1, 18, 10, '2026-01-01', '2028-01-01', 'MERKEZ', 'T', :S)",
                  {{"A", fatura}, {"F", firma}, {"M", mal}, {"S", batch}});
    }
    void sale(int mal, const QString& batch, double adet)
    {
        db.insert("INSERT INTO SATISKALEM (RECORD_CODE, SATISFISRECORDNO, MUSTERIRECORDNO, EKHESAPRECORDNO,"
                  " KOMISYONCURECORDNO, MALRECORDNO, DEPORECORDNO, ISLEMTARIHI, SUBE, USERADI, ADET, FIYAT, TOPLAM,"
                  " ESKIFIYAT, ILKSATISFIYATI, IADEMIKTARI, FATURALANMISMALMIKTARI, VADEFARKITOPLAMI, TAHSILATTOPLAMI,"
                  " SARZNUMARASI, ZARARLI) VALUES (1, 0, 0, 0, 0, :M, 1, '2026-03-05', 'MERKEZ', 'T', :A, 1, 1, 1, 1,"
                  " 0, 0, 0, 0, :S, 'Kurt')",
                  {{"M", mal}, {"A", adet}, {"S", batch}});
    }

    testsupport::TestDatabase db;
    int no = 0;
    int firma = 0;
};

}  // namespace

TEST_F(BatchOverview, SaleLinesOfAllBatchesOrOfTheChosenOne)
{
    firma = db.insert("INSERT INTO FIRMA (RECORD_CODE, RECORD_ID, ID, ADI, ADRES, SEHIR, TELEFON) VALUES"
                      " (1, 90, 'F90', 'Toros', 'Mersin yolu', 'Adana', '322')",
                      {});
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
    EXPECT_EQ(w.ED_FirmaAdi->text(), "Toros");
    // All batches, the one bought nowhere too.
    EXPECT_EQ(w.IBQ_Satislar->rowCount(), 3);

    // A purchase line clicked: the sale lines of its batch, quote and all.
    for (int row = 0; row < 2; ++row) {
        const QString batch = w.IBQ_Alislar->value(row, "SARZNUMARASI").toString();
        QTest::mouseClick(w.GridAlis->viewport(), Qt::LeftButton, {},
                          w.GridAlis->visualRect(w.IBQ_Alislar->index(row, 0)).center());
        ASSERT_EQ(w.IBQ_Satislar->rowCount(), 1) << batch.toStdString();
        EXPECT_EQ(w.IBQ_Satislar->value(0, "SARZNUMARASI").toString(), batch);
    }

    QTest::mouseClick(w.RB_Tamami, Qt::LeftButton);
    EXPECT_EQ(w.IBQ_MAL->rowCount(), 2);
}
