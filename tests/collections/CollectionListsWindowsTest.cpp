// The windows of a collection's goods and of the sub-account lists as a
// user drives them: the rights and kinds that enable the correction and the
// deletion, a save without change, the unsaved-exit question; the interest
// list's "Uygula" behind its right and question; the collection list's
// kinds, filters and totals; the slip listing's tabs and the totals list.
#include "WindowBooks.h"

#include "collections/Unit_EkHesapTahsilatListesi.h"
#include "collections/Unit_EkHesap_Fis_Listesi.h"
#include "collections/Unit_EkHesap_Vadeli_Listesi.h"
#include "collections/Unit_TahsilatinOdedigiMallarListesi.h"
#include "collections/Unit_VadeFarkiSecenekleri.h"
#include "collections/Unit_VadeFarkliListe.h"
#include "../platform/report/PdfText.h"
#include "data/Unit_ZELPData.h"
#include "platform/db/UnitOfWork.h"
#include "platform/report/Painter.h"
#include "platform/ui/DataGrid.h"
#include "ModalSteps.h"
#include "collections/CollectionsWindows.h"
#include "documents/ui/MusteriSearch.h"
#include "shell/Openers.h"
#include "shell/Unit_Main.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QPdfWriter>
#include <QTabBar>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <optional>

using namespace collections;
using platform::ui::MsgButton;

namespace {

// Opens one window at a time over rows written straight into the database, operates it with clicks
// and keys, and compares its fields, its messages and the stored rows with figures worked out from
// those rows. Message boxes are answered by responders, whose collected texts also prove which
// questions came and in what order. Windows are held in QPointers, since a null pointer is how the
// tests see that a window closed itself. Print target, preview handler and opener watcher are set
// for the whole program and refer to locals of a test, so the test that sets one clears it at its
// end.
class CollectionListsWindowsTest : public WindowBooks {
protected:
    // A collection of the kind with a share on a new line.
    int collectionOfKind(int kind, double meblag = 50)
    {
        // The same sum goes into the paid part of the line, the collection and the share, so the
        // three agree. The line is worth 100, so meblag should not exceed that.
        const int l = line(100, meblag, 0, {}, QDate(2026, 1, 5));
        const int t = collectionRow(meblag);
        // The kind is written afterwards; a row left as collectionRow makes it counts as cash in
        // the lists.
        books::set(db, "EKHESAPTAHSILAT", t, {{"TAHSILATTURU", kind}});
        share(t, l, meblag);
        return t;
    }
};

}  // namespace

