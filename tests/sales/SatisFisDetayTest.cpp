// The credit sale slip detail as a user drives it: a date change reaching
// the lines and their stock movements, a line corrected or deleted, the
// slip deleted, each checked against the goods' stock and the rows left; a
// row changed by someone else halfway leaving everything as it was; the
// rights and the season-closed slip refusing.
#include "OnScreen.h"
#include "SalesTest.h"

#include "sales/Unit_SatisBarkod.h"
#include "sales/Unit_SatisFisDetay.h"
#include "sales/engine/CashSaleDetail.h"
#include "sales/engine/CreditSale.h"
#include "sales/engine/Return.h"
#include "collections/engine/CollectionUndo.h"
#include "collections/engine/Redistribution.h"
#include "collections/engine/SeasonEnd.h"
#include "lists/engine/SaleLineBalance.h"
#include "data/SeasonGuard.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "platform/ui/CurrencyEdit.h"

// The cases of this file and their helpers, apart from the other files
// of the batch they are compiled in.
namespace satis_fis_detay_test {

using namespace sales;
using platform::ui::Message;
using platform::ui::MessageResponder;
using platform::ui::MsgButton;
using W = TForm_SatisFisDetay;

class SatisFisDetayTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        musteri = customer();
        ek = ekHesap(musteri);
        mal = goods({.adi = "ZEHİR", .barkod = "869001"});
        SlipHeader h;
        h.musteri = musteri;
        h.ekHesap = ek;
        h.fisTarihi = kDate;
        h.fisVadesi = kDate.addDays(30);
        h.aciklama = "ilk";
        documents::GoodsLines lines;
        documents::GoodsItem g;
        g.RECORD_NO = mal;
        g.SATISFIYATI = {10, 20, 30, 40};
        lines.setGoods(1, g, 1);
        lines.line(1).quantity = 3;
        lines.line(1).total = 30;
        lines.setGoods(2, g, 1);
        lines.line(2).quantity = 2;
        lines.line(2).total = 20;
        lines.line(1).batch = lines.line(2).batch = "B1";   // the goods are of the district list
        const data::Outcome r = writeSlip(db.connection(), h, lines, {.user = "TEST", .sube = "MERKEZ"});
        ASSERT_TRUE(r.written());
        slipNo = r.key;
        line1 = db.scalar(QStringLiteral("SELECT MIN(RECORD_NO) FROM SATISKALEM WHERE SATISFISRECORDNO = %1")
                              .arg(slipNo)).toInt();
        line2 = db.scalar(QStringLiteral("SELECT MAX(RECORD_NO) FROM SATISKALEM WHERE SATISFISRECORDNO = %1")
                              .arg(slipNo)).toInt();
    }

    void TearDown() override
    {
        setSatisFisiPrinter({});
        delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SalesTest::TearDown();
    }

    W* open()
    {
        w = static_cast<W*>(makeSatisFisDetay({slipNo}));
        w->show();
        return w;
    }

    double stock() { return db.scalar(QStringLiteral("SELECT STOK FROM MAL_GENEL_STOK(%1, 0)").arg(mal)).toDouble(); }
    int count(const QString& sql) { return db.scalar(sql.arg(slipNo).arg(line1).arg(line2)).toInt(); }
    int slips() { return count(QStringLiteral("SELECT COUNT(*) FROM SATISFIS WHERE RECORD_NO = %1")); }
    int lines() { return count(QStringLiteral("SELECT COUNT(*) FROM SATISKALEM WHERE SATISFISRECORDNO = %1")); }
    int movements()
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM DEPOISLEM WHERE RECORD_CODE = 9 AND "
                                    "REFERANSRECORDNO IN (%2, %3) AND %1 > 0"));
    }
    QDate movementDate(int line)
    {
        return db.scalar(QStringLiteral("SELECT ISLEMTARIHI FROM DEPOISLEM WHERE RECORD_CODE = 9 AND "
                                        "REFERANSRECORDNO = %1").arg(line)).toDate();
    }
    // As a user opens a line: a click, then a double click on its row.
    void doubleClickRow(int row)
    {
        const QPoint at = w->Grid_Kalemler->visualRect(w->Grid_Kalemler->model()->index(row, 0)).center();
        QTest::mouseClick(w->Grid_Kalemler->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->Grid_Kalemler->viewport(), Qt::LeftButton, {}, at);
    }
    void typeInto(QLineEdit* input, const char* text)
    {
        QTest::mouseClick(input, Qt::LeftButton);
        QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(input, text);
    }
    QVariant registerRow(int line, const char* column)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM SATISFATURAKALEM WHERE RECORD_CODE = 7 AND "
                                        "SATISKALEMRECORDNO = %2").arg(column).arg(line));
    }
    // Someone else changes a line after the window read it.
    void touchLine(int line)
    {
        db.exec(QStringLiteral("UPDATE SATISKALEM SET ZARARLI = 'BAŞKA' WHERE RECORD_NO = %1").arg(line));
    }

    const QDate kDate{2026, 3, 10};
    // Yes to every question, OK to the rest.
    MessageResponder answerYes{[](const Message& m) {
        return platform::ui::has(m.buttons, MsgButton::Yes) ? MsgButton::Yes : MsgButton::Ok;
    }};
    int musteri = 0, ek = 0, mal = 0, slipNo = 0, line1 = 0, line2 = 0;
    QPointer<W> w;
};

