// The windows of the received papers as a user drives them: the cashing
// window with its entry checks and its save, the movements window and the
// deletion of a cashing, the marking and saving of an endorsement, and the
// rights the cancel and the bank payment take.
#include "PaperBooks.h"

#include "collections/PaperBox.h"
#include "collections/Unit_BankaCekSenetCirosu.h"
#include "collections/Unit_BankaCiroTahsil.h"
#include "collections/Unit_CekSenetCirosu.h"
#include "collections/Unit_CekSenetTahsilatDetay.h"
#include "collections/Unit_CekSenetTahsilati.h"
#include "collections/Unit_CiroIptal.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DataGrid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace ceksenet_windows_test {

using namespace collections;
using testsupport::choose;
using platform::ui::MsgButton;

class CekSenetWindowsTest : public PaperBooks {
protected:
    template <class W>
    W* shown(W* w)
    {
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
    void typeInto(platform::ui::CurrencyEdit* edit, const char* text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void chooseRow(platform::ui::DataGrid* grid, int row)
    {
        grid->setFocus();
        const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    int rowOfPaper(const TForm_CekSenetTahsilati* w, int paper)
    {
        for (size_t i = 0; i < w->papers().size(); ++i)
            if (w->papers()[i].CS_REC_ == paper)
                return int(i);
        return -1;
    }
};

// The cashing window: the papers in hand with their totals, a cheque's
// amount fixed, a note's part typed; the entry checks on Enter and at the
// save; F2 writes the cashing with its expense and closes.
TEST_F(CekSenetWindowsTest, CashingWindowEntryAndSave)
{
    const int cek = paper(2, 400, 5);
    const int senet = paper(3, 1000, 20);
    QPointer<TForm_CekSenetTahsilati> w = shown(new TForm_CekSenetTahsilati);
    ASSERT_EQ(w->papers().size(), 2u);
    EXPECT_EQ(w->Label_CekToplam->text(), QStringLiteral("Çek : 400,00"));
    EXPECT_EQ(w->Label_SenetToplam->text(), QStringLiteral("Senet : 1.000,00"));
    EXPECT_EQ(w->Label_Toplam->text(), QStringLiteral("Toplam : 1.400,00"));

    chooseRow(w->RxDBGrid1, rowOfPaper(w, cek));
    EXPECT_FALSE(w->CE_Meblag->isEnabled());
    EXPECT_DOUBLE_EQ(w->CE_Meblag->value(), 400);
    EXPECT_EQ(w->Box_CekSenet->Label_Tur->text(), QStringLiteral("Ç E K"));
    EXPECT_FALSE(w->Box_CekSenet->Label_Kalan->isVisibleTo(w));
    QCoreApplication::processEvents();
    const QPoint entryAtCheque = w->CE_Meblag->mapTo(w, QPoint(0, 0));

    chooseRow(w->RxDBGrid1, rowOfPaper(w, senet));
    EXPECT_TRUE(w->CE_Meblag->isEnabled());
    // The note shows its lines; the entry box stays where it was.
    EXPECT_TRUE(w->Box_CekSenet->Label_Kalan->isVisibleTo(w));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->CE_Meblag->mapTo(w, QPoint(0, 0)), entryAtCheque);
    EXPECT_EQ(w->Box_CekSenet->Label_Tur->text(), QStringLiteral("S E N E T"));
    QTest::keyClick(w->RxDBGrid1, Qt::Key_Return);
    EXPECT_TRUE(w->CE_Meblag->hasFocus());
    typeInto(w->CE_Meblag, "1000,01");
    QTest::keyClick(w->CE_Meblag, Qt::Key_Return);
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{kMeblagGecemez});
    EXPECT_TRUE(w->CE_Meblag->hasFocus());
    typeInto(w->CE_Meblag, "400");
    QTest::keyClick(w->CE_Meblag, Qt::Key_Return);
    EXPECT_TRUE(w->CE_Masraf->hasFocus());
    typeInto(w->CE_Masraf, "401");
    QTest::keyClick(w->CE_Masraf, Qt::Key_Return);
    typeInto(w->CE_Masraf, "15");
    QTest::keyClick(w->CE_Masraf, Qt::Key_Return);
    EXPECT_TRUE(w->ComboBox_Cari->hasFocus());
    // No account for the expense: refused, nothing written.
    answerOk.clear();
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{kMasrafCarisi});
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM"), 0);

