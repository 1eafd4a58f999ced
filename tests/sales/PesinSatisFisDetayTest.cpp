// The cash sale slip detail as a user drives it: the sale shown with its
// collection; the delete of a sale paid each way taking every row it wrote
// and giving back the stock and the cash box; the refusals for a paper or
// card receivable no longer in hand and for a row changed meanwhile; the
// date change reaching the lines and their stock movements only; rights.
#include "OnScreen.h"
#include "SalesTest.h"

#include "platform/ui/CurrencyEdit.h"
#include "documents/ui/PesinSatisFisiPrinter.h"
#include "sales/Unit_PesinSatisFisDetay.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

// The cases of this file and their helpers, apart from the other files
// of the batch they are compiled in.
namespace pesin_satis_fis_detay_test {

using namespace sales;
using platform::ui::Message;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using W = TForm_PesinSatisFis_Detay;

class PesinSatisFisDetayTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        mal1 = goods({.adi = "ZEHİR", .barkod = "869001"});
        mal2 = goods({.adi = "GÜBRE", .barkod = "869002"});
    }

    void TearDown() override
    {
        documents::setPesinSatisFisiPrinter({});
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SalesTest::TearDown();
    }

    CashSaleRows sale(int kind) { return s = cashSale({.kind = kind, .lines = {{mal1, 3, 10}, {mal2, 2, 12.5}}}); }

    W* open()
    {
        delete w.data();
        w = static_cast<W*>(makePesinSatisFisDetay({s.slip}));
        w->show();
        return w;
    }

    double stock(int mal)
    {
        return db.scalar(QStringLiteral("SELECT STOK FROM MAL_GENEL_STOK(%1, 0)").arg(mal)).toDouble();
    }
    double cashBox() { return db.scalar(QStringLiteral("SELECT C_BORC FROM CARIBAKIYE(1)")).toDouble(); }
    int count(const QString& table, const QString& where)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }
    // Every row the sale wrote, and the stock movements the database made.
    int rowsLeft()
    {
        const QString t = QString::number(s.tahsilat);
        const QString f = QString::number(s.slip);
        const QString lines = QStringLiteral("(%1, %2)").arg(s.lines[0]).arg(s.lines[1]);
        return count("SATISFIS", "RECORD_NO = " + f) + count("SATISKALEM", "SATISFISRECORDNO = " + f) +
               count("DEPOISLEM", "RECORD_CODE = 9 AND REFERANSRECORDNO IN " + lines) +
               count("PESIN", "PESIN_SATISFIS_NO = " + f) + count("EKHESAPTAHSILAT", "RECORD_NO = " + t) +
               count("TAHSILATKALEM", "TAHSILATRECORDNO = " + t) +
               count("CARIISLEM", "RECORD_CODE = 3 AND REFERANS1RECORDNO = " + t) +
               count("CEKSENET", "TAHSILATRECORDNO = " + t) + count("POST_TAHSILAT", "TAHSILAT_ID = " + t);
    }
    QDate dateOf(const QString& sql) { return db.scalar(sql).toDate(); }

    const QDate kDate{2026, 3, 10};
    MessageResponder answerYes{[](const Message& m) {
        return platform::ui::has(m.buttons, MsgButton::Yes) ? MsgButton::Yes : MsgButton::Ok;
    }};
    int mal1 = 0, mal2 = 0;
    CashSaleRows s;
    QPointer<W> w;
};