TEST_F(SatisFisDetayTest, ShowsTheSlipItsLinesAndTotals)
{
    books::set(db, "SATISKALEM", line1, {{"TAHSILATTOPLAMI", 10.0}});
    open();
    EXPECT_EQ(w->windowTitle(), "Satış Fişi Detayı");
    EXPECT_EQ(w->Label_MusteriAdi->text(), "Ali Çiftçi");
    EXPECT_EQ(w->DateEdit_FisTarihi->date(), kDate);
    EXPECT_EQ(w->DBEdit_Aciklama->text(), "ilk");
    ASSERT_EQ(w->Grid_Kalemler->rowCount(), 2);
    EXPECT_EQ(w->Grid_Kalemler->item(0, W::ColMalAdi)->text(), "ZEHİR");
    EXPECT_EQ(w->Grid_Kalemler->item(0, W::ColKalan)->text(), "20");
    EXPECT_EQ(w->Label_FisToplam->text(), "50,00");
    EXPECT_EQ(w->Label_Tahsilat->text(), "10,00");
    EXPECT_EQ(w->Label_Odeme->text(), "20,00");
    EXPECT_EQ(w->Label_KalemSayisi->text(), "2");
    EXPECT_EQ(stock(), -5);
}

// Interest charged on a line is kept in its TOPLAM: the slip, the line's
// editor, the statement and the account count it once.
TEST_F(SatisFisDetayTest, InterestOnALineCountsOnceAsInTheBooks)
{
    books::set(db, "SATISKALEM", line1, {{"VADEFARKITOPLAMI", 3.13}, {"TOPLAM", 33.13}, {"TAHSILATTOPLAMI", 10.0}});
    open();
    EXPECT_EQ(w->Grid_Kalemler->item(0, W::ColVadeFarki)->text(), "3,13");
    EXPECT_EQ(w->Grid_Kalemler->item(0, W::ColToplam)->text(), "33,13");
    EXPECT_EQ(w->Grid_Kalemler->item(0, W::ColKalan)->text(), "23,13");
    EXPECT_EQ(w->Label_FisToplam->text(), "53,13");
    EXPECT_EQ(w->Label_Tahsilat->text(), "10,00");
    EXPECT_EQ(w->Label_Kalan->text(), "43,13");
    // The books: the account's sales and the statement's.
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT SATIS FROM EKHESAP_DURUM(%1, NULL)").arg(ek)).toDouble(), 53.13);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT SUM(SATIS_TOPLAM) FROM PROC_MEK_DOKUM(0, %1, 0)").arg(ek))
                         .toDouble(), 53.13);
    // The line's editor: price x quantity and the interest, the line's TOPLAM.
    doubleClickRow(0);
    EXPECT_EQ(w->Label_KToplam->text(), "33,13");
}