    choose(w->ComboBox_Cari, QStringLiteral("BANKA MASRAFLARI"));
    answerOk.clear();
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{QStringLiteral("Çek/Senet Tahsilat İşlemi Tamamlandı.")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_DOUBLE_EQ(readPaper(senet).ODENENMEBLAG, 400);
    EXPECT_EQ(readPaper(senet).DURUMU, 1);
    EXPECT_DOUBLE_EQ(balance(1), 385);
    EXPECT_DOUBLE_EQ(balance(masrafCari), 15);
}

// A paper deleted by another user after the list was read: the data
// module's message, then the window's own; nothing is written.
TEST_F(CekSenetWindowsTest, CashingAPaperDeletedMeanwhile)
{
    const int cek = paper(2, 400, 5);
    auto* w = shown(new TForm_CekSenetTahsilati);
    db.exec(QStringLiteral("DELETE FROM CEKSENET WHERE RECORD_NO = %1").arg(cek));
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(testsupport::texts(answerOk),
              (QStringList{QStringLiteral("İlgili kayıt bir başkası tarafından SİLİNMİŞ.!!!"),
                           QStringLiteral("Bu Çek / Senet Kayıtı bir Başka Kullanıcı Tarafından Değiştirimiş ?")}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM"), 0);
    EXPECT_TRUE(w->isVisible());
}

// The movements window: mode 3 opens the paper's movements, a double click
// shows one as the collection, and "Sil" deletes it with its expense; the
// right FIRMA_ODEME_DEG enables "Sil".
TEST_F(CekSenetWindowsTest, MovementsWindowAndTheDeletion)
{
    const int senet = paper(3, 1000);
    const int first = cashPaper(dm->IBDatabase_ZELP, {senet, readPaper(senet).RECORD_DATETIME, 400, 20, masrafCari},
                                context()).key;
    cashPaper(dm->IBDatabase_ZELP, {senet, readPaper(senet).RECORD_DATETIME, 100, 0, 0}, context());

    auto* w = new TForm_CekSenetTahsilatDetay;
    w->RecordNo = senet;
    w->OpenMode = 3;
    shown(w);
    EXPECT_EQ(w->PageControl1->currentIndex(), 1);
    EXPECT_FALSE(w->Bt_Sil->isEnabled());
    EXPECT_EQ(w->RxDBGrid1->model()->rowCount(), 3);
    EXPECT_EQ(w->Box_CekSenet->Label_Odenen->text(), QStringLiteral("500,00"));
    EXPECT_EQ(w->Box_CekSenet->Label_Kalan->text(), QStringLiteral("500,00"));

    const QPoint at = w->RxDBGrid1->visualRect(w->RxDBGrid1->model()->index(0, 0)).center();
    QTest::mouseClick(w->RxDBGrid1->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w->RxDBGrid1->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(w->PageControl1->currentIndex(), 0);
    EXPECT_EQ(w->Label_TKayitNo->text(), QString::number(first));
    EXPECT_EQ(w->Label_MMeblag->text(), QStringLiteral("20,00"));
    EXPECT_EQ(w->Label_MCari->text(), QStringLiteral("BANKA MASRAFLARI"));
    ASSERT_TRUE(w->Bt_Sil->isEnabled());

    platform::ui::MessageResponder yes(MsgButton::Yes);
    QTest::mouseClick(w->Bt_Sil, Qt::LeftButton);
    EXPECT_EQ(testsupport::texts(yes),
              (QStringList{QStringLiteral("BU ÇEK/SENET TAHSİLAT İŞLEMİNİ SİLMEK İstediğinizden Emin misiniz?"),
                           QStringLiteral("Silme İşlemi Başarı İle Tamamlandı.")}));
    EXPECT_DOUBLE_EQ(readPaper(senet).ODENENMEBLAG, 100);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM"), 1);

    grantOnly({"MESAJ_VER"});
    auto* other = new TForm_CekSenetTahsilatDetay;
    other->RecordNo = senet;
    other->OpenMode = 3;
    shown(other);
    other->PageControl1->setCurrentIndex(0);
    EXPECT_FALSE(other->Bt_Sil->isEnabled());
}

// The supplier endorsement: a supplier chosen, papers marked with Space,
// the summary and the resulting balance follow; "Kaydet" endorses them.
TEST_F(CekSenetWindowsTest, EndorsementWindowMarksAndSaves)
{
    const int cek = paper(2, 1000, 10);
    const int senet = paper(3, 3000, -2);
    books::movement(db, {{"RECORD_CODE", 65}, {"INSERTDATE", QDate::currentDate()}, {"ISLEMTARIHI", QDate::currentDate()},
                         {"ALACAKLICARIRECORDNO", firmaCari}, {"MEBLAG", 2000.0}});
    auto* w = shown(new TForm_CekSenetCirosu);
    ASSERT_EQ(w->rows().size(), 2u);
    EXPECT_FALSE(w->BT_Kaydet->isEnabled());
    // Nothing is marked while no supplier is chosen.
    chooseRow(w->RxDBGrid1, 0);
    QTest::keyClick(w->RxDBGrid1, Qt::Key_Space);
    EXPECT_EQ(w->selection().count(), 0);

    choose(w->RxDBLookupCombo1, QStringLiteral("TARIM A.Ş."));
    EXPECT_EQ(w->ST_Adres->text(), QStringLiteral("Sanayi Sit. 3"));
    // As the supplier payment shows it: "(A) " before a credit balance, on red.
    EXPECT_EQ(w->ST_Bakiye->text(), QStringLiteral("(A) 2.000,00"));
    EXPECT_EQ(w->ST_Bakiye->palette().color(QPalette::Window), QColor(255, 0, 0));
    const int cekRow = w->rows()[0].paper.CS_REC_ == cek ? 0 : 1;
    chooseRow(w->RxDBGrid1, cekRow);
    QTest::keyClick(w->RxDBGrid1, Qt::Key_Space);
    EXPECT_EQ(w->ST_ToplamCiro->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(w->ST_Adet->text(), QStringLiteral("1"));
    EXPECT_EQ(w->ST_Gun->text(), QStringLiteral("10"));
    EXPECT_EQ(w->ST_OrtalamaVade->text(),
              QDate::currentDate().addDays(10).toString(QStringLiteral("dd-MM-yyyy ")));
    EXPECT_EQ(w->ST_OlusacakBakiye->text(), QStringLiteral("(A) 1.000,00"));
    EXPECT_TRUE(w->BT_Kaydet->isEnabled());

    chooseRow(w->RxDBGrid1, 1 - cekRow);
    QTest::keyClick(w->RxDBGrid1, Qt::Key_Return);
    EXPECT_EQ(w->ST_Gun->text(), QStringLiteral("1"));
    EXPECT_EQ(w->ST_OlusacakBakiye->text(), QStringLiteral("2.000,00"));
    EXPECT_EQ(w->ST_OlusacakBakiye->palette().color(QPalette::Window), QColor(0, 0, 255));

    platform::ui::MessageResponder yes(MsgButton::Yes);
    QTest::mouseClick(w->BT_Kaydet, Qt::LeftButton);
    EXPECT_EQ(testsupport::texts(yes), (QStringList{QStringLiteral("Bu Çekleri Firmaya verdiğinize Eminmisiniz ?"),
                                                    QStringLiteral("Kayıt İşlemi Tamamlandı.")}));
    EXPECT_EQ(readPaper(cek).DURUMU, 3);
    EXPECT_EQ(readPaper(senet).DURUMU, 3);
    EXPECT_DOUBLE_EQ(balance(firmaCari), 2000);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FIRMAODEME WHERE RECORD_CODE = 5"), 2);
}

// The cancel takes the right of its kind of endorsement, the bank payment
// ODEME_CIRO_BN_TH; refused, nothing changes.
TEST_F(CekSenetWindowsTest, CancelAndBankPaymentTakeTheirRights)
{
    const int firmaya = paper(2, 500);
    const int bankaya = paper(3, 700);
    endorsePapers(dm->IBDatabase_ZELP, {{firmaya, "EV-1", "Mehmet"}}, {false, firma, firmaCari}, context());
    endorsePapers(dm->IBDatabase_ZELP, {{bankaya, "EV-1", "Mehmet"}}, {true, 0, bankaCiroCari}, context());

    struct Case {
        int paper;
        bool pay;
        const char* right;
        QString refusal;
    };
    const Case cases[] = {
        {firmaya, false, "ODEME_CIRO_FR_IP", QStringLiteral("Firma Ciro İade İşlemi Hakkınız Verilmemiştir.")},
        {bankaya, false, "ODEME_CIRO_BN_IP", QStringLiteral("Banka Ciro İade İşlemi Hakkınız Verilmemiştir.")},
        {bankaya, true, "ODEME_CIRO_BN_TH", QStringLiteral("Banka Ciro Tahsil İşlemi Hakkınız Verilmemiştir.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        auto open = [&]() -> EndorsedPaperForm* {
            EndorsedPaperForm* w = c.pay ? static_cast<EndorsedPaperForm*>(new TForm_BankaCiroTahsil)
                                         : static_cast<EndorsedPaperForm*>(new TForm_CiroIptal);
            w->PaperRecordNo = c.paper;
            return shown(w);
        };
        // Every other right, but not this one.
        grantOnly({"MESAJ_VER", "ODEME_CIRO_FR_IP", "ODEME_CIRO_BN_IP", "ODEME_CIRO_BN_TH"});
        dm->Options.setFlag(QString::fromLatin1(c.right), false);
        platform::ui::MessageResponder yes(MsgButton::Yes);
        EndorsedPaperForm* w = open();
        ASSERT_TRUE(w->loaded());
        QTest::mouseClick(w->BT_Kaydet, Qt::LeftButton);
        EXPECT_EQ(testsupport::texts(yes), QStringList{c.refusal});
        EXPECT_EQ(readPaper(c.paper).DURUMU, 3);
        w->close();

        dm->Options.setFlag(QString::fromLatin1(c.right), true);
        yes.clear();
        w = open();
        QTest::mouseClick(w->BT_Kaydet, Qt::LeftButton);
        EXPECT_EQ(readPaper(c.paper).DURUMU, c.pay ? 2 : 1);
        if (!c.pay && c.paper == bankaya)   // taken back: endorse again for the payment case
            endorsePapers(dm->IBDatabase_ZELP, {{bankaya, "EV-1", "Mehmet"}}, {true, 0, bankaCiroCari}, context());
    }
    EXPECT_DOUBLE_EQ(balance(bankaCari), 700);
    EXPECT_DOUBLE_EQ(balance(bankaCiroCari), 0);
    EXPECT_DOUBLE_EQ(balance(firmaCari), 0);
}

// A paper endorsed by another user while it was marked here: the run is
// refused whole, and the list is read again without marks, so a second
// "Kaydet" endorses nothing twice.
TEST_F(CekSenetWindowsTest, ARefusedEndorsementRunListsThePapersAgain)
{
    const int cek = paper(2, 1000, 10);
    const int senet = paper(3, 500, 20);
    auto* w = shown(new TForm_BankaCekSenetCirosu);
    choose(w->RxDBLookupCombo1, QStringLiteral("ZİRAAT"));
    for (int row : {0, 1}) {
        chooseRow(w->RxDBGrid1, row);
        QTest::keyClick(w->RxDBGrid1, Qt::Key_Space);
    }
    ASSERT_EQ(w->selection().count(), 2);
    endorsePapers(dm->IBDatabase_ZELP, {{senet, "EV-1", "Mehmet"}}, {false, firma, firmaCari}, context());

    platform::ui::MessageResponder yes(MsgButton::Yes);
    QTest::mouseClick(w->BT_Kaydet, Qt::LeftButton);
    EXPECT_EQ(testsupport::texts(yes), (QStringList{QStringLiteral("Bu Çekleri Bankaya verdiğinize Eminmisiniz ?"),
                                                    QStringLiteral("Bu Çek / Senet elde değil. Ciro edilemez.")}));
    EXPECT_EQ(readPaper(cek).DURUMU, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CARIISLEM WHERE RECORD_CODE = 321"), 0);
    ASSERT_EQ(w->rows().size(), 1u);
    EXPECT_EQ(w->rows()[0].paper.CS_REC_, cek);
    EXPECT_EQ(w->selection().count(), 0);
    EXPECT_FALSE(w->BT_Kaydet->isEnabled());
}

// A paper with no endorsement movement: the cancel window says so and closes.
TEST_F(CekSenetWindowsTest, CancelOfAPaperWithoutEndorsementCloses)
{
    const int cek = paper(2, 500);
    auto* w = new TForm_CiroIptal;
    w->PaperRecordNo = cek;
    QPointer<TForm_CiroIptal> guard = w;
    w->show();
    EXPECT_EQ(testsupport::texts(answerOk), QStringList{kCiroCariKaydiYok});
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

}  // namespace ceksenet_windows_test