TEST_F(PesinSatisFisDetayTest, ShowsTheSaleItsBuyerAndItsCollection)
{
    s = cashSale({.kind = 2, .collected = 54.75, .lines = {{mal1, 3, 10}, {mal2, 2, 12.5}}});
    open();
    EXPECT_EQ(w->windowTitle(), "Peşin Satış Fişi Detayı");
    EXPECT_EQ(w->DateEdit_FisTarihi->date(), kDate);
    EXPECT_EQ(w->DBEdit_Aciklama->text(), "Peşin açıklama");
    EXPECT_EQ(w->DBEdit_PesinAdi->text(), "Hasan Yürek");
    EXPECT_EQ(w->Label_Sube->text(), "MERKEZ");
    ASSERT_EQ(w->Grid_Kalemler->rowCount(), 2);
    EXPECT_EQ(w->Grid_Kalemler->item(1, W::ColMalAdi)->text(), "GÜBRE");
    EXPECT_EQ(w->Grid_Kalemler->item(1, W::ColMalKodu)->text().left(1), "M");
    EXPECT_EQ(w->Grid_Kalemler->item(1, W::ColToplam)->text(), "25,00");
    EXPECT_EQ(w->Label_FisToplam->text(), "55,00");
    EXPECT_EQ(w->Label_KalemSayisi->text(), "2");
    EXPECT_EQ(w->Label_Tahsilat->text(), "54,75");
    EXPECT_EQ(w->Label_Iskonto->text(), "0,25");
    EXPECT_EQ(w->Label_Turu->text(), "ÇEK");
    EXPECT_EQ(w->Label_Banka->text(), "Ziraat");
    EXPECT_EQ(w->Label_Vade->text(), "09-04-2026");
    EXPECT_EQ(w->Label_Borclu->text(), "Mehmet Borçlu");
    EXPECT_EQ(w->Label_Evrak->text(), "EV-42");
}

// The widest goods name a card holds reads whole on one line, the dots of
// its capitals and of the labels' uncut.
TEST_F(PesinSatisFisDetayTest, DottedCapitalsAndTheLongestGoodsNameShowWhole)
{
    books::set(db, "MAL", mal1, {{"ADI", "ÜRÜN İLAÇ ÇÖZELTİ ÖZEL K"}});
    s = cashSale({.kind = 2, .collected = 30, .lines = {{mal1, 3, 10}}});
    open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(w->Grid_Kalemler->item(0, W::ColMalAdi)->text(), "ÜRÜN İLAÇ ÇÖZELTİ ÖZEL K");
    EXPECT_EQ(testsupport::cutLabels(w), QStringList());
    EXPECT_EQ(testsupport::cutCells(w->Grid_Kalemler), QStringList());
}

TEST_F(PesinSatisFisDetayTest, DeleteTakesEveryRowOfEachPaymentKind)
{
    for (int kind : {1, 2, 3, 5}) {
        SCOPED_TRACE(kind);
        const double cashBefore = cashBox();
        const double stock1 = stock(mal1), stock2 = stock(mal2);
        sale(kind);
        EXPECT_EQ(rowsLeft(), 10);   // slip, 2 lines, 2 movements, buyer, collection, 2 shares, payment row
        EXPECT_EQ(stock(mal1), stock1 - 3);
        EXPECT_EQ(cashBox(), cashBefore + (kind == 1 ? 55 : 0));
        open();
        answerYes.clear();
        w->Sil();
        EXPECT_EQ(testsupport::texts(answerYes),
                  (QStringList{"Bu Peşin Satış ve tahsilatını Silmek istediğiniz emin misiniz ? ",
                               "PEŞİN SATIŞ VE TAHSİLATI SİLİNDİ... "}));
        EXPECT_TRUE(w.isNull() || w->isHidden());
        EXPECT_EQ(rowsLeft(), 0);
        EXPECT_EQ(stock(mal1), stock1);
        EXPECT_EQ(stock(mal2), stock2);
        EXPECT_EQ(cashBox(), cashBefore);
    }
}