TEST_F(SatisFisDetayTest, DateChangeMovesEveryLineAndItsStockMovement)
{
    open();
    const QDate newDate = kDate.addDays(-2);
    w->DateEdit_FisTarihi->setDate(newDate);
    w->DateEdit_Vade->setDate(kDate.addDays(60));
    w->Kaydet();
    EXPECT_TRUE(w.isNull() || w->isHidden());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT FISTARIHI FROM SATISFIS WHERE RECORD_NO = %1").arg(slipNo)).toDate(),
              newDate);
    for (int line : {line1, line2}) {
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT ISLEMTARIHI FROM SATISKALEM WHERE RECORD_NO = %1").arg(line))
                      .toDate(), newDate);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT VADETARIHI FROM SATISKALEM WHERE RECORD_NO = %1").arg(line))
                      .toDate(), kDate.addDays(60));
        EXPECT_EQ(movementDate(line), newDate);
    }
    EXPECT_EQ(stock(), -5);
}

TEST_F(SatisFisDetayTest, LineCorrectionMovesTheStockAndKeepsTheInvoiceMark)
{
    books::set(db, "SATISKALEM", line1, {{"FATURA_KALEM_RECORD_NO", 77}, {"VADEFARKITOPLAMI", 1.5}});
    open();
    w->OpenLine(0);
    ASSERT_FALSE(w->Panel_Kalem->isHidden());
    EXPECT_FALSE(w->CheckBox_Faturalama->isEnabled());
    w->Edit_Adet->setValue(5);
    w->Edit_Fiyat->setValue(12);
    w->LineKaydet();
    EXPECT_TRUE(w->Panel_Kalem->isHidden());
    EXPECT_EQ(stock(), -7);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TOPLAM FROM SATISKALEM WHERE RECORD_NO = %1").arg(line1)).toDouble(),
              61.5);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT FATURA_KALEM_RECORD_NO FROM SATISKALEM WHERE RECORD_NO = %1")
                            .arg(line1)).toInt(), 77);
    EXPECT_EQ(w->Grid_Kalemler->item(0, W::ColAdet)->text(), "5");

    // A collected amount above the new total refuses and writes nothing.
    books::set(db, "SATISKALEM", line2, {{"TAHSILATTOPLAMI", 40.0}});
    w->ShowSlip();
    w->OpenLine(1);
    w->Edit_Adet->setValue(1);
    answerYes.clear();
    w->LineKaydet();
    EXPECT_EQ(testsupport::texts(answerYes).back(), kTahsilatFazla);
    EXPECT_EQ(stock(), -7);
}

// A paid line partly returned: 2 × 16,36 shown 32,72 beside its stored
// total and payment of 32,7275 (32,73).  Its editor shows the total it
// keeps, and a new pest alone is stored.
TEST_F(SatisFisDetayTest, APaidLinePartlyReturnedTakesANewPestTyped)
{
    books::set(db, "SATISKALEM", line1,
               {{"ADET", 2.0}, {"FIYAT", 16.36}, {"TOPLAM", 32.7275}, {"TAHSILATTOPLAMI", 32.7275}, {"IADEMIKTARI", 1.0}});
    open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    doubleClickRow(0);
    ASSERT_FALSE(w->Panel_Kalem->isHidden());
    EXPECT_EQ(w->Label_KToplam->text(), w->Label_KOdenen->text());
    EXPECT_EQ(w->Label_KOdenen->text(), "32,73");
    typeInto(w->Edit_Zararli, "YAPRAK BITI");
    answerYes.clear();
    QTest::mouseClick(w->BitBtn_KKaydet, Qt::LeftButton);
    EXPECT_FALSE(testsupport::texts(answerYes).contains(kTahsilatFazla)) << testsupport::texts(answerYes).join(u'|').toStdString();
    ASSERT_TRUE(w->Panel_Kalem->isHidden());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ZARARLI FROM SATISKALEM WHERE RECORD_NO = %1").arg(line1)).toString(),
              "YAPRAK BITI");
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT TOPLAM FROM SATISKALEM WHERE RECORD_NO = %1").arg(line1)).toDouble(),
                     32.7275);
}