TEST_F(CollectionListsWindowsTest, PaidGoodsWindowEnablesByRightsAndKind)
{
    // One kind of collection: the word the window shows for it, and whether the document number,
    // bank and due date can be edited.
    struct Case {
        int kind;
        const char* word;
        bool evrak, banka, vade;
    };
    // A cheque opens all three fields, a note all but the bank, cash only the document number, and
    // a card none of them. The date and the deletion stay open for all four.
    for (const Case c : {Case{1, "NAKİT", true, false, false}, Case{2, "ÇEK", true, true, true},
                         Case{3, "SENET", true, false, true}, Case{5, "POS", false, false, false}}) {
        SCOPED_TRACE(c.word);
        const int t = collectionOfKind(c.kind);
        QPointer<TForm_TahsilatinOdedigiMallarListesi> w =
            shown<TForm_TahsilatinOdedigiMallarListesi>(makeTahsilatinOdedigiMallarListesi({t}));
        EXPECT_EQ(w->windowTitle(),
                  "e-vorn   Tahsilatın Ödediği Mallar Listesi (Düzeltme - Silme İşlemleri)");
        EXPECT_EQ(w->Label_Turu->text(), c.word);
        EXPECT_EQ(w->Label_Meblag->text(), "50,00 TL");
        EXPECT_EQ(w->RxDBGrid1->model()->rowCount(), 1);
        EXPECT_TRUE(w->DBEdit_FisTarihi->isEnabled());
        EXPECT_EQ(w->DBEdit_Evrak->isEnabled(), c.evrak);
        EXPECT_EQ(w->DBEdit_Banka->isEnabled(), c.banka);
        EXPECT_EQ(w->DBEdit_FisVadesi->isEnabled(), c.vade);
        EXPECT_TRUE(w->BitBtn_Sil->isEnabled());
        EXPECT_EQ(w->BitBtn_Yazdir->isEnabled(), true);
        // Deleted at once, so that the next kind starts with a new window.
        delete w.data();
    }

    // Without the rights nothing is editable; a season-closed collection
    // neither; a collected card receivable keeps "Sil" off.
    grantOnly({"MESAJ_VER"});
    const int t = collectionOfKind(1);
    // The rights are set before the window is made, and each further state below gets a new window
    // instead of a refresh of the old one.
    QPointer<TForm_TahsilatinOdedigiMallarListesi> w =
        shown<TForm_TahsilatinOdedigiMallarListesi>(makeTahsilatinOdedigiMallarListesi({t}));
    EXPECT_FALSE(w->DBEdit_FisTarihi->isEnabled());
    EXPECT_FALSE(w->BitBtn_Kaydet->isEnabled());
    EXPECT_FALSE(w->BitBtn_Sil->isEnabled());
    EXPECT_FALSE(w->BitBtn_MalDagitim->isEnabled());
    delete w.data();

    // Both rights are given back, so that only the record code can be what keeps the buttons off.
    grantOnly({"TAHSILAT_DUZLET", "TAHSILAT_SIL"});
    books::set(db, "EKHESAPTAHSILAT", t, {{"RECORD_CODE", 9}});
    w = shown<TForm_TahsilatinOdedigiMallarListesi>(makeTahsilatinOdedigiMallarListesi({t}));
    EXPECT_FALSE(w->BitBtn_Kaydet->isEnabled());
    EXPECT_FALSE(w->BitBtn_Sil->isEnabled());
    delete w.data();

    const int pos = collectionOfKind(5);
    // The same kind without this receivable had "Sil" enabled in the loop above; the row, tied by
    // TAHSILAT_ID, makes the difference. Saving stays possible.
    books::cardCollection(db, {{"RECORD_CODE", 2}, {"BANKA_ID", 0}, {"TAHSILAT_ID", pos}, {"MUSTERI_ID", 0},
                               {"MEBLAG", 50.0}, {"ISLEM_TARIH", QDate(2026, 3, 1)}, {"VADE_TARIHI", QDate(2026, 4, 1)}});
    w = shown<TForm_TahsilatinOdedigiMallarListesi>(makeTahsilatinOdedigiMallarListesi({pos}));
    EXPECT_TRUE(w->Label_TahsilOlundu->isVisible());
    EXPECT_FALSE(w->BitBtn_Sil->isEnabled());
    EXPECT_TRUE(w->BitBtn_Kaydet->isEnabled());
}

TEST_F(CollectionListsWindowsTest, PaidGoodsWindowSavesNothingUnchangedAndAsksBeforeLeavingAChange)
{
    const int t = collectionOfKind(5);   // a card collection: no payment row to carry
    QPointer<TForm_TahsilatinOdedigiMallarListesi> w =
        shown<TForm_TahsilatinOdedigiMallarListesi>(makeTahsilatinOdedigiMallarListesi({t}));
    // The row's time stamp is the witness: if it is the same after the click, the save without a
    // change has not touched the row.
    const QString stamp = db.scalar(QStringLiteral("SELECT RECORD_DATETIME FROM EKHESAPTAHSILAT WHERE RECORD_NO = %1")
                                        .arg(t)).toString();
    QTest::mouseClick(w->BitBtn_Kaydet, Qt::LeftButton);
    settle();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT RECORD_DATETIME FROM EKHESAPTAHSILAT WHERE RECORD_NO = %1").arg(t))
                  .toString(),
              stamp);

    QTest::mouseClick(w->DBEdit_Aciklama, Qt::LeftButton);
    QTest::keyClicks(w->DBEdit_Aciklama, "yeni");
    {
        // This responder answers only within the block. No to the exit question means staying, so
        // the window and the typed text must still be there afterwards.
        platform::ui::MessageResponder no(MsgButton::No);
        QTest::mouseClick(w->BitBtn_Cik, Qt::LeftButton);
        settle();
        EXPECT_EQ(testsupport::texts(no), QStringList{kTahsilatCikisSorusu});
    }
    ASSERT_FALSE(w.isNull());
    // The same button that did nothing before now has a change to write, and closes the window
    // after it.
    QTest::mouseClick(w->BitBtn_Kaydet, Qt::LeftButton);
    settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ACIKLAMA FROM EKHESAPTAHSILAT WHERE RECORD_NO = %1").arg(t)).toString(),
              "yeni");
}