TEST_F(PesinSatisFisDetayTest, PaperOrCardNoLongerInHandAndStaleRowsRefuse)
{
    struct Case {
        const char* name;
        int kind;
        QString change;   // after the window read the sale; %1 the collection
        QStringList messages;
    };
    const QString changed = QStringLiteral("İlgili kayıt bir başkası tarafından DEĞİŞTİRİLMİŞ.!!!");
    const Case cases[] = {
        {"cheque collected", 2, "UPDATE CEKSENET SET DURUMU = 2 WHERE TAHSILATRECORDNO = %1", {kKagitEldeDegil}},
        {"note endorsed", 3, "UPDATE CEKSENET SET DURUMU = 3 WHERE TAHSILATRECORDNO = %1", {kKagitEldeDegil}},
        {"note cashed in part", 3, "UPDATE CEKSENET SET ODENENMEBLAG = 5 WHERE TAHSILATRECORDNO = %1",
         {kKagitEldeDegil}},
        {"card paid by the bank", 5, "UPDATE POST_TAHSILAT SET RECORD_CODE = 2 WHERE TAHSILAT_ID = %1",
         {kPosTahsilEdildi}},
        {"collection share changed", 1, "UPDATE TAHSILATKALEM SET VADEFARKI = 0 WHERE TAHSILATRECORDNO = %1",
         {changed, kPesinSilmeBasarisiz}},
        {"cash movement changed", 1, "UPDATE CARIISLEM SET ACIKLAMA = 'x' WHERE REFERANS1RECORDNO = %1",
         {changed, kPesinSilmeBasarisiz}},
        {"stock movement changed", 5,
         "UPDATE DEPOISLEM SET DEVIRKODU = 0 WHERE RECORD_CODE = 9 AND REFERANSRECORDNO IN "
         "(SELECT SATISKALEMRECORDNO FROM TAHSILATKALEM WHERE TAHSILATRECORDNO = %1)",
         {changed, kPesinSilmeBasarisiz}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double stock1 = stock(mal1);
        sale(c.kind);
        open();
        db.exec(c.change.arg(s.tahsilat));
        answerYes.clear();
        w->Sil();
        QStringList expected{"Bu Peşin Satış ve tahsilatını Silmek istediğiniz emin misiniz ? "};
        expected += c.messages;
        EXPECT_EQ(testsupport::texts(answerYes), expected);
        EXPECT_FALSE(w->isHidden());
        EXPECT_EQ(rowsLeft(), 10);
        EXPECT_EQ(stock(mal1), stock1 - 3);
    }
}

TEST_F(PesinSatisFisDetayTest, DateChangeMovesTheLinesAndTheirStockMovementsOnly)
{
    sale(1);
    const auto lineStamp = [this] {
        return db.scalar(QStringLiteral("SELECT MAX(RECORD_DATETIME) FROM SATISKALEM WHERE SATISFISRECORDNO = %1")
                             .arg(s.slip)).toDateTime();
    };
    const QDateTime stamp = lineStamp();

    // Only the description and the buyer: the lines stay as they were.
    open();
    w->DBEdit_Aciklama->setText(QStringLiteral("Yeni açıklama"));
    w->DBEdit_PesinAdres->setText(QStringLiteral("Yeni adres"));
    w->Kaydet();
    EXPECT_TRUE(w.isNull() || w->isHidden());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ACIKLAMA FROM SATISFIS WHERE RECORD_NO = %1").arg(s.slip)).toString(),
              "Yeni açıklama");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PESIN_ADRES FROM PESIN WHERE PESIN_SATISFIS_NO = %1").arg(s.slip))
                  .toString(), "Yeni adres");
    EXPECT_EQ(lineStamp(), stamp);

    // A new slip date reaches each line and its stock movement; the
    // collection, its shares and its cash movement keep theirs.
    const QDate newDate = kDate.addDays(-3);
    open();
    w->DateEdit_FisTarihi->setDate(newDate);
    w->Kaydet();
    EXPECT_TRUE(w.isNull() || w->isHidden());
    EXPECT_EQ(dateOf(QStringLiteral("SELECT FISTARIHI FROM SATISFIS WHERE RECORD_NO = %1").arg(s.slip)), newDate);
    for (int line : s.lines) {
        EXPECT_EQ(dateOf(QStringLiteral("SELECT ISLEMTARIHI FROM SATISKALEM WHERE RECORD_NO = %1").arg(line)), newDate);
        EXPECT_EQ(dateOf(QStringLiteral("SELECT ISLEMTARIHI FROM DEPOISLEM WHERE RECORD_CODE = 9 AND "
                                        "REFERANSRECORDNO = %1").arg(line)), newDate);
    }
    EXPECT_EQ(dateOf(QStringLiteral("SELECT FISTARIHI FROM EKHESAPTAHSILAT WHERE RECORD_NO = %1").arg(s.tahsilat)),
              kDate);
    EXPECT_EQ(dateOf(QStringLiteral("SELECT MAX(TAHSILATTARIHI) FROM TAHSILATKALEM WHERE TAHSILATRECORDNO = %1")
                         .arg(s.tahsilat)), kDate);
    EXPECT_EQ(dateOf(QStringLiteral("SELECT ISLEMTARIHI FROM CARIISLEM WHERE REFERANS1RECORDNO = %1")
                         .arg(s.tahsilat)), kDate);

    // A line without its stock movement stops the date change.
    db.exec(QStringLiteral("DELETE FROM DEPOISLEM WHERE RECORD_CODE = 9 AND REFERANSRECORDNO = %1").arg(s.lines[0]));
    open();
    w->DateEdit_FisTarihi->setDate(kDate);
    answerYes.clear();
    w->Kaydet();
    EXPECT_EQ(testsupport::texts(answerYes).back(), kDepoIslemYok + QString::number(s.lines[0]));
    EXPECT_FALSE(w->isHidden());
    EXPECT_EQ(dateOf(QStringLiteral("SELECT FISTARIHI FROM SATISFIS WHERE RECORD_NO = %1").arg(s.slip)), newDate);
}