TEST_F(SatisFisDetayTest, LineDeleteTakesItsStockMovementWithIt)
{
    open();
    w->OpenLine(1);
    w->LineSil();
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(movements(), 1);
    EXPECT_EQ(stock(), -3);
    ASSERT_EQ(w->Grid_Kalemler->rowCount(), 1);

    // The last line is not deleted: the slip is.
    w->OpenLine(0);
    answerYes.clear();
    w->LineSil();
    EXPECT_EQ(testsupport::texts(answerYes), QStringList{"Bu fişte bir Kalem var Fişi siliniz."});
    EXPECT_EQ(lines(), 1);
}

TEST_F(SatisFisDetayTest, AReturnedLineStaysAndARegisterLineTakesItsRegisterRow)
{
    books::set(db, "SATISKALEM", line1, {{"IADEMIKTARI", 1.0}, {"ADET", 2.0}});
    books::set(db, "SATISKALEM", line2, {{"FATURA_KALEM_RECORD_NO", -2}, {"FATURALANMISMALMIKTARI", -2.0}});
    const auto registerRows = [this] {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM SATISFATURAKALEM WHERE RECORD_CODE = 7 AND "
                                        "SATISKALEMRECORDNO = %1").arg(line2)).toInt();
    };
    ASSERT_EQ(registerRows(), 1);
    open();
    w->OpenLine(0);
    answerYes.clear();
    w->LineSil();
    EXPECT_EQ(testsupport::texts(answerYes),
              QStringList{"Bu Kaleme Ait Alınmış İadeler Var ... \n\rÖnce İadeleri Silmelisiniz ..."});
    EXPECT_EQ(lines(), 2);
    w->LineCik();

    w->OpenLine(1);
    w->LineSil();
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(registerRows(), 0);
}

// A line a sales invoice holds is neither deleted alone nor with its slip:
// the message names the invoice, and nothing is written.
TEST_F(SatisFisDetayTest, AnInvoicedLineStaysWithItsInvoice)
{
    const QDate today = QDate::currentDate();
    const int invoice = books::invoice(
        db, {{"RECORD_CODE", 3}, {"FATURASERINO", 501}, {"FATURATARIHI", today}, {"INSERTDATE", today},
             {"MUSTERIRECORDNO", musteri}, {"MUSTERIADI", "Ali Çiftçi"}, {"MUSTERIBABAADI", " "},
             {"MUSTERICIFTCIBELGENO", " "}, {"MUSTERIADRESI", "Adres"}, {"MUSTERIILCE", " "}, {"MUSTERISEHIR", "ANTALYA"},
             {"MUSTERIVERGIDAIRESI", " "}, {"MUSTERIVERGINO", " "}, {"TOPLAM", 20.0}, {"TOPLAMKDV", 3.6},
             {"GENELTOPLAM", 23.6}});
    books::set(db, "SATISKALEM", line2, {{"FATURA_KALEM_RECORD_NO", 501}});
    const QString refusal = QStringLiteral("Bu Kalem Faturalanmış ... Fatura Seri No : 501  Fatura No : %1"
                                           "\n\rÖnce Faturayı Silmelisiniz ...").arg(invoice);
    open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    doubleClickRow(1);
    ASSERT_FALSE(w->Panel_Kalem->isHidden());
    answerYes.clear();
    QTest::mouseClick(w->BitBtn_KSil, Qt::LeftButton);
    EXPECT_EQ(testsupport::texts(answerYes), QStringList{refusal});
    EXPECT_EQ(lines(), 2);
    EXPECT_EQ(movements(), 2);
    QTest::mouseClick(w->BitBtn_KCik, Qt::LeftButton);

    answerYes.clear();
    QTest::mouseClick(w->BitBtn_Sil, Qt::LeftButton);
    EXPECT_EQ(testsupport::texts(answerYes).back(), refusal);
    // A refusal, not a question.
    EXPECT_EQ(answerYes.messages().back().kind, platform::ui::MsgKind::Warning);
    EXPECT_FALSE(w->BitBtn_Sil->isEnabled());
    EXPECT_EQ(slips(), 1);
    EXPECT_EQ(lines(), 2);

    // Invoiced after the window read the slip: the delete itself refuses.
    db.exec(QStringLiteral("UPDATE SATISKALEM SET FATURA_KALEM_RECORD_NO = NULL WHERE RECORD_NO = %1").arg(line2));
    const std::optional<SavedSlip> shown = readSavedSlip(dm->ReadTransaction(), slipNo);
    ASSERT_TRUE(shown);
    db.exec(QStringLiteral("UPDATE SATISKALEM SET FATURA_KALEM_RECORD_NO = 501 WHERE RECORD_NO = %1").arg(line2));
    SavedSlipLine stale = *shown->line(line2);
    stale.RECORD_DATETIME = db.scalar(QStringLiteral("SELECT RECORD_DATETIME FROM SATISKALEM WHERE RECORD_NO = %1")
                                          .arg(line2)).toDateTime();
    const data::Outcome refused = deleteSlipLine(dm->IBDatabase_ZELP, stale);
    EXPECT_EQ(refused.status, data::Outcome::Status::Refused);
    ASSERT_TRUE(refused.check.has_value());
    EXPECT_EQ(refused.check->text, refusal);
    EXPECT_EQ(lines(), 2);
}

