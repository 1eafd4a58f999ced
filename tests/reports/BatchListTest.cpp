// The batch list of plant-protection goods: one batch bought on two
// purchase lines and sold to growers on three slips, followed through the
// window as a user clicks it: the goods chosen at the start and by the radio
// buttons, each purchase line with what went out of its batch, the sales of
// every batch and of the chosen one, their totals and the column choice.
#include "DataModuleFixture.h"

#include "reports/Unit_MAL_SARZ_LISTESI2.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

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
        db.exec(QStringLiteral("INSERT INTO BAYI_BILGILERI (BAYI_ADI, BAYI_IL, BAYI_ILCE) VALUES ('YEŞİL TARIM',"
                               " 'İzmir', 'Menemen')"));
        const int firma = db.insert("INSERT INTO FIRMA (RECORD_CODE, RECORD_ID, ID, ADI, ADRES, SEHIR) VALUES"
                                    " (1, 7, 'F7', 'Agro Kimya', '', '')",
                                    {});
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
        return db.insert("INSERT INTO MAL (RECORD_CODE, RECORD_ID, ID, ADI, BARKOD, BIRIM, FIRMARECORDNO, GRUP1,"
                         " KDVORANI, VADEFARKIORANI, KARORANI, KRITIKSEVIYE, SATISFIYATI1, SATISFIYATI2,"
                         " SATISFIYATI3, SATISFIYATI4, MALIYETTIPI, DEVIRMIKTARI, DEVIRMALIYETI,"
                         " DEVIRMIKTARIFATURASIZ, DEVIRMALIYETIFATURASIZ, AMBALAJI, LISTE_SEKLI) VALUES (1, :NO, :ID,"
                         " :ADI, :ID, 'LT', 0, 'ILAC', 18, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, '1 LT', :LS)",
                         {{"NO", no}, {"ID", QStringLiteral("M%1").arg(no)}, {"ADI", adi}, {"LS", listeSekli}});
    }

    int invoice(int no, const QDate& date, int firma)
    {
        return db.insert("INSERT INTO ALISFATURA (RECORD_CODE, FATURANO, FATURATARIHI, FIRMARECORDNO, TOPLAM,"
                         " ISKONTO, KDV, GENELTOPLAM, ODENEN, MASRAF1ADI, MASRAF2ADI, MASRAF1MEBLAG, MASRAF2MEBLAG,"
                         " MASRAF1KDV, MASRAF2KDV, YUVARLAMA, INSERTDATE, USERADI) VALUES (1, :NO, :T, :F, 0, 0, 0,"
                         " 0, 0, '', '', 0, 0, 0, 0, 0, :T, 'TEST')",
                         {{"NO", no}, {"T", date}, {"F", firma}});
    }

    void purchaseLine(int fatura, int firma, int mal, double adet, const QString& sarz, const QDate& imal,
                      const QDate& son)
    {
        db.insert("INSERT INTO ALISKALEM (RECORD_CODE, ALISFATURARECORDNO, FIRMARECORDNO, MALRECORDNO,"
                  " DEPORECORDNO, FATURATARIHI, ADET, FIYAT, ISKONTO1, ISKONTO2, ISKONTO3, NETFIYAT, KDVORANI,"
                  " TOPLAM, IMALTARIHI, SONKULLANMATARIHI, SUBE, USERADI, SARZNUMARASI) VALUES (1, :FAT, :F, :MAL,"
                  " 1, '2026-03-01', :ADET, 1, 0, 0, 0, 1, 18, :ADET, :IMAL, :SON, 'MERKEZ', 'TEST', :SARZ)",
                  {{"FAT", fatura}, {"F", firma}, {"MAL", mal}, {"ADET", adet}, {"IMAL", imal}, {"SON", son},
                   {"SARZ", sarz}});
    }

    int customer(int no, const QString& adi, const QString& soyadi)
    {
        return db.insert("INSERT INTO MUSTERI (RECORD_CODE, RECORD_ID, ID, SUBE, ADI, SOYADI, UNVAN, GRUP1, ADRES,"
                         " SEHIR, RISK, OZEL) VALUES (1, :NO, :ID, 'MERKEZ', :ADI, :SOYADI, '', '', '', '', 0, 0)",
                         {{"NO", no}, {"ID", QStringLiteral("000000%1").arg(no)}, {"ADI", adi}, {"SOYADI", soyadi}});
    }

    int subAccount(int musteri, const QString& urun, const QString& sezon)
    {
        return db.insert("INSERT INTO EKHESAP (RECORD_CODE, MUSTERIRECORDNO, GRUP1, GRUP2, SATISFIYATSEVIYESI,"
                         " BORCDEGERLENDIRMETIPI, DONUM) VALUES (1, :M, :URUN, :SEZON, 1, 0, 12.5)",
                         {{"M", musteri}, {"URUN", urun}, {"SEZON", sezon}});
    }

    void sale(int musteri, int ekHesap, const QDate& date, double adet, const QString& zararli, const QString& sarz,
              const QDate& imal, const QDate& son)
    {
        const int fis = db.insert("INSERT INTO SATISFIS (RECORD_CODE, MUSTERIRECORDNO, EKHESAPRECORDNO,"
                                  " KOMISYONCURECORDNO, FISTARIHI, INSERTDATE, USERADI) VALUES (1, :M, :E, 0, :T, :T,"
                                  " 'TEST')",
                                  {{"M", musteri}, {"E", ekHesap}, {"T", date}});
        db.insert("INSERT INTO SATISKALEM (RECORD_CODE, SATISFISRECORDNO, MUSTERIRECORDNO, EKHESAPRECORDNO,"
                  " KOMISYONCURECORDNO, MALRECORDNO, DEPORECORDNO, ISLEMTARIHI, SUBE, USERADI, ADET, FIYAT,"
                  " TOPLAM, ESKIFIYAT, ILKSATISFIYATI, IADEMIKTARI, FATURALANMISMALMIKTARI,"
                  " VADEFARKITOPLAMI, TAHSILATTOPLAMI, SARZNUMARASI, ZARARLI, IMALTARIHI, SONKULLANIMTARIHI)"
                  " VALUES (1, :FIS, :M, :E, 0, :MAL, 1, :T, 'MERKEZ', 'TEST', :ADET, 1, :ADET, 1, 1, 0, 0, 0, 0,"
                  " :SARZ, :Z, :IMAL, :SON)",
                  {{"FIS", fis}, {"M", musteri}, {"E", ekHesap}, {"MAL", ilac}, {"T", date}, {"ADET", adet},
                   {"SARZ", sarz}, {"Z", zararli}, {"IMAL", imal}, {"SON", son}});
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
    EXPECT_EQ(w->Edit_ToplamAlislar->text(), "170,");

    // Goods mode: every batch, the batch columns shown.
    EXPECT_FALSE(w->batchMode());
    EXPECT_EQ(texts(w->Satislar(), "MUSTERIADI"), (QStringList{"Ali Yılmaz", "Veli Kara", "Ali Yılmaz", "Veli Kara"}));
    EXPECT_EQ(w->Edit_ToplamSatislar->text(), "37,");
    EXPECT_FALSE(w->Satislar().grid->isColumnHidden(10));

    // The first purchase line clicked: its batch's three sales to both growers.
    clickRow(w->Alislar(), 0);
    EXPECT_TRUE(w->batchMode());
    EXPECT_EQ(texts(w->Satislar(), "MUSTERIADI"), (QStringList{"Ali Yılmaz", "Veli Kara", "Ali Yılmaz"}));
    EXPECT_EQ(texts(w->Satislar(), "URUN"), (QStringList{"DOMATES", "BİBER", "DOMATES"}));
    EXPECT_EQ(texts(w->Satislar(), "ZARARLI"), (QStringList{"Kırmızı örümcek", "Yaprak biti", "Kırmızı örümcek"}));
    EXPECT_EQ(w->Edit_ToplamSatislar->text(), "30,");
    EXPECT_TRUE(w->Satislar().grid->isColumnHidden(10));
    // A batch never sold.
    clickRow(w->Alislar(), 2);
    EXPECT_EQ(w->Satislar().model->rowCount(), 0);
    EXPECT_EQ(w->Edit_ToplamSatislar->text(), "0,");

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