TEST_F(CollectionListsWindowsTest, DeletionAnsweredNoChangesNothingAndARefusalIsTold)
{
    const int t = collectionOfKind(2);
    // DURUMU 3 on the cheque's paper is the state that brings the refusal further down.
    books::paper(db, {{"DURUMU", 3}, {"TAHSILATRECORDNO", t}, {"REFERANS1RECORDNO", musteri}, {"MEBLAG", 50.0},
                      {"VADESI", QDate(2026, 5, 1)}});
    QPointer<TForm_TahsilatinOdedigiMallarListesi> w =
        shown<TForm_TahsilatinOdedigiMallarListesi>(makeTahsilatinOdedigiMallarListesi({t}));
    {
        platform::ui::MessageResponder no(MsgButton::No);
        QTest::mouseClick(w->BitBtn_Sil, Qt::LeftButton);
        settle();
        EXPECT_EQ(testsupport::texts(no), QStringList{kTahsilatSilSorusu});
    }
    // Unlike at the exit question, No closes the window here, though the collection stays. Hence
    // the new window for the second attempt.
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EKHESAPTAHSILAT WHERE RECORD_NO = %1").arg(t)), 1);

    w = shown<TForm_TahsilatinOdedigiMallarListesi>(makeTahsilatinOdedigiMallarListesi({t}));
    platform::ui::MessageResponder yes(MsgButton::Yes);
    QTest::mouseClick(w->BitBtn_Sil, Qt::LeftButton);
    settle();
    // Yes only gets past the question; the refusal follows as a second message and the row
    // remains.
    EXPECT_EQ(testsupport::texts(yes), (QStringList{kTahsilatSilSorusu, kPaperEndorsedRefusal}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM EKHESAPTAHSILAT WHERE RECORD_NO = %1").arg(t)), 1);
}

TEST_F(CollectionListsWindowsTest, UygulaNeedsTheRightAndAsksFirst)
{
    books::set(db, "MAL", mal, {{"VADEFARKIORANI", 3.0}});
    createInterestOptionsDialog(working.path());
    // Read, changed and set back as a whole, so the other options keep their values.
    InterestOptions o = Form_VadeFarkiSecenekleri->options();
    o.vadeliSatislar = true;
    Form_VadeFarkiSecenekleri->setOptions(o);
    // Due on 31 January: the days that bear interest are counted from there, not from the sale on
    // 1 January.
    const int l = line(1000, 0, 0, {}, QDate(2026, 1, 1), QDate(2026, 1, 31));
    QPointer<TForm_VadeFarkliListe> v = shown<TForm_VadeFarkliListe>(makeVadeFarkliListe({ek}));
    typeDate(v->DateEdit_BazTarihi, QDate(2026, 3, 2));
    EXPECT_EQ(v->DateEdit_BazTarihi->date(), QDate(2026, 3, 2));
    // From 31 January to 2 March 2026 are 28 + 2 = 30 days, and 3 % of 1.000 for these 30 days is
    // 30. The total becomes 1.030.
    QTRY_COMPARE(v->Edit_Hesaplanan->text(), QStringLiteral("30,00"));   // once the typing has settled
    EXPECT_EQ(v->Edit_GenelToplam->text(), "1.030,00");
    EXPECT_EQ(v->Edit_GecenGun->text(), "30");
    // A fixed rate chosen by a click: 6 % doubles it.
    QTest::mouseClick(v->RadioButton_Sabit, Qt::LeftButton);
    v->RxSpinEdit_Oran->selectAll();
    QTest::keyClicks(v->RxSpinEdit_Oran, "6");
    QTRY_COMPARE(v->Edit_Hesaplanan->text(), QStringLiteral("60,00"));
    QTest::mouseClick(v->RadioButton_Mal, Qt::LeftButton);
    // Compared without waiting, unlike after typing: choosing the rate of the goods recalculates
    // within the click.
    EXPECT_EQ(v->Edit_Hesaplanan->text(), "30,00");

    grantOnly({"MESAJ_VER"});
    answerOk.clear();
    // The list was opened before the rights changed, so the right is looked up at the click.
    // Without it the refusal comes alone and no question is asked.
    QTest::mouseClick(v->Btn_Uygula, Qt::LeftButton);
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{kUygulaHakYok});
    grantOnly({"YENIDEN_DEG"});
    {
        platform::ui::MessageResponder no(MsgButton::No);
        QTest::mouseClick(v->Btn_Uygula, Qt::LeftButton);
        EXPECT_EQ(testsupport::texts(no), QStringList{kUygulaSorusu});
    }
    // Neither the missing right nor the No may have written anything to the line.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT VADEFARKITOPLAMI FROM SATISKALEM WHERE RECORD_NO = %1").arg(l)), 0);
    // Two messages come: the question, answered Yes, and the closing note, which has no Yes and
    // gets Ok.
    platform::ui::MessageResponder yes([](const platform::ui::Message& m) {
        return (m.buttons & unsigned(MsgButton::Yes)) ? MsgButton::Yes : MsgButton::Ok;
    });
    QTest::mouseClick(v->Btn_Uygula, Qt::LeftButton);
    settle();
    EXPECT_EQ(testsupport::texts(yes), (QStringList{kUygulaSorusu, "İşlem Tamamlandı..."}));
    EXPECT_TRUE(v.isNull());
    // The interest is stored on the line twice over: by itself, and within the line's total of
    // 1000 + 30.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT VADEFARKITOPLAMI FROM SATISKALEM WHERE RECORD_NO = %1").arg(l)), 30);
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT TOPLAM FROM SATISKALEM WHERE RECORD_NO = %1").arg(l)), 1030);
}

TEST_F(CollectionListsWindowsTest, CollectionListByKindAndDatesWithItsTotals)
{
    collectionOfKind(1, 100);
    collectionOfKind(2, 40);
    // The agent's collection differs in record code, kind and date, so it can be told apart by
    // each filter and total below.
    const int agent = collectionRow(25.4, 5);
    books::set(db, "EKHESAPTAHSILAT", agent, {{"TAHSILATTURU", 4}, {"FISTARIHI", QDate(2026, 5, 1)}});
    collectionRow(10, 9);   // season-closed: listed among all
    QPointer<TForm_EkHesapTahsilatListesi> w =
        shown<TForm_EkHesapTahsilatListesi>(makeEkHesapTahsilatListesi({ek}));
    EXPECT_EQ(w->windowTitle(), "e-vorn  Ek Hesap Tahsilat Listesi ; (" + QString::number(
                                    db.scalar(QStringLiteral("SELECT RECORD_ID FROM MUSTERI WHERE RECORD_NO = %1")
                                                  .arg(musteri)).toInt()) + ", Ali Çiftçi)");
    EXPECT_EQ(w->grid().model->rowCount(), 4);
    // 100 + 40 + 25,40 + 10 make 175,40; this field shows no decimals.
    EXPECT_EQ(w->Edit_Toplam->text(), "175");
    EXPECT_EQ(w->Edit_Nakit->text(), "110,00 TL");   // the season-closed one is cash too
    EXPECT_EQ(w->Edit_Cek->text(), "40,00 TL");
    EXPECT_EQ(w->Edit_Komisyoncu2->text(), "25,40 TL");
    // 100 + 40 + 10, that is, all but the agent's 25,40.
    EXPECT_EQ(w->Edit_Musteri->text(), "150,00 TL");

    // Button 0 stands for all. Buttons 2 and 1 give one and two rows, three out of four, so the
    // narrower kinds do not add up to the full list.
    QTest::mouseClick(w->RadioGroup_ListelemeTuru->button(2), Qt::LeftButton);
    EXPECT_EQ(w->grid().model->rowCount(), 1);
    QTest::mouseClick(w->RadioGroup_ListelemeTuru->button(1), Qt::LeftButton);
    EXPECT_EQ(w->grid().model->rowCount(), 2);
    QTest::mouseClick(w->RadioGroup_ListelemeTuru->button(0), Qt::LeftButton);
    QTest::mouseClick(w->Tarih.check, Qt::LeftButton);
    // Only the agent's collection of 1 May lies in this range, and its 25,40 is shown as 25.
    typeDate(w->Tarih.first, QDate(2026, 4, 1));
    typeDate(w->Tarih.last, QDate(2026, 5, 31));
    EXPECT_EQ(w->grid().model->rowCount(), 1);
    EXPECT_EQ(w->Edit_Toplam->text(), "25");

    // Opened again for the sub-account: the filters start over.
    makeEkHesapTahsilatListesi({ek});
    settle();
    EXPECT_FALSE(w->Tarih.check->isChecked());
    EXPECT_EQ(w->grid().model->rowCount(), 4);
}

TEST_F(CollectionListsWindowsTest, SlipListingTabsAndReturnsOption)
{
    const int l = line(80, 0, 0, {}, QDate(2026, 1, 5));
    const int t = collectionRow(30);
    QPointer<TForm_EkHesap_Fis_Listesi> w = shown<TForm_EkHesap_Fis_Listesi>(makeEkHesapFisListesi({ek}));
    EXPECT_EQ(w->windowTitle(), "Ek Hesap Fiş (Bakiye) Listesi");
    EXPECT_EQ(w->tabs->tabText(0), "Satış ve Tahsilat Fişleri");
    EXPECT_EQ(w->totals[0].satis->text(), "80,00");
    // 80 sold less 30 collected. The totals stand once for each tab, and the checks take some from
    // either.
    EXPECT_EQ(w->totals[1].bakiye->text(), "50,00");
    EXPECT_EQ(w->totals[0].musteri->text(), "30,00");
    // The lines tab: heading, column line, the line, blank, collection
    // heading, its column line, the collection.
    EXPECT_EQ(w->grid(1).model->rowCount(), 7);
    // Rows count from 0, so row 4 is the collection heading. It carries a negative mark in VALUE,
    // whereas row 6 carries the record number of its collection.
    EXPECT_EQ(w->grid(1).model->value(4, "VALUE").toInt(), -2);
    EXPECT_EQ(w->grid(1).model->value(6, "VALUE").toInt(), t);
    (void)l;
    books::returnSlip(db, {{"MUSTERIRECORDNO", musteri}, {"EKHESAPRECORDNO", ek}, {"FISTARIHI", QDate(2026, 2, 15)},
                           {"INSERTDATE", QDate(2026, 2, 15)}});
    const int before = w->grid(0).model->rowCount();
    QTest::mouseClick(w->CB_Iadeler, Qt::LeftButton);
    // One slip adds four rows, so the section brings lines of its own besides the slip; clearing
    // the box must take away all four.
    EXPECT_EQ(w->grid(0).model->rowCount(), before + 4);
    QTest::mouseClick(w->CB_Iadeler, Qt::LeftButton);
    EXPECT_EQ(w->grid(0).model->rowCount(), before);
}

// A sale saved or a slip changed in another window shows in the open slip
// list at once: without a window manager no activation comes to reload it.
TEST_F(CollectionListsWindowsTest, SlipListingShowsAWriteOfAnotherWindowWithoutAClick)
{
    const int l = line(80, 0, 0, {}, QDate(2026, 1, 5));
    QPointer<TForm_EkHesap_Fis_Listesi> w = shown<TForm_EkHesap_Fis_Listesi>(makeEkHesapFisListesi({ek}));
    ASSERT_EQ(w->totals[0].satis->text(), "80,00");
    {
        // A transaction of its own on the same database plays the part of the other window. The
        // list can learn of the change only after the commit.
        platform::db::UnitOfWork work(data::ZELPData->IBDatabase_ZELP);
        platform::db::Query q(work, QStringLiteral("UPDATE SATISKALEM SET TOPLAM = 120, FIYAT = 120 WHERE RECORD_NO = :R"));
        q.bind(QStringLiteral("R"), l);
        q.execute();
        work.commit();
    }
    // Waits up to 100 times 50 ms, five seconds, and stops as soon as the figure is there. qWait
    // keeps events running, without which the window could not refresh itself.
    for (int i = 0; i < 100 && w->totals[0].satis->text() != QStringLiteral("120,00"); ++i)
        QTest::qWait(50);
    EXPECT_EQ(w->totals[0].satis->text(), "120,00");
}

TEST_F(CollectionListsWindowsTest, TotalsListOfEverySubAccountByBalance)
{
    line(1000, 400, 0, {}, QDate(2026, 1, 1), QDate(2026, 1, 31));
    collectionRow(400);
    const int paidUp = ekHesap(musteri);
    // This second sub-account has paid its 100 in full, so its balance is zero and the list leaves
    // it out at first.
    line(100, 100, 0, {}, QDate(2026, 1, 1), QDate(2026, 1, 31), 1, 1, paidUp);
    collectionRow(100, 3, 0, 0, paidUp);
    // No sub-account is passed, so the list covers them all.
    QPointer<TForm_EkHesap_Vadeli_Listesi> w = shown<TForm_EkHesap_Vadeli_Listesi>(makeEkHesapVadeliListesi({}));
    EXPECT_EQ(w->rows().size(), 1u);
    EXPECT_EQ(w->Edit_Adet->text(), "1");
    EXPECT_EQ(w->Edit_Satis->text(), "1.000,00");
    EXPECT_EQ(w->title(), " Tüm Ek Hesapların Vade Farklı Toplamlar Listesi ");
    QTest::mouseClick(w->CB_Bakiye, Qt::LeftButton);
    // The click brings in the account with nothing left to pay, and the collections become 400 +
    // 100.
    EXPECT_EQ(w->rows().size(), 2u);
    EXPECT_EQ(w->Edit_Tahsilat->text(), "500,00");
}

// The print forms take the rows and totals as they are on screen: the
// collection list on F2, the interest list on the left button.
TEST_F(CollectionListsWindowsTest, PrintFormsCarryTheListAndItsTotals)
{
    platform::report::PdfTarget pdf(working.path());
    // The target is a local object known to the list windows by pointer, so it has to be taken
    // back before the test ends.
    lists::ListWindow::setPrintTarget(&pdf);
    collectionOfKind(2, 40);
    QPointer<TForm_EkHesapTahsilatListesi> list =
        shown<TForm_EkHesapTahsilatListesi>(makeEkHesapTahsilatListesi({ek}));
    list->activateWindow();
    list->Action_YazdirExecute();
    ASSERT_EQ(pdf.jobs().size(), 1u);
    QString text = pdfText(pdf.jobs()[0].path);
    EXPECT_TRUE(text.contains("EK HESAP TAHSİLAT LİSTESİ")) << text.toStdString();
    EXPECT_TRUE(text.contains("Çek"));
    EXPECT_TRUE(text.contains("40 TL")) << text.toStdString();   // ",.## TL"
    EXPECT_TRUE(text.contains("ISKONTO"));

    books::set(db, "MAL", mal, {{"VADEFARKIORANI", 3.0}});
    QPointer<TForm_VadeFarkliListe> v = shown<TForm_VadeFarkliListe>(makeVadeFarkliListe({ek}));
    QTest::mouseClick(v->Btn_Yazdir, Qt::LeftButton);
    ASSERT_EQ(pdf.jobs().size(), 2u);
    text = pdfText(pdf.jobs()[1].path);
    EXPECT_TRUE(text.contains("Ek Hesap Vade Farkı Listesi")) << text.toStdString();
    EXPECT_TRUE(text.contains("GÜBRE"));
    // The expected figure is taken from the window itself, so that print and screen are compared
    // with each other.
    EXPECT_TRUE(text.contains(v->Edit_Kalan->text())) << text.toStdString() << v->Edit_Kalan->text().toStdString();
    lists::ListWindow::setPrintTarget(nullptr);
}

// The slip listing's print: its lines, up to 185 characters, on Letter
// paper upright, at 7 points or more; a line too long for the page goes on
// under it, every word of it printed.
TEST_F(CollectionListsWindowsTest, SlipListingPrintsItsLongLinesWholeAtSevenPointsOrMore)
{
    line(80, 0, 0, {}, QDate(2026, 1, 5));
    // Long enough that, together with the bank's name, the printed line has to be broken.
    const QString note = QStringLiteral("Hasat sonrası ödenecek; kalan tutar için Ekim ayında senet alınacak, "
                                        "kefil Mehmet Öztürk bilgilendirildi");
    books::set(db, "EKHESAPTAHSILAT", collectionRow(30), {{"ACIKLAMA", note}, {"BANKA", "TÜRKİYE ZİRAAT BANKASI"}});
    std::optional<platform::report::RenderedReport> caught;
    // Keeps a copy of the report in place of showing a preview; an empty optional means that no
    // preview was asked for.
    lists::ListWindow::setPreviewHandler([&](const platform::report::RenderedReport& r) { caught = r; });
    QPointer<TForm_EkHesap_Fis_Listesi> w = shown<TForm_EkHesap_Fis_Listesi>(makeEkHesapFisListesi({ek}));
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        QTest::mouseClick(w->tabs->tabBar(), Qt::LeftButton, {}, w->tabs->tabBar()->tabRect(tab).center());
        // Emptied for each tab, or the report of the first could pass for that of the second.
        caught.reset();
        // The right button previews, where the left one prints.
        QTest::mouseClick(w->Btn_Yazdir, Qt::RightButton);
        ASSERT_TRUE(caught);
        // Letter width in millimetres: 8.5 inches times 25.4.
        EXPECT_EQ(caught->page.width, 215.9);
        EXPECT_EQ(caught->page.orientation, QPageLayout::Portrait);
        const QString pdf = working.file(QStringLiteral("fisler-%1.pdf").arg(tab));
        ASSERT_TRUE(platform::report::writePdf(*caught, pdf));
        // Runs of blanks and line breaks are reduced to single blanks here and in each item, so
        // the layout of the PDF text does not spoil the search.
        const QString text = pdfText(pdf).simplified();
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // This writer is never drawn on. It only serves to measure the fonts, with its dots per
        // inch divided by 25.4 to give dots per millimetre.
        QPdfWriter device(&buffer);
        QString printed;
        for (const platform::report::PageItem& item : caught->pages.at(0).items) {
            if (item.text.trimmed().isEmpty())
                continue;
            // Slightly under 7, to allow for rounding in the font size.
            EXPECT_GE(platform::report::drawnFont(item, &device, device.resolution() / 25.4).pointSizeF(), 6.95)
                << item.text.toStdString();
            EXPECT_TRUE(text.contains(item.text.simplified())) << item.text.toStdString();
            // The pieces are joined with blanks in page order, so a line broken over several items
            // can be found again as a whole. A word lost at a break would make the search below
            // fail.
            printed += item.text + u' ';
        }
        EXPECT_TRUE(printed.simplified().contains(QStringLiteral("TÜRKİYE ZİRAAT BANKASI ") + note))
            << printed.toStdString();
    }
    lists::ListWindow::setPreviewHandler(nullptr);
}