// A line sent to the cash register, corrected in quantity and then moved to
// another date: its register row follows it each time.
TEST_F(SatisFisDetayTest, ACorrectedRegisterLineCarriesItsRegisterRow)
{
    books::set(db, "SATISKALEM", line2, {{"FATURA_KALEM_RECORD_NO", -2}, {"FATURALANMISMALMIKTARI", -2.0}});
    ASSERT_EQ(registerRow(line2, "ADET").toDouble(), 2);
    open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    doubleClickRow(1);
    ASSERT_FALSE(w->Panel_Kalem->isHidden());
    typeInto(w->Edit_Adet, "3");
    typeInto(w->Edit_Fiyat, "12,5");
    QTest::mouseClick(w->BitBtn_KKaydet, Qt::LeftButton);
    ASSERT_TRUE(w->Panel_Kalem->isHidden());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ADET FROM SATISKALEM WHERE RECORD_NO = %1").arg(line2)).toDouble(), 3);
    EXPECT_EQ(registerRow(line2, "ADET").toDouble(), 3);
    EXPECT_EQ(registerRow(line2, "FIYAT").toDouble(), 12.5);
    EXPECT_EQ(registerRow(line2, "TOPLAM").toDouble(), 37.5);
    EXPECT_EQ(registerRow(line2, "FATURATARIHI").toDate(), kDate);

    // Two days earlier, typed over the slip date.
    w->DateEdit_FisTarihi->setFocus();
    QTest::keyClick(w->DateEdit_FisTarihi, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->DateEdit_FisTarihi, kDate.addDays(-2).toString(QStringLiteral("ddMMyyyy")));
    QTest::keyClick(w->DateEdit_FisTarihi, Qt::Key_Tab);
    QTest::mouseClick(w->BitBtn_Kaydet, Qt::LeftButton);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ISLEMTARIHI FROM SATISKALEM WHERE RECORD_NO = %1").arg(line2)).toDate(),
              kDate.addDays(-2));
    EXPECT_EQ(registerRow(line2, "FATURATARIHI").toDate(), kDate.addDays(-2));
    EXPECT_EQ(registerRow(line2, "ADET").toDouble(), 3);
}

TEST_F(SatisFisDetayTest, SlipDeleteTakesItsLinesAndTheirStockMovements)
{
    open();
    w->Sil();
    EXPECT_EQ(testsupport::texts(answerYes).back(), "Silme İşlemi Başarı İle Tamamlandı ..... Bilginize");
    EXPECT_EQ(slips(), 0);
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(movements(), 0);
    EXPECT_EQ(stock(), 0);
}

