// The invoice lines that took one goods item out: its sales and supplier
// return invoice lines and its cash-register lines with the VAT added on
// the one and contained in the other, and its supplier returns alone.
#include "SalesTest.h"

#include "purchases/Unit_MalFaturaliSatislar.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

using namespace purchases;

namespace goods_invoice_lists_test {

class GoodsInvoiceLists : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        mal = goods({.adi = "İLAÇ", .barkod = "869001"});
        malNo = db.scalar(QStringLiteral("SELECT RECORD_ID FROM MAL WHERE RECORD_NO = %1").arg(mal)).toInt();
        const int musteri = customer();
        // A sales invoice line of 10 at 10.00, 18 %; a supplier return of 2 for 20.00.
        invoiceLine(invoice(3, 41, "Ali Çiftçi"), 3, 10, 10, 100);
        invoiceLine(invoice(5, 42, "TOHUMCU AŞ"), 5, 2, 10, 20);
        // A register line of 118.00 with its sale line, and one without.
        const int sale = saleLine(musteri, ekHesap(musteri), mal, 118, 0);
        registerLine(sale);
        registerLine(QVariant());
    }
    int invoice(int code, int seri, const char* adi)
    {
        const QDate day(2026, 3, 10);
        return books::invoice(db, {{"RECORD_CODE", code}, {"FATURASERINO", seri}, {"FATURATARIHI", day},
                                   {"INSERTDATE", day}, {"MUSTERIADI", QString::fromUtf8(adi)}, {"MUSTERIBABAADI", " "},
                                   {"MUSTERICIFTCIBELGENO", " "}, {"MUSTERIADRESI", "Adres"}, {"MUSTERIILCE", " "},
                                   {"MUSTERISEHIR", "ANTALYA"}, {"MUSTERIVERGIDAIRESI", " "}, {"MUSTERIVERGINO", " "}});
    }
    void invoiceLine(int fatura, int code, double adet, double fiyat, double toplam)
    {
        books::invoiceLine(db, {{"RECORD_CODE", code}, {"SATISFATURARECORDNO", fatura}, {"MALRECORDNO", mal},
                                {"FATURATARIHI", QDate(2026, 3, 10)}, {"ADET", adet}, {"FIYAT", fiyat},
                                {"KDVORANI", 18.0}, {"TOPLAM", toplam}});
    }
    void registerLine(const QVariant& sale)
    {
        books::invoiceLine(db, {{"RECORD_CODE", 7}, {"MALRECORDNO", mal}, {"FATURATARIHI", QDate(2026, 3, 10)},
                                {"FIYAT", 118.0}, {"KDVORANI", 18.0}, {"TOPLAM", 118.0}, {"SATISKALEMRECORDNO", sale}});
    }
    template <class W>
    W* open(QWidget* made)
    {
        auto* w = static_cast<W*>(made);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }

    int mal = 0, malNo = 0;
};

}  // namespace goods_invoice_lists_test

using namespace goods_invoice_lists_test;

TEST_F(GoodsInvoiceLists, SalesWithRegisterLinesAndTheirVat)
{
    auto* w = open<TForm_MalFaturaliSatislar>(makeMalFaturaliSatislar({malNo}));
    EXPECT_EQ(w->windowTitle(), "Faturalı Satışlar");
    EXPECT_EQ(w->Edit_MalAdi->text(), "İLAÇ");
    EXPECT_EQ(w->Edit_Barkod->text(), "869001");
    // Both invoice kinds; the register line without its sale line is left out.
    EXPECT_EQ(w->liste().model->rowCount(), 2);
    EXPECT_EQ(w->kasa().model->rowCount(), 1);
    EXPECT_EQ(w->Edit_FaturaAdet->text(), "12");
    EXPECT_EQ(w->Edit_FaturaMiktar->text(), "120,00");
    EXPECT_EQ(w->Edit_KasaAdet->text(), "1");
    EXPECT_EQ(w->Edit_KasaMiktar->text(), "118");
    // 18.00 + 3.60 added on the invoice lines, 18.00 contained in the register line.
    EXPECT_EQ(w->Edit_Kdv->text(), "39,60");
    EXPECT_EQ(w->Edit_Toplam->text(), "238");
    w->close();

    // No goods of that number: empty boxes and lists.
    auto* none = open<TForm_MalFaturaliSatislar>(makeMalFaturaliSatislar({99999}));
    EXPECT_EQ(none->Edit_MalAdi->text(), "");
    EXPECT_EQ(none->liste().model->rowCount(), 0);
    EXPECT_EQ(none->Edit_Kdv->text(), "0,00");
    none->close();
}

TEST_F(GoodsInvoiceLists, SupplierReturnsAlone)
{
    auto* w = open<TForm_MalFaturaliIadeler>(makeMalFaturaliIadeler({malNo}));
    EXPECT_EQ(w->windowTitle(), "Faturalı İadeler");
    ASSERT_EQ(w->liste().model->rowCount(), 1);
    EXPECT_EQ(w->liste().model->value(0, "MUSTERIADI").toString(), "TOHUMCU AŞ");
    EXPECT_EQ(w->Edit_SatisAdet->text(), "1");
    EXPECT_EQ(w->Edit_IadeAdet->text(), "2");
    EXPECT_EQ(w->Edit_IadeToplam->text(), "20,00");
    EXPECT_EQ(w->Edit_IadeKdv->text(), "23,60");
    w->close();
}