// The right button on a cheque whose paper was cashed opens the paper's
// collection detail; on an uncashed cheque the goods it paid; on cash
// nothing.
TEST_F(CollectionListsWindowsTest, RightButtonOnAChequeOpensItsPaper)
{
    auto* main = new shell::TMainForm(data::SettingsFolders{working.path(), program.path()});
    shell::MainForm = main;
    std::vector<std::pair<shell::OpenerId, QVariantList>> calls;
    // Notes each opening with its arguments, in order, so the test can tell which window was asked
    // for and for which record.
    shell::setOpenerWatcher([&](shell::OpenerId id, const QVariantList& args) { calls.push_back({id, args}); });
    const int cash = collectionOfKind(1);
    const int cek = collectionOfKind(2);
    // 20 of the 50 have been paid on this paper, and an amount above zero is enough for it to
    // count as cashed.
    const int paper = books::paper(db, {{"TAHSILATRECORDNO", cek}, {"REFERANS1RECORDNO", musteri}, {"MEBLAG", 50.0},
                                        {"ODENENMEBLAG", 20.0}, {"VADESI", QDate(2026, 5, 1)}});
    QPointer<TForm_EkHesapTahsilatListesi> w = shown<TForm_EkHesapTahsilatListesi>(makeEkHesapTahsilatListesi({ek}));
    platform::ui::DataGrid* g = w->grid().grid;
    collections::registerCollectionWindows();
    testsupport::ModalWatchdog watchdog(10000);
    auto rightClick = [&](int row) {
        const QPoint at = g->visualRect(g->model()->index(row, 0)).center();
        QTest::mouseClick(g->viewport(), Qt::RightButton, {}, at);
    };
    // No modal step is prepared for the cash row, as nothing may open.
    rightClick(0);
    EXPECT_TRUE(calls.empty());
    // Has to be in place before the click, which comes back only after the modal window is closed.
    testsupport::onNextModal([](QWidget* modal) { modal->close(); });
    rightClick(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, shell::OpenerId::ShowCekSenetTahsilatDetay);
    EXPECT_EQ(calls[0].second, (QVariantList{paper, 3}));
    // Set back to nothing paid, the same cheque leads to the goods window, and the argument is now
    // the collection's number instead of the paper's.
    books::set(db, "CEKSENET", paper, {{"ODENENMEBLAG", 0.0}});
    // Emptied, so that the count of one below refers to the second click alone.
    calls.clear();
    testsupport::onNextModal([](QWidget* modal) { modal->close(); });
    rightClick(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, shell::OpenerId::ShowTahsilatinOdedigiMallarListesi);
    EXPECT_EQ(calls[0].second, (QVariantList{cek}));
    (void)cash;
    // The watcher refers to the local calls, so it is removed before that goes out of scope.
    shell::setOpenerWatcher({});
    shell::clearWindowReferences();
}