TEST_F(SatisFisDetayTest, ARowChangedMeanwhileLeavesEverythingAsItWas)
{
    struct Case {
        const char* name;
        std::function<void(W*)> act;
        QString lastMessage;
    };
    const Case cases[] = {
        {"date change", [](W* w) { w->DateEdit_FisTarihi->setDate(QDate(2026, 3, 1)); w->Kaydet(); },
         "İlgili kayıt bir başkası tarafından DEĞİŞTİRİLMİŞ.!!!"},
        {"slip delete", [](W* w) { w->Sil(); }, kSilmeBasarisiz},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        touchLine(line2);   // the first line is written before the second is found stale
        answerYes.clear();
        c.act(w);
        EXPECT_EQ(testsupport::texts(answerYes).back(), c.lastMessage);
        EXPECT_FALSE(w->isHidden());
        EXPECT_EQ(slips(), 1);
        EXPECT_EQ(lines(), 2);
        EXPECT_EQ(movements(), 2);
        EXPECT_EQ(stock(), -5);
        EXPECT_EQ(movementDate(line1), kDate);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT FISTARIHI FROM SATISFIS WHERE RECORD_NO = %1").arg(slipNo))
                      .toDate(), kDate);
        delete w.data();
    }

    // A line without its stock movement stops the date change.
    db.exec(QStringLiteral("DELETE FROM DEPOISLEM WHERE REFERANSRECORDNO = %1 AND RECORD_CODE = 9").arg(line2));
    open();
    w->DateEdit_FisTarihi->setDate(QDate(2026, 3, 1));
    answerYes.clear();
    w->Kaydet();
    EXPECT_EQ(testsupport::texts(answerYes).back(), kDepoIslemYok + QString::number(line2));
    EXPECT_EQ(movementDate(line1), kDate);

    // Line by line: a first line changed meanwhile is told before the
    // second line's missing movement.
    delete w.data();
    open();
    touchLine(line1);
    w->DateEdit_FisTarihi->setDate(QDate(2026, 3, 1));
    answerYes.clear();
    w->Kaydet();
    EXPECT_EQ(testsupport::texts(answerYes).back(), "İlgili kayıt bir başkası tarafından DEĞİŞTİRİLMİŞ.!!!");
}

TEST_F(SatisFisDetayTest, RightsAndTheSeasonClosedSlipRefuse)
{
    grantOnly({"MESAJ_VER"});
    open();
    EXPECT_FALSE(w->BitBtn_Kaydet->isEnabled());
    EXPECT_FALSE(w->BitBtn_Sil->isEnabled());
    EXPECT_FALSE(w->DateEdit_FisTarihi->isEnabled());
    answerYes.clear();
    w->Sil();
    w->OpenLine(0);
    EXPECT_EQ(testsupport::texts(answerYes),
              (QStringList{"Satiş Silme Hakkınız Verilmemiştir.", "Satiş Kalem Düzeltme Hakkınız Verilmemiştir."}));
    EXPECT_TRUE(w->Panel_Kalem->isHidden());
    EXPECT_EQ(lines(), 2);
    delete w.data();

    // The editor opens with SATIS_DUZLET; deleting a line needs SATIS_SIL.
    grantOnly({"MESAJ_VER", "SATIS_DUZLET"});
    open();
    w->OpenLine(1);
    answerYes.clear();
    w->LineSil();
    EXPECT_EQ(testsupport::texts(answerYes), QStringList{"Satis Kalem Silme Hakkınız Verilmemiştir."});
    EXPECT_EQ(lines(), 2);
    delete w.data();

    // Season closed: neither saved nor deleted whatever the rights.
    grantOnly({"MESAJ_VER", "SATIS_DUZLET", "SATIS_SIL"});
    books::set(db, "SATISFIS", slipNo, {{"RECORD_CODE", 3}});
    open();
    EXPECT_FALSE(w->BitBtn_Kaydet->isEnabled());
    EXPECT_FALSE(w->BitBtn_Sil->isEnabled());
    w->Sil();
    EXPECT_EQ(slips(), 1);
}