TEST_F(PesinSatisFisDetayTest, RightsRefuseAndReprintGoesThroughTheHook)
{
    sale(1);
    grantOnly({"MESAJ_VER"});
    open();
    EXPECT_FALSE(w->BitBtn_Kaydet->isEnabled());
    EXPECT_FALSE(w->BitBtn_Sil->isEnabled());
    EXPECT_FALSE(w->DateEdit_FisTarihi->isEnabled());
    EXPECT_FALSE(w->DBEdit_PesinAdi->isEnabled());
    answerYes.clear();
    w->Sil();
    w->Kaydet();
    EXPECT_EQ(testsupport::texts(answerYes),
              (QStringList{"Satiş Silme Hakkınız Verilmemiştir.", "Satiş Düzeltme Hakkınız Verilmemiştir."}));
    EXPECT_EQ(rowsLeft(), 10);

    std::vector<int> printed;
    documents::setPesinSatisFisiPrinter([&](int no) { printed.push_back(no); });
    w->Yazdir();
    EXPECT_EQ(printed, std::vector<int>{s.slip});
}

// A sale of a closed season is shown, never changed: no input takes a key.
TEST_F(PesinSatisFisDetayTest, ASaleOfAClosedSeasonTakesNoTypedChange)
{
    sale(1);
    books::set(db, "SATISFIS", s.slip, {{"RECORD_CODE", data::kSatisFisSeasonClosed}});
    open();
    EXPECT_FALSE(w->BitBtn_Kaydet->isEnabled());
    EXPECT_FALSE(w->BitBtn_Sil->isEnabled());
    for (QWidget* input : std::initializer_list<QWidget*>{w->DateEdit_FisTarihi, w->DBEdit_Aciklama,
                                                          w->DBEdit_PesinAdi, w->DBEdit_PesinAdres})
        EXPECT_FALSE(input->isEnabled()) << input->objectName().toStdString();
}

}  // namespace pesin_satis_fis_detay_test