// The season end closes the sub-account: its slips, their lines, its
// returns and its collections are shown, never changed, in the window and
// in every engine, whatever the caller's copy says.
TEST_F(SatisFisDetayTest, WhatTheSeasonEndClosedIsShownNeverChanged)
{
    grantOnly({"MESAJ_VER", "SATIS_DUZLET", "SATIS_SIL"});
    const int iade = books::returnSlip(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ek}});
    books::returnLine(db, {{"IADEFISRECORDNO", iade}, {"SATISKALEMRECORDNO", line1}, {"MUSTERIRECORDNO", musteri},
                           {"EKHESAPRECORDNO", ek}, {"MALRECORDNO", mal}});
    const int tahsilat = books::collection(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ek},
                                                {"MEBLAG", 10.0}, {"DAGITILANMEBLAG", 10.0}});
    books::collectionShare(db, {{"TAHSILATRECORDNO", tahsilat}, {"SATISKALEMRECORDNO", line1}, {"MEBLAG", 10.0}});
    books::set(db, "SATISKALEM", line1, {{"TAHSILATTOPLAMI", 10.0}});
    const QDateTime ekStamp =
        db.scalar(QStringLiteral("SELECT RECORD_DATETIME FROM EKHESAP WHERE RECORD_NO = %1").arg(ek)).toDateTime();
    ASSERT_TRUE(collections::closeSeason(db.connection(), ek, ekStamp,
                                              collections::readSeasonFigures(dm->ReadTransaction(), ek), false).written());

    // The window: both slip buttons and both line buttons off; "Sil" clicked
    // all the same deletes nothing.
    open();
    EXPECT_FALSE(w->BitBtn_Kaydet->isEnabled());
    EXPECT_FALSE(w->BitBtn_Sil->isEnabled());
    QTest::mouseClick(w->BitBtn_Sil, Qt::LeftButton);
    EXPECT_FALSE(w->DateEdit_FisTarihi->isEnabled());
    EXPECT_FALSE(w->DBEdit_Aciklama->isEnabled());
    doubleClickRow(1);
    ASSERT_FALSE(w->Panel_Kalem->isHidden());
    EXPECT_FALSE(w->BitBtn_KKaydet->isEnabled());
    EXPECT_FALSE(w->BitBtn_KSil->isEnabled());
    EXPECT_EQ(slips(), 1);
    // Its inputs take no key, and "Çık" leaves without asking about
    // changes that could never be saved.
    const QString adet = w->Edit_Adet->text();
    w->Edit_Adet->setFocus();
    QTest::keyClicks(w->Edit_Adet, "7");
    QTest::keyClicks(w->Edit_Zararli, "X");
    EXPECT_EQ(w->Edit_Adet->text(), adet);
    EXPECT_TRUE(w->Edit_Zararli->isReadOnly());
    EXPECT_FALSE(w->DateEdit_Imal->isEnabled());
    answerYes.clear();
    QTest::mouseClick(w->BitBtn_KCik, Qt::LeftButton);
    EXPECT_TRUE(answerYes.messages().empty());
    EXPECT_TRUE(w->Panel_Kalem->isHidden());

    // Every engine, handed what it reads now.
    const books::BooksState before = books::booksState(db);
    const SavedSlip slip = *readSavedSlip(dm->ReadTransaction(), slipNo);
    EXPECT_TRUE(slip.seasonClosed());
    documents::SavedSlipHeader header = slip.header;
    header.ACIKLAMA = "değişti";
    header.FISTARIHI = kDate.addDays(-1);
    LineCorrection correction;
    correction.ADET = 5;
    correction.FIYAT = 10;
    correction.SARZNUMARASI = "B1";
    SavedReturn iadeFis = readSavedReturn(dm->ReadTransaction(), iade);
    EXPECT_FALSE(iadeFis.editable());
    collections::ShownCollection shown = collections::readShownCollection(dm->ReadTransaction(), tahsilat);
    EXPECT_TRUE(shown.seasonClosed());
    shown.RECORD_CODE = 3;   // a caller's copy from before the closing
    collections::CollectionCorrection typed = collections::correctionOf(shown);
    typed.ACIKLAMA = "değişti";
    const auto shares = collections::readPaidRows(dm->ReadTransaction(), tahsilat);
    collections::Redistribution redistribution;
    redistribution.setRows(shown.MEBLAG, shares, {});
    SavedCashSale cash;
    cash.slip = slip;

    struct Case {
        const char* what;
        std::function<data::Outcome()> write;
    };
    const std::vector<Case> cases{
        {"saveSlipHeader", [&] { return saveSlipHeader(db.connection(), slip, header); }},
        {"saveSlipLine", [&] { return saveSlipLine(db.connection(), slip.lines[1], correction); }},
        {"deleteSlipLine", [&] { return deleteSlipLine(db.connection(), slip.lines[1]); }},
        {"deleteSavedSlip", [&] { return deleteSavedSlip(db.connection(), slip); }},
        {"saveCashSaleHeader", [&] { return saveCashSaleHeader(db.connection(), cash, header, "A", "B"); }},
        {"deleteCashSale", [&] { return deleteCashSale(db.connection(), cash); }},
        {"saveReturnSlipEdit",
         [&] { return saveReturnSlipEdit(db.connection(), iadeFis, kDate.addDays(-1), QStringLiteral("değişti")); }},
        {"saveCollectionCorrection",
         [&] { return collections::saveCollectionCorrection(db.connection(), shown, shares, typed); }},
        {"deleteCollection",
         [&] { return collections::deleteCollection(db.connection(), shown, shares, "TEST", "MERKEZ"); }},
        {"saveRedistribution",
         [&] { return collections::saveRedistribution(db.connection(), shown, redistribution); }},
        {"resetCollectionDistribution", [&] { return lists::resetCollectionDistribution(db.connection(), ek); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const data::Outcome r = c.write();
        EXPECT_EQ(r.status, data::Outcome::Status::Refused);
        ASSERT_TRUE(r.check.has_value());
        EXPECT_EQ(r.check->text, data::kSezonKapaliDegismez);
        EXPECT_EQ(books::booksState(db), before);
    }
}

TEST_F(SatisFisDetayTest, ReprintGoesThroughTheSlipPrintHook)
{
    std::vector<int> printed;
    setSatisFisiPrinter([&](int no) { printed.push_back(no); });
    open();
    w->Yazdir();
    EXPECT_EQ(printed, std::vector<int>{slipNo});
}

// "Gecikme Süresi": the days a slip is past due, red; a slip not yet due is
// no days late, 0 on white (never a negative count).
TEST_F(SatisFisDetayTest, DelayIsNeverNegative)
{
    const QDate today = QDate::currentDate();
    struct Case {
        QDate due;
        const char* shown;
        bool red;
    };
    for (const Case& c : {Case{today.addDays(30), "0", false}, Case{today.addDays(1), "0", false},
                          Case{today, "1", true}, Case{today.addDays(-1), "2", true}}) {
        books::set(db, "SATISFIS", slipNo, {{"FISVADESI", c.due}});
        open();
        EXPECT_EQ(w->Label_Gecikme->text(), c.shown) << c.due.toString().toStdString();
        EXPECT_EQ(w->Label_Gecikme->palette().color(QPalette::Window) == QColor(Qt::red), c.red);
        delete w.data();
    }
}


// The widest goods name a card holds and a customer's name of dotted
// capitals read whole: the name on one line in a column as wide as it, the
// dots of Ü, İ, Ö above the labels' and rows' text uncut.
TEST_F(SatisFisDetayTest, DottedCapitalsAndTheLongestGoodsNameShowWhole)
{
    const QString name = QStringLiteral("ÜRÜN İLAÇ ÇÖZELTİ ÖZEL K");
    books::set(db, "MAL", mal, {{"ADI", name}});
    books::set(db, "MUSTERI", musteri, {{"ADI", "ÜMİT İLKAY"}, {"SOYADI", "ÖZÇELİKÇİOĞLU"}});
    open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(w->Label_MusteriAdi->text(), "ÜMİT İLKAY ÖZÇELİKÇİOĞLU");
    EXPECT_EQ(w->Grid_Kalemler->item(0, W::ColMalAdi)->text(), name);
    EXPECT_EQ(testsupport::cutLabels(w), QStringList());
    EXPECT_EQ(testsupport::cutCells(w->Grid_Kalemler), QStringList());
}

}  // namespace satis_fis_detay_test
